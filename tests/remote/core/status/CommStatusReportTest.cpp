#include "support/remote/core/RemoteCoreTestSupport.h"

#include "platform/status/InstrumentStatus.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace remote_core_test;

class CommStatusReportTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        GetInstrumentStatus().SetRealtimeRunning(false);
        cQXCommStatusReport::RemoveFromStatusBlockList(&status);
        SetRemoteStatusHook(nullptr);
    }

    ReplyPath& path = GetReplyPath();
    cQXCommStatusReport& status = path.status;
};

TEST_F(CommStatusReportTest, PowerOnIsReadOnceAndTheRequestEnableDropsBit6)
{
    EXPECT_EQ(status.ReadAndClearStandardEvent(), 0x80);
    EXPECT_EQ(status.ReadAndClearStandardEvent(), 0);
    status.SetServiceRequestEnable(0xFF);
    EXPECT_EQ(status.ReadServiceRequestEnable(), 0xBF);
}

TEST_F(CommStatusReportTest, ARisingInstrumentBitReachesTheStatusByte)
{
    ASSERT_TRUE(cQXCommStatusReport::AddToStatusBlockList(&status));
    status.SetFilter(0, 0, kFilterRising);
    status.SetEventEnable(0, 1);
    GetInstrumentStatus().SetRealtimeRunning(true);
    EXPECT_EQ(status.ReadCondition(0) & 1, 1);
    EXPECT_EQ(status.ReadStatusByte() & 0x48, 0x08);
    status.SetServiceRequestEnable(0x08);
    EXPECT_EQ(status.ReadStatusByte() & 0x48, 0x48);
    EXPECT_EQ(status.SerialPoll() & 0x40, 0x40);
    EXPECT_EQ(status.SerialPoll() & 0x40, 0);
    EXPECT_EQ(status.ReadAndClearEvent(0), 1);
    EXPECT_EQ(status.ReadStatusByte() & 0x08, 0);
}

TEST_F(CommStatusReportTest, WithEveryFilterAtNeverOnlyTheConditionChanges)
{
    ASSERT_TRUE(cQXCommStatusReport::AddToStatusBlockList(&status));
    status.SetEventEnable(0, 0xFFFF);
    GetInstrumentStatus().SetRealtimeRunning(true);
    EXPECT_EQ(status.ReadCondition(0) & 1, 1);
    EXPECT_EQ(status.ReadAndClearEvent(0), 0);
    EXPECT_EQ(status.ReadStatusByte() & 0x08, 0);
}

TEST_F(CommStatusReportTest, FallingAndBothFiltersAndOutOfRangeIndexes)
{
    status.SetFilter(2, 3, kFilterFalling);
    status.SetFilter(2, 4, kFilterBoth);
    status.UpdateCondition(2, 0x18, false);
    EXPECT_EQ(status.ReadAndClearEvent(2), 0x10);
    status.UpdateCondition(2, 0x18, true);
    EXPECT_EQ(status.ReadAndClearEvent(2), 0x18);
    EXPECT_EQ(status.ReadFilter(4, 0), kFilterNever);
    EXPECT_EQ(status.ReadFilter(0, 16), kFilterNever);
    status.SetEventEnable(7, 1);
    EXPECT_EQ(status.ReadEventEnable(7), 0);
}

TEST_F(CommStatusReportTest, ClearStatusKeepsErrorAndMessageAvailable)
{
    status.SetStandardEventEnable(0xFF);
    status.UpdateStatusByteLocked(0x04 | 0x10, false);
    status.SetEventEnable(2, 1);
    status.SetEventBits(2, 1, false);
    EXPECT_EQ(status.ReadStatusByte(), 0x04 | 0x10 | 0x20 | 0x02);
    status.ClearStatus();
    EXPECT_EQ(status.ReadStatusByte(), 0x04 | 0x10);
    EXPECT_EQ(status.ReadAndClearStandardEvent(), 0);
}

TEST_F(CommStatusReportTest, StatusByteChangesAreNoticedOnTheInterface)
{
    status.SetServiceRequestEnable(0x04);
    status.UpdateStatusByteLocked(0x04, false);
    status.UpdateStatusByteLocked(0x04, true);
    using Notice = std::array<int32_t, 2>;
    EXPECT_EQ(path.interface.notices, (std::vector<Notice>{{1, 0x44}, {-1, 0}}));
}

TEST_F(CommStatusReportTest, WaitEventEndsWhenTheEventBitArrives)
{
    status.SetFilter(0, 2, kFilterRising);
    std::atomic<int> result{1};
    std::thread waiter([&] { result = status.WaitEvent(0x4, -1); });
    status.SetConditionBits(0x4, false);
    waiter.join();
    EXPECT_EQ(result, 0);
}

TEST_F(CommStatusReportTest, WaitEventEndsWhenItsLimitRunsOut)
{
    // Mask 0 never finds a common bit.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(status.WaitEvent(0, 50), kStatusWaitRanOut);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    status.SetFilter(0, 2, kFilterRising);
    status.SetConditionBits(0x4, false);
    EXPECT_EQ(status.WaitEvent(0x4, 0), 0);
}

TEST_F(CommStatusReportTest, AnInterfaceEventInterruptsAWait)
{
    status.SetOverlapMask(0);
    status.SetConditionBits(0x1, false);
    path.interface.RaiseEvents(IoEvent::kDeviceClear);
    EXPECT_EQ(status.WaitOverlap(), kStatusWaitInterrupted);
    status.SetOverlapMask(0xFFFF);
    EXPECT_EQ(status.WaitOverlap(), 0);
}

TEST_F(CommStatusReportTest, OperationCompleteQueryAnswersOnceNothingIsPending)
{
    path.format.StartResponse();
    EXPECT_EQ(status.QueryOpc(), 0);
    EXPECT_EQ(status.WaitOperations(kUnitQuery), 0);
    status.SetConditionBits(0x1, false);
    EXPECT_EQ(status.QueryOpc(), 0);
    EXPECT_EQ(status.WaitOperations(kUnitCommand), 0);
    status.SetConditionBits(0x1, true);
    EXPECT_EQ(status.WaitOperations(kUnitQuery), 0);
    ASSERT_EQ(path.output->SendReply(), 0);
    EXPECT_EQ(path.interface.written, "1;1\n");
}

} // namespace
