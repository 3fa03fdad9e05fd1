/*
 * Passes the measurement values of the record's trace through to the fibre traces, keeping no copy
 * here. Writes spread over many traces while reads come from a single one, so a value read back
 * speaks for the selected trace alone. Without a viewer or data manager, setters answer false and
 * getters give their fallback.
 */
#include "trace/rerouting/ReroutingWaveform.h"

namespace {

using ReroutingWaveformSettings = CReroutingMeasureParameter;

} // namespace

bool CReroutingWaveform::SetWavelength(int32_t nm)
{
    // With 10 fibres, 10 cores, both phases and one wavelength selected this writes 200 traces. A
    // refusal partway ends the walk without undoing the earlier writes, so traces may then differ.
    // A missing phase also ends it, unlike in the free marker, which passes over it.
    return link_.WriteSetting(&ReroutingWaveformSettings::SetWavelength, nm);
}

int32_t CReroutingWaveform::GetWavelength() const
{
    return link_.ReadSetting(&ReroutingWaveformSettings::GetWavelength, 1);
}

bool CReroutingWaveform::SetAcquisitionRange(int32_t range)
{
    return link_.WriteSetting(&ReroutingWaveformSettings::SetAcquisitionRange, range);
}

int32_t CReroutingWaveform::GetAcquisitionRange() const
{
    return link_.ReadSetting(&ReroutingWaveformSettings::GetAcquisitionRange, 1);
}

bool CReroutingWaveform::SetPulseWidth(int32_t ns)
{
    return link_.WriteSetting(&ReroutingWaveformSettings::SetPulseWidth, ns);
}

int32_t CReroutingWaveform::GetPulseWidth() const
{
    return link_.ReadSetting(&ReroutingWaveformSettings::GetPulseWidth, 1);
}

bool CReroutingWaveform::SetBackscatterCoefficient(int32_t milliDb)
{
    return link_.WriteSetting(&ReroutingWaveformSettings::SetBackscatterCoefficient, milliDb);
}

int32_t CReroutingWaveform::GetBackscatterCoefficient() const
{
    return link_.ReadSetting(&ReroutingWaveformSettings::GetBackscatterCoefficient, kNoTraceBackscatter);
}

bool CReroutingWaveform::SetGroupIndex(int32_t index)
{
    return link_.WriteSetting(&ReroutingWaveformSettings::SetGroupIndex, index);
}

int32_t CReroutingWaveform::GetGroupIndex() const
{
    return link_.ReadSetting(&ReroutingWaveformSettings::GetGroupIndex, kNoTraceGroupIndex);
}

bool CReroutingWaveform::SetFiberType(int32_t code)
{
    return link_.WriteSetting(&ReroutingWaveformSettings::SetFiberType, code);
}

int32_t CReroutingWaveform::GetFiberType() const
{
    // The fallback 0 does not tell a missing trace from a stored 0; FindFirst does.
    return link_.ReadSetting(&ReroutingWaveformSettings::GetFiberType, 0);
}

bool CReroutingWaveform::SetDataPointCount(int32_t count)
{
    return link_.WriteSetting(&ReroutingWaveformSettings::SetDataPointCount, count);
}

int32_t CReroutingWaveform::GetDataPointCount() const
{
    return link_.ReadSetting(&ReroutingWaveformSettings::GetDataPointCount, kNoTracePointCount);
}

bool CReroutingWaveform::SetAcquisitionOffset(int32_t offset)
{
    return link_.WriteSetting(&ReroutingWaveformSettings::SetAcquisitionOffset, offset);
}

int32_t CReroutingWaveform::GetAcquisitionOffset() const
{
    return link_.ReadSetting(&ReroutingWaveformSettings::GetAcquisitionOffset, 0);
}

bool CReroutingWaveform::SetSamplingInterval(int32_t interval)
{
    return link_.WriteSetting(&ReroutingWaveformSettings::SetSamplingInterval, interval);
}

int32_t CReroutingWaveform::GetSamplingInterval() const
{
    // ReadSetting has one fallback for every missing step, so the steps are looked at here
    // directly. An entry without its phase gives 0; a missing manager, entry or trace gives 1.
    const CReroutingRecordLink::FirstItem first = link_.FindFirst();
    if (first.entry != nullptr && first.phase == nullptr) {
        return 0;
    }
    return first.trace != nullptr ? first.trace->GetMeasureParameter()->GetSamplingInterval() : 1;
}
