/*
 * Checks the numeric helpers for sampled traces: maxima, bounded string copy, index and position
 * conversion, line fits, level sums and averages. Most tests walk a table of inputs and expected
 * results, with bad arguments next to valid ones. Outputs are often preset to a marker value,
 * which shows whether a failing call writes them or leaves them alone. The sample count and the
 * speed of light are shared settings, so tests that change them use a fixture that restores the
 * defaults.
 */
#include "platform/values/MeasurementMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace lumidoc::values {
namespace {

constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();

TEST(MeasurementMathTest, SumOfSquaresByTheClosedFormula)
{
    struct Case {
        int32_t a, b;
        double sum;
    };
    // Both ends are included: 2..4 is 4 + 9 + 16 = 29, and 0..1000 is 1000 * 1001 * 2001 / 6 =
    // 333833500.
    for (const Case& c : {Case{1, 3, 14}, Case{0, 0, 0}, Case{2, 4, 29}, Case{5, 5, 25}, Case{0, 1000, 333833500}}) {
        EXPECT_DOUBLE_EQ(SumOfSquares(c.a, c.b), c.sum) << c.a << ".." << c.b;
    }
}

TEST(MeasurementMathTest, MaximaTakeTheFirstLargest)
{
    const uint16_t samples[] = {5, 9, 9, 2};
    struct Case {
        const uint16_t* samples;
        int32_t first, last;
        int32_t index, value; // FindMaxSample
        int32_t maxIndex;     // FindMaxSampleIndex
    };
    // Both ends of the range count, and of the two equal 9s the earlier one wins. The functions
    // differ on a single sample: for 2..2 FindMaxSample reports index 2, while FindMaxSampleIndex
    // returns -1.
    const Case cases[] = {
        {samples, 0, 3, 1, 9, 1}, {samples, 2, 3, 2, 9, 2},     {samples, 2, 2, 2, 9, -1},
        {samples, 3, 2, -1, -1, -1}, {samples, -1, 3, -1, -1, -1}, {samples, 0, -1, -1, -1, -1},
        {nullptr, 0, 3, -1, -1, -1},
    };
    for (const Case& c : cases) {
        int32_t index = 7;
        int32_t value = 7;
        FindMaxSample(c.samples, c.first, c.last, &index, &value);
        EXPECT_EQ(index, c.index) << c.first << ".." << c.last;
        EXPECT_EQ(value, c.value) << c.first << ".." << c.last;
        EXPECT_EQ(FindMaxSampleIndex(c.samples, c.first, c.last), c.maxIndex) << c.first << ".." << c.last;
    }
}

TEST(MeasurementMathTest, CopyStringBounded)
{
    struct Case {
        const char* source;
        size_t size;
        const char* copy;
    };
    // The size includes the terminator, so size 3 leaves room for "ab" and size 1 for an empty
    // string.
    for (const Case& c : {Case{"abc", 4, "abc"}, Case{"abc", 3, "ab"}, Case{"abc", 1, ""}, Case{"", 5, ""}}) {
        char buffer[8];
        std::memset(buffer, 'z', sizeof(buffer));
        EXPECT_EQ(CopyStringBounded(buffer, c.source, c.size), buffer);
        EXPECT_STREQ(buffer, c.copy);
        EXPECT_EQ(buffer[c.size], 'z'); // nothing past the size
    }
    // A zero size or a null pointer returns null, and the destination keeps its old text.
    char buffer[4] = "xyz";
    EXPECT_EQ(CopyStringBounded(buffer, "abc", 0), nullptr);
    EXPECT_EQ(CopyStringBounded(buffer, nullptr, 4), nullptr);
    EXPECT_EQ(CopyStringBounded(nullptr, "abc", 4), nullptr);
    EXPECT_STREQ(buffer, "xyz");
}

// The sample count and speed of light outlive a test. TearDown also runs after a failed
// expectation, so a changed value does not reach the next test.
class PositionTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        SetTraceSampleCount(kDefaultTraceSampleCount);
        SetSpeedOfLight(kDefaultSpeedOfLight);
    }
};

TEST_F(PositionTest, IndexesAndPositions)
{
    EXPECT_EQ(GetTraceSampleCount(), 256000);
    EXPECT_EQ(GetSpeedOfLight(), 299792458u);
    struct Case {
        int32_t offset, step, value;
        int32_t position; // SampleIndexToPosition(offset, step, value)
        int32_t index;    // PositionToSampleIndex(offset, step, value)
    };
    // Position is offset + step * value, so 100 + 10 * 3 is 130. Index is (value - offset) / step
    // cut towards zero: 129 gives 2, and 95 gives -0.5 and so 0. Results at or beyond the sample
    // count, negative arguments and steps below 1 give -1.
    const Case cases[] = {
        {100, 10, 3, 130, -1},  // position 3 lies before the offset
        {100, 10, 95, 1050, 0}, // less than one step before the offset: index 0
        {100, 10, 129, 1390, 2},
        {100, 10, 89, 990, -1},
        {100, 10, 255999, 2560090, 25589},
        {100, 10, 256000, -1, 25590},
        {-1, 10, 3, -1, -1},
        {100, 0, 3, -1, -1},
        {100, -10, 3, -1, -1},
        {100, 10, -1, -1, -1},
        {0, 1, 2560000, -1, -1}, // index not below the sample count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SampleIndexToPosition(c.offset, c.step, c.value), c.position) << c.offset << "," << c.step << "," << c.value;
        EXPECT_EQ(PositionToSampleIndex(c.offset, c.step, c.value), c.index) << c.offset << "," << c.step << "," << c.value;
    }
    // The limit is read at the time of the call: with 10 samples, index 9 is the last one
    // accepted.
    SetTraceSampleCount(10);
    EXPECT_EQ(SampleIndexToPosition(0, 1, 9), 9);
    EXPECT_EQ(SampleIndexToPosition(0, 1, 10), -1);
    EXPECT_EQ(PositionToSampleIndex(0, 1, 10), -1);
}

TEST_F(PositionTest, SpanLengthNeedsAGroupIndex)
{
    // The group index is scaled by 100000, so 146800 means 1.468 and 100 positions come to about
    // 204.2. The sign follows the direction of the span, while a group index of 0 or less returns
    // -1.
    EXPECT_NEAR(PositionSpanToLength(0, 100, 146800), 2.99792458 / 1.468 * 100, 1e-9);
    EXPECT_NEAR(PositionSpanToLength(100, 0, 146800), -2.99792458 / 1.468 * 100, 1e-9);
    EXPECT_EQ(PositionSpanToLength(0, 100, 0), -1);
    EXPECT_EQ(PositionSpanToLength(0, 100, -146800), -1);
    // With these round numbers the speed factor and the index both become 1, so 10 positions give
    // a length of 10.
    SetSpeedOfLight(100000000);
    EXPECT_NEAR(PositionSpanToLength(0, 10, 100000), 10, 1e-12);
    // Matches (2 * 3 + 500) / 1000.
    EXPECT_DOUBLE_EQ(ScaleLinearMilli(2, 500, 3), 0.506);
}

TEST(MeasurementMathTest, TruncateToInt32Saturates)
{
    struct Case {
        double x;
        int32_t value;
    };
    // A plain cast of NaN or of a double outside the int32_t range is undefined in C++. The
    // expected values are 0 for NaN and the nearest limit for numbers too large or too small.
    for (const Case& c : {Case{-2.7, -2}, Case{2.7, 2}, Case{1e20, kInt32Max}, Case{-1e20, kInt32Min}, Case{NAN, 0},
                          Case{INFINITY, kInt32Max}}) {
        EXPECT_EQ(TruncateToInt32(c.x), c.value) << c.x;
    }
}

TEST(MeasurementMathTest, LineFits)
{
    const uint16_t line[] = {0, 10, 20};
    double slope = -1;
    double intercept = -1;
    EXPECT_TRUE(FitLineLeastSquares(line, 0, 2, &slope, &intercept));
    EXPECT_NEAR(slope, 10, 1e-9);
    EXPECT_NEAR(intercept, 0, 1e-9);

    // The 7 at index 0 lies outside 1..5 and must not affect the fit. The mean of x is 3 and of y
    // 109.4, and the slope is 51 / 10 = 5.1, so the intercept is 109.4 - 15.3 = 94.1. The flag
    // picks between this fit and the line through the end points.
    const uint16_t noisy[] = {7, 100, 103, 111, 112, 121};
    EXPECT_TRUE(FitLine(noisy, true, 1, 5, &slope, &intercept));
    EXPECT_NEAR(slope, 5.1, 1e-9); // least squares over x 1..5
    EXPECT_NEAR(intercept, 94.1, 1e-9);
    EXPECT_TRUE(FitLine(noisy, false, 1, 5, &slope, &intercept));
    EXPECT_NEAR(slope, 21.0 / 4, 1e-12); // through the two end points
    EXPECT_NEAR(intercept, 100 - 21.0 / 4, 1e-12);

    struct Bad {
        const uint16_t* samples;
        int32_t first, last;
    };
    // The last row has a single point, which fixes no slope. On failure the two functions treat
    // their outputs differently, so a caller must look at the return value before using them.
    for (const Bad& b : {Bad{nullptr, 0, 2}, Bad{line, -1, 2}, Bad{line, 2, 1}, Bad{line, 1, 1}}) {
        slope = intercept = -1;
        EXPECT_FALSE(FitLineLeastSquares(b.samples, b.first, b.last, &slope, &intercept));
        EXPECT_EQ(slope, 0); // singular or bad: both 0
        EXPECT_EQ(intercept, 0);
        slope = intercept = -1;
        EXPECT_FALSE(FitLineTwoPoints(b.samples, b.first, b.last, &slope, &intercept));
        EXPECT_EQ(slope, -1); // untouched
        EXPECT_EQ(intercept, -1);
    }
}

TEST(MeasurementMathTest, LevelMomentsBeyond32Bits)
{
    // The plain sum is 6553500000, already above 2^32, and the sum weighted by index is near 9.8 *
    // 10^14, so both need the high word. The plain sum is below 2^53 and therefore exact as a
    // double.
    std::vector<uint16_t> samples(200000, 65535);
    int64 sum;
    int64 weighted;
    SumLevelMoments(samples.data(), 100000, 199999, &sum, &weighted);
    int64_t expectedWeighted = 0;
    for (int64_t i = 100000; i <= 199999; ++i) {
        expectedWeighted += i * 65535;
    }
    EXPECT_EQ(sum.ToDouble(), 100000.0 * 65535);
    EXPECT_EQ(weighted.GetHighWord(), static_cast<uint32_t>(expectedWeighted >> 32));
    EXPECT_EQ(weighted.GetLowWord(), static_cast<uint32_t>(expectedWeighted));

    // The outputs still hold the large sums from above, so zero here shows that a rejected call
    // resets them.
    SumLevelMoments(nullptr, 0, 5, &sum, &weighted);
    EXPECT_TRUE(sum.EqualsInt(0));
    EXPECT_TRUE(weighted.EqualsInt(0));
    SumLevelMoments(samples.data(), -1, 5, &sum, &weighted);
    EXPECT_TRUE(sum.EqualsInt(0));
}

TEST(MeasurementMathTest, AverageLevelNearIndex)
{
    const uint16_t s[] = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 11000, 12000};
    struct Case {
        int32_t end, bound;
        double mean;
        int32_t ok;
    };
    // The mean covers at most ten samples ending at end, starts no lower than bound, and is
    // divided by 1000: samples 2 to 11 average 7500 and give 7.5.
    const Case cases[] = {
        {11, 0, 7.5, 1},  // samples 2..11
        {11, 8, 10.5, 1}, // the bound is higher
        {3, 0, 2.5, 1},   // not below 0
        {0, 0, 1.0, 1},   // single sample
        {5, 7, 6.0, 1},   // bound beyond end: the sample at end
        {-1, 0, 0, 0},
        {3, -1, 0, 0},
    };
    for (const Case& c : cases) {
        int32_t ok = -1;
        EXPECT_DOUBLE_EQ(AverageLevelNearIndex(s, c.end, c.bound, &ok), c.mean) << c.end << "," << c.bound;
        EXPECT_EQ(ok, c.ok) << c.end << "," << c.bound;
    }
    int32_t ok = -1;
    EXPECT_EQ(AverageLevelNearIndex(nullptr, 3, 0, &ok), 0);
    EXPECT_EQ(ok, 0);
}

TEST(MeasurementMathTest, BackOffIndexForPulseWidth)
{
    struct Case {
        int32_t index, count, pulseWidth, result;
    };
    // The step back shrinks as the pulse width grows: 15 at width 100, 6 from 249 to 499, 3 from
    // 500 to 999, 2 at 1000 and 1 at 2000. It stops at index 0, as for index 3 with width 400. An
    // index outside the count, a count of 0 or a width of 0 gives -1.
    const Case cases[] = {
        {100, 1000, 100, 85},  {3, 1000, 400, 0},    {100, 1000, 249, 94}, {100, 1000, 250, 94},
        {100, 1000, 499, 94},  {100, 1000, 500, 97}, {100, 1000, 999, 97}, {100, 1000, 1000, 98},
        {100, 1000, 2000, 99}, {100, 1000, 1, 0},    {-1, 1000, 100, -1},  {1000, 1000, 100, -1},
        {5, 0, 100, -1},       {5, 1000, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BackOffIndexForPulseWidth(c.index, c.count, c.pulseWidth), c.result)
            << c.index << "," << c.count << "," << c.pulseWidth;
    }
}

} // namespace
} // namespace lumidoc::values
