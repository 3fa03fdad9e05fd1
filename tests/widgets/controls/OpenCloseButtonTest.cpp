// The open/close button's icon and its action, which toggles the detail rows
// and keeps the focus on the button in both PON analysis setup dialogs.

#include "widgets/controls/OpenCloseButton.h"

#include "menus/callbacks/DetailRowsToggle.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "support/widgets/DialogTestSupport.h"
#include "support/widgets/KeyedGramTestSupport.h"
#include "support/widgets/WidgetPaintTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::widgets::test;

// The button (200, 300)-(399, 339): the icon's columns 367 to 399; its top
// row 318, or 321 pressed.
constexpr int32_t kIconLeft = 367;
constexpr int32_t kIconTop = 318;
// Column 383, the centre of the icon's 33 columns and the place of the triangle's tip.
constexpr int32_t kIconMiddle = kIconLeft + 16;

// Gives each test a button descriptor whose action toggles the detail rows. The keyed grams live
// as long as the fixture: the action writes its setting there, and the drawn triangle follows it.
class OpenCloseButtonTest : public WidgetScreenTest {
protected:
    OpenCloseButtonTest()
    {
        descriptor.common.typeCode = kTypeActionButton;
        descriptor.common.labelId = kTestMessageFirst; // "AAAAA", 40 wide
        descriptor.common.eventMask = 0x100;
        descriptor.common.topLeft = PackPoint(200, 300);
        descriptor.common.bottomRight = PackPoint(399, 339);
        descriptor.preset = {-1, -1, 0, 0, 0};
        descriptor.action = ToggleDetailRows;
    }
    // The registered views are locals of a test body and are already gone at this point, so their
    // pointers must not stay in the registry for the next test.
    void TearDown() override { ClearMenuViews(); }

    // The first row of the column painted in the icon's rows.
    static int32_t FirstPaintedRow(int32_t x)
    {
        // Looks down all 40 rows of the button. 255 is an unpainted pixel, and -1 means the column
        // is empty.
        for (int32_t y = 300; y <= 339; ++y) {
            if (WidgetPixel(x, y) != 255) {
                return y;
            }
        }
        return -1;
    }

    KeyedGramScope grams;
    ButtonDescriptor descriptor{};
};

TEST_F(OpenCloseButtonTest, ClosedRowsShowTheDownwardTriangleOverItsShadow)
{
    TOpenCloseButton button(&descriptor, 0, nullptr);
    button.Draw();
    const uint8_t icon = SchemeColour(WidgetSchemeColour::IconFill);
    // The tip is in row 318 + 15 = 333. The shadow's dark half is checked one column further right
    // and five rows lower, outside the triangle itself.
    EXPECT_EQ(WidgetPixel(kIconMiddle, kIconTop + 15), icon) << "the tip";
    EXPECT_EQ(WidgetPixel(kIconLeft + 1, kIconTop + 6), SchemeColour(WidgetSchemeColour::LightEdge))
        << "the shadow's light half";
    EXPECT_EQ(WidgetPixel(kIconMiddle + 1, kIconTop + 20), SchemeColour(WidgetSchemeColour::DarkEdge))
        << "the shadow's dark half";
    EXPECT_EQ(WidgetPixel(kIconLeft + 1, kIconTop + 4), SchemeColour(WidgetSchemeColour::LightEdge))
        << "the bar beside the triangle";
    EXPECT_EQ(FirstPaintedRow(kIconLeft + 1), kIconTop);
    // The label ends where the icon begins.
    const PaintedEdges label = FindColour(static_cast<uint8_t>(GetWidgetStyle(41)->GetColorPair(0).foreground), 200,
                                          300, 366, 339);
    // The label is set against the icon: 5 glyphs of 8 pixels cover columns 327 to 366, and the
    // icon starts at 367.
    EXPECT_EQ(label.right, kIconLeft - 1);
    EXPECT_EQ(label.left, kIconLeft - 40);
}

TEST_F(OpenCloseButtonTest, TheActionOpensTheRowsAndTheUpwardTriangleStandsOnItsBar)
{
    TOpenCloseButton button(&descriptor, 0, nullptr);
    EXPECT_EQ(button.RunAction(), 0);
    ASSERT_EQ(KeyedGrams().sets.size(), 1u);
    // The stored value goes from closed to 1, which opens the rows.
    EXPECT_EQ(KeyedGrams().sets[0], (KeyedGramSet{kAreaAcquisition, 84, 1}));
    // The button was built while the rows were closed, so the upward triangle shows that the
    // setting is read when drawing and not kept from construction.
    button.Draw();
    EXPECT_EQ(WidgetPixel(kIconMiddle, kIconTop + 1), SchemeColour(WidgetSchemeColour::IconFill)) << "the tip";
    // With the rows open the top of the icon is empty beside the tip, since the bar has moved to
    // the bottom, at row 336.
    EXPECT_EQ(WidgetPixel(kIconLeft + 1, kIconTop + 2), 255);
    EXPECT_EQ(WidgetPixel(kIconLeft + 1, kIconTop + 18), SchemeColour(WidgetSchemeColour::DarkEdge)) << "the bar";
    button.RunAction();
    // A second run writes 0, so the action inverts the current value and does not simply set it.
    EXPECT_EQ(KeyedGrams().sets.back(), (KeyedGramSet{kAreaAcquisition, 84, 0}));
}

TEST_F(OpenCloseButtonTest, PressedTheIconSinksThreePixelsOntoAThinBar)
{
    TOpenCloseButton button(&descriptor, 0, nullptr);
    button.HandleEvent(UiEvent{0, 0x100, 0});
    // The remaining checks make sense just for a pressed button, so the test stops here if the
    // event was not taken.
    ASSERT_EQ(button.IsPressed(), 1);
    button.DrawFocused();
    // Row 321 in place of 318. The tip moves by the same three rows, from 333 to 336.
    EXPECT_EQ(FirstPaintedRow(kIconLeft + 1), kIconTop + 3);
    EXPECT_EQ(WidgetPixel(kIconMiddle, kIconTop + 18), SchemeColour(WidgetSchemeColour::IconFill))
        << "the tip, 3 lower";
    // Bar rows 321 and 322, the shadow from row 323.
    EXPECT_EQ(WidgetPixel(kIconLeft, kIconTop + 4), SchemeColour(WidgetSchemeColour::LightEdge));
    EXPECT_EQ(WidgetPixel(kIconLeft + 31, kIconTop + 5), SchemeColour(WidgetSchemeColour::DarkEdge));
    // DrawFocused was called, yet the pressed look wins and leaves the outline out.
    EXPECT_EQ(FindColour(SchemeColour(WidgetSchemeColour::FocusOutline), 200, 300, 399, 339).left, -1)
        << "no focus outline while pressed";
}

TEST_F(OpenCloseButtonTest, FixedColoursGiveABlackLabelAndPaletteIconColours)
{
    // Display setting 32 with the value 3 turns the fixed colours on, and it has to be in place
    // before the button is drawn.
    KeyedGrams().Put(kAreaDisplay, 32, 3);
    TOpenCloseButton button(&descriptor, 0, nullptr);
    button.Draw();
    // Column 347 lies inside the label, which covers 327 to 366.
    EXPECT_EQ(WidgetPixel(kIconLeft - 20, 320), 0) << "the label";
    // A pixel within the triangle, three rows above the tip. It changes from 215 to 172 when the
    // button is drawn focused.
    EXPECT_EQ(WidgetPixel(kIconMiddle, kIconTop + 12), 215);
    EXPECT_EQ(WidgetPixel(kIconLeft + 5, kIconTop), SchemeColour(WidgetSchemeColour::DarkEdge)) << "the top edge";
    button.DrawFocused();
    EXPECT_EQ(WidgetPixel(kIconMiddle, kIconTop + 12), 172) << "focused";
    EXPECT_NE(FindColour(SchemeColour(WidgetSchemeColour::FocusOutline), 360, 300, 399, 339).left, -1)
        << "the focus outline";
}

TEST_F(OpenCloseButtonTest, TheActionFocusesTheButtonOnEveryPageOfBothDialogs)
{
    TOpenCloseButton button(&descriptor, 0, nullptr);
    // Three controls each, on two pages for the closed dialog and three for the open one.
    DialogFixture closed{3, 2};
    DialogFixture open{3, 3};
    // The button is control 2 of the closed dialog's pages and control 1 of the open one's.
    closed.pointers[2] = &button;
    open.pointers[1] = &button;
    // The page shown is the last one, so the focus found on page 0 below proves that hidden pages
    // are changed too.
    open.currentPage = 2;
    TDialogView closedView(&closed.descriptor, nullptr);
    TDialogView openView(&open.descriptor, nullptr);
    // The action is given nothing but the descriptor, so it can reach the dialogs and the button
    // just through these registered roles.
    RegisterMenuView(MenuViewRole::PonAnalysisSetupDialog, &closedView);
    RegisterMenuView(MenuViewRole::PonAnalysisSetupDetailDialog, &openView);
    RegisterMenuView(MenuViewRole::PonDetailButton, &button);
    ToggleDetailRows(&descriptor);
    // The focus is stored as the button's index within the dialog, which is why the same button
    // gives 2 here and 1 in the open dialog.
    EXPECT_EQ(closed.focus[0], 2);
    EXPECT_EQ(closed.focus[1], 2);
    EXPECT_EQ(open.focus[0], 1);
    EXPECT_EQ(open.focus[2], 1);
    EXPECT_EQ(open.currentPage, 2) << "the page shown stays";
}

} // namespace
