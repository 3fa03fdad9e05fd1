/*
 * Checks the OTDR menu tree: which page of soft keys is shown, what each key opens, and which
 * setup dialog belongs to the measurement mode. A test writes settings with SetGram, runs the list
 * selector through Key or PageOf, and compares the chosen controls with the shared declared
 * objects. Comparing addresses matters, because several keys lead to the same menu or share one
 * control. The choice of the second menu page is kept outside the settings, so the fixture
 * restores it before and after each test. The views are drawn in a separate process.
 */
#include "screens/menus/measurement/OtdrMenuScreens.h"

#include "menus/callbacks/TraceMenuState.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "params/GramAreaId.h"
#include "screens/menus/system/AdjustmentScreens.h"
#include "screens/menus/measurement/AnalysisMenuScreens.h"
#include "screens/menus/measurement/DetailSetupScreens.h"
#include "screens/menus/measurement/OtdrPreferenceScreens.h"
#include "screens/menus/measurement/PonSetupScreens.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/measurement/TopMenuScreens.h"
#include "screens/menus/system/SystemSetupScreens.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "support/screens/menus/SetupScreensTestSupport.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/Switcher.h"
#include "widgets/controls/TextBox.h"
#include "widgets/filedialog/FileScreens.h"
#include "widgets/rotary/RotaryRadioButton.h"

#include "support/platform/kernel/KernelTestSupport.h"
#include "support/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace lumidoc::screens::setup_test;
using lumidoc::screens::test::ScreenStackEmptier;

class OtdrMenuScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildScreenDeclarations();
        if (IsOtdrMenuSecondPage() != 0) {
            ShowOtdrMenuFirstPage();
        }
    }
    // Other suites in the same process don't run this SetUp, so the first page is restored here as
    // well.
    void TearDown() override
    {
        if (IsOtdrMenuSecondPage() != 0) {
            ShowOtdrMenuFirstPage();
        }
    }
    static TControl* Key(TCluster2& cluster, int32_t key)
    {
        cluster.RunListSelector();
        return cluster.GetControlList()->controls[key - 1];
    }
    // listIndex is a pointer to the page number, which is up to date only after the selector has
    // run.
    static uint8_t PageOf(TCluster2& cluster)
    {
        cluster.RunListSelector();
        return *cluster.GetDescriptor()->listIndex;
    }
    // Gives null when the control is not a pop-up, so a wrong control fails the comparison and
    // does not crash the test.
    static TView* PoppedOf(TView* control)
    {
        auto* popUp = dynamic_cast<TPopUp*>(control);
        return popUp != nullptr ? popUp->GetDescriptor()->views[0] : nullptr;
    }

    SetupGramScope grams;
    ScreenStackEmptier emptier;
};

TEST_F(OtdrMenuScreensTest, OtdrMenuShowsPageZeroWithOneWavelength)
{
    struct Case {
        int32_t mode;        // Acquisition 15
        int32_t secondSlot;  // Acquisition 85, index 1
        int32_t allSimple;   // Acquisition 106
        bool secondPage;     // "Next\n 1/2" pressed
        uint8_t page;
    };
    // With mode 3 and second slot 0xFFFF the page stays 0 even when the second page was asked for;
    // slot 5 gives pages 1 and 2. In mode 0 the slot has no effect, and Acquisition 106 opens the
    // two pages instead. Mode 5 stays on page 0 even with 106 set.
    const Case cases[] = {{3, 0xFFFF, 0, false, 0}, {3, 0xFFFF, 0, true, 0}, {3, 5, 0, false, 1},
                          {3, 5, 0, true, 2},       {1, 5, 0, true, 2},      {0, 5, 0, true, 0},
                          {0, 0xFFFF, 1, false, 1}, {0, 0xFFFF, 1, true, 2}, {5, 0xFFFF, 1, true, 0}};
    for (const Case& c : cases) {
        SetGram(kAreaAcquisition, 15, c.mode);
        // The last argument is the index: only the second wavelength slot is written.
        SetGram(kAreaAcquisition, 85, c.secondSlot, 1);
        SetGram(kAreaAcquisition, 106, c.allSimple);
        // Switches only when the wanted page differs from the current one, since the choice is
        // carried over from the case before.
        if ((IsOtdrMenuSecondPage() != 0) != c.secondPage) {
            c.secondPage ? ShowOtdrMenuSecondPage() : ShowOtdrMenuFirstPage();
        }
        EXPECT_EQ(PageOf(OtdrKeys.Get()), c.page) << c.mode << " " << c.secondSlot << " " << c.secondPage;
    }
    EXPECT_TRUE(IsMenuView(&OtdrKeys, MenuViewRole::OtdrMenu));
    EXPECT_TRUE(IsMenuSetView(MenuViewSet::RootSoftKeySet, &OtdrKeys));
    EXPECT_EQ(OtdrKeys->GetDescriptor()->groups[0][0].captionId, 2143u);
    EXPECT_EQ(OtdrKeys->GetDescriptor()->groups[0][0].guideTextId, 1037u);
}

TEST_F(OtdrMenuScreensTest, OtdrMenuKeysOpenTheirMenus)
{
    SetGram(kAreaAcquisition, 15, 3);
    // An empty second slot gives page 0, the page whose five keys are checked here.
    SetGram(kAreaAcquisition, 85, 0xFFFF, 1);
    auto* marker = dynamic_cast<TActionPopUp*>(Key(OtdrKeys.Get(), 1));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(PoppedOf(marker), &MarkerKeys.Get());
    auto* eventAnalysis = dynamic_cast<TActionPopUp*>(Key(OtdrKeys.Get(), 2));
    ASSERT_NE(eventAnalysis, nullptr);
    EXPECT_EQ(PoppedOf(eventAnalysis), &EventAnalysisKeys.Get());
    // This key also carries a request, function 18, besides the menu it opens.
    EXPECT_EQ(eventAnalysis->GetActionRecord()->preset.function, 18);
    EXPECT_EQ(PoppedOf(Key(OtdrKeys.Get(), 3)), &ReferenceTraceKeys.Get());
    EXPECT_EQ(PoppedOf(Key(OtdrKeys.Get(), 4)), &AdvancedAnalysisKeys.Get());

    // The fifth key is a switcher, so its child is read again after each change of System 0 or
    // System 34.
    auto* fifth = dynamic_cast<TSwitcher*>(Key(OtdrKeys.Get(), 5));
    ASSERT_NE(fifth, nullptr);
    SetGram(kAreaSystem, 0, 0);
    SetGram(kAreaSystem, 34, 0);
    EXPECT_EQ(PoppedOf(fifth->GetActiveChild()), &AdvancedMeasurementKeys.Get());
    SetGram(kAreaSystem, 0, 1);
    EXPECT_EQ(PoppedOf(fifth->GetActiveChild()), &OtdrAdjustmentDialog.Get());
    // Puts System 0 back to 0, so the last check shows that System 34 is enough by itself to bring
    // up the adjustment dialog.
    SetGram(kAreaSystem, 0, 0);
    SetGram(kAreaSystem, 34, 1);
    EXPECT_EQ(PoppedOf(fifth->GetActiveChild()), &OtdrAdjustmentDialog.Get());
}

TEST_F(OtdrMenuScreensTest, CurrentTraceKeysAreThreeAlikeAndTraceShiftWaitsForAReference)
{
    SetGram(kAreaAcquisition, 15, 3);
    // A used second slot moves the OTDR menu to page 1, where key 4 is the current trace key.
    SetGram(kAreaAcquisition, 85, 5, 1);
    auto* first = dynamic_cast<TFuncRadioButon*>(Key(OtdrKeys.Get(), 4));
    auto* second = dynamic_cast<TFuncRadioButon*>(Key(ReferenceTraceKeys.Get(), 3));
    auto* third = dynamic_cast<TFuncRadioButon*>(Key(TraceShiftKeys.Get(), 3));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    // The keys are separate objects in separate menus, though their records agree.
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    for (TFuncRadioButon* key : {first, second, third}) {
        const RadioButtonDescriptor& record = *key->GetDescriptor();
        // With the same count callback and enable setting, the three offer the same choices and
        // are enabled together.
        EXPECT_EQ(record.countCallback, first->GetDescriptor()->countCallback);
        // The pointer is checked before the function behind it is read.
        ASSERT_NE(record.enableKey, nullptr);
        EXPECT_EQ(record.enableKey->function, 123);
        EXPECT_EQ(record.common.labelId, 4317u);
    }
    // Fetched once and asked under both values: IsEnabled follows Analysis 65 at the time of the
    // call.
    TControl* traceShift = Key(ReferenceTraceKeys.Get(), 1);
    SetGram(kAreaAnalysis, 65, 0);
    EXPECT_EQ(traceShift->IsEnabled(), 0);
    SetGram(kAreaAnalysis, 65, 1);
    EXPECT_NE(traceShift->IsEnabled(), 0);
    EXPECT_EQ(PoppedOf(traceShift), &TraceShiftKeys.Get());
    EXPECT_EQ(TraceShiftKeys->GetDescriptor()->groups[0][0].keyMask, 0x107u);
}

TEST_F(OtdrMenuScreensTest, SimpleAnalysisPageShowsWavelengthIorAndLevelOnly)
{
    const DialogDescriptor& record = *SimpleAnalysisSetupDialog->GetDescriptor();
    EXPECT_EQ(record.topLeft, PackPoint(160, 30));
    EXPECT_EQ(record.bottomRight, PackPoint(660, 490));
    // Only 1 selects the analysis page; 0 and 2 both give page 0. The title has to change by the
    // same rule, or it would name the other page.
    for (const int32_t wanted : {0, 1, 2}) {
        SetGram(kAreaMenu, 25, wanted);
        EXPECT_EQ(record.pageSelector(), wanted == 1 ? 1 : 0);
        EXPECT_EQ(SimpleAnalysisSetupDialog->GetTitleId(), wanted == 1 ? 4301u : 4300u);
    }
    const DialogPage& analysis = record.pages[1];
    ASSERT_EQ(analysis.controlCount, 5u);
    // With Analysis 129 at 0 the first three controls are disabled and their event mask is 0, so
    // they take no input either. The last two don't depend on it.
    SetGram(kAreaAnalysis, 129, 0);
    for (uint32_t control = 0; control < 3; ++control) {
        EXPECT_EQ(analysis.controls[control]->IsEnabled(), 0) << control;
        EXPECT_EQ(analysis.controls[control]->GetEventMask(), 0) << control;
    }
    EXPECT_NE(analysis.controls[3]->IsEnabled(), 0); // End of Fiber
    EXPECT_NE(analysis.controls[4]->IsEnabled(), 0); // Approx. method (marker)
    // One multi-wavelength text box on both pages.
    const DialogPage& measurement = record.pages[0];
    // Compares every static item of one page with every one of the other. The cast admits text
    // boxes only, so some other shared item can't satisfy the check.
    bool shared = false;
    for (uint32_t item = 0; item < measurement.staticCount; ++item) {
        for (uint32_t other = 0; other < analysis.staticCount; ++other) {
            shared = shared || (dynamic_cast<TTextBox*>(measurement.statics[item]) != nullptr &&
                                measurement.statics[item] == analysis.statics[other]);
        }
    }
    EXPECT_TRUE(shared);
}

TEST_F(OtdrMenuScreensTest, SetupMenuShowsTheDialogOfTheModeAndPage)
{
    struct Case {
        int32_t wanted; // Menu 25
        int32_t mode;   // Acquisition 15
        int32_t open;   // Acquisition 84
        TView* dialog;
    };
    // For Menu 25 at 0 or 1 the mode decides: 0 gives the simple dialog, 1 and 3 the detailed one,
    // 5 the PON one, open or closed by Acquisition 84. At 2 and 3 the OTDR and system setup
    // dialogs come up.
    const Case cases[] = {{0, 0, 0, &SimpleAnalysisSetupDialog.Get()},   {1, 3, 0, &DetailAnalysisSetupDialog.Get()},
                          {0, 1, 0, &DetailAnalysisSetupDialog.Get()},   {1, 5, 1, &PonAnalysisSetupDialog.Get()},
                          {0, 5, 0, &PonAnalysisSetupClosedDialog.Get()}, {2, 3, 0, &OtdrSetupDialog.Get()},
                          {3, 0, 0, &SystemSetupDialog.Get()}};
    for (const Case& c : cases) {
        SetGram(kAreaMenu, 25, c.wanted);
        SetGram(kAreaAcquisition, 15, c.mode);
        SetGram(kAreaAcquisition, 84, c.open);
        EXPECT_EQ(OtdrSetupKeys->GetSelectedSubView(), c.dialog) << c.wanted << " " << c.mode;
    }
    EXPECT_TRUE(IsMenuView(&OtdrSetupKeys, MenuViewRole::AnalysisSetupMenu));
    EXPECT_EQ(PoppedOf(Key(OtdrSetupKeys.Get(), 1)), &MeasurementModeSelector.Get());
    // The same selector object fills keys 2 to 5, so one control takes the presses of four keys.
    for (int32_t key = 2; key <= 5; ++key) {
        EXPECT_EQ(Key(OtdrSetupKeys.Get(), key), &SetupPageSelector.Get());
    }
    const RadioButtonDescriptor& modes = *MeasurementModeSelector->GetDescriptor();
    ASSERT_EQ(modes.GetItemCount(), 3);
    // The item values 3 and 5 are mode numbers as used in the cases above, not positions in the
    // list.
    EXPECT_EQ(modes.items[1].value, 3);
    EXPECT_EQ(modes.items[2].value, 5);
    // The selector works on function 25, the setting that decides which dialog the menu shows.
    EXPECT_EQ(SetupPageSelector->GetDescriptor()->key.function, 25);
}

TEST_F(OtdrMenuScreensTest, TraceKeysPickTheirSlotAndOpenTheTraceMenu)
{
    EXPECT_TRUE(IsMenuView(&MultiTraceKeys, MenuViewRole::MultiTraceMenu));
    // Slots count from 0 and keys from 1, so key 3 sends slot 2.
    for (int32_t slot = 0; slot < 4; ++slot) {
        auto* key = dynamic_cast<TActionPopUp*>(Key(MultiTraceKeys.Get(), slot + 1));
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->GetActionRecord()->preset.area, kAreaFile);
        EXPECT_EQ(key->GetActionRecord()->preset.function, 39);
        EXPECT_EQ(key->GetActionRecord()->preset.value, slot);
        // All four keys open one shared menu, so the slot in the request is the only thing that
        // tells which trace was meant.
        EXPECT_EQ(PoppedOf(key), &TraceSlotKeys.Get());
    }
    // Titled "MultiTrace" in the multi-trace view (Analysis 56 = 1), " Macro" / "Bending" otherwise.
    for (const auto& [view, caption] : {std::pair{1, 2968u}, std::pair{6, 3668u}, std::pair{0, 3668u}}) {
        SetGram(kAreaAnalysis, 56, view);
        EXPECT_EQ(TraceSlotKeys->GetCaptionId(), caption) << view;
    }
    auto* load = dynamic_cast<TActionPopUp*>(Key(TraceSlotKeys.Get(), 1));
    ASSERT_NE(load, nullptr);
    // Starts from 0, so the 1 read afterwards must come from the action and not from an earlier
    // state.
    SetGram(kAreaFile, 25, 0);
    EXPECT_EQ(load->RunAction(), 0);
    EXPECT_EQ(ReadGram(kAreaFile, 25), 1);
    EXPECT_EQ(PoppedOf(load), &TraceFileLoadKeys.Get());
    // Load reads the file dialog's cursor: the dialog is shown beside the load keys.
    EXPECT_NE(GetFileScreenDialog(0), nullptr);
    EXPECT_EQ(TraceFileLoadKeys->GetSelectedSubView(), GetFileScreenDialog(0));
    // Key 2 of this menu holds no control that can be operated.
    EXPECT_EQ(Key(TraceSlotKeys.Get(), 2)->GetControlType(), kTypeNothingControl);
    auto* loadButton = dynamic_cast<TActionButton*>(Key(TraceFileLoadKeys.Get(), 5));
    ASSERT_NE(loadButton, nullptr);
    EXPECT_EQ(loadButton->GetDescriptor()->preset.function, 6);
    EXPECT_EQ(TraceFileLoadKeys->GetDescriptor()->groups[0][0].keyMask, 0xF1Fu);
}

// The widget planes are made once per process; other screen tests change the display.
void CheckEveryOtdrSetupViewDrawsInsideItsRectangle()
{
    using namespace lumidoc::widgets::test;
    PrepareWidgetScreen();
    BuildScreenDeclarations();
    SetupGramScope scope;
    SetGram(kAreaCalibrateOTDR, 2, 0);
    struct Case {
        TView* view;
        WidgetRect rect;
    };
    const WidgetRect keyColumn{680, 62, 799, 542};
    const Case cases[] = {{&OtdrKeys, keyColumn},
                          {&ReferenceTraceKeys, keyColumn},
                          {&TraceShiftKeys, keyColumn},
                          {&OtdrSetupKeys, keyColumn},
                          {&MultiTraceKeys, keyColumn},
                          {&TraceSlotKeys, keyColumn},
                          {&TraceFileLoadKeys, keyColumn},
                          {&SimpleAnalysisSetupDialog, {160, 30, 660, 490}},
                          {&DetailAnalysisSetupDialog, {160, 30, 660, 590}},
                          {&PassFailJudgementDialog, {190, 30, 660, 530}},
                          {&MacroBendingDialog, {195, 260, 575, 380}},
                          {&LaunchFiberSettingDialog, {160, 237, 580, 457}}};
    for (const Case& c : cases) {
        // Wipes the whole plane of 800 by 600, so that pixels left by the previous view can't be
        // counted for this one.
        WidgetPlane()->ClearRect(0, 0, 799, 599);
        GetMenuManager().OpenView(c.view);
        EXPECT_EQ(GetMenuManager().IsViewOpen(c.view), 1);
        c.view->Draw();
        // Passes as soon as something is painted within the rectangle; painting outside it is not
        // looked at here.
        EXPECT_GT(WidgetPaintedCount(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom), 0) << c.rect.left;
        // Closes until nothing is open, because a menu can have opened a dialog along with itself.
        // The next case then starts from an empty stack.
        while (GetMenuManager().GetTopView() != nullptr) {
            GetMenuManager().CloseTop();
        }
        EXPECT_EQ(GetMenuManager().IsViewOpen(c.view), 0);
    }
}

TEST_F(OtdrMenuScreensTest, EveryViewOpensDrawsAndCloses)
{
    EXPECT_IN_FRESH_PROCESS(CheckEveryOtdrSetupViewDrawsInsideItsRectangle());
}

} // namespace
