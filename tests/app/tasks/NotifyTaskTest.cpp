// The notify task passes the workers' messages on to the synchronisation
// task in its table order, unchanged.

#include "support/app/tasks/ControlTaskTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace lumidoc::test {
namespace {

void RunAcquisitionMessageGoesFirstByteForByte()
{
    CreateControlTaskObjects();
    CreateSupportObjectsOnly();
    GramFunctionRequest fromFile = MakeWorkerNotice(21, kAreaNotify, 20);
    fromFile.keyWord = 0xA5A5A5A5u;
    fromFile.reserved2 = 77;
    GramFunctionRequest fromAcq = MakeWorkerNotice(11, kAreaNotify, 3, 1234);
    fromAcq.index = 5;
    fromAcq.origin = 0x1234;
    PostWorkerNotice({AppQueue::File2NotifyQ, kNotifyFromFile, 1}, fromFile);
    PostWorkerNotice({AppQueue::Acq2NotifyQ, kNotifyFromAcq, 1}, fromAcq);
    ASSERT_EQ(StartWorkerTask(GetNotifyTask(), AppTask::NotifyTask), 0);
    const auto first = TakeMessage(AppQueue::Notify2SyncQ, AppEvent::SyncTaskEv, kSyncTaskNotify, 10000);
    const auto second = TakeMessage(AppQueue::Notify2SyncQ, AppEvent::SyncTaskEv, kSyncTaskNotify, 10000);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(std::memcmp(&*first, &fromAcq, sizeof fromAcq), 0);
    EXPECT_EQ(std::memcmp(&*second, &fromFile, sizeof fromFile), 0);
    // Both bits were cleared as their mailboxes were served.
    uint32_t flags = 0;
    OsReadEventFlags(GetEventId(AppEvent::NoifyTaskEvent), &flags);
    EXPECT_EQ(flags & kNotifySourceMask, 0u);
}

TEST(NotifyTaskTest, AcquisitionMessageGoesFirstByteForByte)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunAcquisitionMessageGoesFirstByteForByte());
}

} // namespace
} // namespace lumidoc::test
