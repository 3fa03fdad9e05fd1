/*
 * Serves fibre-scope requests and keeps the live picture running. Both arrive as flags of one
 * event: a request flag for the mailbox and a next-frame flag that ServeLiveFrame raises again
 * after each capture. The live loop thus passes through the wait for every frame, which lets a
 * request be served between two captures. It ends when a pass finds the fibre-scope status off,
 * and the display task is told of each frame through its own event.
 */
#include "app/tasks/TaskOfFiberScope.h"

#include "app/peripheral/TaskOfWindow.h"
#include "app/startup/TaskEventBits.h"
#include "grams/fiberscope/FiberScopeFiberScopeGram.h"
#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/status/InstrumentStatus.h"

namespace {
void RequestNextFiberScopeFrame()
{
    GetEventFrontEnd(AppEvent::FiberScopeTaskEvent).SetFlags(kFiberScopeTaskNextFrame);
}
} // namespace

int32_t CTaskOfFiberScope::Init()
{
    const int32_t result = cTask::Init();
    // Lets the fibre-scope code start the live loop by raising the next-frame flag, without
    // knowing this task.
    SetFiberScopeFrameRequester(&RequestNextFiberScopeFrame);
    if (!container_) {
        container_ = std::make_unique<CGramOfFiberScope>();
    }
    return result;
}

uint16_t CTaskOfFiberScope::GetCaptureErrorMessage(int32_t result)
{
    switch (result) {
    case -35:
        return 567;
    case -33:
        return 566;
    case -32:
        return 565;
    case -2:
        return 568;
    default:
        return 0;
    }
}

CFiberScopeFiberScopeGram* CTaskOfFiberScope::ScopeGram() const
{
    // Null when there is no container or its gram is of another type, so callers must check the
    // result.
    return container_ ? dynamic_cast<CFiberScopeFiberScopeGram*>(container_->GetFiberScopeGram())
                      : nullptr;
}

void CTaskOfFiberScope::ClearPicturePlane()
{
    ClearFiberScopePicturePlane();
}

void CTaskOfFiberScope::Compose()
{
    SignalWindowTask();
}

int32_t CTaskOfFiberScope::PostMessageToSync(int32_t area, uint32_t function, uint16_t value)
{
    // Straight in: the timer task's mailbox may hold a message already.
    return SendWithoutWaiting(AppQueue::Timer2SyncQ, MakeLocalRequest(GetId(), area, function, value),
                              AppEvent::SyncTaskEv, kSyncTaskTimer);
}

uint32_t CTaskOfFiberScope::ServeRequest(uint32_t flags)
{
    GramFunctionRequest request{};
    uint16_t received = 0;
    uint16_t reserved = 0;
    if (GetQueueFrontEnd(AppQueue::FiberScopeQ).Poll(&request, sizeof request, &received, &reserved) != 0) {
        return flags;
    }
    // Decided before the dispatch, which gets a writable pointer to the request and could change
    // what this test reads.
    const bool afterWork = AnswersAfterWork(request);
    if (!afterWork) {
        AcknowledgeWorkerRequest(AppEvent::FiberScope2SeqEvent);
    }
    // The checks after the dispatch use this copy, so they judge the request as it was received.
    const GramFunctionRequest taken = request;
    const int32_t result = container_ ? container_->Dispatch(&request) : 0;
    if (afterWork) {
        AcknowledgeWorkerRequest(AppEvent::FiberScope2SeqEvent);
        // The next-frame flag may have been collected in the same wake-up as the stop request.
        // Dropping it here keeps ServeWake from capturing one more frame after the stop was
        // answered.
        if (taken.area == kAreaMenu && taken.Function16() == kStopLiveFunction) {
            flags &= ~kFiberScopeTaskNextFrame;
        }
    }
    // A code without a message of its own is still posted, with value 0; -33 is posted as 566.
    if (taken.area == kAreaFiberScope && taken.Function16() == kCaptureFunction && result != 0) {
        PostMessageToSync(kAreaMenu, MenuFunction::ShowMessage, GetCaptureErrorMessage(result));
    }
    return flags;
}

void CTaskOfFiberScope::ServeLiveFrame()
{
    CInstrumentStatus& status = GetInstrumentStatus();
    if (!status.IsFiberScopeActive()) {
        // The live loop stops here until something asks for a frame again.
        ClearPicturePlane();
        Compose();
        return;
    }
    CFiberScopeFiberScopeGram* scope = ScopeGram();
    const int32_t result = scope != nullptr ? scope->CaptureImage()
                                            : CFiberScopeFiberScopeGram::kCaptureNoProbe;
    // A failed capture switches the status off but still raises both flags below. The next pass
    // then finds the status off, clears the picture plane and raises nothing more, which ends the
    // loop.
    if (result != 0) {
        Sleep(kCaptureFailurePauseMs);
        status.SetFiberScopeActive(false);
    }
    GetEventFrontEnd(AppEvent::FiberScopeTaskEvent).SetFlags(kFiberScopeTaskNextFrame);
    GetEventFrontEnd(AppEvent::DispTaskEv).SetFlags(kDispTaskFiberScopeFrame);
}

uint32_t CTaskOfFiberScope::ServeWake(uint32_t flags)
{
    // The request goes first because it can take the next-frame flag out of this pass.
    if ((flags & kFiberScopeTaskRequest) != 0) {
        flags = ServeRequest(flags);
    }
    if ((flags & kFiberScopeTaskNextFrame) != 0) {
        ServeLiveFrame();
    }
    return flags;
}

void CTaskOfFiberScope::MainLoop()
{
    if (CFiberScopeFiberScopeGram* scope = ScopeGram()) {
        scope->SetDefaults();
    }
    cEvent& wake = GetEventFrontEnd(AppEvent::FiberScopeTaskEvent);
    for (;;) {
        uint32_t flags = 0;
        const int32_t status = wake.WaitFlags(kFiberScopeTaskRequest | kFiberScopeTaskNextFrame,
                                              kOsEventWaitAny | kOsEventWaitClear, &flags, -1);
        if (status == kOsErrEventTimeout) {
            PollWake();
            continue;
        }
        if (status != 0) {
            Sleep(kWorkerReceiveRetryMs);
            continue;
        }
        ServeWake(flags);
    }
}

CTaskOfFiberScope& GetFiberScopeTask()
{
    static CTaskOfFiberScope* task = new CTaskOfFiberScope;
    return *task;
}
