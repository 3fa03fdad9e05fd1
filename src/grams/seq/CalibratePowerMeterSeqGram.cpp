/*
 * Replaces each power meter calibration write with a request for the calibration sequence, raised
 * in all sequence tables. The overrides share StartCalibration and differ only in signature.
 */
#include "grams/seq/CalibratePowerMeterSeqGram.h"

// The arguments are unnamed because they are dropped: no detector, index or value is checked,
// stored or passed to the sequence, so an out-of-range detector gets the same answer as a valid
// one.
int32_t CCalibratePowerMeterSeqGram::SetPowerMeterType(uint16_t, uint16_t) { return StartCalibration(); }
int32_t CCalibratePowerMeterSeqGram::WriteCalibration() { return StartCalibration(); }
int32_t CCalibratePowerMeterSeqGram::SetHighPowerAdjust(uint16_t) { return StartCalibration(); }
int32_t CCalibratePowerMeterSeqGram::SetVlsDaValue(uint32_t) { return StartCalibration(); }
int32_t CCalibratePowerMeterSeqGram::SetAbsValueAt(uint16_t, int32_t) { return StartCalibration(); }
int32_t CCalibratePowerMeterSeqGram::SetHardwareVersionAt(uint16_t, int32_t) { return StartCalibration(); }
int32_t CCalibratePowerMeterSeqGram::SetModelAt(uint16_t, const char*) { return StartCalibration(); }
int32_t CCalibratePowerMeterSeqGram::SetSerialAt(uint16_t, const char*) { return StartCalibration(); }
int32_t CCalibratePowerMeterSeqGram::SetZeroDaAt(uint16_t, int32_t, uint16_t) { return StartCalibration(); }
int32_t CCalibratePowerMeterSeqGram::SetZeroAdAt(uint16_t, int32_t, uint16_t) { return StartCalibration(); }
int32_t CCalibratePowerMeterSeqGram::SetStepAt(uint16_t, int32_t, uint16_t) { return StartCalibration(); }
int32_t CCalibratePowerMeterSeqGram::SetLambdaAt(uint16_t, int32_t, int32_t) { return StartCalibration(); }

int32_t CCalibratePowerMeterSeqGram::SetModulationAdjustAt(uint16_t, int32_t, uint16_t, uint16_t)
{
    return StartCalibration();
}
