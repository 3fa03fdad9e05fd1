/*
 * Chooses which sequence follows a menu command, using the menu function before and after the
 * change together with the instrument status. The Valid or plain step runs first where there is
 * one, and a refusal there keeps the requests as they are.
 */
#include "grams/seq/MenuSeqGram.h"

#include "measure/PowerMonitorData.h"
#include "params/Gram.h"
#include "platform/status/InstrumentStatus.h"

namespace {

// Instrument functions (Menu function 21) that choose a sequence here.
constexpr uint16_t kMenuSeqOpmFunction = 2;
constexpr uint16_t kMenuSeqPowerMeterFunction = 5;
constexpr uint16_t kMenuSeqFiberScopeFunction = 8;

bool MenuSeqSomethingRuns()
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    return status.IsRealtimeRunning() || status.IsAveragingRunning() || status.IsOpticalLightSourceOn() ||
           status.IsVisibleLightSourceOn() || status.IsWarmUpRunning();
}

} // namespace

int32_t CMenuSeqGram::SetRemoteMode(uint16_t value)
{
    const int32_t result = CMenuValidGram::SetRemoteMode(value);
    if (result == 0 && value == 0 && MenuSeqSomethingRuns()) {
        // Request 0 stands for every request, so the release must be raised after this call or it
        // would be wiped out too.
        ClearRequest(0, kAllSequenceTables);
        RaiseRequest(kRequestRemoteControlRelease, kAllSequenceTables);
    }
    return result;
}

int32_t CMenuSeqGram::ShowMessage(int32_t stepResult)
{
    // The caller gets the message step's own answer, not that of SwitchTo.
    if (SwitchTo(stepResult, kRequestError, kAllSequenceTables) == 0) {
        ClearFilePrintStatus();
    }
    return stepResult;
}

int32_t CMenuSeqGram::RunFunction2(uint16_t messageId) { return ShowMessage(CMenuBaseGram::RunFunction2(messageId)); }
int32_t CMenuSeqGram::RunFunction3(const void* message) { return ShowMessage(CMenuBaseGram::RunFunction3(message)); }

int32_t CMenuSeqGram::SetMenuFunction(uint16_t value)
{
    // Must be read before the Valid step replaces it; it later tells which meter was running.
    const uint16_t previous = GetMenuFunction();
    const int32_t result = CMenuValidGram::SetMenuFunction(value);
    if (result != 0) {
        return result;
    }
    const uint16_t current = GetMenuFunction();
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetFiberScopeActive(current == kMenuSeqFiberScopeFunction);

    int32_t entry = kRequestKm5500Function;
    int32_t table = kAllSequenceTables;
    if (current == kMenuSeqOpmFunction) {
        // Old monitor data is reset before the meter start is requested; without an owner or
        // monitor the start is still requested.
        if (CPowerMonitorData* monitor = GetOwner() != nullptr ? GetOwner()->GetPowerMonitorManager() : nullptr) {
            monitor->Reset();
        }
        entry = kRequestToolStart;
        table = kSequenceTableOpm;
    } else if (status.IsOpmRunning() && current != kMenuSeqPowerMeterFunction) {
        // The running meter is the power monitor when the Opm function was
        // left, else the optical power meter.
        table = previous == kMenuSeqOpmFunction ? kSequenceTableOpm : kSequenceTableOpticalPowerMeter;
        WithdrawMeterStart(table);
        entry = kRequestToolStop;
    }
    SwitchTo(0, entry, table);
    return 0;
}

int32_t CMenuSeqGram::RunFunction57(uint16_t value)
{
    ClearRequest(kRequestOperationFinAlarm, kSequenceTableOtdr);
    // Any value other than 1 takes the deferral back.
    GetInstrumentStatus().SetDeferredAlert(value == 1 ? 1 : 0);
    return 0;
}
