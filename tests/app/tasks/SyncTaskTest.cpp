// The synchronisation task on a fresh kernel: the order of its sources, what
// it forwards to "SeqQ" for each dispatch result, the answers to the menu
// task and the shell, and the inbound-link and power-output callbacks. The
// test thread reads "SeqQ" in place of the sequence task.

#include "support/app/tasks/ControlTaskTestSupport.h"
#include "app/startup/SyncAnswers.h"
#include "app/tasks/MailboxSend.h"
#include "platform/kernel/OsFrontEnds.h"

#include "grams/sync/SyncKindGrams.h"
#include "grams/valid/ValidGrams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace lumidoc::test {
namespace {

// Takes the place of the sequence task as the reader of SeqQ. Taking a request also makes room for
// the next one.
std::optional<GramFunctionRequest> TakeForwarded(int32_t timeoutMs = 10000)
{
    return TakeMessage(AppQueue::SeqQ, AppEvent::SeqTaskEvent, kSeqTaskRequest, timeoutMs);
}

// Leaves the synchronisation task unstarted, so a test can post requests or raise flags first and
// decide itself when they are seen.
void SetUpSyncOnly()
{
    RegisterRecordingGrams();
    CreateControlTaskObjects();
    CreateSupportObjectsOnly();
}

// Reads the answers without waiting. The callers first take the forwarded request, by which time
// an answer must have been given.
uint32_t ReadSync2Menu()
{
    uint32_t flags = 0;
    OsReadEventFlags(GetEventId(AppEvent::Sync2MenuEv), &flags);
    return flags;
}

void RunNotifyIsServedBeforeTimerWhenBothWait()
{
    SetUpSyncOnly();
    // The timer request is posted first, and both are waiting before the task starts. The order
    // that comes out is therefore the task's own order of sources and not the order of arrival.
    PostToSync(AppQueue::Timer2SyncQ, kSyncTaskTimer, MakeControlRequest(kAreaMisc, 40));
    PostToSync(AppQueue::Notify2SyncQ, kSyncTaskNotify, MakeControlRequest(kAreaNotify, 20));
    ASSERT_EQ(StartSyncTask(), 0);
    const auto first = TakeForwarded();
    const auto second = TakeForwarded();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->area, kAreaNotify);
    EXPECT_EQ(second->area, kAreaMisc);
    // The grams must have run in that order as well, not just the forwarding.
    const auto executed = KindGramScript::Get().Of(GramKind::Sync);
    ASSERT_EQ(executed.size(), 2u);
    EXPECT_EQ(executed[0].area, kAreaNotify);
}

TEST(SyncTaskTest, NotifyIsServedBeforeTimerWhenBothWait)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunNotifyIsServedBeforeTimerWhenBothWait());
}

// One request, the result its gram is scripted to give, and the area, function and value that must
// then arrive in SeqQ.
struct SyncResultCase {
    int32_t area;
    uint16_t function;
    uint32_t operation;
    int32_t result;
    Notice forwarded;
};

void RunDispatchResultDecidesWhatIsForwarded()
{
    // Result 933 passes a get through unchanged but turns a set into Menu 2 with value 933, except
    // in the Notify area, where the set passes as well. Result 4 is forwarded with area -1 and all
    // function bits set, result 6 leaves the request as it is, and result 7 becomes Menu 2 with
    // value 7.
    const SyncResultCase cases[] = {
        {kAreaDisplay, 111, kOperationGet, 933, {kAreaDisplay, 111, 0}},
        {kAreaMisc, 111, kOperationSet, 933, {kAreaMenu, 2, 933}},
        {kAreaNotify, 20, kOperationSet, 933, {kAreaNotify, 20, 0}},
        {kAreaSystem, 3, kOperationSet, 4, {-1, 0xFFFFFFFFu, 0}},
        {kAreaSystem, 5, kOperationSet, 6, {kAreaSystem, 5, 0}},
        {kAreaFile, 7, kOperationSet, 7, {kAreaMenu, 2, 7}},
    };
    SetUpSyncOnly();
    ASSERT_EQ(StartSyncTask(), 0);
    for (const SyncResultCase& c : cases) {
        KindGramScript::Get().SetResult(GramKind::Sync, c.area, c.function, c.result);
        PostToSync(AppQueue::Menu2SyncQ, kSyncTaskMenu, MakeControlRequest(c.area, c.function, c.operation));
        const auto forwarded = TakeForwarded();
        ASSERT_TRUE(forwarded);
        EXPECT_EQ(AsNotice(*forwarded), c.forwarded) << c.area << "/" << c.function << " result " << c.result;
    }
    // Result 5 ends the request: the next request is the next forwarded.
    KindGramScript::Get().SetResult(GramKind::Sync, kAreaMisc, 50, 5);
    // Function 50 is posted ahead of 51, so taking 51 next shows that 50 was not forwarded.
    PostToSync(AppQueue::Menu2SyncQ, kSyncTaskMenu, MakeControlRequest(kAreaMisc, 50));
    PostToSync(AppQueue::Menu2SyncQ, kSyncTaskMenu, MakeControlRequest(kAreaMisc, 51));
    const auto next = TakeForwarded();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Function16(), 51);
    // Six cases and the two requests after them make 8 dispatches, so request 50 did run on the
    // master copy although it was not forwarded.
    EXPECT_TRUE(KindGramScript::Get().WaitCount(GramKind::Sync, std::size(cases) + 2));
}

TEST(SyncTaskTest, DispatchResultDecidesWhatIsForwarded)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunDispatchResultDecidesWhatIsForwarded());
}

void RunEachRequesterIsAnsweredOnItsOwnBitAndRelativeMarkIsCleared()
{
    SetUpSyncOnly();
    ASSERT_EQ(StartSyncTask(), 0);
    // The relative mark travels inside the area number. It has to be gone before the dispatch, and
    // the gram must see the plain Misc area.
    GramFunctionRequest menu = MakeControlRequest(kAreaMisc | kAreaRelativeFlag, 12);
    menu.requester = kMenuTaskIdForTest;
    PostToSync(AppQueue::Menu2SyncQ, kSyncTaskMenu, menu);
    ASSERT_TRUE(TakeForwarded());
    // The whole flag word is compared, so an answer on a second bit would fail as well.
    EXPECT_EQ(ReadSync2Menu(), kSync2MenuTaken);
    EXPECT_EQ(KindGramScript::Get().Of(GramKind::Sync).at(0).area, kAreaMisc);

    // The answer bits stay set after being read. A keep mask of 0 drops them all, so the next
    // answer can be seen on its own.
    OsClearEventFlags(GetEventId(AppEvent::Sync2MenuEv), 0);
    GramFunctionRequest shell = MakeControlRequest(kAreaMisc, 13);
    shell.requester = kShellBridgeRequesterId;
    PostToSync(AppQueue::Menu2SyncQ, kSyncTaskMenu, shell);
    ASSERT_TRUE(TakeForwarded());
    EXPECT_EQ(ReadSync2Menu(), kSync2MenuShellDone);

    // Another application task (the display task) is answered on a bit of
    // its own, which neither the menu task nor the shell waits for.
    constexpr int32_t kDisplayTaskIdForTest = kMenuTaskIdForTest + 1;
    // The display task does not run here, so its id is entered by hand. The answer is looked up by
    // comparing the requester with the ids of the application tasks.
    GetTaskIdWord(AppTask::DisplayTask).store(kDisplayTaskIdForTest);
    // The tasks' answer bits start at kSync2MenuFirstTaskAnswer and are shifted by the task's
    // position in AppTask, which gives each task a bit of its own.
    const uint32_t displayBit = kSync2MenuFirstTaskAnswer << static_cast<uint32_t>(AppTask::DisplayTask);
    EXPECT_EQ(SyncAnswerBit(kDisplayTaskIdForTest), displayBit);
    EXPECT_EQ(displayBit & (kSync2MenuTaken | kSync2MenuShellDone), 0u);
    OsClearEventFlags(GetEventId(AppEvent::Sync2MenuEv), 0);
    GramFunctionRequest display = MakeControlRequest(kAreaMisc, 14);
    display.requester = kDisplayTaskIdForTest;
    PostToSync(AppQueue::Menu2SyncQ, kSyncTaskMenu, display);
    ASSERT_TRUE(TakeForwarded());
    EXPECT_EQ(ReadSync2Menu(), displayBit);

    // A requester that is no task is not answered.
    OsClearEventFlags(GetEventId(AppEvent::Sync2MenuEv), 0);
    GramFunctionRequest other = MakeControlRequest(kAreaMisc, 15);
    // This id is one above the display task's and was entered for no task. The request is still
    // forwarded, so only the answer is left out.
    other.requester = kDisplayTaskIdForTest + 1;
    PostToSync(AppQueue::Menu2SyncQ, kSyncTaskMenu, other);
    ASSERT_TRUE(TakeForwarded());
    EXPECT_EQ(ReadSync2Menu(), 0u);
}

TEST(SyncTaskTest, EachRequesterIsAnsweredOnItsOwnBitAndRelativeMarkIsCleared)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunEachRequesterIsAnsweredOnItsOwnBitAndRelativeMarkIsCleared());
}

void RunEmptyMailboxIsReportedAndTheNextPassServesTheRest()
{
    SetUpSyncOnly();
    // In place before the task starts, so the report of the empty mailbox is caught.
    TraceLines trace;
    // The notify bit without a message, and a waiting timer request.
    PostToSync(AppQueue::Timer2SyncQ, kSyncTaskTimer, MakeControlRequest(kAreaMisc, 41));
    // Notify comes before the timer, so the task tries the empty mailbox first. It must report
    // that and still reach timer request 41.
    OsSetEventFlags(GetEventId(AppEvent::SyncTaskEv), kSyncTaskNotify);
    ASSERT_EQ(StartSyncTask(), 0);
    const auto forwarded = TakeForwarded();
    ASSERT_TRUE(forwarded);
    EXPECT_EQ(forwarded->Function16(), 41);
    EXPECT_TRUE(TraceLines::Contains("No Message Queue in TaskOfSync."));
}

TEST(SyncTaskTest, EmptyMailboxIsReportedAndTheNextPassServesTheRest)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunEmptyMailboxIsReportedAndTheNextPassServesTheRest());
}

void RunPowerOutputNoticesBecomeMessagesAndTheCallbackReturnsOnceTaken()
{
    // Code 13 has no message and gives 0.
    const std::pair<int32_t, uint16_t> notices[] = {{1, 902}, {3, 38}, {5, 928}, {8, 909}, {12, 919}, {13, 0}};
    for (const auto& [code, message] : notices) {
        EXPECT_EQ(PowerNoticeMessage(code), message) << code;
    }
    SetUpSyncOnly();
    ASSERT_EQ(StartSyncTask(), 0);
    // The callback blocks until the synchronisation task has taken the request, so it runs on a
    // thread of its own while this one reads SeqQ.
    std::thread power([] { SyncPowerOutput(1, 3); });
    const auto forwarded = TakeForwarded();
    // Joined before the assertion, because a fatal failure returns from the function and
    // destroying a thread that is still joinable ends the process.
    power.join();
    ASSERT_TRUE(forwarded);
    // Kind 1 carries a notice code, and code 3 becomes message 38 as in the table above. Kind 0
    // below passes its value on unmapped, so 4 arrives as Misc 25 with value 4.
    EXPECT_EQ(AsNotice(*forwarded), (Notice{kAreaMenu, 2, 38}));
    EXPECT_EQ(forwarded->origin, 1u);

    std::thread state([] { SyncPowerOutput(0, 4); });
    const auto stateMessage = TakeForwarded();
    state.join();
    ASSERT_TRUE(stateMessage);
    EXPECT_EQ(AsNotice(*stateMessage), (Notice{kAreaMisc, 25, 4}));

    // Kind 2 only asks the display task for a refresh.
    SyncPowerOutput(2, 0);
    // No helper thread is needed for kind 2: it posts no request to wait for, and its flag is set
    // by the time the call returns.
    uint32_t flags = 0;
    OsReadEventFlags(GetEventId(AppEvent::DispTaskEv), &flags);
    EXPECT_EQ(flags & kDispTaskThirtySecond, kDispTaskThirtySecond);
}

TEST(SyncTaskTest, PowerOutputNoticesBecomeMessagesAndTheCallbackReturnsOnceTaken)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunPowerOutputNoticesBecomeMessagesAndTheCallbackReturnsOnceTaken());
}

void RunCallbackGivesUpAfterItsTimeOutAndTheRequestIsStillServed()
{
    SetUpSyncOnly();
    // Shortens the wait, because the first call below is bound to run into its time-out.
    SetSyncAcknowledgeTimeout(50);
    TraceLines trace;
    // The text has 8 characters, and the length passed on leaves out the terminating zero.
    const char block[] = "PM:-12.5";
    SyncInboundReceive(block, 8, 0); // no synchronisation task yet
    EXPECT_TRUE(TraceLines::Contains("inbound request not taken in time"));
    // Giving up ends only the caller's wait. The request stays in the mailbox and is served once
    // the task starts.
    ASSERT_EQ(StartSyncTask(), 0);
    const auto forwarded = TakeForwarded();
    ASSERT_TRUE(forwarded);
    EXPECT_EQ(forwarded->area, kAreaPowerMeter);
    EXPECT_EQ(forwarded->Function16(), 88);
    EXPECT_EQ(forwarded->origin, 1u);
    // The length of the block travels in reserved1, with the bytes themselves in the value area.
    EXPECT_EQ(forwarded->reserved1, 8u);
    EXPECT_EQ(std::memcmp(forwarded->GetValuePointer(), block, 8), 0);
}

TEST(SyncTaskTest, CallbackGivesUpAfterItsTimeOutAndTheRequestIsStillServed)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunCallbackGivesUpAfterItsTimeOutAndTheRequestIsStillServed());
}

// A control task's send into a full mailbox goes through as soon as the
// receiver takes the message before, and gives up after its time-out when
// nobody does, so a stuck receiver cannot stall the sender for ever.
void RunSendIntoAFullMailboxEndsWhenTakenOrAfterItsTimeOut()
{
    SetUpSyncOnly();
    TraceLines trace;
    const GramFunctionRequest first = MakeControlRequest(kAreaMisc, 40);
    const GramFunctionRequest second = MakeControlRequest(kAreaMisc, 41);
    // One message is enough to fill SeqQ, so the next send finds no room.
    ASSERT_EQ(GetQueueFrontEnd(AppQueue::SeqQ).Send(&first, sizeof first), kOsOk);
    EXPECT_EQ(SendWhileMailboxFull(GetSyncTask(), AppQueue::SeqQ, second, 20), kOsErrQueueSend);
    EXPECT_TRUE(TraceLines::Contains("SeqQ still full after 20 ms, request dropped"));

    // Taking the first message on another thread makes room while the second send is already
    // waiting or about to begin.
    std::thread receiver([] {
        GramFunctionRequest taken{};
        OsReceiveQueue(GetQueueId(AppQueue::SeqQ), &taken, sizeof taken, 10000, nullptr, nullptr);
    });
    // The limit of 60 seconds is far above what is needed, so success here means that the send
    // ended because of the free place.
    EXPECT_EQ(SendWhileMailboxFull(GetSyncTask(), AppQueue::SeqQ, second, 60000), kOsOk);
    receiver.join();
    GramFunctionRequest queued{};
    // No waiting time is allowed: once the send has returned kOsOk, the message must already be in
    // the mailbox.
    ASSERT_EQ(OsReceiveQueue(GetQueueId(AppQueue::SeqQ), &queued, sizeof queued, 0, nullptr, nullptr), kOsOk);
    EXPECT_EQ(queued.Function16(), 41);
}

TEST(SyncTaskTest, SendIntoAFullMailboxEndsWhenTakenOrAfterItsTimeOut)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunSendIntoAFullMailboxEndsWhenTakenOrAfterItsTimeOut());
}

// MENU:FUNCtion 7 from the menu side: the master copy's Valid switch makes
// the setting multi-wavelength and closes the project.
void RunMenuFunctionSwitchLandsOnTheMasterCopy()
{
    RegisterBaseGrams();
    RegisterValidGrams();
    RegisterSyncKindGrams();
    RegisterSequenceRequestBlock();
    CreateControlTaskObjects();
    CreateSupportObjectsOnly();
    CGramOfSync& master = GetSyncTask().EnsureContainer();
    // An open project to begin with, so that its closing shows as a change from 2 to 0. The task
    // is not running yet, so the container can be written without its lock.
    master.GetMultiFiberGram()->SetProjectState(2);
    ASSERT_EQ(StartSyncTask(), 0);
    PostToSync(AppQueue::Menu2SyncQ, kSyncTaskMenu, MakeControlRequest(kAreaMenu, 21, kOperationSet, 7));
    const auto forwarded = TakeForwarded();
    ASSERT_TRUE(forwarded);
    EXPECT_EQ(AsNotice(*forwarded), (Notice{kAreaMenu, 21, 7}));
    // The synchronisation task is running now and works on the same container, so the master copy
    // is read under its lock.
    const auto lock = master.LockGuard();
    EXPECT_EQ(master.GetMenuGram()->GetMenuFunction(), 7);
    // Setting 3 is the multi-wavelength one, read straight from the stored acquisition block.
    EXPECT_EQ(static_cast<const AcquisitionBlock*>(master.GetAcquisitionGram()->GetDataBlock())->setting, 3);
    // The stored state: the Valid getter reads the status bits that the
    // acting kinds write.
    EXPECT_EQ(master.GetMultiFiberGram()->CMultiFiberBaseGram::GetProjectState(), 0);
}

TEST(SyncTaskTest, MenuFunctionSwitchLandsOnTheMasterCopy)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunMenuFunctionSwitchLandsOnTheMasterCopy());
}

} // namespace
} // namespace lumidoc::test
