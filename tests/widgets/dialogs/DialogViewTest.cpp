/*
 * Drives TDialogView over small fixture descriptors and checks focus movement, event routing, hit
 * testing, page and title selection, and drawing. Input goes in through HandleEvent, HitTest or
 * direct calls; the effect is read from the view's getters, from the log letters that the
 * recording controls collect, or from painted pixels. Tests often change the fixture after
 * building the view and expect the next call to see the change. Guide scrolling and the top view
 * live in the shared menu manager, so tests that alter them have to put them back.
 */
#include "widgets/dialogs/DialogView.h"

#include "support/widgets/DialogTestSupport.h"
#include "support/widgets/WidgetPaintTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::widgets::test;

class DialogViewTest : public ::testing::Test {
protected:
    // Open registers a view that is local to its test with the shared menu manager, so the menus
    // are emptied after each test.
    void TearDown() override { EmptyTestMenus(); }
};

// Without tabs each of the six pages counts; with tabs the distinct ids count, so 5, 5, 7 makes
// two.
TEST_F(DialogViewTest, TabListCountsUntabbedPagesAndEachTabIdOnce)
{
    DialogFixture untabbed(1, 6);
    TDialogView plain(&untabbed.descriptor, nullptr);
    EXPECT_EQ(plain.GetTabCount(), 6);
    EXPECT_EQ(plain.HasTabs(), 0);

    DialogFixture tabbed(1, 3, {5, 5, 7});
    TDialogView withTabs(&tabbed.descriptor, nullptr);
    EXPECT_EQ(withTabs.GetTabCount(), 2);
    EXPECT_EQ(withTabs.HasTabs(), 1);
}

// Each case has four controls, of which index 3 is disabled. Without the flag a move skips
// disabled controls and wraps around; with kDialogFocusStops it ends at the edge, even when the
// control there is disabled.
TEST_F(DialogViewTest, FocusMovesWrapOrStopAndStayWithinThePage)
{
    struct Case {
        uint32_t flags;
        uint8_t from;
        int32_t delta;
        int32_t expected;
    } cases[] = {
        {0, 2, 1, 0},                  // the disabled last control is skipped, wrapping to the first
        {0, 0, -1, 2},                 // backwards over the disabled one
        {kDialogFocusStops, 2, 1, 3},  // stops: the requested disabled edge control keeps the focus
        {kDialogFocusStops, 3, 1, 3},  // never past the last control
        {kDialogFocusStops, 0, -1, 0}, // nor before the first
    };
    for (const Case& c : cases) {
        DialogFixture fixture(4);
        fixture.controls[3].enabled = 0;
        fixture.descriptor.flags = c.flags;
        // The page's focus byte is the starting point of the move, so it is set before the view
        // reads it.
        fixture.focus[0] = c.from;
        TDialogView view(&fixture.descriptor, nullptr);
        view.MoveFocusBy(c.delta);
        EXPECT_EQ(view.GetCurrentIndex(), c.expected) << c.flags << " from " << int(c.from) << " by " << c.delta;
        // This holds for the disabled edge control too: the view still reports a current control.
        EXPECT_NE(view.GetCurrentControl(), nullptr);
    }
}

// With a single control every request must end at index 0, whether focus wraps or stops. 40000 is
// included because it does not fit a signed 16-bit index.
TEST_F(DialogViewTest, OneControlAlwaysHasTheFocus)
{
    for (const uint32_t flags : {0u, kDialogFocusStops}) {
        for (const int32_t index : {-1, 1, 5, 40000}) {
            DialogFixture fixture(1);
            fixture.descriptor.flags = flags;
            TDialogView view(&fixture.descriptor, nullptr);
            view.SetFocusIndex(index);
            EXPECT_EQ(view.GetCurrentIndex(), 0) << flags << " " << index;
        }
    }
}

// A negative value means down or right and moves to the next control; a positive one moves to the
// previous.
TEST_F(DialogViewTest, UpDownWithoutGridStepsThroughTheControls)
{
    DialogFixture fixture(3);
    fixture.focus[0] = 1;
    TDialogView view(&fixture.descriptor, nullptr);
    view.HandleEvent(DialogEvent(1, kUiEventUpDown, -1));
    EXPECT_EQ(view.GetCurrentIndex(), 2);
    view.HandleEvent(DialogEvent(1, kUiEventUpDown, 1));
    view.HandleEvent(DialogEvent(1, kUiEventUpDown, 1));
    EXPECT_EQ(view.GetCurrentIndex(), 0);
    // Only the sign counts: three steps from 0 among three controls would end at 0 again, but one
    // step ends at 1.
    view.HandleEvent(DialogEvent(1, kUiEventLeftRight, -3));
    EXPECT_EQ(view.GetCurrentIndex(), 1);
}

// A positive rotary value moves forward, the reverse of the up/down sign. A turn of 5 from control
// 0 would reach control 2 if it were counted in full; control 1 shows that it is cut to one step.
TEST_F(DialogViewTest, RotaryTurnMovesOneStepWhateverItsSize)
{
    DialogFixture fixture(3);
    uint8_t shown = 0;
    RecordingControl sub;
    TView* subViews[] = {&sub};
    fixture.pages[0].subViews = subViews;
    // The index 0 selects the sub view, which receives the same event after the view has reduced
    // its value to 1.
    fixture.pages[0].subViewIndex = &shown;
    TDialogView view(&fixture.descriptor, nullptr);
    EXPECT_EQ(view.HandleEvent(DialogEvent(0, kUiEventRotary, 5)), kUiEventRotary);
    EXPECT_EQ(view.GetCurrentIndex(), 1);
    EXPECT_EQ(sub.lastEvent.value, 1) << "the value is written back into the event";
    view.HandleEvent(DialogEvent(0, kUiEventRotary, -7));
    EXPECT_EQ(view.GetCurrentIndex(), 0);
    // An event outside the descriptor's mask is refused, which the return value 0 reports to the
    // caller.
    EXPECT_EQ(view.HandleEvent(DialogEvent(0, 0x8000, 1)), 0u) << "bits outside the mask";
}

TEST_F(DialogViewTest, ExecGoesToTheControlOrTheTouchedTab)
{
    // Static, because the callback is a lambda without captures and can reach only variables of
    // static storage. It starts at -2, which is no tab index.
    static int32_t calledWith = -2;
    DialogFixture fixture(2, 2, {11, 12});
    fixture.descriptor.tabCallback = [](int32_t tab) { calledWith = tab; };
    TDialogView view(&fixture.descriptor, nullptr);
    view.HandleEvent(DialogEvent(1, kUiEventExec));
    // The recording control logs X for the press and H for the release that follows.
    EXPECT_EQ(fixture.controls[0].log, "X");
    view.HandleEvent(DialogEvent(0, kUiEventExec));
    EXPECT_EQ(fixture.controls[0].log, "XH");

    // Two tabs in one row along the bottom 23 pixels: the second is x 300..499.
    HitResult result{};
    // The hit test has a side effect: it remembers the touched tab, and the next press goes to the
    // tab callback instead of the focused control.
    ASSERT_EQ(view.HitTest(350, 390, &result), &view);
    EXPECT_EQ(result.action, kHitItemSelected);
    EXPECT_EQ(view.GetTouchedTab(), 1);
    view.HandleEvent(DialogEvent(1, kUiEventExec));
    EXPECT_EQ(calledWith, 1);
    view.HandleEvent(DialogEvent(0, kUiEventExec));
    EXPECT_EQ(fixture.controls[0].log, "XH") << "a release after a tab touch does not reach the control";
}

// Flags and type together decide where a press goes. With 0x1000 and type 20 the control gets an
// ordinary event, logged as H instead of X, and the value 9 arrives as 1.
TEST_F(DialogViewTest, SpecialExecControls)
{
    DialogFixture fixture(1);
    fixture.controls[0].flags = 0x1000;
    fixture.controls[0].type = 20;
    TDialogView view(&fixture.descriptor, nullptr);
    view.HandleEvent(DialogEvent(1, kUiEventExec, 9));
    EXPECT_EQ(fixture.controls[0].log, "H");
    EXPECT_EQ(fixture.controls[0].lastEvent.value, 1);

    fixture.controls[0].flags = 0x4000;
    fixture.controls[0].type = 3;
    // The log still reads H from the first press, so any further letter would show that the
    // control was reached.
    view.HandleEvent(DialogEvent(1, kUiEventExec));
    EXPECT_EQ(fixture.controls[0].log, "H") << "0x4000 on another type: nobody gets it";
}

TEST_F(DialogViewTest, HitTestOrderFrameTabsCloseBoxControls)
{
    DialogFixture fixture(2);
    fixture.controls[1].enabled = 0;
    TDialogView view(&fixture.descriptor, nullptr);
    HitResult result{};
    EXPECT_EQ(view.HitTest(510, 95, &result), nullptr) << "the close box reaches past the frame, the frame test wins";
    // The same result object serves all the calls, so the closeFlag of 0 further down also shows
    // that an earlier 1 is overwritten.
    ASSERT_EQ(view.HitTest(460, 110, &result), &view);
    EXPECT_EQ(result.closeFlag, 1);
    EXPECT_EQ(result.action, kHitCloseBox);
    // A point inside the frame that meets nothing still returns the view; only the action says
    // that no item was hit.
    ASSERT_EQ(view.HitTest(440, 110, &result), &view);
    EXPECT_EQ(result.closeFlag, 0);
    EXPECT_EQ(result.action, kHitOutside);
    // The disabled second control (180..230) does not take the focus.
    ASSERT_EQ(view.HitTest(200, 160, &result), &view);
    EXPECT_EQ(result.action, kHitOutside);
    EXPECT_EQ(view.GetCurrentIndex(), 0);
    // The enabled state is read at each hit test. The same point now selects control 1 and moves
    // the focus there from 0.
    fixture.controls[1].enabled = 1;
    view.HitTest(200, 160, &result);
    EXPECT_EQ(result.action, kHitItemSelected);
    EXPECT_EQ(view.GetCurrentIndex(), 1);
}

// The page supplies 700 and 800 as long as the focused control has no ids of its own; once set,
// the control's 42 and 43 win at the next call.
TEST_F(DialogViewTest, GuideTextFallsBackToThePageWords)
{
    DialogFixture fixture(2);
    TDialogView view(&fixture.descriptor, nullptr);
    EXPECT_EQ(view.GetGuideTextId(), 700);
    EXPECT_EQ(view.GetAltGuideTextId(), 800);
    fixture.controls[0].guideId = 42;
    fixture.controls[0].altGuideId = 43;
    EXPECT_EQ(view.GetGuideTextId(), 42);
    EXPECT_EQ(view.GetAltGuideTextId(), 43);
}

// With three pages the byte 2 is the last valid one; 3 and 200 both fall back to page 0 instead of
// reading past the array.
TEST_F(DialogViewTest, PageByteAtOrAboveTheCountShowsTheFirstPage)
{
    DialogFixture fixture(1, 3);
    fixture.currentPage = 2;
    TDialogView view(&fixture.descriptor, nullptr);
    EXPECT_EQ(view.GetCurrentPage(), &fixture.pages[2]);
    fixture.currentPage = 3;
    EXPECT_EQ(view.GetCurrentPage(), &fixture.pages[0]);
    fixture.currentPage = 200;
    EXPECT_EQ(view.GetCurrentPage(), &fixture.pages[0]);
    EXPECT_EQ(view.GetGuideTextId(), 700);
}

// Open asks the selector for the page, stores the answer in the page byte and registers the view
// as top view. The focus is then the one kept for page 1, which is 2.
TEST_F(DialogViewTest, OpenFollowsThePageSelectorAndResetsTheGuide)
{
    static uint8_t selected = 1;
    DialogFixture fixture(3, 2);
    fixture.descriptor.pageSelector = [] { return selected; };
    fixture.focus[1] = 2;
    TDialogView view(&fixture.descriptor, nullptr);
    GetMenuManager().SetGuideScrollOffset(55);
    view.Open(0);
    EXPECT_EQ(fixture.currentPage, 1);
    EXPECT_EQ(view.GetCurrentIndex(), 2);
    EXPECT_EQ(GetMenuManager().GetTopView(), &view);
    // Opening discards the old offset of 55 and starts at -20.
    EXPECT_EQ(GetMenuManager().GetGuideScrollOffset(), -20);
    // In mode 1 a single event advances the offset by 3, from -20 to -17; in mode 0 it stays where
    // it is.
    GetMenuManager().SetGuideScrollMode(1);
    view.HandleEvent(DialogEvent(1, kUiEventEscape));
    EXPECT_EQ(GetMenuManager().GetGuideScrollOffset(), -17);
    GetMenuManager().SetGuideScrollMode(0);
    view.HandleEvent(DialogEvent(1, kUiEventEscape));
    EXPECT_EQ(GetMenuManager().GetGuideScrollOffset(), -17);
    // The mode belongs to the shared manager, so it goes back to 1 for the tests that follow.
    GetMenuManager().SetGuideScrollMode(1);
    view.Close();
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
}

TEST_F(DialogViewTest, FocusGridMovesInsideColumnsAndRows)
{
    // Two columns of three rows: column 0 = controls 0, 1, null; column 1 = 2, 3 (disabled), 4.
    DialogFixture fixture(5);
    fixture.controls[3].enabled = 0;
    // The grid is stored column by column: entry = column * 3 + row. Control 4 in column 1, row 2
    // is therefore entry 5.
    TView* grid[] = {&fixture.controls[0], &fixture.controls[1], nullptr,
                     &fixture.controls[2], &fixture.controls[3], &fixture.controls[4]};
    fixture.pages[0].grid = grid;
    // The low half is the number of columns, the high half the number of rows.
    fixture.pages[0].gridSize = 2u | (3u << 16);
    TDialogView view(&fixture.descriptor, nullptr);
    // As without a grid, only the sign counts: -3 moves one column to the right and keeps row 0.
    view.HandleEvent(DialogEvent(1, kUiEventLeftRight, -3));
    EXPECT_EQ(view.GetCurrentIndex(), 2);
    EXPECT_EQ(view.GetFocusColumn(), 1);
    view.HandleEvent(DialogEvent(1, kUiEventUpDown, -1)); // down: skips the disabled row 1
    EXPECT_EQ(view.GetCurrentIndex(), 4);
    EXPECT_EQ(view.GetFocusRow(), 2);
    view.HandleEvent(DialogEvent(1, kUiEventUpDown, -1)); // down wraps to row 0
    EXPECT_EQ(view.GetCurrentIndex(), 2);
    EXPECT_EQ(view.GetFocusRow(), 0);
    view.HandleEvent(DialogEvent(1, kUiEventLeftRight, 1)); // previous column, same row
    EXPECT_EQ(view.GetCurrentIndex(), 0);
    EXPECT_EQ(view.GetFocusColumn(), 0);
    view.HandleEvent(DialogEvent(1, kUiEventUpDown, 1)); // up wraps past the null entry to row 1
    EXPECT_EQ(view.GetCurrentIndex(), 1);
    EXPECT_EQ(view.GetFocusRow(), 1);
}

// A rectangle that leaves the 800 by 600 screen is shifted back, not clipped. A right edge of 899
// is 100 too far and a bottom of 650 is 51 too far, so (700, 500) becomes (600, 449) and the size
// stays the same.
TEST_F(DialogViewTest, SetRectKeepsTheSizeAtEveryScreenEdge)
{
    struct Case {
        WidgetRect in;
        WidgetRect out;
    } cases[] = {
        {{-10, 5, 90, 100}, {0, 5, 100, 100}},
        {{5, -20, 105, 80}, {5, 0, 105, 100}},
        {{700, 500, 899, 650}, {600, 449, 799, 599}},
        {{100, 100, 300, 200}, {100, 100, 300, 200}},
    };
    for (const Case& c : cases) {
        DialogFixture fixture(1);
        TDialogView view(&fixture.descriptor, nullptr);
        view.SetRect(PackPoint(c.in.left, c.in.top), PackPoint(c.in.right, c.in.bottom));
        WidgetRect rect{};
        ASSERT_EQ(view.GetLocalRect(&rect, nullptr), 1);
        EXPECT_EQ(rect.left, c.out.left);
        EXPECT_EQ(rect.top, c.out.top);
        EXPECT_EQ(rect.right, c.out.right);
        EXPECT_EQ(rect.bottom, c.out.bottom);
    }
}

TEST_F(DialogViewTest, TitleComesFromTheSelectorRecord)
{
    static const uint32_t ids[] = {3001, 3002, 3003};
    // The function returns an index into the ids: 2 selects the third entry, 3003. Both objects
    // are static, so they outlive the descriptor that points to the record.
    static const DialogTitleSelector record = {[]() -> uint16_t { return 2; }, ids};
    DialogFixture fixture(1);
    TDialogView view(&fixture.descriptor, nullptr);
    // Without a selector record the descriptor's own title id is used.
    EXPECT_EQ(view.GetTitleId(), 9000u);
    fixture.descriptor.titleSelector = &record;
    EXPECT_EQ(view.GetTitleId(), 3003u);
    EXPECT_EQ(view.GetSelectedItemText(), 3003);
}

} // namespace

namespace {

using namespace lumidoc::widgets::test;

class DialogViewDrawTest : public WidgetScreenTest {};

// The log letters tell the calls apart: D for a plain draw, F for drawing with focus and S for
// drawing as selected. Only control 1, which has the focus, gets F.
TEST_F(DialogViewDrawTest, DrawPaintsFrameItemsControlsAndGuideLine)
{
    DialogFixture fixture(3);
    RecordingControl label;
    TView* statics[] = {&label};
    fixture.pages[0].staticCount = 1;
    fixture.pages[0].statics = statics;
    fixture.focus[0] = 1;
    fixture.descriptor.guideLine = 1;
    fixture.pages[0].guideTextId = kTestMessageFirst;
    TDialogView view(&fixture.descriptor, nullptr);
    view.Draw();
    EXPECT_EQ(label.log, "D");
    EXPECT_EQ(fixture.controls[0].log, "D");
    EXPECT_EQ(fixture.controls[1].log, "F");
    EXPECT_EQ(WidgetPixel(300, 200), SchemeColour(WidgetSchemeColour::ListFill)) << "plain face";
    // Guide strip (110, 369)-(490, 390) without tabs.
    EXPECT_EQ(WidgetPixel(489, 389), 215);
    EXPECT_EQ(WidgetPixel(111, 380), 86);

    view.DrawSelected();
    EXPECT_EQ(label.log, "DS");
    EXPECT_EQ(fixture.controls[2].log, "DS");
    EXPECT_EQ(WidgetPixel(300, 200), SchemeColour(WidgetSchemeColour::ListSelectedFill)) << "selected face";
}

} // namespace

namespace {

using namespace lumidoc::widgets::test;

class DialogGuideLineTest : public WidgetScreenTest {
protected:
    // The test leaves the shared manager in mode 2, so the mode is set back here even when an
    // assertion ends the test early.
    void TearDown() override { GetMenuManager().SetGuideScrollMode(1); }
};

TEST_F(DialogGuideLineTest, ScrollOffsetWrapsInModeOne)
{
    DialogFixture fixture(1);
    fixture.descriptor.guideLine = 1;
    fixture.pages[0].guideTextId = kTestMessageFirst + 1; // "AB": 16 pixels, the line 379
    TDialogView view(&fixture.descriptor, nullptr);
    MenuManager& manager = GetMenuManager();
    manager.SetGuideScrollMode(1);
    // Drawing restarts the offset at 0 once it reaches the line width of 379; 378 is the last
    // value kept, and negative offsets stay as they are.
    const struct {
        int32_t offset;
        int32_t after;
    } cases[] = {{100, 100}, {378, 378}, {379, 0}, {-20, -20}};
    for (const auto& c : cases) {
        manager.SetGuideScrollOffset(c.offset);
        view.DrawGuideLine();
        EXPECT_EQ(manager.GetGuideScrollOffset(), c.after) << c.offset;
    }
    manager.SetGuideScrollMode(2);
    manager.SetGuideScrollOffset(5000);
    view.DrawGuideLine();
    EXPECT_EQ(manager.GetGuideScrollOffset(), 5000) << "only mode 1 wraps";
    fixture.descriptor.guideLine = 0;
    TDialogView silent(&fixture.descriptor, nullptr);
    // The draws above have painted the plane, so it is cleared before counting what the view
    // without a guide line adds.
    WidgetPlane()->ClearRect(0, 0, 799, 599);
    silent.DrawGuideLine();
    EXPECT_EQ(WidgetPaintedCount(0, 0, 799, 599), 0);
}

} // namespace
