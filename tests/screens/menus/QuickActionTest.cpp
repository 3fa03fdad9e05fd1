/*
 * Runs quick actions by their assignment number and checks what each one leaves behind: sets
 * recorded in the grams, a refresh request, a launcher panel switched on or off, or an opened key
 * menu. The fixture puts the shared display manager into mode 2 and hangs a fake launcher panel on
 * the current root, so the launcher assignments have something to act on.
 */
#include "screens/menus/QuickAction.h"

#include "params/GramAreaId.h"
#include "screens/display/ScreenTestSupport.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/ScreenRulesTestSupport.h"
#include "screens/menus/ScreenStandIns.h"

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
        // The display manager outlives a single test, so the roots are built only by a test that
        // finds none.
        if (display.GetPowerMonitorRoot() == nullptr) {
            display.BuildRoots();
        }
        ClearScreenTestStatus();
        display.SetDisplayMode(2);
        root = display.GetCurrentRoot();
        ASSERT_NE(root, nullptr);
        panel.runnable = true;
        root->SetLauncherPanel(&panel);
    }
    void TearDown() override
    {
        // The panel belongs to the fixture and the root does not, so the root must let go of the
        // pointer before the panel is destroyed.
        root->SetLauncherPanel(nullptr);
        GetDisplayManager().SetDisplayMode(0);
    }

    ScreenGramScope grams;
    ScreenStackEmptier emptier;
    FakeLaunchPanel panel;
    CRedrawingContainer* root = nullptr;
};

TEST_F(QuickActionTest, SaveAndPrintAssignmentsPostTheirRequests)
{
    SetScreenGram(kAreaMenu, 21, 1);
    SetScreenGram(kAreaFile, 25, 1);
    GetDisplayManager().SetRefreshRequest(0);
    RunQuickAction(7);
    QuickActionSets file;
    for (const auto& set : ScreenGrams().sets) {
        // Sets of function 37 are left out, so the comparison covers the order of the remaining
        // File sets: 23, then 25, then 0.
        if (std::get<0>(set) == kAreaFile && std::get<1>(set) != 37) {
            file.push_back(set);
        }
    }
    EXPECT_EQ(file, (QuickActionSets{{kAreaFile, 23, 0}, {kAreaFile, 25, 1}, {kAreaFile, 0, 0}}));
    EXPECT_EQ(GetDisplayManager().GetRefreshRequest(), 1);
    ScreenGrams().sets.clear();
    RunQuickAction(8);
    EXPECT_EQ(ScreenGrams().sets, (QuickActionSets{{kAreaPrint, 2, 0}}));
    ScreenGrams().sets.clear();
    RunQuickAction(9);
    EXPECT_TRUE(ScreenGrams().sets.empty());
}

TEST_F(QuickActionTest, LauncherAssignmentsToggleAndSelect)
{
    RunQuickAction(13);
    EXPECT_TRUE(panel.active);
    RunQuickAction(13);
    EXPECT_FALSE(panel.active);
    const int32_t items[] = {0, 2, 3, 4, 1};
    for (int32_t assignment = 14; assignment <= 18; ++assignment) {
        // No entry of the table is -1, so a match proves that this run chose the item; assignment
        // 18, for example, chooses item 1.
        panel.index = -1;
        RunQuickAction(assignment);
        EXPECT_TRUE(panel.active) << assignment;
        EXPECT_EQ(panel.index, items[assignment - 14]) << assignment;
        RunQuickAction(assignment);
        EXPECT_FALSE(panel.active) << "an active launcher closes";
    }
}

TEST_F(QuickActionTest, FileNameAssignmentOpensTheSaveKeys)
{
    RunQuickAction(19);
    EXPECT_EQ(ScreenGrams().sets.front(), (std::tuple<int32_t, int32_t, int32_t>{kAreaFile, 23, 0}));
    EXPECT_EQ(GetMenuManager().IsViewOpen(&FileNameSaveKeys), 1);
}

} // namespace
