#include "app/startup/RemoteControlWiring.h"

#include "app/peripheral/NetworkControl.h"
#include "app/peripheral/SelfTest.h"
#include "app/power/PowerManagement.h"
#include "app/startup/KernelObjectTable.h"
#include "app/state/SystemManager.h"
#include "app/tasks/TaskOfAcq.h"
#include "app/tasks/TaskOfSync.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/GramContainers.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/RemoteErrorHook.h"
#include "remote/core/CommStatusReport.h"
#include "remote/core/CommSystemErrorQueue.h"
#include "remote/core/server/EtherCommandServer.h"
#include "remote/tree/CommandTreeRoots.h"
#include "remote/tree/RemoteRequestGate.h"
#include "remote/tree/RemoteInstrumentServices.h"
#include "trace/EventListDistanceReference.h"
#include "trace/IWaveform.h"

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

    // ACQuire and ANALysis.
    int32_t DispatchOnAcqSettings(GramFunctionRequest& request) override
    {
        CGramOfAcq* container = GetAcqTask().GetContainer();
        return container != nullptr ? container->Dispatch(&request) : 0;
    }
    bool GetSelectableWavelengths(WavelengthCodeList& list) override
    {
        const COtdrUnitSpec* unit = AcquisitionUnit();
        return unit != nullptr && unit->GetSelectableWavelengths(&list);
    }
    bool GetSelectableDistanceRanges(const AcquisitionCondition& condition, SelectableList& list) override
    {
        const COtdrUnitSpec* unit = AcquisitionUnit();
        return unit != nullptr && unit->GetSelectableDistanceRanges(condition, &list);
    }
    bool GetSelectablePulseWidths(const AcquisitionCondition& condition, SelectableList& list) override
    {
        const COtdrUnitSpec* unit = AcquisitionUnit();
        return unit != nullptr && unit->GetSelectablePulseWidths(condition, &list);
    }
    bool GetSelectableAttenuations(const AcquisitionCondition& condition, SelectableList& list) override
    {
        const COtdrUnitSpec* unit = AcquisitionUnit();
        return unit != nullptr && unit->GetSelectableAttenuations(condition, &list);
    }
    bool GetAcquiredAverageCount(int32_t& count) override
    {
        CGramOfAcq* container = GetAcqTask().GetContainer();
        const IWaveform* trace = container != nullptr ? container->GetCurrentWaveform() : nullptr;
        if (trace == nullptr) {
            return false;
        }
        count = trace->GetAverageCount();
        return true;
    }
    bool GetDistanceReferencePoint(int32_t& sampleIndex, int32_t& firstPointOffset) override
    {
        CGramOfSync* container = GetSyncTask().GetContainer();
        const IWaveform* trace = container != nullptr ? container->GetCurrentWaveform() : nullptr;
        IEventList* events = container != nullptr ? container->GetCurrentEventList() : nullptr;
        if (trace == nullptr || events == nullptr) {
            return false;
        }
        const CEventListDistanceReference reference(events);
        if (!reference.IsInUse()) {
            return false;
        }
        sampleIndex = reference.GetCurrentEventIndex();
        firstPointOffset = trace->GetAcquisitionOffset();
        return true;
    }

private:
    static const COtdrUnitSpec* AcquisitionUnit()
    {
        CGramOfAcq* container = GetAcqTask().GetContainer();
        return container != nullptr ? container->GetOtdrUnitSpec() : nullptr;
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
