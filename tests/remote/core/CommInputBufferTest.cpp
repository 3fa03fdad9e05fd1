/*
 * Drives the input buffer from both ends: bytes go in through the write area and come out one word
 * at a time, with end marks in the bits above the character. A counting refill stands behind the
 * buffer and shows when it asks for more. The tests follow the end flags through to the words
 * read, then check the refill calls, the limits on room and a buffer with no refill.
 */
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/CommInputBuffer.h"
#include "remote/core/CommInputRefill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>

namespace remote_test {
namespace {

// Counts the refills; each one answers with the given result.
class CountingRefill : public cQXCommInputRefill {
public:
    int WaitAndDispatch() override
    {
        ++calls;
        return answer;
    }
    int calls = 0;
    int answer = 420;
};

void WriteBytes(cQXCommInputBuffer& buffer, const char* bytes)
{
    uint8_t* area = nullptr;
    uint32_t room = 0;
    buffer.WriteArea(&area, &room);
    const uint32_t n = static_cast<uint32_t>(std::strlen(bytes));
    // The fatal assertion leaves only this helper, so nothing is copied beyond the offered room,
    // but the calling test goes on.
    ASSERT_GE(room, n);
    std::memcpy(area, bytes, n);
    buffer.Advance(n);
}

TEST(CommInputBufferTest, EndFlagsMarkTheAppendedLineFeed)
{
    CountingRefill refill;
    auto buffer = std::make_unique<cQXCommInputBuffer>();
    buffer->Init(&refill);
    EXPECT_EQ(buffer->IsEmpty(), 1);
    // The mark is the flag value moved up eight bits: 1 gives 0x100, 8 gives 0x1000, and both
    // together, 9, give 0x1100. One buffer serves all three rounds, so each must leave it empty.
    for (const auto& [flags, mark] : {std::pair{1u, 0x100u}, {8u, 0x1000u}, {9u, 0x1100u}}) {
        WriteBytes(*buffer, "A");
        buffer->MarkEnd(flags);
        EXPECT_EQ(buffer->IsEmpty(), 0);
        uint32_t word = 0;
        ASSERT_EQ(buffer->GetChar(&word), 0);
        EXPECT_EQ(word, uint32_t{'A'});
        ASSERT_EQ(buffer->GetChar(&word), 0);
        EXPECT_EQ(word, '\n' | mark);
        EXPECT_EQ(buffer->IsEmpty(), 1);
    }
    EXPECT_EQ(refill.calls, 0);
}

TEST(CommInputBufferTest, RefillsWhenDryAndOffersRoomOnlyAboveTheThreshold)
{
    CountingRefill refill;
    auto buffer = std::make_unique<cQXCommInputBuffer>();
    buffer->Init(&refill);
    uint32_t word = 0;
    EXPECT_EQ(buffer->GetChar(&word), 420); // nothing buffered: the I/O control is asked
    EXPECT_EQ(refill.calls, 1);

    WriteBytes(*buffer, "XY");
    ASSERT_EQ(buffer->GetChar(&word), 0);
    EXPECT_EQ(refill.calls, 1);
    EXPECT_EQ(buffer->GetChar(&word), 420); // the last byte without end flag asks for more
    // The character is stored even though the refill's 420 is returned, so a nonzero result does
    // not mean that no character came.
    EXPECT_EQ(word, uint32_t{'Y'});
    EXPECT_EQ(refill.calls, 2);

    uint8_t* area = nullptr;
    uint32_t room = 0;
    buffer->WriteArea(&area, &room);
    EXPECT_EQ(room, cQXCommInputBuffer::kSize - 1);
    buffer->Advance(cQXCommInputBuffer::kSize - cQXCommInputBuffer::kWriteThreshold);
    buffer->WriteArea(&area, &room);
    // The space left is now too small to offer, so the room drops to 0 rather than to the small
    // remainder.
    EXPECT_EQ(room, 0u);
    buffer->Advance(cQXCommInputBuffer::kSize); // never past the end
    buffer->MarkEnd(cQXCommInputBuffer::kEndOfMessage);
    EXPECT_EQ(buffer->IsEmpty(), 0);

    auto unattached = std::make_unique<cQXCommInputBuffer>();
    unattached->Init(nullptr);
    EXPECT_EQ(unattached->GetChar(&word), remote_error::kKernelWaitFailed);
}

} // namespace
} // namespace remote_test
