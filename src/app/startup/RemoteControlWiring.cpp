#include "app/startup/RemoteControlWiring.h"

#include "app/peripheral/NetworkControl.h"
#include "app/peripheral/SelfTest.h"
#include "app/power/PowerManagement.h"
#include "app/startup/KernelObjectTable.h"
#include "app/state/SystemManager.h"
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
