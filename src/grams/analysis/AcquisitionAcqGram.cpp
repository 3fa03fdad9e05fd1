/*
 * Refuses a start in setting mode without real-time once the counter has moved.
 */
#include "grams/analysis/AcquisitionAcqGram.h"

#include "platform/status/InstrumentStatus.h"

bool CAcquisitionAcqGram::IsStartAllowed()
{
    GetSetting();
    return !(CheckSettingMode() && !GetInstrumentStatus().IsRealtimeRunning() && GetCounter() != 0);
}
