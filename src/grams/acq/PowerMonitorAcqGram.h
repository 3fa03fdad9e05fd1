#pragma once
// The PowerMonitor area's gram in the acquisition task's container: the OTDR
// unit's power monitor measures, calibrates and zero-sets through the
// acquisition context's power-monitor engine with this container's settings.

#include "grams/valid/PowerMonitorValidGram.h"

#include <cstdint>

class CPowerMonitorAcqGram : public CPowerMonitorValidGram {
public:
    using CPowerMonitorValidGram::CPowerMonitorValidGram;

    // 42 while the battery is too low, else 0.
    int32_t CheckBattery();
    // The area's record (functions 5 to 11 and 4) with the reading as it stands.
    PowerMonitorBlock BuildParameters();

    int32_t StartOpmCalibration() override;                  // [0]
    int32_t StopOpmCalibration() override;                   // [1]
    int32_t SetFunction2() override;                         // [2]
    int32_t StartZeroSet() override;                         // [3]
    int32_t SetWavelength(uint16_t value) override;          // [5]
    int32_t SetCalibrationRange(uint16_t value) override;    // [10] the monitor's wavelength selector

private:
    // The record to the context, then the calibration block.
    void HandOverSettings();
    // 0 with run word 4 for the context's 2; else run word 0 and the code.
    static int32_t RunWordAfter(int32_t code);
};
