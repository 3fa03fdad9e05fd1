// The started application's menu view sets and roles as the screen
// declarations fill them, and keys through the real menu task that act by
// them.

#include "MenuKeyDriving.h"
#include "support/app/power/PowerTestSupport.h"
#include "support/platform/util/UtilTestSupport.h"

#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "screens/display/DisplayManager.h"
#include "screens/menus/measurement/AnalysisMenuScreens.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "screens/menus/measurement/TopMenuScreens.h"
#include "screens/menus/power/LossTestMenuScreens.h"
#include "screens/menus/power/PowerMeterScreens.h"
#include "screens/menus/project/ProjectScreens.h"
#include "screens/menus/system/InformationScreens.h"
#include "screens/menus/system/SystemSetupScreens.h"
#include "screens/otdr/multifiber/MultiFiberRootContainer.h"
#include "widgets/filedialog/FileScreens.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace lumidoc::test {
namespace {

using menu_keys::PressMenuKey;
using menu_keys::StartInstrument;
using menu_keys::WaitUntil;

constexpr uint16_t kEscKey = 1;
constexpr uint16_t kSelectKey = 8;
constexpr uint16_t kEnterKey = 19;

void RunEverySetAndRoleIsFilled()
{
    util::test::TempFolder folder;
    StartInstrument();
    for (size_t set = 0; set < static_cast<size_t>(MenuViewSet::Count); ++set) {
        EXPECT_GT(CountMenuSetViews(static_cast<MenuViewSet>(set)), 0u) << "view set " << set;
    }
    // Every role but two that no declared screen stands for: the dialog whose
    // ESC runs its exit action and the alert of a finished operation.
    for (size_t role = 0; role < kMenuViewRoleCount; ++role) {
        const auto named = static_cast<MenuViewRole>(role);
        if (named != MenuViewRole::EscExitDialog && named != MenuViewRole::CompletionAlert) {
            EXPECT_NE(GetMenuView(named), nullptr) << "role " << role;
        }
    }
    // The sizes the menus name: the root soft-key set and the top-level
    // menus, the six key-held menus, the twelve analysis menus, the four
    // confirmation alerts and the project's confirmation dialog, the eight
    // trace-comparison menus; two of everything else.
    struct Case {
        MenuViewSet set;
        size_t count;
    };
    for (const Case& c : {Case{MenuViewSet::RootSoftKeySet, 36}, Case{MenuViewSet::TopLevelMenus, 14},
                          Case{MenuViewSet::KeyHeldMenus, 6}, Case{MenuViewSet::AnalysisEscMenus, 12},
                          Case{MenuViewSet::ConfirmViews, 5}, Case{MenuViewSet::TraceComparisonMenus, 8},
                          Case{MenuViewSet::MultiFiberProjectMenu, 1}, Case{MenuViewSet::FileDialogs, 2},
                          Case{MenuViewSet::PointerOnSubViewSet, 2}, Case{MenuViewSet::MultiFiberProjectDialogs, 2},
                          Case{MenuViewSet::EscClosingDialogs, 2}, Case{MenuViewSet::FileSaveMenus, 2},
                          Case{MenuViewSet::FileScreenMenus, 3},
                          Case{MenuViewSet::StepKeySubViewClusters, 2}, Case{MenuViewSet::ArrowBlockingMenus, 2}}) {
        EXPECT_EQ(CountMenuSetViews(c.set), c.count) << "view set " << static_cast<int>(c.set);
    }
    // Members by name, and the root set reaching the controls of its menus.
    EXPECT_TRUE(IsMenuSetView(MenuViewSet::MultiFiberProjectMenu, &MultiCoreProjectKeys));
    EXPECT_TRUE(IsMenuSetView(MenuViewSet::FileDialogs, GetFileScreenDialog(1)));
    EXPECT_TRUE(IsMenuSetView(MenuViewSet::KeyHeldMenus, &AutoLossTestKeys));
    EXPECT_TRUE(IsMenuSetView(MenuViewSet::AnalysisEscMenus, &EventAnalysisKeys));
    EXPECT_TRUE(IsMenuSetView(MenuViewSet::RootSoftKeySet, &SystemSetupKeys));
    EXPECT_TRUE(IsMenuSetView(MenuViewSet::RootSoftKeySet, &ProductInfoDialog));
    EXPECT_FALSE(IsMenuSetView(MenuViewSet::RootSoftKeySet, &MarkerKeys));
    EXPECT_TRUE(IsMenuView(&ProjectInfoKeys, MenuViewRole::MeasurementSetupInfoMenu));
    EXPECT_TRUE(IsMenuView(&AdvancedAnalysisKeys, MenuViewRole::TraceComparisonView));
    // The clusters answer for their selected sub-view.
    EXPECT_EQ(GetClusterSelectedSubView(&ProjectInfoKeys), &ProjectInformationDialog);
    EXPECT_EQ(GetClusterSelectedSubView(&ProjectInformationDialog), nullptr);
    // Views of the root set stand at depth 0 on any stack.
    std::lock_guard lock(GetMenuManager().GetLock());
    EXPECT_EQ(GetMenuManager().GetStackDepthOf(&PowerMeterKeys), 0);
}

TEST(MenuViewSetsStartedTest, EverySetAndRoleIsFilled)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunEverySetAndRoleIsFilled());
}

// ESC on an analysis menu steps the screen back (Menu function 5: the
// measurement conditions give way to the trace) and closes the menu.
void RunEscOnAnAnalysisMenuStepsTheScreenBack()
{
    util::test::TempFolder folder;
    StartInstrument();
    CDisplayManager& display = GetDisplayManager();
    for (TView* menu : {static_cast<TView*>(&MarkerKeys), static_cast<TView*>(&SectionAnalysisKeys),
                        static_cast<TView*>(&TwoWayTraceKeys)}) {
        {
            std::lock_guard lock(GetMenuManager().GetLock());
            GetMenuManager().OpenView(menu);
            ASSERT_EQ(GetMenuManager().GetActiveView(), menu);
        }
        display.SetOtdrView(2);
        PressMenuKey(kEscKey);
        EXPECT_TRUE(WaitUntil([&display] { return display.GetOtdrView() == 0; }));
        std::lock_guard lock(GetMenuManager().GetLock());
        EXPECT_EQ(GetMenuManager().IsViewOpen(menu), 0);
    }
}

TEST(MenuViewSetsStartedTest, EscOnAnAnalysisMenuStepsTheScreenBack)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunEscOnAnAnalysisMenuStepsTheScreenBack());
}

// Keys 8 and 19 released on the project menu act on the multi-fibre screen:
// without a group arrow held pressed (the screen's own tests take that
// side) the arrow-operate panel opens on the current fibre.
void RunSelectKeysOnTheProjectMenu()
{
    util::test::TempFolder folder;
    StartInstrument();
    TView* const panel = GetMenuView(MenuViewRole::MultiFiberOperatePanel);
    ASSERT_NE(panel, nullptr);
    auto* const screen = static_cast<CMultiFiberRootContainer*>(GetDisplayManager().GetMultiFiberRoot());
    ASSERT_NE(screen, nullptr);
    {
        // A project of two rows of ten fibres, the fourth fibre current.
        std::lock_guard lock(GetMenuManager().GetLock());
        screen->SetGridLayout(2, 2, 10);
        screen->SetCurrentCell(3);
    }
    for (const uint16_t key : {kSelectKey, kEnterKey}) {
        SCOPED_TRACE(key);
        {
            std::lock_guard lock(GetMenuManager().GetLock());
            GetMenuManager().OpenView(&MultiCoreProjectKeys);
        }
        PressMenuKey(key);
        std::lock_guard lock(GetMenuManager().GetLock());
        EXPECT_EQ(GetMenuManager().IsViewOpen(panel), 1);
        panel->Close();
        MultiCoreProjectKeys.Get().Close();
    }
}

TEST(MenuViewSetsStartedTest, SelectKeysOnTheProjectMenuOpenTheOperatePanel)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunSelectKeysOnTheProjectMenu());
}

} // namespace
} // namespace lumidoc::test
