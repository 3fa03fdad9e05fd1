/*
 * Exercises a dialog whose controls can reach below its frame and are scrolled by dragging, by key
 * focus or back to the top by a page change. The fixture builds the controls and descriptor, then
 * the view, and has it measure the content. A touch is a hit test followed by an EXEC event, and
 * the resulting offset is 0 or negative. Painting moves the controls by that offset and puts them
 * back, so the tests compare where a control was drawn with the rectangle it keeps.
 */
#include "widgets/dialogs/ScrollDialogView.h"

#include "gfx/DrawingWindow.h"
#include "support/widgets/DialogTestSupport.h"
#include "support/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

using namespace lumidoc::widgets::test;

constexpr uint8_t kScrollTestColour = 7;

// A control that fills its rectangle on the widget plane (or the window that
// stands for it) when drawn, and keeps where it was drawn.
class FilledControl : public RecordingControl {
public:
    using RecordingControl::RecordingControl;
    void Draw() override
    {
        // Taken while painting, since the dialog shifts the rectangle for the paint and restores
        // it afterwards; reading rect later would give the unscrolled row.
        drawnTop = rect.top;
        if (cWMWindow* const window = WidgetPlaneWindow()) {
            window->FillRect(rect.left, rect.top, rect.right, rect.bottom, kScrollTestColour);
        }
        RecordingControl::Draw();
    }
    // The focused control must leave the same block and row as the others, or checks on it would
    // depend on the focus.
    void DrawFocused() override { Draw(); }
    int32_t drawnTop = -1;
};

// A scroll dialog with the frame (100, 50)-(500, 400): the viewport starts
// at row 75. Its controls are 30 rows high, 100 rows apart from row 80, the
// last one's bottom at `lastBottom`.
struct ScrollFixture {
    // Takes up to 8 controls, the size of the arrays. With 4 controls and lastBottom 595, the
    // bottoms are 295, 395, 495 and 595 and the tops lie 30 rows higher, at 265 to 565.
    ScrollFixture(int32_t controlCount, int32_t lastBottom, int16_t hasFooter = 0, int16_t hasBottomMark = 0)
    {
        for (int32_t index = 0; index < controlCount; ++index) {
            const int32_t bottom = lastBottom - 100 * (controlCount - 1 - index);
            controls[static_cast<size_t>(index)].rect = {110, static_cast<int16_t>(bottom - 30), 300,
                                                         static_cast<int16_t>(bottom)};
            pointers[static_cast<size_t>(index)] = &controls[static_cast<size_t>(index)];
        }
        // Both pages show the same controls and share one focus index, so a page change alters
        // nothing but the page number.
        for (DialogPage& page : pages) {
            page.controlCount = static_cast<uint32_t>(controlCount);
            page.controls = pointers.data();
            page.focusIndex = &focus;
        }
        descriptor.typeCode = kTypeDialog;
        descriptor.eventMask = 0x4F00;
        descriptor.topLeft = PackPoint(100, 50);
        descriptor.bottomRight = PackPoint(500, 400);
        descriptor.pages = pages.data();
        descriptor.currentPage = &currentPage;
        descriptor.pageWord = 2;
        // Built last, once the descriptor and the rectangles are complete, because
        // InitScrollGeometry measures them.
        view.emplace(&descriptor, hasFooter, hasBottomMark, nullptr);
        view->InitScrollGeometry();
    }
    TScrollDialogView& View() { return *view; }
    // A touch pressed at y0, moved to y1 and released there.
    void Drag(int32_t y0, int32_t y1)
    {
        // The order matters: each hit test gives the dialog a touch row, and the EXEC event after
        // it says whether that was the press (0) or the release (1).
        HitResult hit{};
        View().HitTest(200, y0, &hit);
        View().HandleEvent({0, kUiEventExec, 0});
        View().HitTest(200, y1, &hit);
        View().HandleEvent({1, kUiEventExec, 0});
    }

    std::array<FilledControl, 8> controls;
    std::array<TView*, 8> pointers{};
    std::array<DialogPage, 2> pages{};
    uint8_t focus = 0;
    uint8_t currentPage = 0;
    DialogDescriptor descriptor{};
    // Optional, so that it can be built after the descriptor is filled. As the last member it is
    // destroyed first, before the controls and pages it points to.
    std::optional<TScrollDialogView> view;
};

class ScrollDialogViewTest : public WidgetScreenTest {
protected:
    void TearDown() override
    {
        EmptyTestMenus();
        // This pointer is global and may still hold the view of a fixture that ended with the test
        // body, so it is cleared for the next test.
        ActiveScrollDialog = nullptr;
    }
    // Painted pixels of the scroll bar's column above the viewport's bottom line.
    static int32_t ScrollBarPixels(const TScrollDialogView& view)
    {
        return WidgetPaintedCount(492, view.GetViewportTop(), 496, view.GetViewportBottom() - 1);
    }
};

// Three controls ending at row 390 fit above the viewport's bottom at 400. Hit tests must then
// agree with a plain dialog over the same descriptor, and no scroll bar may appear.
TEST_F(ScrollDialogViewTest, ContentThatFitsBehavesAsAPlainDialog)
{
    ScrollFixture fixture(3, 390);
    TDialogView plain(&fixture.descriptor, nullptr);
    for (const auto& [x, y] : {std::pair{200, 300}, {200, 200}, {470, 60}, {50, 50}, {200, 395}}) {
        HitResult scrolled{};
        HitResult expected{};
        TView* const hit = fixture.View().HitTest(x, y, &scrolled);
        EXPECT_EQ(hit == nullptr, plain.HitTest(x, y, &expected) == nullptr) << x << "," << y;
        EXPECT_EQ(scrolled.action, expected.action) << x << "," << y;
    }
    // No touch row is kept when there is nothing to scroll, so a later move cannot turn into a
    // drag.
    EXPECT_EQ(fixture.View().GetLastTouchY(), 0);
    BeginWidgetDrawing();
    fixture.View().DrawStaticItems();
    EXPECT_EQ(ScrollBarPixels(fixture.View()), 0);
    EndWidgetDrawing();

    // A dialog without controls has no last bottom to measure from; it must still answer touches
    // and draw without a scroll bar.
    ScrollFixture empty(0, 0);
    HitResult hit{};
    EXPECT_EQ(empty.View().HitTest(200, 200, &hit), &empty.View());
    BeginWidgetDrawing();
    empty.View().DrawStaticItems();
    empty.View().DrawControls();
    EXPECT_EQ(ScrollBarPixels(empty.View()), 0);
    EndWidgetDrawing();
}

TEST_F(ScrollDialogViewTest, DragStopsWhenTheContentBottomReachesTheViewport)
{
    ScrollFixture fixture(4, 595); // content bottom 600: 200 below the viewport
    // A move of -300 is cut to -200, which is 400 - 600. The drag back, +290, is likewise cut at
    // 0.
    fixture.Drag(390, 90);
    EXPECT_EQ(fixture.View().GetScrollOffset(), -200);
    fixture.Drag(100, 390);
    EXPECT_EQ(fixture.View().GetScrollOffset(), 0);
    BeginWidgetDrawing();
    fixture.View().DrawStaticItems();
    EXPECT_GT(ScrollBarPixels(fixture.View()), 0);
    EndWidgetDrawing();
}

// The first control has the focus, so a release passed on after a drag would execute it. The
// dialog must swallow that release and clear its moved flag, or the next still touch would be
// taken for a drag.
TEST_F(ScrollDialogViewTest, TheReleaseEndingADragIsConsumed)
{
    ScrollFixture fixture(4, 595);
    fixture.Drag(100, 95); // 5 rows
    EXPECT_EQ(fixture.controls[0].log.find('X'), std::string::npos);
    EXPECT_EQ(fixture.View().IsDragMoved(), 0);

    // A still touch on the control executes it.
    fixture.Drag(280, 280);
    EXPECT_NE(fixture.controls[0].log.find('X'), std::string::npos);
}

// A finished touch must not leave a state behind that catches later EXEC events. After the knob
// moves the focus to the second control, the press and release of the key belong to that control.
TEST_F(ScrollDialogViewTest, AKeyExecAfterATouchReachesTheFocusedControl)
{
    ScrollFixture fixture(4, 595);
    fixture.Drag(280, 280);
    ASSERT_NE(fixture.controls[0].log.find('X'), std::string::npos);
    fixture.View().HandleEvent({0, kUiEventRotary, 1}); // focus on the second control
    ASSERT_EQ(fixture.focus, 1);
    fixture.controls[1].log.clear();
    fixture.View().HandleEvent({0, kUiEventExec, 0});
    fixture.View().HandleEvent({1, kUiEventExec, 0});
    EXPECT_NE(fixture.controls[1].log.find('X'), std::string::npos);
}

TEST_F(ScrollDialogViewTest, TheCloseCornerAnswersClose)
{
    ScrollFixture fixture(4, 595);
    HitResult hit{};
    // Row 60 is above the viewport's start at 75, so the corner stays in place and keeps working
    // when the content scrolls.
    ASSERT_EQ(fixture.View().HitTest(470, 60, &hit), &fixture.View());
    EXPECT_EQ(hit.closeFlag, 1);
    EXPECT_EQ(hit.action, kHitCloseBox);
}

// A footer takes the last control out of the scrolled content and shortens the viewport from 400
// to 320. It is painted at row 335 whatever the offset, although its own rectangle starts at 660.
TEST_F(ScrollDialogViewTest, TheFooterStaysBelowTheViewportAtAnyOffset)
{
    ScrollFixture fixture(5, 690, 1); // the footer is the fifth control
    ASSERT_EQ(fixture.View().GetViewportBottom(), 320);
    BeginWidgetDrawing();
    fixture.View().DrawControls();
    EXPECT_EQ(fixture.controls[4].drawnTop, 335);
    fixture.Drag(300, 150);
    EXPECT_LT(fixture.View().GetScrollOffset(), 0);
    fixture.View().DrawControls();
    EXPECT_EQ(fixture.controls[4].drawnTop, 335);
    EndWidgetDrawing();
    EXPECT_EQ(fixture.controls[4].rect.top, 660); // moved back

    // A touch on the footer focuses it.
    HitResult hit{};
    // The touch is matched against the footer's place on the screen, rows 335 to 365, and not
    // against its stored rows 660 to 690.
    ASSERT_EQ(fixture.View().HitTest(200, 345, &hit), &fixture.View());
    EXPECT_EQ(hit.action, kHitItemSelected);
    EXPECT_EQ(fixture.focus, 4);
}

TEST_F(ScrollDialogViewTest, ContentBelowTheOffScreenWindowShowsTheSameBand)
{
    ScrollFixture fixture(8, 900); // controls from row 170 to 900
    const struct {
        int32_t drag;
        int32_t control;
    } cases[] = {{-200, 4}, {-300, 5}}; // at -300 the viewport reaches row 700: items move up
    for (const auto& entry : cases) {
        // The drag is relative to the present offset: first 395 to 195, a move of -200, then 395
        // to 295, a move of -100 that ends at -300.
        fixture.Drag(395, 395 + entry.drag - fixture.View().GetScrollOffset());
        ASSERT_EQ(fixture.View().GetScrollOffset(), entry.drag);
        WidgetPlane()->ClearRect(0, 0, 799, 599);
        BeginWidgetDrawing();
        fixture.View().DrawControls();
        EndWidgetDrawing();
        const WidgetRect rect = fixture.controls[static_cast<size_t>(entry.control)].rect;
        // Both cases arrive at the same screen row: 570 - 200 = 370 and 670 - 300 = 370. Row 380
        // is then inside the control, and row 360 is in the 70-row gap above it.
        const int32_t screenTop = rect.top + entry.drag;
        EXPECT_EQ(WidgetPixel(200, screenTop + 10), kScrollTestColour) << entry.drag;
        EXPECT_NE(WidgetPixel(200, screenTop - 10), kScrollTestColour) << entry.drag;
        EXPECT_EQ(rect.top, 900 - 100 * (7 - entry.control) - 30); // moved back after the paint
    }
}

TEST_F(ScrollDialogViewTest, OffsetSurvivesPaintsAndResetsOnPageOrFirstControl)
{
    ScrollFixture fixture(4, 595);
    fixture.View().UpdatePage();
    fixture.Drag(390, 190);
    ASSERT_EQ(fixture.View().GetScrollOffset(), -200);
    BeginWidgetDrawing();
    fixture.View().DrawControls();
    fixture.View().DrawStaticItems();
    EndWidgetDrawing();
    // Updating again with the page unchanged must keep the offset, or each repaint would throw the
    // user back to the top.
    fixture.View().UpdatePage();
    EXPECT_EQ(fixture.View().GetScrollOffset(), -200);

    // Focusing the first control with a key scrolls to the top; a control
    // below the viewport is scrolled into view.
    fixture.focus = 3;
    fixture.View().HandleEvent({0, kUiEventRotary, 1}); // wraps to the first
    EXPECT_EQ(fixture.focus, 0);
    EXPECT_EQ(fixture.View().GetScrollOffset(), 0);
    for (int32_t step = 0; step < 3; ++step) {
        fixture.View().HandleEvent({0, kUiEventRotary, 1});
    }
    EXPECT_EQ(fixture.focus, 3);
    // Scrolling to a focused control goes just far enough to bring its bottom, 595, to the
    // viewport's bottom at 400. That gives -195, not the -200 a full drag reaches.
    EXPECT_EQ(fixture.View().GetScrollOffset(), 400 - 595);

    // Leaves an offset other than 0, so that the 0 after the page change comes from the reset.
    fixture.Drag(390, 190);
    fixture.currentPage = 1;
    fixture.View().UpdatePage();
    EXPECT_EQ(fixture.View().GetScrollOffset(), 0);
}

// The global pointer follows the paints: a focused paint sets it, while a selected paint with no
// active view, or erasing, clears it so that it does not name a dialog no longer in front.
TEST_F(ScrollDialogViewTest, FocusedPaintMakesItTheActiveScrollDialog)
{
    ScrollFixture fixture(4, 595);
    BeginWidgetDrawing();
    fixture.View().DrawFocused();
    EXPECT_EQ(ActiveScrollDialog, &fixture.View());
    fixture.View().DrawSelected(); // no active view: no longer active
    EXPECT_EQ(ActiveScrollDialog, nullptr);
    // Sets the pointer again, so that the null after Erase is Erase's own doing.
    fixture.View().DrawFocused();
    fixture.View().Erase();
    EXPECT_EQ(ActiveScrollDialog, nullptr);
    EndWidgetDrawing();
}

} // namespace
