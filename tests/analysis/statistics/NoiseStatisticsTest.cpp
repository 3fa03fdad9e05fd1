/*
 * Checks integer noise statistics with GoogleTest: deviations over a range, moving deviation, runs
 * between two moving averages, and median filtering. Small traces have results worked out by hand,
 * while seeded random traces are compared with slow reference calculations that rebuild each
 * window from its samples. The two fixtures own the sample buffers and hand raw pointers to a
 * control, so their Run helpers reset and configure it before starting the calculation. Buffers
 * are filled beforehand with marker values, which lets a test tell a written result from an
 * untouched element. The deviation ranges include their last index, whereas the centred average
 * and median ranges exclude it.
 */
#include "analysis/statistics/AverageDeviationControl.h"
#include "analysis/markers/MaxMinEventMarker.h"
#include "analysis/statistics/MedianLogDataFilter.h"
#include "analysis/statistics/MovingAverageControl.h"
#include "analysis/statistics/StandardDeviationControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Both bounds are inclusive and must lie within 0 to 65535, or the narrowing cast changes the
// level. A fixed seed repeats the trace with one standard library, but the distribution's
// algorithm may differ between libraries. Expectations should therefore be computed from the
// returned data, not written as literal results.
std::vector<uint16_t> RandomLevels(size_t count, uint32_t seed, int32_t low, int32_t high)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> level(low, high);
    std::vector<uint16_t> points(count);
    for (uint16_t& point : points) {
        point = static_cast<uint16_t>(level(random));
    }
    return points;
}

TEST(AverageDeviationControlTest, MeanAbsoluteDeviationTruncates)
{
    CAverageDeviationControl control;
    const std::vector<uint16_t> data{1, 2, 3, 4, 100};
    int32_t result = -1;
    // mean 110 / 5 = 22; deviations 21 + 20 + 19 + 18 + 78 = 156; 156 / 5.
    ASSERT_TRUE(control.MeanAbsoluteDeviation(0, 4, data.data(), result));
    EXPECT_EQ(result, 31);
    // First and last are both inclusive, so 2..2 is a valid range of one sample, whose deviation
    // from its own mean is 0.
    ASSERT_TRUE(control.MeanAbsoluteDeviation(2, 2, data.data(), result));
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(control.MeanAbsoluteDeviation(0, 4, nullptr, result));
    EXPECT_FALSE(control.MeanAbsoluteDeviation(3, 2, data.data(), result));
    EXPECT_FALSE(control.MeanAbsoluteDeviation(-1, 2, data.data(), result));
}

TEST(StandardDeviationControlTest, RangeDeviationIsThePopulationDeviation)
{
    const std::vector<uint16_t> data{2, 4, 4, 4, 5, 5, 7, 9};
    CStandardDeviationControl control;
    int32_t result = -1;
    EXPECT_FALSE(control.StandardDeviationOfRange(0, 7, result)); // not configured
    control.SetData(data.data());
    control.SetCount(static_cast<int32_t>(data.size()));
    ASSERT_TRUE(control.StandardDeviationOfRange(0, 7, result));
    // The mean is 40 / 8 = 5 and the squared deviations add up to 9 + 1 + 1 + 1 + 0 + 0 + 4 + 16 =
    // 32. Dividing by all 8 samples gives 4, whose root is 2.
    EXPECT_EQ(result, 2);
    ASSERT_TRUE(control.StandardDeviationOfRange(1, 3, result)); // 4, 4, 4
    EXPECT_EQ(result, 0);
    // A single sample is refused here, unlike in the mean absolute deviation. The next call fails
    // because the last index is inclusive and 8 is already one past the data.
    EXPECT_FALSE(control.StandardDeviationOfRange(3, 3, result));
    EXPECT_FALSE(control.StandardDeviationOfRange(0, 8, result));
    EXPECT_FALSE(control.StandardDeviationOfRange(-1, 3, result));
}

TEST(StandardDeviationControlTest, SignedRangeReadsTwosComplementResiduals)
{
    // Residuals -3, 3, -3, 3 as a 16-bit array holds them.
    const std::vector<uint16_t> residuals{65533, 3, 65533, 3};
    CStandardDeviationControl control;
    control.SetData(residuals.data());
    control.SetCount(4);
    int32_t result = -1;
    ASSERT_TRUE(control.StandardDeviationOfSignedRange(0, 3, result));
    // Read as signed, the mean is 0 and each square is 9, so the root is 3. Read as unsigned, the
    // mean is (65533 + 3) / 2 = 32768 and each sample lies 32765 away from it.
    EXPECT_EQ(result, 3);
    ASSERT_TRUE(control.StandardDeviationOfRange(0, 3, result));
    EXPECT_EQ(result, 32765); // what an unsigned reading makes of them
}

TEST(StandardDeviationControlTest, IntegerSquareRootIsTheFloorOfTheRoot)
{
    for (uint64_t v = 0; v < 200000; ++v) {
        // These values convert to double exactly, so truncating the library root gives a usable
        // floor for comparison.
        const auto root = static_cast<uint64_t>(std::sqrt(static_cast<double>(v)));
        ASSERT_EQ(CStandardDeviationControl::IntegerSquareRoot(v), root) << v;
    }
    // Both sides of 2^52, where the Newton steps take over, and the top.
    for (const uint64_t v :
         {uint64_t{1073676289}, uint64_t{1073676288}, uint64_t{4294967295}, uint64_t{1} << 40, (uint64_t{1} << 52) - 1,
          uint64_t{1} << 52, (uint64_t{67108864} + 1) * (67108864 + 1), (uint64_t{1} << 62) + 12345, ~uint64_t{0}}) {
        // The check uses the definition of a floor root, root² <= v < (root + 1)², and so needs no
        // floating-point reference. It needs 128 bits: for the largest input the root is
        // 4294967295, and the square of the next integer is 2^64, which would wrap to 0 in 64
        // bits.
        const auto root = static_cast<unsigned __int128>(CStandardDeviationControl::IntegerSquareRoot(v));
        EXPECT_LE(root * root, v) << v;
        EXPECT_GT((root + 1) * (root + 1), v) << v;
    }
}

class MovingStandardDeviationTest : public ::testing::Test {
protected:
    // Assigning the vectors may move their storage, so the pointers are set again on each run. The
    // filler 7 is non-zero, which makes an element that should have become zero but was never
    // written show up. The control keeps the pointers after returning, so a caller that calls it
    // again must keep the data alive.
    bool Run(const std::vector<uint16_t>& data, int32_t window)
    {
        const size_t n = data.size();
        output.assign(n, 7);
        squares.assign(n, 7);
        values.assign(n, 7);
        control.Reset();
        control.SetData(data.data());
        control.SetCount(static_cast<int32_t>(n));
        control.SetOutput(output.data());
        control.SetWindow(window);
        control.SetSquareBuffer(squares.data());
        control.SetValueBuffer(values.data());
        return control.MovingStandardDeviation();
    }

    CStandardDeviationControl control;
    std::vector<uint16_t> output;
    std::vector<uint32_t> squares;
    std::vector<int32_t> values;
};

TEST_F(MovingStandardDeviationTest, WindowNotBelowTheCountGivesZeros)
{
    const std::vector<uint16_t> data = RandomLevels(10, 1, 0, 65535);
    // Equality counts as too wide: with 10 samples, a window of 10 already succeeds with zeros
    // instead of computing one deviation.
    for (const int32_t window : {10, 11, 500}) {
        ASSERT_TRUE(Run(data, window));
        EXPECT_TRUE(std::all_of(output.begin(), output.end(), [](uint16_t v) { return v == 0; }));
        EXPECT_TRUE(std::all_of(squares.begin(), squares.end(), [](uint32_t v) { return v == 0; }));
    }
}

TEST_F(MovingStandardDeviationTest, ConstantTraceGivesZeroEverywhere)
{
    // The level is below 32767, so limiting leaves it alone. The mean square and the squared mean
    // are both 441000000, and their difference is 0. The sum of 16 squares is 7056000000, more
    // than 32 bits can hold.
    ASSERT_TRUE(Run(std::vector<uint16_t>(300, 21000), 16));
    EXPECT_TRUE(std::all_of(output.begin(), output.end(), [](uint16_t v) { return v == 0; }));
}

TEST_F(MovingStandardDeviationTest, MatchesTheIntegerFormulaOnEveryWindow)
{
    // Samples above 32767 count as 32767.
    const std::vector<uint16_t> data = RandomLevels(400, 2, 20000, 40000);
    for (const int32_t window : {1, 2, 5, 6, 33}) {
        ASSERT_TRUE(Run(data, window));
        const int32_t n = static_cast<int32_t>(data.size());
        const int32_t h = window / 2;
        std::vector<uint16_t> expected(data.size());
        // The window covers i - h to i - h + window - 1, so an even one reaches one sample further
        // back than forward. With window 6 and 400 samples, i runs from 3 to 396, and the last
        // window ends at sample 398.
        for (int32_t i = h; i < n - h; ++i) {
            uint64_t s = 0;
            uint64_t q = 0;
            for (int32_t k = i - h; k < i - h + window; ++k) {
                const uint64_t v = std::min<uint16_t>(data[static_cast<size_t>(k)], 32767);
                s += v;
                q += v * v;
            }
            // Both quotients are truncated before the subtraction, and the reference must keep
            // that order. Samples 3 and 4 in a window of two give 25 / 2 = 12 and 49 / 4 = 12,
            // hence 0, although the exact variance is 0.25.
            const uint64_t a = q / static_cast<uint64_t>(window);
            const uint64_t b = s * s / static_cast<uint64_t>(window * window);
            expected[static_cast<size_t>(i)] = static_cast<uint16_t>(std::sqrt(static_cast<double>(a > b ? a - b : 0)));
        }
        // Positions without a full window repeat the nearest computed deviation. With window 6 and
        // 400 samples, positions 0 to 2 copy position 3, and 397 to 399 copy position 396.
        for (int32_t i = 0; i < h; ++i) {
            expected[static_cast<size_t>(i)] = expected[static_cast<size_t>(h)];
        }
        for (int32_t i = n - h; i < n; ++i) {
            expected[static_cast<size_t>(i)] = expected[static_cast<size_t>(n - h - 1)];
        }
        EXPECT_EQ(output, expected) << "window " << window;
    }
}

TEST_F(MovingStandardDeviationTest, RefusesMissingBuffers)
{
    const std::vector<uint16_t> data(20, 100);
    // A successful run first leaves the control fully configured, so each refusal below has one
    // cause. The value buffer is restored before the window is set to 0 for the same reason.
    ASSERT_TRUE(Run(data, 4));
    control.SetValueBuffer(nullptr);
    EXPECT_FALSE(control.MovingStandardDeviation());
    control.SetValueBuffer(values.data());
    control.SetWindow(0);
    EXPECT_FALSE(control.MovingStandardDeviation());
}

// A plain copy of the marker fields the tests compare. Kind 1 means the short average is below the
// long one, and kind 2 that it is above. The defaulted comparison checks all seven fields, so a
// new field takes part automatically but must also be added to the printing operator and to the
// places that build a view.
struct AverageRunView {
    int32_t kind;
    int32_t start;
    int32_t end;
    int32_t maxIndex;
    int32_t maxValue;
    int32_t minIndex;
    int32_t minValue;
    bool operator==(const AverageRunView&) const = default;
};

// GoogleTest finds this operator by argument-dependent lookup, so it must stay in the same
// namespace as the struct for failed comparisons to print readable runs.
std::ostream& operator<<(std::ostream& out, const AverageRunView& r)
{
    return out << "{kind " << r.kind << " " << r.start << ".." << r.end << " max " << r.maxIndex << "=" << r.maxValue
               << " min " << r.minIndex << "=" << r.minValue << "}";
}

class MovingAverageControlTest : public ::testing::Test {
protected:
    // An average of unsigned samples cannot be negative, so -7 marks positions that were not
    // written. The run array has one element more than the capacity told to the control, and the
    // kind 99 placed there reveals a write past the end.
    bool Run(const std::vector<uint16_t>& data, int32_t shortWindow, int32_t longWindow, int32_t capacity)
    {
        shortAverage.assign(data.size(), -7);
        longAverage.assign(data.size(), -7);
        runs.assign(static_cast<size_t>(capacity) + 1, CMaxMinEventMarker());
        runs.back().SetKind(99); // must stay untouched
        control.Reset();
        control.SetData(data.data());
        control.SetCount(static_cast<int32_t>(data.size()));
        control.SetShortAverageOutput(shortAverage.data());
        control.SetLongAverageOutput(longAverage.data());
        control.SetShortWindow(shortWindow);
        control.SetLongWindow(longWindow);
        control.SetRunOutput(runs.data(), capacity);
        return control.Run();
    }
    // Collects the runs before the first entry of kind -1, which closes the list and is not
    // returned. Without a closing entry the loop would go through the whole array and include the
    // guard element too.
    std::vector<AverageRunView> Runs() const
    {
        std::vector<AverageRunView> list;
        for (const CMaxMinEventMarker& r : runs) {
            if (r.GetKind() == -1) {
                break;
            }
            list.push_back({r.GetKind(), r.GetStartIndex(), r.GetEndIndex(), r.GetMaximumIndex(), r.GetMaximumValue(),
                            r.GetMinimumIndex(), r.GetMinimumValue()});
        }
        return list;
    }

    CMovingAverageControl control;
    std::vector<int32_t> shortAverage;
    std::vector<int32_t> longAverage;
    std::vector<CMaxMinEventMarker> runs;
};

TEST_F(MovingAverageControlTest, ConstantTraceGivesOnlyTheClosingEntry)
{
    ASSERT_TRUE(Run(std::vector<uint16_t>(200, 30000), 4, 8, 50));
    // Equal averages belong to neither kind of run, so the closing entry is the first one in the
    // list.
    EXPECT_TRUE(Runs().empty());
    EXPECT_EQ(runs[0].GetKind(), -1);
    EXPECT_EQ(shortAverage[100], 30000);
    EXPECT_EQ(longAverage[100], 30000);
}

TEST_F(MovingAverageControlTest, TwoCrossingsGiveTwoRunsMeetingAtTheCrossing)
{
    // Convex up to 10, concave behind it: the short average runs below the
    // long one, then above it.
    std::vector<uint16_t> data(20);
    for (int32_t i = 0; i < 20; ++i) {
        data[static_cast<size_t>(i)] = static_cast<uint16_t>(i <= 10 ? 100 * i * i : 20000 - 100 * (20 - i) * (20 - i));
    }
    ASSERT_TRUE(Run(data, 2, 4, 50));
    // At x = 9 the averages are 9050 and 9100, at x = 10 they are 10950 and 10900, so the crossing
    // is at 10. The first run ends at that index, but its extremes cover 2 to 9, which is why its
    // maximum is 8100 and not 10000. The second run reaches the end of the computed range, and its
    // end, 17, is a point of its own.
    EXPECT_EQ(Runs(), (std::vector<AverageRunView>{{1, 2, 10, 9, 8100, 2, 400}, {2, 10, 17, 17, 19100, 10, 10000}}));
    // Points outside the computed ranges are not written.
    EXPECT_EQ(shortAverage[0], -7);
    EXPECT_EQ(longAverage[1], -7);
    EXPECT_EQ(longAverage[18], -7);
    EXPECT_EQ(shortAverage[2], (400 + 900) / 2);
    EXPECT_EQ(longAverage[2], (100 + 400 + 900 + 1600) / 4);
}

// The runs as the moving-average rule defines them, point by point.
std::vector<AverageRunView> ReferenceRuns(const std::vector<uint16_t>& d, int32_t s, int32_t l)
{
    const int32_t n = static_cast<int32_t>(d.size());
    std::vector<AverageRunView> runs;
    int32_t state = -1;
    AverageRunView open{};
    // The long window fits for x from (l + 1) / 2 to n - l / 2 - 1. Its first position starts at
    // sample 1 and its last ends at sample n - 1. With l = 4 and 20 samples, x runs from 2 to 17.
    // The short window must not be wider than the long one, or its indexes could leave the trace.
    int32_t x = (l + 1) / 2;
    for (; x < n - l / 2; ++x) {
        int64_t shortSum = 0;
        int64_t longSum = 0;
        const int32_t shortFirst = x - (s + 1) / 2 + 1;
        const int32_t longFirst = x - (l + 1) / 2 + 1;
        for (int32_t k = 0; k < s; ++k) {
            shortSum += d[static_cast<size_t>(shortFirst + k)];
        }
        for (int32_t k = 0; k < l; ++k) {
            longSum += d[static_cast<size_t>(longFirst + k)];
        }
        const int64_t a = shortSum / s;
        const int64_t b = longSum / l;
        // The comparison uses the truncated averages, so means of 20000.2 and 20000.9 count as
        // equal. State 3 ends an open run without starting another.
        const int32_t current = a < b ? 1 : a > b ? 2 : 3;
        const int32_t level = d[static_cast<size_t>(x)];
        // The initial state -1 matches no real state, so the first point always enters this branch
        // but closes nothing. A closed run takes the current x as its end before that point can
        // alter its extremes.
        if (current != state) {
            if (state == 1 || state == 2) {
                open.end = x;
                runs.push_back(open);
            }
            if (current != 3) {
                open = {current, x, -1, x, level, x, level};
            }
            state = current;
        }
        // Strict comparisons keep the first position among equal levels. In state 3 these updates
        // touch a run that is already stored or was never opened, and the next start overwrites
        // it.
        if (level > open.maxValue) {
            open.maxIndex = x;
            open.maxValue = level;
        }
        if (level < open.minValue) {
            open.minIndex = x;
            open.minValue = level;
        }
    }
    if (state == 1 || state == 2) {
        // The loop leaves x one past the last computed point, so a run still open ends at x - 1,
        // unlike one closed by a crossing.
        open.end = x - 1;
        runs.push_back(open);
    }
    return runs;
}

TEST_F(MovingAverageControlTest, RunsOfNoisyTracesFollowTheRule)
{
    // The pair 3 and 3 makes both averages equal at each point, so its expected list is empty. The
    // other pairs have a long window twice the short one.
    for (const auto& [shortWindow, longWindow] :
         {std::pair{5, 10}, std::pair{2, 4}, std::pair{16, 32}, std::pair{3, 3}}) {
        for (const uint32_t seed : {21u, 22u}) {
            const std::vector<uint16_t> data = RandomLevels(3000, seed, 20000, 20300);
            // There cannot be more runs than points, so a capacity of 3001 for 3000 samples also
            // leaves room for the closing entry.
            ASSERT_TRUE(Run(data, shortWindow, longWindow, 3001));
            EXPECT_EQ(Runs(), ReferenceRuns(data, shortWindow, longWindow)) << shortWindow << "/" << longWindow;
        }
    }
}

TEST_F(MovingAverageControlTest, FullRunListKeepsItsClosingEntry)
{
    // A zig-zag crosses at every few points.
    std::vector<uint16_t> data(400);
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<uint16_t>(i % 6 < 3 ? 20000 : 21000);
    }
    ASSERT_TRUE(Run(data, 2, 4, 400));
    ASSERT_GT(Runs().size(), 20u);
    // The closing entry uses up one place of the capacity: four places hold three runs and the
    // entry of kind -1 at index 3. The guard at index 4 must keep its 99.
    ASSERT_TRUE(Run(data, 2, 4, 4));
    EXPECT_EQ(Runs().size(), 3u);
    EXPECT_EQ(runs[3].GetKind(), -1);
    EXPECT_EQ(runs[4].GetKind(), 99);
}

TEST_F(MovingAverageControlTest, Refusals)
{
    const std::vector<uint16_t> data(100, 1000);
    // Refused in turn are a zero short window, a short window wider than the long one, and a trace
    // of a single point even though both windows would fit it.
    EXPECT_FALSE(Run(data, 0, 8, 10));
    EXPECT_FALSE(Run(data, 8, 4, 10));
    EXPECT_FALSE(Run(std::vector<uint16_t>(1, 1000), 1, 1, 10));
    // A long window wider than the trace: no average fits, an empty list.
    ASSERT_TRUE(Run(data, 60, 120, 10));
    EXPECT_TRUE(Runs().empty());
    EXPECT_EQ(runs[10].GetKind(), 99);
}

TEST(CenteredMovingAverageTest, WindowOneCopiesAndWiderWindowsShrinkAtTheEnds)
{
    CMovingAverageControl control;
    const std::vector<uint16_t> source{0, 30, 60, 90, 120, 150, 180, 210};
    std::vector<uint16_t> destination(source.size(), 7);
    ASSERT_TRUE(control.CenteredMovingAverage(0, 8, 1, source.data(), destination.data()));
    EXPECT_EQ(destination, source);
    // A ramp is its own centred average over an odd window.
    for (const int32_t window : {3, 5, 7}) {
        destination.assign(source.size(), 7);
        ASSERT_TRUE(control.CenteredMovingAverage(0, 8, window, source.data(), destination.data()));
        // Near the ends the window shrinks equally on both sides. Index 1 averages 0, 30 and 60 to
        // 30, and index 0 keeps its own value. Cutting just the missing side would give (0 + 30 +
        // 60 + 90) / 4 = 45 at index 0 with window 7.
        EXPECT_EQ(destination, source) << window;
    }
    // A window wider than the range is cut to it.
    const std::vector<uint16_t> ramp(source.begin(), source.begin() + 7);
    destination.assign(ramp.size(), 7);
    ASSERT_TRUE(control.CenteredMovingAverage(0, 7, 20, ramp.data(), destination.data()));
    EXPECT_EQ(destination, ramp);
    const std::vector<uint16_t> spike{0, 0, 0, 90, 0, 0, 0};
    destination.assign(spike.size(), 7);
    ASSERT_TRUE(control.CenteredMovingAverage(0, 7, 3, spike.data(), destination.data()));
    EXPECT_EQ(destination, (std::vector<uint16_t>{0, 0, 30, 30, 30, 0, 0}));
    destination.assign(spike.size(), 7);
    ASSERT_TRUE(control.CenteredMovingAverage(2, 5, 3, spike.data(), destination.data()));
    // The range is 2 to 4, as its end is exclusive, and samples outside it are not averaged in.
    // Index 2 shrinks to its own 0, where the full-range call gave 30. Elements outside the range
    // keep the filler 7.
    EXPECT_EQ(destination, (std::vector<uint16_t>{7, 7, 0, 30, 0, 7, 7}));
    EXPECT_FALSE(control.CenteredMovingAverage(3, 3, 3, spike.data(), destination.data()));
    EXPECT_FALSE(control.CenteredMovingAverage(0, 7, 0, spike.data(), destination.data()));
    // Source and destination must be different arrays, and the cast serves to pass the same one
    // twice.
    EXPECT_FALSE(control.CenteredMovingAverage(0, 7, 3, spike.data(), const_cast<uint16_t*>(spike.data())));
}

// The median of source[i - h .. i + w - h - 1] cut to the trace, by sorting.
std::vector<uint16_t> ReferenceMedian(const std::vector<uint16_t>& source, int32_t window)
{
    const int32_t n = static_cast<int32_t>(source.size());
    const int32_t h = window / 2;
    std::vector<uint16_t> result(source.size());
    for (int32_t i = 0; i < n; ++i) {
        std::vector<uint16_t> values(source.begin() + std::max(i - h, 0), source.begin() + std::min(i + window - h, n));
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        // Descending order makes index size / 2 the lower of the two middle values when the count
        // is even: 4, 3, 2, 1 gives 2. With an odd count it is the ordinary median. The call
        // reorders its input, so it works on a copy of the window.
        std::nth_element(values.begin(), middle, values.end(), std::greater<>());
        result[static_cast<size_t>(i)] = *middle;
    }
    return result;
}

TEST(MedianLogDataFilterTest, WindowOneCopiesAndWindowThreeRemovesASpike)
{
    CMedianLogDataFilter filter;
    const std::vector<uint16_t> source{10, 12, 11, 90, 13, 12, 14};
    std::vector<uint16_t> destination(source.size());
    ASSERT_TRUE(filter.Apply(0, 7, 1, source.data(), destination.data()));
    EXPECT_EQ(destination, source);
    ASSERT_TRUE(filter.Apply(0, 7, 3, source.data(), destination.data()));
    // Ends take the lower of their two values.
    EXPECT_EQ(destination, (std::vector<uint16_t>{10, 11, 12, 13, 13, 13, 12}));
}

TEST(MedianLogDataFilterTest, EvenWindowTakesTheLowerMiddleValue)
{
    CMedianLogDataFilter filter;
    const std::vector<uint16_t> source{1, 2, 3, 4, 5, 6};
    std::vector<uint16_t> destination(source.size());
    ASSERT_TRUE(filter.Apply(0, 6, 4, source.data(), destination.data()));
    // Index 2 sees 1, 2, 3, 4 and takes 2. The window reaches two samples back and one ahead, so
    // index 0 sees just 1 and 2, and index 5 sees 4, 5, 6.
    EXPECT_EQ(destination, (std::vector<uint16_t>{1, 2, 2, 3, 4, 5}));
}

TEST(MedianLogDataFilterTest, MatchesASortedWindowEverywhere)
{
    CMedianLogDataFilter filter;
    // Few distinct values, so equal values meet in the window.
    const std::vector<uint16_t> coarse = RandomLevels(700, 3, 0, 12);
    const std::vector<uint16_t> fine = RandomLevels(700, 4, 0, 65535);
    for (const auto* source : {&coarse, &fine}) {
        // The widths cover odd and even windows up to the whole trace, where nearly all positions
        // have a window cut at one end.
        for (const int32_t window : {2, 3, 4, 7, 10, 51, 64, 699, 700}) {
            std::vector<uint16_t> destination(source->size());
            ASSERT_TRUE(filter.Apply(0, 700, window, source->data(), destination.data()));
            EXPECT_EQ(destination, ReferenceMedian(*source, window)) << "window " << window;
        }
    }
}

TEST(MedianLogDataFilterTest, WindowIsCutToTheTraceAndToItsLimit)
{
    CMedianLogDataFilter filter;
    const std::vector<uint16_t> source = RandomLevels(50, 5, 0, 1000);
    std::vector<uint16_t> destination(source.size());
    ASSERT_TRUE(filter.Apply(0, 50, 80, source.data(), destination.data()));
    // The width is reduced before it is halved, which matters at the ends: at index 0 a window of
    // 50 covers samples 0 to 24, while one of 80 would cover 0 to 39.
    EXPECT_EQ(destination, ReferenceMedian(source, 50));
    const std::vector<uint16_t> longSource = RandomLevels(3200, 6, 0, 65535);
    std::vector<uint16_t> longDestination(longSource.size());
    ASSERT_TRUE(filter.Apply(0, 3200, 3500, longSource.data(), longDestination.data()));
    // This case reaches the filter's own limit as long as kMaxWindow is below 3200. If the limit
    // is raised to that or beyond, the trace must grow with it.
    EXPECT_EQ(longDestination, ReferenceMedian(longSource, CMedianLogDataFilter::kMaxWindow));
    EXPECT_FALSE(filter.Apply(50, 50, 3, source.data(), destination.data()));
    EXPECT_FALSE(filter.Apply(0, 50, 0, source.data(), destination.data()));
    EXPECT_FALSE(filter.Apply(0, 50, 3, source.data(), const_cast<uint16_t*>(source.data())));
}

} // namespace
