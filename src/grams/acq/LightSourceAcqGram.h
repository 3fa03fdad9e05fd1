#pragma once
// The LightSource area's gram in the acquisition task's container: it
// switches the light source on (plain output or the wavelength-
// identification sequence of PMES words), follows wavelength and modulation
// changes while it runs, aborts it, and runs the level check that measures
// the output of up to three wavelengths on the power-meter side and keeps
// the levels for the calibration block.

#include "grams/valid/LightSourceValidGram.h"
#include "params/areas/LightSourceBaseGram.h"

#include <cstdint>

class CLightSourceAcqGram : public CLightSourceValidGram {
public:
    static constexpr int32_t kNoWavelength = 9;
    static constexpr int32_t kSequenceRepeat = 48;
    static constexpr int32_t kLevelCheckDone = 53;
    static constexpr int32_t kMaxChecked = 3;
    static constexpr int32_t kMaxSamples = 8;
    static constexpr int32_t kLevelCheckWaits = 5;
    static constexpr int32_t kLevelCheckWaitMs = 300;

    using CLightSourceValidGram::CLightSourceValidGram;

    // ---- Handlers (LightSource function in brackets) ----
    int32_t SetWavelength(uint16_t value) override;  // [0]
    int32_t SetModulation(uint16_t value) override;  // [1]
    int32_t AbortLightSource() override;             // [3], [4] with 0
    int32_t SetFunction10(uint16_t value) override;  // [10] 1: the level check
    int32_t SetFunction15(uint16_t value) override;  // [15] then starts the light source
    int32_t ResetToUnitDefaults() override;

    // The setting record of the light source (functions 0, 1, 11 to 13).
    LightSourceBlock ReadSetting();
    // Applies the setting to a running light source; 0 when applied or
    // stopped, else the context's code (32 while it does not run).
    int32_t UpdateLightSourceOutput();

    // ---- The level check ----
    int32_t RunLevelCheck();
    // The k-th wavelength code to check (0: none).
    uint16_t GetLevelCheckWavelength(int32_t k);
    // 1 with a sample taken; 0 when the light source went off; 9 without a
    // target; else the context's code.
    int32_t CheckLevelAtWavelength(uint16_t code);
    int32_t PrepareLevelCheck(uint16_t code);
    void RecordLevelSample(int32_t level, int32_t power);
    // The checked wavelengths and their levels (count 0 to 3).
    void GetLevelCheckResults(int32_t& count, uint16_t (&codes)[kMaxChecked], int32_t (&levels)[kMaxChecked]) const;

    struct LevelSample {
        int32_t level;
        int32_t power;
    };
    int32_t GetSampleCount() const { return sampleCount_; }
    LevelSample GetSample(int32_t n) const { return samples_[static_cast<size_t>(n)]; }

private:
    int32_t ApplyAfter(int32_t validResult);
    int32_t StartLightSource();

    int32_t checkedCount_ = 0;
    uint16_t checkedCodes_[kMaxChecked] = {};
    int32_t checkedLevels_[kMaxChecked] = {};
    int32_t levelInUse_ = 0;
    int32_t windowLow_ = 0;
    int32_t windowHigh_ = 0;
    int32_t levelLow_ = 0;
    int32_t levelHigh_ = 0;
    int32_t sampleCount_ = 0;
    LevelSample samples_[kMaxSamples] = {};
};
