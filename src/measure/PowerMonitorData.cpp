/*
 * Holds the latest power reading, its limits and two calibration tables of seven entries as
 * separate atomics, so one task can write while another reads without a lock. Setters store plain
 * values, Judge derives a verdict from the stored power and limits, and SaveRecord and
 * RestoreRecord carry only the calibration tables and the range, so power, raw reading and
 * thresholds are not part of a backup.
 */
#include "measure/PowerMonitorData.h"

#include "platform/values/ValueTexts.h"

namespace {

bool PowerMonitorIsRange(uint16_t range)
{
    return range < CPowerMonitorData::kRangeCount;
}

} // namespace

CPowerMonitorData::CPowerMonitorData()
{
    // The tables are filled here and not in Reset, so a later Reset keeps the calibration.
    for (auto& value : coefficients_) {
        value.store(kDefaultCoefficient);
    }
    for (auto& value : dacs_) {
        value.store(kDefaultDac);
    }
    Reset();
}

void CPowerMonitorData::Reset()
{
    power_.store(lumidoc::values::kNoPowerValue);
    rawReading_.store(0);
    range_.store(0);
    lowerThreshold_.store(kDefaultLowerThreshold);
    upperThreshold_.store(kDefaultUpperThreshold);
}

bool CPowerMonitorData::SetPower(int32_t power)
{
    power_.store(power);
    return true;
}

bool CPowerMonitorData::SetRawReading(int32_t raw)
{
    rawReading_.store(raw);
    return true;
}

bool CPowerMonitorData::SetRange(uint16_t range)
{
    range_.store(range);
    return true;
}

// With the default limits, -4000 gives 1, -5000 gives 2 because both comparisons are strict, and
// -50000 gives 0.
int32_t CPowerMonitorData::Judge() const
{
    const int32_t power = power_.load();
    if (power == lumidoc::values::kNoPowerValue) {
        return 0;
    }
    if (power > upperThreshold_.load()) {
        return 1;
    }
    return power > lowerThreshold_.load() ? 2 : 0;
}

int32_t CPowerMonitorData::GetCalibrationCoefficient(uint16_t range) const
{
    return PowerMonitorIsRange(range) ? coefficients_[range].load() : 0;
}

int32_t CPowerMonitorData::GetCalibrationDac(uint16_t range) const
{
    return PowerMonitorIsRange(range) ? dacs_[range].load() : 0;
}

bool CPowerMonitorData::SetCalibrationCoefficient(int32_t value, uint16_t range)
{
    if (!PowerMonitorIsRange(range)) {
        return false;
    }
    coefficients_[range].store(value);
    return true;
}

bool CPowerMonitorData::SetCalibrationDac(int32_t value, uint16_t range)
{
    if (!PowerMonitorIsRange(range)) {
        return false;
    }
    dacs_[range].store(value);
    return true;
}

// Values are loaded one by one, so a write during the loop can leave old and new entries side by
// side in the record.
void CPowerMonitorData::SaveRecord(PowerMonitorDataRecord& record) const
{
    for (int32_t i = 0; i < kRangeCount; ++i) {
        record.coefficients[i] = coefficients_[i].load();
        record.dacs[i] = dacs_[i].load();
    }
    record.range = range_.load();
    record.reserved = 0;
}

bool CPowerMonitorData::RestoreRecord(const PowerMonitorDataRecord& record)
{
    for (int32_t i = 0; i < kRangeCount; ++i) {
        coefficients_[i].store(record.coefficients[i]);
        dacs_[i].store(record.dacs[i]);
    }
    range_.store(record.range);
    return true;
}
