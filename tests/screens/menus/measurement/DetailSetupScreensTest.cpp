/*
 * Checks the detail analysis setup dialog and the pass/fail, macro bending and launch fibre
 * dialogs that open from it. The tests put parameter values into a test store with SetGram and
 * then query the same dialog objects again, so page, enabled state and shown child must follow the
 * stored values without a rebuild. In the other direction they type into editors or send events
 * and look for the resulting parameter writes. Controls are found by page and index, so inserting
 * or reordering a control shifts the indices used here.
 */
#include "screens/menus/measurement/DetailSetupScreens.h"

#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/file/FileNamingScreens.h"
#include "screens/menus/measurement/SetupScreenRules.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "support/screens/menus/SetupScreensTestSupport.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/NumKeyTextBox.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/StaticText.h"
#include "widgets/controls/Switcher.h"
#include "widgets/core/UiEvent.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using namespace lumidoc::screens::setup_test;
using lumidoc::screens::test::ScreenStackEmptier;

// Key code of the decimal point in a typed key list; digits stand for themselves, so {6, 5,
// kPoint, 0, 0, 1} types 65.001.
constexpr int16_t kPoint = 10;

class DetailSetupScreensTest : public ::testing::Test {
protected:
    // The bodies dereference descriptors and look views up by role straight away, so the
    // declarations have to be built before each of them.
    void SetUp() override { BuildScreenDeclarations(); }

    static const DialogPage& PageOf(TDialogView& dialog, int32_t page)
    {
        return dialog.GetDescriptor()->pages[page];
    }
    static TView* Control(TDialogView& dialog, int32_t page, int32_t index)
    {
        return PageOf(dialog, page).controls[index];
    }
    // Gives the first view a pop-up field opens, or null when the control is no pop-up. A null
    // field also ends in null, because dynamic_cast passes it through.
    static TView* PoppedOf(TView* field)
    {
        auto* popUp = dynamic_cast<TPopUp*>(field);
        return popUp != nullptr ? popUp->GetDescriptor()->views[0] : nullptr;
    }
    // Null means either that the field is no pop-up or that it pops a view of another type, so a
    // caller has to rule that out before using the editor.
    static TTouchPoppedDeltaRotaryRB* EditorOf(TView* field)
    {
        return dynamic_cast<TTouchPoppedDeltaRotaryRB*>(PoppedOf(field));
    }
    // Scans the page's statics in order and stops at the first switcher; the duration test relies
    // on this being the label that changes with the averaging mode.
    static TSwitcher* FirstStaticSwitcher(const DialogPage& page)
    {
        for (uint32_t item = 0; item < page.staticCount; ++item) {
            if (auto* switcher = dynamic_cast<TSwitcher*>(page.statics[item])) {
                return switcher;
            }
        }
        return nullptr;
    }
    static void Type(TTouchPoppedDeltaRotaryRB& editor, std::initializer_list<int16_t> keys)
    {
        TypeIntoEditor(editor, keys);
    }

    // Members are destroyed in reverse order, so the emptier goes first while the parameter scope
    // still exists. Keep the scope declared ahead of it.
    SetupGramScope grams;
    ScreenStackEmptier emptier;
};

TEST_F(DetailSetupScreensTest, PageFollowsTheModuleTypeAndTheWantedSetup)
{
    struct Case {
        int32_t moduleType;
        int32_t wanted; // Menu 25
        uint8_t page;
    };
    // The page is twice the layout plus the wanted setup, with layout 0 for module type 13, 1 for
    // type 12 and 2 for types 0 and 14. Type 12 with setup 1 gives 2 * 1 + 1 = 3. The last two
    // rows show that setup 2 falls back to page 0 even for type 0, whose layout would otherwise
    // start at page 4.
    const Case cases[] = {{13, 0, 0}, {13, 1, 1}, {12, 0, 2}, {12, 1, 3}, {0, 0, 4},
                          {0, 1, 5},  {14, 0, 4}, {14, 1, 5}, {13, 2, 0}, {0, 2, 0}};
    const DialogDescriptor& record = *DetailAnalysisSetupDialog->GetDescriptor();
    ASSERT_NE(record.pageSelector, nullptr);
    for (const Case& c : cases) {
        SetGram(kAreaCalibrateOTDR, 2, c.moduleType);
        SetGram(kAreaMenu, 25, c.wanted);
        EXPECT_EQ(record.pageSelector(), c.page) << c.moduleType << " " << c.wanted;
        // The title depends on the wanted setup alone: 1 gives 4301, while 0 and the fallback
        // value 2 both give 4300.
        EXPECT_EQ(DetailAnalysisSetupDialog->GetTitleId(), c.wanted == 1 ? 4301u : 4300u);
    }
    EXPECT_EQ(record.topLeft, PackPoint(160, 30));
    EXPECT_EQ(record.bottomRight, PackPoint(660, 590));
    EXPECT_EQ(record.pageWord, 6u);
    EXPECT_TRUE(IsMenuView(&DetailAnalysisSetupDialog, MenuViewRole::AnalysisScrollDialog));
}

TEST_F(DetailSetupScreensTest, PagesHoldTheirRowsAndShareTheListsAndEditors)
{
    TDialogView& dialog = DetailAnalysisSetupDialog.Get();
    for (int32_t layout = 0; layout < 3; ++layout) {
        // The three layouts show 2, 3 and 4 wavelengths. A measurement page holds one control per
        // wavelength plus 13, an analysis page two per wavelength plus 11, so the controls behind
        // the wavelength rows are addressed relative to the slot count.
        const int32_t slots = 2 + layout;
        const DialogPage& measurement = PageOf(dialog, 2 * layout);
        const DialogPage& analysis = PageOf(dialog, 2 * layout + 1);
        ASSERT_EQ(measurement.controlCount, static_cast<uint32_t>(slots + 13)) << layout;
        ASSERT_EQ(analysis.controlCount, static_cast<uint32_t>(2 * slots + 11)) << layout;
        // Sample Interval and Average Times are one list on every page.
        EXPECT_EQ(PoppedOf(measurement.controls[slots + 3]), &DetailSampleIntervalList.Get());
        auto* average = dynamic_cast<TSwitcher*>(measurement.controls[slots + 7]);
        ASSERT_NE(average, nullptr);
        // The switcher picks its child from Acquisition 25, so the value has to be in place before
        // the child is read; 1 selects the count list, 2 the durations.
        SetGram(kAreaAcquisition, 25, 1);
        EXPECT_EQ(PoppedOf(average->GetActiveChild()), &DetailAverageCountList.Get());
        // IOR and backscatter editors of every shown wavelength are shared.
        for (int32_t slot = 0; slot < slots; ++slot) {
            // The IOR editors fill the first block of an analysis page and the backscatter editors
            // the next one: with 3 slots, slot 1 has its IOR at control 1 and its backscatter at
            // control 4. Comparing addresses proves that the pages use the same editor objects,
            // not equal copies.
            EXPECT_EQ(EditorOf(analysis.controls[slot]), &GetDetailIorEditor(slot));
            EXPECT_EQ(EditorOf(analysis.controls[slots + slot]), &GetDetailBackscatterEditor(slot));
        }
        // The last control of both pages is the same kind of button with label 3560 at x 20; only
        // its top moves down as the layouts gain wavelength rows.
        const std::initializer_list<std::pair<TView*, int32_t>> defaults = {
            {measurement.controls[measurement.controlCount - 1], layout == 0 ? 665 : (layout == 1 ? 698 : 735)},
            {analysis.controls[analysis.controlCount - 1], layout == 0 ? 662 : (layout == 1 ? 723 : 793)}};
        for (const auto& [control, top] : defaults) {
            auto* button = dynamic_cast<TActionButton*>(control);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->GetLabelId(), 3560u);
            EXPECT_EQ(button->GetDescriptor()->common.topLeft, PackPoint(20, top));
        }
        // The three sub-dialogs sit at fixed offsets behind the two wavelength blocks, at controls
        // 9, 10 and 11 for two wavelengths.
        EXPECT_EQ(PoppedOf(analysis.controls[2 * slots + 5]), &LaunchFiberSettingDialog.Get());
        EXPECT_EQ(PoppedOf(analysis.controls[2 * slots + 6]), &PassFailJudgementDialog.Get());
        EXPECT_EQ(PoppedOf(analysis.controls[2 * slots + 7]), &MacroBendingDialog.Get());
    }
    // The threshold editors belong to their page.
    EXPECT_NE(EditorOf(Control(dialog, 1, 4)), EditorOf(Control(dialog, 3, 6)));
}

TEST_F(DetailSetupScreensTest, SecondWavelengthOffGreysAndSkipsItsRows)
{
    TDialogView& dialog = DetailAnalysisSetupDialog.Get();
    // Code 0xFFFF in the second wavelength's entry means that it is off. On this two-wavelength
    // page, controls 1 and 3 are its IOR and backscatter rows.
    for (const int32_t code : {5, 0xFFFF}) {
        SetGram(kAreaAcquisition, 85, code, 1);
        const bool on = code != 0xFFFF;
        EXPECT_EQ(Control(dialog, 1, 1)->IsEnabled() != 0, on);
        EXPECT_EQ(Control(dialog, 1, 3)->IsEnabled() != 0, on);
        // A greyed row must also have an empty event mask, otherwise it would still ask for input.
        EXPECT_EQ(Control(dialog, 1, 1)->GetEventMask() != 0, on);
        // The first wavelength's row stays usable in both passes, so the greying is tied to the
        // one entry.
        EXPECT_TRUE(Control(dialog, 1, 0)->IsEnabled() != 0);
    }
}

TEST_F(DetailSetupScreensTest, SplitterSearchSwapsEndOfFiberAndSplitterLoss)
{
    TDialogView& dialog = DetailAnalysisSetupDialog.Get();
    // Just one of the two rows is enabled in either state, so both are checked on each pass.
    for (const int32_t search : {0, 1}) {
        SetGram(kAreaAnalysis, 129, search);
        EXPECT_EQ(Control(dialog, 1, 6)->IsEnabled() != 0, search == 0); // End of Fiber
        EXPECT_EQ(Control(dialog, 1, 8)->IsEnabled() != 0, search == 1); // Splitter Loss
    }
}

TEST_F(DetailSetupScreensTest, DurationTakesThePlaceOfTheAverageCount)
{
    TDialogView& dialog = DetailAnalysisSetupDialog.Get();
    // Control 9 is slots + 7 for two wavelengths, the same position that the page test reads as
    // the average field.
    auto* field = dynamic_cast<TSwitcher*>(Control(dialog, 0, 9));
    TSwitcher* label = FirstStaticSwitcher(PageOf(dialog, 0));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(label, nullptr);
    SetGram(kAreaAcquisition, 25, 2);
    // This pointer is kept while the mode changes, so the position of the duration field can be
    // compared with that of the count field at the end.
    auto* durations = dynamic_cast<TPopUp*>(field->GetActiveChild());
    ASSERT_NE(durations, nullptr);
    EXPECT_NE(durations->GetDescriptor()->views[0], &DetailAverageCountList.Get());
    EXPECT_EQ(dynamic_cast<TStaticText*>(label->GetActiveChild())->GetDescriptor()->messageId, 2853u);
    SetGram(kAreaAcquisition, 25, 1);
    EXPECT_EQ(dynamic_cast<TPopUp*>(field->GetActiveChild())->GetDescriptor()->views[0], &DetailAverageCountList.Get());
    // Both children have the same corner, so switching the mode replaces the field without moving
    // it.
    EXPECT_EQ(durations->GetDescriptor()->common.topLeft,
              dynamic_cast<TPopUp*>(field->GetActiveChild())->GetDescriptor()->common.topLeft);
}

TEST_F(DetailSetupScreensTest, ScheduleFunctionGreysTheUnitAndAutoSaveOpensTheFileSetup)
{
    TDialogView& dialog = DetailAnalysisSetupDialog.Get();
    auto* autoSave = dynamic_cast<TSwitcher*>(Control(dialog, 0, 13));
    ASSERT_NE(autoSave, nullptr);
    for (const int32_t function : {1, 14}) {
        SetGram(kAreaMenu, 21, function);
        EXPECT_EQ(Control(dialog, 0, 8)->IsEnabled() != 0, function != 14); // Average Unit
        TView* active = autoSave->GetActiveChild();
        // PoppedOf gives null for a child that is no pop-up, so under function 1 the comparison is
        // simply false whatever the switcher shows. Only function 14 may lead to the file setup.
        EXPECT_EQ(PoppedOf(active) == &FileSetupDialog.Get(), function == 14);
    }
}

TEST_F(DetailSetupScreensTest, TypedValuesOutsideTheRowAreRefused)
{
    TDialogView& dialog = DetailAnalysisSetupDialog.Get();
    TTouchPoppedDeltaRotaryRB* endOfFiber = EditorOf(Control(dialog, 1, 6));
    ASSERT_NE(endOfFiber, nullptr);
    // The row accepts 3 to 65 and stores thousandths, so 2.999 and 65.001 lie one step outside.
    // They are typed first because the check after them demands that nothing has been written to
    // Analysis 39 yet.
    Type(*endOfFiber, {2, kPoint, 9, 9, 9});
    Type(*endOfFiber, {6, 5, kPoint, 0, 0, 1});
    EXPECT_FALSE(AnySetOf(kAreaAnalysis, 39));
    Type(*endOfFiber, {6, 5});
    EXPECT_TRUE(WasSet(kAreaAnalysis, 39, 65000));
    Type(*endOfFiber, {3});
    EXPECT_TRUE(WasSet(kAreaAnalysis, 39, 3000));

    TTouchPoppedDeltaRotaryRB& ior = GetDetailIorEditor(0);
    // The index is stored times 100000: 1.46789 becomes 146789, while 1.29999 is below the range
    // and must leave no write.
    Type(ior, {1, kPoint, 2, 9, 9, 9, 9});
    EXPECT_FALSE(AnySetOf(kAreaAcquisition, 41));
    Type(ior, {1, kPoint, 4, 6, 7, 8, 9});
    EXPECT_TRUE(WasSet(kAreaAcquisition, 41, 146789));
}

TEST_F(DetailSetupScreensTest, BackscatterShowsTheOneNanosecondReference)
{
    SetGram(kAreaAcquisition, 36, -50000);
    TTouchPoppedDeltaRotaryRB& level = GetDetailBackscatterEditor(0);
    SetGram(kAreaAcquisition, 107, 0);
    EXPECT_EQ(level.GetValue(), -50000);
    // Only Acquisition 107 changes between the two reads, so the stored -50000 is shifted by
    // -30000 on the way to the display. The text then carries three decimals, -80.000.
    SetGram(kAreaAcquisition, 107, 1);
    EXPECT_EQ(level.GetValue(), -80000);
    EXPECT_NE(std::string(level.GetValueText()).find("-80.000"), std::string::npos) << level.GetValueText();
    EXPECT_NE(std::string(GetDetailIorEditor(1).GetValueText()).find('.'), std::string::npos);
}

// ---- pass/fail, macro bending, launch fibre ----

TEST_F(DetailSetupScreensTest, PassFailPageFollowsTheModuleType)
{
    const DialogDescriptor& record = *PassFailJudgementDialog->GetDescriptor();
    struct Case {
        int32_t moduleType;
        uint8_t page;
    };
    // Types 13 and 1 use the first page, 5, 6 and 12 the second, and the remaining ones listed
    // here the third.
    const Case cases[] = {{13, 0}, {1, 0}, {5, 1}, {6, 1}, {12, 1}, {8, 2}, {10, 2}, {11, 2}, {0, 2}, {14, 2}};
    for (const Case& c : cases) {
        SetGram(kAreaCalibrateOTDR, 2, c.moduleType);
        EXPECT_EQ(record.pageSelector(), c.page) << c.moduleType;
    }
    // Each further page adds four controls to the 15 of the first.
    const uint32_t controls[3] = {15, 19, 23};
    for (int32_t page = 0; page < 3; ++page) {
        const DialogPage& layout = record.pages[page];
        EXPECT_EQ(layout.controlCount, controls[page]);
        // The grid size packs two 16-bit halves, 2 in the low one and 11 in the high one; the
        // first page has no grid.
        EXPECT_EQ(layout.gridSize, page == 0 ? 0u : (2u | 11u << 16)) << page;
        EXPECT_EQ(layout.controls[0], record.pages[0].controls[0]);
    }
    EXPECT_EQ(record.topLeft, PackPoint(190, 30));
    EXPECT_EQ(record.bottomRight, PackPoint(660, 530));
    // The wavelength-1 editors serve every page.
    EXPECT_EQ(EditorOf(record.pages[0].controls[7]), EditorOf(record.pages[2].controls[7]));
}

TEST_F(DetailSetupScreensTest, PassFailDisplayAndSplitterSearchGreyTheirRows)
{
    const DialogPage& page = PassFailJudgementDialog->GetDescriptor()->pages[0];
    TView* judgement = page.controls[1];
    TView* preset = page.controls[page.controlCount - 1];
    // The two switches are independent. Analysis 40 governs the judgement switch and the last
    // control, while Menu 95 governs rows 2 to 4 even when the display is off, which is why all
    // four combinations are run.
    for (const int32_t display : {0, 1}) {
        for (const int32_t judgementSwitch : {0, 1}) {
            SetGram(kAreaAnalysis, 40, display);
            SetGram(kAreaMenu, 95, judgementSwitch);
            SetGram(kAreaAnalysis, 129, 0);
            EXPECT_EQ(judgement->IsEnabled() != 0, display == 1);
            EXPECT_EQ(preset->IsEnabled() != 0, display == 1);
            for (int32_t row = 2; row <= 4; ++row) {
                EXPECT_EQ(page.controls[row]->IsEnabled() != 0, judgementSwitch == 1) << row;
            }
            EXPECT_EQ(page.controls[5]->IsEnabled(), 0); // splitter search off
            SetGram(kAreaAnalysis, 129, 1);
            // Row 5 needs two conditions, splitter search and judgement both on.
            EXPECT_EQ(page.controls[5]->IsEnabled() != 0, judgementSwitch == 1);
        }
    }
}

TEST_F(DetailSetupScreensTest, ClosedDialogsTitleTheirRowsWithTheFeatureSwitch)
{
    struct Case {
        TDialogView* dialog;
        int32_t function;
        uint32_t title;
        MenuViewRole role;
    };
    // An open dialog shows its own title; once closed, its title turns into the on or off text,
    // 4334 or 4333.
    const Case cases[] = {{&PassFailJudgementDialog.Get(), 40, 4309, MenuViewRole::PassFailJudgementDialog},
                          {&MacroBendingDialog.Get(), 96, 3667, MenuViewRole::MacroBendingDialog},
                          {&LaunchFiberSettingDialog.Get(), 157, 4307, MenuViewRole::LaunchFiberSettingDialog}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetMenuView(c.role), c.dialog);
        SetGram(kAreaAnalysis, c.function, 1);
        GetMenuManager().OpenView(c.dialog);
        EXPECT_EQ(c.dialog->GetTitleId(), c.title);
        // The title depends on the dialog being open, so it has to be closed before the on and off
        // texts can be read.
        GetMenuManager().CloseTop();
        EXPECT_EQ(c.dialog->GetTitleId(), 4334u);
        SetGram(kAreaAnalysis, c.function, 0);
        EXPECT_EQ(c.dialog->GetTitleId(), 4333u);
    }
}

TEST_F(DetailSetupScreensTest, MacroBendingThresholdFollowsItsDisplay)
{
    const DialogPage& page = MacroBendingDialog->GetDescriptor()->pages[0];
    ASSERT_EQ(page.controlCount, 2u);
    for (const int32_t display : {0, 1}) {
        SetGram(kAreaAnalysis, 96, display);
        EXPECT_EQ(page.controls[1]->IsEnabled() != 0, display == 1);
    }
    // With Analysis 56 at 6 the display switch itself is greyed, although the loop has left the
    // display on.
    SetGram(kAreaAnalysis, 56, 6);
    EXPECT_EQ(page.controls[0]->IsEnabled(), 0);
    EXPECT_EQ(EditorOf(page.controls[1])->GetRange()->maxValue, 99999);
}

TEST_F(DetailSetupScreensTest, LaunchFiberModeChecksActAsOneRadio)
{
    const DialogPage& page = LaunchFiberSettingDialog->GetDescriptor()->pages[0];
    ASSERT_EQ(page.controlCount, 5u);
    TView* eventNumber = page.controls[0];
    TView* distance = page.controls[3];
    SetGram(kAreaMenu, 21, 1);
    SetGram(kAreaAnalysis, 158, 0);
    // Distance is mode 1 and enables control 4; event number is mode 0 and enables controls 1 and
    // 2. Each press is sent as an event, so the write and the greying are tested together.
    distance->HandleEvent(UiEvent{1, kUiEventExec, 0});
    EXPECT_TRUE(WasSet(kAreaAnalysis, 158, 1));
    EXPECT_EQ(page.controls[1]->IsEnabled(), 0);
    EXPECT_EQ(page.controls[2]->IsEnabled(), 0);
    EXPECT_NE(page.controls[4]->IsEnabled(), 0);
    // Pressing the check that is on writes its mode again.
    Grams().sets.clear();
    // The recorded writes were cleared just before, otherwise the first press would already
    // satisfy the check.
    distance->HandleEvent(UiEvent{1, kUiEventExec, 0});
    EXPECT_TRUE(WasSet(kAreaAnalysis, 158, 1));
    eventNumber->HandleEvent(UiEvent{1, kUiEventExec, 0});
    EXPECT_TRUE(WasSet(kAreaAnalysis, 158, 0));
    EXPECT_NE(page.controls[1]->IsEnabled(), 0);
    EXPECT_EQ(page.controls[4]->IsEnabled(), 0);

    TTouchPoppedDeltaRotaryRB* editor = EditorOf(page.controls[4]);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetRange()->valueList, nullptr);
    EXPECT_EQ(editor->GetDescriptor()->common.eventMask, 0xF00u);
    // The editor works in steps ten times finer than the stored value: 12345 is read as 123450,
    // and setting 9999990 writes 999999.
    SetGram(kAreaAnalysis, 161, 12345);
    EXPECT_EQ(editor->GetValue(), 123450);
    editor->GetDeltaOps()->set(9999990);
    EXPECT_TRUE(WasSet(kAreaAnalysis, 161, 999999));
}

TEST_F(DetailSetupScreensTest, ProjectLaunchFiberChangeWritesNothingWhenUnchanged)
{
    SetGram(kAreaMenu, 21, 7);
    SetGram(kAreaAnalysis, 158, 1);
    SetGram(kAreaAnalysis, 159, 1);
    SetGram(kAreaAnalysis, 161, 500);
    // These calls repeat the stored state in the editor's units, where 5000 equals the stored 500.
    SetLaunchFromStartEvent(1);
    SetLaunchOnDistance(1);
    SetLaunchDistance(5000);
    // Neither a write nor an opened view may result. The list is empty here only because SetGram
    // adds no entry to it.
    EXPECT_TRUE(Grams().sets.empty());
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
}

} // namespace
