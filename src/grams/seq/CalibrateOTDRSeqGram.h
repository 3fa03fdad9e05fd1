#pragma once
// The CalibrateOTDR area (11) in the sequence container. The light-source
// calibration tables (the laser CW levels at word 272, the two CW temperature
// tables at words 282 and 292 and the light-source ranges at halfword 788),
// the power-monitor zero-set tables and four operations of this kind are left
// to the acquisition task's calibration: each read answers 0, each write
// stores nothing, and every one starts the calibration sequence. A set of
// function 120 starts no sequence. The rest of the area is the Valid gram's.

#include "grams/seq/SeqKindGram.h"
#include "grams/valid/CalibrateOTDRValidGram.h"

#include <cstdint>

class CCalibrateOTDRSeqGram : public CSeqKindGram<CCalibrateOTDRValidGram> {
public:
    using CSeqKindGram::CSeqKindGram;

    // Function 120 set: no area step; the no-sequence request (1, 0). 0.
    int32_t Dispatch(GramFunctionRequest* request) override;

    // The light-source tables; functions 119, 121, 122 and 152 reach them
    // at the current light-source wavelength, function 120 reads them at the
    // request's index.
    int32_t GetCalibrationEntry(uint16_t word, uint16_t index) override;
    int32_t SetCalibrationEntry(uint16_t word, int32_t value, uint16_t index) override;
    // The power-monitor zero-set tables (functions 145 and 146).
    int32_t SetOpmZeroDaAt(int32_t value, uint16_t index) override;
    int32_t SetOpmZeroAdAt(int32_t value, uint16_t index) override;

    // No function reaches these: each only starts the calibration sequence.
    virtual int32_t RunCalibrationStep1();
    virtual int32_t RunCalibrationStep2();
    virtual int32_t RunCalibrationStep3();
    virtual int32_t RunCalibrationStep4();

private:
    int32_t StartCalibration() { return SwitchTo(0, kRequestCalibrate, kAllSequenceTables); }
};
