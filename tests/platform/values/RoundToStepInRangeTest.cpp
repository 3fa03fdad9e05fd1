/*
 * Rounds values in place to a multiple of a step and then limits them to a range, with StepRange
 * holding maximum, minimum and step in that order.
 */
#include "platform/values/RoundToStepInRange.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace lumidoc::values {
namespace {

TEST(RoundToStepInRangeTest, RoundsHalvesAwayFromZeroThenClamps)
{
    // 15 lies halfway between two steps and becomes 20, -15 becomes -20. 150 is already a multiple
    // of 10, so only the limit brings it to 100.
    const StepRange range{100, -100, 10};
    const struct {
        int32_t value;
        int32_t expected;
    } cases[] = {
        {14, 10}, {15, 20}, {-14, -10}, {-15, -20}, {104, 100}, {150, 100}, {-150, -100}, {0, 0},
    };
    for (const auto& c : cases) {
        int32_t value = c.value;
        RoundToStepInRange(range, value);
        EXPECT_EQ(value, c.expected) << c.value;
    }
}

// The date parts use step 1: only the clamp acts.
TEST(RoundToStepInRangeTest, StepOneOnlyClamps)
{
    const StepRange year{2079, 1999, 1};
    int32_t value = 1990;
    RoundToStepInRange(year, value);
    EXPECT_EQ(value, 1999);
    value = 2100;
    RoundToStepInRange(year, value);
    EXPECT_EQ(value, 2079);
    value = 2024;
    RoundToStepInRange(year, value);
    EXPECT_EQ(value, 2024);
}

TEST(RoundToStepInRangeTest, ExtremeValuesDoNotWrap)
{
    // Rounding the largest int32_t to thousands gives 2147484000, which does not fit the type. The
    // limit has to act before the result is narrowed, or the value would wrap to the other end of
    // the range.
    const StepRange range{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), 1000};
    int32_t value = std::numeric_limits<int32_t>::max();
    RoundToStepInRange(range, value);
    EXPECT_EQ(value, std::numeric_limits<int32_t>::max());
    value = std::numeric_limits<int32_t>::min();
    RoundToStepInRange(range, value);
    EXPECT_EQ(value, std::numeric_limits<int32_t>::min());
}

} // namespace
} // namespace lumidoc::values
