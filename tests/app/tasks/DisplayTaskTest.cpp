#include "support/app/tasks/WorkerTaskTestSupport.h"

#include "app/tasks/TaskOfDisplay.h"
#include "grams/file/FileTaskServices.h"
#include "params/areas/DisplayBaseGram.h"
#include "platform/status/DisplayFlags.h"

#include <atomic>

namespace display_task_test {

using namespace lumidoc::test;

// A screen that records what the task asked of it.
class RecordingScreen : public IDisplayTaskScreen {
public:
    std::atomic<int> helpRefreshes{0};
    std::atomic<int> shows{0};
    std::atomic<int> clears{0};
    std::atomic<int> traceDraws{0};
    std::atomic<int32_t> refreshRequest{0};
    std::atomic<bool> held{false};
    std::atomic<bool> covered{false};
    std::atomic<int32_t> scopeState{1};
    std::mutex mutex;
    std::condition_variable changed;

    std::atomic<uint8_t> helpActive{0};
    std::atomic<int32_t> helpMessage{-1};
    std::atomic<bool> helpEnabled{true};
    std::atomic<int32_t> helpShown{-1};
    std::atomic<int> helpRedraws{0};
    std::atomic<int> composes{0};
    std::atomic<int> menuRefreshes{0};
    std::atomic<int> rootRedraws{0};
    std::atomic<int> menuViewRedraws{0};

    OneLineHelpState TickOneLineHelp() override
    {
        ++helpRefreshes;
        changed.notify_all();
        return {helpEnabled, helpActive, helpMessage};
    }
    void SetOneLineHelp(int32_t messageId, uint16_t) override { helpShown = messageId; }
    void RedrawOneLineHelp() override { ++helpRedraws; }
    bool RefreshMenu() override
    {
        ++menuRefreshes;
        return false;
    }
    void RedrawCurrentRoot() override { ++rootRedraws; }
    void RedrawMenuViews() override { ++menuViewRedraws; }
    int32_t GetRefreshRequest() override { return refreshRequest; }
    void SetRefreshRequest(int32_t value) override { refreshRequest = value; }
    void DrawTraceView(const GramFunctionRequest&, bool) override { ++traceDraws; }
    bool IsPictureCovered() override { return covered; }
    bool IsPictureHeld() override { return held; }
    int32_t GetFiberScopeDisplayState() override { return scopeState; }
    void ShowFiberScopePicture() override { ++shows; }
    void ClearFiberScopePicture() override { ++clears; }
    void Compose() override { ++composes; }
    void AttachDisplayPlane() override {}
    void DetachDisplayPlane() override {}

    bool WaitHelpRefreshes(int count)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return helpRefreshes >= count; });
    }
};

// Records whether the sequence task had its acknowledge at dispatch time.
std::atomic<int> g_acknowledgedBeforeDispatch{-1};

class AcknowledgeCheckingGram : public ScriptedWorkerGram<CDisplayBaseGram> {
public:
    using ScriptedWorkerGram<CDisplayBaseGram>::ScriptedWorkerGram;
    int32_t Dispatch(GramFunctionRequest* request) override
    {
        if (request->Operation16() == kOperationSet) {
            g_acknowledgedBeforeDispatch = IsDoneBitSet(AppEvent::Disp2SeqEv) ? 1 : 0;
        }
        return ScriptedWorkerGram<CDisplayBaseGram>::Dispatch(request);
    }
};

void PrepareDisplay(cTaskOfDisplay& task, RecordingScreen& screen)
{
    CreateWorkerTaskObjects();
    RegisterBaseGrams();
    RegisterGramKind(kAreaDisplay, GramKind::Display, &MakeGram<AcknowledgeCheckingGram>);
    task.SetScreen(&screen);
}

void CheckLoopStartsIdlesAndAcknowledgesFirst()
{
    static RecordingScreen screen;
    PrepareDisplay(GetDisplayTask(), screen);
    ASSERT_EQ(StartWorkerTask(GetDisplayTask(), AppTask::DisplayTask), 0);
    uint32_t flags = 0;
    EXPECT_EQ(OsWaitEventFlags(GetEventId(AppEvent::PowerOnEvent), kPowerOnDisplayRunning,
                               kOsEventWaitAny, &flags, 5000),
              kOsOk);
    // Idle wakes run the refresh path with area -1 and dispatch nothing.
    EXPECT_TRUE(screen.WaitHelpRefreshes(3));
    EXPECT_TRUE(WorkerGramScript::Get().Dispatched().empty());

    PostAsSequence(AppQueue::DispQ, Request(kAreaDisplay, 12, 0));
    EXPECT_TRUE(WorkerGramScript::Get().WaitDispatched(
        [](const std::vector<GramFunctionRequest>& d) { return !d.empty(); }));
    EXPECT_EQ(g_acknowledgedBeforeDispatch.load(), 1);
    EXPECT_TRUE(WaitDone(AppEvent::Disp2SeqEv));
}

// Posts into "DispQ" and takes the wake bit, as the task's wait does.
void PostDisplayRequest(uint16_t function)
{
    PostAsSequence(AppQueue::DispQ, Request(kAreaDisplay, function, 0x1));
    OsClearEventFlags(GetEventId(AppEvent::DispTaskEv), 0);
}

void CheckTurnsAndPicture()
{
    cTaskOfDisplay task;
    RecordingScreen screen;
    PrepareDisplay(task, screen);
    task.Init();
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetFiberScopeActive(true);

    // DisplayDrawnOnce stays 0 until a refresh is asked for and done.
    DisplayDrawnOnce.store(0);
    AnalysisDone.store(1);
    task.RunTurn(kDispTaskHalfSecond);
    EXPECT_EQ(DisplayDrawnOnce.load(), 0);
    EXPECT_EQ(AnalysisDone.load(), 1);
    DisplayRefreshPending.store(1);
    task.RunTurn(kDispTaskHalfSecond);
    EXPECT_EQ(DisplayDrawnOnce.load(), 1);
    EXPECT_EQ(DisplayRefreshPending.load(), 0);
    EXPECT_EQ(screen.traceDraws.load(), 1);
    EXPECT_EQ(screen.refreshRequest.load(), 0);

    // A held picture is shown on turn 0; Display 43 does not reset the turn,
    // so it comes again every third turn.
    screen.held = true;
    while (task.GetTurnCounter() != 0) {
        task.RunTurn(kDispTaskHalfSecond);
    }
    const int shown = screen.shows;
    for (int i = 0; i < 6; ++i) {
        PostDisplayRequest(43);
        task.RunTurn(kDispTaskRequest);
    }
    EXPECT_EQ(screen.shows - shown, 2);
    // Another request resets the turn: shown on every turn.
    for (int i = 0; i < 3; ++i) {
        PostDisplayRequest(12);
        task.RunTurn(kDispTaskRequest);
    }
    EXPECT_EQ(screen.shows - shown, 5);
    screen.held = false;

    // A frame ready while the file dialog is open is not shown; the plane is cleared.
    screen.covered = true;
    const int clears = screen.clears;
    task.RunTurn(kDispTaskFiberScopeFrame);
    EXPECT_EQ(screen.shows - shown, 5);
    EXPECT_EQ(screen.clears - clears, 1);
    EXPECT_TRUE(task.IsLivePictureShown());
    // Display state 0 ends the live picture: cleared once more.
    screen.scopeState = 0;
    task.RunTurn(kDispTaskHalfSecond);
    EXPECT_FALSE(task.IsLivePictureShown());
    EXPECT_EQ(screen.clears - clears, 2);
}

// The help bar is given the holder's message each pass and redrawn only
// when its state or message changed.
void CheckOneLineHelpRedrawsOnChange()
{
    cTaskOfDisplay task;
    RecordingScreen screen;
    PrepareDisplay(task, screen);
    struct Pass {
        bool enabled;
        uint8_t active;
        int32_t message;
        int32_t shown;
        int redraws;
    };
    const Pass passes[] = {
        {true, 0, -1, 0, 0},      // idle holder: nothing to draw
        {true, 1, 1031, 1031, 1}, // a refused key
        {true, 1, 1031, 1031, 1}, // armed again with the same message
        {true, 1, 1054, 1054, 2}, // another message
        {false, 0, -1, 1054, 2},  // no holder: the bar is left alone
        {true, 0, -1, 0, 3},      // counted down: hidden
        {true, 0, -1, 0, 3},
    };
    for (const Pass& pass : passes) {
        screen.helpEnabled = pass.enabled;
        screen.helpActive = pass.active;
        screen.helpMessage = pass.message;
        task.RefreshOneLineHelp();
        EXPECT_EQ(screen.helpShown.load(), pass.shown) << pass.message;
        EXPECT_EQ(screen.helpRedraws.load(), pass.redraws) << pass.message;
        EXPECT_EQ(screen.composes.load(), pass.redraws) << pass.message;
    }
}

// The menu callbacks' refresh requests are read and cleared on one pass: the
// menus are refreshed, the trace screen redrawn.
void CheckCallbackRefreshRequests()
{
    cTaskOfDisplay task;
    RecordingScreen screen;
    PrepareDisplay(task, screen);
    task.Init();
    MenuRefreshRequest.store(1);
    task.RunTurn(kDispTaskHalfSecond);
    EXPECT_EQ(screen.menuRefreshes.load(), 1);
    EXPECT_EQ(screen.rootRedraws.load(), 0);
    EXPECT_EQ(MenuRefreshRequest.load(), 0);

    TraceRefreshRequest.store(1);
    MenuRefreshRequest.store(1);
    task.RunTurn(kDispTaskHalfSecond);
    EXPECT_EQ(screen.menuRefreshes.load(), 2);
    EXPECT_EQ(screen.rootRedraws.load(), 1);
    EXPECT_EQ(screen.traceDraws.load(), 1);
    EXPECT_EQ(TraceRefreshRequest.load(), 0);

    task.RunTurn(kDispTaskHalfSecond);
    EXPECT_EQ(screen.menuRefreshes.load(), 2);
    EXPECT_EQ(screen.rootRedraws.load(), 1);

    // The busy indicator's dialog: the menu views redraw once.
    MenuRedrawPending.store(1);
    task.RunTurn(kDispTaskHalfSecond);
    task.RunTurn(kDispTaskHalfSecond);
    EXPECT_EQ(screen.menuViewRedraws.load(), 1);
    EXPECT_EQ(MenuRedrawPending.load(), 0);

    // A new picture file type: the first file dialog is shown again once.
    static std::atomic<int32_t> firstDialogRefreshes{0};
    SetFileDialogRefresh([](int32_t dialog) { firstDialogRefreshes += dialog == 0 ? 1 : 100; });
    FileListRefreshFlag.store(1);
    task.RunTurn(kDispTaskHalfSecond);
    task.RunTurn(kDispTaskHalfSecond);
    SetFileDialogRefresh(nullptr);
    EXPECT_EQ(firstDialogRefreshes.load(), 1);
    EXPECT_EQ(FileListRefreshFlag.load(), 0);
}

} // namespace display_task_test

TEST(DisplayTaskTest, MeasurementStartRequests)
{
    struct Case {
        int32_t area;
        uint16_t function;
        uint32_t operation;
        bool start;
    };
    const Case cases[] = {
        {kAreaAcquisition, 1, 1, true},  {kAreaAcquisition, 48, 1, true}, {kAreaAcquisition, 4, 0, false},
        {kAreaAcquisition, 5, 1, false}, {kAreaNotify, 2, 1, true},       {kAreaNotify, 9, 1, true},
        {kAreaNotify, 7, 1, false},      {kAreaNotify, 10, 1, false},     {kAreaDisplay, 1, 1, false},
    };
    for (const Case& c : cases) {
        GramFunctionRequest request = lumidoc::test::Request(c.area, c.function);
        request.operation = c.operation;
        EXPECT_EQ(cTaskOfDisplay::IsMeasurementStartRequest(request), c.start) << c.area << "/" << c.function;
    }
}

TEST(DisplayTaskTest, LoopRaisesPowerOnIdlesEvery50MsAndAcknowledgesBeforeDispatch)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(display_task_test::CheckLoopStartsIdlesAndAcknowledgesFirst());
}

TEST(DisplayTaskTest, TurnCounterLivePictureAndFirstDrawing)
{
    EXPECT_IN_FRESH_PROCESS(display_task_test::CheckTurnsAndPicture());
}

TEST(DisplayTaskTest, OneLineHelpIsRedrawnOnlyWhenItChanges)
{
    EXPECT_IN_FRESH_PROCESS(display_task_test::CheckOneLineHelpRedrawsOnChange());
}

TEST(DisplayTaskTest, CallbackRefreshRequestsRedrawMenusAndTrace)
{
    EXPECT_IN_FRESH_PROCESS(display_task_test::CheckCallbackRefreshRequests());
}
