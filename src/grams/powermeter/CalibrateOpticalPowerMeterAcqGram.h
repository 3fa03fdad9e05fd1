#pragma once
// The CalibratePowerMeter area's gram in the optical power meter task's
// container: calibration changes reset the controller's calibration state or
// re-apply the visible light source, and function 2 writes the module's
// calibration memory (calibration table, identification, the visible light
// source's DA value, then a commit) from the power-meter data.

#include "grams/valid/CalibratePowerMeterValidGram.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The module memory's write operations; the defaults are the OPM driver's
// (banks 0x6000 and 0x7000, word 0x8000, save). Each transfer answers the
// number of words moved, the commit 0 on success.
struct OpmHeadMemoryWriter {
    int32_t (*writeCalibration)(int32_t start, int32_t count, uint16_t* words);
    int32_t (*writeIdentification)(int32_t start, int32_t count, uint16_t* words);
    int32_t (*writeVisibleLight)(int32_t start, int32_t count, uint16_t* words);
    int32_t (*commit)();
};
// Null restores the driver's operations.
void SetOpmHeadMemoryWriter(const OpmHeadMemoryWriter* writer);

class CCalibrateOpticalPowerMeterAcqGram : public CCalibratePowerMeterValidGram {
public:
    using CCalibratePowerMeterValidGram::CCalibratePowerMeterValidGram;

    static constexpr int32_t kCalibrationWords = 512;
    static constexpr int32_t kIdentificationWords = 15;
    // The identification's last word: 1 when the module carries the visible
    // light source.
    static constexpr size_t kOptionWord = 14;
    static constexpr uint16_t kVisibleLightOption = 1;
    static constexpr int32_t kWriteFailed = 117;
    static constexpr int32_t kWriteDone = 118;

    using CalibrationImage = std::array<uint16_t, kCalibrationWords>;
    using IdentificationImage = std::array<uint16_t, kIdentificationWords>;

    int32_t SetPowerMeterType(uint16_t detector, uint16_t type) override; // 0
    // 2: the three transfers and the commit; 118, or 117 at the first
    // transfer that moves fewer words than asked or a failed commit.
    int32_t WriteCalibration() override;
    int32_t SetHighPowerAdjust(uint16_t value) override;                  // 7
    int32_t SetVlsDaValue(uint32_t value) override;                       // 8
    int32_t SetLambdaAt(uint16_t detector, int32_t wavelength, int32_t value) override; // 107
    // The calibration block to the controller and the visible light source
    // re-applied while it is on; 0 or the device's code.
    virtual int32_t ApplyVlsModulation();

    // Detector 0's calibration table as the module keeps it, with the byte
    // sum of words 0 to 510 in word 511.
    void BuildCalibrationImage(CalibrationImage& words);
    // Model, connector and serial texts in 0xFF-filled fields, the option
    // word last.
    void BuildIdentificationImage(IdentificationImage& words);

protected:
    int32_t StoreTableBValue(uint16_t detector, int32_t value, uint16_t range) override; // 104
    int32_t StoreTableAValue(uint16_t detector, int32_t value, uint16_t range) override; // 105

private:
    int32_t ClearControllerCalibration();
};
