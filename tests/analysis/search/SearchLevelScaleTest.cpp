// The level shift that brings another maker's trace onto the instrument's
// level scale: measured from the noise past the fibre's end, none for a trace
// whose noise lies where the instrument's does, and the shifted levels.

#include "analysis/search/SearchLevelScale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using search_level_scale::MeasureLevelShift;
using search_level_scale::ShiftLevels;
using search_level_scale::ShowsBackscatter;

// A fibre falling from start by 0.2 dB per 100 points to the end point,
// then noise alternating around the noise level by the swing.
std::vector<uint16_t> Trace(int32_t start, int32_t end, int32_t noise, int32_t swing, int32_t count = 20000)
{
    std::vector<uint16_t> levels(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const int32_t level = i < end ? start - i * 2 : noise + (i % 2 == 0 ? swing : -swing);
        levels[static_cast<size_t>(i)] = static_cast<uint16_t>(std::max(level, 0));
    }
    return levels;
}

struct ShiftCase {
    const char* what;
    std::vector<uint16_t> levels;
    int32_t shift;
};

TEST(SearchLevelScaleTest, ShiftsOnlyNoiseAboveTheInstrumentsScale)
{
    const ShiftCase cases[] = {
        {"instrument's trace, noise at 1.5 dB", Trace(38000, 12000, 1536, 0), 0},
        {"instrument's trace, noise 12 dB +- 4 dB", Trace(38000, 12000, 12000, 4000), 0},
        {"noise swinging down to 10 dB", Trace(54000, 12000, 31000, 21000), 0},
        {"noise at 31.5 dB", Trace(43000, 12000, 31500, 300), 30000},
        {"noise at 25 dB", Trace(50000, 12000, 25000, 0), 23000},
        // The backscatter stays 12 dB high: 41 dB at its start.
        {"backscatter close above the noise", Trace(41400, 12000, 36000, 500), 29000},
        {"too short to measure", Trace(43000, 1000, 31500, 1000, 1999), 0},
    };
    for (const ShiftCase& c : cases) {
        EXPECT_EQ(MeasureLevelShift(c.levels), c.shift) << c.what;
    }
}

TEST(SearchLevelScaleTest, PointsWithoutLevelAreNotNoise)
{
    std::vector<uint16_t> levels = Trace(43000, 12000, 31500, 300);
    for (size_t i = levels.size() - 900; i < levels.size(); ++i) {
        levels[i] = 0;
    }
    EXPECT_EQ(MeasureLevelShift(levels), 30000);
}

TEST(SearchLevelScaleTest, AllNoiseShowsNoBackscatter)
{
    EXPECT_TRUE(ShowsBackscatter(Trace(38000, 12000, 1536, 0)));
    EXPECT_TRUE(ShowsBackscatter(Trace(38000, 12000, 12000, 4000)));
    // Noise from the first point on.
    EXPECT_FALSE(ShowsBackscatter(Trace(2700, 0, 2700, 1200)));
    // A range shorter than the fibre: backscatter to the last point.
    EXPECT_TRUE(ShowsBackscatter(Trace(38000, 20000, 0, 0)));
    EXPECT_TRUE(ShowsBackscatter(Trace(43000, 1000, 31500, 1000, 1999)));
}

TEST(SearchLevelScaleTest, ShiftedLevelsStopAtZero)
{
    const std::vector<uint16_t> levels{40000, 30000, 2000, 0};
    std::vector<uint16_t> out;
    ShiftLevels(levels, 30000, out);
    EXPECT_EQ(out, (std::vector<uint16_t>{10000, 0, 0, 0}));
    ShiftLevels(levels, 0, out);
    EXPECT_EQ(out, levels);
}

} // namespace
