#include "trace/view/LevelWindowFit.h"

#include <gtest/gtest.h>

namespace {

struct LevelWindowCase {
    int32_t lowest;
    int32_t highest;
    int32_t top;
    int32_t perDivision;
};

// The smallest division whose eight hold the span with the top on a whole
// division, the span as near the middle as whole divisions allow.
TEST(LevelWindowFitTest, TheSmallestWholeDivisionsHoldTheSpanNearTheMiddle)
{
    const LevelWindowCase cases[] = {
        {47840, 55300, 56250, 1250}, // 1 dB would need a top of 56 and a bottom of 48
        {14900, 17300, 17600, 400},  // 2.4 dB in 3.2
        {42300, 43200, 43350, 150},  // 0.9 dB in 1.2
        {10000, 10500, 10600, 100},  // the smallest division
        {10000, 10000, 10400, 100},  // a flat line in the middle
        {0, 69000, 70000, 7500},     // wider than the largest: the top at most 70 dB
    };
    for (const LevelWindowCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.lowest) + " to " + std::to_string(c.highest));
        const LevelWindow window = FitLevelWindow(c.lowest, c.highest);
        EXPECT_EQ(window.perDivision, c.perDivision);
        EXPECT_EQ(window.top, c.top);
        EXPECT_TRUE(window.top % window.perDivision == 0 || window.top == 70000);
        if (c.highest - c.lowest <= 8 * 7500) {
            EXPECT_GE(window.top, c.highest);
            EXPECT_LE(window.top - 8 * window.perDivision, c.lowest);
        }
    }
}

} // namespace
