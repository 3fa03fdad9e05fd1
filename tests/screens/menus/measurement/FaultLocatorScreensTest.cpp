/*
 * Exercises the fault locator's keys and dialogs, the waveform edit keys and the second setup
 * menu. Key menus are read through their clusters and dialogs through their pages; input is given
 * by typing, by setting a radio value or by calling a button's action, and the result is seen as a
 * parameter write, a changed text or an open view. Parameters, instrument status and the menu
 * stack are shared by the screens, so the fixture sets them up and resets the status flags after
 * each test.
 */
#include "screens/menus/measurement/FaultLocatorScreens.h"

#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/file/FileSetupCallbacks.h"
#include "screens/menus/measurement/DetailSetupScreens.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "screens/menus/measurement/OtdrPreferenceScreens.h"
#include "screens/menus/measurement/PonSetupScreens.h"
#include "screens/menus/system/SystemSetupScreens.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "support/screens/menus/SetupScreensTestSupport.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/Switcher.h"
#include "widgets/controls/TextBox.h"
#include "widgets/rotary/BoxRadioButton.h"
#include "widgets/rotary/RadioButton.h"
#include "widgets/rotary/TouchPoppedDeltaRotaryRB.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using namespace lumidoc::screens::setup_test;
using lumidoc::screens::test::ScreenStackEmptier;
using lumidoc::screens::test::ScreenTextScope;

class FaultLocatorScreensTest : public ::testing::Test {
protected:
    void SetUp() override { BuildScreenDeclarations(); }
    void TearDown() override
    {
        // The status object is reached through a global accessor and outlives the test. Google
        // Test runs TearDown even after a failed ASSERT, so a running flag cannot leak into the
        // next test.
        GetInstrumentStatus().SetRealtimeRunning(false);
        GetInstrumentStatus().SetAveragingRunning(false);
    }

    // The control at a key (1 to 5) of a one-page cluster; a switcher
    // answers with the child it shows.
    static TControl* Key(TCluster2& cluster, int32_t key)
    {
        // Keys count from 1 and the list from 0, so key 5 is controls[4]. A switcher is resolved
        // at the time of the call; ask again after changing a parameter instead of keeping the
        // result.
        TControl* control = cluster.GetDescriptor()->groups[0][0].controls[key - 1];
        if (auto* switcher = dynamic_cast<TSwitcher*>(control)) {
            return switcher->GetActiveChild();
        }
        return control;
    }

    // The scopes are destroyed from the last to the first, so the parameter scope outlasts the
    // texts and the emptier.
    SetupGramScope grams;
    ScreenTextScope texts;
    ScreenStackEmptier emptier;
};

TEST_F(FaultLocatorScreensTest, RunningMeasurementLocksTheLocatorKeys)
{
    EXPECT_EQ(GetMenuView(MenuViewRole::FaultLocatorMenu), &FaultLocatorKeys.Get());
    // Looks the key up anew on each call, so a switcher that changes its child when a measurement
    // starts is followed.
    const auto otdrMask = [] { return Key(FaultLocatorKeys.Get(), 5)->GetEventMask(); };
    // 0x10 is bit 4, the fifth key counted from bit 0. This idle state is checked first so that
    // the zeros below show a real change.
    EXPECT_EQ(otdrMask(), 0x10);
    EXPECT_NE(Key(FaultLocatorKeys.Get(), 1)->IsEnabled(), 0);
    EXPECT_NE(Key(FaultLocatorKeys.Get(), 2)->IsEnabled(), 0);
    for (const bool realtime : {true, false}) {
        // Each pass sets just one of the two flags, which shows that either kind of measurement
        // locks the keys by itself.
        GetInstrumentStatus().SetRealtimeRunning(realtime);
        GetInstrumentStatus().SetAveragingRunning(!realtime);
        EXPECT_EQ(otdrMask(), 0) << realtime;
        EXPECT_EQ(Key(FaultLocatorKeys.Get(), 1)->IsEnabled(), 0) << realtime;
        EXPECT_EQ(Key(FaultLocatorKeys.Get(), 2)->IsEnabled(), 0) << realtime;
    }
}

TEST_F(FaultLocatorScreensTest, EndOfFiberRefusesTypedValuesOutsideItsRange)
{
    const DialogPage& page = FaultLocatorSetupDialog.Get().GetDescriptor()->pages[0];
    ASSERT_EQ(page.controlCount, 3u);
    auto* field = dynamic_cast<TPopUp*>(page.controls[1]);
    ASSERT_NE(field, nullptr);
    auto* editor = dynamic_cast<TTouchPoppedDeltaRotaryRB*>(field->GetDescriptor()->views[0]);
    ASSERT_NE(editor, nullptr);
    constexpr int16_t kPoint = 10;
    // One thousandth below 3 and one above 65 must both be refused. The check for no write at all
    // has to come before the valid entries.
    TypeIntoEditor(*editor, {2, kPoint, 9, 9, 9});
    TypeIntoEditor(*editor, {6, 5, kPoint, 0, 0, 1});
    EXPECT_FALSE(AnySetOf(kAreaAnalysis, 39));
    // The limits themselves are accepted and stored in thousandths, as 3000 and 65000.
    TypeIntoEditor(*editor, {3, kPoint, 0, 0, 0});
    TypeIntoEditor(*editor, {6, 5, kPoint, 0, 0, 0});
    EXPECT_TRUE(WasSet(kAreaAnalysis, 39, 3000));
    EXPECT_TRUE(WasSet(kAreaAnalysis, 39, 65000));
    // "Select Route" opens the route selection.
    auto* route = dynamic_cast<TPopUp*>(page.controls[2]);
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->GetDescriptor()->views[0], &RouteSelectDialog.Get());
}

TEST_F(FaultLocatorScreensTest, ChosenRouteShowsItsDescription)
{
    EXPECT_EQ(GetMenuView(MenuViewRole::RouteSelectDialog), &RouteSelectDialog.Get());
    // The radio button belongs to the key cluster while the description is a text box in the
    // dialog, so the test covers the link between two separate views.
    auto* radio = dynamic_cast<TBoxRadioButton*>(SelectRouteKeys.Get().GetDescriptor()->groups[0][0].controls[0]);
    ASSERT_NE(radio, nullptr);
    auto* description =
        dynamic_cast<TTextBox*>(RouteSelectDialog.Get().GetDescriptor()->pages[0].controls[0]);
    ASSERT_NE(description, nullptr);
    // Indexed by the route value that the radio button holds.
    const std::string texts[5] = {"from OLT and ONU", "from OLT to Splitter", "from OLT to ONU via Splitter",
                                  "from ONU to Splitter", "from ONU to OLT via Splitter"};
    // The routes are taken out of order, so the text has to come from the chosen value and not
    // from the number of changes.
    for (const int32_t route : {3, 0, 4, 1, 2}) {
        radio->SetValue(static_cast<uint16_t>(route));
        EXPECT_EQ(RouteSelectDialog.Get().GetSelectedRoute(), route);
        // The text ends with a line break and a blank; route 0 reads "Search for fault location
        // from OLT and ONU", followed by these two characters.
        EXPECT_EQ(std::string(description->GetValueText()),
                  "Search for fault location " + texts[route] + "\n ")
            << route;
    }
}

TEST_F(FaultLocatorScreensTest, LeavingTheEventMapOpensTheOtdrMenuOnly)
{
    FibrographDialog.Get().Open(0);
    ASSERT_EQ(GetMenuManager().GetActiveView(), &FibrographDialog.Get());
    auto* ok = dynamic_cast<TActionButton*>(FibrographDialog.Get().GetDescriptor()->pages[0].controls[0]);
    ASSERT_NE(ok, nullptr);
    // The action is called directly with its own descriptor, so no key event or focus is needed.
    ok->GetDescriptor()->action(ok->GetDescriptor());
    EXPECT_TRUE(WasSet(kAreaMenu, 29, 2));
    EXPECT_TRUE(WasSet(kAreaMenu, 21, 1));
    // Leaving the map has to close it as well as open the OTDR menu; an open menu alone would not
    // show that the map is gone.
    EXPECT_FALSE(IsMenuViewOpen(MenuViewRole::FibrographDialog));
    EXPECT_TRUE(IsMenuViewOpen(MenuViewRole::OtdrMenu));
}

TEST_F(FaultLocatorScreensTest, MoveKeysSendTheChosenPartitionLine)
{
    auto* target = dynamic_cast<TRadioButton*>(Key(WaveformEditKeys.Get(), 1));
    ASSERT_NE(target, nullptr);
    for (const int32_t line : {2, 1}) {
        target->SetValue(static_cast<uint16_t>(line));
        // The first pair fixes the element type of the list, so the second can be written in plain
        // braces.
        for (const auto& [key, function] : {std::pair{2, 140}, {3, 141}}) {
            auto* move = dynamic_cast<TActionButton*>(Key(WaveformEditKeys.Get(), key));
            ASSERT_NE(move, nullptr);
            move->GetDescriptor()->action(move->GetDescriptor());
            EXPECT_TRUE(WasSet(kAreaAnalysis, function, line)) << line << " " << function;
        }
    }
}

TEST_F(FaultLocatorScreensTest, SecondSetupMenuShowsTheDialogOfThePage)
{
    struct Case {
        int32_t page;  // Menu 25
        int32_t mode;  // Acquisition 15
        int32_t open;  // Acquisition 84
        TView* dialog;
    };
    // Page 1 appears twice because the mode decides there: mode 5 gives the closed fault locator
    // dialog, mode 3 the detail analysis dialog.
    const Case cases[] = {{0, 0, 1, &FaultLocatorAnalysisSetupDialog.Get()},
                          {1, 5, 0, &FaultLocatorAnalysisSetupClosedDialog.Get()},
                          {1, 3, 1, &DetailAnalysisSetupDialog.Get()},
                          {2, 0, 0, &OtdrSetupDialog.Get()},
                          {3, 0, 0, &SystemSetupDialog.Get()}};
    for (const Case& c : cases) {
        SetGram(kAreaMenu, 25, c.page);
        SetGram(kAreaAcquisition, 15, c.mode);
        SetGram(kAreaAcquisition, 84, c.open);
        EXPECT_EQ(SecondSetupKeys->GetSelectedSubView(), c.dialog) << c.page << " " << c.mode;
    }
    EXPECT_EQ(SecondSetupKeys->GetDivisionIndex(), 0);
    // One selector object answers to keys 2 to 5, so the page choice covers four keys.
    for (int32_t key = 2; key <= 5; ++key) {
        EXPECT_EQ(Key(SecondSetupKeys.Get(), key), &SetupPageSelector.Get()) << key;
    }
    // The file setup's caption follows the auto save while this menu is on top.
    SecondSetupKeys->Open(0);
    // The caption is chosen with regard to the menu on top, so the test stops here if this menu
    // did not become the active one.
    ASSERT_EQ(GetMenuManager().GetActiveView(), &SecondSetupKeys.Get());
    SetGram(kAreaAcquisition, 34, 1);
    EXPECT_EQ(SelectFileSetupCaption(), 1);
}

} // namespace
