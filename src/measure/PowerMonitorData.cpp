#include "measure/PowerMonitorData.h"

namespace {

bool InRange(uint16_t index)
{
    return index < CPowerMonitorData::kWavelengthCount;
}

} // namespace

CPowerMonitorData::CPowerMonitorData()
{
    for (auto& value : coefficients_) {
        value.store(kDefaultCoefficient);
    }
    for (auto& value : dacs_) {
        value.store(kDefaultDac);
    }
}

int32_t CPowerMonitorData::GetCalibrationCoefficient(uint16_t index) const
{
    return InRange(index) ? coefficients_[index].load() : 0;
}

int32_t CPowerMonitorData::GetCalibrationDac(uint16_t index) const
{
    return InRange(index) ? dacs_[index].load() : 0;
}

bool CPowerMonitorData::SetCalibrationCoefficient(int32_t value, uint16_t index)
{
    if (!InRange(index)) {
        return false;
    }
    coefficients_[index].store(value);
    return true;
}

bool CPowerMonitorData::SetCalibrationDac(int32_t value, uint16_t index)
{
    if (!InRange(index)) {
        return false;
    }
    dacs_[index].store(value);
    return true;
}

void CPowerMonitorData::SaveRecord(PowerMonitorDataRecord& record) const
{
    for (int32_t i = 0; i < kWavelengthCount; ++i) {
        record.coefficients[i] = coefficients_[i].load();
        record.dacs[i] = dacs_[i].load();
    }
    record.wavelengthIndex = wavelengthIndex_.load();
    record.reserved = 0;
}

bool CPowerMonitorData::RestoreRecord(const PowerMonitorDataRecord& record)
{
    for (int32_t i = 0; i < kWavelengthCount; ++i) {
        coefficients_[i].store(record.coefficients[i]);
        dacs_[i].store(record.dacs[i]);
    }
    wavelengthIndex_.store(record.wavelengthIndex);
    return true;
}
