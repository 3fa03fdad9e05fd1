/*
 * Checks the soft-key menus at the top of the measurement screens: the label and action behind
 * each key, the roles and sets the menus are registered under, and the launcher entries that share
 * their actions. Each test starts from built declarations with the top menu on page 0, because the
 * page is state that outlives a test. The helpers run a cluster's list selector first and read its
 * control list afterwards, so a page change is seen only after that run. Parameter writes land in
 * ScreenGrams().sets as area, function and value, and the tests search there for the effect of a
 * key or launch.
 */
#include "screens/menus/measurement/TopMenuScreens.h"

#include "menus/callbacks/ModeEntryActions.h"
#include "menus/callbacks/ScheduleMenuActions.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/callbacks/TraceViewCallbacks.h"
#include "menus/engine/MenuKeyTables.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "params/GramAreaId.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/file/FileMenuActions.h"
#include "screens/menus/file/FileNamingScreens.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/measurement/AnalysisMenuScreens.h"
#include "screens/menus/project/ProjectScreens.h"
#include "screens/menus/report/ReportScreenActions.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "screens/tools/ModeLauncherTable.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/PlaceholderControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

namespace {

using namespace lumidoc::screens::test;

class TopMenuScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildScreenDeclarations();
        // A test may end on another page, and the next one would then start there. Stepping until
        // 0 comes round relies on the pages wrapping: from page 1 it takes three steps, to 2, 3
        // and 0.
        while (GetTopMenuPage() != 0) {
            NextTopMenuPage();
        }
    }
    // Sends both events of a press, code 0 and then code 1, with the same key bit. Keys count from
    // 1 here while control lists count from 0, so key 5 is controls[4].
    static void PressKey(TView& view, int32_t key)
    {
        const uint16_t bit = static_cast<uint16_t>(SoftKeyBit(key));
        view.HandleEvent(UiEvent{0, bit, 0});
        view.HandleEvent(UiEvent{1, bit, 0});
    }
    // The label id of each key of the shown page; 0 for an empty key.
    static std::array<uint32_t, 5> ShownLabels(TCluster2& cluster)
    {
        // Picks the list for the current page; without it the list read below could still belong
        // to an earlier page.
        cluster.RunListSelector();
        std::array<uint32_t, 5> labels{};
        const ClusterControlList* list = cluster.GetControlList();
        for (int32_t key = 0; key < 5; ++key) {
            auto* button = dynamic_cast<TActionButton*>(list->controls[key]);
            auto* popUp = dynamic_cast<TPopUp*>(list->controls[key]);
            labels[key] = button != nullptr ? button->GetLabelId()
                          : popUp != nullptr ? popUp->GetDescriptor()->common.labelId
                                             : 0;
            // The position must fit the slot, so index 0 is compared with soft key 1. A button
            // must also listen to exactly that key's bit, while for a pop-up only the position is
            // compared.
            if (popUp != nullptr) {
                EXPECT_EQ(popUp->GetDescriptor()->common.topLeft, SoftKeyTopLeft(key + 1)) << key;
            } else if (button == nullptr) {
                // Label 0 is accepted only for the empty-key control; a control of some other type
                // fails here instead of passing as an empty key.
                EXPECT_NE(dynamic_cast<TNothingCntl*>(list->controls[key]), nullptr) << key;
            } else {
                EXPECT_EQ(button->GetDescriptor()->common.topLeft, SoftKeyTopLeft(key + 1)) << key;
                EXPECT_EQ(button->GetDescriptor()->common.eventMask, SoftKeyBit(key + 1)) << key;
            }
        }
        return labels;
    }

    // Takes a key counted from 1. Null comes back for an empty key and for a pop-up alike, so a
    // null in an expected list says only that no plain button with an action is there.
    static ButtonActionCallback ShownAction(TCluster2& cluster, int32_t key)
    {
        cluster.RunListSelector();
        auto* button = dynamic_cast<TActionButton*>(cluster.GetControlList()->controls[key - 1]);
        return button != nullptr ? button->GetDescriptor()->action : nullptr;
    }
    // Leaves out key 5, which the callers compare separately.
    static std::array<ButtonActionCallback, 4> ShownActions(TCluster2& cluster)
    {
        return {ShownAction(cluster, 1), ShownAction(cluster, 2), ShownAction(cluster, 3), ShownAction(cluster, 4)};
    }

    // Members are destroyed in reverse order, so the emptier finishes while the gram scope still
    // exists. Keep them in this order.
    ScreenGramScope grams;
    ScreenStackEmptier emptier;
};

TEST_F(TopMenuScreensTest, PagesHoldTheModeKeysAndNextWrapsAfterFourPresses)
{
    const std::array<std::array<uint32_t, 5>, 4> pages = {{
        {2143, 3350, 3762, 0, 3817},
        {3743, 3427, 0, 0, 3818},
        {2812, 3308, 3816, 3327, 3819},
        {3536, 3823, 3824, 0, 3820},
    }};
    TopMenuKeys->Open(0);
    // The five rounds compare pages 0, 1, 2, 3 and 0 again. Each round ends with a press, so five
    // presses leave the page at 1, as the last check expects.
    for (int32_t press = 0; press <= 4; ++press) {
        EXPECT_EQ(ShownLabels(TopMenuKeys.Get()), pages[press % 4]) << press;
        EXPECT_EQ(TopMenuKeys->GetCaptionId(), 3055u);
        PressKey(TopMenuKeys.Get(), 5);
    }
    EXPECT_EQ(GetTopMenuPage(), 1);
}

// Compares the stored callbacks as pointers and presses no key, so no mode is entered while the
// pages are walked through.
TEST_F(TopMenuScreensTest, KeysRunTheirModeActions)
{
    using Actions = std::array<ButtonActionCallback, 4>;
    const std::array<Actions, 4> pages = {{
        {RunScreenKeyAction<OpenOtdrFunction>, RunScreenKeyAction<OpenMultiFiberProject>,
         RunScreenKeyAction<OpenScheduleFunction>, nullptr},
        {RunScreenKeyAction<OpenFibrographFunction>, RunScreenKeyAction<OpenFaultLocatorFunction>, nullptr, nullptr},
        {RunScreenKeyAction<OpenLightSourceFunction>, RunScreenKeyAction<OpenOpmFunction>,
         RunScreenKeyAction<OpenPowerCheckerFunction>, RunScreenKeyAction<OpenVisibleLightFunction>},
        {RunScreenKeyAction<OpenFiberScopeFiles>, RunScreenKeyAction<OpenFilePrintMenu>,
         RunScreenKeyAction<OpenFileReportMenu>, nullptr},
    }};
    for (size_t page = 0; page < pages.size(); ++page) {
        EXPECT_EQ(ShownActions(TopMenuKeys.Get()), pages[page]) << page;
        EXPECT_EQ(ShownAction(TopMenuKeys.Get(), 5), RunScreenKeyAction<NextTopMenuPage>);
        NextTopMenuPage();
    }
    EXPECT_EQ(ShownActions(OpmTopMenuKeys.Get()),
              (Actions{RunScreenKeyAction<OpenOpmFunction>, RunScreenKeyAction<OpenAutoLossTest>,
                       RunScreenKeyAction<OpenMultiCoreLossTest>, RunScreenKeyAction<OpenFiberScopeFiles>}));
    EXPECT_EQ(ShownAction(OpmTopMenuKeys.Get(), 5), RunScreenKeyAction<OpenIpTestFunction>);
}

TEST_F(TopMenuScreensTest, OpmTopMenuShowsItsOnlyPageWhateverItsPageByte)
{
    // Bytes 3 and 255 lie beyond the only page, yet the same five labels must appear, so the byte
    // may not be used as a plain index.
    for (const uint8_t page : {uint8_t{0}, uint8_t{3}, uint8_t{255}}) {
        *OpmTopMenuKeys->GetDescriptor()->listIndex = page;
        EXPECT_EQ(ShownLabels(OpmTopMenuKeys.Get()), (std::array<uint32_t, 5>{4100, 3431, 3432, 3536, 4101}))
            << int{page};
    }
}

// A role is checked with one menu each, whereas both menus must belong to all four sets.
TEST_F(TopMenuScreensTest, MenuKindReachesBothTopMenus)
{
    EXPECT_TRUE(IsMenuView(&TopMenuKeys, MenuViewRole::TopMenu));
    EXPECT_TRUE(IsMenuView(&OpmTopMenuKeys, MenuViewRole::OpmTopMenu));
    for (const MenuViewSet set : {MenuViewSet::TopMenuClusters, MenuViewSet::TopLevelMenus,
                                  MenuViewSet::RootSoftKeySet, MenuViewSet::EscExclusions}) {
        EXPECT_TRUE(IsMenuSetView(set, &TopMenuKeys));
        EXPECT_TRUE(IsMenuSetView(set, &OpmTopMenuKeys));
    }
}

TEST_F(TopMenuScreensTest, AverageKeysOpenMarkerCommentAndLabel)
{
    EXPECT_TRUE(IsMenuView(&AverageKeys, MenuViewRole::OtdrAverageMenu));
    EXPECT_TRUE(IsMenuSetView(MenuViewSet::AveragingMenu, &AverageKeys));
    EXPECT_EQ(ShownLabels(AverageKeys.Get()), (std::array<uint32_t, 5>{4102, 2767, 2841, 0, 0}));
    const std::vector<std::pair<int32_t, TView*>> keys = {
        {1, &MarkerKeys}, {2, &CommentSetupDialog}, {3, &LabelSetupDialog}};
    // The menu is opened anew for each key because the inner loop empties the whole stack; a view
    // found open therefore comes from this key and not from the one before.
    for (const auto& [key, view] : keys) {
        GetMenuManager().OpenView(&AverageKeys);
        PressKey(AverageKeys.Get(), key);
        EXPECT_EQ(GetMenuManager().IsViewOpen(view), 1) << key;
        while (GetMenuManager().GetTopView() != nullptr) {
            GetMenuManager().CloseTop();
        }
    }
}

TEST_F(TopMenuScreensTest, AverageKeyStartsTheAveragingThroughTheStartStopKey)
{
    EXPECT_EQ(GetNormalKeyTable()[22]->key, &OtdrExecKey.Get());
    ASSERT_EQ(GetStartStopKey(StartStopKeyRole::Otdr), &OtdrStartStopKey.Get());
    SetScreenGram(kAreaMenu, 21, 1);
    OtdrExecKey->OnKey(UiEvent{1, 0, 0}, 0);
    const auto& sets = ScreenGrams().sets;
    // Searches the whole record for a write of 0 to function 1 of the acquisition area, so other
    // writes by the key, and their order, do not matter.
    EXPECT_NE(std::find(sets.begin(), sets.end(), std::make_tuple(int32_t{kAreaAcquisition}, 1, 0)), sets.end());
}

TEST_F(TopMenuScreensTest, EveryTopMenuOpensAndCloses)
{
    for (TCluster2* menu : {&TopMenuKeys.Get(), &OpmTopMenuKeys.Get(), &AverageKeys.Get()}) {
        GetMenuManager().OpenView(menu);
        EXPECT_EQ(GetMenuManager().IsViewOpen(menu), 1);
        // CloseTop takes whatever is on top, so the check after it also shows that opening the
        // menu put no other view above it.
        GetMenuManager().CloseTop();
        EXPECT_EQ(GetMenuManager().IsViewOpen(menu), 0);
    }
}

TEST_F(TopMenuScreensTest, LaunchersHoldTheTopMenuActions)
{
    const std::vector<std::pair<size_t, ModeLaunchRoutine>> launchers = {
        {0, OpenOtdrFunction},         {2, OpenScheduleFunction},     {4, OpenFibrographFunction},
        {5, OpenFaultLocatorFunction}, {6, OpenLightSourceFunction},  {7, OpenOpmFunction},
        {8, OpenPowerCheckerFunction}, {9, OpenVisibleLightFunction}, {11, OpenFilePrintMenu},
        {12, OpenFileReportMenu},      {13, OpenProductInfoMenu},
    };
    for (const auto& [entry, launch] : launchers) {
        EXPECT_EQ(GetModeLauncherTable()[entry].launch, launch) << entry;
        EXPECT_EQ(GetModeLauncherTable()[entry].leave, nullptr) << entry;
    }
    EXPECT_EQ(GetModeLauncherTable()[3].launch, nullptr);
    // The IP test's launcher is "IP Test": invalid network settings show 68.
    SetScreenGram(kAreaNetwork, 1, 0);
    // The launch returns true even with the settings invalid; what tells the case apart is the 68
    // written to function 2 of the menu area.
    EXPECT_TRUE(RunIpTestLaunch());
    const auto& sets = ScreenGrams().sets;
    EXPECT_NE(std::find(sets.begin(), sets.end(), std::make_tuple(int32_t{kAreaMenu}, 2, 68)), sets.end());
}

} // namespace
