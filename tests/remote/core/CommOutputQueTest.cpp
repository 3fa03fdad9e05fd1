/*
 * Fills the output queue and checks how its bytes leave over the memory interface, which records
 * the length and end flag of each write. Data is gathered by appending and leaves in parts when
 * the data area is full. SendReply closes the reply with a line feed, while Flush sends the bytes
 * as they stand.
 */
#include "support/remote/core/RemoteCoreTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace remote_core_test;

class CommOutputQueTest : public ::testing::Test {
protected:
    ReplyPath& path = GetReplyPath();
    cQXCommOutputQue& queue = *path.output;
};

TEST_F(CommOutputQueTest, ALongReplyLeavesInFullPartsAndOnlyTheLastCarriesTheEnd)
{
    const std::string reply(300000, 'a');
    ASSERT_EQ(queue.AppendText(reply.data(), static_cast<uint32_t>(reply.size())), 0);
    ASSERT_EQ(queue.SendReply(), 0);
    using Write = std::pair<uint32_t, bool>;
    // The first part fills the area with 196608 bytes. The remaining 103392 and the line feed make
    // 103393, and that part alone carries the end.
    EXPECT_EQ(path.interface.writes, (std::vector<Write>{{196608, false}, {300000 - 196608 + 1, true}}));
    EXPECT_EQ(path.interface.written, reply + "\n");
    EXPECT_TRUE(queue.IsEmpty());
}

TEST_F(CommOutputQueTest, TheMessageAvailableBitFollowsThePendingBytes)
{
    EXPECT_EQ(path.status.ReadStatusByte() & 0x10, 0);
    ASSERT_EQ(queue.AppendText("1", 1), 0);
    EXPECT_EQ(path.status.ReadStatusByte() & 0x10, 0x10);
    ASSERT_EQ(queue.SendReply(), 0);
    EXPECT_EQ(path.status.ReadStatusByte() & 0x10, 0);
}

TEST_F(CommOutputQueTest, UnitsAreByteSwappedWhenAsked)
{
    const uint32_t values[2] = {0x11223344u, 0xA1B2C3D4u};
    // Each four-byte unit is reversed on its own: 0x11223344 lies in memory as 44 33 22 11 on a
    // little-endian machine and goes out as 11 22 33 44.
    ASSERT_EQ(queue.Append(values, sizeof values, true, 4), 0);
    ASSERT_EQ(queue.Flush(true), 0);
    const std::string expected = "\x11\x22\x33\x44\xA1\xB2\xC3\xD4";
    EXPECT_EQ(path.interface.written, expected);
}

// A unit that would straddle the end of the data area is sent with the next part.
TEST_F(CommOutputQueTest, AUnitThatNoLongerFitsIsNotSplit)
{
    // Leaves two free bytes, too few for the four-byte value. The first part therefore goes out
    // short, with 196606 bytes, and the value opens the next one.
    const std::string head(196608 - 2, 'h');
    ASSERT_EQ(queue.AppendText(head.data(), static_cast<uint32_t>(head.size())), 0);
    const uint32_t value = 0x01020304u;
    ASSERT_EQ(queue.Append(&value, 4, true, 4), 0);
    ASSERT_EQ(queue.Flush(true), 0);
    using Write = std::pair<uint32_t, bool>;
    EXPECT_EQ(path.interface.writes, (std::vector<Write>{{196606, false}, {4, true}}));
    EXPECT_EQ(path.interface.written.substr(196606), std::string("\x01\x02\x03\x04", 4));
}

TEST_F(CommOutputQueTest, NewInputBeforeTheReplyInterruptsIt)
{
    ASSERT_EQ(queue.AppendText("42", 2), 0);
    path.interface.RaiseEvents(IoEvent::kDataWaiting);
    // The pending input is noticed before the first write, so no fragment of the reply goes out.
    EXPECT_EQ(queue.SendReply(), 410);
    EXPECT_TRUE(path.interface.written.empty());
}

} // namespace
