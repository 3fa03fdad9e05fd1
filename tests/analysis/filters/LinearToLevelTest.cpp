/*
 * Checks the conversion of a linear difference to a logarithmic level, done in integers from two
 * tables. LinearLog reads differences up to 131071 straight from one table; larger ones are halved
 * until they fit, and the second table adds back the logarithm of the halvings. LinearToLevel then
 * adds offset and base, rounds and clamps.
 */
#include "analysis/filters/LinearToLevel.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(LinearToLevelTest, FiveLogTenOfTheDifferenceInThousandths)
{
    struct LevelCase {
        uint32_t x;
        uint32_t y;
        int32_t offset;
        int32_t base;
        int32_t level;
    };
    // The offset counts in thousandths of a level and the base in whole levels. The first row is
    // (5000000 + 0 + 1000 * 1000 + 500) / 1000 = 6000. When x is not above y the result is 0 even
    // with base 1000, so the base is not added there.
    const LevelCase cases[] = {
        {10, 0, 0, 1000, 6000},
        {110, 100, 0, 0, 5000},
        {100, 100, 0, 1000, 0},          // x not above y
        {50, 100, 0, 1000, 0},
        {1, 0, 0, 0, 0},                 // log 1 = 0
        {1, 0, 499, 0, 0},               // rounding at half a thousandth
        {1, 0, 500, 0, 1},
        {10, 0, -20000000, 1000, 0},     // a negative level is 0
        {1000, 0, 0, -14000, 1000},
    };
    for (const LevelCase& c : cases) {
        EXPECT_EQ(LinearToLevel(c.x, c.y, c.offset, c.base), c.level) << c.x << " " << c.y << " " << c.offset;
    }
}

TEST(LinearToLevelTest, DifferencesBeyondTheTableAreHalved)
{
    // 131,072 = 65,536 x 2: T[65,536] + U[1].
    const auto expected = [](uint32_t d, int k) {
        // Each table entry is floored by itself before the sum, so the two terms must not be
        // merged into one logarithm.
        const auto t = static_cast<int64_t>(std::floor(5000000.0 * std::log10(static_cast<double>(d))));
        const auto u = static_cast<int64_t>(std::floor(k * 5000000.0 * std::log10(2.0)));
        return static_cast<int32_t>((t + u + 500) / 1000);
    };
    EXPECT_EQ(LinearToLevel(131071, 0, 0, 0), expected(131071, 0));
    EXPECT_EQ(LinearToLevel(131072, 0, 0, 0), expected(65536, 1));
    // Fifteen halvings bring the largest difference down to 131071: (25587533 + 22577249 + 500) /
    // 1000 = 48165.
    EXPECT_EQ(LinearToLevel(0xFFFFFFFFu, 0, 0, 0), expected(0xFFFFFFFFu >> 15, 15));
    // Within a thousandth of 5 log10 all the way.
    for (const uint32_t d : {200000u, 1000000u, 123456789u, 0xFFFFFFFFu}) {
        EXPECT_NEAR(LinearToLevel(d, 0, 0, 0), 5000.0 * std::log10(static_cast<double>(d)), 2.0) << d;
    }
}

TEST(LinearToLevelTest, LogarithmTablesAndTheHalvedLogarithm)
{
    EXPECT_EQ(LinearLogTableEntry(0), 0);
    EXPECT_EQ(LinearLogTableEntry(1), 0);
    EXPECT_EQ(LinearLogTableEntry(2), 1505149);
    EXPECT_EQ(LinearLogTableEntry(10), 5000000);
    EXPECT_EQ(LinearLogTableEntry(131071), 25587533);
    EXPECT_EQ(LinearLogHalvingEntry(0), 0);
    EXPECT_EQ(LinearLogHalvingEntry(1), 1505149);
    // Entries are floored from the full product: 12 times the floored entry 1 would give 18061788.
    // Index 33 lies past the last entry and reads 0.
    EXPECT_EQ(LinearLogHalvingEntry(12), 18061799);
    EXPECT_EQ(LinearLogHalvingEntry(32), 48164799);
    EXPECT_EQ(LinearLogHalvingEntry(33), 0);

    EXPECT_EQ(LinearLog(131071), LinearLogTableEntry(131071));
    EXPECT_EQ(LinearLog(131072), LinearLogHalvingEntry(1) + LinearLogTableEntry(65536));
    EXPECT_EQ(LinearLog(0xFFFFFFFFu), LinearLogHalvingEntry(15) + LinearLogTableEntry(0xFFFFFFFFu >> 15));
}
