/*
 * Exercises reading, writing, copying and resetting of the block that holds the trace samples.
 * Byte images built by hand go through Read, and Write output is compared at byte level. Two
 * limits run through the tests: the fixed array of 256000 points and a process-wide sample count
 * that can be set lower. Slots without a sample hold 65535, which is how the tests tell untouched
 * points from stored ones.
 */
#include "fileio/sor/SorDataPts.h"

#include "support/fileio/SorTestSupport.h"

#include "platform/values/MeasurementMath.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using sortest::Bytes;

// Writes the count twice, as the total and as the count of the one scale-factor set. A
// scaleFactors above 1 changes only the announced number; further sets are up to the caller.
// Points are i * 7 cut to 16 bits, so a shifted or missing point shows.
Bytes MakeBlock(bool issue2, int32_t count, uint16_t scaleFactors = 1)
{
    Bytes bytes;
    if (issue2) {
        bytes.Text("DataPts");
    }
    bytes.I32(count).U16(scaleFactors).I32(count).U16(1000);
    for (int32_t i = 0; i < count; ++i) {
        bytes.U16(static_cast<uint16_t>(i * 7));
    }
    return bytes;
}

class SorDataPtsTest : public ::testing::Test {
protected:
    void SetUp() override { block->Initialize(); }
    // The sample count outlives the fixture, so a test that lowers it to 1000 or 100 would
    // otherwise limit the tests run after it in the same process.
    void TearDown() override { lumidoc::values::SetTraceSampleCount(lumidoc::values::kDefaultTraceSampleCount); }

    bool Read(const Bytes& bytes, bool issue2, int32_t size)
    {
        CByteReader in(bytes.Get());
        return block->Read(in, issue2, size);
    }

    std::unique_ptr<CSorDataPointsBlock> block = std::make_unique<CSorDataPointsBlock>();
};

TEST_F(SorDataPtsTest, InitializeGivesTheDefaults)
{
    block->SetDataPointCount(5);
    // The last slot lies far beyond the count of 5, so Initialize has to reset the whole array and
    // not just the counted points.
    block->SetPoint(255999, 1);
    block->Initialize();
    EXPECT_STREQ(block->GetName(), "DataPts");
    EXPECT_EQ(block->GetDataPointCount(), 20000);
    EXPECT_EQ(block->GetScaleFactorCount(), 1);
    EXPECT_EQ(block->GetScaledPointCount(), 1);
    EXPECT_EQ(block->GetScaleFactor(), 1000);
    for (int32_t i = 0; i < CSorDataPointsBlock::kPointCapacity; ++i) {
        ASSERT_EQ(block->GetPoints()[i], 65535) << i;
    }
}

TEST_F(SorDataPtsTest, ResetsAndCopiesLeaveNoPointOfAnEarlierFile)
{
    // A long file read first, then a short one, through the same images.
    ASSERT_TRUE(Read(MakeBlock(true, 3000, 1), true, 20 + 2 * 3000));
    auto copy = std::make_unique<CSorDataPointsBlock>(*block);
    EXPECT_EQ(copy->GetPoints()[2999], 2999 * 7 % 65536);
    EXPECT_EQ(copy->GetPoints()[3000], 65535);

    block->Initialize();
    ASSERT_TRUE(Read(MakeBlock(true, 10, 1), true, 20 + 2 * 10));
    *copy = *block;
    for (int32_t i : {0, 9}) {
        EXPECT_EQ(copy->GetPoints()[i], i * 7) << i;
    }
    // Slot 10 is the first after the short file, and slot 2999 held 20993 from the long one.
    // Assignment has to overwrite the tail too, not just the 10 counted points.
    for (int32_t i : {10, 2999, CSorDataPointsBlock::kPointCapacity - 1}) {
        EXPECT_EQ(copy->GetPoints()[i], 65535) << i;
        EXPECT_EQ(block->GetPoints()[i], 65535) << i;
    }
}

TEST_F(SorDataPtsTest, ReadsBothIssues)
{
    for (bool issue2 : {true, false}) {
        SCOPED_TRACE(issue2);
        const Bytes bytes = MakeBlock(issue2, 10);
        EXPECT_EQ(bytes.Size(), (issue2 ? 20 : 12) + 20);
        ASSERT_TRUE(Read(bytes, issue2, bytes.Size()));
        EXPECT_EQ(block->GetDataPointCount(), 10);
        EXPECT_EQ(block->GetScaledPointCount(), 10);
        EXPECT_EQ(block->GetPoints()[9], 63);
    }
}

TEST_F(SorDataPtsTest, KeepsThePointsBelowTheLimitOfAFileWithMore)
{
    const Bytes bytes = MakeBlock(true, 300000);
    ASSERT_TRUE(Read(bytes, true, bytes.Size()));
    // The count keeps the file's figure although the points from 256000 on are dropped, so it is
    // no valid loop bound for GetPoints.
    EXPECT_EQ(block->GetDataPointCount(), 300000);
    EXPECT_EQ(block->GetPoints()[255999], static_cast<uint16_t>(255999 * 7));

    // The process-wide limit decides, not only the array.
    lumidoc::values::SetTraceSampleCount(1000);
    // Clears the 7000 that the first read left in slot 1000; only then does 65535 there show that
    // the second read stopped at the limit.
    block->Initialize();
    ASSERT_TRUE(Read(bytes, true, bytes.Size()));
    EXPECT_EQ(block->GetPoints()[999], static_cast<uint16_t>(999 * 7));
    EXPECT_EQ(block->GetPoints()[1000], 65535);
}

TEST_F(SorDataPtsTest, RefusesBlocksThatDoNotAddUp)
{
    const Bytes twoFactors = MakeBlock(true, 4, 2);
    const Bytes extra = Bytes().Append(twoFactors.Get()).U16(2).I32(4).U16(1000);
    EXPECT_FALSE(Read(extra, true, extra.Size())); // the second scale-factor set is not read
    const Bytes bytes = MakeBlock(true, 4);
    // The block takes 20 + 2 * 4 = 28 bytes, but 30 are declared.
    EXPECT_FALSE(Read(bytes, true, bytes.Size() + 2));
    // A count the bytes cannot hold is refused before any point is read.
    const Bytes announced = Bytes().Text("DataPts").I32(0x7FFFFFFF).U16(1).I32(1).U16(1000).U16(1);
    block->Initialize();
    EXPECT_FALSE(Read(announced, true, announced.Size()));
    EXPECT_EQ(block->GetPoints()[0], 65535);
}

TEST_F(SorDataPtsTest, WrittenSizeIs20PlusTwoBytesAPointAndReadsBack)
{
    block->SetDataPointCount(3);
    block->SetPoint(0, 10);
    block->SetPoint(1, 20);
    block->SetPoint(2, 30);
    EXPECT_EQ(block->GetWrittenSize(), 26);
    const std::vector<uint8_t> image = sortest::Serialise([&](CByteWriter& out) { block->Write(out); });
    // The scale factor's own point count stays at its default of 1: SetDataPointCount(3) does not
    // change it, and Write puts it out as stored.
    const Bytes expected = Bytes().Text("DataPts").I32(3).U16(1).I32(1).U16(1000).U16(10).U16(20).U16(30);
    EXPECT_EQ(image, expected.Get());
}

TEST_F(SorDataPtsTest, WritesNoMorePointsThanTheArrayHolds)
{
    struct Case {
        int32_t stored;
        int32_t written;
    };
    const Case cases[] = {{300000, 256000}, {256000, 256000}, {-5, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        block->SetDataPointCount(c.stored);
        EXPECT_EQ(block->GetWrittenPointCount(), c.written);
        EXPECT_EQ(block->GetWrittenSize(), 20 + 2 * c.written);
        const std::vector<uint8_t> image = sortest::Serialise([&](CByteWriter& out) { block->Write(out); });
        ASSERT_EQ(static_cast<int32_t>(image.size()), 20 + 2 * c.written);
        // The count in the file, just after the 8-byte name, is the clamped one and so matches the
        // points that follow.
        EXPECT_EQ(sortest::I32At(image, 8), c.written);
    }
}

TEST_F(SorDataPtsTest, PointSettersStayInsideTheArray)
{
    EXPECT_FALSE(block->SetPoint(-1, 1));
    EXPECT_FALSE(block->SetPoint(256000, 1));
    EXPECT_TRUE(block->SetPoint(255999, 1));
    lumidoc::values::SetTraceSampleCount(100);
    EXPECT_FALSE(block->SetPoint(100, 1));

    std::vector<uint16_t> source(300000, 42);
    // The size is in bytes, 600000 here. Surplus values are dropped and the call still succeeds.
    // Unlike SetPoint, it fills the array past the sample count of 100 set above.
    EXPECT_TRUE(block->SetPoints(source.data(), source.size() * 2));
    EXPECT_EQ(block->GetPoints()[255999], 42);
    const uint16_t two[] = {1, 2};
    EXPECT_TRUE(block->SetPoints(two, sizeof two));
    EXPECT_EQ(block->GetPoints()[1], 2);
    EXPECT_EQ(block->GetPoints()[2], 42);
    EXPECT_FALSE(block->SetPoints(nullptr, 4));
}

} // namespace
