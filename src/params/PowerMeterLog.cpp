/*
 * Keeps the record of one logging run. A run is started first, then each appended value is stored
 * at the current count, and the count moves on until it reaches the measurement number.
 */
#include "params/PowerMeterLog.h"

#include <algorithm>
#include <ctime>
#include <iterator>

void PowerMeterLog::ResetPowerMeterLog()
{
    record_.state = 0;
    ClearPowerMeterLogValues();
    record_.intervalMilliseconds = 1000;
    record_.measurementCount = 10;
    record_.startTime = 0;
}

void PowerMeterLog::ClearPowerMeterLogValues()
{
    record_.count = 0;
    std::fill(std::begin(record_.values), std::end(record_.values), 0);
}

void PowerMeterLog::StartPowerMeterLog()
{
    // Interval and measurement count are left alone, so both can be set before the start.
    record_.state = 0;
    ClearPowerMeterLogValues();
    record_.startTime = static_cast<int64_t>(std::time(nullptr));
}

int32_t PowerMeterLog::AppendPowerMeterLogValue(int32_t value)
{
    if (record_.count < kPowerMeterLogCapacity) {
        record_.values[record_.count] = value;
    }
    return AdvancePowerMeterLogPosition();
}

// 64-bit, so that a count restored from a damaged backup cannot wrap.
int32_t PowerMeterLog::AdvancePowerMeterLogPosition()
{
    const uint64_t next = static_cast<uint64_t>(record_.count) + 1;
    if (next > kPowerMeterLogCapacity) {
        record_.count = kPowerMeterLogCapacity;
        return -1;
    }
    // With a measurement count of 10, the tenth call returns 10 and further calls keep returning
    // 10.
    record_.count = static_cast<uint32_t>(std::min<uint64_t>(next, record_.measurementCount));
    return static_cast<int32_t>(record_.count);
}

PowerMeterLog& GetPowerMeterLog()
{
    static PowerMeterLog log;
    return log;
}
