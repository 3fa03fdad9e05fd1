/*
 * Drives CByteReader and CByteWriter over small byte buffers and checks the rules both cursors
 * keep. Reader tests pull values in order from literal bytes, or from ones built with Bytes, then
 * compare the value, the position and the failed state. Writer tests run the other way and compare
 * the filled buffer, while a writer built without a buffer just counts. A step that does not fit
 * leaves the position where it was and marks the cursor failed, and reads or writes after that are
 * refused, so a caller can check for failure once at the end.
 */
#include "fileio/io/ByteCursor.h"

#include "support/fileio/SorTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using sortest::Bytes;

TEST(ByteReaderTest, ReadsLittleEndianValuesAndFlags)
{
    const std::vector<uint8_t> bytes = {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x02};
    CByteReader in(bytes);
    EXPECT_EQ(in.U16(), 0x1234);
    EXPECT_EQ(in.U32(), 0x12345678u);
    // FE FF FF FF is 0xFFFFFFFE, which is -2 in two's complement.
    EXPECT_EQ(in.I32(), -2);
    // The bytes 00 02 make 0x0200. Its low byte is zero, so the flag has to be judged on the whole
    // 16 bits.
    EXPECT_EQ(in.Flag(), 1); // any non-zero u16
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(ByteReaderTest, ARunOutReadYieldsZeroMovesNothingAndStaysFailed)
{
    const std::vector<uint8_t> bytes = {1, 2, 3};
    CByteReader in(bytes);
    EXPECT_EQ(in.U16(), 0x0201);
    // One byte is left where four are needed. The cursor stays at 2 rather than taking the part
    // that is there.
    EXPECT_EQ(in.I32(), 0);
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(in.Position(), 2u);
    // A read that would fit is refused once the cursor has failed.
    EXPECT_EQ(in.Flag(), 0);
    EXPECT_EQ(in.Position(), 2u);
}

TEST(ByteReaderTest, TextsAreCutToTheirFieldAndTheCursorMovesPastTheWholeText)
{
    const Bytes bytes = Bytes().Text("ABCDEFGH").Text("").U16(7);
    CByteReader in(bytes.Get());
    char field[5] = "zzzz";
    in.Text(field);
    EXPECT_STREQ(field, "ABCD");
    // Eight letters and the zero byte make 9, although the field kept just four letters. Stopping
    // at the cut would make the next read start inside the text.
    EXPECT_EQ(in.Position(), 9u);
    in.Text(field);
    EXPECT_STREQ(field, "");
    EXPECT_EQ(in.U16(), 7);
    EXPECT_FALSE(in.Failed());
}

TEST(ByteReaderTest, ATextWithoutItsZeroByteFails)
{
    const Bytes bytes = Bytes().Raw("ABC");
    CByteReader in(bytes.Get());
    char field[8] = "old";
    in.Text(field);
    EXPECT_TRUE(in.Failed());
    EXPECT_STREQ(field, "");
    EXPECT_EQ(in.Position(), 0u);

    CByteReader skipping(bytes.Get());
    skipping.SkipText();
    EXPECT_TRUE(skipping.Failed());
}

TEST(ByteReaderTest, FixedTextsTakeExactlyTheirWidth)
{
    // width is how many input bytes are taken; fieldSize is the room in the destination,
    // terminator included. The two are independent.
    struct Case {
        std::vector<uint8_t> bytes;
        size_t width;
        size_t fieldSize;
        const char* expected;
    };
    const Case cases[] = {
        {{'k', 'm', 'X'}, 2, 3, "km"},         // no terminator needed
        {{'F', 0, 'X', 'Y', 0, 0}, 6, 7, "F"},  // stops at a zero byte
        {{'A', 'B', 'C', 'D'}, 4, 4, "ABC"},    // cut to the field
        {{'A', 'B', 'C', 'D'}, 4, 1, ""},       // room for the terminator only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        CByteReader in(c.bytes);
        char field[8];
        // The filler is non-zero, so the terminator that EXPECT_STREQ relies on has to come from
        // FixedText itself.
        std::memset(field, 'q', sizeof field);
        in.FixedText(field, c.fieldSize, c.width);
        EXPECT_STREQ(field, c.expected);
        EXPECT_EQ(in.Position(), c.width);
        EXPECT_FALSE(in.Failed());
    }
    const std::vector<uint8_t> shortBytes = {'A'};
    CByteReader in(shortBytes);
    char field[4] = "old";
    // Two bytes are wanted and one is there. The failed read still empties the field, so "old"
    // cannot pass for data.
    in.FixedText(field, 2);
    EXPECT_TRUE(in.Failed());
    EXPECT_STREQ(field, "");
}

TEST(ByteReaderTest, HasRoomForChecksCountsWithoutOverflow)
{
    const std::vector<uint8_t> bytes(10);
    CByteReader in(bytes);
    EXPECT_TRUE(in.HasRoomFor(5, 2));
    // Zero items need no room, whatever the item size.
    EXPECT_TRUE(in.HasRoomFor(0, 43));
    EXPECT_FALSE(in.Failed());
    EXPECT_FALSE(in.HasRoomFor(std::numeric_limits<size_t>::max(), 2));
    // A refused count fails the cursor itself, not just the one check.
    EXPECT_TRUE(in.Failed());

    CByteReader other(bytes);
    // Six items of 2 bytes need 12 and the span has 10; five of them, as above, fit exactly.
    EXPECT_FALSE(other.HasRoomFor(6, 2));
    EXPECT_TRUE(other.Failed());
}

TEST(ByteReaderTest, MovesBothWaysInsideTheSpanOnly)
{
    const std::vector<uint8_t> bytes(10);
    // The second argument is the start offset. 4 + 6 = 10 is the end of the span, which is still a
    // valid position.
    CByteReader in(bytes, 4);
    in.MoveBy(6);
    EXPECT_EQ(in.Position(), 10u);
    in.MoveBy(-10);
    EXPECT_EQ(in.Position(), 0u);
    EXPECT_FALSE(in.Failed());
    in.MoveBy(-1);
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(in.Position(), 0u);

    CByteReader forward(bytes);
    forward.MoveBy(11);
    EXPECT_TRUE(forward.Failed());
    CByteReader extreme(bytes, 5);
    // The lowest int64_t has no positive counterpart, so working out the distance by negating it
    // would overflow.
    extreme.MoveBy(std::numeric_limits<int64_t>::min());
    EXPECT_TRUE(extreme.Failed());
    // Offset 11 lies past the end of 10 bytes, so the cursor is failed from construction.
    CByteReader outside(bytes, 11);
    EXPECT_TRUE(outside.Failed());
}

TEST(ByteReaderTest, ConsumedExactlyComparesTheDistanceMoved)
{
    const std::vector<uint8_t> bytes(8);
    CByteReader in(bytes, 2);
    in.I32();
    EXPECT_TRUE(in.ConsumedExactly(2, 4));
    EXPECT_FALSE(in.ConsumedExactly(2, 5));
    EXPECT_FALSE(in.ConsumedExactly(2, -4));
    // The cursor stands at 6 with two bytes left, so this read fails. The distance from 2 is still
    // 4, yet ConsumedExactly now says no: failure outweighs a matching distance.
    in.I32();
    EXPECT_TRUE(in.Failed());
    EXPECT_FALSE(in.ConsumedExactly(2, 4));
}

TEST(ByteWriterTest, WritesLittleEndianValuesTextsAndFixedTexts)
{
    // The 0xAA filler tells the zeros written as padding from bytes that were not touched.
    std::vector<uint8_t> buffer(32, 0xAA);
    CByteWriter out(buffer);
    out.U16(0x1234);
    out.I32(-2);
    // A non-zero flag is stored as 1, so 7 comes out as 01 00.
    out.Flag(7);
    out.Text("ab");
    out.FixedText("F", 6);
    out.FixedText("TOOLONG", 2);
    EXPECT_FALSE(out.Failed());
    // 2 + 4 + 2 + 3 + 6 + 2 = 19 bytes. The last text fills its width of 2 with "TO" and gets no
    // terminator.
    const std::vector<uint8_t> expected = {0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 'a', 'b',
                                           0,    'F',  0,    0,    0,    0,    0, 'T', 'O'};
    ASSERT_EQ(out.Position(), expected.size());
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 19), expected);
    EXPECT_EQ(out.Written().size(), expected.size());
}

TEST(ByteWriterTest, AWriteThatDoesNotFitFailsAndWritesNothing)
{
    std::vector<uint8_t> buffer(5, 0xAA);
    CByteWriter out(buffer);
    out.U16(1);
    out.I32(2);
    EXPECT_TRUE(out.Failed());
    EXPECT_EQ(out.Position(), 2u);
    // Three bytes were free for a four-byte value; the untouched filler shows that no part of it
    // was stored.
    EXPECT_EQ(buffer[2], 0xAA);
    out.U16(3); // refused once failed, though it would fit
    EXPECT_EQ(out.Position(), 2u);
}

TEST(ByteWriterTest, ACountingWriterMeasuresWithoutStoring)
{
    CByteWriter counter;
    counter.Text("GenParams");
    counter.I32(0);
    counter.FixedText("x", 16);
    EXPECT_EQ(counter.Position(), 10u + 4u + 16u);
    EXPECT_FALSE(counter.Failed());
    EXPECT_TRUE(counter.Written().empty());
    // "Cksum" with its zero byte takes 6 and the U16 takes 2.
    EXPECT_EQ(MeasureWrite([](CByteWriter& out) { out.Text("Cksum"); out.U16(0); }), 8);
}

} // namespace
