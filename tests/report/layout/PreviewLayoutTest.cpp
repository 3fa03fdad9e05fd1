#include "report/layout/PreviewLayout.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

struct LaidOutBox {
    int32_t section;
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    bool operator==(const LaidOutBox&) const = default;
};

std::vector<LaidOutBox> LayOutPage(bool twoColumns, std::initializer_list<int32_t> on, int16_t bottom = 400)
{
    PreviewLayout layout;
    layout.SetRect(0, static_cast<uint32_t>(300) | static_cast<uint32_t>(bottom) << 16);
    PreviewLayout::SectionSwitches switches{};
    for (const int32_t section : on) {
        switches[static_cast<size_t>(section - 1)] = true;
    }
    std::vector<LaidOutBox> boxes;
    layout.DrawPage(twoColumns, switches, [&boxes](int32_t section, int32_t l, int32_t t, int32_t r, int32_t b) {
        boxes.push_back({section, l, t, r, b});
    });
    return boxes;
}

TEST(PreviewLayoutTest, SetRectTakesPackedCornersWithTheirInsets)
{
    const uint32_t topLeft = 100u | 50u << 16;
    const uint32_t bottomRight = 400u | 300u << 16;
    PreviewLayout layout;
    layout.SetRect(topLeft, bottomRight);
    EXPECT_EQ(layout.left, 100);
    EXPECT_EQ(layout.bottom, 300);
    layout.SetRectInset5(topLeft, bottomRight);
    EXPECT_EQ(layout.top, 55);
    EXPECT_EQ(layout.right, 395);
    layout.SetRectInset15(topLeft, bottomRight);
    EXPECT_EQ(layout.left, 115);
    EXPECT_EQ(layout.top, 65);
    EXPECT_EQ(layout.right, 385);
    EXPECT_EQ(layout.bottom, 285);
}

TEST(PreviewLayoutTest, ConditionsWithoutOverviewBesideTheTraceOrInTheirOwnRows)
{
    // Sections 7, 9 and 10 with 8 off: 7 beside the trace and a judgement row with 9 and 10.
    const std::vector<LaidOutBox> withTrace = {
        {5, 0, 0, 205, 80}, {7, 210, 0, 300, 35}, {9, 0, 85, 145, 125}, {10, 150, 85, 300, 125}};
    EXPECT_EQ(LayOutPage(false, {5, 7, 9, 10}), withTrace);
    // Without the trace, 8 is not shown: 7 alone in a row, then 9 and 10.
    const std::vector<LaidOutBox> alone = {{7, 0, 0, 300, 40}, {9, 0, 45, 145, 85}, {10, 150, 45, 300, 85}};
    EXPECT_EQ(LayOutPage(false, {7, 8, 9, 10}), alone);
}

TEST(PreviewLayoutTest, TwoColumnsRowsHeight35AndTheJobRowAcrossBoth)
{
    const std::vector<LaidOutBox> expected = {
        {1, 0, 0, 300, 35}, {4, 0, 40, 145, 75}, {4, 155, 40, 300, 75}, {11, 0, 80, 145, 400}, {11, 155, 80, 300, 400}};
    EXPECT_EQ(LayOutPage(true, {1, 4, 11}), expected);
}

} // namespace
