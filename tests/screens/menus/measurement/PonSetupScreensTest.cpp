/*
 * Checks the PON and fault locator setup dialogs and the per-wavelength dialogs they open, mainly
 * which control a grid cell shows and whether it is enabled. Tests seed grams, then look up cells
 * by page, row and column through Cell, which sees through switchers to the child on show.
 * PoppedOf, LastRatio and TextOf turn that cell into something comparable: a popped dialog, a
 * list's last value or a text. Because the active child depends on the grams, a cell has to be
 * looked up again after a gram changes.
 */
#include "screens/menus/measurement/PonSetupScreens.h"

#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/measurement/DetailSetupScreens.h"
#include "screens/menus/measurement/FaultLocatorScreens.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "support/screens/menus/SetupScreensTestSupport.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/PlaceholderControls.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/Switcher.h"
#include "widgets/controls/TextBox.h"
#include "widgets/rotary/TouchPoppedRotaryRB.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace lumidoc::screens::setup_test;
using lumidoc::screens::test::ScreenStackEmptier;
using lumidoc::screens::test::ScreenTextScope;

constexpr int32_t kAcq = kAreaAcquisition;

class PonSetupScreensTest : public ::testing::Test {
protected:
    void SetUp() override { BuildScreenDeclarations(); }

    static const DialogPage& PageOf(TDialogView& dialog, int32_t page)
    {
        return dialog.GetDescriptor()->pages[page];
    }
    // The control in a focus-grid cell, a switcher answering with the child
    // it shows.
    static TView* Cell(TDialogView& dialog, int32_t page, uint32_t row, uint32_t column)
    {
        const DialogPage& record = PageOf(dialog, page);
        // The grid is stored column by column, with the number of rows in the upper 16 bits of
        // gridSize. A gridSize of 0x00090003 would mean 9 rows, so row 3 of column 2 is entry 2 *
        // 9 + 3 = 21.
        TView* view = record.grid[column * (record.gridSize >> 16) + row];
        if (auto* switcher = dynamic_cast<TSwitcher*>(view)) {
            return switcher->GetActiveChild();
        }
        return view;
    }
    static TView* PoppedOf(TView* field)
    {
        // A null field or a control that is not a pop-up gives null, and of a pop-up only the
        // first view is looked at.
        auto* popUp = dynamic_cast<TPopUp*>(field);
        return popUp != nullptr ? popUp->GetDescriptor()->views[0] : nullptr;
    }
    // The last value of the ratio list a cell pops, or -1 for a hidden cell.
    static int32_t LastRatio(TView* cell)
    {
        // Hidden cells are told apart from wrong ones: -1 means hidden on purpose, while 0 means a
        // visible cell that pops no ratio list. The expected values hold no 0, so a wrong control
        // cannot pass.
        if (dynamic_cast<THiddenControl*>(cell) != nullptr) {
            return -1;
        }
        auto* list = dynamic_cast<TTouchPoppedRotaryRB*>(PoppedOf(cell));
        return list != nullptr ? list->GetItemValue(list->GetItemCount() - 1) : 0;
    }
    static int32_t IndexOf(const DialogPage& page, const TView* control)
    {
        // The result is the position in the page's control list, which is what focusIndex holds,
        // and not the position in the focus grid.
        for (uint32_t at = 0; at < page.controlCount; ++at) {
            if (page.controls[at] == control) {
                return static_cast<int32_t>(at);
            }
        }
        return -1;
    }
    static std::string TextOf(TView* view)
    {
        // A view that is not a TControl reads as an empty string, so comparing it with an expected
        // text fails without a crash.
        auto* control = dynamic_cast<TControl*>(view);
        return control != nullptr ? std::string(control->GetValueText()) : std::string();
    }

    SetupGramScope grams;
    ScreenTextScope texts;
    ScreenStackEmptier emptier;
};

TEST_F(PonSetupScreensTest, RatioPopUpsFollowTheSplitterStages)
{
    struct Case {
        TDialogView* dialog;
        int32_t stages;
        int32_t single, first, second;
    };
    // One stage shows a single ratio list in row 1 that ends at 128. Two stages hide it and show
    // two lists in row 2, at columns 0 and 2, that each end at 64. Stage value 0 hides all three.
    const Case cases[] = {{&PonAnalysisSetupDialog.Get(), 2, -1, 64, 64},
                          {&PonAnalysisSetupClosedDialog.Get(), 1, 128, -1, -1},
                          {&FaultLocatorAnalysisSetupDialog.Get(), 0, -1, -1, -1},
                          {&FaultLocatorAnalysisSetupClosedDialog.Get(), 2, -1, 64, 64}};
    for (const Case& c : cases) {
        SetGram(kAcq, 80, c.stages);
        EXPECT_EQ(LastRatio(Cell(*c.dialog, 0, 1, 0)), c.single) << c.stages;
        EXPECT_EQ(LastRatio(Cell(*c.dialog, 0, 2, 0)), c.first) << c.stages;
        EXPECT_EQ(LastRatio(Cell(*c.dialog, 0, 2, 2)), c.second) << c.stages;
    }
    // The fault locator's "None" greys "Direction"; module type 9 greys its
    // stage choice, which the PON dialog keeps.
    TDialogView& locator = FaultLocatorAnalysisSetupDialog.Get();
    SetGram(kAcq, 80, 0);
    EXPECT_EQ(Cell(locator, 0, 0, 2)->IsEnabled(), 0);
    EXPECT_NE(Cell(PonAnalysisSetupDialog.Get(), 0, 0, 2)->IsEnabled(), 0);
    SetGram(kAreaCalibrateOTDR, 2, 9);
    EXPECT_EQ(Cell(locator, 0, 0, 0)->IsEnabled(), 0);
    EXPECT_NE(Cell(PonAnalysisSetupDialog.Get(), 0, 0, 0)->IsEnabled(), 0);
    // Another module type must bring the stage choice back, which proves that the type caused the
    // greying and not the stage value, still 0 here.
    SetGram(kAreaCalibrateOTDR, 2, 5);
    EXPECT_NE(Cell(locator, 0, 0, 0)->IsEnabled(), 0);
}

TEST_F(PonSetupScreensTest, DetailButtonMovesOnlyThePonFocus)
{
    TDialogView& closed = PonAnalysisSetupClosedDialog.Get();
    TDialogView& open = PonAnalysisSetupDialog.Get();
    auto* button = dynamic_cast<TActionButton*>(Cell(closed, 0, 3, 2));
    ASSERT_NE(button, nullptr);
    // The closed dialog and page 1 of the open one hold the same button object, so either dialog
    // can be used to run it.
    EXPECT_EQ(Cell(open, 1, 3, 2), button);
    const ControlCallbackRecord* labels = button->GetDescriptor()->callbacks;
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->labelIds[labels->labelSelector()], 4613u); // "Open Detail"

    // The action is called straight from the descriptor, without an event. It has to toggle the
    // gram, and the label selector must then pick the other id by itself.
    button->GetDescriptor()->action(button->GetDescriptor());
    EXPECT_TRUE(WasSet(kAcq, 84, 1));
    EXPECT_EQ(labels->labelIds[labels->labelSelector()], 4614u); // "Close Detail"
    for (int32_t page = 0; page < 2; ++page) {
        // The expected index is looked up per page, since the button need not have the same
        // position in both control lists. Both pages are checked because either one may be shown
        // next.
        EXPECT_EQ(*PageOf(open, page).focusIndex, IndexOf(PageOf(open, page), button)) << page;
    }

    // The locator has its own button with its own action. It toggles the same gram, now from 1
    // back to 0, but must leave the focus of its pages where it was, which the zeros set
    // beforehand make visible.
    TDialogView& locator = FaultLocatorAnalysisSetupDialog.Get();
    auto* locatorButton = dynamic_cast<TActionButton*>(Cell(locator, 0, 3, 2));
    ASSERT_NE(locatorButton, nullptr);
    EXPECT_NE(locatorButton, button);
    *PageOf(locator, 0).focusIndex = 0;
    *PageOf(locator, 1).focusIndex = 0;
    locatorButton->GetDescriptor()->action(locatorButton->GetDescriptor());
    EXPECT_TRUE(WasSet(kAcq, 84, 0));
    EXPECT_EQ(*PageOf(locator, 0).focusIndex, 0);
    EXPECT_EQ(*PageOf(locator, 1).focusIndex, 0);
}

TEST_F(PonSetupScreensTest, AutoRangeWithASplitterGreysTheAveraging)
{
    for (TDialogView* dialog : {&PonAnalysisSetupDialog.Get(), &FaultLocatorAnalysisSetupDialog.Get()}) {
        for (const int32_t stages : {0, 1}) {
            // Gram 20 stays at 1 throughout, so only the stage count varies: 0 leaves both
            // averaging cells enabled and 1 disables them.
            SetGram(kAcq, 20, 1);
            SetGram(kAcq, 80, stages);
            EXPECT_EQ(Cell(*dialog, 0, 7, 0)->IsEnabled() != 0, stages == 0) << stages; // unit
            EXPECT_EQ(Cell(*dialog, 0, 8, 0)->IsEnabled() != 0, stages == 0) << stages; // times
        }
    }
}

TEST_F(PonSetupScreensTest, LocatorRowsFollowTheWavelengthsAndTheMultiTraceView)
{
    TDialogView& locator = FaultLocatorAnalysisSetupDialog.Get();
    // These are lambdas and not stored pointers because a switcher in the cell may show another
    // child after each SetGram.
    const auto wavelength = [&] { return Cell(locator, 0, 3, 0); };
    const auto ior = [&] { return Cell(locator, 1, 4, 0); };
    const auto level = [&] { return Cell(locator, 1, 6, 0); };
    // With slot 1 at 0xFFFF there is no second wavelength, so the rows stay single controls and do
    // not become summaries.
    SetGram(kAcq, 85, 0xFFFF, 1);
    EXPECT_EQ(dynamic_cast<TTextPopUp*>(ior()), nullptr);
    EXPECT_EQ(dynamic_cast<TTextPopUp*>(level()), nullptr);

    // Slots 0 and 1 now hold codes 3 and 5 and slot 2 is empty. Two wavelengths are enough to turn
    // the three rows into summaries, and their names are joined by a slash in slot order.
    SetGram(kAcq, 85, 3, 0);
    SetGram(kAcq, 85, 5, 1);
    SetGram(kAcq, 85, 0xFFFF, 2);
    SetGram(kAcq, 40, 146800);
    const std::pair<TView*, TView*> summaries[] = {{wavelength(), &WavelengthSelectDialog.Get()},
                                                    {ior(), &IorDialog.Get()},
                                                    {level(), &BackscatterLevelDialog.Get()}};
    for (const auto& [row, dialog] : summaries) {
        EXPECT_NE(dynamic_cast<TTextPopUp*>(row), nullptr);
        // PoppedOf casts to TPopUp, so a text pop-up must also be one for its dialog to be found
        // here.
        EXPECT_EQ(PoppedOf(row), dialog);
    }
    EXPECT_EQ(TextOf(wavelength()), "SM 1310nm/SM 1550nm");

    // The multi-trace view: single controls again, "Auto" averaging.
    SetGram(kAreaMenu, 21, 13);
    SetGram(kAcq, 96, 1);
    EXPECT_EQ(dynamic_cast<TTextPopUp*>(wavelength()), nullptr);
    EXPECT_NE(dynamic_cast<TTouchPoppedRotaryRB*>(PoppedOf(wavelength())), nullptr);
    EXPECT_EQ(dynamic_cast<TTextPopUp*>(ior()), nullptr);
    EXPECT_EQ(dynamic_cast<TTextPopUp*>(level()), nullptr);
    for (const auto& [row, column] : {std::pair{7u, 0u}, {8u, 0u}, {8u, 2u}}) {
        // The type is checked as well as the text: the cells must show plain text boxes, not
        // editors that happen to read "Auto".
        EXPECT_NE(dynamic_cast<TTextBox*>(Cell(locator, 0, row, column)), nullptr) << row;
        EXPECT_EQ(TextOf(Cell(locator, 0, row, column)), "Auto") << row;
    }
}

TEST_F(PonSetupScreensTest, PerWavelengthRowsFollowTheSlots)
{
    // Only the first slot is in use, so row 0 must be enabled and the three other rows must read
    // "Off" and be disabled.
    SetGram(kAcq, 85, 3, 0);
    for (int32_t slot = 1; slot < 4; ++slot) {
        SetGram(kAcq, 85, 0xFFFF, slot);
    }
    for (TDialogView* dialog : {&IorDialog.Get(), &BackscatterLevelDialog.Get()}) {
        const DialogPage& page = PageOf(*dialog, 0);
        // The eight controls are four rows of two: control 2 * row shows the text and control 2 *
        // row + 1 is the entry. Row 3 therefore uses controls 6 and 7.
        ASSERT_EQ(page.controlCount, 8u);
        EXPECT_NE(page.controls[1]->IsEnabled(), 0);
        for (uint32_t row = 1; row < 4; ++row) {
            EXPECT_EQ(TextOf(page.controls[2 * row]), "Off") << row;
            EXPECT_EQ(page.controls[2 * row + 1]->IsEnabled(), 0) << row;
        }
    }
    // The IOR rows pop the Detail dialog's editors themselves.
    for (int32_t slot = 0; slot < 4; ++slot) {
        // Comparing addresses proves that the editors are shared with the Detail dialog, so a
        // change to one of them affects both places.
        EXPECT_EQ(PoppedOf(PageOf(IorDialog.Get(), 0).controls[2 * slot + 1]), &GetDetailIorEditor(slot));
        EXPECT_EQ(PoppedOf(PageOf(BackscatterLevelDialog.Get(), 0).controls[2 * slot + 1]),
                  &GetDetailBackscatterEditor(slot));
    }
    // Wavelength 4 waits for its menu flag, whatever the other slots hold.
    const DialogPage& choices = PageOf(WavelengthSelectDialog.Get(), 0);
    ASSERT_EQ(choices.controlCount, 4u);
    // Slots 1 to 3 get codes 4, 5 and 6, so no slot is empty and only the menu flag can keep the
    // fourth choice disabled.
    for (int32_t slot = 1; slot < 4; ++slot) {
        SetGram(kAcq, 85, 3 + slot, slot);
    }
    SetGram(kAreaMenu, 65, 0);
    EXPECT_EQ(choices.controls[3]->IsEnabled(), 0);
    SetGram(kAreaMenu, 65, 1);
    EXPECT_NE(choices.controls[3]->IsEnabled(), 0);
}

} // namespace
