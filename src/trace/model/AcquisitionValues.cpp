#include "trace/model/AcquisitionValues.h"

#include "trace/model/TraceServices.h"
#include "trace/model/ValueRules.h"

bool CAcquisitionValues::SetWavelength(int32_t nm)
{
    if (nm < 1) {
        return false;
    }
    wavelength_ = nm;
    return true;
}

bool CAcquisitionValues::SetAcquisitionOffset(int32_t offset)
{
    return value_rules::FitAcquisitionOffset(offset, interval_, pointCount_, range_, offset_);
}

bool CAcquisitionValues::SetAcquisitionRange(int32_t range)
{
    if (range < 1 || range > value_rules::kMaxRange) {
        return false;
    }
    range_ = range;
    return true;
}

bool CAcquisitionValues::SetSamplingInterval(int32_t interval)
{
    if (interval < 1 || interval > value_rules::kMaxInterval) {
        return false;
    }
    interval_ = interval;
    return true;
}

bool CAcquisitionValues::SetDataPointCount(int32_t count)
{
    if (count < 2 || count > TraceDataPointLimit()) {
        return false;
    }
    pointCount_ = count;
    return true;
}

bool CAcquisitionValues::SetPulseWidth(int32_t ns)
{
    if (ns < 1) {
        return false;
    }
    pulseWidth_ = ns;
    return true;
}

void CAcquisitionValues::CopyValuesFrom(const CAcquisitionValues& other)
{
    SetWavelength(other.wavelength_);
    SetFiberType(other.fiberType_);
    SetFlagA(other.flagA_);
    SetAcquisitionRange(other.range_);
    SetSettingCode(other.settingCode_);
    SetSamplingInterval(other.interval_);
    SetDataPointCount(other.pointCount_);
    SetFlagB(other.flagB_);
    SetPulseWidth(other.pulseWidth_);
    SetFlagC(other.flagC_);
    SetSearchValue(other.searchValue_);
    SetMeasurementMode(other.measurementMode_);
    SetFlagF(other.flagF_);
    SetAveragingUnit(other.averagingUnit_);
    SetAverageCountCode(other.averageCountCode_);
    SetAveragingTimeCode(other.averagingTimeCode_);
    SetAcquisitionOffset(other.offset_);
}
