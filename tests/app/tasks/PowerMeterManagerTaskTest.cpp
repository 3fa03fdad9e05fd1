/*
 * Drives the running power meter manager task through its mailbox and checks which notices it
 * posts for the notify task and when it raises its done event. The grams behind the task are
 * scripted, so a check first sets the result of function 50, posts the request, takes the expected
 * notices and then waits for PowerMeterManager2SeqEvent. Scripted values stay in force until they
 * are overwritten, so the steps build on one another and cannot be reordered freely.
 */
#include "support/app/tasks/WorkerTaskTestSupport.h"

#include "app/tasks/TaskOfPowerMeterManager.h"
#include "params/areas/MultiFiberLossTestBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"

namespace power_meter_manager_task_test {

using namespace lumidoc::test;

void RegisterPowerMeterManagerGrams()
{
    RegisterBaseGrams();
    RegisterGramKind(kAreaPowerMeter, GramKind::PowerMeterManager,
                     &MakeGram<ScriptedWorkerGram<CPowerMeterBaseGram>>);
    RegisterGramKind(kAreaMenu, GramKind::PowerMeterManager, &MakeGram<ScriptedWorkerGram<CMenuBaseGram>>);
    RegisterGramKind(kAreaMultiFiberLossTest, GramKind::PowerMeterManager,
                     &MakeGram<ScriptedWorkerGram<CMultiFiberLossTestBaseGram>>);
}

// Stops at the first notice that fails to arrive, so a shortage shows up as a shorter vector in
// the caller's comparison. A notice beyond the count is not looked for here.
std::vector<Notice> TakeNotices(size_t count)
{
    std::vector<Notice> notices;
    for (size_t i = 0; i < count; ++i) {
        const auto notice = TakeMessage(AppQueue::PowerMeterManager2NotifyQ, AppEvent::NoifyTaskEvent,
                                        kNotifyFromPowerMeterManager);
        if (!notice) {
            break;
        }
        notices.push_back(AsNotice(*notice));
    }
    return notices;
}

// The result of PowerMeter function 50 as the gram answers it.
void RunWithResult(int32_t result, uint32_t origin)
{
    // The result has to be in the script before the post, because the task runs on its own thread
    // and may dispatch at once.
    WorkerGramScript::Get().SetResult(kAreaPowerMeter, 50, result);
    PostAsSequence(AppQueue::PowerMeterManagerQ, Request(kAreaPowerMeter, 50, origin));
}

void CheckResultsAreReported()
{
    CreateWorkerTaskObjects();
    RegisterPowerMeterManagerGrams();
    ASSERT_EQ(StartWorkerTask(GetPowerMeterManagerTask(), AppTask::PowerMeterManagerTask), 0);
    WorkerGramScript& script = WorkerGramScript::Get();

    script.SetValue(kAreaMultiFiberLossTest, 8, 1);
    script.SetValue(kAreaMultiFiberLossTest, 22, 6);
    RunWithResult(14, 0x1);
    EXPECT_EQ(TakeNotices(2), (std::vector<Notice>{{kAreaMultiFiberLossTest, 14, 0}, {kAreaNotify, 124, 0}}));
    EXPECT_TRUE(WaitDone(AppEvent::PowerMeterManager2SeqEvent));
    // Value 8 stays at 1, so the missing MultiFiberLossTest 14 comes from value 22 alone: 6 gives
    // two notices, 3 only Notify 124.
    script.SetValue(kAreaMultiFiberLossTest, 22, 3);
    RunWithResult(14, 0x1);
    EXPECT_EQ(TakeNotices(1), (std::vector<Notice>{{kAreaNotify, 124, 0}}));
    EXPECT_TRUE(WaitDone(AppEvent::PowerMeterManager2SeqEvent));

    // Each row pairs a result with its whole list of notices. Value 22 is still 3 here, and Menu
    // 21 has not been scripted to 11 yet, so result 10 gives PowerMeter 31 alone.
    const std::pair<int32_t, std::vector<Notice>> table[] = {
        {16, {{kAreaOpticalPowerMeterNotify, 2, 66}}},
        {18, {{kAreaOpticalPowerMeterNotify, 2, 932}}},
        {19, {{kAreaOpticalPowerMeterNotify, 2, 932}}},
        {12, {{kAreaOpticalPowerMeterNotify, 20, 0}}},
        {13, {{kAreaMultiFiberLossTest, 14, 0}}},
        {17, {{kAreaMultiFiberLossTest, 14, 0}}},
        {100, {{kAreaOpticalPowerMeterNotify, 3, 0}}},
        {10, {{kAreaPowerMeter, 31, 0}}},
    };
    for (const auto& [result, notices] : table) {
        RunWithResult(result, 0x1);
        EXPECT_EQ(TakeNotices(notices.size()), notices) << result;
        EXPECT_TRUE(WaitDone(AppEvent::PowerMeterManager2SeqEvent)) << result;
    }
    script.SetValue(kAreaMenu, 21, 11);
    RunWithResult(10, 0x1);
    EXPECT_EQ(TakeNotices(2), (std::vector<Notice>{{kAreaNotify, 122, 0}, {kAreaPowerMeter, 31, 0}}));
    EXPECT_TRUE(WaitDone(AppEvent::PowerMeterManager2SeqEvent));

    // While the notify mailbox is busy the report waits. Origin bit 0 clear:
    // the acknowledge came before the dispatch, so it is there all the same.
    const int32_t notifyEvent = GetEventId(AppEvent::NoifyTaskEvent);
    // Raising the bit without a message makes the notify mailbox look occupied to the sender.
    OsSetEventFlags(notifyEvent, kNotifyFromPowerMeterManager);
    RunWithResult(16, 0);
    EXPECT_TRUE(WaitDone(AppEvent::PowerMeterManager2SeqEvent));
    // The mask names the flags to keep, so only this task's bit is dropped.
    OsClearEventFlags(notifyEvent, ~kNotifyFromPowerMeterManager);
    EXPECT_EQ(TakeNotices(1), (std::vector<Notice>{{kAreaOpticalPowerMeterNotify, 2, 66}}));
    // Bit 0 set: the acknowledge waits for the report.
    OsSetEventFlags(notifyEvent, kNotifyFromPowerMeterManager);
    RunWithResult(16, 0x1);
    // An absence can only be checked by waiting for a while, here 200 ms with the report still
    // held up.
    EXPECT_FALSE(WaitDone(AppEvent::PowerMeterManager2SeqEvent, 200));
    OsClearEventFlags(notifyEvent, ~kNotifyFromPowerMeterManager);
    EXPECT_EQ(TakeNotices(1), (std::vector<Notice>{{kAreaOpticalPowerMeterNotify, 2, 66}}));
    EXPECT_TRUE(WaitDone(AppEvent::PowerMeterManager2SeqEvent));
    // Other results report nothing.
    RunWithResult(11, 0x1);
    EXPECT_TRUE(WaitDone(AppEvent::PowerMeterManager2SeqEvent));
    // With bit 0 set the acknowledge follows the report, so a report of result 11 would already
    // show in the flags.
    uint32_t flags = 0;
    OsReadEventFlags(GetEventId(AppEvent::NoifyTaskEvent), &flags);
    EXPECT_EQ(flags & kNotifyFromPowerMeterManager, 0u);
}

} // namespace power_meter_manager_task_test

TEST(PowerMeterManagerTaskTest, ResultsAreReportedAndAcknowledgedByOriginBitZero)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(power_meter_manager_task_test::CheckResultsAreReported());
}
