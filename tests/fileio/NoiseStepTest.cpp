// The noise step: its filters against direct computation, and the cases in
// which it leaves the points alone.

#include "fileio/NoiseStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace {

// The window of point p as both filters take it.
std::vector<int32_t> Window(const std::vector<int32_t>& points, int32_t p, int32_t window)
{
    const int32_t half = window / 2;
    const int32_t first = std::max(0, p - half);
    const int32_t last = std::min(static_cast<int32_t>(points.size()) - 1, p + window - half - 1);
    return {points.begin() + first, points.begin() + last + 1};
}

TEST(NoiseStepTest, FiltersMatchDirectComputationInPlace)
{
    std::mt19937 random(5);
    std::vector<int32_t> points(3000);
    for (int32_t& point : points) {
        point = static_cast<int32_t>(random() % 40000);
    }
    for (int32_t window : {2, 3, 8, 25, 200, 300}) {
        SCOPED_TRACE(window);
        std::vector<int32_t> median = points;
        CentredRunningMedian(static_cast<int32_t>(median.size()), window, median.data(), median.data());
        std::vector<int32_t> average = points;
        CentredMovingAverage(static_cast<int32_t>(average.size()), window, average.data(), average.data());
        for (int32_t p = 0; p < static_cast<int32_t>(points.size()); p += 7) {
            std::vector<int32_t> values = Window(points, p, window);
            int64_t sum = 0;
            for (int32_t v : values) {
                sum += v;
            }
            if (window <= 200) {
                EXPECT_EQ(average[static_cast<size_t>(p)], sum / static_cast<int64_t>(values.size())) << p;
            }
            std::sort(values.begin(), values.end(), std::greater<int32_t>());
            EXPECT_EQ(median[static_cast<size_t>(p)], values[values.size() / 2]) << p;
        }
    }
}

// A backscatter trace: level falling slowly from above the threshold, with a
// ripple, then noise below it.
std::vector<int32_t> Trace(int32_t count, int32_t signalEnd)
{
    std::vector<int32_t> points(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        points[static_cast<size_t>(i)] = i < signalEnd ? 45000 - i / 4 + (i % 5) * 40 : 5000 + (i % 3) * 100;
    }
    return points;
}

TEST(NoiseStepTest, LeavesThePointsAloneWhereNoStretchIsFound)
{
    const struct {
        const char* what;
        int32_t pulseWidth;
        int32_t start;
        std::vector<int32_t> points;
    } cases[] = {
        {"start beyond the points", 1000, 1990, Trace(2000, 1500)},
        {"no signal above the threshold", 1000, 0, std::vector<int32_t>(2000, 20000)},
        {"pulse under one point", 1, 0, Trace(6000, 5000)},
        {"one point", 1000, 0, std::vector<int32_t>(1, 40000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int32_t> points = c.points;
        EXPECT_EQ(SmoothTraceNoise(c.pulseWidth, 0, 0, 2500, c.start, static_cast<int32_t>(points.size()), 1,
                                   points.data()),
                  0);
        EXPECT_EQ(points, c.points);
    }
    EXPECT_EQ(SmoothTraceNoise(1000, 0, 0, 0, 0, 10, 1, std::vector<int32_t>(10).data()), 0);
}

TEST(NoiseStepTest, SmoothsASignalStretchWithinTheArray)
{
    // The signal runs to the very last point, so the scans reach the end of
    // the exact-size array (the sanitizer build checks they stay inside).
    for (int32_t signalEnd : {5000, 6000}) {
        SCOPED_TRACE(signalEnd);
        std::vector<int32_t> points = Trace(6000, signalEnd);
        const std::vector<int32_t> before = points;
        EXPECT_EQ(SmoothTraceNoise(1000, 0, 0, 25000 / 10, 0, static_cast<int32_t>(points.size()), 1, points.data()), 1);
        EXPECT_NE(points, before);
        for (int32_t point : points) {
            EXPECT_GE(point, 0);
        }
    }
}

TEST(NoiseStepTest, RampRemovalStopsAtZero)
{
    std::vector<int32_t> points = {0, 0, 5, 100};
    ApplyDistanceRamp(4, points.data(), -1, 2000);
    EXPECT_EQ(points, (std::vector<int32_t>{0, 0, 1, 94}));
    ApplyDistanceRamp(4, points.data(), 1, 2000);
    EXPECT_EQ(points, (std::vector<int32_t>{0, 2, 5, 100}));
}

TEST(NoiseStepTest, LevelDropAndLineFit)
{
    const std::vector<int32_t> points = {10, 10, 10, 4, 4, 4};
    EXPECT_EQ(WindowLevelDrop(points.data(), 6, 0, 2, 5), 10 - 5);
    EXPECT_EQ(WindowLevelDrop(points.data(), 6, 4, 2, 1), 0);
    double slope = 0.0;
    double intercept = 0.0;
    const std::vector<int32_t> line = {3, 5, 7, 9};
    EXPECT_EQ(FitRegressionLine(slope, intercept, line.data(), 4, 1, 0, 4), 1);
    EXPECT_DOUBLE_EQ(slope, 2.0);
    EXPECT_DOUBLE_EQ(intercept, 3.0);
    EXPECT_EQ(FitRegressionLine(slope, intercept, line.data(), 4, 1, 0, 1), 0);
    EXPECT_EQ(slope, 0.0);
}

} // namespace
