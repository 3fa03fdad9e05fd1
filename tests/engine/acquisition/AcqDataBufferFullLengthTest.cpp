// Traces of the full 256,000 points through every road of the buffer, with
// the data filter on: what the sanitizer builds check for stray reads and
// writes.

#include "AcqBufferTestSupport.h"

#include "measure/OtdrUnitCapabilities.h"
#include "params/AcquisitionRecord.h"

namespace acqbuffertest {
namespace {

constexpr int32_t kFull = CAcqDataBuffer::kMaxPoints;

// 35 dB falling to the noise floor at 175,000 points, with a little ripple.
std::vector<int32_t> LongFibre(int32_t offset)
{
    std::vector<int32_t> levels(kFull);
    for (int32_t i = 0; i < kFull; ++i) {
        // The line loses one thousandth of a dB every 5 points, and the ripple adds 0 to 120 in a
        // cycle of 7. Past 175,000 points it goes negative, to about -16,000 at the end. An offset
        // of 10,000 moves the zero crossing to 125,000.
        levels[static_cast<size_t>(i)] = 35000 - i / 5 + (i % 7) * 20 - offset;
    }
    return levels;
}

class AcqDataBufferFullLengthTest : public AcqBufferTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(unit.SetUnitType(4));
        record.SetOtdrUnitSpec(&unit);
        buffer->BindObjects(&record);
    }

    // Declared before the record, which is given its address, so the record is destroyed first.
    COtdrUnitSpec unit;
    CAcquisitionRecord record;
};

TEST_F(AcqDataBufferFullLengthTest, TotalAveragingBuildsAndJudgesAFullTrace)
{
    SetConditions(100, 4000, 1310);
    const std::vector<uint32_t> block = SumsForLevels(LongFibre(0), 4096, 1000);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(buffer->LoadBlock(kFull, block, true, 4096, 0));
        ASSERT_TRUE(buffer->AccumulateTotal(FlatNoise(1000), true));
    }
    // All three settings build from the same sums, without loading again in between.
    for (const auto& [smooth, filter] : {std::pair{true, true}, std::pair{false, true}, std::pair{true, false}}) {
        ASSERT_TRUE(buffer->BuildTotalTrace(smooth, filter)) << smooth << filter;
        EXPECT_EQ(Trace().size(), static_cast<size_t>(kFull));
    }
    const int32_t check = buffer->CheckFiberEnd(false);
    // Which of the three comes out does not matter here; a trace reported as not built would fail.
    EXPECT_TRUE(check == CAcqDataBuffer::kFiberEndClear || check == CAcqDataBuffer::kFiberEndUnclear ||
                check == CAcqDataBuffer::kEndSearchFailed);
    uint8_t accepted = 0;
    uint16_t range = 0;
    // The outcome is not judged, only the walk over the full trace.
    buffer->ProposeRangeByEndSearch(2, 5120, false, accepted, range);
    int32_t noiseLevel = 0;
    EXPECT_TRUE(buffer->GetNoiseLevel(noiseLevel, false));
}

TEST_F(AcqDataBufferFullLengthTest, DividedAveragingWithDitherBuildsAFullTrace)
{
    // 10 us at 4000 over 256,000 points: division 0 is dithered on type 4.
    SetConditions(10000, 4000, 1310);
    // A fixed seed makes the dither the same on each run.
    buffer->SetDitherSeedSource([] { return 99u; });
    ASSERT_TRUE(buffer->SetDivisionGainOffset(0, 0));
    // The levels of division 1 are lowered by the same 10,000, so the offset brings both divisions
    // back onto one line.
    ASSERT_TRUE(buffer->SetDivisionGainOffset(1, 10000));
    AccumulateDivision(0, SumsForLevels(LongFibre(0), 4096, 1000), 4096, 0, FlatNoise(1000));
    AccumulateDivision(1, SumsForLevels(LongFibre(10000), 4096, 1000), 4096, 20000, FlatNoise(1000));
    uint8_t saturated = 0;
    EXPECT_TRUE(buffer->IsDivisionSaturated(0, saturated));
    int32_t firstLimit = 0;
    int32_t endLimit = 0;
    ASSERT_TRUE(buffer->BuildDividedTrace(100, firstLimit, endLimit, true, true, 1000, 100, 5, true));
    EXPECT_EQ(Trace().size(), static_cast<size_t>(kFull));
    // A second build with all options off takes the plain road over the same divisions.
    ASSERT_TRUE(buffer->BuildDividedTrace(100, firstLimit, endLimit, false, false, 0, 0, 0, false));
    buffer->ConvertHigherDivisions();
    const int32_t check = buffer->CheckFiberEnd(true);
    EXPECT_NE(check, CAcqDataBuffer::kTotalTraceNotBuilt);
}

TEST_F(AcqDataBufferFullLengthTest, DecimatedLoadsReadOnlyTheDeliveredWords)
{
    SetConditions(1000, 16000);
    const int32_t count = kFull / 8;
    // The last of 32,000 points reads word 31,999 * 8 = 255,992, so 255,993 words are just enough.
    std::vector<uint32_t> delivered(static_cast<size_t>(count - 1) * 8 + 1, 5000);
    ASSERT_TRUE(buffer->LoadBlock(count, delivered, true, 1, 0));
    // Now word 255,992 is gone, and the load must be refused instead of reading past the end.
    delivered.pop_back();
    EXPECT_FALSE(buffer->LoadBlock(count, delivered, true, 1, 0));
}

} // namespace
} // namespace acqbuffertest
