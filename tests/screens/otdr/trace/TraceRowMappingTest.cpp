/*
 * Checks the arithmetic that turns levels in thousandths of a dB into panel rows, mostly on one
 * axis whose round numbers make the expected rows easy to work out by hand. Levels are first
 * mapped one by one, then as whole columns with a sample beyond each edge, then as level marks.
 * The remaining cases cover the drawing order, the graph ids, the scale labels and the small loss
 * and pulse calculations. No case needs a panel, a display or a settings table.
 */
#include "screens/otdr/trace/TraceRowMapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 100 thousandths of a dB per row over 400 rows below 5 dB.
constexpr TraceLevelAxis kRowAxis{5000, 40000, 400};

TEST(TraceRowMappingTest, LevelToRowTable)
{
    struct Case {
        int32_t level;
        double row;
    };
    // The level -1 stands for no value and is caught before scaling; scaled as a level it would
    // land on row 50, from (5000 + 1) / 100.
    const Case cases[] = {
        {6000, 0.0},     // above the top
        {5000, 0.0},     // the top itself
        {4960, 0.0},     // 0.4 rows rounds down
        {4950, 1.0},     // 0.5 rows rounds up
        {4940, 1.0},
        {-30000, 350.0}, // between
        {-35000, 401.0}, // the bottom: height + 1
        {-50000, 401.0}, // below the bottom
        {-1, kTracePanelNoValue},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelToRow(kRowAxis, c.level, 0), c.row) << c.level;
    }
    // The trace's offset is added first.
    EXPECT_EQ(LevelToRow(kRowAxis, -30000, 1000), 340.0);
}

TEST(TraceRowMappingTest, RefusedLevelDivisionMapsNothing)
{
    const TraceLevelAxis flat{5000, 0, 400};
    EXPECT_EQ(LevelToRow(flat, 1000, 0), kTracePanelNoValue);
    std::vector<int32_t> levels(800, 1000);
    TraceRowBuffer rows{};
    ComputeTraceRows(flat, 0, levels, 650, {}, {}, rows);
    for (double row : rows) {
        ASSERT_EQ(row, kTracePanelNoValue);
    }
    std::array<int32_t, kTracePanelLevelMarks> marks{};
    const int32_t levelsOfMarks[] = {1000, 2000};
    EXPECT_EQ(MapLevelMarks(flat, levelsOfMarks, marks), 0);
}

TEST(TraceRowMappingTest, ZoomedBetweenTwoSamplesGivesOneSegment)
{
    const std::vector<int32_t> levels(800, -1);
    TraceRowBuffer rows{};
    // Samples at columns -10 (5 dB) and 1290 (-8 dB): the line falls 10 per
    // column, 100 thousandths a row, so one row per ten columns.
    ComputeTraceRows(kRowAxis, 0, levels, 650, {true, -10, 5000}, {true, 1290, -8000}, rows);
    // Column 0 lies 10 columns after the left sample, so its level is 5000 - 100 = 4900, row 1.
    // Column 649 lies 659 columns after it: -1590, row 66. The columns between stay without a
    // value, so one segment joins the two ends.
    EXPECT_EQ(rows[0], LevelToRow(kRowAxis, 4900, 0));
    EXPECT_EQ(rows[649], LevelToRow(kRowAxis, 5000 - 10 * 659, 0));
    for (int32_t c = 1; c < 649; ++c) {
        ASSERT_EQ(rows[static_cast<size_t>(c)], kTracePanelNoValue) << c;
    }
    EXPECT_EQ(rows[650], kTracePanelNoValue);
}

TEST(TraceRowMappingTest, EdgeColumnsFollowTheSampleOutside)
{
    std::vector<int32_t> levels(800, -1);
    levels[5] = 0;
    levels[600] = -10000;
    TraceRowBuffer rows{};
    ComputeTraceRows(kRowAxis, 0, levels, 650, {true, -5, 1000}, {true, 700, -20000}, rows);
    // From 1000 at column -5 to 0 at column 5 the line falls 100 per column, which leaves 500 at
    // column 0. On the right it falls 100 per column from column 600, and column 649 is 49 further
    // on.
    EXPECT_EQ(rows[0], LevelToRow(kRowAxis, 500, 0));
    EXPECT_EQ(rows[5], LevelToRow(kRowAxis, 0, 0));
    EXPECT_EQ(rows[649], LevelToRow(kRowAxis, -10000 - 100 * 49, 0));
}

TEST(TraceRowMappingTest, LevelMarksKeepSixRows)
{
    const int32_t marks[] = {6000, 5000, -30000, -1, -40000, 0, 1000, 2000};
    std::array<int32_t, kTracePanelLevelMarks> rows{};
    // Eight marks go in and the first six are kept. A scale of 400 * 32768 / 40000, cut to 327,
    // puts -30000 at 35000 * 327 / 32768 = 349, one row above what LevelToRow gives. Here -1 takes
    // the row below the bottom.
    ASSERT_EQ(MapLevelMarks(kRowAxis, marks, rows), 6);
    EXPECT_EQ(rows[0], 0);
    EXPECT_EQ(rows[1], 0);
    EXPECT_EQ(rows[2], 349); // the truncated 15-bit scale
    EXPECT_EQ(rows[3], 401);
    EXPECT_EQ(rows[4], 401);
    EXPECT_EQ(rows[5], 49);
}

TEST(TraceRowMappingTest, DrawingOrderPutsTheCurrentTraceLast)
{
    std::array<int32_t, 2 * kTracePanelPositions> order{};
    ASSERT_EQ(BuildTraceOrder(4, 1, false, order), 4);
    EXPECT_EQ((std::vector<int32_t>(order.begin(), order.begin() + 4)), (std::vector<int32_t>{3, 2, 0, 1}));
    ASSERT_EQ(BuildTraceOrder(1, 0, false, order), 1);
    EXPECT_EQ(order[0], 0);
    // Stepped: n-1 ... 0 written twice, whatever the current trace.
    ASSERT_EQ(BuildTraceOrder(4, 1, true, order), 8);
    EXPECT_EQ((std::vector<int32_t>(order.begin(), order.begin() + 8)),
              (std::vector<int32_t>{3, 2, 1, 0, 3, 2, 1, 0}));
    // Out-of-range counts are bounded.
    EXPECT_EQ(BuildTraceOrder(20, 0, true, order), 16);
}

TEST(TraceRowMappingTest, GraphIdsOfPositions)
{
    const int32_t expected[] = {100, 101, 102, 103, 109, 110, 111, 112, 100};
    for (int32_t p = 0; p < 9; ++p) {
        EXPECT_EQ(TraceGraphIdOfPosition(p), expected[p]) << p;
    }
    EXPECT_EQ(TraceGraphIdOfPosition(-1), 100);
}

TEST(TraceRowMappingTest, ScaleLabelFormats)
{
    EXPECT_STREQ(DistanceScaleFormat(0.5), "%.2f");
    EXPECT_STREQ(DistanceScaleFormat(0.01), "%.4f");
    EXPECT_STREQ(DistanceScaleFormat(1000.0), "%.0f");
    EXPECT_STREQ(DistanceScaleFormat(2000.0), "%f");

    std::array<TraceScaleLabel, 4> distance{};
    // Four labels stand at the fifths of the width: 650 / 5 = 130, with the value 1.0 + 0.5 / 5 =
    // 1.10.
    FormatDistanceScaleLabels(1.0, 1.5, 650, distance);
    EXPECT_EQ(std::string(distance[0].text), "1.10");
    EXPECT_EQ(distance[0].position, 130);
    EXPECT_EQ(distance[3].position, 520);

    std::array<TraceScaleLabel, 3> level{};
    // Three labels stand at the quarters of the height, cut to whole rows: 77.5 becomes 77 and
    // 232.5 becomes 232. Each quarter is 10 dB below the one before.
    FormatLevelScaleLabels(TraceLevelAxis{5000, 40000, 310}, level);
    EXPECT_EQ(std::string(level[0].text), "-5.0");
    EXPECT_EQ(std::string(level[2].text), "-25.0");
    EXPECT_EQ(level[0].position, 77);
    EXPECT_EQ(level[1].position, 155);
    EXPECT_EQ(level[2].position, 232);
}

TEST(TraceRowMappingTest, NormalisedOffsetOfAShorterPulse)
{
    // Starts at -1 so that the 0 written by a refused call can be told from an untouched variable.
    int32_t offset = -1;
    ASSERT_TRUE(ComputeNormalisedLevelOffset(100, 1000, 0, 0, offset));
    EXPECT_EQ(offset, 5000);
    // A code of 0 gives no offset and nothing divides.
    EXPECT_FALSE(ComputeNormalisedLevelOffset(0, 1000, 0, 0, offset));
    EXPECT_EQ(offset, 0);
    EXPECT_FALSE(ComputeNormalisedLevelOffset(100, 0, 0, 0, offset));
}

TEST(TraceRowMappingTest, StepStartThresholds)
{
    // The higher threshold needs both 1310 and a second argument of at most 20 here; 21, or
    // another wavelength, gives 17000.
    EXPECT_EQ(StepStartThreshold(1310, 20), 18000);
    EXPECT_EQ(StepStartThreshold(1310, 21), 17000);
    EXPECT_EQ(StepStartThreshold(1550, 10), 17000);
}

TEST(TraceRowMappingTest, DeltaLossIsLongestMinusShortest)
{
    SpliceLossSpread spread;
    spread.Add(1550, 300);
    spread.Add(1310, 100);
    EXPECT_EQ(spread.Delta(), 200);
    // The new longest wavelength replaces 1550: 450 - 100 = 350.
    spread.Add(1625, 450);
    EXPECT_EQ(spread.Delta(), 350);
}

} // namespace
