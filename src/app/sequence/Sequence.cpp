/*
 * Turns one request into a chain of posts to worker tasks, each followed by a wait for that
 * worker's answer. Run drives the chain: pre-sequence, task request to the targets in order,
 * post-sequence, with virtual choosers and builders that derived classes replace. SendToTask and
 * WaitTaskDone hold the handshake, which relies on a done bit being cleared before each post and
 * after each successful wait. The remaining helpers give derived classes access to the request
 * block, the instrument status and ready-made records.
 */
#include "app/sequence/Sequence.h"

#include "app/sequence/SequenceRequestBlock.h"
#include "app/sequence/TaskRouteTable.h"
#include "app/startup/TaskEventBits.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MenuFunction.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/status/InstrumentStatus.h"

#include <atomic>

namespace {

// One value for all sequences, 600000 ms at the start. A change counts from the next wait; a wait
// already begun keeps the time it was given.
std::atomic<int32_t> sequenceTaskDoneTimeoutMs{CSequence::kDefaultTaskDoneTimeoutMs};

} // namespace

bool CSequence::Init()
{
    return true;
}

bool CSequence::Run(const GramFunctionRequest& request)
{
    // The builder receives a fresh record, so an override has to fill it completely, as the base
    // does by copying.
    GramFunctionRequest pre;
    BuildPreRequest(pre, request);
    if (!RunPreSequence(pre)) {
        return false;
    }
    GramFunctionRequest task;
    BuildTaskRequest(task, request);
    for (uint16_t i = 0; i < GetTargetCount(); ++i) {
        SendToTask(GetTarget(i), task);
    }
    GramFunctionRequest post;
    BuildPostRequest(post, request);
    // A failed post or a worker that does not answer never shows in the result; false comes only
    // from the pre- or post-sequence.
    return RunPostSequence(post);
}

CSequence* CSequence::GetPreSequence()
{
    return nullptr;
}

CSequence* CSequence::GetPostSequence()
{
    return nullptr;
}

bool CSequence::RunPreSequence(const GramFunctionRequest& request)
{
    CSequence* sequence = GetPreSequence();
    return sequence != nullptr ? sequence->Run(request) : true;
}

bool CSequence::RunPostSequence(const GramFunctionRequest& request)
{
    CSequence* sequence = GetPostSequence();
    return sequence != nullptr ? sequence->Run(request) : true;
}

void CSequence::SetTargetCount(int32_t count)
{
    // Stored without a range check and without touching the ids; Run asks GetTarget for as many
    // entries as this says.
    targetCount_ = count;
}

int32_t CSequence::GetTargetCount() const
{
    return targetCount_;
}

int32_t CSequence::GetTarget(int32_t index) const
{
    // The bound is the capacity of 9, not the current count: with three targets set, index 5 reads
    // an unused slot, which is 0 unless a longer list was stored before.
    return index >= 0 && index < kMaxTargets ? targets_[index] : 0;
}

void CSequence::BuildPreRequest(GramFunctionRequest& out, const GramFunctionRequest& in)
{
    out = in;
}

void CSequence::BuildPostRequest(GramFunctionRequest& out, const GramFunctionRequest& in)
{
    out = in;
}

void CSequence::BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in)
{
    out = in;
}

void CSequence::SendToTask(int32_t mailboxId, GramFunctionRequest& task)
{
    const int32_t done = FindDoneEvent(mailboxId);
    const int32_t wake = FindWakeEvent(mailboxId);
    // Written into the caller's record, so both fields stay set for the next target. The origin is
    // left alone.
    task.operation = kOperationSet;
    task.requester = static_cast<uint32_t>(GetTaskId(AppTask::SeqTask));
    // A late answer to an earlier request must not release this one.
    if (done != -1) {
        // The mask names the bits to keep: flags 0x5 become 0x4. This must come before the post,
        // or a quick answer to the new request would be erased.
        OsClearEventFlags(done, ~kWorkerDoneBit);
    }
    if (PostTaskMessage(mailboxId, &task, sizeof task, wake, kWorkerWakeBit, kPostRetryMs) !=
        kOsOk) {
        return; // a mailbox that was never created: nobody will answer
    }
    if (WaitTaskDone(done) == kOsErrEventTimeout) {
        const char* name = FindQueueNameById(mailboxId);
        OsTracePrintf("SeqTask: no answer from %s within %d ms, going on\n",
                      name != nullptr ? name : "an unknown mailbox", GetTaskDoneTimeout());
    }
}

int32_t CSequence::WaitTaskDone(int32_t eventId)
{
    // Without a done event there is nothing to wait for, so the post counts as answered.
    if (eventId == -1) {
        return kOsOk;
    }
    uint32_t flags = 0;
    const int32_t result =
        OsWaitEventFlags(eventId, kWorkerDoneBit, kOsEventWaitAny, &flags, GetTaskDoneTimeout());
    // After a time-out the bit is not cleared here; an answer that comes later is dropped by the
    // next SendToTask to that mailbox.
    if (result == kOsOk) {
        OsClearEventFlags(eventId, ~kWorkerDoneBit);
    }
    return result;
}

int32_t CSequence::FindDoneEvent(int32_t mailboxId)
{
    return TaskRouteTable::FindDoneEvent(mailboxId);
}

int32_t CSequence::FindWakeEvent(int32_t mailboxId)
{
    return TaskRouteTable::FindWakeEvent(mailboxId);
}

void CSequence::SetTaskDoneTimeout(int32_t milliseconds)
{
    sequenceTaskDoneTimeoutMs.store(milliseconds);
}

int32_t CSequence::GetTaskDoneTimeout()
{
    return sequenceTaskDoneTimeoutMs.load();
}

void CSequence::SetTargets(std::initializer_list<AppQueue> mailboxes)
{
    int32_t count = 0;
    for (AppQueue mailbox : mailboxes) {
        // Mailboxes beyond the ninth are left out: a list of ten gives a count of 9.
        if (count < kMaxTargets) {
            // The id is read once and stored, so the mailboxes need their ids before Init runs.
            targets_[count++] = GetQueueId(mailbox);
        }
    }
    SetTargetCount(count);
}

void CSequence::SendToQueue(AppQueue mailbox, const GramFunctionRequest& request)
{
    // SendToTask writes into its record, so a copy keeps the caller's request unchanged.
    GramFunctionRequest copy = request;
    SendToTask(GetQueueId(mailbox), copy);
}

void CSequence::ClearRequest(int32_t index, int32_t table)
{
    // Index comes before table here, but IsRequestRaised takes the table first; both are int32_t,
    // so the compiler does not catch a swap. The block pointer is used untested and must be valid
    // for the life of the sequence.
    block_->ClearSequenceRequest(index, table);
}

bool CSequence::IsRequestRaised(int32_t table, int32_t index) const
{
    return block_->IsSequenceRequestRaised(table, index) != 0;
}

CSequence* CSequence::GetSequence(int32_t number) const
{
    return block_->GetSequence(number);
}

CGram* CSequence::GetContainer() const
{
    return block_->GetContainer();
}

uint16_t CSequence::GetMenuFunction() const
{
    CGram* container = GetContainer();
    CMenuBaseGram* menu = container != nullptr ? container->GetMenuGram() : nullptr;
    return menu != nullptr ? menu->GetMenuFunction() : 0;
}

CInstrumentStatus& CSequence::Status()
{
    return GetInstrumentStatus();
}

GramFunctionRequest CSequence::NewRequest(int32_t area, uint32_t function, bool set)
{
    GramFunctionRequest request{};
    request.origin = kOriginSequenceBuilt;
    request.area = area;
    request.function = function;
    request.operation = set ? kOperationSet : kOperationGet;
    return request;
}

GramFunctionRequest CSequence::CopyAs(const GramFunctionRequest& in, int32_t area,
                                      uint32_t function)
{
    // Origin, operation and value stay as received; a caller that needs a set has to write the
    // operation itself.
    GramFunctionRequest request = in;
    request.area = area;
    request.function = function;
    return request;
}

bool CSequence::IsRequest(const GramFunctionRequest& request, int32_t area, uint16_t function)
{
    return request.area == area && request.Function16() == function;
}

bool CSequence::ChangesInstrumentFunction(const GramFunctionRequest& request)
{
    return IsRequest(request, kAreaMenu, MenuFunction::InstrumentFunction) ||
           IsRequest(request, kAreaMenu, MenuFunction::ReturnToTop);
}
