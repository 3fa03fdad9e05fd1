/*
 * Checks the dialogs and soft-key clusters for power measurement and the light source against
 * literal tables of text ids, windows, control counts and labels. The fixture builds the screen
 * declarations before each test. Tests then set parameters or an instrument status bit, and read
 * back what page selectors, enable checks, value ranges and request indices answer. Others call a
 * menu callback and inspect the writes recorded in ToolGramStore().sets. Controls are picked by
 * their position in a page, so reordering a page's controls changes what these tests look at.
 */
#include "screens/menus/power/PowerMeterScreens.h"

#include "menus/callbacks/ToolMenuActions.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/power/PowerAdjustmentScreens.h"
#include "screens/menus/system/AdjustmentScreens.h"
#include "support/screens/menus/ToolScreensTestSupport.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/PlaceholderControls.h"
#include "widgets/controls/PopUp.h"
#include "widgets/rotary/DeltaRotaryRB.h"
#include "widgets/rotary/StepRadioButton.h"
#include "widgets/rotary/TouchPoppedDeltaRotaryRB.h"
#include "widgets/rotary/TouchPoppedRotaryRB.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace lumidoc::screens::test;

class PowerMeterScreensTest : public ::testing::Test {
protected:
    void SetUp() override { BuildScreenDeclarations(); }

    // Constructed with the fixture object, before SetUp, and destroyed after TearDown, so it spans
    // the screen build and the whole test body. Googletest creates a new fixture for each test, so
    // no two tests share one.
    ToolGramScope grams;
};

// Returns a reference into the dialog's own descriptor, not a copy. The index is used as it is, so
// the page must exist.
const DialogPage& PowerPageOf(TDialogView& dialog, uint32_t page)
{
    return dialog.GetDescriptor()->pages[page];
}

// The popped control of a value field.
template <typename Popped>
Popped* PowerPoppedOf(TView* field)
{
    // The field's editor is the first view of its pop-up. The result is null when the field is no
    // pop-up or when that view has another type, which is why callers assert on it before use.
    auto* popUp = dynamic_cast<TPopUp*>(field);
    return popUp != nullptr ? dynamic_cast<Popped*>(popUp->GetDescriptor()->views[0]) : nullptr;
}

TEST_F(PowerMeterScreensTest, DialogsHaveTheirTitlesWindowsPagesAndControls)
{
    struct Case {
        TDialogView* dialog;
        uint32_t title;
        WidgetRect window;
        // The length is the expected page count as well: {11, 2, 11, 3, 4} demands five pages, the
        // first with eleven controls.
        std::vector<uint32_t> controls; // per page
        uint32_t gridColumns;
        uint32_t gridRows;
    };
    const Case cases[] = {
        {&OpmSetupDialog.Get(), 4900, {190, 30, 660, 510}, {11, 2, 11, 3, 4}, 0, 0},
        {&PowerMeterQuickSetupDialog.Get(), 2712, {90, 120, 590, 500}, {5}, 0, 0},
        {&PowerCheckerSetupDialog.Get(), 2712, {190, 30, 660, 370}, {7}, 0, 0},
        {&PowerCheckerQuickSetupDialog.Get(), 2712, {0, 250, 400, 440}, {4}, 0, 0},
        {&PowerMeterAdjustmentDialog.Get(), 2671, {30, 275, 580, 585}, {17}, 2, 9},
        {&PowerMeterPanelAdjustmentDialog.Get(), 2671, {410, 70, 700, 540}, {14}, 0, 0},
        {&PowerMonitorAdjustmentDialog.Get(), 2808, {0, 0, 538, 460}, {13}, 3, 11},
        {&PowerMonitorPanelAdjustmentDialog.Get(), 2808, {410, 70, 700, 530}, {13}, 0, 0},
    };
    for (const Case& c : cases) {
        const DialogDescriptor& record = *c.dialog->GetDescriptor();
        EXPECT_EQ(record.labelId, c.title);
        EXPECT_EQ(record.topLeft, PackPoint(c.window.left, c.window.top)) << c.title;
        EXPECT_EQ(record.bottomRight, PackPoint(c.window.right, c.window.bottom)) << c.title;
        // This has to be an assertion that stops the test, because the loop below indexes the
        // descriptor's pages by the expected count and would run past the end if the dialog had
        // fewer.
        ASSERT_EQ(DialogPageCount(record), c.controls.size()) << c.title;
        for (uint32_t page = 0; page < c.controls.size(); ++page) {
            EXPECT_EQ(record.pages[page].controlCount, c.controls[page]) << c.title << " page " << page;
            for (uint32_t k = 0; k < record.pages[page].controlCount; ++k) {
                EXPECT_NE(record.pages[page].controls[k], nullptr) << c.title << " " << k;
            }
        }
        // Columns sit in the low 16 bits and rows above them: 2 columns and 9 rows give 0x90002.
        // Dialogs listed with 0, 0 must have a grid word of zero. Only the first page is compared.
        EXPECT_EQ(record.pages[0].gridSize, c.gridColumns | (c.gridRows << 16)) << c.title;
    }
}

TEST_F(PowerMeterScreensTest, SoftKeysShowTheirLabelsOutsideServiceModeAndLogging)
{
    struct Case {
        TCluster2* cluster;
        uint32_t caption;
        uint32_t labels[5]; // 0: an empty key; 1: a key without a label of its own
    };
    const Case cases[] = {
        {&PowerMeterKeys.Get(), 3307, {4146, 4925, 0, 3443, 4904}},
        {&LoggingKeys.Get(), 4904, {4926, 0, 2712, 4930, 4931}},
        {&LoggingDisplayKeys.Get(), 4926, {0, 4142, 4933, 4934, 4935}},
        {&PowerMeterSaveDataKeys.Get(), 3443, {4926, 0, 4938, 4939, 2759}},
        {&PowerMeterDeleteDataKeys.Get(), 4938, {4940, 4941, 4942, 4943, 4944}},
        {&PowerMeterSetupKeys.Get(), 2712, {1, 1, 1, 0, 3097}},
        {&PowerCheckerKeys.Get(), 3816, {4146, 0, 0, 0, 0}},
        {&PowerCheckerSetupKeys.Get(), 2712, {0, 0, 0, 0, 3097}},
        {&LightSourceKeys.Get(), 2810, {4947, 4948, 2724, 2758, 0}},
    };
    for (const Case& c : cases) {
        // Has to come before the list is read, so that caption and keys belong to the list chosen
        // for the current parameters.
        c.cluster->RunListSelector();
        EXPECT_EQ(c.cluster->GetControlList()->captionId, c.caption);
        // Keys count from 1 while the label array counts from 0, hence the key - 1 below.
        for (int32_t key = 1; key <= 5; ++key) {
            TControl* shown = ShownKey(*c.cluster, key);
            if (c.labels[key - 1] <= 1) {
                // An empty key: a placeholder, or no control where the mask has no key.
                const bool empty = shown == nullptr || dynamic_cast<TNothingCntl*>(shown) != nullptr;
                // Entries 0 and 1 share this check: 0 demands an empty key, 1 demands a real
                // control and leaves its label unchecked. Setup keys 1 to 3 are of the second
                // kind.
                EXPECT_EQ(empty, c.labels[key - 1] == 0)
                    << c.caption << " key " << key;
            } else {
                EXPECT_EQ(ToolKeyLabel(shown), c.labels[key - 1]) << c.caption << " key " << key;
            }
        }
    }
    // 0x11E has bits 1 to 4 and bit 8 set and bit 0 clear, which agrees with the table row above:
    // key 1 is empty and keys 2 to 5 carry labels.
    EXPECT_EQ(LoggingDisplayKeys->GetControlList()->keyMask, 0x11Eu);
    EXPECT_EQ(PowerMeterKeys->GetControlList()->guideTextId, 1040u);
    EXPECT_EQ(PowerCheckerKeys->GetControlList()->guideTextId, 1039u);
}

TEST_F(PowerMeterScreensTest, SetupPageFollowsTheSetupKeysAndTheFunction)
{
    struct Case {
        int32_t setupPage; // PowerMeter 64
        int32_t function30;
        int32_t function60;
        uint8_t page;
    };
    // The rows pin the precedence. Setup page 1 or 2 decides alone and gives page 3 or 1. With
    // setup page 0, function 30 gives page 4 even when function 60 is set too; function 60 alone
    // gives page 2, and neither gives page 0.
    const Case cases[] = {{1, 0, 0, 3}, {2, 0, 0, 1}, {0, 1, 0, 4}, {0, 0, 1, 2}, {0, 1, 1, 4}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SetToolGram(kAreaPowerMeter, 64, c.setupPage);
        SetToolGram(kAreaPowerMeter, 30, c.function30);
        SetToolGram(kAreaPowerMeter, 60, c.function60);
        // The selector reads the parameters at the moment it is called, so the dialog need not be
        // opened.
        EXPECT_EQ(OpmSetupDialog->GetDescriptor()->pageSelector(), c.page) << c.setupPage;
    }
}

TEST_F(PowerMeterScreensTest, ReferenceRowNeedsTheDbUnit)
{
    // The same rule is kept in two ways. The full dialog greys its reference row, while the quick
    // dialog holds a switcher that swaps the row for a hidden control.
    TView* reference = PowerPageOf(OpmSetupDialog.Get(), 0).controls[4];
    const DialogPage& quick = PowerPageOf(PowerMeterQuickSetupDialog.Get(), 0);
    auto* quickReference = dynamic_cast<TSwitcher*>(quick.controls[3]);
    ASSERT_NE(quickReference, nullptr);
    for (int32_t unit : {0, 1, 2}) {
        SetToolGram(kAreaPowerMeter, 4, unit);
        EXPECT_EQ(reference->IsEnabled() != 0, unit == 0) << unit;
        // The switcher's active child is looked at only after this call, which makes it choose
        // again for the unit just set.
        quickReference->UpdateSelection();
        EXPECT_EQ(dynamic_cast<THiddenControl*>(quickReference->GetActiveChild()) != nullptr, unit != 0) << unit;
    }
    // The checker's reference likewise follows PowerMonitor 4.
    TView* checkerReference = PowerPageOf(PowerCheckerSetupDialog.Get(), 0).controls[3];
    // Starts with the unit that greys the row and then goes back to 0, so both directions of the
    // change are seen.
    SetToolGram(kAreaPowerMonitor, 4, 1);
    EXPECT_EQ(checkerReference->IsEnabled(), 0);
    SetToolGram(kAreaPowerMonitor, 4, 0);
    EXPECT_NE(checkerReference->IsEnabled(), 0);
}

TEST_F(PowerMeterScreensTest, WhileLoggingDrefHoldAndSaveDataAreGreyed)
{
    // Status bit 43 is what the keys take as logging in progress; no parameter is changed in this
    // test.
    GetInstrumentStatus().SetBit(43);
    for (int32_t key : {1, 2, 4}) {
        TControl* shown = ShownKey(PowerMeterKeys.Get(), key);
        EXPECT_EQ(shown->IsEnabled(), 0) << key;
        // A greyed key keeps its label. Checking this separately tells a disabled key from an
        // empty placeholder.
        EXPECT_NE(ToolKeyLabel(shown), 0u) << key;
    }
    // Key 5 has to stay live during logging, because it leads to the menu whose own key 5 then
    // stops the logging.
    EXPECT_NE(ShownKey(PowerMeterKeys.Get(), 5)->IsEnabled(), 0);
    EXPECT_EQ(ToolKeyLabel(ShownKey(LoggingKeys.Get(), 5)), 4932u); // "Logging\nSTOP "
    GetInstrumentStatus().ClearBit(43);
    // Clearing the bit alone must bring the three keys back. They are fetched again rather than
    // kept from the loop above.
    for (int32_t key : {1, 2, 4}) {
        EXPECT_NE(ShownKey(PowerMeterKeys.Get(), key)->IsEnabled(), 0) << key;
    }
}

TEST_F(PowerMeterScreensTest, TapeCountRunsFromTenToTheTapesInAHundredFibres)
{
    const DialogPage& page = PowerPageOf(OpmSetupDialog.Get(), 3);
    auto* count = dynamic_cast<TSwitcher*>(page.controls[2]);
    ASSERT_NE(count, nullptr);
    struct Case {
        int32_t tapeType;
        int32_t maximum;
    };
    // The maximum is the number of whole tapes that fit in 100 fibres. Type 7 is the eight-core
    // tape: 12 tapes make 96 fibres and a thirteenth would make 104, so its limit is 12.
    for (const Case& c : {Case{4, 20}, Case{0, 100}, Case{7, 12}}) {
        SetToolGram(kAreaPowerMeter, 58, c.tapeType);
        // The number field depends on the tape type, so the switcher must choose again before its
        // active child is taken.
        count->UpdateSelection();
        auto* number = PowerPoppedOf<TTouchPoppedDeltaRotaryRB>(count->GetActiveChild());
        ASSERT_NE(number, nullptr);
        const DeltaRangeRecord& range = *number->GetRange();
        // One step up from the maximum has to stay at the maximum, and one step down from 10 has
        // to stay at 10. This shows that the range stops at its ends and does not wrap round.
        EXPECT_EQ(SaturateDeltaValue(range, c.maximum, 1, true), c.maximum) << c.tapeType;
        EXPECT_EQ(SaturateDeltaValue(range, 10, -1, true), 10) << c.tapeType;
    }
}

TEST_F(PowerMeterScreensTest, QuickCheckerClampsWhatTheFullDialogAccepts)
{
    auto* quick = PowerPoppedOf<TTouchPoppedDeltaRotaryRB>(PowerPageOf(PowerCheckerQuickSetupDialog.Get(), 0).controls[2]);
    auto* full = PowerPoppedOf<TTouchPoppedDeltaRotaryRB>(PowerPageOf(PowerCheckerSetupDialog.Get(), 0).controls[5]);
    ASSERT_NE(quick, nullptr);
    ASSERT_NE(full, nullptr);
    // A step of 0 only applies the limits. The quick dialog raises -75000 to its minimum of -70000
    // and lowers 6000 to 5000, while the full dialog leaves -75000 as it is.
    EXPECT_EQ(SaturateDeltaValue(*quick->GetRange(), -75000, 0, true), -70000);
    EXPECT_EQ(SaturateDeltaValue(*full->GetRange(), -75000, 0, true), -75000);
    EXPECT_EQ(SaturateDeltaValue(*quick->GetRange(), 6000, 0, true), 5000);
}

TEST_F(PowerMeterScreensTest, ServiceModeShowsTheAdjustmentKeys)
{
    struct Case {
        TCluster2* cluster;
        int32_t key;
        TView* dialog;
    };
    const Case cases[] = {{&PowerMeterKeys.Get(), 3, &PowerMeterAdjustmentDialog.Get()},
                          {&PowerCheckerKeys.Get(), 5, &PowerMonitorAdjustmentDialog.Get()},
                          {&LightSourceKeys.Get(), 5, &OtdrAdjustmentDialog.Get()}};
    for (const Case& c : cases) {
        // System parameter 0 switches service mode. Each case turns it on and off again, so the
        // next cluster starts from the normal state.
        SetToolGram(kAreaSystem, 0, 1);
        auto* key = dynamic_cast<TPopUp*>(ShownKey(*c.cluster, c.key));
        ASSERT_NE(key, nullptr);
        // The three keys share label 2671 although they open different dialogs, so the popped view
        // is compared as well.
        EXPECT_EQ(key->GetDescriptor()->common.labelId, 2671u);
        EXPECT_EQ(key->GetDescriptor()->views[0], c.dialog);
        SetToolGram(kAreaSystem, 0, 0);
        // Looked up afresh because another control now takes this position; the pointer held in
        // key still refers to the adjustment pop-up.
        EXPECT_NE(dynamic_cast<TNothingCntl*>(ShownKey(*c.cluster, c.key)), nullptr);
    }
}

TEST_F(PowerMeterScreensTest, HeadRowsSendTheHeadChosenByType)
{
    const DialogPage& page = PowerPageOf(PowerMeterAdjustmentDialog.Get(), 0);
    // Controls row by row: Type, Auto Range, OPM Name, OPMAbs, Range, Zero DA, ...
    auto* type = PowerPoppedOf<TTouchPoppedRotaryRB>(page.controls[0]);
    auto* zeroDa = PowerPoppedOf<TTouchPoppedDeltaRotaryRB>(page.controls[5]);
    auto* vlsDa = PowerPoppedOf<TTouchPoppedDeltaRotaryRB>(page.controls[14]);
    ASSERT_NE(type, nullptr);
    ASSERT_NE(zeroDa, nullptr);
    ASSERT_NE(vlsDa, nullptr);
    // Parameter 5 holds the chosen head. Zero DA must address its request to that head, while Type
    // and VLS DA stay on index 0 whichever head is chosen.
    for (int32_t head : {0, 1}) {
        SetToolGram(kAreaCalibratePowerMeter, 5, head);
        EXPECT_EQ(zeroDa->GetGramRequest()->secondIndex, head);
        EXPECT_EQ(type->GetGramRequest()->secondIndex, 0);
        EXPECT_EQ(vlsDa->GetGramRequest()->secondIndex, 0);
    }
    // "OPM Name" goes to the chosen head and lists the five head types.
    SetToolGram(kAreaCalibratePowerMeter, 5, 1);
    SetCalibrationValue(3);
    // Exactly one recorded write is expected although several parameters were set above, so
    // SetToolGram itself must leave no entry in sets.
    ASSERT_EQ(ToolGramStore().sets.size(), 1u);
    EXPECT_EQ(ToolGramStore().sets[0].function, 0);
    EXPECT_EQ(ToolGramStore().sets[0].index, 1u);
    EXPECT_EQ(ToolGramStore().sets[0].value, 3);
    auto* name = PowerPoppedOf<TTouchPoppedRotaryRB>(page.controls[2]);
    ASSERT_NE(name, nullptr);
    // The result is dropped on purpose. The call comes before the item count is read, and that
    // order should be kept.
    name->GetSelectedIndex();
    EXPECT_EQ(name->GetItemCount(), 5);
}

TEST_F(PowerMeterScreensTest, ZeroDaRangeDiffersBetweenTheTwoMeterDialogs)
{
    auto* twoColumns = PowerPoppedOf<TTouchPoppedDeltaRotaryRB>(PowerPageOf(PowerMeterAdjustmentDialog.Get(), 0).controls[5]);
    auto* oneColumn =
        PowerPoppedOf<TTouchPoppedDeltaRotaryRB>(PowerPageOf(PowerMeterPanelAdjustmentDialog.Get(), 0).controls[8]);
    ASSERT_NE(twoColumns, nullptr);
    ASSERT_NE(oneColumn, nullptr);
    EXPECT_EQ(SaturateDeltaValue(*twoColumns->GetRange(), 1023, 0, true), 1023);
    // A step up from 1023 stays there, so 1023 is the upper limit itself and not merely a value
    // inside the range. The one-column dialog stops at 255.
    EXPECT_EQ(SaturateDeltaValue(*twoColumns->GetRange(), 1023, 1, true), 1023);
    EXPECT_EQ(SaturateDeltaValue(*oneColumn->GetRange(), 1023, 0, true), 255);
}

TEST_F(PowerMeterScreensTest, LiveReadingsNeverTakeTheFocus)
{
    const DialogPage& page = PowerPageOf(PowerMonitorAdjustmentDialog.Get(), 0);
    int32_t readings = 0;
    // The readings are looked for among the page's statics. Each must have an empty event mask and
    // be disabled.
    for (uint32_t k = 0; k < page.staticCount; ++k) {
        if (auto* reading = dynamic_cast<TDeltaRotaryRB*>(page.statics[k])) {
            ++readings;
            EXPECT_EQ(reading->GetEventMask(), 0);
            EXPECT_EQ(reading->IsEnabled(), 0);
        }
    }
    // Without this count the loop would also pass if it found no reading at all.
    EXPECT_EQ(readings, 2);
    for (uint32_t k = 0; k < page.controlCount; ++k) {
        EXPECT_EQ(dynamic_cast<TDeltaRotaryRB*>(page.controls[k]), nullptr) << k;
    }
}

TEST_F(PowerMeterScreensTest, MenuKindReachesTheScreensByRole)
{
    struct Case {
        MenuViewRole role;
        TView* view;
    };
    // Two roles may name one view: both save-data roles lead to the same cluster. SetupDialog
    // means the quick setup here, not the larger OpmSetupDialog.
    const Case cases[] = {{MenuViewRole::PowerMeterMenu, &PowerMeterKeys.Get()},
                          {MenuViewRole::PowerMeterLoggingMenu, &LoggingKeys.Get()},
                          {MenuViewRole::SaveDataMenu, &PowerMeterSaveDataKeys.Get()},
                          {MenuViewRole::PowerMeterSaveDataMenu, &PowerMeterSaveDataKeys.Get()},
                          {MenuViewRole::SetupDialog, &PowerMeterQuickSetupDialog.Get()},
                          {MenuViewRole::PowerCheckerMenu, &PowerCheckerKeys.Get()},
                          {MenuViewRole::LightSourceMenu, &LightSourceKeys.Get()},
                          {MenuViewRole::PowerMeterAdjustmentDialog, &PowerMeterAdjustmentDialog.Get()},
                          {MenuViewRole::PowerMeterPanelAdjustmentDialog, &PowerMeterPanelAdjustmentDialog.Get()},
                          {MenuViewRole::PowerMonitorAdjustmentDialog, &PowerMonitorAdjustmentDialog.Get()},
                          {MenuViewRole::PowerMonitorPanelAdjustmentDialog,
                           &PowerMonitorPanelAdjustmentDialog.Get()}};
    for (const Case& c : cases) {
        EXPECT_TRUE(IsMenuView(c.view, c.role)) << static_cast<int>(c.role);
    }
}

TEST_F(PowerMeterScreensTest, LightSourceListsAreReachableByRole)
{
    TView* const wavelength = GetMenuView(MenuViewRole::LightSourceWavelengthList);
    TView* const modulation = GetMenuView(MenuViewRole::LightSourceModulationList);
    EXPECT_NE(dynamic_cast<TTouchPoppedRotaryRB*>(wavelength), nullptr);
    EXPECT_NE(dynamic_cast<TTouchPoppedRotaryRB*>(modulation), nullptr);
    // Both lists have the same type, so the casts alone would not notice two roles registered to
    // one list.
    EXPECT_NE(wavelength, modulation);
}

TEST_F(PowerMeterScreensTest, LoggingEscapeReturnsToThePowerMeterView)
{
    EndLoggingMenu(&LoggingKeys.Get());
    // The callback must write a single value: power meter parameter 98 set to 0, which selects the
    // power meter view.
    ASSERT_EQ(ToolGramStore().sets.size(), 1u);
    EXPECT_EQ(ToolGramStore().sets[0].area, kAreaPowerMeter);
    EXPECT_EQ(ToolGramStore().sets[0].function, 98);
    EXPECT_EQ(ToolGramStore().sets[0].value, 0);
}

} // namespace
