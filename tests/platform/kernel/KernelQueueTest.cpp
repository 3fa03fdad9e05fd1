/*
 * Checks the message queue calls: sending, receiving, polling, and waiting for a queue to become
 * empty or to have room. Most scenarios send on the test thread and look at the result directly;
 * the blocking ones put the sender or receiver on a thread of its own and join it at the end. The
 * meaning of timeout 0 depends on the slot count: a queue with one slot answers at once, a larger
 * one waits without limit. Several tests use that second form to wait for senders that may not
 * have started yet.
 */
#include "support/platform/kernel/KernelTestSupport.h"

#include <array>
#include <thread>
#include <vector>

namespace {

using QueueTest = KernelTest;

// Fills all 48 bytes with one tag, so a single byte is enough to identify a message, even where
// only the first 32 bytes are sent.
std::array<uint8_t, 48> Message(uint8_t tag)
{
    std::array<uint8_t, 48> m{};
    m.fill(tag);
    return m;
}

TEST_F(QueueTest, OneSlotMailboxHoldsOneMessage)
{
    int32_t q = OsCreateQueueByName("FileQ", 48, 1);
    ASSERT_GT(q, 0);
    auto m = Message(7);
    EXPECT_EQ(OsIsQueueEmpty(q), 1);
    EXPECT_EQ(OsSendQueue(q, m.data(), 48), kOsOk);
    // The last length belongs to the last receive, not the last send: it is 0 here and becomes 48
    // only once the message has been taken.
    EXPECT_EQ(OsGetQueueLastLength(q), 0);
    EXPECT_EQ(OsIsQueueEmpty(q), 0);
    EXPECT_EQ(OsFindFreeQueueSlot(q), 2); // every slot taken: slot count plus 1
    // A send to a full queue fails at once instead of waiting for a slot. After the receive below
    // frees the slot, the same send succeeds.
    EXPECT_EQ(OsSendQueue(q, m.data(), 48), kOsErrQueueSend);

    std::array<uint8_t, 48> out{};
    int32_t received = 0;
    EXPECT_EQ(OsReceiveQueue(q, out.data(), 48, -1, &received, nullptr), kOsOk);
    EXPECT_EQ(received, 48);
    EXPECT_EQ(out, m);
    EXPECT_EQ(OsGetQueueLastLength(q), 48);
    EXPECT_EQ(OsSendQueue(q, m.data(), 48), kOsOk);
}

TEST_F(QueueTest, EmptyOneSlotMailboxWithTimeoutZeroDoesNotWait)
{
    int32_t q = OsCreateQueueByName("EmptyQ", 48, 1);
    std::array<uint8_t, 48> out{};
    int32_t received = 0;
    // With one slot, timeout 0 gives the same answer as a poll.
    EXPECT_EQ(OsReceiveQueue(q, out.data(), 48, 0, &received, nullptr), kOsErrQueueTimeout);
    EXPECT_EQ(OsPollQueue(q, out.data(), 48, &received, nullptr), kOsErrQueueTimeout);
}

TEST_F(QueueTest, LargerMailboxWaitsForEverOnZeroAndKeepsOrder)
{
    int32_t q = OsCreateQueueByName("InboundReceiveQueue", 32, 100);
    ASSERT_GT(q, 0);
    std::thread sender([q] {
        for (uint8_t tag = 1; tag <= 3; ++tag) {
            auto m = Message(tag);
            OsSendQueue(q, m.data(), 32);
        }
    });
    for (uint8_t tag = 1; tag <= 3; ++tag) {
        std::array<uint8_t, 48> out{};
        int32_t received = 0;
        // Timeout 0 on this 100-slot queue waits without limit, so the loop may get here before
        // the sender has sent anything.
        ASSERT_EQ(OsReceiveQueue(q, out.data(), 32, 0, &received, nullptr), kOsOk);
        EXPECT_EQ(out[0], tag);
    }
    sender.join();
}

TEST_F(QueueTest, LengthLimits)
{
    int32_t q = OsCreateQueueByName("LimitQ", 48, 2);
    std::array<uint8_t, 300> big{};
    // The limit is 256 bytes whatever length the queue was created with: here 48 was given, yet
    // 256 is accepted and 257 refused.
    EXPECT_EQ(OsSendQueue(q, big.data(), 257), kOsErrQueueSend);
    EXPECT_EQ(OsSendQueue(q, big.data(), 256), kOsOk);
    int32_t received = 0;
    // Refused receives leave the message in its slot.
    EXPECT_EQ(OsReceiveQueue(q, big.data(), 257, 10, &received, nullptr), kOsErrQueueLength);
    EXPECT_EQ(OsReceiveQueue(q, big.data(), -1, 10, &received, nullptr), kOsErrQueueLength);
    // This succeeds only because the two refused receives above did not use up the message; the
    // queue is empty afterwards.
    EXPECT_EQ(OsReceiveQueue(q, big.data(), 256, 10, &received, nullptr), kOsOk);
    EXPECT_EQ(OsIsQueueEmpty(q), 1);
}

TEST_F(QueueTest, NullMessageIsRefusedUnlessItIsEmpty)
{
    int32_t q = OsCreateQueueByName("NullQ", 48, 2);
    ASSERT_GT(q, 0);
    EXPECT_EQ(OsSendQueue(q, nullptr, 48), kOsErrQueueSend);
    EXPECT_EQ(OsSendQueue(q, nullptr, 1), kOsErrQueueSend);
    // The two refused sends must not have taken a slot.
    EXPECT_EQ(OsIsQueueEmpty(q), 1);
    EXPECT_EQ(OsSendQueue(q, nullptr, 0), kOsOk); // an empty message
    EXPECT_EQ(OsIsQueueEmpty(q), 0);
}

TEST_F(QueueTest, MailboxesWithoutStorageRefuseSends)
{
    auto m = Message(1);
    // 257 slots is one more than the 256 that the ring test below fills. The queue still gets an
    // id, but a send to it fails as it would on a full queue.
    int32_t huge = OsCreateQueueByName("HugeQ", 48, 257);
    EXPECT_EQ(OsSendQueue(huge, m.data(), 48), kOsErrQueueSend);
    int32_t deleted = OsCreateQueueByName("DeletedQ", 48, 1);
    EXPECT_EQ(OsDeleteQueue(deleted), kOsOk);
    EXPECT_EQ(OsSendQueue(deleted, m.data(), 48), kOsErrQueueSend);
    std::array<uint8_t, 48> out{};
    // Even with timeout -1 a deleted queue answers at once; otherwise this line would hang the
    // test.
    EXPECT_EQ(OsReceiveQueue(deleted, out.data(), 48, -1, nullptr, nullptr), kOsErrQueueTimeout);
}

TEST_F(QueueTest, FullRingOf256IsNotMistakenForEmpty)
{
    int32_t q = OsCreateQueueByName("RingQ", 4, 256);
    // After 256 sends into 256 slots, a wrapping write position is back at the read position, just
    // as in an empty queue. The tags 0 to 255 are all different, so the second loop also proves
    // the order.
    for (int i = 0; i < 256; ++i) {
        uint8_t tag = static_cast<uint8_t>(i);
        ASSERT_EQ(OsSendQueue(q, &tag, 1), kOsOk) << i;
    }
    uint8_t tag = 0;
    EXPECT_EQ(OsSendQueue(q, &tag, 1), kOsErrQueueSend);
    EXPECT_EQ(OsIsQueueEmpty(q), 0);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(OsReceiveQueue(q, &tag, 1, 10, nullptr, nullptr), kOsOk);
        EXPECT_EQ(tag, static_cast<uint8_t>(i));
    }
    EXPECT_EQ(OsIsQueueEmpty(q), 1);
}

TEST_F(QueueTest, ConcurrentSendersLoseNothing)
{
    int32_t q = OsCreateQueueByName("Menu2SyncQ-like", 8, 256);
    // 4 senders with 60 messages each make 240, which fits in the 256 slots, so no send can be
    // refused even if the receiver falls far behind.
    constexpr int kSenders = 4;
    constexpr int kEach = 60;
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
        senders.emplace_back([q, s] {
            for (int i = 0; i < kEach; ++i) {
                uint8_t m[2] = {static_cast<uint8_t>(s), static_cast<uint8_t>(i)};
                EXPECT_EQ(OsSendQueue(q, m, 2), kOsOk);
            }
        });
    }
    // Holds the next number expected from each sender. Messages of different senders may mix
    // freely, but those of one sender must arrive as 0, 1, 2 and so on.
    int next[kSenders] = {};
    for (int n = 0; n < kSenders * kEach; ++n) {
        uint8_t m[2] = {};
        ASSERT_EQ(OsReceiveQueue(q, m, 2, 0, nullptr, nullptr), kOsOk);
        // Must stop the test on failure, because the byte is used as an index into next.
        ASSERT_LT(m[0], kSenders);
        EXPECT_EQ(m[1], next[m[0]]++) << "sender " << int(m[0]) << " out of order";
    }
    for (auto& t : senders) {
        t.join();
    }
}

TEST_F(QueueTest, WaitForEmptyEndsWhenTheReceiverTakesTheMessage)
{
    int32_t q = OsCreateQueueByName("WaitEmptyQ", 48, 1);
    EXPECT_EQ(OsWaitQueueEmpty(q, 0), kOsOk);
    auto m = Message(3);
    OsSendQueue(q, m.data(), 48);
    // The message is still unread and no receiver exists yet, so the wait can only run out.
    EXPECT_EQ(OsWaitQueueEmpty(q, 5), kOsErrQueueTimeout);
    std::thread receiver([q] {
        std::array<uint8_t, 48> out{};
        OsReceiveQueue(q, out.data(), 48, -1, nullptr, nullptr);
    });
    EXPECT_EQ(OsWaitQueueEmpty(q, -1), kOsOk);
    receiver.join();
}

// A sender waiting for room is woken by the receiver; a mailbox that can never
// take a message answers at once instead of letting the sender wait.
TEST_F(QueueTest, WaitForRoomEndsWhenASlotIsFreedAndAtOnceWithoutStorage)
{
    int32_t q = OsCreateQueueByName("WaitRoomQ", 48, 1);
    EXPECT_EQ(OsWaitQueueRoom(q, 0), kOsOk);
    auto m = Message(4);
    ASSERT_EQ(OsSendQueue(q, m.data(), 48), kOsOk);
    EXPECT_EQ(OsWaitQueueRoom(q, 5), kOsErrQueueTimeout);
    std::thread receiver([q] {
        std::array<uint8_t, 48> out{};
        OsReceiveQueue(q, out.data(), 48, -1, nullptr, nullptr);
    });
    EXPECT_EQ(OsWaitQueueRoom(q, -1), kOsOk);
    receiver.join();

    // With no slots, room can never appear, so even an unlimited wait has to return an error. Id 0
    // is refused for its range instead.
    int32_t unstored = OsCreateQueueByName("NoStorageQ", 48, 0);
    EXPECT_EQ(OsWaitQueueRoom(unstored, -1), kOsErrQueueSend);
    EXPECT_EQ(OsWaitQueueRoom(0, -1), kOsErrIdRange);
}

} // namespace
