/*
 * Checks a panel of stacked rows whose height decides how many of them are visible, and whose row
 * 3 caption names the loss per distance unit. The first test sets heights and reads each row's
 * visibility; the second changes the unit setting, refreshes the captions and reads them back.
 */
#include "support/screens/display/ScreenTestSupport.h"

#include "screens/panels/CurrentEventInfomationContainer.h"

#include <gtest/gtest.h>

#include <string>

using namespace lumidoc::screens::test;

TEST(CurrentEventInfomationContainerTest, HeightHidesTheRowsThatDoNotFit)
{
    CCurrentEventInfomationContainer panel(5, 0, 0, 242, 122, nullptr, nullptr, nullptr);
    panel.CreateLabels(0, 0, 0, 0, &panel);
    for (int32_t row = 0; row < CCurrentEventInfomationContainer::kRowCount; ++row) {
        ASSERT_NE(panel.GetRow(row), nullptr);
        EXPECT_EQ(panel.GetRow(row)->GetY(), 1 + 20 * row);
        EXPECT_EQ(panel.GetRow(row)->GetItem(3)->GetX(), 201);
        EXPECT_EQ(panel.GetRow(row)->GetItem(3)->GetHorizontalAlignment(), 2);
    }
    struct Case {
        int32_t height;
        int32_t shownRows;
    };
    // Row 2 ends at 61, which is not below 59.
    const Case kCases[] = {{60, 2}, {63, 3}, {62, 2}, {122, 5}, {200, 6}, {0, 0}};
    // A row ends at 21 + 20 * row and shows only when that is below the height less 1. Row 2 ends
    // at 61, so height 62 hides it and 63 shows it; at 122 row 5 ends at 121 and stays hidden.
    for (const Case& c : kCases) {
        panel.SetHeight(c.height);
        EXPECT_EQ(panel.GetHeight(), c.height);
        for (int32_t row = 0; row < CCurrentEventInfomationContainer::kRowCount; ++row) {
            EXPECT_EQ(panel.GetRow(row)->IsVisible(), row < c.shownRows ? 1 : 0) << c.height << " row " << row;
        }
    }
}

TEST(CurrentEventInfomationContainerTest, LossCaptionFollowsTheDistanceUnit)
{
    CDisplayManager& manager = MakeScreenTestManager();
    GetDisplayManager().SetSettingReader(&ReadScreenTestSetting);
    CCurrentEventInfomationContainer panel(5, 0, 0, 242, 122, &manager.GetLabelSet(), nullptr, nullptr);
    panel.CreateLabels(0, 0, 0, 0, &panel);
    const char* kCaptions[] = {"dB/km", "dB/mi", "dB/kf"};
    // The unit value doubles as the index into kCaptions, so the array must keep the order km, mi,
    // kf.
    for (int32_t unit = 0; unit < 3; ++unit) {
        SetScreenTestSetting(DisplaySetting::DistanceUnit, unit);
        panel.UpdateCaptions();
        EXPECT_EQ(std::string(panel.GetRow(3)->GetItem(0)->GetText()), kCaptions[unit]);
        EXPECT_EQ(std::string(panel.GetRow(0)->GetItem(1)->GetText()), " : ");
    }
    SetScreenTestSetting(DisplaySetting::DistanceUnit, 0);
}
