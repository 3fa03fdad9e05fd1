#include "platform/values/ResolutionChoice.h"

#include "platform/values/MeasurementMath.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumidoc::values {
namespace {

class ResolutionChoiceTest : public ::testing::Test {
protected:
    void TearDown() override { SetTraceSampleCount(kDefaultTraceSampleCount); }
};

TEST_F(ResolutionChoiceTest, PulseWidthResolutions)
{
    struct Case {
        int32_t pulseWidth, rangeCode;
        int32_t a, b;
    };
    const Case cases[] = {
        {100, 100, 5, 400},       // 2 cm needs 500000 points: one step coarser; 400 fits as it is
        {100, 2, 2, 20},          // 4 m gives 50 points: finer until 500 points
        {3, 5120, 200, 200},      // 2 cm and 10 cm both too fine for 512 km
        {1, 100, 16384, 32768},   // the automatic choices stay
        {20000, 5120, 200, 3200}, // 20 cm too fine; 32 m gives 16000 points
        {7, 100, 0, 0},           // not a pulse width of the table
        {100, 3, 2, 400},         // unknown range code: no finer code gives 500 points
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelectPulseWidthResolutionA(c.pulseWidth, c.rangeCode), c.a) << c.pulseWidth << "/" << c.rangeCode;
        EXPECT_EQ(SelectPulseWidthResolutionB(c.pulseWidth, c.rangeCode), c.b) << c.pulseWidth << "/" << c.rangeCode;
    }
    SetTraceSampleCount(100);
    EXPECT_EQ(SelectPulseWidthResolutionA(3, 5120), 0); // nothing coarse enough
}

TEST_F(ResolutionChoiceTest, SpacingForAPulseWidth)
{
    struct Case {
        int32_t pulseWidth, length, spacing;
    };
    const Case cases[] = {
        {100, 1000000, 500},    // 2000 points
        {100, 200000, 100},     // 400 points: finer until 1000
        {100, 256000000, 1000}, // 512000 points: coarser until within the sample count
        {20000, 256000000, 16000},
        {3, 1000, 50},          // no finer spacing reaches 1000 points
        {7, 1000000, -1},
        {0, 1000000, -1},       // the closing row is no entry
        {-1, 1000, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelectResolutionForPulseWidth(c.pulseWidth, c.length), c.spacing) << c.pulseWidth << "/" << c.length;
    }
    SetTraceSampleCount(10);
    EXPECT_EQ(SelectResolutionForPulseWidth(100, 256000000), -1);
}

TEST_F(ResolutionChoiceTest, ListOfResolutions)
{
    struct Case {
        int32_t pulseWidth, rangeCode;
        int32_t count;
        std::vector<int32_t> codes;
    };
    const Case cases[] = {
        {100, 100, 9, {16384, 32768, 5, 10, 20, 50, 100, 200, 400}},
        {100, 1, 2, {16384, 32768}},
        {7, 100, 2, {16384, 32768}},
        {0, 100, -1, {}},
        {100, 0, -1, {}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> list(kPulseWidthResolutionListSize, -7);
        EXPECT_EQ(ListPulseWidthResolutions(c.pulseWidth, c.rangeCode, list.data()), c.count) << c.pulseWidth;
        for (size_t i = 0; i < c.codes.size(); ++i) {
            EXPECT_EQ(list[i], c.codes[i]) << c.pulseWidth << " entry " << i;
        }
        EXPECT_EQ(list[c.codes.size()], -7) << c.pulseWidth;
    }
}

TEST_F(ResolutionChoiceTest, MeasurementRangeTable)
{
    struct Case {
        int32_t pulseWidth, rangeCode, resolution;
    };
    const Case cases[] = {
        {1, 1, 32768},  {3, 2, 2},       {1000, 10, 20},   {20, 50, 5},     {1000, 50, 100}, {2000, 200, 400},
        {10, 300, 20},  {3, 300, 0},     {20000, 500, 800}, {50, 4000, 200}, {50, 5120, 200}, {100, 400, 0},
        {5000, 2000, 800}, {3, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LookupDistanceRangeTable(c.pulseWidth, c.rangeCode), c.resolution) << c.pulseWidth << "/" << c.rangeCode;
    }
    ASSERT_NE(FindResolutionListEntry(0), nullptr);
    EXPECT_EQ(FindResolutionListEntry(0)->code, 16384);
    EXPECT_EQ(FindResolutionListEntry(0)->textId, 2752);
    EXPECT_EQ(FindResolutionListEntry(12)->code, 3200);
    EXPECT_EQ(FindResolutionListEntry(12)->textId, 2201);
    EXPECT_EQ(FindResolutionListEntry(13), nullptr);
}

} // namespace
} // namespace lumidoc::values
