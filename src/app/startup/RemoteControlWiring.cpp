#include "app/startup/RemoteControlWiring.h"

#include "app/peripheral/NetworkControl.h"
#include "app/peripheral/SelfTest.h"
#include "app/power/PowerManagement.h"
#include "app/power/TaskOfPowerOff.h"
#include "app/startup/KernelObjectTable.h"
#include "app/startup/StartUpWiring.h"
#include "app/state/SystemManager.h"
#include "app/tasks/TaskOfAcq.h"
#include "app/tasks/TaskOfSync.h"
#include "grams/analysis/AnalysisKindSupport.h"
#include "params/GramContainers.h"
#include "platform/kernel/OsFrontEnds.h"
#include "trace/IWaveformViewer.h"
#include "app/tasks/TaskOfFile.h"
#include "app/tasks/TaskOfSync.h"
#include "grams/file/FileFileGram.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/RemoteErrorHook.h"
#include "remote/core/CommErrorNumbers.h"
#include "remote/core/CommStatusReport.h"
#include "remote/core/CommSystemErrorQueue.h"
#include "remote/core/server/EtherCommandServer.h"
#include "remote/tree/CommandTreeRoots.h"
#include "remote/tree/RemoteRequestGate.h"
#include "remote/tree/RemoteInstrumentServices.h"
#include "remote/tree/RemoteWaitLimit.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// The file task's File gram, whose trace image FILE:SOR sends.
CFileFileGram* RemoteFileFileGram()
{
    CGramOfFile* container = GetFileTask().GetContainer();
    return dynamic_cast<CFileFileGram*>(container != nullptr ? container->GetFileGram() : nullptr);
}

class RemoteInstrumentServicesAdapter : public IRemoteInstrumentServices {
public:
    int32_t DispatchOnSyncSettings(GramFunctionRequest& request) override
    {
        CGramOfSync* container = GetSyncTask().GetContainer();
        return container != nullptr ? container->Dispatch(&request) : 0;
    }
    int32_t GetComm2SyncQueueId() override { return GetQueueId(AppQueue::Comm2SyncQ); }
    int32_t GetSyncTaskEventId() override { return GetEventId(AppEvent::SyncTaskEv); }
    int32_t GetMenuQueueId() override { return GetQueueId(AppQueue::MenuQ); }
    int32_t GetMenuTaskEventId() override { return GetEventId(AppEvent::MenuTaskEvent); }
    void GetIdentityText(char* buffer, size_t capacity) override
    {
        if (capacity == 0) {
            return;
        }
        const char* identity = GetSystemManager().GetIdentityText();
        const char* text = identity != nullptr ? identity : "";
        const size_t length = strnlen(text, capacity - 1);
        std::memcpy(buffer, text, length);
        buffer[length] = '\0';
    }
    int32_t RunSelfTest() override { return ::RunSelfTest(); }
    void RestartPowerSaveTimers() override { NotifyUserActivity(); }

    // WAVedata
    IWaveform* GetAcqTraceInUse() override
    {
        const CGramOfAcq* container = GetAcqTask().GetContainer();
        return container != nullptr ? container->GetCurrentWaveform() : nullptr;
    }
    bool CopyAcqColumnLevels(int32_t* levels, int32_t room, int32_t* copied) override
    {
        const CGramOfAcq* container = GetAcqTask().GetContainer();
        const IWaveformViewer* viewer = container != nullptr ? container->GetCurrentWaveformViewer() : nullptr;
        return viewer != nullptr && viewer->CopyColumnLevels(levels, room, copied);
    }
    int32_t AcqDistanceToSampleIndex(int32_t distance) override
    {
        const CGramOfAcq* container = GetAcqTask().GetContainer();
        return container != nullptr ? DistanceToTracePoint(*container, distance) : -1;
    }
    int32_t AcqSampleIndexToDistance(int32_t index, int32_t digits) override
    {
        const CGramOfAcq* container = GetAcqTask().GetContainer();
        return container != nullptr ? TracePointToDistance(*container, index, digits) : 0;
    }
    bool TakeAcquisitionSemaphore(int32_t timeoutMs) override
    {
        return GetSemaphoreFrontEnd(AppSemaphore::AcquisitionSemaphore).Wait(timeoutMs) == 0;
    }
    void GiveAcquisitionSemaphore() override { GetSemaphoreFrontEnd(AppSemaphore::AcquisitionSemaphore).Signal(); }
    // SYSTem, REMote and the maintenance commands.
    int32_t RequestReboot() override { return ::RequestReboot(); }
    int32_t RequestShutdown() override { return RequestPowerOff(); }
    void SaveStateForPowerOff() override { SaveSettingsForPowerOff(); }
    void GetScreenImagePassword(char* buffer, size_t capacity) override
    {
        if (capacity != 0) {
            std::snprintf(buffer, capacity, "%s", GetSystemManager().GetConfigBlock().GetScreenImagePassword());
        }
    }
    // FILE
    int32_t FormatInternalMemory() override
    {
        CGramOfFile* container = GetFileTask().GetContainer();
        CFileBaseGram* files = container != nullptr ? container->GetFileGram() : nullptr;
        int32_t result = remote_error::kExecutionError;
        if (files == nullptr ||
            !GetFileTask().RunOnFileTask([&] { result = files->RunFunction20(); }, GetRemoteWaitLimit())) {
            return remote_error::kExecutionError;
        }
        return result;
    }
    int32_t ComposeTraceImageForTransfer() override
    {
        CFileFileGram* files = RemoteFileFileGram();
        return files != nullptr ? files->ComposeTraceImageForTransfer() : 705;
    }
    const uint8_t* GetComposedImageAddress() override
    {
        CFileFileGram* files = RemoteFileFileGram();
        return files != nullptr ? files->GetComposedImageAddress() : nullptr;
    }
    int32_t GetComposedImageLength() override
    {
        CFileFileGram* files = RemoteFileFileGram();
        return files != nullptr ? files->GetComposedImageLength() : 0;
    }
};

} // namespace

void InstallRemoteControl()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        CommandServerLink link;
        link.start = [] { StartEtherCommandServer(); };
        link.setUserName = &SetRemoteUserName;
        link.setPassword = &SetRemotePassword;
        link.setValue = &SetRemoteControlTimeout;
        link.setBindAddress = &SetRemoteBindAddress;
        link.setAnonymous = &SetRemoteAnonymous;
        link.setAdmin = &SetRemoteAdmin;
        SetCommandServerLink(link);
        SetRemoteCommandTree(GetRemoteMainRoot(), GetRemoteCommonRoot());
        SetSyncRemoteSetup(&RunRemoteSyncSetup);
        SetRemoteStatusHook(&cQXCommStatusReport::PushInstrumentStatus);
        SetRemoteSystemErrorHook(&PostSystemError);
    });
}

void InstallRemoteInstrumentServices()
{
    static RemoteInstrumentServicesAdapter adapter;
    SetRemoteInstrumentServices(&adapter);
}
