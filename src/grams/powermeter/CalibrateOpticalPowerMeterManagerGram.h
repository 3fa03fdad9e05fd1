#pragma once
// The CalibratePowerMeter area's gram in the power-meter-manager task's
// container: the module calibration, the visible light source's words and
// the identification texts stored in the power-meter data (the values
// limited by the Valid gram on the way in).

#include "grams/valid/CalibratePowerMeterValidGram.h"

#include <cstddef>
#include <cstdint>

class CPowerMeterData;

class CCalibrateOpticalPowerMeterManagerGram : public CCalibratePowerMeterValidGram {
public:
    using CCalibratePowerMeterValidGram::CCalibratePowerMeterValidGram;

    int32_t SetPowerMeterType(uint16_t detector, uint16_t type) override;   // 0
    int32_t SetPowerMeterWordPair(int32_t low, int32_t high) override;      // the calibration time
    int32_t InitializeCalibration() override;                               // 4
    int32_t SetCalibrationWordA(uint16_t value) override;                   // 5: the extra word
    int32_t SetHighPowerAdjust(uint16_t value) override;                    // 7
    int32_t SetVlsDaValue(uint32_t value) override;                         // 8
    int32_t SetVlsModulation(uint16_t value) override;                      // 9
    int32_t SetVlsEnable(uint16_t value) override;                          // 10
    int32_t SetHardwareVersionAt(uint16_t detector, int32_t value) override; // 101
    int32_t SetModelAt(uint16_t index, const char* text) override;          // 102
    int32_t SetSerialAt(uint16_t index, const char* text) override;         // 103
    int32_t SetModulationAdjustAt(uint16_t detector, int32_t value, uint16_t range, uint16_t item) override; // 108
    int32_t SetConnectorAt(uint16_t index, const char* text) override;      // 111

protected:
    int32_t StoreDetectorCalibrationWord2(uint16_t detector, int32_t value) override; // 100
    int32_t StoreTableBValue(uint16_t detector, int32_t value, uint16_t range) override; // 104
    int32_t StoreTableAValue(uint16_t detector, int32_t value, uint16_t range) override; // 105
    int32_t StoreTableCValue(uint16_t detector, int32_t value, uint16_t range) override; // 106

private:
    // Runs the store on the power-meter data when there is one; 0.
    template <typename Store>
    int32_t StoreInMeter(Store store);
};

// Detector type 0 to 4 of a detector into the process's detector table; 0.
int32_t StorePowerMeterDetectorType(uint16_t detector, uint16_t type);
