/*
 * Runs the drawing loop of the display task. A wake-up either carries event flags, which RunTurn
 * turns into handler calls, or is a 50 ms timeout, which becomes a local request with no area.
 * Mailbox, timer and idle passes all meet in HandleRequest, so redraws requested through the
 * shared atomic flags are picked up whichever way the task woke. The handler serves those flags,
 * dispatches the request to the container and then lets RefreshTraceView draw if the screen's
 * refresh request is set. The display plane is attached before the root, dispatch and trace
 * drawing and detached after it.
 */
#include "app/tasks/TaskOfDisplay.h"

#include "app/startup/TaskEventBits.h"
#include "grams/file/FileTaskServices.h"
#include "params/AreaSetting.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/MiscFunction.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/status/DisplayFlags.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/UserLog.h"

namespace {

// First argument of UserLogTrace for the turn loop. The second is the step being run: 1 for a
// mailbox request, 2 for the half-second tick, 3 for the thirty-second tick, and 0 between turns.
constexpr int32_t kDisplayLogLoop = 18;
constexpr int32_t kDisplayLogHandler = 41;
constexpr int32_t kDisplayLogAcquisition = 23;
constexpr int32_t kDisplayAveragingNotice = 5;
constexpr int32_t kDisplayHeldPictureState = 5;

} // namespace

void TraceAcquisitionStep(int32_t value)
{
    UserLogTrace(kDisplayLogAcquisition, value);
}

int32_t cTaskOfDisplay::Init()
{
    const int32_t result = cTask::Init();
    // A container handed over through SetContainer before this call is kept. A failing base result
    // does not skip the steps below; it is only returned at the end.
    if (!container_) {
        container_ = std::make_unique<CGramOfDisplay>();
    }
    container_->ResetAllAreas();
    Screen().InitScreens();
    return result;
}

bool cTaskOfDisplay::IsMeasurementStartRequest(const GramFunctionRequest& request)
{
    if (request.Operation16() != kOperationSet) {
        return false;
    }
    const uint16_t function = request.Function16();
    if (request.area == kAreaAcquisition) {
        switch (function) {
        case 1:
        case 4:
        case 16:
        case 20:
        case 21:
        case 22:
        case 28:
        case 48:
            return true;
        default:
            return false;
        }
    }
    // Notify functions 2 to 6, 8 and 9 count as a start; 7 is left out although it lies in the
    // range.
    return request.area == kAreaNotify && function >= 2 && function <= 9 && function != 7;
}

void cTaskOfDisplay::RefreshOneLineHelp()
{
    IDisplayTaskScreen& screen = Screen();
    const OneLineHelpState state = screen.TickOneLineHelp();
    if (!state.enabled) {
        return;
    }
    // Inactive help is shown as message 0 with function code 0. If message 120 was active and the
    // state drops to inactive, the source goes from 120 to 0 and the bar is redrawn once; later
    // passes with the same state only set it.
    const int32_t source = state.active != 0 ? state.messageId : 0;
    screen.SetOneLineHelp(source, source != 0 ? screen.GetFunctionCode() : 0);
    // The bar is drawn only when what it shows changed.
    if (state.active != lastHelpActive_ || source != lastHelpSource_) {
        screen.RedrawOneLineHelp();
        screen.Compose();
    }
    lastHelpActive_ = state.active;
    lastHelpSource_ = source;
}

void cTaskOfDisplay::RefreshTraceView(const GramFunctionRequest& request)
{
    IDisplayTaskScreen& screen = Screen();
    const bool acquiring = GetInstrumentStatus().GetAcqRequestA() == 1;
    const bool acquisitionStep =
            request.area == kAreaAcquisition && request.Function16() == AcquisitionFunction::StartRealtime;
    // While an acquisition is requested, only the StartRealtime request of the Acquisition area
    // may draw. The refresh request is left set on this return, so a later pass can still serve
    // it.
    if ((acquiring && !acquisitionStep) || screen.GetRefreshRequest() != 1) {
        return;
    }
    // The redraw on request serves unless a full redraw was asked for and
    // neither Analysis 36 nor Display 25 keeps the trace as it is.
    bool fullRedraw = FullTraceRedraw.load() == 1;
    if (fullRedraw && container_ &&
        (ReadAreaWord(*container_, kAreaAnalysis, AnalysisFunction::CursorLink) == 1 ||
         ReadAreaWord(*container_, kAreaDisplay, DisplayFunction::SecondCursor) == 1)) {
        fullRedraw = false;
    }
    screen.DrawTraceView(request, fullRedraw);
    // Cleared even when the full redraw was turned down above, so the request does not come back
    // after the cursor settings change.
    FullTraceRedraw.store(0);
    DisplayRefreshPending.store(0);
    if (acquiring) {
        screen.UpdatePowerMonitorView();
    }
    UserLogTrace(kDisplayLogHandler, 35);
    // Opens the gate in HandleRequest: finished analyses and launcher redraws wait there until a
    // trace view has been drawn once.
    DisplayDrawnOnce.store(1);
    screen.Compose();
    screen.SetRefreshRequest(0);
}

void cTaskOfDisplay::HandleRequest(GramFunctionRequest& request, int32_t result, bool fromMailbox)
{
    if (result == kOsErrQueueTimeout) {
        PollWake();
        return;
    }
    if (result != 0) {
        return;
    }
    // The sequence task gets its answer now or, for requests that answer after their work, at the
    // end of this method. Local requests were not sent by it and are never acknowledged.
    if (fromMailbox && !AnswersAfterWork(request)) {
        AcknowledgeWorkerRequest(AppEvent::Disp2SeqEv);
    }
    IDisplayTaskScreen& screen = Screen();
    const uint16_t code = screen.GetFunctionCode();
    if ((request.origin & kOriginRemote) != 0) {
        screen.AttachDisplayPlane();
        screen.RepaintForRemote(code);
        screen.DetachDisplayPlane();
    }
    // Until the first trace view is drawn the flag stays set, so the menu refresh is postponed,
    // not lost.
    if (AnalysisDone.load() == 1 && DisplayDrawnOnce.load() == 1) {
        AnalysisDone.store(0);
        if (screen.RefreshMenu() && code == 1) {
            OtdrRootRefreshPending.store(1);
        }
    }
    if (OtdrRootRefreshPending.load() == 1 && DisplayDrawnOnce.load() == 1) {
        OtdrRootRefreshPending.store(0);
        if (code == 1) {
            screen.RedrawLauncher();
        }
        screen.Compose();
    }
    // The menu callbacks' requests: the menus, then the trace screen.
    if (MenuRefreshRequest.exchange(0) == 1) {
        screen.RefreshMenu();
    }
    // The exchange reads and clears the flag before the redraw, so a request raised by another
    // task during the drawing survives for the next pass.
    if (MenuRedrawPending.exchange(0) == 1) {
        screen.RedrawMenuViews();
    }
    if (FileListRefreshFlag.exchange(0) == 1) {
        RefreshFileDialog(0);
    }
    RefreshOneLineHelp();

    screen.AttachDisplayPlane();
    if (TraceRefreshRequest.exchange(0) == 1) {
        screen.RedrawCurrentRoot();
        screen.SetRefreshRequest(1);
    }
    // The flag is not cleared here but in RefreshTraceView, once the trace is drawn. While an
    // acquisition holds the trace view back, the root is therefore redrawn on each pass.
    if (DisplayRefreshPending.load() == 1) {
        screen.RedrawCurrentRoot();
        if (GetInstrumentStatus().IsAveragingRunning()) {
            screen.ShowNotice(kDisplayAveragingNotice);
        }
        screen.SetRefreshRequest(1);
    }
    if (PowerMonitorRefreshPending.load() == 1) {
        screen.RedrawCurrentRoot();
        PowerMonitorRefreshPending.store(0);
        screen.SetRefreshRequest(1);
    }
    UserLogTrace(kDisplayLogHandler, 16);
    // A request without an area, such as the idle one, counts as result 0 and so still reaches the
    // trace refresh. A nonzero dispatch result skips it for this pass.
    const int32_t dispatched =
        (request.area == kAreaNone || !container_) ? 0 : container_->Dispatch(&request);
    if (dispatched == 0) {
        UserLogTrace(kDisplayLogHandler, 32);
        RefreshTraceView(request);
        if (IsMeasurementStartRequest(request)) {
            TraceAcquisitionStep(0);
        }
    }
    screen.DetachDisplayPlane();
    UserLogTrace(kDisplayLogHandler, 0);

    // A failed acknowledgement is tried once more, because the sequence task waits for this
    // answer.
    if (fromMailbox && AnswersAfterWork(request) && AcknowledgeWorkerRequest(AppEvent::Disp2SeqEv) != 0) {
        AcknowledgeWorkerRequest(AppEvent::Disp2SeqEv);
    }
}

void cTaskOfDisplay::HandleLocal(int32_t area, uint32_t function)
{
    GramFunctionRequest local{};
    local.origin = kOriginLocal;
    local.operation = kOperationSet;
    local.area = area;
    local.function = function;
    HandleRequest(local, 0, false);
}

void cTaskOfDisplay::ServeLivePicture(bool frameReady)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    if (status.IsFileAccessOrOperationPending()) {
        return;
    }
    IDisplayTaskScreen& screen = Screen();
    // A new frame is always due. Without one, a held picture is repeated only when the turn
    // counter is 0, which is one turn in three if no mailbox request resets it.
    const bool due = frameReady || (turn_ == 0 && (screen.IsPictureHeld() ||
                                                   screen.GetFiberScopeDisplayState() ==
                                                       kDisplayHeldPictureState));
    if (!due) {
        return;
    }
    livePicture_ = true;
    if (status.IsFiberScopeActive() && !screen.IsPictureCovered()) {
        screen.ShowFiberScopePicture();
    } else {
        screen.ClearFiberScopePicture();
    }
    screen.Compose();
}

void cTaskOfDisplay::RunTurn(uint32_t flags)
{
    bool tookRequest = false;
    if ((flags & kDispTaskRequest) != 0) {
        UserLogTrace(kDisplayLogLoop, 1);
        buffer_ = GramFunctionRequest{};
        uint16_t received = 0;
        uint16_t reserved = 0;
        const int32_t status = GetQueueFrontEnd(AppQueue::DispQ)
                                   .Receive(&buffer_, sizeof buffer_, kReceiveTimeoutMs, &received, &reserved);
        if (status == kOsErrQueueTimeout) {
            return;
        }
        if (status != 0) {
            // Leaving the loop would stall every later sequence on "Disp2SeqEv":
            // keep serving.
            OsTracePrintf("DisplayTask: receive from DispQ failed (%d), going on\n", status);
            PollWake();
            return;
        }
        HandleRequest(buffer_, 0, true);
        tookRequest = true;
    }
    if ((flags & kDispTaskHalfSecond) != 0) {
        UserLogTrace(kDisplayLogLoop, 2);
        HandleLocal(kAreaDisplay, DisplayFunction::StatusTick);
    }
    if ((flags & kDispTaskThirtySecond) != 0) {
        UserLogTrace(kDisplayLogLoop, 3);
        HandleLocal(kAreaMisc, MiscFunction::RefreshDateDisplay);
    }
    ServeLivePicture((flags & kDispTaskFiberScopeFrame) != 0);
    // Counts 0, 1, 2, 0. A mailbox request other than BusyIndicator sets it back to 0 below, so a
    // held picture is put back on the very next turn instead of up to three turns later.
    turn_ = (turn_ + 1) % 3;
    if (tookRequest &&
        !(buffer_.area == kAreaDisplay && buffer_.Function16() == DisplayFunction::BusyIndicator)) {
        turn_ = 0;
    }
    IDisplayTaskScreen& screen = Screen();
    // livePicture_ remembers that the plane was used, so it is cleared once when the display state
    // falls to 0 and not on each following turn.
    if (screen.GetFiberScopeDisplayState() == 0 && livePicture_) {
        livePicture_ = false;
        screen.ClearFiberScopePicture();
        screen.Compose();
    }
    UserLogTrace(kDisplayLogLoop, 0);
}

void cTaskOfDisplay::MainLoop()
{
    UserLogTrace(kDisplayLogLoop, 0);
    UserLogTrace(kDisplayLogHandler, 0);
    GetEventFrontEnd(AppEvent::PowerOnEvent).SetFlags(kPowerOnDisplayRunning);
    cEvent& wake = GetEventFrontEnd(AppEvent::DispTaskEv);
    for (;;) {
        uint32_t flags = 0;
        // The wait clears the flags it returns, so RunTurn must serve all of them from this one
        // value.
        const int32_t status =
            wake.WaitFlags(kWaitMask, kOsEventWaitAny | kOsEventWaitClear, &flags, kIdleWakeMs);
        if (status == kOsErrEventTimeout) {
            HandleLocal(kAreaNone, 0xFFFFFFFFu);
            continue;
        }
        // The pause keeps a wait that fails at once from turning the loop into a busy spin.
        if (status != 0) {
            Sleep(kWorkerReceiveRetryMs);
            continue;
        }
        RunTurn(flags);
    }
}

cTaskOfDisplay& GetDisplayTask()
{
    // Created on the first call and never deleted, so the reference stays valid while other static
    // objects are destroyed at exit.
    static cTaskOfDisplay* task = new cTaskOfDisplay;
    return *task;
}
