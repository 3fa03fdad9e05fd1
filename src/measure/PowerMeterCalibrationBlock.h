#pragma once
// PowerMeterCalibrationBlock: the module calibration that the grams build
// from the power-meter data and hand to the power-meter controller, which
// keeps a copy and gives one to the device. Tables are indexed
// [detector][range] (table D [detector][range][modulation]). Copied as a
// whole, so its layout is fixed.

#include <cstddef>
#include <cstdint>

struct PowerMeterCalibrationBlock {
    static constexpr int32_t kDetectors = 2;
    static constexpr int32_t kRanges = 15;
    static constexpr int32_t kModulations = 4;

    int64_t calibrationTime;
    uint16_t detectorType[kDetectors];
    int32_t detectorCalibrationWord[kDetectors];
    int32_t detectorCalibrationWord2[kDetectors];  // level correction, 0.001 dB
    int32_t tableB[kDetectors][kRanges];           // offset-DAC value
    int32_t tableA[kDetectors][kRanges];           // dark reading, raw counts
    int32_t tableC[kDetectors][kRanges];           // level correction, 0.001 dB
    int32_t tableD[kDetectors][kRanges][kModulations]; // level correction, 0.001 dB
    uint16_t calibrationWordA;                     // high-power adjustment
    uint16_t reserved1;
    uint32_t calibrationWordB;                     // visible light source's DA value (16 bits)
    uint16_t calibrationWordC;                     // visible light source's modulation
    uint16_t reserved2;
};
static_assert(sizeof(PowerMeterCalibrationBlock) == 880);
static_assert(offsetof(PowerMeterCalibrationBlock, detectorType) == 8);
static_assert(offsetof(PowerMeterCalibrationBlock, detectorCalibrationWord) == 12);
static_assert(offsetof(PowerMeterCalibrationBlock, detectorCalibrationWord2) == 20);
static_assert(offsetof(PowerMeterCalibrationBlock, tableB) == 28);
static_assert(offsetof(PowerMeterCalibrationBlock, tableA) == 148);
static_assert(offsetof(PowerMeterCalibrationBlock, tableC) == 268);
static_assert(offsetof(PowerMeterCalibrationBlock, tableD) == 388);
static_assert(offsetof(PowerMeterCalibrationBlock, calibrationWordA) == 868);
static_assert(offsetof(PowerMeterCalibrationBlock, calibrationWordB) == 872);
static_assert(offsetof(PowerMeterCalibrationBlock, calibrationWordC) == 876);
