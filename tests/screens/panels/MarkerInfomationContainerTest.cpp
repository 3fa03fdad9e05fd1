/*
 * Checks the layout of the marker panel below the trace: a full-width box on top and two section
 * boxes side by side under it. The fixture builds the labels once per test, and the tests then
 * read box sizes and label places or change the panel's height and count the section rows that
 * remain visible.
 */
#include "screens/panels/MarkerInfomationContainer.h"

#include <gtest/gtest.h>

namespace {

class MarkerPanelBelowTheTraceTest : public ::testing::Test {
protected:
    void SetUp() override { panel_.BuildLabels(4, 1, 347, 149, &panel_); }

    // Visible section rows, counted on both sides (they must agree).
    int32_t ShownSectionRows() const
    {
        // A row counts twice, once for its value label and once for its unit label, hence the
        // halving at the end. The check inside is an EXPECT because an ASSERT cannot be used in a
        // function that returns a value.
        int32_t left = 0;
        int32_t right = 0;
        for (const int32_t entry : {3, 2, 4}) {
            left += panel_.GetValueLabel(entry)->IsVisible() + panel_.GetUnitLabel(entry)->IsVisible();
        }
        for (const int32_t entry : {6, 5, 7}) {
            right += panel_.GetValueLabel(entry)->IsVisible() + panel_.GetUnitLabel(entry)->IsVisible();
        }
        EXPECT_EQ(left, right);
        return left / 2;
    }

    CMarkerInfomationContainer panel_{0, 323, 430, 347, 149, nullptr, &GetScreenColourScheme(), nullptr};
};

TEST_F(MarkerPanelBelowTheTraceTest, FramedBoxesAndLabels)
{
    const cGTContainer& left = *panel_.GetBox(1);
    const cGTContainer& right = *panel_.GetBox(2);
    EXPECT_EQ(left.GetX(), 0);
    // Neighbouring boxes share a border line: the top box covers rows 0 to 60 and the section
    // boxes start on row 60, just as the right box starts on column 173, the left one's last.
    EXPECT_EQ(left.GetY(), 60);
    EXPECT_EQ(left.GetWidth(), 174);
    EXPECT_EQ(left.GetHeight(), 89);
    EXPECT_EQ(right.GetX(), 173);
    EXPECT_EQ(right.GetWidth(), 174);
    EXPECT_EQ(panel_.GetBox(0)->GetHeight(), 61);
    EXPECT_EQ(panel_.GetBox(0)->IsFrameShown(), 1);
    // Splice loss value at x0 + 144, right-aligned; section 1 distance at x0 + 40, y 29.
    EXPECT_EQ(panel_.GetValueLabel(0)->GetX(), 148);
    EXPECT_EQ(panel_.GetValueLabel(0)->GetHorizontalAlignment(), 2);
    EXPECT_EQ(panel_.GetValueLabel(2)->GetX(), 44);
    EXPECT_EQ(panel_.GetValueLabel(2)->GetY(), 29);
    EXPECT_EQ(panel_.GetValueLabel(1)->GetY(), 31);
    EXPECT_EQ(panel_.GetCaption(1)->GetY(), 31);
}

TEST_F(MarkerPanelBelowTheTraceTest, SectionRowsFollowTheHeight)
{
    struct Case {
        int32_t height;
        int32_t top;
        int32_t section;
        int32_t rows;
    };
    // A section box gets the height less 60, but at least 1 pixel. Its second row appears at 57
    // pixels and its third at 85, so 116 and 117, like 144 and 145, lie on either side of a step.
    const Case cases[] = {{60, 60, 1, 0}, {100, 61, 40, 1}, {116, 61, 56, 1}, {117, 61, 57, 2},
                          {144, 61, 84, 2}, {145, 61, 85, 3}, {149, 61, 89, 3}};
    for (const Case& c : cases) {
        panel_.SetHeight(c.height);
        EXPECT_EQ(panel_.GetHeight(), c.height);
        EXPECT_EQ(panel_.GetBox(0)->GetHeight(), c.top) << c.height;
        EXPECT_EQ(panel_.GetBox(1)->GetHeight(), c.section) << c.height;
        EXPECT_EQ(panel_.GetBox(2)->GetHeight(), c.section) << c.height;
        EXPECT_EQ(ShownSectionRows(), c.rows) << c.height;
    }
}

} // namespace
