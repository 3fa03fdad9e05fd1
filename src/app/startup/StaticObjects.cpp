/*
 * Builds the application's long-lived objects in one fixed sequence, mostly by calling getters
 * that make their object on the first call and return the same one afterwards. Code that calls a
 * getter earlier only moves that one construction forward. Front ends and task objects come first,
 * then the containers, which are put into their tasks, then the measurement data. Within the
 * sequence some steps prepare later ones, above all the lock and the factory that the acquisition
 * container needs.
 */
#include "app/startup/StaticObjects.h"

#include "analysis/search/AutoSearch.h"
#include "analysis/record/OtdrFactory.h"
#include "app/startup/ApplicationAlerts.h"
#include "app/peripheral/TaskOfGesture.h"
#include "app/peripheral/TaskOfIpTest.h"
#include "app/peripheral/UsbDriverDelayExecuteTask.h"
#include "app/startup/KernelObjectTable.h"
#include "app/startup/SupportTasks.h"
#include "app/state/SystemManager.h"
#include "app/tasks/TaskOfAcq.h"
#include "app/tasks/TaskOfAnalysis.h"
#include "app/tasks/TaskOfDisplay.h"
#include "app/tasks/TaskOfFiberScope.h"
#include "app/tasks/TaskOfFile.h"
#include "app/tasks/TaskOfFilePrint.h"
#include "app/tasks/TaskOfMenu.h"
#include "app/tasks/TaskOfNotify.h"
#include "app/tasks/TaskOfOpticalPowerMeter.h"
#include "app/tasks/TaskOfPowerMeterManager.h"
#include "app/tasks/TaskOfPrint.h"
#include "app/tasks/TaskOfSeq.h"
#include "app/tasks/TaskOfSync.h"
#include "app/tasks/TaskOfTimer.h"
#include "app/tasks/TaskOfUpnp.h"
#include "engine/acquisition/AcqEngineObjects.h"
#include "engine/acquisition/TraceReplacementLock.h"
#include "engine/fiberscope/FiberScopeManager.h"
#include "measure/MultiFiberLossTestSetting.h"
#include "measure/OtdrUnitCapabilities.h"
#include "measure/PowerMeterData.h"
#include "measure/PowerMeterDetectorTable.h"
#include "measure/PowerMonitorData.h"
#include "grams/file/FileFileGram.h"
#include "grams/valid/RomContainer.h"
#include "params/GramContainers.h"
#include "params/PowerMeterLog.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/status/MenuEventTimer.h"
#include "platform/status/ScheduleTimerHolder.h"
#include "screens/display/DisplayManager.h"
#include "screens/tools/ModeLauncherTable.h"
#include "screens/tools/OneLineHelpContainer.h"
#include "widgets/dialogs/ProgressDialog.h"

#include <memory>

namespace {

// The task takes ownership of the new container. Because a container already in place is kept, a
// repeated call does not invalidate pointers that others hold to it.
template <typename Container, typename Task>
void EnsureTaskContainer(Task& task)
{
    if (task.GetContainer() == nullptr) {
        task.SetContainer(std::make_unique<Container>());
    }
}

} // namespace

CGramOfRom& GetApplicationRomContainer()
{
    // The object is reached through a static pointer and never deleted, so no destructor runs at
    // process exit while other threads may still use it. The language runs the initialiser once,
    // even when several threads arrive together. The getters below follow the same pattern.
    static auto* container = new CGramOfRom;
    return *container;
}

COtdrUnitSpec& GetApplicationUnitSpec()
{
    static auto* unit = new COtdrUnitSpec;
    return *unit;
}

CPowerMonitorData& GetPowerMonitorData()
{
    static auto* data = new CPowerMonitorData;
    return *data;
}

CAutoSearch& GetApplicationAutoSearch()
{
    static auto* engine = new CAutoSearch;
    return *engine;
}

CGramOfFile& GetSpareFileContainer()
{
    static auto* container = new CGramOfFile;
    return *container;
}

namespace {

// The acquisition engine's trace-replacement lock is the kernel semaphore
// "InstantaneousInterruptionSemaphore", taken without time-out.
void TakeInstantaneousInterruptionSemaphore()
{
    // Each take needs the matching give below; with one missing, a later take can wait without
    // end.
    GetSemaphoreFrontEnd(AppSemaphore::InstantaneousInterruptionSemaphore).Wait(-1);
}

void GiveInstantaneousInterruptionSemaphore()
{
    GetSemaphoreFrontEnd(AppSemaphore::InstantaneousInterruptionSemaphore).Signal();
}

} // namespace

// The getters' results are dropped on purpose: the calls are made for the construction they cause.
void BuildStaticObjects()
{
    // Kernel-object front ends of the support side, then the records.
    GetDisplayTask();
    // Only the task objects of this group are made here; CreateSupportTasks creates the kernel
    // tasks that run them.
    GetSeqTask();
    GetNotifyTask();
    GetOpticalPowerMeterTask();
    GetPowerMeterManagerTask();
    // The cast walks the enumeration from 0 up to its count, so a new queue is covered without a
    // change here; the events and semaphores are handled alike.
    for (size_t i = 0; i < kAppQueueCount; ++i) {
        GetQueueFrontEnd(static_cast<AppQueue>(i));
    }
    for (size_t i = 0; i < kAppEventCount; ++i) {
        GetEventFrontEnd(static_cast<AppEvent>(i));
    }
    for (size_t i = 0; i < kAppSemaphoreCount; ++i) {
        GetSemaphoreFrontEnd(static_cast<AppSemaphore>(i));
    }
    // Set once the semaphore front ends exist and before the acquisition container builds the
    // engine that uses the lock.
    SetTraceReplacementLock(&TakeInstantaneousInterruptionSemaphore, &GiveInstantaneousInterruptionSemaphore);
    // The acquisition container builds the acquisition engine over the one
    // capability object.
    InstallAcqEngineFactory(&GetApplicationUnitSpec());
    GetApplicationRecord();
    // The main tasks.
    GetMenuTask();
    GetSyncTask();
    GetAcqTask();
    GetAnalysisTask();
    GetTimerTask();
    GetPrintTask();
    GetFileTask();
    GetFilePrintTask();
    GetIpTestTask();
    GetFiberScopeTask();
    GetGestureTask();
    GetUpnpTask();
    GetOneLineHelpContainer();
    GetScheduleTimerHolder();
    GetProductInformationBlock();
    GetUsbDriverDelayExecuteTask();
    GetModeLauncherTable();
    GetProgressDialog();
    GetDisplayManager();
    GetFileTaskSorFile();
    // The gram containers.
    SetRomContainer(&GetApplicationRomContainer());
    EnsureTaskContainer<CGramOfFile>(GetFileTask());
    GetSpareFileContainer();
    // Needs the engine factory installed above, since building this container also builds the
    // acquisition engine.
    EnsureTaskContainer<CGramOfAcq>(GetAcqTask());
    EnsureTaskContainer<CGramOfAnalysis>(GetAnalysisTask());
    EnsureTaskContainer<CGramOfPrint>(GetPrintTask());
    EnsureTaskContainer<CGramOfFilePrint>(GetFilePrintTask());
    // The menu, synchronisation and sequence tasks bring their own EnsureContainer, so the
    // template is not used for them.
    GetMenuTask().EnsureContainer();
    EnsureTaskContainer<CGramOfFiberScope>(GetFiberScopeTask());
    EnsureTaskContainer<CGramOfDisplay>(GetDisplayTask());
    GetSyncTask().EnsureContainer();
    GetSeqTask().EnsureContainer();
    GetOpticalPowerMeterContainer();
    EnsureTaskContainer<CGramOfPowerMeterManager>(GetPowerMeterManagerTask());
    // Measurement data, the UPnP container, the loss-test setting, the event
    // search, the detector flags, the logging object and the fibre scope.
    GetPowerMonitorData();
    GetPowerMeterData();
    GetMenuEventTimer();
    EnsureTaskContainer<CGramOfUpnp>(GetUpnpTask());
    GetMultiFiberLossTestSetting();
    // InstallStartUpHooks uses the same getter, so whichever of the two runs first builds the
    // engine.
    GetApplicationAutoSearch();
    BuildApplicationAlerts();
    GetPowerMeterDetectorTable();
    GetPowerMeterLog();
    GetFiberScopeManager();
}
