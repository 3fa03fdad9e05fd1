#pragma once
// The trace of the rerouting trace record. Its nine measurement values are
// the measurement settings of the data manager's fibre traces: a setter
// stores the value into every fibre trace of every fibre, core and phase at
// the viewer's wavelengths; a getter reads the trace that the viewer selects
// and answers the trace default when its entry, phase or trace is missing.

#include "trace/model/ProjectRecordWaveform.h"
#include "trace/rerouting/ReroutingRecordLink.h"

#include <cstdint>

class CReroutingWaveform final : public CProjectRecordWaveform {
public:
    bool SetWavelength(int32_t nm) override;
    int32_t GetWavelength() const override;
    bool SetAcquisitionRange(int32_t range) override;
    int32_t GetAcquisitionRange() const override;
    bool SetPulseWidth(int32_t ns) override;
    int32_t GetPulseWidth() const override;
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
    // 0 when the selected fibre entry exists but not its phase (callers that
    // divide by it guard against 0), 1 for any other missing trace.
    int32_t GetSamplingInterval() const override;

    void SetReroutingViewer(CReroutingWaveformViewer* viewer) { link_.SetViewer(viewer); }

private:
    CReroutingRecordLink link_;
};
