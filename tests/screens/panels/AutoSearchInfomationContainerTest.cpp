/*
 * Checks the two auto search information panels, normal and merged, through their public getters.
 * One test builds them without labels and reads positions, ids and the row table; the other feeds
 * settings through the test reader, refreshes the panels and compares captions. The settings array
 * is shared between tests, so the second test ends by clearing it.
 */
#include "support/screens/display/ScreenTestSupport.h"

#include "screens/panels/AutoSearchInfomationContainer.h"

#include <gtest/gtest.h>

#include <string>

using namespace lumidoc::screens::test;

namespace {

// Looks the expected caption up by item number in the same label set the panel uses, so the test
// does not depend on the wording. The zeroed buffer reads as an empty string until something is
// written to it.
std::string AutoSearchTestCaption(CDisplayManager& manager, int32_t item)
{
    char caption[kGtTitleBytes] = {};
    GetLabelText(manager.GetLabelSet(), item, kLabelCaption, caption, sizeof caption);
    return caption;
}

} // namespace

TEST(AutoSearchInfomationContainerTest, RowsTakeTheirFixedPlaces)
{
    CNormalAutoSearchInfomationContainer panel(8, 0, 0, 460, 170, nullptr, nullptr, nullptr);
    panel.CreateLabels(0, 0, 0, 0, &panel);
    EXPECT_EQ(panel.GetTitleLabel(2)->GetX(), 165);
    EXPECT_EQ(panel.GetTitleLabel(2)->GetWidth(), 288);
    EXPECT_EQ(std::string(panel.GetRow(0)->GetItem(1)->GetText()), ":");
    // Child ids run four ahead of the row index: row 0 is child 4 and row 11 is child 15.
    EXPECT_EQ(panel.FindChildById(4), panel.GetRow(0));
    EXPECT_EQ(panel.FindChildById(15), panel.GetRow(11));
    EXPECT_EQ(panel.GetRow(6)->GetItem(2)->GetX(), 275 + 136 + 24);
    EXPECT_EQ(panel.GetRow(10)->GetY(), 149);
    EXPECT_EQ(panel.GetRowTable()[10], 23);
    CMergeAutoSearchInfomationContainer merged(8, 0, 0, 460, 170, nullptr, nullptr, nullptr);
    EXPECT_EQ(merged.GetRowTable()[10], 193);
    EXPECT_EQ(merged.GetRowTable()[11], 91);
}

TEST(AutoSearchInfomationContainerTest, AveragingRowFollowsTheUnitAndMergedRowTenStaysEmpty)
{
    CDisplayManager& manager = MakeScreenTestManager();
    GetDisplayManager().SetSettingReader(&ReadScreenTestSetting);
    CNormalAutoSearchInfomationContainer panel(8, 0, 0, 460, 170, &manager.GetLabelSet(), nullptr, nullptr);
    panel.CreateLabels(0, 0, 0, 0, &panel);
    SetScreenTestSetting(DisplaySetting::AveragingUnit, 2);
    panel.UpdateValues();
    // Averaging unit 2 selects item 9 for row 4 and unit 1 selects item 8, so the table entry
    // changes with the setting at UpdateValues.
    EXPECT_EQ(panel.GetRowTable()[4], 9);
    EXPECT_EQ(std::string(panel.GetRow(4)->GetItem(0)->GetText()), AutoSearchTestCaption(manager, 9));
    SetScreenTestSetting(DisplaySetting::AveragingUnit, 1);
    panel.UpdateValues();
    EXPECT_EQ(panel.GetRowTable()[4], 8);
    // Unit 0 empties the row and keeps the last choice.
    SetScreenTestSetting(DisplaySetting::AveragingUnit, 0);
    panel.UpdateValues();
    EXPECT_EQ(panel.GetRowTable()[4], 8);
    EXPECT_EQ(std::string(panel.GetRow(4)->GetItem(0)->GetText()), "");
    EXPECT_EQ(std::string(panel.GetRow(4)->GetItem(2)->GetText()), "");

    CMergeAutoSearchInfomationContainer merged(8, 0, 0, 460, 170, &manager.GetLabelSet(), nullptr, nullptr);
    merged.CreateLabels(0, 0, 0, 0, &merged);
    SetScreenTestSetting(DisplaySetting::MultiTraceView, 1);
    merged.UpdateCaptions();
    merged.UpdateValues();
    EXPECT_EQ(std::string(merged.GetRow(10)->GetItem(0)->GetText()), "");
    EXPECT_EQ(std::string(merged.GetRow(10)->GetItem(1)->GetText()), "");
    EXPECT_EQ(std::string(merged.GetRow(10)->GetItem(2)->GetText()), "");
    ScreenTestSettings().fill(0);
}
