#pragma once
// The worker tasks on a fresh kernel: every application mailbox and event
// group created by name, grams whose dispatch results and read values a test
// scripts (registered before the containers are built), requests posted as
// the sequence task posts them, and readers of the notify and sync mailboxes.

#include "support/app/SequenceTestSupport.h"
#include "support/app/power/PowerTestSupport.h"

#include "platform/kernel/OsObjectRegistry.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace lumidoc::test {

// What the scripted grams answer and what they were asked.
struct WorkerGramScript {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::pair<int32_t, uint16_t>, int32_t> results; // (area, function) of a set
    std::map<std::pair<int32_t, uint16_t>, uint16_t> values; // (area, function) of a get
    std::vector<GramFunctionRequest> dispatched;             // the set requests, in order

    static WorkerGramScript& Get()
    {
        static WorkerGramScript script;
        return script;
    }
    void SetResult(int32_t area, uint16_t function, int32_t result)
    {
        std::lock_guard lock(mutex);
        results[{area, function}] = result;
    }
    void SetValue(int32_t area, uint16_t function, uint16_t value)
    {
        std::lock_guard lock(mutex);
        values[{area, function}] = value;
    }
    std::vector<GramFunctionRequest> Dispatched()
    {
        std::lock_guard lock(mutex);
        return dispatched;
    }
    // Waits until the dispatched requests satisfy `done`; false after the time-out.
    template <typename Predicate>
    bool WaitDispatched(Predicate done, int32_t timeoutMs = 5000)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                [&] { return done(dispatched); });
    }
};

// An area gram that records set requests and answers from the script.
template <typename Base>
class ScriptedWorkerGram : public Base {
public:
    using Base::Base;
    int32_t Dispatch(GramFunctionRequest* request) override
    {
        WorkerGramScript& script = WorkerGramScript::Get();
        std::lock_guard lock(script.mutex);
        const std::pair<int32_t, uint16_t> key{request->area, request->Function16()};
        if (request->Operation16() == kOperationGet) {
            const auto found = script.values.find(key);
            request->SetValue16(found != script.values.end() ? found->second : 0);
            return 0;
        }
        script.dispatched.push_back(*request);
        script.changed.notify_all();
        const auto found = script.results.find(key);
        return found != script.results.end() ? found->second : 0;
    }
};

// The application's kernel objects and the sequence task's id word.
inline void CreateWorkerTaskObjects()
{
    CreateApplicationQueues();
    // The support tasks' objects: the notify mailboxes among them.
    for (size_t i = 0; i < kAppQueueCount; ++i) {
        const auto queue = static_cast<AppQueue>(i);
        if (GetQueueId(queue) == 0 && GetQueueName(queue) != nullptr) {
            CreateNamedQueue(queue);
        }
    }
    for (size_t i = 0; i < kAppEventCount; ++i) {
        const auto event = static_cast<AppEvent>(i);
        if (GetEventId(event) == 0 && GetEventName(event) != nullptr) {
            CreateNamedEvent(event);
        }
    }
    GetTaskIdWord(AppTask::SeqTask).store(SequenceRig::kSeqTaskIdForTest);
}

// Creates and starts the task under its table name; stores its id.
inline int32_t StartWorkerTask(cTask& task, AppTask which)
{
    const ApplicationTaskEntry& entry = GetTaskEntry(which);
    int32_t id = 0;
    const int32_t result = CreateRegisteredTask(&id, &task, entry.name, entry.priority, entry.stackBytes, 1);
    if (id >= 1) {
        GetTaskIdWord(which).store(id);
    }
    return result;
}

// Posts as CSequence::SendToTask does (the sequence task as requester, the
// wake bit raised after the send), after clearing a stale done bit.
inline void PostAsSequence(AppQueue mailbox, GramFunctionRequest request)
{
    const int32_t queue = GetQueueId(mailbox);
    request.requester = static_cast<uint32_t>(GetTaskId(AppTask::SeqTask));
    const int32_t done = TaskRouteTable::FindDoneEvent(queue);
    if (done != -1) {
        OsClearEventFlags(done, ~kWorkerDoneBit);
    }
    PostTaskMessage(queue, &request, sizeof request, TaskRouteTable::FindWakeEvent(queue),
                    kWorkerWakeBit, 1);
}

// Posts from another sender (the task id 3).
inline void PostAsOther(AppQueue mailbox, GramFunctionRequest request)
{
    const int32_t queue = GetQueueId(mailbox);
    request.requester = 3;
    PostTaskMessage(queue, &request, sizeof request, TaskRouteTable::FindWakeEvent(queue),
                    kWorkerWakeBit, 1);
}

// Waits for the done bit of the event and clears it; false after the time-out.
inline bool WaitDone(AppEvent event, int32_t timeoutMs = 5000)
{
    uint32_t flags = 0;
    const int32_t id = GetEventId(event);
    if (OsWaitEventFlags(id, kWorkerDoneBit, kOsEventWaitAny, &flags, timeoutMs) != kOsOk) {
        return false;
    }
    OsClearEventFlags(id, ~kWorkerDoneBit);
    return true;
}

inline bool IsDoneBitSet(AppEvent event)
{
    uint32_t flags = 0;
    OsReadEventFlags(GetEventId(event), &flags);
    return (flags & kWorkerDoneBit) != 0;
}

// Takes the next message of a mailbox announced by `bit` of `event`: waits for
// the bit, receives, then clears the bit (the poster raises it after sending).
inline std::optional<GramFunctionRequest> TakeMessage(AppQueue mailbox, AppEvent event, uint32_t bit,
                                                      int32_t timeoutMs = 5000)
{
    uint32_t flags = 0;
    const int32_t eventId = GetEventId(event);
    if (OsWaitEventFlags(eventId, bit, kOsEventWaitAny, &flags, timeoutMs) != kOsOk) {
        return std::nullopt;
    }
    // Cleared before the message is taken, as the tasks do: a sender that
    // refills the mailbox at once raises the bit again for its next message.
    OsClearEventFlags(eventId, ~bit);
    GramFunctionRequest message{};
    if (OsReceiveQueue(GetQueueId(mailbox), &message, sizeof message, timeoutMs, nullptr, nullptr) !=
        kOsOk) {
        return std::nullopt;
    }
    return message;
}

// A notification as a test compares it.
struct Notice {
    int32_t area;
    uint32_t function;
    uint16_t value;
    bool operator==(const Notice&) const = default;
};

inline void PrintTo(const Notice& notice, std::ostream* out)
{
    *out << notice.area << "/" << notice.function << "=" << notice.value;
}

inline Notice AsNotice(const GramFunctionRequest& request)
{
    return {request.area, request.function, request.GetValue16()};
}


} // namespace lumidoc::test
