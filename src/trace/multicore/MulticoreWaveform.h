#pragma once
// The trace of the multicore trace record. Its nine measurement values are
// those of the project's fibre traces that the multicore viewer selects: a
// setter writes the value into every covered fibre trace (through the
// viewer's selection, the wide selection or, for the wavelength, every
// fibre); a getter reads the first selected fibre trace and answers the
// trace default when there is none.

#include "trace/model/ProjectRecordWaveform.h"
#include "trace/multicore/MulticoreRecordLink.h"

#include <cstdint>

class CMulticoreWaveform final : public CProjectRecordWaveform {
public:
    // Every fibre and core; then the project's wavelength records rewrite
    // the wavelength-bound analysis values.
    bool SetWavelength(int32_t nm) override;
    int32_t GetWavelength() const override;
    bool SetAcquisitionRange(int32_t range) override;
    int32_t GetAcquisitionRange() const override;
    bool SetPulseWidth(int32_t ns) override;
    int32_t GetPulseWidth() const override;
    // Both then collect the project's wavelength records.
    bool SetBackscatterCoefficient(int32_t milliDb) override;
    int32_t GetBackscatterCoefficient() const override;
    bool SetGroupIndex(int32_t index) override;
    int32_t GetGroupIndex() const override;
    bool SetFiberType(int32_t code) override;
    int32_t GetFiberType() const override;
    bool SetDataPointCount(int32_t count) override;
    int32_t GetDataPointCount() const override;
    bool SetAcquisitionOffset(int32_t offset) override;
    int32_t GetAcquisitionOffset() const override;
    bool SetSamplingInterval(int32_t interval) override;
    int32_t GetSamplingInterval() const override;

    int32_t GetExtraValueA() const override { return 1; }
    int32_t GetExtraValueB() const override { return 1; }

    void SetMulticoreViewer(CMulticoreWaveformViewer* viewer) { link_.SetViewer(viewer); }

private:
    CMulticoreRecordLink link_;
};
