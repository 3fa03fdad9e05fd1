/*
 * Runs quick actions by assignment number and checks what each one causes: gram writes, refresh
 * requests, a launcher tool or an opened menu view. The fixture puts the shared display manager in
 * mode 2 and hangs its own launcher panel on the current root, because some assignments act on
 * that panel. Teardown takes the panel off again and restores mode 0.
 */
#include "screens/menus/measurement/QuickAction.h"

#include "params/GramAreaId.h"
#include "platform/status/DisplayFlags.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/file/FileNamingScreens.h"
#include "support/screens/display/ScreenTestSupport.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "screens/tools/UtilityLaunchPanel.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using namespace lumidoc::screens::test;
using QuickActionSets = std::vector<std::tuple<int32_t, int32_t, int32_t>>;

class QuickActionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildScreenDeclarations();
        CDisplayManager& display = GetDisplayManager();
        display.SetSettingReader(&ReadScreenTestSetting);
        // The display manager outlives a test, so the roots are built only when an earlier test
        // has not done it.
        if (display.GetPowerMonitorRoot() == nullptr) {
            display.BuildRoots();
        }
        ClearScreenTestStatus();
        display.SetDisplayMode(2);
        // The root is read after the mode is set, since the current root may differ between modes.
        root = display.GetCurrentRoot();
        ASSERT_NE(root, nullptr);
        root->SetLauncherPanel(&panel);
    }
    void TearDown() override
    {
        // The root outlives the fixture and keeps a plain pointer, so the panel must be detached
        // before it is destroyed with the fixture.
        root->SetLauncherPanel(nullptr);
        GetDisplayManager().SetDisplayMode(0);
    }

    ScreenGramScope grams;
    ScreenStackEmptier emptier;
    CUtilityLaunchPanel panel{53, 0, 0, 800, 600, nullptr, nullptr, nullptr};
    CRedrawingContainer* root = nullptr;
};

TEST_F(QuickActionTest, SaveAndPrintAssignmentsPostTheirRequests)
{
    SetScreenGram(kAreaMenu, 21, 1);
    SetScreenGram(kAreaFile, 25, 1);
    // Both requests are cleared first, so a 1 found afterwards must come from this run.
    GetDisplayManager().SetRefreshRequest(0);
    MenuRefreshRequest.store(0);
    RunQuickAction(7);
    QuickActionSets file;
    for (const auto& set : ScreenGrams().sets) {
        // Writes to other areas and to file function 37 are left out; the remaining ones are
        // compared in order.
        if (std::get<0>(set) == kAreaFile && std::get<1>(set) != 37) {
            file.push_back(set);
        }
    }
    EXPECT_EQ(file, (QuickActionSets{{kAreaFile, 23, 0}, {kAreaFile, 25, 1}, {kAreaFile, 0, 0}}));
    EXPECT_EQ(GetDisplayManager().GetRefreshRequest(), 1);
    // Reading by exchange also resets the request, so it does not leak into later tests.
    EXPECT_EQ(MenuRefreshRequest.exchange(0), 1) << "the menus are redrawn too";
    ScreenGrams().sets.clear();
    RunQuickAction(8);
    EXPECT_EQ(ScreenGrams().sets, (QuickActionSets{{kAreaPrint, 2, 0}}));
    ScreenGrams().sets.clear();
    // Assignment 9 must do nothing that writes a gram under the same settings.
    RunQuickAction(9);
    EXPECT_TRUE(ScreenGrams().sets.empty());
}

TEST_F(QuickActionTest, LauncherAssignmentsToggleAndShowTheirTool)
{
    RunQuickAction(13);
    EXPECT_EQ(panel.IsExpanded(), 1);
    RunQuickAction(13);
    EXPECT_EQ(panel.IsExpanded(), 0);
    // The tools do not follow the assignment order: 14 gives tool 0, 15 gives 2, and 18, at index
    // 4, gives tool 1.
    const int32_t tools[] = {0, 2, 3, 4, 1};
    for (int32_t assignment = 14; assignment <= 18; ++assignment) {
        // A new panel for each assignment keeps the expanded state and the shown tool of the
        // previous round from hiding a failure.
        CUtilityLaunchPanel launcher(53, 0, 0, 800, 600, nullptr, nullptr, nullptr);
        root->SetLauncherPanel(&launcher);
        RunQuickAction(assignment);
        EXPECT_EQ(launcher.IsExpanded(), 1) << assignment;
        EXPECT_TRUE(launcher.IsToolPanelShown(tools[assignment - 14])) << assignment;
        RunQuickAction(assignment);
        EXPECT_EQ(launcher.IsExpanded(), 0) << "an active launcher folds in";
        // The local launcher dies at the end of this round, so the root must point back to the
        // fixture's panel before that.
        root->SetLauncherPanel(&panel);
    }
}

TEST_F(QuickActionTest, FileNameAssignmentOpensTheSaveKeys)
{
    RunQuickAction(19);
    // Only the first write is checked, so the action may write more grams after it.
    EXPECT_EQ(ScreenGrams().sets.front(), (std::tuple<int32_t, int32_t, int32_t>{kAreaFile, 23, 0}));
    EXPECT_EQ(GetMenuManager().IsViewOpen(&FileNameSaveKeys), 1);
}

} // namespace
