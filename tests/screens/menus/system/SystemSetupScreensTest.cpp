#include "screens/menus/system/SystemSetupScreens.h"

#include "support/menus/callbacks/CallbackTestSupport.h"
#include "menus/engine/MenuKeyTables.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "platform/values/FrontPanelKeys.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/measurement/DetailSetupScreens.h"
#include "screens/menus/measurement/FaultLocatorScreens.h"
#include "screens/menus/measurement/FiberProbeScreens.h"
#include "screens/menus/measurement/MeasurementMenuKeys.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "screens/menus/measurement/OtdrPreferenceScreens.h"
#include "screens/menus/measurement/ScheduleScreens.h"
#include "screens/menus/power/LossTestMenuScreens.h"
#include "screens/menus/power/PowerMeterScreens.h"
#include "screens/menus/project/ProjectScreens.h"
#include "screens/menus/system/SystemSetupRules.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "support/screens/menus/SetupScreensTestSupport.h"
#include "widgets/controls/PopUp.h"
#include "widgets/core/WidgetDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace lumidoc::screens::setup_test;
using lumidoc::screens::test::ScreenStackEmptier;

class SystemSetupScreensTest : public ::testing::Test {
protected:
    void SetUp() override { BuildScreenDeclarations(); }

    static const DialogPage& PageOf(TDialogView& dialog) { return dialog.GetDescriptor()->pages[0]; }
    static TView* ControlOf(TDialogView& dialog, uint32_t control) { return PageOf(dialog).controls[control]; }
    // The list or editor a value pop-up opens.
    template <typename T>
    static T& OpenedBy(TDialogView& dialog, uint32_t control)
    {
        auto* field = dynamic_cast<TPopUp*>(ControlOf(dialog, control));
        EXPECT_NE(field, nullptr);
        auto* view = dynamic_cast<T*>(field->GetDescriptor()->views[0]);
        EXPECT_NE(view, nullptr);
        return *view;
    }
    static std::vector<int16_t> ItemValues(const RadioButtonDescriptor& list)
    {
        std::vector<int16_t> values;
        for (uint8_t item = 0; item < list.GetItemCount(); ++item) {
            values.push_back(list.items[item].value);
        }
        return values;
    }

    SetupGramScope grams;
    callback_test::FakeCallbackHost host;
    ScreenStackEmptier emptier;
};

TEST_F(SystemSetupScreensTest, SystemSetupDialogHoldsItsLinesAndEveryLanguageUntilTheRegionListIsBuilt)
{
    const DialogDescriptor& record = *SystemSetupDialog->GetDescriptor();
    EXPECT_EQ(record.topLeft, PackPoint(160, 30));
    EXPECT_EQ(record.bottomRight, PackPoint(660, 590));
    EXPECT_EQ(SystemSetupDialog->GetTitleId(), 5500u);
    EXPECT_EQ(PageOf(SystemSetupDialog.Get()).controlCount, 13u);
    EXPECT_EQ(PageOf(SystemSetupDialog.Get()).staticCount, 15u);

    RadioButtonDescriptor& languages = *OpenedBy<TRadioButton>(SystemSetupDialog.Get(), 0).GetDescriptor();
    EXPECT_EQ(languages.key.area, kAreaMisc);
    EXPECT_EQ(languages.key.function, 19);
    std::vector<int16_t> values = ItemValues(languages);
    EXPECT_EQ(values.size(), kStaticLanguageCount);
    EXPECT_NE(std::find(values.begin(), values.end(), 19), values.end());

    // An unknown region: sixteen languages, Ukrainian not among them.
    RefreshRadioItemCount(languages);
    EXPECT_EQ(languages.count, 16 | kRadioCountInstalled);
    values = ItemValues(languages);
    EXPECT_EQ(std::find(values.begin(), values.end(), 19), values.end());
    EXPECT_EQ(values.front(), 1);
}

TEST_F(SystemSetupScreensTest, BlackAndWhiteStoresThreeAndSelectsTheThirdScheme)
{
    TRadioButton& colours = OpenedBy<TRadioButton>(SystemSetupDialog.Get(), 4);
    ASSERT_EQ(colours.GetItemCount(), 3);
    colours.SelectItem(2);
    EXPECT_TRUE(WasSet(kAreaDisplay, 32, 3));
    EXPECT_EQ(GetColorScheme(), 2);
    EXPECT_EQ(colours.FindSelectedIndex(), 2);
    colours.SelectItem(0);
    EXPECT_EQ(GetColorScheme(), 0);
}

TEST_F(SystemSetupScreensTest, LinesFollowTheirEnableRules)
{
    TView* usb = ControlOf(SystemSetupDialog.Get(), 10);
    TView* network = ControlOf(SystemSetupDialog.Get(), 11);
    for (const int32_t function : {1, 13, 14}) {
        SetGram(kAreaMenu, 21, function);
        EXPECT_EQ(usb->IsEnabled() != 0, function != 14) << function;
    }
    for (const int32_t networked : {0, 1}) {
        SetGram(kAreaSystem, 18, networked);
        EXPECT_EQ(network->IsEnabled() != 0, networked != 0);
    }

    const DialogPage& fileList = PageOf(FileListSetupDialog.Get());
    ASSERT_EQ(fileList.controlCount, 7u);
    EXPECT_EQ(fileList.staticCount, 13u);
    for (const int32_t display : {0, 1, 2}) {
        SetGram(kAreaMenu, 48, display);
        EXPECT_NE(fileList.controls[0]->IsEnabled(), 0);
        for (uint32_t line = 1; line < 7; ++line) {
            EXPECT_EQ(fileList.controls[line]->IsEnabled() != 0, display == 2) << display << " " << line;
        }
    }
}

TEST_F(SystemSetupScreensTest, DateAndTimeEntriesStopAtTheirLimits)
{
    struct Case {
        uint32_t line;
        int32_t function; // Misc
        std::initializer_list<int16_t> keys;
        int32_t value;
        bool accepted;
    };
    const Case cases[] = {
        {0, 9, {2, 0, 0, 8}, 2008, false}, {0, 9, {2, 0, 0, 9}, 2009, true}, {0, 9, {2, 0, 3, 7}, 2037, true},
        {0, 9, {2, 0, 3, 8}, 2038, false}, {3, 12, {0}, 0, true},           {3, 12, {2, 3}, 23, true},
        {3, 12, {2, 4}, 24, false},        {1, 10, {1, 3}, 13, false},      {2, 11, {3, 1}, 31, true},
    };
    for (const Case& c : cases) {
        Grams().sets.clear();
        SetGram(kAreaMisc, c.function, 5);
        TypeIntoEditor(OpenedBy<TTouchPoppedDeltaRotaryRB>(DateTimeDialog.Get(), c.line), c.keys);
        EXPECT_EQ(WasSet(kAreaMisc, c.function, c.value), c.accepted) << c.function << " " << c.value;
    }
    const DialogPage& page = PageOf(DateTimeDialog.Get());
    EXPECT_EQ(page.controlCount, 8u);
    EXPECT_EQ(page.staticCount, 14u);
    EXPECT_EQ(PageOf(PowerSaveDialog.Get()).controlCount, 4u);
    EXPECT_EQ(PageOf(PowerSaveDialog.Get()).staticCount, 9u);
}

TEST_F(SystemSetupScreensTest, SystemSetupKeysShowTheSystemOrTheOtdrSetupDialog)
{
    EXPECT_TRUE(IsMenuView(&SystemSetupKeys, MenuViewRole::SystemSetupMenu));
    SystemSetupKeys->SetSubViewIndex(1);
    EXPECT_EQ(SystemSetupKeys->GetSelectedSubView(), &OtdrSetupDialog.Get());
    SystemSetupKeys->SetSubViewIndex(0);
    EXPECT_EQ(SystemSetupKeys->GetSelectedSubView(), &SystemSetupDialog.Get());
}

TEST_F(SystemSetupScreensTest, SetupMenuShowsTheChosenDialogAndSendsOnlyTheAnalysisPages)
{
    struct Case {
        int32_t item;
        int16_t value;
        TView* shown;
        bool sends;
    };
    const Case cases[] = {{0, 101, &ScheduleSetupDialog.Get(), false},
                          {1, 0, &DetailAnalysisSetupDialog.Get(), true},
                          {2, 1, &DetailAnalysisSetupDialog.Get(), true},
                          {3, 2, &OtdrSetupDialog.Get(), false},
                          {4, 3, &SystemSetupDialog.Get(), false}};
    auto* selector = dynamic_cast<TRadioButton*>(SetupMenuKeys->GetDescriptor()->groups[0]->controls[0]);
    ASSERT_NE(selector, nullptr);
    for (const Case& c : cases) {
        Grams().sets.clear();
        selector->SelectItem(c.item);
        EXPECT_EQ(GetSetupMenuSelection(), static_cast<uint16_t>(c.value));
        EXPECT_EQ(SetupMenuKeys->GetSelectedSubView(), c.shown) << c.value;
        EXPECT_EQ(AnySetOf(kAreaMenu, 25), c.sends) << c.value;
        if (c.sends) {
            EXPECT_TRUE(WasSet(kAreaMenu, 25, c.value));
        }
    }
}

TEST_F(SystemSetupScreensTest, SetupKeyOpensTheSetupMenuOfTheInstrumentFunction)
{
    EXPECT_EQ(GetNormalKeyTable()[kKeyCodeSetup]->key, &SetupKey.Get());
    struct Case {
        int32_t function;      // Menu 21
        int32_t analysis56;
        int32_t projectStep;   // MultiFiber 13
        TView* cluster;
        uint8_t index;
    };
    const Case cases[] = {
        {1, 0, 0, &OtdrSetupKeys.Get(), 0},        {1, 6, 0, &EventSearchSetupKeys.Get(), 10},
        {2, 0, 0, &PowerCheckerSetupKeys.Get(), 8}, {5, 0, 0, &PowerMeterSetupKeys.Get(), 1},
        {7, 0, 0, &SetupScreenKeys.Get(), 4},       {7, 0, 1, &ProjectFileKeys.Get(), 5},
        {7, 0, 2, &OpmSetupKeys.Get(), 11},         {7, 0, 3, &ProbeSetupKeys.Get(), 12},
        {7, 0, 4, &ProjectFileKeys.Get(), 5},       {8, 0, 0, &ProbeSetupKeys.Get(), 12},
        {9, 0, 0, &FaultLocatorSetupKeys.Get(), 2}, {13, 0, 0, &SecondSetupKeys.Get(), 9},
        {14, 0, 0, &SetupMenuKeys.Get(), 7},        {0, 0, 0, &SystemSetupKeys.Get(), 3},
        {3, 0, 0, &SystemSetupKeys.Get(), 3},       {10, 0, 0, &SystemSetupKeys.Get(), 3},
        {15, 0, 0, &SystemSetupKeys.Get(), 3},
    };
    for (const Case& c : cases) {
        SetGram(kAreaMenu, 21, c.function);
        SetGram(kAreaAnalysis, 56, c.analysis56);
        SetGram(kAreaMultiFiber, 13, c.projectStep);
        TControl* const child = SetupKeySwitcher->GetActiveChild();
        EXPECT_EQ(SelectSetupKeys(), c.index) << c.function << " " << c.projectStep;
        if (c.cluster != nullptr) {
            EXPECT_EQ(child, c.cluster) << c.function << " " << c.projectStep;
        }
    }
    // The power meter's logging display turns back to the plain display.
    Grams().sets.clear();
    SetGram(kAreaMenu, 21, 5);
    SetGram(kAreaPowerMeter, 64, 2);
    EXPECT_EQ(SelectSetupKeys(), 1);
    EXPECT_TRUE(WasSet(kAreaPowerMeter, 64, 1));
}

TEST_F(SystemSetupScreensTest, SetupKeySendsTheSetupPageAgainOrKeepsTheScheduleSelection)
{
    struct Case {
        int32_t function;
        int32_t page; // Menu 25
        uint16_t selection;
        int32_t sent; // -1: nothing
    };
    const Case cases[] = {{1, 1, 0, 1}, {1, 3, 0, 0}, {14, 0, 1, 1}, {14, 0, 101, 0}, {14, 0, 3, 0}, {7, 1, 0, -1}};
    for (const Case& c : cases) {
        SetSetupMenuSelection(c.selection);
        Grams().sets.clear();
        SetGram(kAreaMenu, 21, c.function);
        SetGram(kAreaMenu, 25, c.page);
        PrepareSetupKey();
        EXPECT_EQ(AnySetOf(kAreaMenu, 25), c.sent >= 0) << c.function << " " << c.selection;
        if (c.sent >= 0) {
            EXPECT_TRUE(WasSet(kAreaMenu, 25, c.sent)) << c.function << " " << c.selection;
        }
    }
    // The multi-fibre project opens on its project setup screen.
    SetSetupScreen(0);
    SetGram(kAreaMenu, 21, 7);
    PrepareSetupKey();
    EXPECT_EQ(GetSetupScreen(), 100);
}

} // namespace
