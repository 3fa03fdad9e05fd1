/*
 * Dispatches each request on the sequence container, lets the sequence block act on it and passes
 * selected requests on to the menu task. Sequence keeps a fixed order, since a step may rewrite
 * the request that the next one reads: a refused start becomes a failure notice, and a start
 * during warm-up becomes another acquisition function. The message buffer is a member, so the
 * check at the end of the loop looks at the last message received.
 */
#include "app/tasks/TaskOfSeq.h"

#include "app/sequence/SequenceRequestBlock.h"
#include "app/sequence/Sequence.h"
#include "app/startup/KernelObjectTable.h"
#include "app/startup/TaskEventBits.h"
#include "app/tasks/MailboxSend.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/NotifyFunction.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/status/InstrumentStatus.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<uint16_t, 33> kSeqEchoNotifyFunctions = {
    2, 5, 6, 8, 9, 10, 11, 12, 20, 21, 22, 23, 25, 26, 27, 28, 29,
    31, 33, 37, 40, 41, 42, 43, 81, 82, 100, 111, 112, 120, 121, 125, 127,
};
constexpr std::array<uint16_t, 13> kSeqEchoMenuFunctions = {1, 2, 3, 30, 37, 48, 49, 50, 51, 52, 53, 54, 55};
constexpr std::array<uint16_t, 6> kSeqEchoMultiFiberFunctions = {9, 11, 12, 15, 17, 49};

template <size_t N>
bool SeqEchoListHolds(const std::array<uint16_t, N>& list, uint16_t function)
{
    return std::find(list.begin(), list.end(), function) != list.end();
}

bool IsSeqAcquisitionStart(uint16_t function)
{
    return function == 1 || function == 91;
}

} // namespace

// Decides by area and function, but also changes the request in the warm-up case, so it belongs
// directly before the echo is sent.
bool NeedsMenuEcho(GramFunctionRequest& request)
{
    const uint16_t function = request.Function16();
    switch (request.area) {
    case kAreaDisplay:
        return function == 32;
    case kAreaNotify:
        return SeqEchoListHolds(kSeqEchoNotifyFunctions, function);
    case kAreaOpticalPowerMeterNotify:
        return function >= 2 && function <= 4;
    case kAreaPowerMeter:
        return function == 40;
    case kAreaMenu:
        // A function switched by remote control: the menus follow it (the
        // menu task switches the function itself for its own keys).
        return SeqEchoListHolds(kSeqEchoMenuFunctions, function) ||
               (function == MenuFunction::InstrumentFunction && IsRemoteRequest(request));
    case kAreaMultiFiber:
        return SeqEchoListHolds(kSeqEchoMultiFiberFunctions, function);
    case kAreaSchedule:
        return function >= 42 && function <= 44;
    case kAreaAcquisition:
        // Functions 1, 4, 91 and 103 are echoed only while the warm-up runs, and then all as
        // StartWarmUp; function 4 outside the warm-up gives false and stays as it is.
        if ((function == 1 || function == 4 || function == 91 || function == 103) &&
            GetInstrumentStatus().IsWarmUpRunning()) {
            request.function = AcquisitionFunction::StartWarmUp;
            return true;
        }
        return false;
    default:
        return false;
    }
}

CGramOfSeq& CTaskOfSeq::EnsureContainer()
{
    if (!container_) {
        container_ = std::make_unique<CGramOfSeq>();
    }
    return *container_;
}

int32_t CTaskOfSeq::Init()
{
    const int32_t result = cTask::Init();
    // EnsureContainer runs inside the condition, so the container exists after Init even when it
    // yields no sequence block.
    if (SequenceRequestBlock* block = SequenceRequestBlock::Of(EnsureContainer())) {
        block->InitAllSequences();
    }
    return result;
}

int32_t CTaskOfSeq::SendToMenuSyncWait(const GramFunctionRequest& request)
{
    // Bounded by the longest wait of the sequence task for a worker: the
    // receiver takes its next message within it unless it is stuck.
    return SendWhileMailboxFull(*this, AppQueue::MenuSyncWaitQ, request, CSequence::GetTaskDoneTimeout());
}

void CTaskOfSeq::Sequence(GramFunctionRequest& request)
{
    const int32_t result = container_ ? container_->Dispatch(&request) : 0;
    // A start refused with 521 is replaced by a notice that carries 521 as its value. This has to
    // come before RunNextSequence and NeedsMenuEcho, so that both see the failure and not the
    // start.
    if (request.area == kAreaAcquisition && IsSeqAcquisitionStart(request.Function16()) &&
        result == static_cast<int32_t>(kRefusedStartResult)) {
        request.area = kAreaNotify;
        request.function = NotifyFunction::AcquisitionFailed;
        request.SetValue16(kRefusedStartResult);
    }
    // Origin mark and requester are set first, so the sequence block already works on a request
    // that bears this task's id.
    MarkOrigin(request);
    request.requester = static_cast<uint32_t>(GetId());
    if (container_) {
        if (SequenceRequestBlock* block = SequenceRequestBlock::Of(*container_)) {
            block->RunNextSequence(request);
        }
    }
    // A remote request finishes once its echo is queued: a message the
    // instrument shows for it is then in the menu task's mailbox before the
    // client has its answer.
    const bool remote = IsRemoteRequest(request);
    // The message is queued before the flag is raised, so the menu task finds it when it wakes.
    if (NeedsMenuEcho(request)) {
        SendToMenuSyncWait(request);
        GetEventFrontEnd(AppEvent::MenuTaskEvent).SetFlags(kMenuTaskSequenceEcho);
    }
    if (remote) {
        GetEventFrontEnd(AppEvent::SyncTaskEv).SetFlags(kSyncTaskRemoteFinished);
    }
}

void CTaskOfSeq::MainLoop()
{
    cEvent& group = GetEventFrontEnd(AppEvent::SeqTaskEvent);
    for (;;) {
        uint32_t flags = 0;
        // A failed wait sleeps before the next try, so a lasting error does not become a busy
        // loop.
        if (group.WaitFlags(kSeqTaskRequest, kOsEventWaitAny, &flags, -1) != kOsOk) {
            Sleep(kControlTaskSendRetryMs);
            continue;
        }
        if ((flags & kSeqTaskRequest) != 0) {
            // ClearFlags gets the mask of flags to keep. Clearing before the poll means that a
            // request posted in between raises the flag again and is not missed.
            group.ClearFlags(~kSeqTaskRequest);
            uint16_t received = 0;
            uint16_t reserved = 0;
            if (GetQueueFrontEnd(AppQueue::SeqQ).Poll(&buffer_, sizeof buffer_, &received, &reserved) != kOsOk) {
                continue;
            }
            // Works on the member in place, so the test below judges the request as Sequence left
            // it, with any rewritten area or function.
            Sequence(buffer_);
        }
        // The event search ends with Notify 11 or 12, also for the kept message.
        if (buffer_.area == kAreaNotify && (buffer_.Function16() == NotifyFunction::CurrentTraceAnalysed ||
                                            buffer_.Function16() == NotifyFunction::AutoEventSearchEnd)) {
            GetInstrumentStatus().SetEventSearchRunning(false);
        }
    }
}

CTaskOfSeq& GetSeqTask()
{
    static CTaskOfSeq* task = new CTaskOfSeq;
    return *task;
}
