#pragma once
// The CalibrateOTDR area's gram in the acquisition task's container: a stored
// calibration value takes effect on the running hardware at once (the whole
// block handed to the acquisition context, the power-monitor engine reset,
// or the light source's level applied again), and the procedures that need
// the acquisition engine run here: amplifier offset calibration, clock
// calibration and writing the calibration into the unit's EEPROM.
//
// The table setters are grouped by the word at which their table starts:
// group A hands the block over, group B (power-monitor tables) resets the
// power-monitor engine, group C (light-source tables) also re-applies the
// light-source level, group D (word 242) hands the block over during divided
// averaging.

#include "grams/valid/CalibrateOTDRValidGram.h"

#include <cstdint>

class CCalibrateOTDRAcqGram : public CCalibrateOTDRValidGram {
public:
    static constexpr int32_t kAveragingToEnd = 7;
    static constexpr int32_t kEepromWriteFailed = 33;
    static constexpr int32_t kEepromWritten = 34;

    using CCalibrateOTDRValidGram::CCalibrateOTDRValidGram;

    // The block to the acquisition context.
    void ApplyCalibrationBlock();
    // The running light source takes its level from the block again; 0 when
    // it did (31), else the context's code (32 while it does not run).
    int32_t ReapplyLightSourceLevel();

    // ---- Table setters, by the byte offset of the table (the current-index
    // setters, function 128 among them, store through it) ----
    // An index beyond the table stores nothing and answers 1.
    int32_t SetCalibrationEntry(uint16_t word, int32_t value, uint16_t index) override;
    // Power-monitor calibration (no limit in this kind): into the power-monitor
    // data, then the power-monitor engine reset; 1 for an index outside 0 to 6.
    int32_t SetOpmZeroDaAt(int32_t value, uint16_t index) override;
    int32_t SetOpmZeroAdAt(int32_t value, uint16_t index) override;
    int32_t SetOpmZeroDa(int32_t value) override;
    int32_t SetOpmZeroAd(int32_t value) override;

    // ---- Procedures (CalibrateOTDR function in brackets) ----
    int32_t WriteEeprom() override;                       // [4] 34 written, 33 failed
    int32_t StartOffsetCalibration() override;            // [13]
    int32_t StartAutoOffsetCalibration() override;        // [20]
    int32_t SetClockOut(uint16_t value) override;         // [15] 1 starts the clock calibration
    int32_t SetDivisionAttenuation(int32_t value) override; // [28]
    int32_t SetDivisionAverage(int32_t value) override;     // [29]
    int32_t SetDivisionBottom(int32_t value) override;      // [30]
    int32_t SetNoiseState(uint16_t value) override;         // [181]

private:
    enum class TableGroup : uint8_t { None, A, B, C, D };
    static TableGroup GroupOf(uint16_t offset);
    int32_t AfterStore(TableGroup group, int32_t stored);
    int32_t StartAmpCalibration(bool flag);
    // The Acquisition area's average mode reads 2 (divided averaging).
    bool IsDividedAveraging() const;
    // Value a, b or c (functions 28 to 30) of the unit's calibration-parameter
    // column; 0 whether or not the table took it.
    int32_t StoreCalibrationParameter(int32_t part, int32_t value);
};
