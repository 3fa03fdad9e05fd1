// The sequence task with the sequence-kind grams: the sequence a posted
// request starts, seen by the workers it posts to.

#include "app/tasks/ControlTaskTestSupport.h"

#include "grams/seq/SeqKindGrams.h"
#include "grams/sync/SyncKindGrams.h"
#include "grams/sync/ValidGrams.h"
#include "params/areas/BaseGrams.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace lumidoc::test {
namespace {

constexpr int32_t kSeqChoiceWaitMs = 10000;

void PostToSeqTask(const GramFunctionRequest& request)
{
    PostTaskMessage(GetQueueId(AppQueue::SeqQ), &request, sizeof request, GetEventId(AppEvent::SeqTaskEvent),
                    kSeqTaskRequest, 1);
}

void RunPrintRunsThePrintSequenceAndBrightnessNone()
{
    RegisterBaseGrams();
    RegisterValidGrams();
    RegisterSyncKindGrams();
    RegisterSeqKindGrams();
    RegisterSequenceRequestBlock();
    CreateControlTaskObjects();
    CreateSupportObjectsOnly();
    // The gram sequence's five workers and the acquisition task.
    SequenceWorkers workers({AppQueue::AnalysisQ, AppQueue::PowerMeterManagerQ, AppQueue::DispQ, AppQueue::FileQ,
                             AppQueue::PrintQ, AppQueue::AcquisitionQ});
    std::mutex mutex;
    std::condition_variable printed;
    bool printTaken = false;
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
    PostToSeqTask(MakeControlRequest(kAreaMisc, 26, kOperationSet, 2));
    PostToSeqTask(MakeControlRequest(kAreaPrint, 2));
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(printed.wait_for(lock, std::chrono::milliseconds(kSeqChoiceWaitMs), [&] { return printTaken; }));
    }
    const std::vector<ReceivedRequest> received = workers.Received();
    EXPECT_EQ(Mailboxes(received), (std::vector<AppQueue>{AppQueue::DispQ, AppQueue::PrintQ}));
    for (const ReceivedRequest& r : received) {
        EXPECT_EQ(r.request.area, kAreaPrint);
    }
    EXPECT_TRUE(GetInstrumentStatus().IsPrinting());
}

TEST(SeqTaskSequenceChoiceTest, PrintRunsThePrintSequenceAndBrightnessNone)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunPrintRunsThePrintSequenceAndBrightnessNone());
}

} // namespace
} // namespace lumidoc::test
