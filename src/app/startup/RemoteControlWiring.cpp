#include "app/startup/RemoteControlWiring.h"

#include "app/peripheral/NetworkControl.h"
#include "app/peripheral/SelfTest.h"
#include "app/power/PowerManagement.h"
#include "app/startup/KernelObjectTable.h"
#include "app/state/SystemManager.h"
#include "app/tasks/TaskOfSync.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/RemoteErrorHook.h"
#include "remote/core/CommStatusReport.h"
#include "remote/core/CommSystemErrorQueue.h"
#include "remote/core/server/EtherCommandServer.h"
#include "remote/tree/CommandTreeRoots.h"
#include "remote/tree/RemoteRequestGate.h"
#include "remote/tree/RemoteInstrumentServices.h"

#include <cstring>
#include <mutex>

namespace {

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

    // NETWork:UPNP.
    int32_t GetUpnpStatus() override { return GetSystemManager().GetUpnpStatus(); }
    void GetUpnpAddress(uint8_t* octets) override
    {
        GetSystemManager().GetUpnpAddress(octets[0], octets[1], octets[2], octets[3]);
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
