/*
 * Maps the power monitor's calibration commands to requests of the Opm table. Start, repeat and
 * zero set pass the base step's result to ChooseOpmSequence, which drops the gram sequence even
 * after a refusal. Stop goes through SwitchTo, so a refused stop leaves the gram sequence pending.
 */
#include "grams/seq/PowerMonitorSeqGram.h"

int32_t CPowerMonitorSeqGram::ChooseOpmSequence(int32_t stepResult, int32_t entry)
{
    ClearRequest(kGramSequenceRequest, kAllSequenceTables);
    if (stepResult == 0) {
        RaiseRequest(entry, kSequenceTableOpm);
    }
    return stepResult;
}

int32_t CPowerMonitorSeqGram::StartOpmCalibration()
{
    return ChooseOpmSequence(CPowerMonitorBaseGram::StartOpmCalibration(), kRequestToolStart);
}

int32_t CPowerMonitorSeqGram::StopOpmCalibration()
{
    const int32_t result = CPowerMonitorBaseGram::StopOpmCalibration();
    if (result == 0) {
        WithdrawMeterStart(kSequenceTableOpm);
        SwitchTo(0, kRequestToolStop, kSequenceTableOpm);
    }
    return result;
}

int32_t CPowerMonitorSeqGram::SetFunction2()
{
    return ChooseOpmSequence(CPowerMonitorBaseGram::SetFunction2(), kRequestOpmRepeat);
}

int32_t CPowerMonitorSeqGram::StartZeroSet()
{
    const int32_t result = CPowerMonitorBaseGram::StartZeroSet();
    if (result == 0) {
        WithdrawMeterStart(kSequenceTableOpm);
    }
    return ChooseOpmSequence(result, kRequestToolZeroSet);
}

int32_t CPowerMonitorSeqGram::SetCalibrationRange(uint16_t)
{
    // The constant 0 makes the switch unconditional; the range is not read here.
    return SwitchTo(0, kRequestCalibrate, kAllSequenceTables);
}
