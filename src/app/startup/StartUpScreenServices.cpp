/*
 * Connects the screen layer to the application through plain function pointers: small functions
 * here query the system manager, the tasks and a kernel semaphore, and one installer hands them
 * over. The event queries share a template that reads the master copy's Analysis gram under lock
 * and gives a fixed answer when there is none. The fibre-group switch is reached both from the
 * screen's hook and from the select keys, and one running flag covers both ways.
 */
#include "app/startup/StartUpScreenServices.h"

#include "app/startup/KernelObjectTable.h"
#include "app/state/SystemManager.h"
#include "app/tasks/TaskOfAnalysis.h"
#include "app/tasks/TaskOfSync.h"
#include "grams/analysis/MultiFiberAnalysisGram.h"
#include "grams/file/FileFileGram.h"
#include "grams/valid/AnalysisValidGram.h"
#include "measure/SystemManagerQuery.h"
#include "menus/callbacks/ProjectMenuActions.h"
#include "menus/engine/OtdrMenuManager.h"
#include "params/GramContainers.h"
#include "platform/kernel/OsFrontEnds.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/ScreenServices.h"
#include "screens/otdr/multifiber/MultiFiberRootContainer.h"
#include "screens/otdr/schedule/ScheduleMeasurementRootContainer.h"

#include <cstring>

namespace {

constexpr int32_t kScreenWaitForever = -1;

// The screens' display semaphore is the acquisition semaphore, waited for without a timeout. Each
// take needs its give, or the next waiter may block for good.
void StartUpTakeDisplaySemaphore()
{
    GetSemaphoreFrontEnd(AppSemaphore::AcquisitionSemaphore).Wait(kScreenWaitForever);
}

void StartUpGiveDisplaySemaphore() { GetSemaphoreFrontEnd(AppSemaphore::AcquisitionSemaphore).Signal(); }

// What `read` gives of the master copy's Analysis gram, read under the
// container's locks (the synchronisation task dispatches on it meanwhile);
// `absent` without the gram.
template <typename Result, typename Read>
Result ReadSyncAnalysisGram(Result absent, Read read)
{
    CGramOfSync* container = GetSyncTask().GetContainer();
    // Held until the function returns, so the lookup and the read both run under it. For that
    // reason a read should return a plain value and not a pointer into the gram.
    const auto held = LockGuardOf(container);
    // A missing container, a missing gram and a gram of another type all end as null and so give
    // the absent answer.
    auto* gram = container != nullptr ? dynamic_cast<CAnalysisValidGram*>(container->GetAnalysisGram()) : nullptr;
    return gram != nullptr ? read(*gram) : absent;
}

int32_t StartUpCountMergedEventPositions()
{
    return ReadSyncAnalysisGram(0, [](CAnalysisValidGram& gram) { return gram.CountMergedEventPositions(); });
}

void StartUpListMergedEventPositions(int32_t* traces, int32_t* events)
{
    // The bool only satisfies the template and is dropped. Without the gram both arrays stay
    // untouched, and since no size is passed they must have room for all positions listed.
    ReadSyncAnalysisGram(false, [&](CAnalysisValidGram& gram) {
        gram.ListMergedEventPositions(traces, events);
        return true;
    });
}

bool StartUpIsEventFailedByThresholds(int32_t n)
{
    // False covers two cases, here and in the next two queries: the event did not fail, or there
    // is no gram to ask.
    return ReadSyncAnalysisGram(false, [n](CAnalysisValidGram& gram) { return gram.IsEventFailedByThresholds(n); });
}

bool StartUpIsEventFailed(int32_t n)
{
    return ReadSyncAnalysisGram(false, [n](CAnalysisValidGram& gram) { return gram.IsEventFailed(n); });
}

bool StartUpIsEventFailedInView(int32_t n)
{
    return ReadSyncAnalysisGram(false, [n](CAnalysisValidGram& gram) { return gram.IsEventFailedInView(n); });
}

bool StartUpFindMatchingEventSpliceLoss(int32_t a, int32_t trace, int32_t& loss)
{
    // Without the gram the result is false and loss keeps the caller's value, so it should be read
    // only after true.
    return ReadSyncAnalysisGram(
        false, [&](CAnalysisValidGram& gram) { return gram.GetMatchingEventSpliceLoss(a, trace, loss); });
}

bool StartUpIsMonitorStateOn() { return GetSystemManager().IsMonitorStateOn(); }

bool StartUpIsMakerMode() { return GetSystemManager().IsMakerMode(); }

bool StartUpIsProductFlagSet() { return GetSystemManager().IsProductTransientFlagSet(); }

// The product information keeps no adjustment flags: the model decides.
bool StartUpIsAdjustmentAllowed() { return std::strcmp(GetSystemManager().GetModel(), "UNKNOWN_MODEL") == 0; }

// Hands out the bare pointer and takes no lock, unlike the event queries above.
CGram* StartUpAnalysisContainer() { return GetAnalysisTask().GetContainer(); }

// A schedule result's trace goes through the File gram of the container the
// screen reads its settings from.
int32_t StartUpLoadScheduleTrace(CGram* settings, const char* path, const char* name, uint16_t type)
{
    // Null settings, no File gram or one of another type all lead to -1 without a load.
    auto* files = dynamic_cast<CFileFileGram*>(settings != nullptr ? settings->GetFileGram() : nullptr);
    return files != nullptr ? files->LoadTraceFile(path, name, type) : -1;
}

// The select keys released on the project menu: a group flag that a step
// past the edge of the fibre group set opens that neighbouring group's
// project; otherwise the multi-fibre screen acts (its pressed arrow, or the
// arrow dialog on the current fibre).
void SelectMultiFiberProjectByKey(uint16_t /*keyCode*/)
{
    // Leaves before the flags are read, so a key released during a switch does nothing and a
    // pending group step stays set for a later release.
    if (IsMultiFiberGroupSwitchRunning()) {
        return;
    }
    // Exchange reads and clears in one step, so a flag raised by another task in between is not
    // wiped unseen.
    const uint8_t previous = MultiFiberPreviousGroupFlag.exchange(0);
    const uint8_t next = MultiFiberNextGroupFlag.exchange(0);
    if (previous != 0 || next != 0) {
        // Both flags are already cleared and previous wins: with both set the call gets -1 and the
        // step forward is dropped; with only next set it gets 1.
        SwitchMultiFiberGroupProject(previous != 0 ? -1 : 1);
        return;
    }
    if (auto* root = static_cast<CMultiFiberRootContainer*>(GetDisplayManager().GetMultiFiberRoot())) {
        root->SelectByKey();
    }
}

} // namespace

void SwitchMultiFiberGroupProject(int32_t direction)
{
    // Must be raised before the project opens and lowered after it, as the select-key handler
    // ignores releases while it is set.
    SetMultiFiberGroupSwitchRunning(true);
    OpenAdjacentProject(direction);
    SetMultiFiberGroupSwitchRunning(false);
}

void InstallScreenServices()
{
    ScreenServices services;
    services.takeDisplaySemaphore = &StartUpTakeDisplaySemaphore;
    services.giveDisplaySemaphore = &StartUpGiveDisplaySemaphore;
    services.countMergedEventPositions = &StartUpCountMergedEventPositions;
    services.listMergedEventPositions = &StartUpListMergedEventPositions;
    services.isEventFailedByThresholds = &StartUpIsEventFailedByThresholds;
    services.isEventFailed = &StartUpIsEventFailed;
    services.isEventFailedInView = &StartUpIsEventFailedInView;
    services.findMatchingEventSpliceLoss = &StartUpFindMatchingEventSpliceLoss;
    services.isMonitorStateOn = &StartUpIsMonitorStateOn;
    // The table's names differ from the queries behind them: the first service mode is the maker
    // mode, the second the product's transient flag.
    services.isFirstServiceMode = &StartUpIsMakerMode;
    services.isSecondServiceMode = &StartUpIsProductFlagSet;
    services.isAdjustmentAllowed = &StartUpIsAdjustmentAllowed;
    services.isFactoryModel = &QueryFactoryOrProductMode;
    services.analysisContainer = &StartUpAnalysisContainer;
    SetScreenServices(services);
    SetScheduleTraceLoader(&StartUpLoadScheduleTrace);
    // The same function that the select keys call, so a switch started by the screen also holds
    // off those keys.
    SetMultiFiberGroupSwitch(&SwitchMultiFiberGroupProject);
    SetMenuProjectSelectHook(&SelectMultiFiberProjectByKey);
}
