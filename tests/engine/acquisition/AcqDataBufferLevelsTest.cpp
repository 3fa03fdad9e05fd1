/*
 * Tests how an acquisition buffer turns linear sums into levels and back, and checks its noise
 * statistics, baseline correction and noise dither. Levels are thousandths of a decibel on a scale
 * of 5 x log10 of the sum above its baseline, with 4096 shots as the reference count. The static
 * conversions run on plain arrays. The correction and dither tests first set the unit type and
 * then the conditions, and the buffer sees the unit through the bound record. A noise level can be
 * read only after a full round: load a block, accumulate it, build the trace.
 */
#include "AcqBufferTestSupport.h"

#include "analysis/filters/LinearToLevel.h"
#include "engine/acquisition/LinearToDecibel.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/AcquisitionRecord.h"

#include <numeric>

namespace acqbuffertest {
namespace {

// A buffer bound to a unit of a chosen type.
class AcqDataBufferLevelsTest : public AcqBufferTest {
protected:
    void SetUp() override
    {
        // The record gets the address of the fixture's unit, so a later SetUnitType changes what
        // the buffer sees without binding again.
        record.SetOtdrUnitSpec(&unit);
        buffer->BindObjects(&record);
    }
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on with the
    // unit as it was.
    void SetUnitType(uint16_t type) { ASSERT_TRUE(unit.SetUnitType(type)); }

    // Declared before the record that is given its address, so it is destroyed after the record.
    COtdrUnitSpec unit;
    CAcquisitionRecord record;
};

TEST_F(AcqDataBufferLevelsTest, LevelOfASumAboveTheBaseline)
{
    // 4096 shots are the reference and need no offset. One shot is 4096 / 2^12, so its offset is
    // the table entry for 12 halvings.
    EXPECT_EQ(CAcqDataBuffer::ShotCountOffset(4096), 0);
    EXPECT_EQ(CAcqDataBuffer::ShotCountOffset(1), LinearLogHalvingEntry(12));

    struct Case {
        const char* what;
        uint32_t sum;
        uint32_t baseline;
        int32_t shots;
        // Added to the level after the logarithm: 10 above the baseline gives 5000, and 5000 +
        // 2500 = 7500. It does not lift a sum at or below the baseline, which stays 0.
        int32_t levelOffset;
        uint16_t level;
    };
    // 131072 is 2 x 65536, so one halving brings it to the table entry for 65536, and the 500
    // added before the division by 1000 rounds to the nearest level. 5000 - 6000 is negative and
    // reads 0. 5000 + 61000 = 66000 does not fit 16 bits and is cut to 65534, not to 65535.
    const Case cases[] = {
        {"10 above the baseline at 4096 shots", 1010, 1000, 4096, 0, 5000},
        {"with a level offset", 1010, 1000, 4096, 2500, 7500},
        {"the sum equal to the baseline", 1000, 1000, 4096, 2500, 0},
        {"below the baseline", 999, 1000, 4096, 2500, 0},
        {"a negative level", 1010, 1000, 4096, -6000, 0},
        {"one halving", 131072, 0, 4096,
         0, static_cast<uint16_t>((LinearLogHalvingEntry(1) + LinearLogTableEntry(65536) + 500) / 1000)},
        {"above 16 bits is clipped", 1010, 1000, 4096, 61000, 65534},
    };
    for (const Case& c : cases) {
        // Starts at 1 so that an expected 0 proves the conversion wrote the value.
        uint16_t level = 1;
        CAcqDataBuffer::ConvertSumsToLevels(1, &c.sum, c.baseline, &level, c.shots, c.levelOffset);
        EXPECT_EQ(level, c.level) << c.what;
    }
}

TEST_F(AcqDataBufferLevelsTest, LevelToSumInvertsTheLevelRule)
{
    uint32_t sum = 0;
    // 5000 stands for 10^(5000 / 5000) = 10 above the baseline at 4096 shots. Twice the shots
    // collect twice the sum, so 8192 shots with a baseline of 100 give 100 + 20 = 120.
    ASSERT_TRUE(CAcqDataBuffer::LevelToSum(5000, 4096, 0, sum));
    EXPECT_EQ(sum, 10u);
    ASSERT_TRUE(CAcqDataBuffer::LevelToSum(5000, 8192, 100, sum));
    EXPECT_EQ(sum, 120u);
    // A marker value: none of the six refused calls below may touch the output, which is checked
    // once after the last of them.
    sum = 77;
    EXPECT_FALSE(CAcqDataBuffer::LevelToSum(0, 4096, 0, sum));
    EXPECT_FALSE(CAcqDataBuffer::LevelToSum(-1, 4096, 0, sum));
    EXPECT_FALSE(CAcqDataBuffer::LevelToSum(5000, 0, 0, sum));
    EXPECT_FALSE(CAcqDataBuffer::LevelToSum(5000, CAcqDataBuffer::kMaxShots + 1, 0, sum));
    EXPECT_FALSE(CAcqDataBuffer::LevelToSum(50000, 4096, 0, sum)) << "10^10 is beyond 32 bits";
    // The level alone would fit, as it stands for 10,000, but 4294967000 + 10,000 passes the
    // 32-bit maximum of 4294967295.
    EXPECT_FALSE(CAcqDataBuffer::LevelToSum(20000, 4096, 4294967000u, sum));
    EXPECT_EQ(sum, 77u);

    // The round trip runs at the highest accepted shot count. It may miss by one thousandth of a
    // decibel because the sum in between is a whole number.
    for (int32_t level : {12345, 20000, 30000, 36000}) {
        ASSERT_TRUE(CAcqDataBuffer::LevelToSum(level, CAcqDataBuffer::kMaxShots, 500, sum)) << level;
        uint16_t back = 0;
        CAcqDataBuffer::ConvertSumsToLevels(1, &sum, 500, &back, CAcqDataBuffer::kMaxShots, 0);
        EXPECT_NEAR(back, level, 1) << level;
    }
}

TEST_F(AcqDataBufferLevelsTest, LinearToDecibelIsTenLogTen)
{
    // Zero has no logarithm and is defined to read 0, the same as 1. The factor is 10 here, twice
    // that of the level rule: 2 gives 10 x log10(2) = 3.010 dB, so 3010.
    EXPECT_EQ(LinearToDecibel(0), 0);
    EXPECT_EQ(LinearToDecibel(1), 0);
    EXPECT_EQ(LinearToDecibel(2), 3010);
    EXPECT_EQ(LinearToDecibel(10), 10000);
    EXPECT_EQ(LinearToDecibel(1000000), 60000);
}

TEST_F(AcqDataBufferLevelsTest, SumsAtTheBaselineReadZeroInEveryConversion)
{
    SetConditions(10000);
    buffer->SetBaselinePosition(40);
    buffer->SetBaselineOrigin(40);
    const std::vector<uint32_t> sums(20, 5000);
    std::vector<uint16_t> levels(sums.size(), 1);
    // The level offset of 1000 must not show: a sum equal to the baseline reads 0, not 1000.
    CAcqDataBuffer::ConvertSumsToLevels(20, sums.data(), 5000, levels.data(), 4096, 1000);
    EXPECT_EQ(levels, std::vector<uint16_t>(20, 0));
    // Refilled with 1 before each further conversion, so zeros left by the previous one cannot
    // satisfy the check.
    levels.assign(20, 1);
    // The drift argument is 0, so the baseline stays at 5000 for all 20 points.
    buffer->ConvertSumsToLevelsWithDrift(20, sums.data(), 5000, 0, levels.data(), 4096, 1000);
    EXPECT_EQ(levels, std::vector<uint16_t>(20, 0));
    levels.assign(20, 1);
    // With the unit flag off and K = 0 nothing is dithered, so this call has to agree with the
    // plain conversion.
    buffer->ConvertSumsToLevelsWithNoiseDither(20, sums.data(), 5000, levels.data(), 4096, 1000, 0, 0, 0, false);
    EXPECT_EQ(levels, std::vector<uint16_t>(20, 0));
}

TEST_F(AcqDataBufferLevelsTest, DriftingBaselineRisesAcrossTheTrace)
{
    // 1000 x 4000 x d x shots x 10 / 5e11 = 100,000: the baseline rises by
    // about 100 per point and by 9,990 at the last.
    SetConditions(1000);
    const int32_t count = 1001;
    // Each sum lies 5000 above the starting baseline. At the last point the baseline has risen to
    // 1000 + 9,990 = 10,990, above the sum of 6000, so the level there is 0.
    std::vector<uint32_t> sums(count, 1000 + 5000);
    std::vector<uint16_t> levels(count, 0);
    buffer->ConvertSumsToLevelsWithDrift(count, sums.data(), 1000, 1250000, levels.data(), 1000, 0);
    // The same sums converted without drift serve as the yardstick. The two must agree at point 0,
    // where the baseline has not moved yet.
    std::vector<uint16_t> constant(count, 0);
    CAcqDataBuffer::ConvertSumsToLevels(count, sums.data(), 1000, constant.data(), 1000, 0);
    EXPECT_EQ(levels[0], constant[0]);
    EXPECT_LT(levels[20], constant[20]);
    EXPECT_EQ(levels[count - 1], 0) << "the sum lies below the risen baseline";

    // A falling drift lowers the baseline; below zero it wraps and reads 0.
    buffer->ConvertSumsToLevelsWithDrift(count, sums.data(), 1000, -1250000, levels.data(), 1000, 0);
    // At point 5 the baseline has fallen by about 500, which leaves about 5500 instead of 5000
    // above it and so a higher level. At the last point 1000 - 9,990 = -8,990 becomes 4294958306
    // as an unsigned value, far above the sum.
    EXPECT_GT(levels[5], constant[5]);
    EXPECT_EQ(levels[count - 1], 0);
}

TEST_F(AcqDataBufferLevelsTest, NoiseStatisticsOfTheFirst128Values)
{
    uint32_t median = 0;
    uint32_t maximum = 0;
    // Starts at -1, a width no block can have, so the 0 of the flat block proves it was written.
    int32_t width = -1;
    const NoiseBlock flat = FlatNoise(321);
    CAcqDataBuffer::NoiseStatistics(flat.data(), median, maximum, width);
    EXPECT_EQ(median, 321u);
    EXPECT_EQ(maximum, 321u);
    EXPECT_EQ(width, 0);

    NoiseBlock falling{};
    // The first 128 values are 2047 down to 1920. In ascending order the entry at index 64 is
    // 1984, which is the median, and the width is maximum minus minimum, 2047 - 1920 = 127. The
    // smaller values behind them must have no influence.
    std::iota(falling.rbegin(), falling.rend(), 0u); // 2047 down to 0
    CAcqDataBuffer::NoiseStatistics(falling.data(), median, maximum, width);
    EXPECT_EQ(median, 1920u + 64);
    EXPECT_EQ(maximum, 2047u);
    EXPECT_EQ(width, 127);

    // 4294967295 has to come last. A signed comparison would take it for -1 and put it first.
    std::vector<uint32_t> values = {5, 3, 9, 1, 4294967295u, 0, 7};
    CAcqDataBuffer::SortValues(static_cast<int32_t>(values.size()), values.data());
    EXPECT_EQ(values, (std::vector<uint32_t>{0, 1, 3, 5, 7, 9, 4294967295u}));
}

TEST_F(AcqDataBufferLevelsTest, NoiseLevelOfTheLastBuild)
{
    SetConditions(1000);
    int32_t level = -1;
    // Before any trace has been built there is no noise level to give, and the call says so by
    // returning false.
    EXPECT_FALSE(buffer->GetNoiseLevel(level, false));
    NoiseBlock noise = FlatNoise(1000);
    noise[17] = 1010; // the maximum, 10 above the median
    ASSERT_TRUE(buffer->LoadBlock(4, std::vector<uint32_t>{5000, 4000, 3000, 2000}, true, 4096, 0));
    ASSERT_TRUE(buffer->AccumulateTotal(noise, true));
    ASSERT_TRUE(buffer->BuildTotalTrace(false, false));
    ASSERT_TRUE(buffer->GetNoiseLevel(level, false));
    // 10 above the median is 5000 by the level rule, and the noise level reads 500 more than that.
    EXPECT_EQ(level, 5500);
    EXPECT_EQ(buffer->GetNoiseWidth(), 10);

    // 5 x log10 of 4 x 10^9 is about 48 dB, far beyond the cap of 25000.
    noise[17] = 4000000000u;
    ASSERT_TRUE(buffer->LoadBlock(4, std::vector<uint32_t>{5000, 4000, 3000, 2000}, false, 4096, 0));
    ASSERT_TRUE(buffer->AccumulateTotal(noise, false));
    ASSERT_TRUE(buffer->BuildTotalTrace(false, false));
    ASSERT_TRUE(buffer->GetNoiseLevel(level, false));
    EXPECT_EQ(level, 25000) << "capped";
}

TEST_F(AcqDataBufferLevelsTest, CorrectionRowsByUnitWavelengthAndSpan)
{
    struct Case {
        const char* what;
        uint16_t unitType;
        int32_t wavelength;
        int32_t samplingInterval;
        int32_t pointCount;
        double factor;
        double scale;
    };
    // The rows are found by a key of sampling interval times point count: 4000 x 50000 =
    // 200,000,000 for 200 km. One point more gives 200,004,000 and finds nothing, so keys must
    // match exactly. 16000 x 256000 = 4,096,000,000 is above the signed 32-bit maximum of
    // 2,147,483,647. Factor and scale both read 0 when no row is found.
    const Case cases[] = {
        {"type 4, 1310 nm, 200 km", 4, 1310, 4000, 50000, 0.45, 1.0549},
        {"type 4, 1310 nm, key 256,000,000 at 16000", 4, 1310, 16000, 16000, 0.4, 1.0549},
        {"type 4, 1550 nm", 4, 1550, 16000, 6250, 0.8388, 1.0168},
        {"type 6, 1310 nm", 6, 1310, 4000, 12500, 0.6, 1.0},
        {"type 3, another wavelength", 3, 1625, 16000, 12500, 0.15, 1.0485},
        {"type 4 has no table at 1625 nm", 4, 1625, 4000, 50000, 0.0, 0.0},
        {"type 1 has no table", 1, 1310, 4000, 50000, 0.0, 0.0},
        {"no row for the span", 4, 1310, 4000, 50001, 0.0, 0.0},
        {"a key beyond 32 bits matches nothing", 4, 1310, 16000, 256000, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SetUnitType(c.unitType);
        SetConditions(10000, c.samplingInterval, c.wavelength);
        EXPECT_EQ(buffer->LookupCorrectionFactor(c.pointCount), c.factor) << c.what;
        EXPECT_EQ(buffer->LookupCorrectionScale(c.pointCount), c.scale) << c.what;
    }

    SetUnitType(4);
    // In the example below the first term is 550,313 after truncation. The expected 1,000,312 is
    // 449,999 more, so k is about -0.45, which is 0.55 - 1.
    SetConditions(10000, 4000, 1550);
    // f 0.55, h 1.1869: (1e6 x 1.00057 x 0.55 truncated) - 1e6 x k.
    EXPECT_EQ(buffer->CorrectBaseline(0, 1000000, 1187, 50000), 1000312u);
    EXPECT_EQ(buffer->CorrectBaseline(0, 1000000, 0, 50000), 1000000u) << "no correction value";
    EXPECT_EQ(buffer->CorrectBaseline(0, 1000000, 1187, 777), 1000000u) << "no row";
    SetConditions(10000, 4000, 1310);
    EXPECT_LT(buffer->CorrectBaseline(0, 1000000, 1055, 50000), 1000000u) << "1310 nm starts from a gain of 0";
}

TEST_F(AcqDataBufferLevelsTest, DitherAppliesToLongSpansOfLongPulsesOnTheDivisionWithoutGain)
{
    struct Case {
        const char* what;
        uint16_t unitType;
        int32_t pointCount;
        int32_t pulseWidth;
        int32_t gainOffset;
        bool dithers;
    };
    // Each refused case breaks just one condition, so a failure points to the rule that changed.
    // 12499 points at 4 m make 49,996 m, just short of the 50 km that 12500 points reach.
    const Case cases[] = {
        {"type 4, 50 km, 10 us", 4, 12500, 10000, 0, true},
        {"type 3", 3, 12500, 20000, 0, true},
        {"type 6", 6, 20000, 10000, 0, true},
        {"type 5", 5, 12500, 10000, 0, false},
        {"a shorter span", 4, 12499, 10000, 0, false},
        {"a shorter pulse", 4, 12500, 5000, 0, false},
        {"a division with gain", 4, 12500, 10000, 2500, false},
    };
    for (const Case& c : cases) {
        SetUnitType(c.unitType);
        SetConditions(c.pulseWidth);
        // Starts with all fields zero, so only the point count and the gain offset differ between
        // cases.
        AcqDivisionRecord division{};
        division.pointCount = c.pointCount;
        division.gainOffset = c.gainOffset;
        EXPECT_EQ(buffer->NeedsNoiseDither(division), c.dithers) << c.what;
    }
    SetUnitType(4);
    // True needs both the argument and a unit of type 4; either one missing gives false.
    EXPECT_TRUE(buffer->IsUnitType4(true));
    EXPECT_FALSE(buffer->IsUnitType4(false));
    SetUnitType(3);
    EXPECT_FALSE(buffer->IsUnitType4(true));
}

// Stands in for the buffer's seed source. A constant seed makes the dither repeatable, so two
// conversions can be compared value by value.
uint32_t FixedDitherSeed() { return 12345; }

TEST_F(AcqDataBufferLevelsTest, DitheredConversionReplacesTheFloorAfterKFloorPoints)
{
    SetUnitType(4);
    SetConditions(10000);
    buffer->SetDitherSeedSource(&FixedDitherSeed);
    const uint32_t baseline = 1000;
    const int32_t count = 60;
    // A remainder of 7 is at most 6, and 5 x log10(6) = 3.891 dB. That is where the bound of 3891
    // in the checks below comes from.
    const int32_t modulus = 7;
    const uint16_t strong = 25000;
    // Points 0 to 10 at 20 dB, 11 to 13 on the floor, then alternating weak
    // points (8.495 dB) and floor.
    auto makeSums = [&](bool withStrongPoints) {
        std::vector<uint32_t> sums(count, baseline);
        for (int32_t i = 0; i <= 10; ++i) {
            sums[static_cast<size_t>(i)] = baseline + 10000;
        }
        // Even points from 14 to 58 are weak and the odd ones stay on the floor.
        for (int32_t i = 14; i < count; i += 2) {
            sums[static_cast<size_t>(i)] = baseline + 50;
        }
        if (withStrongPoints) {
            sums[20] = baseline + 100000;
            sums[30] = baseline + 100000;
        }
        return sums;
    };
    const uint16_t weak = 8495;

    const std::vector<uint32_t> plain = makeSums(false);
    std::vector<uint16_t> levels(count, 1);
    // K is 3, so the three floor points 11 to 13 are still converted as measured and the dither
    // takes over from point 14.
    buffer->ConvertSumsToLevelsWithNoiseDither(count, plain.data(), baseline, levels.data(), 4096, 0, 0, modulus,
                                               3, true);
    for (int32_t i = 0; i <= 10; ++i) {
        EXPECT_EQ(levels[static_cast<size_t>(i)], 20000) << i;
    }
    for (int32_t i = 11; i <= 13; ++i) {
        EXPECT_EQ(levels[static_cast<size_t>(i)], 0) << "floor point " << i;
    }
    for (int32_t i = 14; i < count; ++i) {
        // A weak point kept as measured would read 8495 and break this bound, so the even points
        // prove the replacement.
        EXPECT_LE(levels[static_cast<size_t>(i)], 3891) << "dithered below the modulus at " << i;
    }
    std::vector<uint16_t> again(count, 1);
    buffer->ConvertSumsToLevelsWithNoiseDither(count, plain.data(), baseline, again.data(), 4096, 0, 0, modulus, 3,
                                               true);
    EXPECT_EQ(again, levels) << "the same seed gives the same levels";

    // Strong points after the first floor point keep the measured stretch up
    // to the last of them.
    const std::vector<uint32_t> withStrong = makeSums(true);
    buffer->ConvertSumsToLevelsWithNoiseDither(count, withStrong.data(), baseline, levels.data(), 4096, 0, 0,
                                               modulus, 3, true);
    for (int32_t i = 14; i <= 30; ++i) {
        // 100,000 above the baseline gives 25000 and 50 above it gives 8495. The odd points in
        // between stay 0, which shows that nothing inside the stretch is dithered.
        const uint16_t measured = i == 20 || i == 30 ? strong : i % 2 == 0 ? weak : 0;
        EXPECT_EQ(levels[static_cast<size_t>(i)], measured) << i;
    }
    for (int32_t i = 31; i < count; ++i) {
        EXPECT_LE(levels[static_cast<size_t>(i)], 3891) << i;
    }

    // Without the unit flag (or with K = 0) nothing is dithered.
    for (const auto& [flag, floors] : {std::pair{false, 3}, std::pair{true, 0}}) {
        buffer->ConvertSumsToLevelsWithNoiseDither(count, plain.data(), baseline, levels.data(), 4096, 0, 0, modulus,
                                                   floors, flag);
        // Points 14 and 58 are the first and the last weak point; both must keep their measured
        // level.
        EXPECT_EQ(levels[14], weak);
        EXPECT_EQ(levels[58], weak);
    }
}

} // namespace
} // namespace acqbuffertest
