// The road of a report request through the real tasks: the synchronisation
// task, the sequence task with the gram sequence, the workers (the file task
// among them), the notify task and back to the menu side, which the test
// plays. The analysis and acquisition workers are stand-ins.

#include "support/app/tasks/ControlTaskTestSupport.h"

#include <gtest/gtest.h>

namespace lumidoc::test {
namespace {

constexpr int32_t kRoadWaitMs = 10000;

// Every object of the tables and the support tasks, the synchronisation,
// file and print tasks running.
void StartRoad()
{
    RegisterRecordingGrams();
    CreateControlTaskObjects();
    ASSERT_TRUE(CreateSupportTasks(false));
    ASSERT_EQ(StartWorkerTask(GetFileTask(), AppTask::FileTask), 0);
    ASSERT_EQ(StartWorkerTask(GetPrintTask(), AppTask::PrintTask), 0);
    ASSERT_EQ(StartSyncTask(), 0);
}

// Posts File 66 as the menu side does and returns the echo that reaches
// "MenuSyncWaitQ" for it.
std::optional<GramFunctionRequest> RunReport(uint32_t requester, uint32_t answerBit)
{
    GramFunctionRequest request = MakeControlRequest(kAreaFile, 66);
    request.requester = requester;
    OsClearEventFlags(GetEventId(AppEvent::Sync2MenuEv), 0);
    PostTaskMessage(GetQueueId(AppQueue::Menu2SyncQ), &request, sizeof request, GetEventId(AppEvent::SyncTaskEv),
                    kSyncTaskMenu, 1);
    uint32_t flags = 0;
    EXPECT_EQ(OsWaitEventFlags(GetEventId(AppEvent::Sync2MenuEv), answerBit, kOsEventWaitAny, &flags, kRoadWaitMs),
              kOsOk);
    EXPECT_EQ(flags, answerBit);
    return TakeMessage(AppQueue::MenuSyncWaitQ, AppEvent::MenuTaskEvent, kMenuTaskSequenceEcho, kRoadWaitMs);
}

void RunReportRequestComesBackAsFinished()
{
    StartRoad();
    SequenceWorkers standIns({AppQueue::AnalysisQ, AppQueue::AcquisitionQ});
    const auto finished = RunReport(kMenuTaskIdForTest, kSync2MenuTaken);
    ASSERT_TRUE(finished);
    EXPECT_EQ(AsNotice(*finished), (Notice{kAreaNotify, 20, 0}));
    EXPECT_EQ(finished->requester, static_cast<uint32_t>(GetTaskId(AppTask::SeqTask)));
    // The file task ran the report on its container; the master copy saw the
    // request and then the notice.
    const auto fileRuns = KindGramScript::Get().Of(GramKind::File);
    ASSERT_FALSE(fileRuns.empty());
    EXPECT_EQ(fileRuns.front().Function16(), 66);
    const auto master = KindGramScript::Get().Of(GramKind::Sync);
    ASSERT_GE(master.size(), 2u);
    EXPECT_EQ(AsNotice(master[0]).function, 66u);
    EXPECT_EQ(AsNotice(master[1]), (Notice{kAreaNotify, 20, 0}));
    EXPECT_EQ(master[1].requester, static_cast<uint32_t>(GetTaskId(AppTask::FileTask)));

    // The shell's bridge: the same road, answered with 0x2; a refusal comes
    // back as Notify 25 with the message id.
    KindGramScript::Get().SetResult(GramKind::File, kAreaFile, 66, 705);
    const auto refused = RunReport(kShellBridgeRequesterId, kSync2MenuShellDone);
    ASSERT_TRUE(refused);
    EXPECT_EQ(AsNotice(*refused), (Notice{kAreaNotify, 25, 705}));
}

TEST(RequestRoadTest, ReportRequestComesBackAsFinished)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunReportRequestComesBackAsFinished());
}

} // namespace
} // namespace lumidoc::test
