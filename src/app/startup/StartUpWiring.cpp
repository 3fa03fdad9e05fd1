/*
 * Connects the layers of the application through pointers: gram kinds go into a registry, query
 * functions and service objects go to the lower libraries, and the tasks' containers are announced
 * or handed to whoever reaches across. The steps lean on each other: containers read the registry
 * when they are built, and the connections read the containers, so registration comes first and
 * the connections last. The remaining functions serve a running program through the same
 * containers, with a 16-bit get and set over the dispatch, the shutdown message and the save at
 * power-off.
 */
#include "app/startup/StartUpWiring.h"

#include "engine/acquisition/AcqDataBuffer.h"
#include "engine/acquisition/AcqEngineObjects.h"
#include "analysis/search/AutoSearch.h"
#include "app/peripheral/TaskOfWindow.h"
#include "app/peripheral/TextConsole.h"
#include "app/startup/ApplicationAlerts.h"
#include "app/startup/KernelObjectTable.h"
#include "app/startup/MenuCallbackWiring.h"
#include "app/startup/MenuInputWiring.h"
#include "app/startup/ProductInfoWiring.h"
#include "app/startup/ServiceHookWiring.h"
#include "app/startup/StartUpFileServices.h"
#include "app/startup/StartUpScreens.h"
#include "app/startup/StaticObjects.h"
#include "app/state/BackupManager.h"
#include "app/state/SyncSystemManagerAdapter.h"
#include "app/state/SystemManager.h"
#include "app/tasks/DisplayManagerScreen.h"
#include "app/tasks/TaskOfAcq.h"
#include "app/tasks/TaskOfAnalysis.h"
#include "app/tasks/TaskOfFiberScope.h"
#include "app/tasks/TaskOfFilePrint.h"
#include "app/tasks/TaskOfMenu.h"
#include "app/tasks/TaskOfOpticalPowerMeter.h"
#include "app/tasks/TaskOfPowerMeterManager.h"
#include "app/tasks/TaskOfPrint.h"
#include "app/tasks/TaskOfSeq.h"
#include "app/tasks/TaskOfUpnp.h"
#include "app/tasks/TaskOfDisplay.h"
#include "app/tasks/TaskOfFile.h"
#include "app/tasks/FileTaskProjectAccess.h"
#include "app/tasks/TaskOfSync.h"
#include "app/tasks/TaskOfTimer.h"
#include "app/tasks/WorkerProtocol.h"
#include "gfx/toolkit/DivideTrendGraph.h"
#include "grams/file/FileFileGram.h"
#include "grams/acq/AcqKindGrams.h"
#include "grams/fiberscope/MenuFiberScopeGram.h"
#include "grams/powermeter/PowerMeterKindGrams.h"
#include "grams/print/PrintPrintGram.h"
#include "grams/upnp/NetworkUpnpGram.h"
#include "grams/analysis/AnalysisKindGrams.h"
#include "grams/display/DisplayKindGrams.h"
#include "grams/file/FileKindGrams.h"
#include "grams/file/FileTaskServices.h"
#include "grams/menu/MenuKindGrams.h"
#include "grams/seq/SeqKindGrams.h"
#include "grams/sync/SyncKindGrams.h"
#include "grams/system/SyncSystemManager.h"
#include "grams/valid/ValidGrams.h"
#include "measure/SystemManagerQuery.h"
#include "engine/lightsource/AcqNotifyPoster.h"
#include "menus/engine/MenuViewSets.h"
#include "params/areas/MenuFunction.h"
#include "platform/messages/MessageIds.h"
#include "widgets/controls/ControlCluster.h"
#include "menus/engine/UIEventHandler.h"
#include "params/values/SettingValueTexts.h"
#include "params/AcquisitionRunKind.h"
#include "params/ApplicationObjects.h"
#include "params/GramAreaId.h"
#include "params/GramContainers.h"
#include "params/GramFunctionRequest.h"
#include "params/MasterGram.h"
#include "params/TaskContainers.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/MenuBaseGram.h"
#include "screens/display/DisplayManager.h"
#include "widgets/core/WidgetDisplay.h"
#include "app/sequence/SequenceRequestBlock.h"

#include <cstdio>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

// The two menu functions for which SaveSettingsForPowerOff stores CSV text; under any other
// function that step is skipped.
constexpr uint16_t kStartUpOpmMenu = 5;
constexpr uint16_t kStartUpLossTestMenu = 11;

// Handed out as a function and not as a value, so that each query gets the root that is current at
// that moment.
cGTContainer* StartUpCurrentRoot() { return GetDisplayManager().GetCurrentRoot(); }

const char* StartUpRegionCode() { return GetSystemManager().GetLanguageRegion(); }

// The menu engine asks the cluster classes for a cluster's selected sub-view.
TView* StartUpClusterSubView(TView* view)
{
    // The run-time cast lets callers pass any view: one that is no TCluster1, like a null pointer,
    // gives null.
    auto* cluster = dynamic_cast<TCluster1*>(view);
    return cluster != nullptr ? cluster->GetSelectedSubView() : nullptr;
}

// These four look the id up on each call. The hooks can therefore be installed before the kernel
// objects exist, since no id is captured at installation.
int32_t StartUpAcqNotifyQueueId() { return GetQueueId(AppQueue::Acq2NotifyQ); }
int32_t StartUpNotifyTaskEventId() { return GetEventId(AppEvent::NoifyTaskEvent); }
int32_t StartUpAcqTaskId() { return GetTaskId(AppTask::AcqTask); }
int32_t StartUpAcqTaskEventId() { return GetEventId(AppEvent::AcqTaskEvent); }

// Every task container for the grams that reach another task's copy.
void AnnounceTaskContainers()
{
    // A plain GetContainer makes nothing: a task that has no container yet is announced with null.
    // This list therefore belongs after the containers are built.
    SetTaskContainer(TaskContainer::Sync, GetSyncTask().GetContainer());
    SetTaskContainer(TaskContainer::Seq, GetSeqTask().GetContainer());
    SetTaskContainer(TaskContainer::File, GetFileTask().GetContainer());
    SetTaskContainer(TaskContainer::Acq, GetAcqTask().GetContainer());
    SetTaskContainer(TaskContainer::Analysis, GetAnalysisTask().GetContainer());
    SetTaskContainer(TaskContainer::Display, GetDisplayTask().GetContainer());
    // The menu task's container is made here if it is missing, unlike the others in this list.
    SetTaskContainer(TaskContainer::Menu, &GetMenuTask().EnsureContainer());
    SetTaskContainer(TaskContainer::Print, GetPrintTask().GetContainer());
    SetTaskContainer(TaskContainer::FilePrint, GetFilePrintTask().GetContainer());
    SetTaskContainer(TaskContainer::FiberScope, GetFiberScopeTask().GetContainer());
    SetTaskContainer(TaskContainer::PowerMeterManager, GetPowerMeterManagerTask().GetContainer());
    SetTaskContainer(TaskContainer::OpticalPowerMeterAcq, GetOpticalPowerMeterTask().GetContainer());
    SetTaskContainer(TaskContainer::Upnp, GetUpnpTask().GetContainer());
}

} // namespace

void RegisterApplicationGrams()
{
    RegisterBaseGrams();
    RegisterValidGrams();
    // The sync kinds bring the file valid gram for several kinds: before
    // the kinds that replace it (the display kind's File gram).
    RegisterSyncKindGrams();
    RegisterAcqKindGrams();
    RegisterPowerMeterKindGrams();
    RegisterFiberScopeKindGrams();
    RegisterUpnpKindGrams();
    RegisterAnalysisKindGrams();
    RegisterDisplayKindGrams();
    RegisterFileKindGrams();
    RegisterMenuKindGrams();
    RegisterSeqKindGrams();
    RegisterPrintKindGrams();
    RegisterSequenceRequestBlock();
}

void InstallStartUpHooks()
{
    // The pointer may be kept for the whole run, because the engine is never deleted. The getter
    // builds it on first use, so this also works ahead of BuildStaticObjects.
    SetGlobalAutoSearch(&GetApplicationAutoSearch());
    InstallSystemManagerQueries();
    SetSyncSystemManager(&GetSyncSystemManagerAdapter());
    SetGtServiceModeQuery(&QueryFactoryOrProductMode);
    SetCurrentRootQuery(&StartUpCurrentRoot);
    SetRegionCodeQuery(&StartUpRegionCode);
    SetClusterSubViewQuery(&StartUpClusterSubView);
    SetFileTaskServices(&GetStartUpFileServices());
    // The light source's display notices go to the notify task as the
    // acquisition task's.
    static CKernelAcqNotifyPoster acqNotifyPoster(&StartUpAcqNotifyQueueId, &StartUpNotifyTaskEventId,
                                                  &StartUpAcqTaskId);
    // The poster is a static local because the pointer set here outlives this call; an automatic
    // object would leave it dangling.
    SetAcqNotifyPoster(&acqNotifyPoster);
    SetAcqTaskEventSource(&StartUpAcqTaskEventId);
    InstallScreenHooks();
    RegisterApplicationAlerts();
    InstallMenuInputHooks();
    InstallMenuCallbackHooks();
    InstallProductInfoHooks();
    InstallServiceHooks();
}

void InstallTaskConnections()
{
    InstallDisplayManagerScreen();
    // The synchronisation task's container is the master copy. The same object goes to the master
    // gram, the timer task and the acquisition task, so they share its settings and do not hold
    // copies.
    CGramOfSync& master = GetSyncTask().EnsureContainer();
    SetMasterGram(&master);
    AnnounceTaskContainers();
    GetTimerTask().SetSyncContainer(&master);
    GetTimerTask().SetFileContainer(GetFileTask().GetContainer());
    GetAcqTask().SetSyncContainer(&master);
    // The data buffer can be absent; then only this one connection is left out.
    if (CAcqDataBuffer* buffer = GetAcqEngineDataBuffer()) {
        buffer->SetFileContainer(GetFileTask().GetContainer());
    }
    GetFileTask().SetAnalysisContainer(GetAnalysisTask().GetContainer());
    // The project passes of the file task (save all, re-evaluation) run on
    // the file container's project.
    if (CGramOfFile* file = GetFileTask().GetContainer()) {
        // Built once, over the file container found at the first call: the static's initialiser
        // does not run again, so a later call keeps that first container.
        static CFileTaskProjectAccess projectAccess(file);
        GetFileTask().SetProjectAccess(&projectAccess);
    }
    // The value texts (reports, screens, label set) read the distance unit
    // and the digit settings from the analysis side.
    SetAnalysisSideGram(GetAnalysisTask().GetContainer());
}

void PrintStartUpConsoleLine(const char* text)
{
    // The single refresh comes after both writes, so it covers the text and its line end together.
    CreateTextConsole();
    WriteConsoleText(text);
    WriteConsoleText("\n");
    RefreshTextConsole();
}

uint16_t ReadStartUpGramValue(CGram& container, int32_t area, uint32_t function)
{
    // The helper prepares a set with value 0; overwriting the operation turns it into a get, and
    // the answer comes back in the same request object.
    GramFunctionRequest request = MakeLocalRequest(0, area, function, 0);
    request.operation = kOperationGet;
    request.valueType = kValueType16;
    // A result other than 0 counts as a refusal. The caller cannot tell the 0 given then from a
    // stored value of 0.
    return container.Dispatch(&request) == 0 ? request.GetValue16() : 0;
}

int32_t WriteStartUpGramValue(CGram& container, int32_t area, uint32_t function, uint16_t value, uint32_t index)
{
    GramFunctionRequest request = MakeLocalRequest(0, area, function, value);
    // The operation stays as MakeLocalRequest left it, which is what makes this a set where
    // ReadStartUpGramValue has to change it.
    request.valueType = kValueType16;
    request.index = index;
    return container.Dispatch(&request);
}

void ShowShutdownMessage()
{
    // Without a synchronisation container the message is left out, but the window task is still
    // signalled.
    if (CGramOfSync* sync = GetSyncTask().GetContainer()) {
        WriteStartUpGramValue(*sync, kAreaMenu, MenuFunction::ShowMessage, kMsgShuttingDown);
    }
    // Signalled after the dispatch, so that the message is already set when the window task wakes.
    SignalWindowTask();
}

bool SaveSettingsForPowerOff(char* failed, size_t size)
{
    // The results of the power meter or the loss test in use go into the
    // backup as their CSV text.
    if (CGramOfFile* file = GetFileTask().GetContainer()) {
        // Held to the end of this block, so the menu function and the results belong to the same
        // state of the file container. It is released before the files are written.
        const auto lock = file->LockGuard();
        // Without a menu gram the function counts as 0, which matches neither constant, so nothing
        // is stored.
        const uint16_t menu = file->GetMenuGram() != nullptr ? file->GetMenuGram()->GetMenuFunction() : 0;
        auto* files = dynamic_cast<CFileFileGram*>(file->GetFileGram());
        if (files != nullptr && (menu == kStartUpOpmMenu || menu == kStartUpLossTestMenu)) {
            files->StorePowerMeterCsvText(menu);
        }
    }
    // The result is kept and not acted on at once, so the settings backup is still attempted when
    // CONFIG.INI could not be written.
    const bool configSaved = GetSystemManager().SaveConfigIfModified();
    // Has to stand before the backup is saved, as does the CSV text above: what is stored after
    // Save would miss this backup.
    StoreFileAccessorBackupPath();
    const bool backupSaved = GetBackupManager().Save() == 0;
    if (failed != nullptr && size != 0) {
        // With both failed the text is "CONFIG.INI, the settings backup"; with only the second
        // failed it is "the settings backup", without the comma; with none failed it is empty. A
        // buffer that is too small gets a shortened but terminated text.
        std::snprintf(failed, size, "%s%s%s", configSaved ? "" : "CONFIG.INI", !configSaved && !backupSaved ? ", " : "",
                      backupSaved ? "" : "the settings backup");
    }
    return configSaved && backupSaved;
}
