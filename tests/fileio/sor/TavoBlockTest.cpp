// The foreign "TAVO_Special" block: record checks, the values built into the
// maker-special sub-blocks, and a whole file with the noise step.

#include "fileio/sor/FileIoSor.h"
#include "fileio/sor/TavoBlock.h"
#include "support/fileio/SorFileTestSupport.h"
#include "support/fileio/TavoTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace {

using tavotest::Poke16;
using tavotest::Poke32;
using tavotest::TavoBlock;

class TavoSpecialTest : public ::testing::Test {
protected:
    TavoSpecialTest() : sor_(std::make_unique<CSorVer2>()) { sor_->Initialize(); }

    bool Read(const TavoBlock& block, uint16_t revision = 200, bool issue2 = true)
    {
        const std::vector<uint8_t> bytes = block.Get(issue2);
        CByteReader in(bytes);
        const bool read = tavo_.Read(in, *sor_, revision, issue2);
        EXPECT_TRUE(!read || in.Position() == bytes.size());
        return read;
    }

    std::unique_ptr<CSorVer2> sor_;
    CTavoSpecial tavo_;
};

TEST_F(TavoSpecialTest, RecordLengthsAreChecked)
{
    const struct {
        const char* what;
        std::vector<uint8_t> TavoBlock::*record;
        size_t length;
        bool accepted;
    } cases[] = {
        {"acquisition 67", &TavoBlock::acquisition, 67, false},
        {"analysis 171", &TavoBlock::analysis, 171, false},
        {"reference 7", &TavoBlock::reference, 7, false},
        {"reference 9", &TavoBlock::reference, 9, false},
        {"reference 300 (values past the room)", &TavoBlock::reference, 300, true},
        {"event values 15", &TavoBlock::eventValues, 15, false},
        {"event values 4", &TavoBlock::eventValues, 4, false},
        {"event values of 200 pairs", &TavoBlock::eventValues, 10 + 6 * 200, true},
        {"group indexes 6", &TavoBlock::groupIndexes, 6, false},
        {"group indexes 0", &TavoBlock::groupIndexes, 0, true},
        {"group indexes 150", &TavoBlock::groupIndexes, 600, true},
        {"settings 20 (short)", &TavoBlock::settings, 20, true},
        {"closing 8", &TavoBlock::closing, 8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TavoBlock block;
        (block.*c.record).resize(c.length);
        sor_->Initialize();
        EXPECT_EQ(Read(block), c.accepted);
    }
    // Cut anywhere, the block fails without reading past its bytes.
    const std::vector<uint8_t> whole = TavoBlock().Get(true);
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        const std::vector<uint8_t> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        CByteReader in(bytes);
        CTavoSpecial reader;
        EXPECT_FALSE(reader.Read(in, *sor_, 200, true));
    }
}

TEST_F(TavoSpecialTest, SettingsRecordAndBackscatter)
{
    TavoBlock block;
    for (size_t i = 0; i < 4; ++i) {
        Poke16(block.acquisition, 60 + 2 * i, static_cast<uint16_t>(10000 + i));
    }
    sor_->GetFixedParametersBlock()->SetBackscatterCoefficient(0);
    // 613 bytes: 23 trailing bytes, no index; the fixed value 0 falls back.
    block.settings.resize(613);
    Poke32(block.settings, 0, 613);
    ASSERT_TRUE(Read(block));
    EXPECT_EQ(sor_->GetSpecialBlock()->GetAnalysisParametersBlock()->GetBackscatterCoefficient(), 50000);
    // 614 bytes: the index picks coefficient 2.
    block.settings.resize(614);
    Poke32(block.settings, 0, 614);
    Poke16(block.settings, 612, 2);
    Poke16(block.settings, 166, 1);
    CTavoSpecial reader;
    const std::vector<uint8_t> bytes = block.Get(true);
    CByteReader in(bytes);
    ASSERT_TRUE(reader.Read(in, *sor_, 200, true));
    EXPECT_EQ(sor_->GetSpecialBlock()->GetAnalysisParametersBlock()->GetBackscatterCoefficient(), 10002);
    EXPECT_TRUE(reader.NeedsNoiseStep());
    // Four equal coefficients are taken as they are.
    TavoBlock equal;
    for (size_t i = 0; i < 4; ++i) {
        Poke16(equal.acquisition, 60 + 2 * i, 41000);
    }
    ASSERT_TRUE(Read(equal));
    EXPECT_EQ(sor_->GetSpecialBlock()->GetAnalysisParametersBlock()->GetBackscatterCoefficient(), 41000);
    EXPECT_FALSE(tavo_.NeedsNoiseStep());
}

TEST_F(TavoSpecialTest, BuildsTheSpecialSubBlocks)
{
    TavoBlock block;
    sor_->GetDataPointsBlock()->SetDataPointCount(1000);
    sor_->GetFixedParametersBlock()->SetAcquisitionOffset(0);
    sor_->GetFixedParametersBlock()->SetDataSpacing(100000); // step 100
    Poke32(block.acquisition, 24, 100000);                  // cursor: index 50000 / 100
    Poke32(block.acquisition, 28, 400000);                  // marker 0: index 2000, beyond the points
    Poke32(block.acquisition, 32, 2000);                    // marker 1: index 10
    Poke16(block.acquisition, 22, 0xFFFF);                  // averages -1
    std::memcpy(block.acquisition.data() + 8, "OFF", 4);
    Poke16(block.analysis, 72, 2);
    Poke16(block.analysis, 134, 300);
    Poke16(block.analysis, 136, 700);
    Poke16(block.analysis, 158, 0); // "10sec"
    Poke16(block.analysis, 160, 1);
    block.groupIndexes.resize(8);
    Poke32(block.groupIndexes, 0, 1467700);
    Poke32(block.groupIndexes, 4, 1468000);
    block.eventValues.resize(22);
    Poke32(block.eventValues, 2, 77);
    Poke32(block.settings, 114, 1);
    std::memcpy(block.settings.data() + 118, "SECOND-ID", 9);
    ASSERT_TRUE(Read(block, 201));

    CSorQuentaraSpecialBlock* special = sor_->GetSpecialBlock();
    CSorQuentaraSpecialMiscParametersBlock* misc = special->GetMiscParametersBlock();
    EXPECT_STREQ(misc->GetInstrumentVariant(), "WorldWide");
    EXPECT_STREQ(misc->GetFiberTypeText(), "GI");
    EXPECT_STREQ(misc->GetSecondIdText(), "SECOND-ID");
    CSorQuentaraSpecialAnalysisParametersBlock* analysis = special->GetAnalysisParametersBlock();
    EXPECT_EQ(analysis->GetLevelLimit(), 700 + 34124);
    EXPECT_EQ(analysis->GetAnalysisLevel(), 21122);
    EXPECT_STREQ(analysis->GetDistanceReference(), "OFF");
    EXPECT_EQ(analysis->GetHasCursor(), 1);
    EXPECT_EQ(analysis->GetCursorPoint(), 500);
    EXPECT_EQ(analysis->GetHasFreeMarkerPoints(), 0); // odd revision
    EXPECT_EQ(special->GetEventParametersBlock()->GetEventCount(), 2);
    EXPECT_EQ(special->GetEventParametersBlock()->GetEventGroupIndex(1), 146800);
    EXPECT_EQ(special->GetEventParametersBlock()->GetEventValueA(0), 77);
    CSorQuentaraSpecialAcquisitionParametersBlock* acq = special->GetAcquisitionParametersBlock();
    EXPECT_STREQ(acq->GetSpeedMode(), "HighSpeed");
    EXPECT_STREQ(acq->GetAverageUnit(), "Time");
    EXPECT_STREQ(acq->GetAverageCountCode(), "-1");
    EXPECT_STREQ(acq->GetAverageTimeCode(), "10sec");
    EXPECT_EQ(special->GetViewParametersBlock()->GetLevelRange(), 40700);
    EXPECT_EQ(special->GetSetupParametersBlock()->GetPointCount(), 1000);

    // Even revision: free markers, one beyond the points.
    ASSERT_TRUE(Read(block, 200));
    EXPECT_STREQ(misc->GetInstrumentVariant(), "Standard");
    EXPECT_EQ(analysis->GetHasFreeMarkerPoints(), 1);
    EXPECT_EQ(analysis->GetFreeMarkerPoint(0), -1);
    EXPECT_EQ(analysis->GetFreeMarkerPoint(1), 10);
    EXPECT_EQ(analysis->GetFreeMarkerPoint(2), -1);
}

// Times are the file's 100-ps values x 10 in the model's 32 bits: a value
// that does not fit refuses the block (and so the file), never wraps.
TEST_F(TavoSpecialTest, TimesOutsideTheModelAreRefused)
{
    const struct {
        const char* what;
        int32_t offset;
        int32_t range;
        int32_t userOffset;
        uint32_t viewStart;
        int32_t windowLow;
        bool accepted;
    } cases[] = {
        {"largest offset that fits", 214748364, 2000, 0, 0, 0, true},
        {"offset 300,000,000", 300000000, 2000, 0, 0, 0, false},
        {"negative offset that fits", -214748364, 2000, 0, 0, 0, true},
        {"offset below the model", -300000000, 2000, 0, 0, 0, false},
        {"range", 0, 300000000, 0, 0, 0, false},
        {"user offset", 0, 2000, 300000000, 0, 0, false},
        {"view start beyond the model", 200000000, 2000, 0, 0xFFFFFFFF, 0, false},
        {"view start that fits", 0, 2000, 0, 0xFFFFFFFF, 0, true},
        {"level position beyond the model", 0, 2000, 0, 2, INT32_MIN, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sor_->Initialize();
        sor_->GetFixedParametersBlock()->SetAcquisitionOffset(c.offset);
        sor_->GetFixedParametersBlock()->SetAcquisitionRange(c.range);
        sor_->GetFixedParametersBlock()->SetDataSpacing(100000);
        sor_->GetFixedParametersBlock()->SetWindowCoordinate(1, c.windowLow);
        sor_->GetGeneralParametersBlock()->SetUserOffset(c.userOffset);
        sor_->GetSpecialBlock()->GetMiscParametersBlock()->SetInstrumentVariant("untouched");
        TavoBlock block;
        Poke32(block.analysis, 20, c.viewStart);
        EXPECT_EQ(Read(block), c.accepted);
        EXPECT_EQ(std::string(sor_->GetSpecialBlock()->GetMiscParametersBlock()->GetInstrumentVariant()) == "untouched",
                  !c.accepted);
    }
}

// The overflow case as a whole file: the reader answers 721.
TEST(TavoFileTest, AnOffsetBeyondTheModelIsAFormatError)
{
    auto source = std::make_unique<CSorVer2>();
    source->Initialize();
    source->GetDataPointsBlock()->SetDataPointCount(1000);
    source->GetFixedParametersBlock()->SetAcquisitionOffset(300000000);
    TavoBlock block;
    Poke16(block.settings, 166, 1); // the noise step, with its times
    std::vector<sortest::FileBlock> blocks = sortest::PlainBlocks(*source);
    blocks.insert(blocks.end() - 1, sortest::FileBlock{"TAVO_Special", block.Get(true)});
    std::vector<uint8_t> buffer(sortest::kWorkBufferLength);
    auto io = std::make_unique<CFileIoSor>();
    auto sor = std::make_unique<CSorVer2>();
    sortest::CMemoryFile memory(sortest::BuildSorFile(blocks));
    io->Attach(buffer.data(), sortest::kWorkBufferLength, &memory);
    int32_t error = -1;
    EXPECT_FALSE(io->Read(*sor, "C:\\T.SOR", error));
    EXPECT_EQ(error, kFileErrorFormat);
}

TEST(TavoZoomTableTest, RowsFollowTheLadders)
{
    const struct {
        bool fine;
        bool shortClasses;
        uint32_t range;
        int32_t column;
        int32_t expected;
    } cases[] = {
        {false, false, 250000, 0, 250000},   {false, false, 250000, 1, 100000}, {false, false, 250000, 7, 1000},
        {false, false, 250000, 8, 0},        {false, false, 260000, 1, 250000}, {true, true, 100000, 1, 75000},
        {true, true, 100000, 14, 1000},      {true, true, 100000, 15, 0},       {true, false, 240000000, 1, 180000000},
        {true, false, 240000000, 2, 120000000}, {false, false, 999999999, 0, 640000000},
        {false, true, 100000, 99, 0},        {false, false, 2550000, 0, 2500000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CTavoSpecial::ZoomSpanEntry(c.fine, c.shortClasses, c.range, c.column), c.expected)
            << c.fine << c.shortClasses << " " << c.range << " " << c.column;
    }
}

// A foreign file with more points than the old work array held, asking for
// the noise step: read whole, points converted in place.
TEST(TavoFileTest, FileWithTheNoiseStepAndManyPointsReads)
{
    auto source = std::make_unique<CSorVer2>();
    source->Initialize();
    CSorDataPointsBlock* points = source->GetDataPointsBlock();
    points->SetDataPointCount(kTraceCapacity);
    for (int32_t i = 0; i < kTraceCapacity; ++i) {
        points->SetPoint(i, static_cast<uint16_t>(i < 200000 ? 20000 + i / 100 + (i % 7) * 50 : 60000));
    }
    source->GetFixedParametersBlock()->SetPulseWidth(1000);
    source->GetFixedParametersBlock()->SetDataSpacing(250000);
    TavoBlock block;
    Poke16(block.settings, 166, 1);
    std::vector<sortest::FileBlock> blocks = sortest::PlainBlocks(*source);
    blocks.insert(blocks.end() - 1, sortest::FileBlock{"TAVO_Special", block.Get(true)});
    const std::vector<uint8_t> file = sortest::BuildSorFile(blocks);

    std::vector<uint8_t> buffer(sortest::kWorkBufferLength);
    auto io = std::make_unique<CFileIoSor>();
    auto sor = std::make_unique<CSorVer2>();
    sortest::CMemoryFile memory(file);
    io->Attach(buffer.data(), sortest::kWorkBufferLength, &memory);
    int32_t error = -1;
    ASSERT_TRUE(io->Read(*sor, "C:\\T.SOR", error));
    EXPECT_EQ(sor->GetDataPointsBlock()->GetDataPointCount(), kTraceCapacity);
    EXPECT_STREQ(sor->GetSpecialBlock()->GetMiscParametersBlock()->GetInstrumentVariant(), "Standard");
    EXPECT_EQ(sor->GetSpecialBlock()->GetSetupParametersBlock()->GetPointCount(), kTraceCapacity);
    // The ripple of period 7 is smoothed out.
    const uint16_t* read = sor->GetDataPointsBlock()->GetPoints();
    EXPECT_NE(std::vector<uint16_t>(read + 1000, read + 1010), std::vector<uint16_t>(points->GetPoints() + 1000,
                                                                                         points->GetPoints() + 1010));
}

} // namespace
