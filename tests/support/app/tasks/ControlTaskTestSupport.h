#pragma once
// The control tasks (synchronisation, sequence, notify, file) on a fresh
// kernel: recording grams per container kind whose dispatch results the test
// scripts (registered before any container is built), the application's
// objects, and starting the real tasks.

#include "support/app/tasks/WorkerTaskTestSupport.h"

#include "app/startup/ShellBridgeIds.h"
#include "app/startup/SupportTasks.h"
#include "app/tasks/TaskOfDisplay.h"
#include "app/tasks/TaskOfFile.h"
#include "app/tasks/TaskOfNotify.h"
#include "app/tasks/TaskOfPowerMeterManager.h"
#include "app/tasks/TaskOfPrint.h"
#include "app/tasks/TaskOfSeq.h"
#include "app/tasks/TaskOfSync.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/FiberScopeBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "params/areas/NotifyBaseGram.h"
#include "params/areas/SelfTestBaseGram.h"
#include "params/areas/SystemBaseGram.h"

#include <functional>
#include <tuple>

namespace lumidoc::test {

// What the recording grams answer, per (kind, area, function), and what they
// executed, in order.
struct KindGramScript {
    using Key = std::tuple<GramKind, int32_t, uint16_t>;
    struct Dispatched {
        GramKind kind;
        GramFunctionRequest request;
    };

    std::mutex mutex;
    std::condition_variable changed;
    std::map<Key, int32_t> results;
    std::map<Key, std::function<void()>> hooks; // run while the request executes
    std::vector<Dispatched> dispatched;
    uint16_t menuFunction = 1; // what the file container's menu gram reads

    static KindGramScript& Get()
    {
        static KindGramScript script;
        return script;
    }
    void SetResult(GramKind kind, int32_t area, uint16_t function, int32_t result)
    {
        std::lock_guard lock(mutex);
        results[{kind, area, function}] = result;
    }
    void SetHook(GramKind kind, int32_t area, uint16_t function, std::function<void()> hook)
    {
        std::lock_guard lock(mutex);
        hooks[{kind, area, function}] = std::move(hook);
    }
    std::vector<GramFunctionRequest> Of(GramKind kind)
    {
        std::lock_guard lock(mutex);
        std::vector<GramFunctionRequest> out;
        for (const Dispatched& d : dispatched) {
            if (d.kind == kind) {
                out.push_back(d.request);
            }
        }
        return out;
    }
    // Waits until `count` requests of the kind were executed.
    bool WaitCount(GramKind kind, size_t count, int32_t timeoutMs = 10000)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
            size_t n = 0;
            for (const Dispatched& d : dispatched) {
                n += d.kind == kind ? 1 : 0;
            }
            return n >= count;
        });
    }

    // Gets (the tasks' own reads) answer 0 unrecorded; sets, and the gets of
    // function 111 whose result rule a test checks, are recorded and answered.
    int32_t Execute(GramKind kind, GramFunctionRequest* request)
    {
        if (request->Operation16() == kOperationGet && request->Function16() != 111) {
            request->SetValue16(0);
            return 0;
        }
        std::function<void()> hook;
        int32_t result = 0;
        {
            std::lock_guard lock(mutex);
            const Key key{kind, request->area, request->Function16()};
            dispatched.push_back({kind, *request});
            if (const auto found = results.find(key); found != results.end()) {
                result = found->second;
            }
            if (const auto found = hooks.find(key); found != hooks.end()) {
                hook = found->second;
            }
        }
        if (hook) {
            hook();
        }
        changed.notify_all();
        return result;
    }
};

// Records every request of its (area, kind) slot; the area's base gram keeps
// the block.
template <typename Base, GramKind Kind>
class KindRecordingGram : public Base {
public:
    using Base::Base;
    int32_t Dispatch(GramFunctionRequest* request) override
    {
        return KindGramScript::Get().Execute(Kind, request);
    }
};

// The menu gram also answers the instrument function from the script.
template <GramKind Kind>
class KindRecordingMenuGram : public KindRecordingGram<CMenuBaseGram, Kind> {
public:
    using KindRecordingGram<CMenuBaseGram, Kind>::KindRecordingGram;
    uint16_t GetMenuFunction() override { return KindGramScript::Get().menuFunction; }
};

template <GramKind Kind>
void RegisterRecordingGramsOfKind()
{
    RegisterGramKind(kAreaFile, Kind, &MakeGram<KindRecordingGram<CFileBaseGram, Kind>>);
    RegisterGramKind(kAreaMisc, Kind, &MakeGram<KindRecordingGram<CMiscBaseGram, Kind>>);
    RegisterGramKind(kAreaSystem, Kind, &MakeGram<KindRecordingGram<CSystemBaseGram, Kind>>);
    RegisterGramKind(kAreaSelfTest, Kind, &MakeGram<KindRecordingGram<CSelfTestBaseGram, Kind>>);
    RegisterGramKind(kAreaNotify, Kind, &MakeGram<KindRecordingGram<CNotifyBaseGram, Kind>>);
    RegisterGramKind(kAreaAcquisition, Kind, &MakeGram<KindRecordingGram<CAcquisitionBaseGram, Kind>>);
    RegisterGramKind(kAreaDisplay, Kind, &MakeGram<KindRecordingGram<CDisplayBaseGram, Kind>>);
    RegisterGramKind(kAreaFiberScope, Kind, &MakeGram<KindRecordingGram<CFiberScopeBaseGram, Kind>>);
    RegisterGramKind(kAreaMultiFiber, Kind, &MakeGram<KindRecordingGram<CMultiFiberBaseGram, Kind>>);
    RegisterGramKind(kAreaMenu, Kind, &MakeGram<KindRecordingMenuGram<Kind>>);
}

// Recording grams for the synchronisation, sequence, file and display
// kinds, and in the menu slot of the two power-meter kinds; base grams
// elsewhere.
inline void RegisterRecordingGrams()
{
    RegisterBaseGrams();
    RegisterRecordingGramsOfKind<GramKind::Sync>();
    RegisterRecordingGramsOfKind<GramKind::Seq>();
    RegisterRecordingGramsOfKind<GramKind::File>();
    RegisterRecordingGramsOfKind<GramKind::Display>();
    RegisterGramKind(kAreaMenu, GramKind::PowerMeterManager,
                     &MakeGram<KindRecordingMenuGram<GramKind::PowerMeterManager>>);
    RegisterGramKind(kAreaMenu, GramKind::OpticalPowerMeterAcq,
                     &MakeGram<KindRecordingMenuGram<GramKind::OpticalPowerMeterAcq>>);
    RegisterSequenceRequestBlock();
}

// The kernel hands task ids out from the top (60) down: the lowest ones
// stand for tasks these tests do not start.
inline constexpr uint32_t kMenuTaskIdForTest = 1;

// The main mailboxes and event groups; the sequences wait at most 10 s.
inline void CreateControlTaskObjects()
{
    CSequence::SetTaskDoneTimeout(10000);
    SetSyncAcknowledgeTimeout(10000);
    CreateApplicationQueues();
    GetTaskIdWord(AppTask::MenuTask).store(kMenuTaskIdForTest);
}

// The support-task mailboxes and event groups without their tasks.
inline void CreateSupportObjectsOnly()
{
    for (AppQueue queue : {AppQueue::DispQ, AppQueue::SeqQ, AppQueue::OpticalPowerMeterQ,
                           AppQueue::PowerMeterManagerQ, AppQueue::Acq2NotifyQ, AppQueue::Analysis2NotifyQ,
                           AppQueue::FiberScope2NotifyQ, AppQueue::File2NotifyQ, AppQueue::IpTest2NotifyQ,
                           AppQueue::OpticalPowerMeter2NotifyQ, AppQueue::PowerMeterManager2NotifyQ,
                           AppQueue::Print2NotifyQ, AppQueue::Seq2NotifyQ}) {
        CreateNamedQueue(queue);
    }
    for (AppEvent event : {AppEvent::DispTaskEv, AppEvent::Disp2SeqEv, AppEvent::SeqTaskEvent,
                           AppEvent::OpticalPowerMeter2SeqEvent, AppEvent::OpticalPowerMeterTaskEvent,
                           AppEvent::PowerMeterManager2SeqEvent, AppEvent::NoifyTaskEvent}) {
        CreateNamedEvent(event);
    }
}

// The synchronisation task without its start-up pause.
inline int32_t StartSyncTask()
{
    GetSyncTask().SetStartupPause(0);
    return StartWorkerTask(GetSyncTask(), AppTask::SyncTask);
}

inline GramFunctionRequest MakeControlRequest(int32_t area, uint32_t function, uint32_t operation = kOperationSet,
                                              uint16_t value = 0)
{
    GramFunctionRequest request{};
    request.origin = kOriginLocal;
    request.operation = operation;
    request.area = area;
    request.function = function;
    request.SetValue16(value);
    return request;
}

// Posts into a mailbox of the synchronisation task with its request bit.
inline void PostToSync(AppQueue mailbox, uint32_t bit, const GramFunctionRequest& request)
{
    PostTaskMessage(GetQueueId(mailbox), &request, sizeof request, GetEventId(AppEvent::SyncTaskEv), bit, 1);
}

} // namespace lumidoc::test
