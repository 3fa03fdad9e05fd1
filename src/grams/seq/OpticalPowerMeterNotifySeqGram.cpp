/*
 * Turns the reports of the optical-power-meter task into status bits and request flags. Functions
 * 0, 1 and 3 run the base step first and change something only when it answers 0; they end in
 * SwitchTo, which trades the gram sequence for a redraw. Function 2 has no step to wait for and
 * raises the error request itself.
 */
#include "grams/seq/OpticalPowerMeterNotifySeqGram.h"

#include "platform/status/InstrumentStatus.h"

int32_t COpticalPowerMeterNotifySeqGram::SetFunction0(int32_t value)
{
    const int32_t result = COpticalPowerMeterNotifyBaseGram::SetFunction0(value);
    if (result == 0) {
        GetInstrumentStatus().SetBit10(false);
        ClearRequest(kRequestToolStart, kSequenceTableOpticalPowerMeter);
        SwitchTo(0, kRequestDraw, kAllSequenceTables);
    }
    return result;
}

int32_t COpticalPowerMeterNotifySeqGram::SetFunction1(int32_t value)
{
    const int32_t result = COpticalPowerMeterNotifyBaseGram::SetFunction1(value);
    if (result == 0) {
        CInstrumentStatus& status = GetInstrumentStatus();
        status.SetOpticalPowerMeterRunning(true);
        status.SetOpticalPowerMeterZeroSet(false);
        ClearRequest(kRequestToolZeroSet, kSequenceTableOpticalPowerMeter);
        SwitchTo(0, kRequestDraw, kAllSequenceTables);
    }
    return result;
}

int32_t COpticalPowerMeterNotifySeqGram::SetFunction2(int32_t value)
{
    GetInstrumentStatus().SetBit10(true);
    // Entry -n-1 addresses every entry but n.
    ClearRequest(-kGramSequenceRequest - 1, kSequenceTableOtdr);
    // Follows the clear above, which would otherwise wipe the new request from table 1 again.
    RaiseRequest(kRequestOpticalPowerMeterError, kAllSequenceTables);
    return value;
}

int32_t COpticalPowerMeterNotifySeqGram::SetFunction3(int32_t value)
{
    return SwitchTo(COpticalPowerMeterNotifyBaseGram::SetFunction3(value), kRequestDraw, kAllSequenceTables);
}
