/*
 * Checks the fibre probe's key menus and its pass/fail, result and threshold dialogs. Settings
 * come from a fake parameter store and measured counts from a reader that the fixture installs;
 * the dialogs combine both into labels, texts, marks and enabled states. Most tests change one of
 * these sources and read the same control again. The index constants mirror the control order of
 * the dialogs and have to change with it.
 */
#include "screens/menus/measurement/FiberProbeScreens.h"

#include "engine/fiberscope/EndFaceThresholds.h"
#include "menus/callbacks/EndFaceResultCallbacks.h"
#include "support/menus/callbacks/FakeGramStore.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "screens/menus/ScreenDeclarations.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "widgets/controls/CheckButton.h"
#include "widgets/controls/LineWidgets.h"
#include "widgets/controls/PlaceholderControls.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/StaticText.h"
#include "widgets/controls/TextBox.h"
#include "widgets/rotary/DeltaRotaryRB.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using callback_test::FakeGramStore;

// Pass/fail dialog: 0 fibre type, 1 standard, then check and count per
// criterion row, last "Default".
constexpr int32_t ProbeCheckIndex(int32_t row)
{
    // Rows count from 0, and each takes two places behind the fibre type and the standard: row 3
    // has its check at 8 and its count at 9.
    return 2 + 2 * row;
}
constexpr int32_t ProbeCountIndex(int32_t row)
{
    return 3 + 2 * row;
}
// Thirteen rows fill places 2 to 27, the last with its check at 26 and its count at 27, so
// "Default" is the last of 29 controls.
constexpr int32_t kProbeDefaultIndex = 28;
// Result dialog: 0 fibre type, 1-11 limits, 12-22 counts, 23 standard, 24-34 marks.
constexpr int32_t kProbeFirstLimit = 1;
// Limits, counts and marks are parallel columns of eleven, so one offset finds a row in all of
// them: offset 6 gives limit 7, count 18 and mark 30.
constexpr int32_t kProbeFirstCount = 12;
constexpr int32_t kProbeFirstMark = 24;

EndFaceResult& ProbeTestResult()
{
    // The object lives as long as the program, so the reader can reach it without capturing the
    // fixture.
    static EndFaceResult result;
    return result;
}

class FiberProbeScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildScreenDeclarations();
        // Resets the shared result, which would otherwise keep the counts of the previous test.
        ProbeTestResult() = EndFaceResult{};
        // The reader hands out a copy of the current result on each call, so a test can change a
        // field between two reads without installing it again.
        SetEndFaceResultReader([] { return ProbeTestResult(); });
    }
    void TearDown() override
    {
        // Takes the reader out again, so that tests outside this fixture do not get this result.
        SetEndFaceResultReader(nullptr);
    }

    static TView* Active(TView* view)
    {
        // A view that is no switcher comes back unchanged, so callers need not know which rows
        // have alternatives.
        auto* const switcher = dynamic_cast<TSwitcher*>(view);
        return switcher != nullptr ? switcher->GetActiveChild() : view;
    }
    static uint32_t LabelOf(TView* view)
    {
        if (auto* const check = dynamic_cast<TCheckButton*>(view)) {
            return check->GetDescriptor()->common.labelId;
        }
        if (auto* const text = dynamic_cast<TStaticText*>(view)) {
            return text->GetDescriptor()->messageId;
        }
        // 0 stands for a view that is neither a check nor a static text; the folded scratch row is
        // recognised by it.
        return 0;
    }
    static std::string BoxText(TDialogView& dialog, int32_t index)
    {
        auto* const box = dynamic_cast<TTextBox*>(dialog.GetControlAt(index));
        const char* const text = box != nullptr ? box->GetValueText() : nullptr;
        // "(none)" marks a missing box or a null text and keeps both apart from an empty text,
        // which some rows are expected to show.
        return text != nullptr ? text : "(none)";
    }
    static std::string FieldText(TDialogView& dialog, int32_t index)
    {
        auto* const field = dynamic_cast<TPopUp*>(dialog.GetControlAt(index));
        const char* const text = field != nullptr ? field->GetValueText() : nullptr;
        return text != nullptr ? text : "(none)";
    }

    FakeGramStore store;
    lumidoc::screens::test::ScreenTextScope texts;
    lumidoc::screens::test::ScreenStackEmptier emptier;
};

TEST_F(FiberProbeScreensTest, KeysStepAsideWhileThePictureIsShown)
{
    ASSERT_EQ(GetMenuView(MenuViewRole::FiberInspectionMenu), &FiberProbeKeys);
    FiberProbeKeys->Open(0);
    for (const int32_t shown : {1, 2}) {
        store.Set(kAreaFiberScope, 0, shown);
        // The store is emptied after the setup, so the single entry expected below can only come
        // from the key press.
        store.sets.clear();
        // With either picture state, key 5 does nothing but write 0 to the parameter that shows
        // the picture.
        FiberProbeKeys->HandleEvent(UiEvent{1, static_cast<uint16_t>(SoftKeyBit(5)), 0});
        ASSERT_EQ(store.sets.size(), 1u) << shown;
        EXPECT_EQ(store.sets[0].area, kAreaFiberScope);
        EXPECT_EQ(store.sets[0].function, 0);
        EXPECT_EQ(store.sets[0].value, 0);
    }
    // With the parameter back at 0 the ordinary keys are listed again, and the first two places
    // hold the same image mode key.
    store.Set(kAreaFiberScope, 0, 0);
    TControl* const* keys = FiberProbeKeys->GetControlList()->controls;
    EXPECT_EQ(keys[0], &ProbeImageModeKey);
    EXPECT_EQ(keys[1], &ProbeImageModeKey);
    EXPECT_EQ(keys[4], &ProbeSaveKey);
    EXPECT_EQ(ProbeSaveKey->IsEnabled(), 0) << "no picture";
    EXPECT_EQ(dynamic_cast<TPopUp*>(ProbeResultKey->GetActiveChild())->GetEventMask(), 0u)
        << "no judgement yet: Result takes no key";
}

TEST_F(FiberProbeScreensTest, AdjustmentKeyOnlyInServiceMode)
{
    auto* const key4 = dynamic_cast<TSwitcher*>(ProbeSetupKeys->GetControlList()->controls[3]);
    ASSERT_NE(key4, nullptr);
    store.Set(kAreaSystem, 0, 0);
    // System 34 alone decides here: at 0 the place holds an empty control, at 1 a pop-up for the
    // thresholds.
    store.Set(kAreaSystem, 34, 0);
    EXPECT_NE(dynamic_cast<TNothingCntl*>(key4->GetActiveChild()), nullptr);
    store.Set(kAreaSystem, 34, 1);
    auto* const adjustment = dynamic_cast<TPopUp*>(key4->GetActiveChild());
    ASSERT_NE(adjustment, nullptr);
    EXPECT_EQ(adjustment->GetPoppedView(), &EndFaceThresholdDialog);
    EXPECT_EQ(ProbeSetupKeys->GetSelectedSubView(), &FiberSurfacePassFailDialog);
}

TEST_F(FiberProbeScreensTest, MultimodeSwapsTheStandardRelabelsFourRowsAndShowsDefault)
{
    TDialogView& dialog = FiberSurfacePassFailDialog.Get();
    ASSERT_EQ(dialog.GetCurrentPage()->controlCount, 29u);
    ASSERT_EQ(dialog.GetCurrentPage()->staticCount, 19u);
    struct Case {
        int32_t fiberType;
        bool textBox;
        uint32_t rowTexts[4]; // core defects, cladding scratches
        bool defaultShown;
    };
    for (const Case& c : {Case{1, false, {4043, 4044, 4038, 4039}, false},
                          Case{2, true, {4048, 4047, 4040, 4041}, true}}) {
        // The dialog is not rebuilt between the two cases; its switchers have to follow the fibre
        // type when they are asked for their child.
        store.Set(kAreaFiberScope, 15, c.fiberType);
        TView* const standard = Active(dialog.GetControlAt(1));
        EXPECT_EQ(dynamic_cast<TLineTextBox*>(standard) != nullptr, c.textBox) << c.fiberType;
        // Counted from 0, these rows have their checks at controls 8, 10, 14 and 16.
        const int32_t rows[4] = {3, 4, 6, 7};
        for (int32_t k = 0; k < 4; ++k) {
            EXPECT_EQ(LabelOf(Active(dialog.GetControlAt(ProbeCheckIndex(rows[k])))), c.rowTexts[k])
                << c.fiberType << " row " << rows[k];
        }
        TView* const last = Active(dialog.GetControlAt(kProbeDefaultIndex));
        // For fibre type 1 a hidden control takes the place of "Default", so the position stays
        // filled and the indices do not move.
        EXPECT_EQ(dynamic_cast<THiddenControl*>(last) == nullptr, c.defaultShown) << c.fiberType;
    }
}

TEST_F(FiberProbeScreensTest, ACountWithoutLimitReadsNoLimitWithoutCursorAndFollowsItsCheck)
{
    TDialogView& dialog = FiberSurfacePassFailDialog.Get();
    // Row 1: core scratches up to 3 um, switch 17, count 30.
    store.Set(kAreaFiberScope, 30, -1);
    store.Set(kAreaFiberScope, 17, 0);
    EXPECT_EQ(FieldText(dialog, ProbeCountIndex(0)), "No Limit");
    EXPECT_EQ(dialog.GetControlAt(ProbeCountIndex(0))->IsEnabled(), 0) << "its check is off";
    store.Set(kAreaFiberScope, 17, 1);
    // The limit is still -1 here, so the check alone enables the field and "No Limit" does not
    // grey it.
    EXPECT_EQ(dialog.GetControlAt(ProbeCountIndex(0))->IsEnabled(), 1);
    store.Set(kAreaFiberScope, 30, 7);
    EXPECT_NE(FieldText(dialog, ProbeCountIndex(0)).find('7'), std::string::npos);
    // "No Limit" is shown without the digit cursor that a count has.
    auto* const field = dynamic_cast<TPopUp*>(dialog.GetControlAt(ProbeCountIndex(0)));
    ASSERT_NE(field, nullptr);
    auto* const count = dynamic_cast<TDeltaRotaryRB*>(field->GetPoppedView());
    ASSERT_NE(count, nullptr);
    const NumericValidityCallback cursorVisible = count->GetRange()->cursorVisible;
    ASSERT_NE(cursorVisible, nullptr);
    const int32_t noLimit = -1;
    const int32_t seven = 7;
    // The callback gets the value by pointer and is called directly, without drawing the editor:
    // -1 hides the cursor, 7 shows it.
    EXPECT_EQ(cursorVisible(&noLimit), 0);
    EXPECT_EQ(cursorVisible(&seven), 1);
}

TEST_F(FiberProbeScreensTest, AnyScratchClassFoldsTheCoreScratchRows)
{
    TDialogView& dialog = EndFaceResultDialog.Get();
    ASSERT_EQ(dialog.GetCurrentPage()->controlCount, 35u);
    // The class labels: statics 7 and 8 are the two core scratch switchers.
    TView* const* statics = dialog.GetCurrentPage()->statics;
    store.Set(kAreaFiberScope, 19, 0);
    EXPECT_EQ(LabelOf(Active(statics[7])), 4038u);
    EXPECT_EQ(LabelOf(Active(statics[8])), 4039u);
    // Folding puts both scratch classes into the first row, which takes label 4042 and the limit
    // from FiberScope 32; the second row loses its label.
    store.Set(kAreaFiberScope, 19, 1);
    store.Set(kAreaFiberScope, 32, 4);
    EXPECT_EQ(LabelOf(Active(statics[7])), 4042u);
    EXPECT_EQ(LabelOf(Active(statics[8])), 0u);
    EXPECT_EQ(BoxText(dialog, kProbeFirstLimit), "4") << "the limit of Scratch(Any)";
    for (const int32_t column : {kProbeFirstLimit, kProbeFirstCount, kProbeFirstMark}) {
        // The second row's boxes at 2, 13 and 25 still exist and return an empty text; a missing
        // box would read "(none)".
        EXPECT_EQ(BoxText(dialog, column + 1), "") << column;
    }
}

TEST_F(FiberProbeScreensTest, ACountAtItsLimitPassesAndOneAboveFails)
{
    TDialogView& dialog = EndFaceResultDialog.Get();
    // Row 7: cladding defects up to 2 um, limit FiberScope 38.
    store.Set(kAreaFiberScope, 38, 3);
    // The limit is inclusive: 3 counted against a limit of 3 gives the pass mark 60019, and 4
    // gives 60018.
    ProbeTestResult().claddingDefect1 = 3;
    EXPECT_EQ(BoxText(dialog, kProbeFirstCount + 6), "3");
    EXPECT_EQ(BoxText(dialog, kProbeFirstMark + 6), "@@60019@@");
    ProbeTestResult().claddingDefect1 = 4;
    EXPECT_EQ(BoxText(dialog, kProbeFirstMark + 6), "@@60018@@");
    store.Set(kAreaFiberScope, 15, 1);
    EXPECT_EQ(BoxText(dialog, 0), "SM");
    store.Set(kAreaFiberScope, 16, 2);
    EXPECT_EQ(BoxText(dialog, 23), "APC");
}

TEST_F(FiberProbeScreensTest, ThresholdEditorsShowMillionthsAndWriteOneAtATime)
{
    TDialogView& dialog = EndFaceThresholdDialog.Get();
    ASSERT_EQ(dialog.GetCurrentPage()->controlCount, 4u);
    // The texts are kept before the change, so the rows that were not edited can be compared
    // without assuming their starting values.
    std::string before[4];
    for (int32_t row = 0; row < 4; ++row) {
        before[row] = FieldText(dialog, row);
    }
    auto* const second = dynamic_cast<TPopUp*>(dialog.GetControlAt(1));
    ASSERT_NE(second, nullptr);
    auto* const editor = dynamic_cast<TDeltaRotaryRB*>(second->GetPoppedView());
    ASSERT_NE(editor, nullptr);
    editor->GetDeltaOps()->set(1234500);
    EXPECT_EQ(editor->GetDeltaOps()->get(), 1234500);
    // The field text has a leading blank in front of the seven digits, so the comparison includes
    // it.
    EXPECT_EQ(FieldText(dialog, 1), " 1234500");
    for (const int32_t row : {0, 2, 3}) {
        EXPECT_EQ(FieldText(dialog, row), before[row]) << row;
    }
    // The thresholds are not part of the fixture's store, so they are put back to the default for
    // the tests that follow.
    SetEndFaceThresholds(kEndFaceDefaultThreshold, kEndFaceDefaultThreshold, kEndFaceDefaultThreshold,
                         kEndFaceDefaultThreshold);
}

} // namespace
