/*
 * Runs the file-print task for real and stands in for its neighbours: the test posts requests as
 * the sequence task or as another sender, then reads the replies from FilePrint2SyncQ in place of
 * the sync task. Each reply is taken before the next request is posted, so a reply can be matched
 * to its request. The reply rules are also checked on their own through BuildReply, which needs no
 * running task.
 */
#include "support/app/tasks/WorkerTaskTestSupport.h"

#include "app/tasks/TaskOfFilePrint.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/NotifyBaseGram.h"
#include "params/areas/PrintBaseGram.h"

namespace file_print_task_test {

using namespace lumidoc::test;

// Waits for the file-print wake bit of the sync task and takes one message; the result is empty
// when none arrives.
std::optional<GramFunctionRequest> TakeSyncReply()
{
    return TakeMessage(AppQueue::FilePrint2SyncQ, AppEvent::SyncTaskEv, kSyncTaskFilePrint);
}

void CheckFilePrintRepliesToTheSyncTask()
{
    CreateWorkerTaskObjects();
    // A recognisable id for the acquisition task: the first reply must carry 41 as its requester,
    // although the file-print task sent it. It is stored before the task starts.
    GetTaskIdWord(AppTask::AcqTask).store(41);
    RegisterBaseGrams();
    // Areas with no scripted result succeed with 0, which the first two requests rely on.
    RegisterGramKind(kAreaPrint, GramKind::FilePrint, &MakeGram<ScriptedWorkerGram<CPrintBaseGram>>);
    RegisterGramKind(kAreaNotify, GramKind::FilePrint, &MakeGram<ScriptedWorkerGram<CNotifyBaseGram>>);
    ASSERT_EQ(StartWorkerTask(GetFilePrintTask(), AppTask::FilePrintTask), 0);

    // A successful Notify 22 from the sequence task, acknowledged at once.
    PostAsSequence(AppQueue::FilePrintQ, Request(kAreaNotify, 22, 0));
    // The wait also takes the done bit, so the next acknowledge, and the final check that none
    // came, are not met by this one.
    EXPECT_TRUE(WaitDone(AppEvent::FilePrint2SeqEvent));
    auto reply = TakeSyncReply();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(AsNotice(*reply), (Notice{kAreaPrint, 2, 0}));
    EXPECT_EQ(reply->requester, 41u);
    EXPECT_EQ(reply->origin, 0u);
    EXPECT_EQ(reply->operation, kOperationSet);

    // Another success: the empty request is posted too.
    PostAsSequence(AppQueue::FilePrintQ, Request(kAreaNotify, 23, 0x1));
    reply = TakeSyncReply();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(AsNotice(*reply), (Notice{0, 0, 0}));
    EXPECT_TRUE(WaitDone(AppEvent::FilePrint2SeqEvent)); // after the work

    // Result 5 is Notify 33; another failure a message for the menu.
    WorkerGramScript::Get().SetResult(kAreaPrint, 3, 5);
    PostAsOther(AppQueue::FilePrintQ, Request(kAreaPrint, 3, 0));
    reply = TakeSyncReply();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(AsNotice(*reply), (Notice{kAreaNotify, 33, 0}));
    // Only the low 16 bits travel as the message value: 0x10312 arrives as 0x0312.
    WorkerGramScript::Get().SetResult(kAreaPrint, 3, 0x10312);
    PostAsOther(AppQueue::FilePrintQ, Request(kAreaPrint, 3, 0x1));
    reply = TakeSyncReply();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(AsNotice(*reply), (Notice{kAreaMenu, 2, 0x0312}));
    // Another sender never touches "FilePrint2SeqEvent".
    EXPECT_FALSE(IsDoneBitSet(AppEvent::FilePrint2SeqEvent));
}

} // namespace file_print_task_test

TEST(FilePrintTaskTest, ReplyTable)
{
    using lumidoc::test::Notice;
    struct Case {
        int32_t area;
        uint16_t function;
        int32_t result;
        Notice reply;
    };
    // Success depends on the request: Print 3 and Notify 40 lead to File 4, Notify 22 to Print 2,
    // and Notify 21 to an empty request. For failures, 5 becomes Notify 33, while 752 is passed on
    // as the value of Menu 2.
    const Case cases[] = {
        {kAreaPrint, 3, 0, {kAreaFile, 4, 0}},    {kAreaNotify, 40, 0, {kAreaFile, 4, 0}},
        {kAreaNotify, 22, 0, {kAreaPrint, 2, 0}}, {kAreaNotify, 21, 0, {0, 0, 0}},
        {kAreaPrint, 3, 5, {kAreaNotify, 33, 0}}, {kAreaNotify, 22, 752, {kAreaMenu, 2, 752}},
    };
    for (const Case& c : cases) {
        const GramFunctionRequest request = lumidoc::test::Request(c.area, c.function);
        EXPECT_EQ(lumidoc::test::AsNotice(CTaskOfFilePrint::BuildReply(request, c.result)), c.reply)
            << c.area << "/" << c.function << " " << c.result;
    }
}

TEST(FilePrintTaskTest, RepliesReachTheSyncTaskAndOnlySequenceRequestsAreAcknowledged)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(file_print_task_test::CheckFilePrintRepliesToTheSyncTask());
}
