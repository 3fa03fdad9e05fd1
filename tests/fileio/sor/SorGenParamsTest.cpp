/*
 * Exercises reading, writing, sizing and resetting of the general parameters block against byte
 * images built by hand. MakeBlock lays out the fields for either issue, a block initialised first
 * reads them through a CByteReader, and ExpectReadValues compares the getters with what went in.
 * Initialize comes before each Read because an issue 1 block lacks some fields, whose defaults
 * then show through. Writing is checked by serialising a block that was read and comparing the
 * bytes with the source.
 */
#include "fileio/sor/SorGenParams.h"

#include "support/fileio/SorTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sortest::Bytes;

// A GenParams block with the cable ID given, every other text "t".
Bytes MakeBlock(bool issue2, const std::string& cableId)
{
    // Issue 2 differs from issue 1 in three places: the block name in front, the 16-bit fibre type
    // after the fibre ID, and a second 32-bit value after the user offset. A change to the field
    // order must be made here as well as in the block.
    Bytes bytes;
    if (issue2) {
        bytes.Text("GenParams");
    }
    bytes.Raw("FR").Text(cableId).Text("fibre");
    if (issue2) {
        bytes.U16(655);
    }
    bytes.U16(1550).Text("origin").Text("end").Text("code").Raw("RC").I32(-12);
    if (issue2) {
        bytes.I32(345);
    }
    return bytes.Text("ann").Text("note");
}

// Leaves the cable ID to the caller, since its length varies. For issue 1 the fibre type 652 and
// the distance 0 are the defaults set by Initialize, as the bytes hold neither.
void ExpectReadValues(const CSorGeneralParametersBlock& block, bool issue2)
{
    EXPECT_STREQ(block.GetLanguageCode(), "FR");
    EXPECT_STREQ(block.GetFiberId(), "fibre");
    EXPECT_EQ(block.GetFiberType(), issue2 ? 655 : 652);
    EXPECT_EQ(block.GetNominalWavelength(), 1550);
    EXPECT_STREQ(block.GetOriginatingLocation(), "origin");
    EXPECT_STREQ(block.GetTerminatingLocation(), "end");
    EXPECT_STREQ(block.GetCableCode(), "code");
    EXPECT_STREQ(block.GetCurrentDataFlag(), "RC");
    EXPECT_EQ(block.GetUserOffset(), -12);
    EXPECT_EQ(block.GetUserOffsetDistance(), issue2 ? 345 : 0);
    EXPECT_STREQ(block.GetOperator(), "ann");
    EXPECT_STREQ(block.GetComment(), "note");
}

TEST(SorGenParamsTest, ReadsBothIssuesAndCutsLongTexts)
{
    const std::string cableId(50, 'C');
    for (bool issue2 : {true, false}) {
        SCOPED_TRACE(issue2);
        const Bytes bytes = MakeBlock(issue2, cableId);
        CSorGeneralParametersBlock block;
        block.Initialize();
        CByteReader in(bytes.Get());
        ASSERT_TRUE(block.Read(in, issue2, bytes.Size()));
        // The reader must end after the whole block, so the 14 characters of the cable ID beyond
        // the 36 kept are still consumed.
        EXPECT_EQ(in.Position(), bytes.Get().size());
        EXPECT_EQ(block.GetCableId(), std::string(36, 'C'));
        ExpectReadValues(block, issue2);
    }
}

TEST(SorGenParamsTest, FailsWhenTheBlockIsNotItsMapSize)
{
    const Bytes bytes = MakeBlock(true, "cable");
    CSorGeneralParametersBlock block;
    block.Initialize();
    // The bytes are complete in these cases; the size passed alone is wrong, by one either way or
    // negative.
    for (int32_t size : {bytes.Size() - 1, bytes.Size() + 1, -1}) {
        CByteReader in(bytes.Get());
        EXPECT_FALSE(block.Read(in, true, size)) << size;
    }
    // The last text runs past the bytes.
    std::vector<uint8_t> truncated = bytes.Get();
    // Takes away the zero that ends "note", while the size passed below is still that of the full
    // block.
    truncated.pop_back();
    CByteReader in(truncated);
    EXPECT_FALSE(block.Read(in, true, bytes.Size()));
}

TEST(SorGenParamsTest, WritesTheIssue2LayoutThatReadsBack)
{
    CSorGeneralParametersBlock block;
    block.Initialize();
    const Bytes source = MakeBlock(true, "cable");
    CByteReader in(source.Get());
    ASSERT_TRUE(block.Read(in, true, source.Size()));
    const std::vector<uint8_t> image = sortest::Serialise([&](CByteWriter& out) { block.Write(out); });
    EXPECT_EQ(image, source.Get());
    EXPECT_EQ(block.GetWrittenSize(), source.Size());
}

TEST(SorGenParamsTest, WrittenSizeIs33PlusTheSevenTextLengths)
{
    CSorGeneralParametersBlock block;
    block.Initialize();
    // The 33 are 10 for the name and its zero, 2 each for language code, fibre type, wavelength
    // and data flag, 4 for each of the two offsets, and 7 text terminators. After Initialize the
    // seven texts are one space each.
    EXPECT_EQ(block.GetWrittenSize(), 33 + 7);
    block.SetCableId("12345");
    block.SetComment("");
    block.SetOperator(std::string(60, 'o').c_str());
    // The operator counts with the 36 characters kept out of 60, and the empty comment with none,
    // which gives 78.
    EXPECT_EQ(block.GetWrittenSize(), 33 + 5 + 1 + 1 + 1 + 1 + 36 + 0);
}

TEST(SorGenParamsTest, InitializeRestoresTheDefaults)
{
    CSorGeneralParametersBlock block;
    block.Initialize();
    const Bytes bytes = MakeBlock(true, "cable");
    CByteReader in(bytes.Get());
    ASSERT_TRUE(block.Read(in, true, bytes.Size()));
    block.Initialize();
    EXPECT_STREQ(block.GetName(), "GenParams");
    EXPECT_STREQ(block.GetLanguageCode(), "EN");
    for (const char* text : {block.GetCableId(), block.GetFiberId(), block.GetOriginatingLocation(),
                             block.GetTerminatingLocation(), block.GetCableCode(), block.GetOperator(),
                             block.GetComment()}) {
        EXPECT_STREQ(text, " ");
    }
    EXPECT_EQ(block.GetFiberType(), 652);
    EXPECT_EQ(block.GetNominalWavelength(), 1310);
    EXPECT_STREQ(block.GetCurrentDataFlag(), "BC");
    EXPECT_EQ(block.GetUserOffset(), 0);
    EXPECT_EQ(block.GetUserOffsetDistance(), 0);
}

TEST(SorGenParamsTest, SettersCutTextsToTheirField)
{
    CSorGeneralParametersBlock block;
    block.Initialize();
    EXPECT_TRUE(block.SetCableId(std::string(40, 'x').c_str()));
    EXPECT_EQ(block.GetCableId(), std::string(36, 'x'));
    EXPECT_TRUE(block.SetLanguageCode("ENG"));
    EXPECT_STREQ(block.GetLanguageCode(), "EN");
}

TEST(SorGenParamsTest, CurrentDataFlagsConvertBothWays)
{
    struct Case {
        const char* text;
        int32_t index;
    };
    const Case cases[] = {{"CC", 0}, {"BC", 1}, {"RC", 2}, {"OT", 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(CSorGeneralParametersBlock::CurrentDataFlagToIndex(c.text), c.index) << c.text;
        EXPECT_STREQ(CSorGeneralParametersBlock::IndexToCurrentDataFlag(c.index), c.text);
    }
    // An unlisted or empty text falls back to 1, the index of "BC", which is also the flag
    // Initialize sets.
    EXPECT_EQ(CSorGeneralParametersBlock::CurrentDataFlagToIndex("XX"), 1);
    EXPECT_EQ(CSorGeneralParametersBlock::CurrentDataFlagToIndex(""), 1);
    EXPECT_STREQ(CSorGeneralParametersBlock::IndexToCurrentDataFlag(4), "BC");
    EXPECT_STREQ(CSorGeneralParametersBlock::IndexToCurrentDataFlag(-1), "BC");
}

} // namespace
