#include "grams/seq/PowerMonitorSeqGram.h"

int32_t CPowerMonitorSeqGram::StartOpmCalibration()
{
    ClearRequest(kGramSequenceRequest, kAllSequenceTables);
    const int32_t result = CPowerMonitorBaseGram::StartOpmCalibration();
    if (result == 0) {
        RaiseRequest(kRequestToolStart, kSequenceTableOpm);
    }
    return result;
}

int32_t CPowerMonitorSeqGram::StopOpmCalibration()
{
    const int32_t result = CPowerMonitorBaseGram::StopOpmCalibration();
    if (result == 0) {
        ClearRequest(kRequestToolStart, kSequenceTableOpm);
        ClearRequest(kRequestOpmRepeat, kSequenceTableOpm);
        SwitchTo(0, kRequestToolStop, kSequenceTableOpm);
    }
    return result;
}

int32_t CPowerMonitorSeqGram::SetFunction2()
{
    ClearRequest(kGramSequenceRequest, kAllSequenceTables);
    const int32_t result = CPowerMonitorBaseGram::SetFunction2();
    if (result == 0) {
        RaiseRequest(kRequestOpmRepeat, kSequenceTableOpm);
    }
    return result;
}

int32_t CPowerMonitorSeqGram::StartZeroSet()
{
    ClearRequest(kGramSequenceRequest, kAllSequenceTables);
    const int32_t result = CPowerMonitorBaseGram::StartZeroSet();
    if (result == 0) {
        ClearRequest(kRequestToolStart, kSequenceTableOpm);
        ClearRequest(kRequestOpmRepeat, kSequenceTableOpm);
        RaiseRequest(kRequestToolZeroSet, kSequenceTableOpm);
    }
    return result;
}

int32_t CPowerMonitorSeqGram::SetCalibrationRange(uint16_t)
{
    return SwitchTo(0, kRequestCalibrate, kAllSequenceTables);
}
