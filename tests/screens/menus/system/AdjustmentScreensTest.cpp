/*
 * Exercises the six-page OTDR adjustment dialog: which controls its pages share, which lines the
 * menu flags enable, and what each editor writes. The fixture finds a control by page and table
 * position, then unwraps its pop-up to reach the editor or list inside. Tests type digits or set
 * values there and look in the recorded gram sets, or in the filter service values, for the
 * result. Everything hangs on table positions, so moving a control within a page means changing
 * the indexes used here.
 */
#include "screens/menus/system/AdjustmentScreens.h"

#include "analysis/filters/FilterServiceSettings.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "screens/menus/ScreenDeclarations.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "support/screens/menus/SetupScreensTestSupport.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/StaticText.h"
#include "widgets/rotary/StepRadioButton.h"
#include "widgets/rotary/TouchPoppedDeltaRotaryRB.h"
#include "widgets/rotary/TouchPoppedRotaryRB.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using namespace lumidoc::screens::setup_test;
using lumidoc::screens::test::ScreenStackEmptier;

class AdjustmentScreensTest : public ::testing::Test {
protected:
    void SetUp() override { BuildScreenDeclarations(); }

    static const DialogPage& PageOf(int32_t page)
    {
        return OtdrAdjustmentDialog.Get().GetDescriptor()->pages[page];
    }
    // The index is a position in that page's own control table, so it has to stay below the page's
    // controlCount.
    static TView* Control(int32_t page, uint32_t index) { return PageOf(page).controls[index]; }
    static TView* PoppedOf(TView* field)
    {
        // A field that is not a pop-up gives null, and EditorOf passes that null through its own
        // cast. One ASSERT_NE in the test therefore catches both a wrong control and a wrong kind
        // of view.
        auto* popUp = dynamic_cast<TPopUp*>(field);
        return popUp != nullptr ? popUp->GetDescriptor()->views[0] : nullptr;
    }
    static TTouchPoppedDeltaRotaryRB* EditorOf(TView* field)
    {
        return dynamic_cast<TTouchPoppedDeltaRotaryRB*>(PoppedOf(field));
    }

    SetupGramScope grams;
    ScreenStackEmptier emptier;
};

TEST_F(AdjustmentScreensTest, PagesShareTheSwitchTheWavelengthLineAndTheButtons)
{
    TDialogView& dialog = OtdrAdjustmentDialog.Get();
    EXPECT_EQ(GetMenuView(MenuViewRole::OtdrAdjustmentDialog), &dialog);
    const DialogDescriptor& record = *dialog.GetDescriptor();
    EXPECT_EQ(record.pageWord, 0x60006u);
    EXPECT_EQ(record.labelId, 3015u);
    const uint32_t counts[6] = {15, 20, 18, 13, 20, 20};
    for (int32_t page = 0; page < 6; ++page) {
        EXPECT_EQ(PageOf(page).controlCount, counts[page]) << page;
        EXPECT_EQ(Control(page, 0), Control(0, 0)) << page;
        // Pages 3 and 5 put a control of their own in slot 1; on page 5 it is the FilterAdjust
        // button used further down.
        const bool wavelength = page != 3 && page != 5;
        EXPECT_EQ(Control(page, 1) == Control(0, 1), wavelength) << page;
    }
    // The two shared buttons close each page's table: slots 18 and 19 of 20 on page 4, slots 13
    // and 14 of 15 on page 0.
    EXPECT_EQ(Control(4, 18), Control(0, 13));
    EXPECT_EQ(Control(4, 19), Control(0, 14));
    // The selector reads its page from Menu 40, so writing 4 there is enough to choose page 4; the
    // dialog need not be open.
    SetGram(kAreaMenu, 40, 4);
    EXPECT_EQ(record.pageSelector(), 4);
}

TEST_F(AdjustmentScreensTest, QwjModeAlwaysSwitchesOn)
{
    auto* qwj = dynamic_cast<TStepRadioButton*>(Control(0, 6));
    ASSERT_NE(qwj, nullptr);
    // Asking for 0 must still record a 1, and no 0 may be recorded on the way.
    qwj->SetValue(0);
    EXPECT_TRUE(WasSet(kAreaSystem, 0, 1));
    EXPECT_FALSE(WasSet(kAreaSystem, 0, 0));
}

TEST_F(AdjustmentScreensTest, ConditionListsFollowTheirMenuFlags)
{
    for (const int32_t flag : {0, 1}) {
        for (const int32_t function : {69, 70, 71}) {
            // The three flags change together before any line is checked, so the test ties the
            // lines to the flags as a group.
            SetGram(kAreaMenu, function, flag);
        }
        for (const uint32_t line : {2u, 3u, 4u}) {
            EXPECT_EQ(Control(0, line)->IsEnabled() != 0, flag != 0) << line;
        }
    }
}

TEST_F(AdjustmentScreensTest, UnitNameListInstallsTheUnitTypes)
{
    auto* list = dynamic_cast<TTouchPoppedRotaryRB*>(PoppedOf(Control(0, 5)));
    ASSERT_NE(list, nullptr);
    SetGram(kAreaCalibrateOTDR, 2, 9);
    const int32_t index = list->GetSelectedIndex();
    EXPECT_EQ(list->GetItemCount(), 13);
    // An item's value need not equal its position, so the stored 9 is compared with the value at
    // the selected index and not with the index itself.
    EXPECT_EQ(list->GetItemValue(index), 9);
}

TEST_F(AdjustmentScreensTest, TypedValuesOutsideALineAreRefused)
{
    struct Case {
        int32_t page;
        uint32_t line;
        int32_t function;
        std::initializer_list<int16_t> refused;
        std::initializer_list<int16_t> accepted;
        int32_t value;
    };
    // The rows sit on either side of a limit. Function 154 refuses 11 and 51 but takes 12 and 50;
    // function 10 refuses 4096 and takes 4095. Digits are listed as typed, so {1, 2} is stored as
    // 12.
    const Case cases[] = {{4, 9, 153, {1}, {2}, 2},          // DcmDelay 2
                          {4, 10, 154, {1, 1}, {1, 2}, 12},  // DcmDelay 5
                          {4, 10, 154, {5, 1}, {5, 0}, 50},
                          {0, 8, 10, {4, 0, 9, 6}, {4, 0, 9, 5}, 4095}}; // AMP OFFSET1
    for (const Case& row : cases) {
        TTouchPoppedDeltaRotaryRB* editor = EditorOf(Control(row.page, row.line));
        ASSERT_NE(editor, nullptr) << row.function;
        TypeIntoEditor(*editor, row.refused);
        EXPECT_FALSE(AnySetOf(kAreaCalibrateOTDR, row.function)) << row.function;
        TypeIntoEditor(*editor, row.accepted);
        EXPECT_TRUE(WasSet(kAreaCalibrateOTDR, row.function, row.value)) << row.function;
        // Two rows use function 154. Without this, the 12 accepted in the first would make the
        // second row's check for no set at all fail.
        Grams().sets.clear();
    }
    // "DivisionIndex" has no typing box.
    TTouchPoppedDeltaRotaryRB* division = EditorOf(Control(5, 16));
    ASSERT_NE(division, nullptr);
    EXPECT_EQ(division->GetRange()->valueList, nullptr);
}

TEST_F(AdjustmentScreensTest, FilterRowsEditTheValuesTheAcquisitionReads)
{
    // RefIndex, AverageCount and MedianCount: Acquisition 74, 75 and 76.
    const struct {
        uint32_t line;
        int32_t function;
        std::initializer_list<int16_t> digits;
        int32_t value;
    } typed[] = {{3, 74, {2, 0, 4, 8}, 2048}, {6, 75, {1, 6}, 16}, {7, 76, {9}, 9}};
    for (const auto& row : typed) {
        TTouchPoppedDeltaRotaryRB* editor = EditorOf(Control(5, row.line));
        ASSERT_NE(editor, nullptr) << row.function;
        TypeIntoEditor(*editor, row.digits);
        EXPECT_TRUE(WasSet(kAreaAcquisition, row.function, row.value)) << row.function;
        // The editor's own value has to agree with the one it sent, so a set that left the display
        // behind would fail here.
        EXPECT_EQ(editor->GetValue(), row.value) << row.function;
    }
    // FilterAdjust: Acquisition 73.
    auto* filterAdjust = dynamic_cast<TStepRadioButton*>(Control(5, 1));
    ASSERT_NE(filterAdjust, nullptr);
    filterAdjust->SetValue(1);
    EXPECT_TRUE(WasSet(kAreaAcquisition, 73, 1));
    // MuraFilter and EpsilonCoefficient: the data filter's service values.
    GetFilterServiceValues().SetTwoPassPermission(0);
    auto* mura = dynamic_cast<TStepRadioButton*>(Control(5, 4));
    ASSERT_NE(mura, nullptr);
    // The permission was put to 0 above, so the 1 read next can only come from this button.
    mura->SetValue(1);
    EXPECT_EQ(GetFilterServiceValues().GetTwoPassPermission(), 1);
    TTouchPoppedDeltaRotaryRB* epsilon = EditorOf(Control(5, 5));
    ASSERT_NE(epsilon, nullptr);
    TypeIntoEditor(*epsilon, {1, 2, 5, 0});
    // The digits give 1250 thousandths, which read back as the factor 1.25.
    EXPECT_DOUBLE_EQ(GetFilterServiceValues().GetEpsilonFactor(), 1.25);
    // These two values are held by the filter service and not by a gram, so the test puts them to
    // 0 and 900 thousandths itself before it ends.
    mura->SetValue(0);
    GetFilterServiceValues().SetEpsilonFactorThousandths(900);
}

} // namespace
