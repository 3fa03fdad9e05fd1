/*
 * Covers posting requests to a receiver, the elapsed-time helpers and the wait for the RTC alarm.
 * PostTaskMessage holds a message back until the receiver's queue is empty and its event bit is
 * clear, then delivers it and raises the bit. The receiver therefore has to take the message and
 * also clear the bit before the next one arrives.
 */
#include "support/platform/kernel/KernelTestSupport.h"

#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/OsObjectRegistry.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/status/InstrumentStatus.h"

#include <array>
#include <atomic>
#include <thread>

namespace {

using TaskMessagingTest = KernelTest;

// Each instance creates its own queue and event group, so bits and messages left by another test
// do not show up here.
struct Receiver {
    int32_t queue = OsCreateQueueByName("Menu2SyncQ", 48, 1);
    int32_t group = OsCreateEventFlags("SyncTaskEv");
};

// Every byte carries the tag, so a partly copied or mixed message fails the comparison.
std::array<uint8_t, 48> Request(uint8_t tag)
{
    std::array<uint8_t, 48> r{};
    r.fill(tag);
    return r;
}

TEST_F(TaskMessagingTest, PostIntoReadyReceiverReturnsAtOnce)
{
    Receiver rx;
    auto request = Request(1);
    EXPECT_EQ(PostTaskMessage(rx.queue, request.data(), 48, rx.group, 0x1000, -1), kOsOk);
    uint32_t flags = 0;
    OsReadEventFlags(rx.group, &flags);
    EXPECT_EQ(flags, 0x1000u);
    std::array<uint8_t, 48> out{};
    EXPECT_EQ(OsReceiveQueue(rx.queue, out.data(), 48, 0, nullptr, nullptr), kOsOk);
    EXPECT_EQ(out, request);
}

TEST_F(TaskMessagingTest, SecondPostWaitsUntilMessageTakenAndBitCleared)
{
    Receiver rx;
    auto first = Request(1);
    auto second = Request(2);
    ASSERT_EQ(PostTaskMessage(rx.queue, first.data(), 48, rx.group, 0x1000, -1), kOsOk);
    std::atomic<bool> posted{false};
    std::thread sender([&] {
        PostTaskMessage(rx.queue, second.data(), 48, rx.group, 0x1000, -1);
        posted = true;
    });
    std::array<uint8_t, 48> out{};
    ASSERT_EQ(OsReceiveQueue(rx.queue, out.data(), 48, -1, nullptr, nullptr), kOsOk);
    EXPECT_EQ(out, first);
    // Taken but not acknowledged: the bit is still set, so nothing new arrives.
    EXPECT_EQ(OsReceiveQueue(rx.queue, out.data(), 48, 30, nullptr, nullptr), kOsErrQueueTimeout);
    EXPECT_FALSE(posted);
    // The mask names the bits to keep: ~0x1000 is 0xFFFFEFFF, which clears the acknowledge bit
    // alone and releases the sender.
    OsClearEventFlags(rx.group, ~0x1000u);
    ASSERT_EQ(OsReceiveQueue(rx.queue, out.data(), 48, -1, nullptr, nullptr), kOsOk);
    EXPECT_EQ(out, second);
    sender.join();
    // Checked only after the join, because the message can arrive before the sender has stored the
    // flag.
    EXPECT_TRUE(posted);
}

TEST_F(TaskMessagingTest, NoGroupPostsWhenEmptyAndRaisesNothing)
{
    Receiver rx;
    auto request = Request(3);
    // Group 0 means there is no bit to wait for or to raise; only the empty queue counts.
    EXPECT_EQ(PostTaskMessage(rx.queue, request.data(), 48, 0, 0x1000, 20), kOsOk);
    uint32_t flags = 0;
    OsReadEventFlags(rx.group, &flags);
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(OsIsQueueEmpty(rx.queue), 0);
    EXPECT_EQ(PostTaskMessage(0, request.data(), 48, 0, 0, 20), kOsErrIdRange);
    EXPECT_EQ(PostTaskMessage(rx.queue, request.data(), 48, kOsEventTableSize, 1, 20),
              kOsErrIdRange);
}

TEST_F(TaskMessagingTest, AcquisitionElapsedTimeIsZeroWhileRequested)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    // The time runs from this mark, but reads exactly 0.0 as long as the request is set.
    MarkAcqStartTime();
    status.SetAcqRequestA(1);
    EXPECT_EQ(GetAcqElapsedSeconds(), 0.0);
    status.SetAcqRequestA(0);
    EXPECT_GE(GetAcqElapsedSeconds(), 0.0);
    MarkStartTime();
    EXPECT_LT(GetElapsedSeconds(), 1.0);
    EXPECT_EQ(GetRemoteTransferLimit(), 1376256);
    EXPECT_NE(GetRemoteTransferBuffer(), nullptr);
}

TEST_F(TaskMessagingTest, RtcAlarmWait)
{
    int32_t id = 0;
    ASSERT_EQ(CreateRegisteredEvent(&id, &GetRtcIntEvent(), "RtcIntEv"), 0);
    ASSERT_EQ(CreateRegisteredEvent(&id, &GetPowerManagerEvent(), "PowerManagerEv"), 0);
    uint32_t flags = 0;

    EXPECT_FALSE(WaitRtcInterrupt(0));
    GetPowerManagerEvent().ReadFlags(&flags);
    EXPECT_EQ(flags, 0u);

    // A nonzero argument also sets bit 0x1 of the power manager event, even though the wait itself
    // fails; with 0 that event stays untouched.
    EXPECT_FALSE(WaitRtcInterrupt(1));
    GetPowerManagerEvent().ReadFlags(&flags);
    EXPECT_EQ(flags, 0x1u);

    // A signal given before the wait is kept, and the successful wait consumes it, leaving the
    // flags at 0.
    EXPECT_EQ(SignalRtcInterrupt(), 0);
    EXPECT_TRUE(WaitRtcInterrupt(1));
    GetRtcIntEvent().ReadFlags(&flags);
    EXPECT_EQ(flags, 0u);
}

} // namespace
