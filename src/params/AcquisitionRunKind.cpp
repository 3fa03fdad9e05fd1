/*
 * Keeps the run word and ends a run, reaching the event and the delay through replaceable
 * functions.
 */
#include "params/AcquisitionRunKind.h"

#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/OsObjectRegistry.h"

std::atomic<int32_t> AcquisitionRunKind{0};

namespace {

std::atomic<int32_t (*)()> acqRunEventSource{nullptr};
std::atomic<int32_t (*)(int32_t)> acqRunDelay{nullptr};

void ClearAcqTaskEventFlag(uint32_t flag)
{
    // Loaded once, so the null test and the call use the same function even if another task
    // replaces it.
    int32_t (*source)() = acqRunEventSource.load();
    if (source == nullptr) {
        return;
    }
    if (cEvent* event = GetOsObjectRegistry()->GetEvent(source())) {
        // The mask names the bits to keep: flag 0x10 gives 0xFFFFFFEF.
        event->ClearFlags(~flag);
    }
}

} // namespace

void SetAcqTaskEventSource(int32_t (*source)()) { acqRunEventSource.store(source); }

void SetAcquisitionDelay(int32_t (*delay)(int32_t milliseconds)) { acqRunDelay.store(delay); }

int32_t AcquisitionDelay(int32_t milliseconds)
{
    int32_t (*delay)(int32_t) = acqRunDelay.load();
    return delay != nullptr ? delay(milliseconds) : OsDelay(milliseconds);
}

// The word drops to 0 only after the pause and the flag, so the run still counts as in progress
// during the wait.
void ResetAcquisitionRun()
{
    FuncDrvWriteSwitch(0);
    AcquisitionDelay(kAcqRunResetPauseMs);
    ClearAcqTaskEventFlag(kAcqRunTickFlag);
    AcquisitionRunKind.store(0);
}

void ClearLightSourceRepeatFlag() { ClearAcqTaskEventFlag(kAcqRunLightSourceFlag); }
