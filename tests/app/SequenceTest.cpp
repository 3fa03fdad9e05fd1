/*
 * Tests how a sequence hands a request to worker tasks and when that hand-over returns. Sending
 * puts the request in the target mailbox, wakes the worker and waits until it has either taken the
 * request or finished the work, depending on an origin bit; a time-out ends the wait with a trace
 * line. Running a sequence goes through its pre-sequence, its own targets and its post-sequence,
 * and a false pre-sequence stops the rest. The checks use process-wide kernel objects and a shared
 * time-out setting, so they run in fresh processes.
 */
#include "support/app/SequenceTestSupport.h"

#include <future>

namespace {

using namespace lumidoc::test;

// A sequence whose targets, pre- and post-sequences and result the test sets.
class ProbeSequence : public CSequence {
public:
    ProbeSequence(SequenceRequestBlock* block, std::vector<AppQueue> targets)
        : CSequence(block), targets_(std::move(targets))
    {
    }
    // Looks up the queue ids, so the queues have to exist by then, and sets the target count for
    // the base class. Has to be called before Run; a repeated call starts from an empty list.
    bool Init() override
    {
        ids_.clear();
        for (AppQueue target : targets_) {
            ids_.push_back(GetQueueId(target));
        }
        SetTargetCount(static_cast<int32_t>(ids_.size()));
        return true;
    }
    // at() throws for an index outside the target list, so asking beyond the target count cannot
    // go unnoticed.
    int32_t GetTarget(int32_t index) const override { return ids_.at(index); }
    bool Run(const GramFunctionRequest& request) override
    {
        // Counted before the result is looked at, so a refused run counts too. With result false
        // the base run is skipped, and nothing is posted.
        ++runs;
        return result && CSequence::Run(request);
    }
    CSequence* GetPreSequence() override { return pre; }
    CSequence* GetPostSequence() override { return post; }

    // Not owned: the linked sequences have to outlive the run.
    CSequence* pre = nullptr;
    CSequence* post = nullptr;
    bool result = true;
    int runs = 0;

private:
    std::vector<AppQueue> targets_;
    std::vector<int32_t> ids_;
};

void CheckAnswerOnTaking()
{
    SequenceRig rig;
    TraceLines trace;
    // Holds the worker inside its execution until the test opens it. Declared after the rig, the
    // promise is destroyed first on an early return, which also ends the wait.
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    rig.workers->SetExecution([opened](const ReceivedRequest&) { opened.wait(); });

    CSequence& sequence = *rig.block->GetSequence(kSeqFile);
    GramFunctionRequest task = Request(kAreaFile, 66, 0); // origin bit 0 clear
    sequence.SendToTask(GetQueueId(AppQueue::FileQ), task);
    // Back while the file task still works on it.
    EXPECT_EQ(rig.workers->Executed(), 0);
    const std::vector<ReceivedRequest> taken = rig.workers->Received();
    ASSERT_EQ(taken.size(), 1u);
    const GramFunctionRequest& received = taken[0].request;
    EXPECT_EQ(received.operation, kOperationSet);
    EXPECT_EQ(received.requester, SequenceRig::kSeqTaskIdForTest);
    // Opened before Finish, since the worker cannot complete its execution while it waits on the
    // gate.
    gate.set_value();
    rig.Finish();
    EXPECT_TRUE(TraceLines::Lines().empty());
}

TEST(SequenceTest, OriginBitClearReturnsOnceTheWorkerHasTakenTheRequest)
{
    EXPECT_IN_FRESH_PROCESS(CheckAnswerOnTaking());
}

void CheckAnswerAfterWork()
{
    SequenceRig rig;
    CSequence& sequence = *rig.block->GetSequence(kSeqFile);
    GramFunctionRequest task = Request(kAreaFile, 66, kOriginAnswerAfterWork);
    sequence.SendToTask(GetQueueId(AppQueue::FileQ), task);
    // Checked straight after the send, without Finish: the work is done by then because the send
    // waited for it.
    EXPECT_EQ(rig.workers->Executed(), 1);
    // The done bit was consumed.
    uint32_t flags = 0;
    OsReadEventFlags(GetEventId(AppEvent::File2SeqEvent), &flags);
    EXPECT_EQ(flags & kWorkerDoneBit, 0u);
}

TEST(SequenceTest, OriginBitSetReturnsAfterTheWorkersExecution)
{
    EXPECT_IN_FRESH_PROCESS(CheckAnswerAfterWork());
}

void CheckNoWakeAndNoWait()
{
    SequenceRig rig;
    CSequence& sequence = *rig.block->GetSequence(kSeqFile);
    // Nobody serves these mailboxes: a wait would run into the time-out.
    CSequence::SetTaskDoneTimeout(60000);
    for (AppQueue queue : {AppQueue::SeqQ, AppQueue::MenuSyncWaitQ, AppQueue::ErrorQ}) {
        GramFunctionRequest task = Request(kAreaMenu, 2);
        sequence.SendToTask(GetQueueId(queue), task);
        // The request itself still arrives; what is left out is the wake-up and the wait.
        EXPECT_EQ(OsIsQueueEmpty(GetQueueId(queue)), 0) << GetQueueName(queue);
    }
    uint32_t flags = 0;
    OsReadEventFlags(GetEventId(AppEvent::SeqTaskEvent), &flags);
    EXPECT_EQ(flags, 0u);
    OsReadEventFlags(GetEventId(AppEvent::MenuTaskEvent), &flags);
    EXPECT_EQ(flags, 0u);
    EXPECT_TRUE(rig.Finish().empty());
}

TEST(SequenceTest, SeqQMenuSyncWaitQAndUnknownMailboxGetNoWakeBitAndNoWait)
{
    EXPECT_IN_FRESH_PROCESS(CheckNoWakeAndNoWait());
}

void CheckTargetCountZero()
{
    SequenceRig rig;
    ProbeSequence empty(rig.block, {});
    empty.Init();
    // Without targets and linked sequences there is nothing that could fail, so the result is
    // true.
    EXPECT_TRUE(empty.Run(Request(kAreaDisplay, 5)));
    ProbeSequence post(rig.block, {});
    post.Init();
    post.result = false;
    empty.post = &post;
    EXPECT_FALSE(empty.Run(Request(kAreaDisplay, 5)));
    EXPECT_EQ(post.runs, 1);
    EXPECT_TRUE(rig.Finish().empty());
}

TEST(SequenceTest, TargetCountZeroPostsNothingAndGivesThePostResult)
{
    EXPECT_IN_FRESH_PROCESS(CheckTargetCountZero());
}

void CheckFalsePreSequence()
{
    SequenceRig rig;
    ProbeSequence pre(rig.block, {AppQueue::DispQ});
    pre.Init();
    pre.result = false;
    ProbeSequence post(rig.block, {});
    post.Init();
    ProbeSequence sequence(rig.block, {AppQueue::FileQ, AppQueue::PrintQ});
    sequence.Init();
    sequence.pre = &pre;
    sequence.post = &post;
    EXPECT_FALSE(sequence.Run(Request(kAreaDisplay, 5)));
    EXPECT_EQ(pre.runs, 1);
    EXPECT_EQ(post.runs, 0);
    // Not even DispQ of the pre-sequence gets a post, because its own run stops at the false
    // result. Finish also ends the workers, hence the restart before the second half.
    EXPECT_TRUE(rig.Finish().empty());

    // With a true pre-sequence: pre's posts, then the sequence's, in order.
    rig.StartWorkers();
    pre.result = true;
    EXPECT_TRUE(sequence.Run(Request(kAreaDisplay, 5)));
    EXPECT_EQ(Mailboxes(rig.Finish()),
              (std::vector<AppQueue>{AppQueue::DispQ, AppQueue::FileQ, AppQueue::PrintQ}));
    EXPECT_EQ(post.runs, 1);
}

TEST(SequenceTest, FalsePreSequenceStopsBeforeAnyPostAndSkipsThePost)
{
    EXPECT_IN_FRESH_PROCESS(CheckFalsePreSequence());
}

void CheckSilentWorker()
{
    // Set up by hand instead of with the rig, whose workers would answer the request.
    CSequence::SetTaskDoneTimeout(5000);
    CreateApplicationQueues();
    CreateSupportObjectsForTest();
    RegisterSequenceRequestBlock();
    CGramOfSeq container;
    SequenceRequestBlock* block = SequenceRequestBlock::Of(container);
    block->InitAllSequences();
    // Shortened after the setup, so that the wait for the silent print task ends soon.
    CSequence::SetTaskDoneTimeout(200);
    TraceLines trace;
    // A late answer to an earlier request is waiting in the done event; the
    // print task never answers this one.
    OsSetEventFlags(GetEventId(AppEvent::Print2SeqEvent), kWorkerDoneBit);
    GramFunctionRequest task = Request(kAreaPrint, 2);
    block->GetSequence(kSeqPrint)->SendToTask(GetQueueId(AppQueue::PrintQ), task);
    const std::vector<std::string> lines = TraceLines::Lines();
    // The one line shows that the wait ran its full time: had the stale bit been accepted, the
    // send would have returned at once and traced nothing.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("PrintQ"), std::string::npos) << lines[0];
    // The time-out does not take the request back; it stays in the mailbox.
    EXPECT_EQ(OsIsQueueEmpty(GetQueueId(AppQueue::PrintQ)), 0);
}

TEST(SequenceTest, SilentWorkerEndsTheWaitWithATraceLineAndAStaleBitReleasesNothing)
{
    EXPECT_IN_FRESH_PROCESS(CheckSilentWorker());
}

} // namespace
