#pragma once
// The event table of the multicore trace record: a plain event table whose
// approximation method, option flag and pass/fail thresholds are also those
// of the project's fibre traces that the multicore viewer selects. A setter
// the table accepts writes the value into every covered fibre trace; a
// getter reads the first selected fibre trace, or answers the table's own
// value when there is none.

#include "trace/markers/EventList.h"
#include "trace/multicore/MulticoreRecordLink.h"

#include <cstdint>

class CMulticoreEventList : public CEventList {
public:
    // Both then set the event-table defaults through the setters below.
    void Initialise(bool clearEvents) override;
    void InitialiseForReanalysis() override;

    bool SetApproximationMethod(int32_t method, bool invalidate) override;
    int32_t GetApproximationMethod() const override;
    bool SetOptionFlag(bool on) override;
    bool GetOptionFlag() const override;
    bool SetSpliceLossThreshold(int32_t value) override;
    int32_t GetSpliceLossThreshold() const override;
    bool SetReturnLossThreshold(int32_t value) override;
    int32_t GetReturnLossThreshold() const override;
    bool SetSplitterLossThreshold(int32_t value) override;
    int32_t GetSplitterLossThreshold() const override;
    // Section and total loss go through the wide selection and then
    // collect the project's wavelength records.
    bool SetSectionLossThreshold(int32_t value) override;
    int32_t GetSectionLossThreshold() const override;
    bool SetTotalLossThreshold(int32_t value) override;
    int32_t GetTotalLossThreshold() const override;
    bool SetReflectiveLossThreshold(int32_t value) override;
    int32_t GetReflectiveLossThreshold() const override;

    void SetMulticoreViewer(CMulticoreWaveformViewer* viewer) { link_.SetViewer(viewer); }

private:
    void SetMulticoreDefaults();

    CMulticoreRecordLink link_;
};
