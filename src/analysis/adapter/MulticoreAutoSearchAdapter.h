#pragma once
// The analysis adapter of the multicore trace record: its search thresholds
// and fixed-maximum flag are also those of the project's fibre traces. A
// setter the adapter accepts writes the value into every fibre trace of the
// wide selection; a getter reads the first selected fibre trace, or answers
// the adapter's own value when there is none.

#include "analysis/adapter/AutoSearchAdapter.h"
#include "trace/multicore/MulticoreRecordLink.h"

#include <cstdint>

class CMulticoreAutoSearchAdapter : public CAutoSearchAdapter {
public:
    // Both then set the splice-loss, return-loss and first end-of-fibre
    // defaults through the setters below.
    void SetDefaults() override;
    void SetDefaultsAndClearFixedMaximum() override;

    bool SetSpliceLossThreshold(int32_t milliDb) override;
    int32_t GetSpliceLossThreshold() const override;
    bool SetReturnLossThreshold(int32_t milliDb) override;
    int32_t GetReturnLossThreshold() const override;
    bool SetFirstEndOfFiberThreshold(int32_t milliDb) override;
    int32_t GetEndOfFiberThreshold() const override;
    bool SetSplitterLossThreshold(int32_t milliDb) override;
    int32_t GetSplitterLossThreshold() const override;
    bool SetFixedMaximumFlag(int32_t flag) override;
    int32_t GetFixedMaximumFlag() const override;

    void SetMulticoreViewer(CMulticoreWaveformViewer* viewer) { link_.SetViewer(viewer); }

private:
    void SetMulticoreDefaults();
    template <typename Setter>
    bool WriteWide(Setter set, int32_t value) const
    {
        return link_.WriteAnalysis(CMulticoreRecordLink::Scope::Wide, set, value);
    }

    CMulticoreRecordLink link_;
};
