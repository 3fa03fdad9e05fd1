// The arrow, picture and erase/deselect dialogs, and moving the focus of
// every page to one control.

#include "widgets/dialogs/ArrowOperateDialogView.h"
#include "widgets/dialogs/BitmapImageDialogView.h"
#include "widgets/dialogs/EraseDeselectDialogView.h"

#include "support/widgets/DialogTestSupport.h"
#include "support/widgets/WidgetPaintTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::widgets::test;

// Differs from 255, the value read back where a dialog has blanked the screen, so an untouched
// pixel cannot pass for a blanked one.
constexpr uint8_t kExtraDialogBehind = 77;
constexpr uint16_t kExtraDialogExec = 0x100;

// Declared after the views of a test: empties the stack before they go.
struct ExtraDialogStackCloser {
    // Needed because declaring the deleted copy constructor suppresses the implicit default one.
    // Copying is barred so that the stack is emptied once, at the end of the owning scope.
    ExtraDialogStackCloser() = default;
    ExtraDialogStackCloser(const ExtraDialogStackCloser&) = delete;
    ExtraDialogStackCloser& operator=(const ExtraDialogStackCloser&) = delete;
    ~ExtraDialogStackCloser() { EmptyTestMenus(); }
};

// Each test starts with an empty menu stack, so a check on the top view sees just what that test
// opened.
class ExtraDialogViewsTest : public WidgetScreenTest {
protected:
    void SetUp() override
    {
        WidgetScreenTest::SetUp();
        EmptyTestMenus();
    }

    // Covers the pixel (300, 300) that the tests sample, so a later 255 there must come from the
    // dialog's own drawing.
    static void PaintBehindTheDialog() { WidgetPlane()->FillRect(100, 100, 500, 400, kExtraDialogBehind); }
};

// EXEC has two meanings here. With no item touched since opening, its release closes the dialog;
// once a touch has hit a control, the release goes to the current control and the dialog stays
// open.
TEST_F(ExtraDialogViewsTest, ArrowDialogHardExecClosesUntilATouchHitsAnItem)
{
    DialogFixture fixture{4};
    CArrowOperateDialogView view(&fixture.descriptor);
    const ExtraDialogStackCloser closer;
    view.Open(0);
    ASSERT_EQ(GetMenuManager().GetTopView(), &view);
    // Opening can leave entries in the log, so it is cleared before the events under test.
    fixture.controls[0].log.clear();
    EXPECT_EQ(view.HandleEvent(DialogEvent(1, kExtraDialogExec)), kExtraDialogExec);
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr) << "hard EXEC closes";
    EXPECT_EQ(fixture.controls[0].log, "");

    view.Open(0);
    fixture.controls[0].log.clear();
    HitResult result{};
    // The hit test is what switches the mode: it sets the touch-selected flag that the next EXEC
    // release looks at.
    ASSERT_NE(view.HitTest(150, 160, &result), nullptr) << "on control 0";
    EXPECT_EQ(view.GetTouchSelected(), 1);
    view.HandleEvent(DialogEvent(0, kExtraDialogExec));
    EXPECT_EQ(fixture.controls[0].log, "") << "a press does nothing";
    view.HandleEvent(DialogEvent(1, kExtraDialogExec));
    // The release is sent twice to show that the flag is not used up: each one adds an X and
    // neither closes the dialog.
    view.HandleEvent(DialogEvent(1, kExtraDialogExec));
    EXPECT_EQ(fixture.controls[0].log, "XX") << "the current control executes";
    EXPECT_EQ(GetMenuManager().GetTopView(), &view);

    // A current control without the EXEC bit is not executed.
    fixture.controls[0].mask = 0x200;
    // The control now takes 0x200 alone, so EXEC is withheld from it and the log keeps its two
    // entries.
    view.HandleEvent(DialogEvent(1, kExtraDialogExec));
    EXPECT_EQ(fixture.controls[0].log, "XX");
    fixture.controls[0].mask = kExtraDialogExec;

    // The view must leave the stack and be opened again, since it is opening that resets the flag.
    // EXEC then closes it as at the start.
    EmptyTestMenus();
    view.Open(0);
    EXPECT_EQ(view.GetTouchSelected(), 0) << "reopening starts over";
    view.HandleEvent(DialogEvent(1, kExtraDialogExec));
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
}

// The page order of the controls is the contract: index 0 is up, 1 right, 2 left and 3 down. The
// event code tells the axis and the sign of the value tells the side, so 0x400 with -1 lands on
// control 1 and 0x800 with -3 on control 3.
TEST_F(ExtraDialogViewsTest, ArrowKeysReachUpRightLeftDownInPageOrder)
{
    struct Case {
        uint16_t bits;
        int16_t value;
        size_t control;
    };
    // The right key steps -1 and the left key +1 (the up and down keys +3
    // and -3): each reaches the control on its side.
    const Case cases[] = {
        {0x400, -1, 1}, {0x400, 1, 2}, {0x800, 1, 0}, {0x800, -1, 0}, {0x800, -3, 3},
    };
    DialogFixture fixture{4};
    CArrowOperateDialogView view(&fixture.descriptor);
    const ExtraDialogStackCloser closer;
    view.Open(0);
    for (const Case& item : cases) {
        // All logs are emptied before each case, because three of the cases share control 0 and an
        // older H would hide a missing one.
        for (RecordingControl& control : fixture.controls) {
            control.log.clear();
        }
        EXPECT_EQ(view.HandleEvent(DialogEvent(1, item.bits, item.value)), item.bits);
        EXPECT_EQ(fixture.controls[item.control].log, "H") << item.bits << " " << item.value;
        // The control does not get the arrow itself. The dialog hands it an EXEC release with
        // value 0, so a plain button works without knowing about arrows.
        EXPECT_EQ(fixture.controls[item.control].lastEvent.code, kExtraDialogExec);
        EXPECT_EQ(fixture.controls[item.control].lastEvent.value, 0);
        EXPECT_EQ(fixture.controls[item.control].lastEvent.phase, 1);
    }
    // The knob and presses do nothing.
    fixture.controls[0].log.clear();
    // Arrows act in phase 1, so the same 0x800 step sent with phase 0 is ignored.
    view.HandleEvent(DialogEvent(1, 0x200, 1));
    view.HandleEvent(DialogEvent(0, 0x800, 1));
    EXPECT_EQ(fixture.controls[0].log, "");
}

// With two controls, just up (0) and right (1) exist. Down would need index 3 and left index 2, so
// the dialog must check the count before it looks up a control.
TEST_F(ExtraDialogViewsTest, ArrowDialogWithFewerControlsHandsArrowsOnlyToThoseItHas)
{
    DialogFixture fixture{2};
    CArrowOperateDialogView view(&fixture.descriptor);
    const ExtraDialogStackCloser closer;
    view.Open(0);
    fixture.controls[0].log.clear();
    fixture.controls[1].log.clear();
    // The key is still reported as handled although no control received it.
    EXPECT_EQ(view.HandleEvent(DialogEvent(1, 0x800, -3)), 0x800u);
    EXPECT_EQ(view.HandleEvent(DialogEvent(1, 0x400, 1)), 0x400u);
    EXPECT_EQ(fixture.controls[0].log + fixture.controls[1].log, "");
    view.HandleEvent(DialogEvent(1, 0x400, -1));
    EXPECT_EQ(fixture.controls[1].log, "H");
}

TEST_F(ExtraDialogViewsTest, ArrowDialogTouchOnEmptyScreenClosesAndDrawsFrameless)
{
    DialogFixture fixture{4};
    CArrowOperateDialogView view(&fixture.descriptor);
    const ExtraDialogStackCloser closer;
    HitResult result{};
    // A touch that meets no control is answered by the dialog itself with the close action, and
    // the touch-selected flag stays 0, so the following EXEC release would close it.
    EXPECT_EQ(view.HitTest(700, 550, &result), &view);
    EXPECT_EQ(result.action, kHitCloseBox);
    EXPECT_EQ(view.GetTouchSelected(), 0);

    PaintBehindTheDialog();
    view.Draw();
    EXPECT_EQ(WidgetPixel(300, 300), 255) << "no panel";
    // The focused control is still drawn, although the panel is not.
    EXPECT_EQ(fixture.controls[0].log, "F");
}

// Closing takes two steps: a touch in the corner arms it, and the EXEC release then hides the
// picture. The view stays on the stack, blank and deaf to touches, until it is opened again.
TEST_F(ExtraDialogViewsTest, PictureCloseCornerBlanksWithoutClosingUntilReopened)
{
    DialogFixture fixture{1};
    CBitmapImageDialogView view(&fixture.descriptor, nullptr);
    const ExtraDialogStackCloser closer;
    view.Open(0);
    // An ordinary touch keeps the corner unarmed: EXEC goes to the dialog.
    view.HitTest(150, 160, nullptr);
    view.HandleEvent(DialogEvent(1, kExtraDialogExec));
    EXPECT_EQ(view.GetImageShown(), 1);

    HitResult result{};
    EXPECT_EQ(view.HitTest(495, 95, &result), &view);
    EXPECT_EQ(result.action, kHitItemSelected);
    // The close flag stays 0 so that the caller does not take the corner for an ordinary close
    // box.
    EXPECT_EQ(result.closeFlag, 0);
    EXPECT_EQ(view.HandleEvent(DialogEvent(1, kExtraDialogExec)), kExtraDialogExec);
    EXPECT_EQ(view.GetImageShown(), 0);
    // The release uses up the armed state, so a second EXEC would not count as another corner
    // touch.
    EXPECT_EQ(view.GetCloseTouched(), 0);
    EXPECT_EQ(GetMenuManager().GetTopView(), &view) << "still open";

    PaintBehindTheDialog();
    fixture.controls[0].log.clear();
    view.Draw();
    EXPECT_EQ(WidgetPixel(300, 300), 255) << "blank";
    EXPECT_EQ(fixture.controls[0].log, "");
    EXPECT_EQ(view.HitTest(150, 160, &result), nullptr) << "touches pass through";
    // Even the corner is dead while the picture is hidden, so it cannot be armed again.
    EXPECT_EQ(view.HitTest(495, 95, &result), nullptr);

    EmptyTestMenus();
    view.Open(0);
    EXPECT_EQ(view.GetImageShown(), 1);
    EXPECT_NE(view.HitTest(150, 160, &result), nullptr);
    view.Draw();
    EXPECT_NE(WidgetPixel(300, 300), 255) << "the panel again";
}

TEST_F(ExtraDialogViewsTest, PictureDialogIsNeverShownBehindAnotherView)
{
    DialogFixture fixture{1};
    CBitmapImageDialogView view(&fixture.descriptor, nullptr);
    const ExtraDialogStackCloser closer;
    // Drawn normally first, so that the 255 read later shows the panel being wiped and not just
    // missing.
    view.Draw();
    EXPECT_NE(WidgetPixel(300, 300), 255);
    fixture.controls[0].log.clear();
    view.DrawSelected();
    EXPECT_EQ(WidgetPixel(300, 300), 255);
    EXPECT_EQ(fixture.controls[0].log, "");
}

// What the callback saw and what it should answer: calls counts its runs, and keep is the value it
// passes to the dialog.
struct DeselectRecord {
    int32_t calls = 0;
    uint8_t keep = 1;
};

// The callback is a plain function and carries no state, so the record lives here. It outlasts a
// test, so a test has to set it before use.
DeselectRecord& Deselects()
{
    static DeselectRecord record;
    return record;
}

// The answer goes back through the dialog's flag, not a return value: 0 makes the dialog erase
// itself, 1 lets it draw as selected.
void RecordDialogDeselect(CEraseDeselectDialogView* dialog)
{
    ++Deselects().calls;
    dialog->SetDrawWhenSelected(Deselects().keep);
}

TEST_F(ExtraDialogViewsTest, EraseDeselectDialogErasesWhenItsCallbackSaysSo)
{
    DialogFixture fixture{1};
    // Without a callback: a plain dialog.
    CEraseDeselectDialogView plain(&fixture.descriptor, nullptr);
    plain.DrawSelected();
    EXPECT_EQ(fixture.controls[0].log, "S");
    EXPECT_NE(WidgetPixel(300, 300), 255);

    // Zero calls, and keep at 0, so the callback will ask for erasing.
    Deselects() = {0, 0};
    CEraseDeselectDialogView view(&fixture.descriptor, RecordDialogDeselect);
    fixture.controls[0].log.clear();
    // The callback runs before anything is painted. As it clears the flag, the control is not
    // drawn at all.
    view.DrawSelected();
    EXPECT_EQ(Deselects().calls, 1);
    EXPECT_EQ(fixture.controls[0].log, "");
    EXPECT_EQ(WidgetPixel(300, 300), 255) << "erased";

    // The next normal drawing sets the flag again; a callback keeping it
    // lets the selected drawing through.
    view.Draw();
    EXPECT_EQ(view.GetDrawWhenSelected(), 1);
    Deselects().keep = 1;
    fixture.controls[0].log.clear();
    view.DrawSelected();
    EXPECT_EQ(fixture.controls[0].log, "S");
}

// Pages 0 and 2 share the fixture's three controls, while page 1 holds just the other one.
// Focusing control 2 must therefore set index 2 on the two outer pages and leave page 1 alone.
TEST_F(ExtraDialogViewsTest, FocusControlOnAllPagesFocusesItWhereverItIsAndKeepsThePage)
{
    DialogFixture fixture{3, 3};
    RecordingControl other;
    std::array<TView*, 1> otherControls{&other};
    fixture.pages[1].controlCount = 1;
    fixture.pages[1].controls = otherControls.data();
    // Page 2 starts at 1, not 0, to show that an older focus is replaced too.
    fixture.focus = {0, 0, 1};
    // The current page is the one without the control, so a search that switched pages and did not
    // switch back would show.
    fixture.currentPage = 1;
    TDialogView view(&fixture.descriptor, nullptr);
    view.FocusControlOnAllPages(&fixture.controls[2]);
    EXPECT_EQ(fixture.focus[0], 2);
    EXPECT_EQ(fixture.focus[1], 0) << "the page without it";
    EXPECT_EQ(fixture.focus[2], 2);
    EXPECT_EQ(fixture.currentPage, 1);
}

} // namespace
