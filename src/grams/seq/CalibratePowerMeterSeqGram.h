#pragma once
// The CalibratePowerMeter area (12) in the sequence container: writes of the
// optical power meter's calibration (detector types, the module memory, high
// power and visible-light adjustments, identification and the calibration
// tables) run no area step here; each starts the meter's calibration
// sequence and answers 0. Reads stay the Valid gram's.

#include "grams/seq/SeqKindGram.h"
#include "grams/valid/CalibratePowerMeterValidGram.h"

#include <cstddef>
#include <cstdint>

class CCalibratePowerMeterSeqGram : public CSeqKindGram<CCalibratePowerMeterValidGram> {
public:
    using CSeqKindGram::CSeqKindGram;

    int32_t SetPowerMeterType(uint16_t detector, uint16_t value) override;     // 0
    int32_t WriteCalibration() override;                                       // 2
    int32_t SetHighPowerAdjust(uint16_t value) override;                       // 7
    int32_t SetVlsDaValue(uint32_t value) override;                            // 8
    int32_t SetAbsValueAt(uint16_t detector, int32_t value) override;          // 100
    int32_t SetHardwareVersionAt(uint16_t detector, int32_t value) override;   // 101
    int32_t SetModelAt(uint16_t index, const char* text) override;             // 102
    int32_t SetSerialAt(uint16_t index, const char* text) override;            // 103
    // The table writers that functions 104 to 108 reach at the current step.
    int32_t SetZeroDaAt(uint16_t detector, int32_t value, uint16_t range) override;
    int32_t SetZeroAdAt(uint16_t detector, int32_t value, uint16_t range) override;
    int32_t SetStepAt(uint16_t detector, int32_t value, uint16_t range) override;
    int32_t SetLambdaAt(uint16_t detector, int32_t wavelength, int32_t value) override;
    int32_t SetModulationAdjustAt(uint16_t detector, int32_t value, uint16_t step, uint16_t modulation) override;

private:
    int32_t StartCalibration() { return SwitchTo(0, kRequestOpticalPowerMeterCalibrate, kAllSequenceTables); }
};
