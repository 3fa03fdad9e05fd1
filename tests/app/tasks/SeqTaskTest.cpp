// The sequence task on a fresh kernel with workers that follow the worker
// protocol: the rewrite of a refused start, the echoes to the menu task, the
// origin mark, the event-search bit, the end of a remote request and, with the
// sequence-kind grams, the sequence a posted request starts.

#include "support/app/tasks/ControlTaskTestSupport.h"

#include "grams/seq/SeqKindGrams.h"
#include "grams/sync/SyncKindGrams.h"
#include "grams/valid/ValidGrams.h"
#include "params/areas/BaseGrams.h"
#include "remote/core/CommToSyncEvent.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace lumidoc::test {
namespace {

// An upper limit in milliseconds. The waits return as soon as the awaited thing happens, so the
// full time passes only when a check fails.
constexpr int32_t kSeqTestWaitMs = 10000;

// Posts straight into SeqQ and raises the bit that wakes the sequence task, so the synchronisation
// task is not involved.
void PostToSeq(const GramFunctionRequest& request)
{
    PostTaskMessage(GetQueueId(AppQueue::SeqQ), &request, sizeof request, GetEventId(AppEvent::SeqTaskEvent),
                    kSeqTaskRequest, 1);
}

// Plays the menu task's part as the reader of MenuSyncWaitQ. The result is empty when no echo
// comes in time, so callers assert it before they look inside.
std::optional<GramFunctionRequest> TakeEcho()
{
    return TakeMessage(AppQueue::MenuSyncWaitQ, AppEvent::MenuTaskEvent, kMenuTaskSequenceEcho, kSeqTestWaitMs);
}

// The gram sequence's five workers and the acquisition task, which also
// takes acquisition and most command requests.
std::vector<AppQueue> GramSequenceMailboxes()
{
    return {AppQueue::AnalysisQ, AppQueue::PowerMeterManagerQ, AppQueue::DispQ, AppQueue::FileQ,
            AppQueue::PrintQ, AppQueue::AcquisitionQ};
}

TEST(SeqTaskTest, MenuEchoTable)
{
    struct EchoCase {
        int32_t area;
        uint16_t function;
        bool echoed;
    };
    // Several areas appear with both an echoed and a silent function, such as Display 32 and 31,
    // which shows that the area alone does not decide.
    const EchoCase cases[] = {
        {kAreaDisplay, 32, true},  {kAreaDisplay, 31, false}, {kAreaNotify, 8, true},
        {kAreaNotify, 7, false},   {kAreaNotify, 127, true},  {kAreaNotify, 126, false},
        {kAreaOpticalPowerMeterNotify, 4, true}, {kAreaOpticalPowerMeterNotify, 5, false},
        {kAreaPowerMeter, 40, true}, {kAreaMenu, 21, false},   {kAreaMenu, 55, true},
        {kAreaMultiFiber, 49, true}, {kAreaMultiFiber, 10, false}, {kAreaSchedule, 44, true},
        {kAreaSchedule, 45, false}, {kAreaAcquisition, 1, false}, {kAreaFile, 66, false},
    };
    for (const EchoCase& c : cases) {
        GramFunctionRequest request = MakeControlRequest(c.area, c.function);
        EXPECT_EQ(NeedsMenuEcho(request), c.echoed) << c.area << "/" << c.function;
        // Asking whether an echo is needed must leave the function number of the request as it
        // was.
        EXPECT_EQ(request.Function16(), c.function);
    }
    // A function switched by remote control is echoed, so the menus follow.
    GramFunctionRequest remoteSwitch = MakeControlRequest(kAreaMenu, 21);
    // Menu 21 is silent in the table above, so the remote mark alone turns the answer round. It is
    // added with an OR to keep the other origin bits.
    remoteSwitch.origin |= kOriginRemote;
    EXPECT_TRUE(NeedsMenuEcho(remoteSwitch));
}

void RunRefusedStartIsEchoedAsNotify9()
{
    RegisterRecordingGrams();
    CreateControlTaskObjects();
    CreateSupportObjectsOnly();
    SequenceWorkers workers(GramSequenceMailboxes());
    // The scripted 521 makes the sequence gram refuse Acquisition 1. The sequence task then turns
    // the request into Notify 9 and carries 521 along as its value.
    KindGramScript::Get().SetResult(GramKind::Seq, kAreaAcquisition, 1, 521);
    ASSERT_EQ(StartWorkerTask(GetSeqTask(), AppTask::SeqTask), 0);
    PostToSeq(MakeControlRequest(kAreaAcquisition, 1));
    const auto echo = TakeEcho();
    ASSERT_TRUE(echo);
    EXPECT_EQ(AsNotice(*echo), (Notice{kAreaNotify, 9, 521}));
    // The rewritten request has origin bit 0 set and names the sequence task as its requester.
    EXPECT_EQ(echo->origin & 0x1u, 0x1u);
    EXPECT_EQ(echo->requester, static_cast<uint32_t>(GetTaskId(AppTask::SeqTask)));
    // The gram sequence posted the rewritten request to the workers.
    ASSERT_FALSE(workers.Received().empty());
    // The list is read after the echo has arrived, so this also requires that the workers were
    // served before the menu side heard of the refusal.
    EXPECT_EQ(workers.Received().front().request.area, kAreaNotify);
}

TEST(SeqTaskTest, RefusedStartIsEchoedAsNotify9)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunRefusedStartIsEchoedAsNotify9());
}

void RunEchoesFollowTheTable()
{
    RegisterRecordingGrams();
    CreateControlTaskObjects();
    CreateSupportObjectsOnly();
    SequenceWorkers workers(GramSequenceMailboxes());
    ASSERT_EQ(StartWorkerTask(GetSeqTask(), AppTask::SeqTask), 0);
    // While the warm-up runs, Acquisition 4 comes back to the menu side as Acquisition 60. The
    // mark is taken away only after the echo, because the task reads it on its own thread.
    GetInstrumentStatus().SetWarmUpRunning(true);
    PostToSeq(MakeControlRequest(kAreaAcquisition, 4));
    const auto warmUp = TakeEcho();
    ASSERT_TRUE(warmUp);
    EXPECT_EQ(warmUp->area, kAreaAcquisition);
    EXPECT_EQ(warmUp->Function16(), 60);
    GetInstrumentStatus().SetWarmUpRunning(false);

    // Neither Notify 7 nor Menu 21 is echoed. They are posted first so that an unwanted echo of
    // either would be taken in place of Notify 11 below.
    PostToSeq(MakeControlRequest(kAreaNotify, 7));
    PostToSeq(MakeControlRequest(kAreaMenu, 21));
    GetInstrumentStatus().SetEventSearchRunning(true);
    PostToSeq(MakeControlRequest(kAreaNotify, 11));
    PostToSeq(MakeControlRequest(kAreaNotify, 8));
    const auto first = TakeEcho();
    const auto second = TakeEcho();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(AsNotice(*first), (Notice{kAreaNotify, 11, 0}));
    EXPECT_EQ(AsNotice(*second), (Notice{kAreaNotify, 8, 0}));
    // Read after both echoes, when the task has dealt with the requests that were posted while the
    // search was marked as running.
    EXPECT_FALSE(GetInstrumentStatus().IsEventSearchRunning());
}

TEST(SeqTaskTest, EchoesFollowTheTable)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunEchoesFollowTheTable());
}

// The request takes the remote way in: Comm2SyncQ, the synchronisation task, SeqQ and the workers,
// until the end of the sequence releases the gate that a remote sender waits on.
void RunRemoteRequestEndReachesTheRemoteGate()
{
    RegisterRecordingGrams();
    CreateControlTaskObjects();
    CreateSupportObjectsOnly();
    SequenceWorkers workers(GramSequenceMailboxes());
    ASSERT_EQ(StartWorkerTask(GetSeqTask(), AppTask::SeqTask), 0);
    ASSERT_EQ(StartSyncTask(), 0);
    const int32_t gate = GetCommToSyncEventId();
    ASSERT_GT(gate, 0);
    GramFunctionRequest remote = MakeControlRequest(kAreaMisc, 12);
    // A plain assignment, so the remote mark is the only origin bit set.
    remote.origin = kOriginRemote;
    PostToSync(AppQueue::Comm2SyncQ, kSyncTaskComm, remote);
    uint32_t flags = 0;
    ASSERT_EQ(OsWaitEventFlags(gate, kCommToSyncRemoteFinished, kOsEventWaitAny, &flags, kSeqTestWaitMs), kOsOk);
    // The sequence step had run when the gate was released.
    EXPECT_EQ(KindGramScript::Get().Of(GramKind::Seq).size(), 1u);
    // The workers, too, must have had the request by the time the gate opened.
    EXPECT_FALSE(workers.Received().empty());
}

TEST(SeqTaskTest, RemoteRequestEndReachesTheRemoteGate)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunRemoteRequestEndReachesTheRemoteGate());
}

void RunPrintRunsThePrintSequenceAndBrightnessNone()
{
    // Base, valid, synchronisation and sequence kinds replace the recording grams here, since the
    // choice of sequence is made by the grams themselves.
    RegisterBaseGrams();
    RegisterValidGrams();
    RegisterSyncKindGrams();
    RegisterSeqKindGrams();
    RegisterSequenceRequestBlock();
    CreateControlTaskObjects();
    CreateSupportObjectsOnly();
    SequenceWorkers workers(GramSequenceMailboxes());
    std::mutex mutex;
    std::condition_variable printed;
    bool printTaken = false;
    // Runs on a worker's thread, hence the lock. The flag keeps the event for a waiter that
    // arrives late, because a notification before the wait would otherwise be lost.
    workers.SetExecution([&](const ReceivedRequest& received) {
        if (received.mailbox == AppQueue::PrintQ) {
            std::lock_guard lock(mutex);
            printTaken = true;
            printed.notify_all();
        }
    });
    ASSERT_EQ(StartWorkerTask(GetSeqTask(), AppTask::SeqTask), 0);

    // The brightness goes first: a gram sequence of its own would reach the
    // workers before the print.
    PostToSeq(MakeControlRequest(kAreaMisc, 26, kOperationSet, 2));
    PostToSeq(MakeControlRequest(kAreaPrint, 2));
    {
        std::unique_lock lock(mutex);
        // The predicate covers both a print that was taken before the wait began and a spurious
        // wake-up.
        ASSERT_TRUE(printed.wait_for(lock, std::chrono::milliseconds(kSeqTestWaitMs), [&] { return printTaken; }));
    }
    const std::vector<ReceivedRequest> received = workers.Received();
    // The whole list is compared: the display first, then the printer, and nobody else. A sequence
    // started by the brightness would add entries, and they would not carry the print area checked
    // below.
    EXPECT_EQ(Mailboxes(received), (std::vector<AppQueue>{AppQueue::DispQ, AppQueue::PrintQ}));
    for (const ReceivedRequest& r : received) {
        EXPECT_EQ(r.request.area, kAreaPrint);
    }
    EXPECT_TRUE(GetInstrumentStatus().IsPrinting());
}

TEST(SeqTaskTest, PrintRunsThePrintSequenceAndBrightnessNone)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunPrintRunsThePrintSequenceAndBrightnessNone());
}

} // namespace
} // namespace lumidoc::test
