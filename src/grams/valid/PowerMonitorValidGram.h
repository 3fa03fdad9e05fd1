#pragma once
// The PowerMonitor area (21) as every kind shares it: thresholds kept in
// order, the readings of the power-monitor data object, the reference taken
// from the present reading and the unit's default wavelength.

#include "params/areas/PowerMonitorBaseGram.h"

#include <cstdint>

class CPowerMonitorData;

class CPowerMonitorValidGram : public CPowerMonitorBaseGram {
public:
    using CPowerMonitorBaseGram::CPowerMonitorBaseGram;

    // Each threshold is pulled to the other one: the upper never below the
    // lower, the lower never above the upper.
    int32_t SetUpperThreshold(int32_t value) override;
    int32_t SetLowerThreshold(int32_t value) override;
    // Function 10: the monitor's present range; the set stores the block word.
    uint16_t GetCalibrationRange() override;
    // Function 12, 0.001 dBm (-99990 none); 0 without a data object.
    int32_t GetMeasurementData() override;
    int32_t GetLinearity() override;        // 13: the raw reading
    int32_t GetFunction14() override;       // the judgement 0, 1 or 2
    int32_t GetMaxValue() override;         // 15: upper threshold plus offset
    int32_t GetMinValue() override;         // 16: lower threshold plus offset
    int32_t ExecuteDref() override;         // 17: reference := present power, unit dB
    // Without a unit default wavelength the stored one stays.
    int32_t ResetToUnitDefaults() override;

private:
    const CPowerMonitorData* MonitorData() const;
};

// Registers the Valid gram of the PowerMonitor area.
void RegisterPowerMonitorValidGram();
