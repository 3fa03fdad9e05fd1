/*
 * Creates the kernel objects of the application and checks their ids, the registry entries behind
 * them and the route look-ups that turn a mailbox id into event ids. CreateApplicationQueues does
 * the main work; a few objects outside its set are created by name where a look-up needs them. An
 * object that has not been created has id 0, and several expectations rest on that. The id words
 * and the kernel tables are shared state, so the checks run in fresh processes.
 */
#include "support/platform/kernel/KernelTestSupport.h"

#include "app/sequence/TaskRouteTable.h"
#include "app/startup/ApplicationQueues.h"
#include "app/startup/KernelObjectTable.h"
#include "platform/kernel/OsObjectRegistry.h"

#include <set>
#include <vector>

namespace {

// The mailboxes that CreateApplicationQueues makes, in the order of creation. The refusal check
// depends on this order, and the count of 18 is tested below. SeqQ and DispQ are left out because
// they are created separately.
const std::vector<AppQueue>& MainQueues()
{
    static const std::vector<AppQueue> queues = {
        AppQueue::MenuQ, AppQueue::Comm2SyncQ, AppQueue::FilePrint2SyncQ, AppQueue::Menu2SyncQ,
        AppQueue::Timer2SyncQ, AppQueue::Notify2SyncQ, AppQueue::PowerManager2SyncQ,
        AppQueue::Inbound2SyncQ, AppQueue::ErrorQ, AppQueue::MenuSyncWaitQ, AppQueue::AnalysisQ,
        AppQueue::AcquisitionQ, AppQueue::FileQ, AppQueue::PrintQ, AppQueue::FilePrintQ,
        AppQueue::IpTestQ, AppQueue::FiberScopeQ, AppQueue::UpnpQ};
    return queues;
}

std::vector<AppEvent> MainEvents()
{
    std::vector<AppEvent> events;
    // Walks the enumeration from Sync2MenuEv up to, but not including, UnnamedDone. This works
    // while the values between them are consecutive; a new event added there changes the count of
    // 28 that is asserted later.
    for (size_t i = static_cast<size_t>(AppEvent::Sync2MenuEv);
         i < static_cast<size_t>(AppEvent::UnnamedDone); ++i) {
        events.push_back(static_cast<AppEvent>(i));
    }
    return events;
}

void CheckEveryMainObjectCreated()
{
    EXPECT_EQ(CreateApplicationQueues(), 0);
    COsObjectRegistry* registry = GetOsObjectRegistry();
    std::set<int32_t> queueIds;
    for (AppQueue queue : MainQueues()) {
        const int32_t id = GetQueueId(queue);
        EXPECT_GE(id, 1) << GetQueueName(queue);
        // Compares addresses: the registry must hold the very front end that the rest of the
        // program uses for this mailbox.
        EXPECT_EQ(registry->GetQueue(id), &GetQueueFrontEnd(queue)) << GetQueueName(queue);
        EXPECT_EQ(FindQueueNameById(id), GetQueueName(queue));
        queueIds.insert(id);
    }
    // A set drops duplicates, so two mailboxes with the same id would bring the size below 18.
    EXPECT_EQ(queueIds.size(), 18u);
    // Created in table order: ids are handed out from the top down.
    EXPECT_GT(GetQueueId(AppQueue::MenuQ), GetQueueId(AppQueue::UpnpQ));

    const std::vector<AppEvent> events = MainEvents();
    ASSERT_EQ(events.size(), 28u);
    std::set<int32_t> eventIds;
    for (AppEvent event : events) {
        const int32_t id = GetEventId(event);
        EXPECT_GE(id, 1) << GetEventName(event);
        EXPECT_EQ(registry->GetEvent(id), &GetEventFrontEnd(event)) << GetEventName(event);
        eventIds.insert(id);
    }
    EXPECT_EQ(eventIds.size(), 28u);

    std::set<int32_t> semaphoreIds;
    for (AppSemaphore semaphore :
         {AppSemaphore::AcquisitionSemaphore, AppSemaphore::SyncTaskSemaphore,
          AppSemaphore::InstantaneousInterruptionSemaphore}) {
        EXPECT_GE(GetSemaphoreId(semaphore), 1);
        semaphoreIds.insert(GetSemaphoreId(semaphore));
    }
    EXPECT_EQ(semaphoreIds.size(), 3u);

    // Neither the unnamed mailbox and its done event nor the support objects.
    EXPECT_EQ(GetQueueId(AppQueue::Unnamed), 0);
    EXPECT_EQ(GetEventId(AppEvent::UnnamedDone), 0);
    EXPECT_EQ(GetQueueId(AppQueue::SeqQ), 0);
    EXPECT_EQ(GetEventId(AppEvent::NoifyTaskEvent), 0);
}

TEST(KernelObjectTableTest, CreatesEveryMainObjectWithDistinctIds)
{
    EXPECT_IN_FRESH_PROCESS(CheckEveryMainObjectCreated());
}

void CheckRefusedCreationKeepsItsWord()
{
    // Leave mailbox ids 1 to 5 free: the sixth mailbox and those after it are
    // refused.
    ASSERT_EQ(OsFindFreeQueueId(), kOsQueueTableSize - 1);
    // Takes every id from 6 to the top of the table. The free ids are handed out downwards, so the
    // next five creations get 5, 4, 3, 2 and 1.
    for (int32_t id = 6; id < kOsQueueTableSize; ++id) {
        ASSERT_EQ(OsCreateQueue(id, 48, 1), kOsOk);
    }
    GetQueueIdWord(AppQueue::UpnpQ).store(42); // an earlier value

    // The error is returned although creation went on, as the event and semaphore checks below
    // show.
    EXPECT_EQ(CreateApplicationQueues(), kOsErrNoFreeQueue);
    EXPECT_EQ(GetQueueId(AppQueue::MenuQ), 5);
    // Timer2SyncQ is fifth in the order: MenuQ gets 5, Comm2SyncQ 4, FilePrint2SyncQ 3, Menu2SyncQ
    // 2 and Timer2SyncQ 1. Notify2SyncQ is the first to be refused.
    EXPECT_EQ(GetQueueId(AppQueue::Timer2SyncQ), 1);
    EXPECT_EQ(GetQueueId(AppQueue::Notify2SyncQ), 0);
    EXPECT_EQ(GetQueueId(AppQueue::FileQ), 0);
    // A refused creation does not write the id word, so the 42 stored above is still there. The
    // other refused mailboxes show 0 because that was their value before.
    EXPECT_EQ(GetQueueId(AppQueue::UpnpQ), 42);
    for (AppEvent event : MainEvents()) {
        EXPECT_GE(GetEventId(event), 1) << GetEventName(event);
    }
    EXPECT_GE(GetSemaphoreId(AppSemaphore::InstantaneousInterruptionSemaphore), 1);
}

TEST(KernelObjectTableTest, RefusedCreationKeepsItsWordAndTheRestGoOn)
{
    EXPECT_IN_FRESH_PROCESS(CheckRefusedCreationKeepsItsWord());
}

void CheckRouteLookups()
{
    CreateApplicationQueues();
    // CreateApplicationQueues does not make these two events. They are created by hand so that the
    // DispQ look-ups further down have ids to return.
    CreateNamedEvent(AppEvent::DispTaskEv);
    CreateNamedEvent(AppEvent::Disp2SeqEv);
    // Before "DispQ" and "SeqQ" exist their ids are 0, which "SeqQ" (no
    // events) matches first.
    EXPECT_EQ(TaskRouteTable::FindDoneEvent(GetQueueId(AppQueue::DispQ)), -1);
    CreateNamedQueue(AppQueue::SeqQ);
    // Now the unnamed mailbox's entry is the first with id 0.
    EXPECT_EQ(TaskRouteTable::FindDoneEvent(0), 0);
    EXPECT_EQ(TaskRouteTable::FindWakeEvent(0), -1);

    // The look-up reads the ids in force when it runs.
    CreateNamedQueue(AppQueue::DispQ);
    const int32_t disp = GetQueueId(AppQueue::DispQ);
    EXPECT_EQ(TaskRouteTable::FindDoneEvent(disp), GetEventId(AppEvent::Disp2SeqEv));
    EXPECT_EQ(TaskRouteTable::FindWakeEvent(disp), GetEventId(AppEvent::DispTaskEv));

    struct Case {
        AppQueue queue;
        AppEvent done;
        AppEvent wake;
    };
    // The last row gives -1 twice although its mailbox exists. A mailbox missing from the route
    // table looks the same to the caller as one listed without events, such as SeqQ.
    const Case cases[] = {
        {AppQueue::MenuQ, AppEvent::None, AppEvent::MenuTaskEvent},
        {AppQueue::SeqQ, AppEvent::None, AppEvent::None},
        {AppQueue::AcquisitionQ, AppEvent::Acq2SeqEvent, AppEvent::AcqTaskEvent},
        {AppQueue::AnalysisQ, AppEvent::Analysis2SeqEvent, AppEvent::None},
        {AppQueue::PrintQ, AppEvent::Print2SeqEvent, AppEvent::None},
        {AppQueue::FileQ, AppEvent::File2SeqEvent, AppEvent::None},
        {AppQueue::MenuSyncWaitQ, AppEvent::None, AppEvent::None},
        {AppQueue::FilePrintQ, AppEvent::FilePrint2SeqEvent, AppEvent::None},
        {AppQueue::IpTestQ, AppEvent::IpTest2SeqEvent, AppEvent::None},
        {AppQueue::FiberScopeQ, AppEvent::FiberScope2SeqEvent, AppEvent::FiberScopeTaskEvent},
        {AppQueue::UpnpQ, AppEvent::Upnp2SeqEvent, AppEvent::UpnpTaskEvent},
        {AppQueue::Menu2SyncQ, AppEvent::None, AppEvent::None}, // not in the table
    };
    // Maps None to the -1 that the look-ups return, so that None is not passed to GetEventId.
    const auto id = [](AppEvent event) { return event == AppEvent::None ? -1 : GetEventId(event); };
    for (const Case& c : cases) {
        const int32_t queue = GetQueueId(c.queue);
        EXPECT_EQ(TaskRouteTable::FindDoneEvent(queue), id(c.done)) << GetQueueName(c.queue);
        EXPECT_EQ(TaskRouteTable::FindWakeEvent(queue), id(c.wake)) << GetQueueName(c.queue);
    }
}

TEST(KernelObjectTableTest, RouteLookupsReadTheIdsInForce)
{
    EXPECT_IN_FRESH_PROCESS(CheckRouteLookups());
}

} // namespace
