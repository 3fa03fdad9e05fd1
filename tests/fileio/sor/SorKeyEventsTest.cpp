/*
 * Checks how a key event block, made of a header, up to 102 event records and a footer, is read,
 * written and measured. The KeyEvents helper owns the three parts and passes them together to
 * ReadSorKeyEvents and WriteSorKeyEvents, while MakeBlock produces the matching bytes with values
 * derived from the event's index. The central rule is what happens when a file has more events
 * than the array: the count read stays in the header, but the records written are limited to those
 * held.
 */
#include "fileio/sor/SorKeyEvents.h"

#include "support/fileio/SorTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sortest::Bytes;

// Groups the parts that the free functions take separately. The constructor initialises the
// header, the 102 records and the footer, so a test can tell a record that was read from one left
// at its defaults.
struct KeyEvents {
    CSorKeyEventBlockHeader header;
    CSorKeyEventBlock events[102];
    CSorKeyEventBlockFooter footer;

    KeyEvents()
    {
        header.Initialize();
        for (CSorKeyEventBlock& event : events) {
            event.Initialize();
        }
        footer.Initialize();
    }
    bool Read(const std::vector<uint8_t>& bytes, int32_t size, size_t* end = nullptr)
    {
        CByteReader in(bytes);
        const bool ok = ReadSorKeyEvents(in, size, header, events, footer);
        // The position is reported whether or not the read succeeded.
        if (end != nullptr) {
            *end = in.Position();
        }
        return ok;
    }
    std::vector<uint8_t> Write() const
    {
        return sortest::Serialise([this](CByteWriter& out) { WriteSorKeyEvents(out, header, events, footer); });
    }
};

// A block of count events; event i has number i + 1 and a comment of i % 5
// characters; event endAt (when given) is coded as the fibre's end.
Bytes MakeBlock(int count, int endAt = -1)
{
    Bytes bytes;
    bytes.Text("KeyEvents").U16(static_cast<uint16_t>(count));
    for (int i = 0; i < count; ++i) {
        // Event 2, for example, gets number 3, time 2000 and the markers 20 to 24, so a record
        // stored in the wrong slot shows up in its values.
        bytes.U16(static_cast<uint16_t>(i + 1)).I32(1000 * i).U16(350).U16(0xFF9C).I32(-45000);
        bytes.Raw(i == endAt ? "1E9999" : "1F9999").Raw("LS");
        for (int m = 0; m < 5; ++m) {
            bytes.I32(10 * i + m);
        }
        bytes.Text(std::string(static_cast<size_t>(i % 5), 'c'));
    }
    return bytes.I32(12345).I32(1).I32(2).U16(3100).I32(3).I32(4);
}

TEST(SorKeyEventsTest, ReadsEventsAndSummary)
{
    const Bytes bytes = MakeBlock(3);
    KeyEvents block;
    size_t end = 0;
    ASSERT_TRUE(block.Read(bytes.Get(), bytes.Size(), &end));
    EXPECT_EQ(end, bytes.Get().size());
    EXPECT_EQ(block.header.GetKeyEventCount(), 3);
    const CSorKeyEventBlock& event = block.events[2];
    EXPECT_EQ(event.GetEventNumber(), 3);
    EXPECT_EQ(event.GetPropagationTime(), 2000);
    EXPECT_EQ(event.GetAttenuationCoefficient(), 350);
    // The loss is returned as the unsigned 65436 and not as -100, the signed reading of the same
    // 16 bits.
    EXPECT_EQ(event.GetEventLoss(), 0xFF9C);
    EXPECT_EQ(event.GetReflectance(), -45000);
    EXPECT_STREQ(event.GetEventCode(), "1F9999");
    EXPECT_STREQ(event.GetLossMeasurementTechnique(), "LS");
    EXPECT_EQ(event.GetMarkerLocation(4), 24);
    EXPECT_STREQ(event.GetComment(), "cc");
    EXPECT_EQ(block.events[3].GetEventNumber(), 1); // untouched default
    EXPECT_EQ(block.footer.GetEndToEndLoss(), 12345);
    EXPECT_EQ(block.footer.GetEndToEndMarkerPosition(1), 2);
    EXPECT_EQ(block.footer.GetOpticalReturnLoss(), 3100);
    EXPECT_EQ(block.footer.GetOrlMarkerPosition(0), 3);
    EXPECT_EQ(block.footer.GetOrlMarkerPosition(1), 4);
}

// The image holds 102 events: the first 101 and the fibre's end, here the
// file's last event.
TEST(SorKeyEventsTest, KeepsTheFirst101EventsTheEndAndTheFileCount)
{
    const Bytes bytes = MakeBlock(105);
    KeyEvents block;
    size_t end = 0;
    ASSERT_TRUE(block.Read(bytes.Get(), bytes.Size(), &end));
    // The three events that find no slot must still be consumed, or the footer would be read from
    // the middle of a record.
    EXPECT_EQ(end, bytes.Get().size());
    EXPECT_EQ(block.header.GetKeyEventCount(), 105);
    EXPECT_EQ(block.events[100].GetEventNumber(), 101);
    EXPECT_EQ(block.events[101].GetEventNumber(), 105);
    EXPECT_EQ(block.footer.GetEndToEndLoss(), 12345);

    // Written again, the count is that of the records there are.
    const std::vector<uint8_t> image = block.Write();
    // The count sits at offset 10, after the nine letters of "KeyEvents" and their zero.
    EXPECT_EQ(sortest::U16At(image, 10), 102);
    KeyEvents copy;
    ASSERT_TRUE(copy.Read(image, static_cast<int32_t>(image.size())));
    EXPECT_EQ(copy.header.GetKeyEventCount(), 102);
    // The header still says 105 here, so the size calculation must apply the same limit of 102 as
    // the writer.
    EXPECT_EQ(GetSorKeyEventsWrittenSize(block.header, block.events), static_cast<int32_t>(image.size()));
}

// An end the file marks among the events beyond the image's first 101 is
// the one kept.
TEST(SorKeyEventsTest, KeepsTheMarkedEndBeyondTheFirst101Events)
{
    const Bytes bytes = MakeBlock(105, 102);
    KeyEvents block;
    ASSERT_TRUE(block.Read(bytes.Get(), bytes.Size()));
    EXPECT_EQ(block.header.GetKeyEventCount(), 105);
    // Index 102 carries number 103. It takes the last slot although 105 is the file's last event.
    EXPECT_EQ(block.events[101].GetEventNumber(), 103);
    EXPECT_STREQ(block.events[101].GetEventCode(), "1E9999");
}

TEST(SorKeyEventsTest, RefusesBlocksThatDoNotAddUp)
{
    const Bytes three = MakeBlock(3);
    KeyEvents block;
    EXPECT_FALSE(block.Read(three.Get(), three.Size() - 1));
    EXPECT_FALSE(block.Read(three.Get(), three.Size() + 1));

    // A count the bytes cannot hold is refused before any record is read.
    Bytes announced = Bytes().Text("KeyEvents").U16(60000).Append(std::vector<uint8_t>(100, 0));
    KeyEvents other;
    EXPECT_FALSE(other.Read(announced.Get(), announced.Size()));
    // 60000 records of at least 43 bytes cannot fit in the 100 that follow. Reading one of the
    // zero records would have turned the number 1 into 0.
    EXPECT_EQ(other.events[0].GetEventNumber(), 1);

    std::vector<uint8_t> truncated = three.Get();
    // Cuts into the footer's last two values, while the size passed is still that of the whole
    // block.
    truncated.resize(truncated.size() - 5);
    EXPECT_FALSE(block.Read(truncated, three.Size()));
}

TEST(SorKeyEventsTest, WrittenSizeIs12PlusEachEvent43PlusCommentPlus22)
{
    KeyEvents block;
    EXPECT_EQ(GetSorKeyEventsWrittenSize(block.header, block.events), 12 + 22);
    block.header.SetKeyEventCount(3);
    block.events[0].SetComment("");
    block.events[2].SetComment("four");
    // The 12 are the name with its zero and the count. The 43 are 14 for the leading numbers, 6
    // for the code, 2 for the technique, 20 for five markers and 1 for the comment's zero. The
    // middle event keeps its default comment of one character, so the sum is 168.
    const int32_t expected = 12 + (43 + 0) + (43 + 1) + (43 + 4) + 22;
    EXPECT_EQ(GetSorKeyEventsWrittenSize(block.header, block.events), expected);
    const std::vector<uint8_t> image = block.Write();
    ASSERT_EQ(static_cast<int32_t>(image.size()), expected);

    KeyEvents copy;
    ASSERT_TRUE(copy.Read(image, expected));
    EXPECT_STREQ(copy.events[2].GetComment(), "four");
    EXPECT_STREQ(copy.events[1].GetLossMeasurementTechnique(), "2P");
    EXPECT_STREQ(copy.events[1].GetEventCode(), "");
}

TEST(SorKeyEventsTest, EventCodesAreSixBytesPaddedWithZeros)
{
    KeyEvents block;
    block.header.SetKeyEventCount(1);
    block.events[0].SetEventCode("F");
    const std::vector<uint8_t> image = block.Write();
    // The code starts 14 bytes into the record, after number, time, coefficient, loss and
    // reflectance. The explicit length 6 is needed because a string built from the literal alone
    // would stop at the first zero.
    EXPECT_EQ(sortest::TextAt(image, 12 + 14, 6), std::string("F\0\0\0\0\0", 6));
    EXPECT_EQ(sortest::TextAt(image, 12 + 20, 2), "2P");
}

TEST(SorKeyEventsTest, ArrayFieldsRefuseIndexesOutsideThem)
{
    CSorKeyEventBlock event;
    event.Initialize();
    EXPECT_TRUE(event.SetMarkerLocation(4, 9));
    EXPECT_EQ(event.GetMarkerLocation(4), 9);
    // Markers are indexed 0 to 4. Outside that range the setter returns false and the getter gives
    // 0, so a 0 alone does not prove that the index was valid.
    EXPECT_FALSE(event.SetMarkerLocation(5, 9));
    EXPECT_EQ(event.GetMarkerLocation(5), 0);
    CSorKeyEventBlockFooter footer;
    footer.Initialize();
    EXPECT_FALSE(footer.SetEndToEndMarkerPosition(2, 1));
    EXPECT_FALSE(footer.SetOrlMarkerPosition(-1, 1));
    EXPECT_EQ(footer.GetOrlMarkerPosition(2), 0);
    EXPECT_TRUE(event.SetComment(std::string(200, 'k').c_str()));
    EXPECT_EQ(event.GetComment(), std::string(110, 'k'));
}

TEST(SorKeyEventsTest, EventCodeLetters)
{
    const char* letters[] = {"A", "M", "E", "F", "O", "D"};
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_STREQ(CSorKeyEventBlock::EventCodeLetter(i), letters[i]);
    }
    // Indexes past either end give "F", the same letter as index 3, so the result cannot be
    // converted back to the index passed in.
    EXPECT_STREQ(CSorKeyEventBlock::EventCodeLetter(6), "F");
    EXPECT_STREQ(CSorKeyEventBlock::EventCodeLetter(-1), "F");
}

} // namespace
