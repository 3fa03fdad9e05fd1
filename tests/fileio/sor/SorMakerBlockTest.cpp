/*
 * Covers the special block, a container whose map lists named sub-blocks with a revision and a
 * size, followed by their bodies in the same order. MakeSpecial and the body builders produce
 * images for chosen revisions, and the SorSpecialTest fixture reads them and can write a block and
 * read it back. A read can succeed and still raise the mismatch flag, which marks content that was
 * skipped or cut; it fails when the map or a size leads outside the bytes. For writing, LayOut
 * comes first and fills the map and the outer entry, whose size must equal the bytes that Write
 * produces.
 */
#include "fileio/sor/SorMakerBlock.h"

#include "fileio/io/FileErrorCode.h"
#include "fileio/sor/SorMap.h"

#include "support/fileio/SorTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using sortest::Bytes;

// Describes one sub-block for MakeSpecial: its map entry and its body. The name in the entry and
// the name that begins the body are set separately.
struct SubBlockBytes {
    std::string name;
    uint16_t revision;
    Bytes body;           // the sub-block with its name
    // Changes the size claimed in the map and leaves the body alone, so a test can make an entry
    // point past the end or carry a negative size.
    int32_t sizeAdjust = 0; // added to the entry's size
};

// A special block holding the sub-blocks in order.
Bytes MakeSpecial(const std::vector<SubBlockBytes>& subBlocks)
{
    // Entries and bodies are collected apart because the whole map precedes the first body. The
    // header's size covers the entries plus the 2 bytes of the count, and the count includes the
    // map itself: four sub-blocks are announced as 5.
    Bytes entries;
    Bytes bodies;
    for (const SubBlockBytes& s : subBlocks) {
        entries.Text(s.name).U16(s.revision).I32(s.body.Size() + s.sizeAdjust);
        bodies.Append(s.body.Get());
    }
    return Bytes()
        .Text("QuentaraSpecial")
        .U16(110)
        .I32(entries.Size() + 2)
        .U16(static_cast<uint16_t>(subBlocks.size() + 1))
        .Append(entries.Get())
        .Append(bodies.Get());
}

// Revision 100 ends after the three texts; the label part belongs to revision 101. The suffix flag
// has an effect only together with labels, since the suffix fields follow a flag inside that part.
Bytes MiscBody(bool labels, bool suffix)
{
    Bytes body = Bytes().Text("MiscParams").Text("WorldWide").Text("GI").Text("second");
    if (labels) {
        body.Text("WL+No").Text("label").U16(17).U16(suffix ? 1 : 0);
        if (suffix) {
            body.Text("a-d").U16(3);
        }
    }
    return body;
}

// Revisions add fields at the end and change nothing before them, so the tests are cumulative:
// revision 103 also writes what 101 and 102 added. In the common part a 1 precedes the cursor
// point 777, and the 0 after "LSA" says that no free marker points follow.
Bytes AnalysisBody(uint16_t revision)
{
    Bytes body = Bytes().Text("AnalysisParams").U16(31000).I32(40000).I32(30000).I32(45000).U16(1);
    body.I32(1500).I32(35000).Text("RefEvent").I32(9).U16(1).I32(777).Text("LSA").U16(0).Text("TPA");
    if (revision >= 101) {
        body.I32(2500).U16(1);
    }
    if (revision >= 102) {
        body.I32(21000);
    }
    if (revision >= 103) {
        body.I32(1100).I32(11000);
    }
    if (revision >= 104) {
        body.I32(1600);
    }
    return body;
}

Bytes AcqBody(uint16_t revision, const char* unit, uint16_t listCount = 2)
{
    Bytes body = Bytes().Text("AcqParams").Text("Average").Text("HighSpeed").U16(1).U16(1).Text("Auto").U16(1);
    body.I32(42).U16(1).U16(0).Text(unit);
    // The unit decides whether a code text follows: a count code after "Index", a time code after
    // "Time", and nothing after another unit.
    if (std::string(unit) == "Index") {
        body.Text("12");
    } else if (std::string(unit) == "Time") {
        body.Text("3min");
    }
    body.U16(1);
    if (revision >= 101) {
        body.U16(5).U16(6).I32(7);
    }
    if (revision >= 102) {
        body.U16(1).U16(0);
    }
    if (revision >= 103) {
        body.I32(8);
    }
    // The list is preceded by its count, and its entries are 100, 101 and so on, so entry 5 must
    // read back as 105.
    if (revision >= 104) {
        body.U16(listCount);
        for (uint16_t i = 0; i < listCount; ++i) {
            body.U16(static_cast<uint16_t>(100 + i));
        }
    }
    return body;
}

// Googletest builds a new fixture for each test, so no test sees the block another one changed.
// SetUp puts the block at its defaults; tests that read several images in a loop call Initialize
// again themselves.
class SorSpecialTest : public ::testing::Test {
protected:
    void SetUp() override { special->Initialize(); }

    // Reads the bytes; true when the read kept inside them and ended at their end.
    bool Read(const Bytes& bytes, bool dataPointsRead = false)
    {
        // Cleared first, so that a second read within one test reports its own result and not that
        // of the first.
        mismatch = false;
        CByteReader in(bytes.Get());
        return special->Read(in, dataPointsRead, mismatch) && in.Position() == bytes.Get().size();
    }

    // Lays out, writes and reads back into a fresh object.
    std::vector<uint8_t> WriteAndReadBack(CSorQuentaraSpecialBlock& copy, bool labelSettings = false,
                                          bool viewFlag = true)
    {
        CSorMapBlock entry;
        entry.Initialize();
        // EXPECT is used here because the ASSERT macros return without a value and so cannot stand
        // in a function that returns the image.
        EXPECT_EQ(special->LayOut(labelSettings, viewFlag, entry), 0);
        const std::vector<uint8_t> image = sortest::Serialise([&](CByteWriter& out) { special->Write(out); });
        EXPECT_EQ(entry.GetSize(), static_cast<int32_t>(image.size()));
        copy.Initialize();
        bool copyMismatch = false;
        CByteReader in(image);
        EXPECT_TRUE(copy.Read(in, false, copyMismatch));
        EXPECT_FALSE(copyMismatch);
        EXPECT_EQ(in.Position(), image.size());
        return image;
    }

    std::unique_ptr<CSorQuentaraSpecialBlock> special = std::make_unique<CSorQuentaraSpecialBlock>();
    // Set by Read for content it could not take over in full, such as an unknown name, a newer
    // revision, a wrong size or too many entries. The read itself still succeeds in those cases.
    bool mismatch = false;
};

TEST_F(SorSpecialTest, ReadsSubBlocksByNameAndRevision)
{
    const Bytes bytes = MakeSpecial({
        {"MiscParams", 101, MiscBody(true, true)},
        {"AnalysisParams", 104, AnalysisBody(104)},
        {"AcqParams", 104, AcqBody(104, "Index")},
        {"SetupParams", 100, Bytes().Text("SetupParams").I32(15000)},
    });
    ASSERT_TRUE(Read(bytes));
    EXPECT_FALSE(mismatch);
    // Four sub-blocks plus the map itself.
    EXPECT_EQ(special->GetMapBlockHeader()->GetBlockCount(), 5);
    EXPECT_STREQ(special->GetMapBlock(2)->GetName(), "AcqParams");

    const auto* misc = special->GetMiscParametersBlock();
    EXPECT_STREQ(misc->GetInstrumentVariant(), "WorldWide");
    EXPECT_EQ(misc->GetHasLabelSettings(), 1);
    EXPECT_STREQ(misc->GetLabelFormat(), "WL+No");
    EXPECT_EQ(misc->GetLabelNumber(), 17);
    EXPECT_STREQ(misc->GetLabelSuffixRange(), "a-d");
    EXPECT_EQ(misc->GetLabelSuffixPosition(), 3);

    const auto* analysis = special->GetAnalysisParametersBlock();
    EXPECT_STREQ(analysis->GetDistanceReference(), "RefEvent");
    EXPECT_EQ(analysis->GetCursorPoint(), 777);
    EXPECT_STREQ(analysis->GetFreeMarkerApproximation(), "LSA");
    // The image says that no free marker points follow, so the points stay at -1.
    EXPECT_EQ(analysis->GetFreeMarkerPoint(0), -1);
    EXPECT_EQ(analysis->GetHasAdapterValues(), 1);
    EXPECT_EQ(analysis->GetAdapterValue(), 2500);
    EXPECT_EQ(analysis->GetEventTableThreshold6(), 1600);

    const auto* acq = special->GetAcquisitionParametersBlock();
    // This is the code's text "12" as stored, not its index in the code table.
    EXPECT_STREQ(acq->GetAverageCountCode(), "12");
    EXPECT_EQ(acq->GetAcqFlag1(), 1);
    EXPECT_STREQ(acq->GetSettingMode(), "Auto");
    EXPECT_EQ(acq->GetValueListCount(), 2);
    EXPECT_EQ(acq->GetValueListEntry(1), 101);
    EXPECT_EQ(special->GetSetupParametersBlock()->GetPointCount(), 15000);
}

TEST_F(SorSpecialTest, AMiscParamsOfRevision100KeepsItsLabelSettings)
{
    auto* misc = special->GetMiscParametersBlock();
    ASSERT_TRUE(Read(MakeSpecial({{"MiscParams", 100, MiscBody(false, false)}})));
    EXPECT_FALSE(mismatch);
    EXPECT_STREQ(misc->GetSecondIdText(), "second");
    EXPECT_EQ(misc->GetHasLabelSettings(), 0);
    EXPECT_STREQ(misc->GetLabelFormat(), "Comment+No");

    CSorMapBlock entry;
    ASSERT_EQ(special->LayOut(misc->GetHasLabelSettings() != 0, true, entry), 0);
    EXPECT_EQ(special->GetMapBlock(0)->GetRevision(), 100);
    // 14 for the name and the four terminating zeros, then "WorldWide", "GI" and "second": 31
    // bytes. No label field is counted because the layout was asked for without label settings.
    EXPECT_EQ(special->GetMapBlock(0)->GetSize(), 14 + 9 + 2 + 6);
}

TEST_F(SorSpecialTest, AnOlderAnalysisParamsGetsTheMissingDefaults)
{
    // Each row lists what must be found after reading that revision. Going down the rows, one more
    // group changes from its default to the value in the bytes, for example threshold 3 from 20000
    // to 21000 at revision 102.
    struct Case {
        uint16_t revision;
        uint8_t hasAdapter;
        int32_t adapterValue, threshold3, threshold4, threshold5, threshold6;
    };
    const Case cases[] = {
        {100, 0, 3000, 20000, 1000, 10000, 1500},
        {101, 1, 2500, 20000, 1000, 10000, 1500},
        {102, 1, 2500, 21000, 1000, 10000, 1500},
        {103, 1, 2500, 21000, 1100, 11000, 1500},
        {104, 1, 2500, 21000, 1100, 11000, 1600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revision);
        special->Initialize();
        auto* analysis = special->GetAnalysisParametersBlock();
        // Puts in values that are neither the defaults nor those in the image. An older revision
        // must therefore bring the defaults back and not just leave the fields alone.
        analysis->SetEventTableThreshold3(1);
        analysis->SetEventTableThreshold6(1);
        ASSERT_TRUE(Read(MakeSpecial({{"AnalysisParams", c.revision, AnalysisBody(c.revision)}})));
        EXPECT_FALSE(mismatch);
        EXPECT_EQ(analysis->GetHasAdapterValues(), c.hasAdapter);
        EXPECT_EQ(analysis->GetAdapterValue(), c.adapterValue);
        EXPECT_EQ(analysis->GetEventTableThreshold3(), c.threshold3);
        EXPECT_EQ(analysis->GetEventTableThreshold4(), c.threshold4);
        EXPECT_EQ(analysis->GetEventTableThreshold5(), c.threshold5);
        EXPECT_EQ(analysis->GetEventTableThreshold6(), c.threshold6);
    }
}

TEST_F(SorSpecialTest, ANewerSubBlockIsReadAsFarAsKnownAndSkipped)
{
    Bytes newer = AcqBody(104, "Unknown");
    // Stands for a field added by a later revision. The reader takes the fields known from
    // revision 104 and uses the entry's size to pass these two bytes, which the correct 321 in the
    // next sub-block confirms.
    newer.U16(0xBEEF);
    const Bytes bytes = MakeSpecial({
        {"AcqParams", 105, newer},
        {"SetupParams", 100, Bytes().Text("SetupParams").I32(321)},
    });
    ASSERT_TRUE(Read(bytes));
    EXPECT_TRUE(mismatch);
    const auto* acq = special->GetAcquisitionParametersBlock();
    EXPECT_EQ(acq->GetHasValueList(), 1);
    EXPECT_EQ(acq->GetValueListEntry(1), 101);
    EXPECT_EQ(special->GetSetupParametersBlock()->GetPointCount(), 321);
}

TEST_F(SorSpecialTest, UnknownOrMisSizedSubBlocksAreSkippedByTheirSize)
{
    // The values 1 to 5 are all different, so a start that is off by one field shows. The flag is
    // 0 because the default is 1, and a 0 found afterwards can only come from these bytes.
    const Bytes view = Bytes().Text("ViewParams").I32(1).I32(2).I32(3).I32(4).I32(5).U16(0);
    struct Case {
        const char* what;
        SubBlockBytes first;
        // False for the body that ends too early: its fields run past the end of the whole image,
        // so nothing can come after it.
        bool viewFollows;
    };
    const Case cases[] = {
        {"unknown name", {"FutureParams", 100, Bytes().Text("FutureParams").I32(1).I32(2)}, true},
        {"entry larger", {"SetupParams", 100, Bytes().Text("SetupParams").I32(5).I32(6)}, true},
        {"entry shorter than the fields", {"SetupParams", 100, Bytes().Text("SetupParams").U16(5)}, true},
        {"runs off the bytes", {"SystemParams", 100, Bytes().Text("SystemParams").Raw("00.00")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        special->Initialize();
        std::vector<SubBlockBytes> subBlocks = {c.first};
        if (c.viewFollows) {
            subBlocks.push_back({"ViewParams", 101, view});
        }
        // The helper also requires the reader to stop exactly at the end, so skipping must go by
        // the entry's size and not by the number of bytes the fields took.
        ASSERT_TRUE(Read(MakeSpecial(subBlocks)));
        EXPECT_TRUE(mismatch);
        if (c.viewFollows) {
            EXPECT_EQ(special->GetViewParametersBlock()->GetLevelPosition(), 4);
            EXPECT_EQ(special->GetViewParametersBlock()->GetViewFlag(), 0);
        }
    }
}

TEST_F(SorSpecialTest, EntriesPastTheThirtyTheMapHoldsAreSkippedAndFlagged)
{
    std::vector<SubBlockBytes> subBlocks;
    for (int i = 0; i < 31; ++i) {
        subBlocks.push_back({"SetupParams", 100, Bytes().Text("SetupParams").I32(i)});
    }
    ASSERT_TRUE(Read(MakeSpecial(subBlocks)));
    EXPECT_TRUE(mismatch);
    // The file announces 32, for 31 sub-blocks and the map. The count kept is 31, for the 30
    // entries held and the map.
    EXPECT_EQ(special->GetMapBlockHeader()->GetBlockCount(), 31);
    // Sub-blocks of the same name overwrite one another in file order. The last one read is number
    // 29; number 30 is passed over, yet the reader still ends after its body.
    EXPECT_EQ(special->GetSetupParametersBlock()->GetPointCount(), 29);
    EXPECT_EQ(special->GetMapBlock(30), nullptr);

    special->Initialize();
    // With 30 sub-blocks the map is exactly full, which must not raise the flag.
    subBlocks.pop_back();
    ASSERT_TRUE(Read(MakeSpecial(subBlocks)));
    EXPECT_FALSE(mismatch);
    EXPECT_EQ(special->GetSetupParametersBlock()->GetPointCount(), 29);
}

TEST_F(SorSpecialTest, AMapOrSizeLeadingOutsideTheBytesFails)
{
    const Bytes setup = Bytes().Text("SetupParams").I32(1);
    // In turn: 5000 announced with no entries behind, a size 100 bytes past the end, a negative
    // size (16 - 1000 = -984), and a header that stops after its revision. Unlike an unknown
    // sub-block, these leave no position at which reading could go on.
    const Bytes cases[] = {
        Bytes().Text("QuentaraSpecial").U16(110).I32(0).U16(5000),
        MakeSpecial({{"SetupParams", 100, setup, 100}}),
        MakeSpecial({{"SetupParams", 100, setup, -1000}}),
        Bytes().Text("QuentaraSpecial").U16(110),
    };
    for (const Bytes& bytes : cases) {
        special->Initialize();
        bool flag = false;
        CByteReader in(bytes.Get());
        EXPECT_FALSE(special->Read(in, false, flag));
    }
}

TEST_F(SorSpecialTest, AfterTheDataPointsTheAcquisitionFlagsAreReset)
{
    const Bytes bytes = MakeSpecial({{"AcqParams", 100, AcqBody(100, "Time")}});
    // The second argument says that the data points have been read. The image holds 1 for the
    // flags and "Auto" for the setting mode; flags 1 to 3 and the mode are reset, while flag 4 and
    // the average time code keep what the image says.
    ASSERT_TRUE(Read(bytes, true));
    const auto* acq = special->GetAcquisitionParametersBlock();
    EXPECT_EQ(acq->GetAcqFlag1(), 0);
    EXPECT_EQ(acq->GetAcqFlag2(), 0);
    EXPECT_EQ(acq->GetAcqFlag3(), 0);
    EXPECT_EQ(acq->GetAcqFlag4(), 1);
    EXPECT_STREQ(acq->GetSettingMode(), "Normal");
    EXPECT_STREQ(acq->GetAverageTimeCode(), "3min");
    // The unit is "Time", so the image has no count code and the text ends up empty.
    EXPECT_STREQ(acq->GetAverageCountCode(), "");
    EXPECT_EQ(acq->GetHasExtraValuesAB(), 0);
    EXPECT_EQ(acq->GetExtraValueA(), 0x8000);
    // A read of revision 100 leaves 0 here, whereas Initialize sets -1. The two states are told
    // apart by this value.
    EXPECT_EQ(acq->GetIndexValue(), 0);
    EXPECT_EQ(acq->GetHasValueList(), 0);
}

TEST_F(SorSpecialTest, AValueListLongerThanSixKeepsSixAndIsFlagged)
{
    ASSERT_TRUE(Read(MakeSpecial({{"AcqParams", 104, AcqBody(104, "Unknown", 9)}})));
    EXPECT_TRUE(mismatch);
    auto* acq = special->GetAcquisitionParametersBlock();
    // Nine entries are in the bytes and six are kept, 100 to 105. The count is lowered to match,
    // and the other three are still consumed, as the helper checks the end position.
    EXPECT_EQ(acq->GetValueListCount(), 6);
    EXPECT_EQ(acq->GetValueListEntry(5), 105);
    EXPECT_EQ(acq->GetValueListEntry(6), 0);

    // Writing a list longer than the sub-block holds is refused.
    CSorMapBlock entry;
    entry.Initialize();
    // The setter takes a count of 7 without complaint; the limit is enforced by LayOut, so its
    // result has to be checked before writing.
    acq->SetValueListCount(7);
    EXPECT_EQ(special->LayOut(false, true, entry), kFileErrorFormat);
    // Without the flag the list is not written, and its count no longer matters.
    acq->SetHasValueList(0);
    EXPECT_EQ(special->LayOut(false, true, entry), 0);
}

TEST_F(SorSpecialTest, WrittenSubBlockSizesFollowTheirContent)
{
    auto* misc = special->GetMiscParametersBlock();
    auto* analysis = special->GetAnalysisParametersBlock();
    auto* acq = special->GetAcquisitionParametersBlock();
    auto* system = special->GetSystemParametersBlock();
    // Misc: 100: 14 + texts; 101: 20 + texts (+ suffix + 3).
    EXPECT_EQ(misc->GetWrittenSize(100), 14 + 7 + 7 + 1);
    // Revision 101 adds 6 fixed bytes: two text terminators and two 16-bit values. The format
    // "Comment+No" contributes 10 characters and the label one.
    EXPECT_EQ(misc->GetWrittenSize(101), 20 + 7 + 7 + 1 + 10 + 1);
    misc->SetHasLabelSuffix(1);
    // The suffix adds the 3 characters of "a-b", their zero and a 16-bit position.
    EXPECT_EQ(misc->GetWrittenSize(101), 20 + 7 + 7 + 1 + 10 + 1 + 3 + 3);
    // Analysis: 106 + reference text, - 4 without cursor, - 24 without free markers.
    EXPECT_EQ(analysis->GetWrittenSize(104), 106 + 3 - 4 - 24);
    analysis->SetHasCursor(1);
    analysis->SetHasFreeMarkerPoints(1);
    EXPECT_EQ(analysis->GetWrittenSize(104), 106 + 3);
    // Acq: 30 + four texts, + code + 1, + the groups present.
    EXPECT_EQ(acq->GetWrittenSize(), 30 + 7 + 7 + 6 + 7);
    acq->SetAverageUnit("Time");
    acq->SetAverageTimeCode("10min");
    acq->SetHasExtraValuesAB(1);
    acq->SetHasShortValueB(1);
    acq->SetHasValueList(1);
    acq->SetValueListCount(3);
    // "Time" counts 4 and "10min" with its zero 6. Then come 4 for the values A and B, 2 for short
    // value B, 2 for the list's count and 6 for its three entries, 74 in all.
    EXPECT_EQ(acq->GetWrittenSize(), 30 + 7 + 7 + 6 + 4 + 6 + 4 + 2 + 2 + 6);
    EXPECT_EQ(special->GetEventParametersBlock()->GetWrittenSize(101), 14);
    special->GetEventParametersBlock()->SetEventCount(3);
    // An event takes 12 bytes at revision 101: 8 for the group index and value A, and 4 for the
    // extra value. Three events add 36.
    EXPECT_EQ(special->GetEventParametersBlock()->GetWrittenSize(101), 14 + 36);
    auto* section = special->GetSectionAnalysisParametersBlock();
    // The 50 include two optional 4-byte values, each counted only when its own flag is set.
    EXPECT_EQ(section->GetWrittenSize(), 50 - 8);
    section->SetHasSectionValue1(1);
    EXPECT_EQ(section->GetWrittenSize(), 50 - 4);
    section->SetHasSectionValue2(1);
    EXPECT_EQ(section->GetWrittenSize(), 50);
    EXPECT_EQ(special->GetViewParametersBlock()->GetWrittenSize(100), 31);
    EXPECT_EQ(special->GetViewParametersBlock()->GetWrittenSize(101), 33);
    special->GetMultiAcquisitionParametersBlock()->SetWavelengthCount(2);
    // The 17 are the name with its zero and the count. A wavelength takes 19: 2 for the
    // wavelength, 3 for "SM" with its zero, 4 for the group index, 2 for the backscatter value and
    // 8 for two thresholds.
    EXPECT_EQ(special->GetMultiAcquisitionParametersBlock()->GetWrittenSize(101), 17 + 38);
    EXPECT_EQ(system->GetWrittenSize(), 90 + 1);
    system->SetSystemNote("OPT1,OPT2");
    EXPECT_EQ(system->GetWrittenSize(), 90 + 9);
    EXPECT_EQ(special->GetSetupParametersBlock()->GetWrittenSize(), 16);
    // 14 for the name, 2 for the mode and 8 values of 4 bytes.
    EXPECT_EQ(special->GetDistAdjParametersBlock()->GetWrittenSize(), 48);
}

TEST_F(SorSpecialTest, TheLayoutListsTheWrittenSubBlocksInOrder)
{
    CSorMapBlock entry;
    entry.Initialize();
    ASSERT_EQ(special->LayOut(false, true, entry), 0);
    // Defaults: Misc, Analysis, Acq, View, System, Setup.
    const char* names[] = {"MiscParams", "AnalysisParams", "AcqParams", "ViewParams", "SystemParams", "SetupParams"};
    const uint16_t revisions[] = {100, 104, 100, 100, 100, 100};
    // An entry is its name, a zero, a 16-bit revision and a 32-bit size, so 7 bytes more than the
    // name: "MiscParams" gives 17.
    const int32_t entryLengths[] = {17, 21, 16, 17, 19, 18};
    int32_t lengths = 0;
    int32_t sizes = 0;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(names[i]);
        const CSorQuentaraSpecialMapBlock* mapEntry = special->GetMapBlock(static_cast<uint32_t>(i));
        EXPECT_STREQ(mapEntry->GetName(), names[i]);
        EXPECT_EQ(mapEntry->GetRevision(), revisions[i]);
        EXPECT_EQ(mapEntry->GetWrittenSize(), entryLengths[i]);
        lengths += entryLengths[i];
        sizes += mapEntry->GetSize();
    }
    // The slot after the last entry in use has an empty name.
    EXPECT_STREQ(special->GetMapBlock(6)->GetName(), "");
    const CSorQuentaraSpecialMapBlockHeader* header = special->GetMapBlockHeader();
    EXPECT_STREQ(header->GetName(), "QuentaraSpecial");
    EXPECT_EQ(header->GetRevision(), 110);
    EXPECT_EQ(header->GetSize(), lengths + 2);
    EXPECT_EQ(header->GetBlockCount(), 7);
    EXPECT_STREQ(entry.GetName(), "QuentaraSpecial");
    EXPECT_EQ(entry.GetRevision(), 200);
    // The 24 are the map's fixed part: the name with its zero takes 16, the revision 2, the size 4
    // and the count 2. The outer entry has a revision of its own, 200, apart from the map header's
    // 110.
    EXPECT_EQ(entry.GetSize(), 24 + lengths + sizes);

    // Every optional sub-block present.
    special->GetEventParametersBlock()->SetEventCount(1);
    // These setters make the four sub-blocks appear that the default layout leaves out. They are
    // placed in a fixed order among the others and not appended, so "AcqParams" moves from index 2
    // to index 4.
    special->GetSectionAnalysisParametersBlock()->SetSectionStart(0);
    special->GetSectionAnalysisParametersBlock()->SetSectionEnd(10);
    special->GetMultiAcquisitionParametersBlock()->SetWavelengthCount(1);
    special->GetDistAdjParametersBlock()->SetAdjustmentMode(1);
    ASSERT_EQ(special->LayOut(true, true, entry), 0);
    EXPECT_EQ(special->GetMapBlockHeader()->GetBlockCount(), 11);
    const char* all[] = {"MiscParams", "AnalysisParams", "EventParams",    "SectionAnalysisParams", "AcqParams",
                         "ViewParams", "MultiAcqParams", "SystemParams", "SetupParams",           "DistAdjParams"};
    const int32_t allLengths[] = {17, 21, 18, 28, 16, 17, 21, 19, 18, 20};
    for (int i = 0; i < 10; ++i) {
        EXPECT_STREQ(special->GetMapBlock(static_cast<uint32_t>(i))->GetName(), all[i]);
        EXPECT_EQ(special->GetMapBlock(static_cast<uint32_t>(i))->GetWrittenSize(), allLengths[i]);
    }
    // Label settings raise both of these to 101. For the view parameters that holds even with the
    // view flag set, where the layout above had chosen 100.
    EXPECT_EQ(special->GetMapBlock(0)->GetRevision(), 101);
    EXPECT_EQ(special->GetMapBlock(5)->GetRevision(), 101);
}

TEST_F(SorSpecialTest, AcqRevisionFollowsTheHighestGroupPresent)
{
    struct Case {
        uint8_t ab, c, shortA, shortB, index, list;
        uint16_t revision;
    };
    // Values AB or C ask for 101, either short value for 102, the index value for 103 and the list
    // for 104. The highest one present decides, as short value B shows when it gives 102 by
    // itself.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 100}, {1, 0, 0, 0, 0, 0, 101}, {0, 1, 0, 0, 0, 0, 101}, {1, 1, 1, 0, 0, 0, 102},
        {0, 0, 0, 1, 0, 0, 102}, {1, 1, 1, 1, 1, 0, 103}, {1, 1, 1, 1, 1, 1, 104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revision);
        // The block is not initialised between rows, which works because each row sets all six
        // flags.
        auto* acq = special->GetAcquisitionParametersBlock();
        acq->SetHasExtraValuesAB(c.ab);
        acq->SetHasExtraValueC(c.c);
        acq->SetHasShortValueA(c.shortA);
        acq->SetHasShortValueB(c.shortB);
        acq->SetHasIndexValue(c.index);
        acq->SetHasValueList(c.list);
        EXPECT_EQ(acq->GetWrittenRevision(), c.revision);
    }
}

TEST_F(SorSpecialTest, ViewParamsOfRevision100ReadBackWithTheViewFlagSet)
{
    struct Case {
        bool labelSettings;
        uint8_t viewFlag;
        uint16_t revision;
        int32_t size;
    };
    // Revision 100 has no room for the flag and is 2 bytes shorter, so it is used just when the
    // flag is 1 and there are no label settings. Reading it back must then give 1; a flag of 0
    // would be lost and needs revision 101.
    const Case cases[] = {{false, 1, 100, 31}, {false, 0, 101, 33}, {true, 1, 101, 33}, {true, 0, 101, 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revision);
        special->Initialize();
        special->GetMiscParametersBlock()->SetHasLabelSettings(c.labelSettings ? 1 : 0);
        special->GetViewParametersBlock()->SetViewFlag(c.viewFlag);
        CSorQuentaraSpecialBlock copy;
        WriteAndReadBack(copy, c.labelSettings, c.viewFlag != 0);
        // Entry 3 is the view parameters, since the optional event and section sub-blocks that
        // would come earlier are not present.
        EXPECT_EQ(special->GetMapBlock(3)->GetRevision(), c.revision);
        EXPECT_EQ(special->GetMapBlock(3)->GetSize(), c.size);
        EXPECT_EQ(copy.GetViewParametersBlock()->GetViewFlag(), c.viewFlag);
        EXPECT_EQ(copy.GetMiscParametersBlock()->GetHasLabelSettings(), c.labelSettings ? 1 : 0);
    }
}

TEST_F(SorSpecialTest, WrittenBlocksReadBackWithEveryValue)
{
    auto* misc = special->GetMiscParametersBlock();
    misc->SetHasLabelSettings(1);
    misc->SetLabelFormat("No+WL");
    misc->SetHasLabelSuffix(1);
    misc->SetLabelSuffixRange("a-h");
    auto* analysis = special->GetAnalysisParametersBlock();
    analysis->SetHasFreeMarkerPoints(1);
    analysis->SetFreeMarkerPoint(5, 1234);
    analysis->SetEventTableThreshold6(4321);
    auto* event = special->GetEventParametersBlock();
    event->SetEventCount(2);
    event->SetEventGroupIndex(1, 146000);
    event->SetEventExtraValue(1, -9);
    auto* section = special->GetSectionAnalysisParametersBlock();
    section->SetSectionStart(100);
    section->SetSectionEnd(900);
    // Only the second optional value is present. The copy must not take it for the first, so the
    // first one's flag is checked to be 0 further down.
    section->SetHasSectionValue2(1);
    section->SetSectionValue2(55);
    auto* acq = special->GetAcquisitionParametersBlock();
    acq->SetAverageUnit("Index");
    acq->SetAverageCountCode("20");
    // An index value makes this revision 103, and a sub-block of that revision carries the groups
    // of 101 and 102 too, as AcqBody lays them out. Their flags are therefore set along with it.
    acq->SetHasIndexValue(1);
    acq->SetIndexValue(3);
    acq->SetHasExtraValuesAB(1);
    acq->SetHasExtraValueC(1);
    acq->SetHasShortValueA(1);
    acq->SetHasShortValueB(1);
    acq->SetShortValueB(1);
    auto* multi = special->GetMultiAcquisitionParametersBlock();
    multi->SetWavelengthCount(2);
    multi->SetWavelength(1, 1550);
    multi->SetFiberTypeText(1, "GI");
    multi->SetEventTableThreshold5(1, 777);
    // 17 characters are given and 15 are kept, as the comparison with the copy shows.
    special->GetSystemParametersBlock()->SetSystemIdText3("ABCDEFGHIJKLMNOPQ");
    special->GetDistAdjParametersBlock()->SetAdjustmentMode(1);
    special->GetDistAdjParametersBlock()->SetAdjustmentValue(7, -8);

    CSorQuentaraSpecialBlock copy;
    WriteAndReadBack(copy, true, true);
    EXPECT_STREQ(copy.GetMiscParametersBlock()->GetLabelFormat(), "No+WL");
    EXPECT_STREQ(copy.GetMiscParametersBlock()->GetLabelSuffixRange(), "a-h");
    EXPECT_EQ(copy.GetAnalysisParametersBlock()->GetFreeMarkerPoint(5), 1234);
    EXPECT_EQ(copy.GetAnalysisParametersBlock()->GetEventTableThreshold6(), 4321);
    EXPECT_EQ(copy.GetEventParametersBlock()->GetEventCount(), 2);
    EXPECT_EQ(copy.GetEventParametersBlock()->GetEventGroupIndex(1), 146000);
    EXPECT_EQ(copy.GetEventParametersBlock()->GetEventExtraValue(1), -9);
    // No setter was called for this flag; reading revision 101, which carries the extra values,
    // sets it.
    EXPECT_EQ(copy.GetEventParametersBlock()->GetHasEventExtraValue(), 1);
    EXPECT_EQ(copy.GetSectionAnalysisParametersBlock()->GetSectionEnd(), 900);
    EXPECT_EQ(copy.GetSectionAnalysisParametersBlock()->GetSectionValue2(), 55);
    EXPECT_EQ(copy.GetSectionAnalysisParametersBlock()->GetHasSectionValue1(), 0);
    EXPECT_STREQ(copy.GetAcquisitionParametersBlock()->GetAverageCountCode(), "20");
    EXPECT_EQ(copy.GetAcquisitionParametersBlock()->GetIndexValue(), 3);
    EXPECT_EQ(copy.GetAcquisitionParametersBlock()->GetShortValueB(), 1);
    EXPECT_EQ(copy.GetAcquisitionParametersBlock()->GetHasValueList(), 0);
    EXPECT_EQ(copy.GetMultiAcquisitionParametersBlock()->GetWavelength(1), 1550);
    EXPECT_STREQ(copy.GetMultiAcquisitionParametersBlock()->GetFiberTypeText(1), "GI");
    EXPECT_EQ(copy.GetMultiAcquisitionParametersBlock()->GetEventTableThreshold5(1), 777);
    EXPECT_STREQ(copy.GetSystemParametersBlock()->GetSystemIdText3(), "ABCDEFGHIJKLMNO");
    EXPECT_STREQ(copy.GetSystemParametersBlock()->GetSystemIdText1(), "00.00");
    EXPECT_EQ(copy.GetDistAdjParametersBlock()->GetAdjustmentMode(), 1);
    EXPECT_EQ(copy.GetDistAdjParametersBlock()->GetAdjustmentValue(7), -8);
}

TEST_F(SorSpecialTest, EventParamsKeep101EntriesAndWriteZerosBeyond)
{
    Bytes body = Bytes().Text("EventParams").U16(103);
    for (int i = 0; i < 103; ++i) {
        body.I32(140000 + i).I32(i);
    }
    // The extra values follow as one run after the pairs of all events, not beside each pair.
    for (int i = 0; i < 103; ++i) {
        body.I32(-i);
    }
    ASSERT_TRUE(Read(MakeSpecial({{"EventParams", 101, body}})));
    EXPECT_FALSE(mismatch);
    auto* event = special->GetEventParametersBlock();
    // The count stays at 103 although 101 entries are held, and dropping the other two does not
    // raise the flag. Code that loops up to the count must expect 0 from the getter for the
    // entries beyond.
    EXPECT_EQ(event->GetEventCount(), 103);
    EXPECT_EQ(event->GetEventGroupIndex(100), 140100);
    EXPECT_EQ(event->GetEventExtraValue(100), -100);
    EXPECT_EQ(event->GetEventGroupIndex(101), 0);
    EXPECT_FALSE(event->SetEventValueA(101, 1));

    const std::vector<uint8_t> image = sortest::Serialise([&](CByteWriter& out) { event->Write(out, 101); });
    // The writer goes by the count of 103 and not by the entries held, so the size is 14 + 1236 =
    // 1250 and the places of entries 101 and 102 are filled with zeros.
    ASSERT_EQ(static_cast<int32_t>(image.size()), 14 + 12 * 103);
    EXPECT_EQ(sortest::I32At(image, 14 + 8 * 102), 0);            // group index of entry 102
    EXPECT_EQ(sortest::I32At(image, 14 + 8 * 103 + 4 * 100), -100); // extra value of entry 100
    EXPECT_EQ(sortest::I32At(image, 14 + 8 * 103 + 4 * 102), 0);

    // Revision 100 has no extra values.
    special->Initialize();
    Bytes older = Bytes().Text("EventParams").U16(1).I32(150000).I32(2);
    ASSERT_TRUE(Read(MakeSpecial({{"EventParams", 100, older}})));
    EXPECT_FALSE(mismatch);
    EXPECT_EQ(event->GetHasEventExtraValue(), 0);
    EXPECT_EQ(event->GetEventGroupIndex(0), 150000);
    // Entry 1 was not in the file and keeps the default group index.
    EXPECT_EQ(event->GetEventGroupIndex(1), 148000);
}

TEST_F(SorSpecialTest, MultiAcqParamsHoldFourEntriesAndWriteNoMore)
{
    Bytes body = Bytes().Text("MultiAcqParams").U16(5);
    for (int i = 0; i < 5; ++i) {
        body.U16(static_cast<uint16_t>(1300 + i)).Text("GI").I32(147000 + i).U16(31000);
    }
    // Revision 100: no thresholds; each entry read gets 1000 and 10000.
    auto* multi = special->GetMultiAcquisitionParametersBlock();
    // Sets a value other than the default, so the 1000 expected below must have been put there by
    // the read.
    multi->SetEventTableThreshold4(0, 5);
    ASSERT_TRUE(Read(MakeSpecial({{"MultiAcqParams", 100, body}})));
    EXPECT_FALSE(mismatch);
    EXPECT_EQ(multi->GetWavelengthCount(), 5);
    EXPECT_EQ(multi->GetWavelength(3), 1303);
    EXPECT_STREQ(multi->GetFiberTypeText(3), "GI");
    EXPECT_EQ(multi->GetEventTableThreshold4(0), 1000);
    EXPECT_EQ(multi->GetGroupIndex(4), 0);
    // Beyond the four entries the text getter returns a null pointer, while the numeric getter
    // gives 0. A caller must check the index or the pointer before using the text.
    EXPECT_EQ(multi->GetFiberTypeText(4), nullptr);
    EXPECT_FALSE(multi->SetFiberTypeText(4, "SM"));

    const std::vector<uint8_t> image = sortest::Serialise([&](CByteWriter& out) { multi->Write(out, 101); });
    EXPECT_EQ(static_cast<int32_t>(image.size()), 17 + 19 * 4);
    // The count follows the 15 bytes of the name and its zero. It is written as 4, although the
    // block still reports the 5 it read, so the count agrees with the entries that follow it.
    EXPECT_EQ(sortest::U16At(image, 15), 4);
    EXPECT_EQ(multi->GetWrittenSize(101), 17 + 19 * 4);
}

TEST_F(SorSpecialTest, DistAdjModeAboveOneIsRefused)
{
    auto* distAdj = special->GetDistAdjParametersBlock();
    EXPECT_TRUE(distAdj->SetAdjustmentMode(1));
    EXPECT_FALSE(distAdj->SetAdjustmentMode(2));
    // A refused mode leaves the earlier one in place.
    EXPECT_EQ(distAdj->GetAdjustmentMode(), 1);
    EXPECT_FALSE(distAdj->SetAdjustmentValue(8, 1));

    special->Initialize();
    Bytes body = Bytes().Text("DistAdjParams").U16(3);
    for (int i = 0; i < 8; ++i) {
        body.I32(i);
    }
    ASSERT_TRUE(Read(MakeSpecial({{"DistAdjParams", 100, body}})));
    EXPECT_FALSE(mismatch);
    // A mode of 3 in the file is not taken over and leaves 0. This does not count as a mismatch,
    // and the eight values after it are read as usual.
    EXPECT_EQ(distAdj->GetAdjustmentMode(), 0);
    EXPECT_EQ(distAdj->GetAdjustmentValue(7), 7);
}

TEST_F(SorSpecialTest, InitializeRestoresEveryDefault)
{
    ASSERT_TRUE(Read(MakeSpecial({
        {"MiscParams", 101, MiscBody(true, true)},
        {"AnalysisParams", 104, AnalysisBody(104)},
        {"AcqParams", 104, AcqBody(104, "Index")},
    })));
    // Changes entries that the images above do not reach, so that Initialize is also shown to
    // restore the later slots of the arrays.
    special->GetEventParametersBlock()->SetEventGroupIndex(5, 1);
    special->GetMultiAcquisitionParametersBlock()->SetFiberTypeText(2, "GI");
    special->Initialize();
    EXPECT_STREQ(CSorQuentaraSpecialBlock::GetBlockName(), "QuentaraSpecial");
    const auto* header = special->GetMapBlockHeader();
    EXPECT_STREQ(header->GetName(), "QuentaraSpecial");
    // Before a read or a layout the header has revision 100, size 0 and a count of 30. A layout
    // replaces these with 110 and the real numbers.
    EXPECT_EQ(header->GetRevision(), 100);
    EXPECT_EQ(header->GetSize(), 0);
    EXPECT_EQ(header->GetBlockCount(), 30);
    EXPECT_STREQ(special->GetMapBlock(29)->GetName(), "");
    EXPECT_EQ(special->GetMapBlock(29)->GetRevision(), 100);
    EXPECT_EQ(special->GetMapBlock(30), nullptr);

    const auto* misc = special->GetMiscParametersBlock();
    EXPECT_STREQ(misc->GetInstrumentVariant(), "Unknown");
    EXPECT_STREQ(misc->GetLabelFormat(), "Comment+No");
    EXPECT_EQ(misc->GetHasLabelSettings(), 0);
    const auto* analysis = special->GetAnalysisParametersBlock();
    EXPECT_EQ(analysis->GetBackscatterCoefficient(), 32000);
    EXPECT_EQ(analysis->GetLevelLimit(), 46241);
    EXPECT_EQ(analysis->GetAnalysisLevel(), 33164);
    EXPECT_STREQ(analysis->GetDistanceReference(), "OFF");
    EXPECT_EQ(analysis->GetFreeMarkerPoint(3), -1);
    const auto* acq = special->GetAcquisitionParametersBlock();
    EXPECT_STREQ(acq->GetMeasurementMode(), "Unknown");
    EXPECT_EQ(acq->GetAcqValue1(), -1);
    EXPECT_EQ(acq->GetExtraValueB(), 0x8000);
    EXPECT_EQ(acq->GetIndexValue(), -1);
    EXPECT_EQ(acq->GetValueListEntry(1), 0);
    // The 1 set above is gone and the default 148000 is back.
    EXPECT_EQ(special->GetEventParametersBlock()->GetEventGroupIndex(5), 148000);
    // The start is -1 by default, and a layout made from the defaults has no section sub-block.
    EXPECT_EQ(special->GetSectionAnalysisParametersBlock()->GetSectionStart(), -1);
    EXPECT_STREQ(special->GetSectionAnalysisParametersBlock()->GetSectionApproximation(), "LSA");
    EXPECT_EQ(special->GetViewParametersBlock()->GetLevelRange(), 40000);
    EXPECT_EQ(special->GetViewParametersBlock()->GetLevelScale(), 5000);
    EXPECT_EQ(special->GetViewParametersBlock()->GetViewFlag(), 1);
    const auto* multi = special->GetMultiAcquisitionParametersBlock();
    EXPECT_STREQ(multi->GetFiberTypeText(2), "SM");
    EXPECT_EQ(multi->GetWavelength(3), 1310);
    EXPECT_EQ(multi->GetBackscatterCoefficient(3), 32000);
    EXPECT_EQ(multi->GetEventTableThreshold5(3), 10000);
    EXPECT_STREQ(special->GetSystemParametersBlock()->GetSystemIdText6(), " ");
    EXPECT_STREQ(special->GetSystemParametersBlock()->GetSystemNote(), " ");
    EXPECT_EQ(special->GetSetupParametersBlock()->GetPointCount(), 0);
}

} // namespace
