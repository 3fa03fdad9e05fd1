/*
 * Drives the fiber-scope task by hand: no task is started, and the test itself calls ServeWake
 * with the wake bits that a wait would have returned. Requests go in through FiberScopeQ, and the
 * outcome is read back from event flags, the timer mailbox, the instrument status and counters.
 * The scripted gram and the test share their capture counters through Counts(), while the task
 * subclass counts its own plane clears and composes. Both kernel-based checks run in a fresh
 * process, so counts, flags and registered grams start from their initial state.
 */
#include "support/app/tasks/WorkerTaskTestSupport.h"

#include "app/tasks/TaskOfFiberScope.h"
#include "grams/fiberscope/FiberScopeFiberScopeGram.h"

namespace fiber_scope_task_test {

using namespace lumidoc::test;

struct FiberScopeCounts {
    int captures = 0;
    int captureResult = 0;
};

// The gram is made through the registered factory, so the test holds no pointer to it; this static
// is how the two exchange the capture count and the scripted result.
FiberScopeCounts& Counts()
{
    static FiberScopeCounts counts;
    return counts;
}

class ScriptedScopeGram : public ScriptedWorkerGram<CFiberScopeFiberScopeGram> {
public:
    using ScriptedWorkerGram<CFiberScopeFiberScopeGram>::ScriptedWorkerGram;
    int32_t CaptureImage() override
    {
        ++Counts().captures;
        return Counts().captureResult;
    }
};

// Replaces the two drawing steps with counters, so the checks need no display opened.
class ScreenlessFiberScopeTask : public CTaskOfFiberScope {
public:
    int clears = 0;
    int composes = 0;

protected:
    void ClearPicturePlane() override { ++clears; }
    void Compose() override { ++composes; }
};

uint32_t ReadFlags(AppEvent event)
{
    uint32_t flags = 0;
    OsReadEventFlags(GetEventId(event), &flags);
    return flags;
}

// Both scripted grams are registered before Init. The menu area is registered under the FiberScope
// kind too, since the live-loop check sends Menu 9 through this task.
void PrepareFiberScope(ScreenlessFiberScopeTask& task)
{
    CreateWorkerTaskObjects();
    RegisterBaseGrams();
    RegisterGramKind(kAreaFiberScope, GramKind::FiberScope, &MakeGram<ScriptedScopeGram>);
    RegisterGramKind(kAreaMenu, GramKind::FiberScope, &MakeGram<ScriptedWorkerGram<CMenuBaseGram>>);
    task.Init();
}

void CheckCaptureErrorReachesTheSyncTask()
{
    ScreenlessFiberScopeTask task;
    PrepareFiberScope(task);
    // Result -33 maps to message 566, which is expected in the timer mailbox as value 566 of a
    // Menu 2 request.
    WorkerGramScript::Get().SetResult(kAreaFiberScope, 13, -33);
    PostAsSequence(AppQueue::FiberScopeQ, Request(kAreaFiberScope, 13, 0));
    task.ServeWake(kFiberScopeTaskRequest);
    EXPECT_TRUE(IsDoneBitSet(AppEvent::FiberScope2SeqEvent));
    const auto message = TakeMessage(AppQueue::Timer2SyncQ, AppEvent::SyncTaskEv, kSyncTaskTimer, 1000);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(AsNotice(*message), (Notice{kAreaMenu, 2, 566}));
    EXPECT_EQ(message->origin, kOriginLocal);
    EXPECT_EQ(message->operation, kOperationSet);
}

void CheckLiveLoop()
{
    ScreenlessFiberScopeTask task;
    PrepareFiberScope(task);
    CInstrumentStatus& status = GetInstrumentStatus();
    const int32_t scopeEvent = GetEventId(AppEvent::FiberScopeTaskEvent);

    // Off: the plane is cleared once and nothing re-arms the loop.
    status.SetFiberScopeActive(false);
    task.ServeWake(kFiberScopeTaskNextFrame);
    EXPECT_EQ(task.clears, 1);
    EXPECT_EQ(task.composes, 1);
    EXPECT_EQ(ReadFlags(AppEvent::FiberScopeTaskEvent) & kFiberScopeTaskNextFrame, 0u);
    EXPECT_EQ(Counts().captures, 0);

    // On: one frame, the next one asked for, the display task told.
    status.SetFiberScopeActive(true);
    task.ServeWake(kFiberScopeTaskNextFrame);
    EXPECT_EQ(Counts().captures, 1);
    EXPECT_NE(ReadFlags(AppEvent::FiberScopeTaskEvent) & kFiberScopeTaskNextFrame, 0u);
    EXPECT_NE(ReadFlags(AppEvent::DispTaskEv) & kDispTaskFiberScopeFrame, 0u);
    EXPECT_TRUE(status.IsFiberScopeActive());
    // Drops the next-frame bit raised by the first frame. Left set, it would satisfy the later
    // check after the failed capture even if that turn raised nothing.
    OsClearEventFlags(scopeEvent, 0);

    // Menu 9 answered after the work skips this turn's frame.
    PostAsSequence(AppQueue::FiberScopeQ, Request(kAreaMenu, 9, 0x1));
    // Both bits are passed in, but the returned set lacks the next-frame bit and the capture count
    // stays at 1.
    const uint32_t kept = task.ServeWake(kFiberScopeTaskRequest | kFiberScopeTaskNextFrame);
    EXPECT_EQ(kept & kFiberScopeTaskNextFrame, 0u);
    EXPECT_EQ(Counts().captures, 1);
    EXPECT_TRUE(IsDoneBitSet(AppEvent::FiberScope2SeqEvent));

    // A failed capture switches the function off; the next turn stops.
    Counts().captureResult = -1;
    // The loop is re-armed even though the function is now off: that extra turn is the one that
    // reaches the off path and clears the plane, taking clears from 1 to 2.
    task.ServeWake(kFiberScopeTaskNextFrame);
    EXPECT_EQ(Counts().captures, 2);
    EXPECT_FALSE(status.IsFiberScopeActive());
    EXPECT_NE(ReadFlags(AppEvent::FiberScopeTaskEvent) & kFiberScopeTaskNextFrame, 0u);
    task.ServeWake(kFiberScopeTaskNextFrame);
    EXPECT_EQ(task.clears, 2);
}

} // namespace fiber_scope_task_test

TEST(FiberScopeTaskTest, CaptureErrorMessages)
{
    // Results outside the four listed errors, including -1, success and positive values, give 0.
    const std::pair<int32_t, uint16_t> table[] = {{-35, 567}, {-33, 566}, {-32, 565}, {-2, 568},
                                                  {-1, 0},    {0, 0},     {5, 0}};
    for (const auto& [result, message] : table) {
        EXPECT_EQ(CTaskOfFiberScope::GetCaptureErrorMessage(result), message) << result;
    }
}

TEST(FiberScopeTaskTest, FailedCaptureRequestPutsTheMessageIntoTheTimerMailbox)
{
    EXPECT_IN_FRESH_PROCESS(fiber_scope_task_test::CheckCaptureErrorReachesTheSyncTask());
}

TEST(FiberScopeTaskTest, LiveLoopRunsWhileTheFunctionIsOnAndStopsOnce)
{
    EXPECT_IN_FRESH_PROCESS(fiber_scope_task_test::CheckLiveLoop());
}
