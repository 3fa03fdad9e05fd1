/*
 * Checks the zoom table in both directions, from a span to a step and from a step to its span, and
 * the arithmetic that turns distances into columns and points. The viewers rely on both, so the
 * cases sit on the table's edges and on the values where rounding, division or overflow could go
 * wrong.
 */
#include "trace/view/ZoomTable.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct StepCase {
    int32_t span;
    int32_t step;
};

TEST(ZoomTable, FindZoomStepPicksFirstStepReachingSpan)
{
    // A span exactly on a step takes that step and one unit more takes the next: 10 gives 1, 11
    // gives 2. Spans of zero or less take step 1, and those above 6,000,000 stay at 250.
    const StepCase cases[] = {
        {-5, 1}, {0, 1}, {10, 1}, {11, 2}, {20, 2}, {500, 50}, {501, 51}, {1000, 60},
        {1001, 61}, {10000, 110}, {50000, 150}, {1000000, 210}, {4000000, 240},
        {4000001, 241}, {5800001, 250}, {5999999, 250}, {6000000, 250}, {2000000000, 250},
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(CZoomTable::FindZoomStep(c.span), c.step) << "span " << c.span;
    }
}

TEST(ZoomTable, SpansFollowTheRunsAndRiseStrictly)
{
    // The increments grow from run to run: 50 after step 50, 500 after step 100, 200,000 after
    // step 240. Steps 0 and 251 are outside the table and give 0.
    const StepCase cases[] = {
        {0, 0}, {10, 1}, {500, 50}, {550, 51}, {5000, 100}, {5500, 101}, {100000, 160},
        {110000, 161}, {550000, 201}, {4000000, 240}, {4200000, 241}, {6000000, 250}, {0, 251},
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(CZoomTable::GetSpan(c.step), c.span) << "step " << c.step;
    }
    for (int32_t step = 2; step <= CZoomTable::kStepCount; ++step) {
        ASSERT_LT(CZoomTable::GetSpan(step - 1), CZoomTable::GetSpan(step));
        EXPECT_EQ(CZoomTable::FindZoomStep(CZoomTable::GetSpan(step)), step);
    }
}

TEST(ZoomTable, WholeTraceAndMinimumSteps)
{
    EXPECT_EQ(CZoomTable::GetWholeTraceZoomStep(2000, 25000), 210);
    EXPECT_EQ(CZoomTable::GetMinimumZoomStep(2000), CZoomTable::FindZoomStep(2000));
    // Interval times points far exceeds 32 bits here, yet the result must stop at the last step.
    EXPECT_EQ(CZoomTable::GetWholeTraceZoomStep(32000, 2000000000), 250);
}

TEST(ZoomTable, DistanceArithmetic)
{
    EXPECT_EQ(CZoomTable::NearestInteger(2.5), 3);
    EXPECT_EQ(CZoomTable::NearestInteger(-2.5), -3);
    EXPECT_EQ(CZoomTable::NearestInteger(-2.4), -2);
    // A cleared viewer's zero column distance: no conversion is undefined.
    EXPECT_EQ(CZoomTable::PointsToColumns(0, 0.0, 2.0), 0);
    // Dividing by the zero distance gives infinity, which is limited to the largest integer before
    // conversion.
    EXPECT_EQ(CZoomTable::PointsToColumns(3, 0.0, 2.0), INT32_MAX);
    EXPECT_EQ(CZoomTable::NearestInteger(-1e12), INT32_MIN);
    EXPECT_EQ(CZoomTable::NearestInteger(2147483646.6), INT32_MAX);
    EXPECT_DOUBLE_EQ(CZoomTable::GetColumnDistance(1000, 800), 1000.0 / 80 * 100);
    // Fewer than ten columns count as one group instead of dividing by zero.
    EXPECT_DOUBLE_EQ(CZoomTable::GetColumnDistance(1000, 5), 100000.0);
    EXPECT_DOUBLE_EQ(CZoomTable::GetColumnDistance(1000, 0), 0.0);
    // 10 columns of 300 make 3000, which is 15 points of 200; the next line goes back the same
    // way.
    EXPECT_EQ(CZoomTable::ColumnsToPoints(10, 300.0, 200.0), 15);
    EXPECT_EQ(CZoomTable::PointsToColumns(15, 300.0, 200.0), 10);
}

} // namespace
