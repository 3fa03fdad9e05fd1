/*
 * Checks the marker information box drawn over the trace, together with the item numbers and
 * section icons it relies on. The fixture tests reach the box through the panel, choose which of
 * its four groups are shown, and have to call LayOutRows afterwards before they read row places
 * and the box height. The last two tests need no panel, since they look up items and icons by
 * plain arguments.
 */
#include "screens/panels/MarkerInfomationOnWaveContainer.h"
#include "screens/panels/MarkerSectionIcons.h"

#include "support/screens/otdr/trace/TracePanelTestSettings.h"
#include "screens/otdr/trace/WaveManagementContainer.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using lumidoc::screens::test::SetTracePanelTestSetting;

class MarkerBoxOnTheTraceTest : public lumidoc::screens::test::TracePanelOverlayTest {
protected:
    CMarkerInfomationOnWaveContainer& Box() { return *panel_.GetMarkerInformationBox(); }
    // Groups 0 and 1 are the splice and return loss with one row each; groups 2 and 3 are the two
    // sections with three rows each.
    void ShowGroups(bool splice, bool ret, bool first, bool second)
    {
        Box().ShowGroup(0, splice);
        Box().ShowGroup(1, ret);
        Box().ShowGroup(2, first);
        Box().ShowGroup(3, second);
    }
};

TEST_F(MarkerBoxOnTheTraceTest, BuiltAtTheTopRightWithTwentyLabels)
{
    EXPECT_EQ(panel_.FindChildById(108), &Box());
    EXPECT_EQ(Box().GetX(), 399);
    for (int32_t n = 0; n < kMarkerInformationLabels; ++n) {
        ASSERT_NE(Box().GetLabel(n), nullptr) << n;
        EXPECT_EQ(Box().GetLabel(n)->GetFont(), 7) << n;
    }
    // The value label's right end, less the width of a section icon, has to come out at column 93.
    EXPECT_EQ(Box().GetLabel(0)->GetX() + Box().GetLabel(0)->GetWidth() - kMarkerSectionIconWidth, 93);
}

TEST_F(MarkerBoxOnTheTraceTest, RowsStackSectionsFirstAndTheBoxShrinks)
{
    // Only section 2 with both marker values.
    ShowGroups(true, true, false, true);
    // Rows are 18 pixels apart from y 1 and a hidden group leaves no gap. Section 2 takes the
    // first three rows and the marker values the next two, so the box is 5 * 18 = 90 high.
    Box().LayOutRows();
    EXPECT_EQ(Box().GetLabel(14)->GetY(), 1);  // section 2 loss
    EXPECT_EQ(Box().GetLabel(16)->GetY(), 19); // section 2 distance
    EXPECT_EQ(Box().GetLabel(18)->GetY(), 37); // section 2 loss per distance
    EXPECT_EQ(Box().GetLabel(2)->GetY(), 55);  // splice loss
    EXPECT_EQ(Box().GetLabel(6)->GetY(), 73);  // return loss
    EXPECT_EQ(Box().GetHeight(), 90);
    EXPECT_EQ(Box().GetLabel(8)->IsVisible(), 0);
    EXPECT_EQ(Box().GetLabel(14)->IsVisible(), 1);

    ShowGroups(false, false, false, false);
    Box().LayOutRows();
    // With no rows the height stops at 1 instead of reaching 0.
    EXPECT_EQ(Box().GetHeight(), 1);

    ShowGroups(true, true, true, true);
    Box().LayOutRows();
    // All eight rows are shown: 2 + 3 + 3, times 18.
    EXPECT_EQ(Box().GetHeight(), 144);
}

TEST_F(MarkerBoxOnTheTraceTest, DrawnOnlyWhenExpandedOutsideTheFaultLocator)
{
    EXPECT_FALSE(Box().IsDrawable());
    SetTracePanelTestSetting(TracePanelSetting::WaveExpand, 1);
    SetTracePanelTestSetting(TracePanelSetting::MenuFunction, 9);
    // Menu function 9 rules the box out even though the trace is expanded.
    EXPECT_FALSE(Box().IsDrawable());
    // No trace in view: no free marker point.
    SetTracePanelTestSetting(TracePanelSetting::MenuFunction, 0);
    EXPECT_FALSE(Box().IsDrawable());
}

TEST(MarkerInformationItemTest, EntriesFollowTheReflectionChoiceAndTheSource)
{
    // The first argument is the entry, the second the reflection choice and the third the source.
    // Entry 1 moves from 18 to 19 with the choice and to 56 with both flags; an entry past 7 gives
    // -1.
    EXPECT_EQ(MarkerInformationItem(0, false, false), 16);
    EXPECT_EQ(MarkerInformationItem(1, false, false), 18);
    EXPECT_EQ(MarkerInformationItem(1, true, false), 19);
    EXPECT_EQ(MarkerInformationItem(1, true, true), 56);
    EXPECT_EQ(MarkerInformationItem(7, false, false), 50);
    EXPECT_EQ(MarkerInformationItem(2, false, true), 65);
    EXPECT_EQ(MarkerInformationItem(8, false, false), -1);
}

TEST(MarkerSectionIconsTest, ModesAndColourings)
{
    const int32_t size = kMarkerSectionIconWidth * kMarkerSectionIconHeight;
    // The two-point mode uses the circled numbers.
    EXPECT_EQ(MarkerSectionIcon(2, 0, false), MarkerSectionIcon(0, 0, false));
    EXPECT_NE(MarkerSectionIcon(1, 0, false), MarkerSectionIcon(0, 0, false));
    EXPECT_NE(MarkerSectionIcon(0, 1, false), MarkerSectionIcon(0, 0, false));
    for (const bool alternate : {false, true}) {
        const uint8_t* icon = MarkerSectionIcon(1, 1, alternate);
        std::set<uint8_t> used(icon, icon + size);
        // Comparing whole sets fails on a third value as well as on a missing one. The value next
        // to 255 is what the alternate colouring changes.
        EXPECT_EQ(used, (std::set<uint8_t>{255, static_cast<uint8_t>(alternate ? 0 : 215)}));
    }
}

} // namespace
