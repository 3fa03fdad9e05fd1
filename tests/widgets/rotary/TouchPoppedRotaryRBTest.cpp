/*
 * Exercises the touch list in its two layouts, a five-row wheel and a grid, and the rules for
 * where its pop-up opens. TouchListFixture stores a value, opens the list by touch or key and
 * plays the finger: Touch is a hit test that also carries a drag, while Press and Release are EXEC
 * events acting on what the last Touch recorded. A selection shows in RadioSetting().sets. The
 * layout style, the fallback text rule, LastInputWasTouch and ActiveScrollDialog are shared by the
 * lists, so they are put back between tests.
 */
#include "widgets/rotary/TouchPoppedRotaryRB.h"

#include "menus/engine/UIEventHandler.h"
#include "platform/messages/MessageIds.h"
#include "support/widgets/DialogTestSupport.h"
#include "support/widgets/RadioTestSupport.h"
#include "support/widgets/WidgetTestSupport.h"
#include "widgets/controls/PopUp.h"
#include "widgets/dialogs/ScrollDialogView.h"
#include "widgets/rotary/TouchListStyle.h"

#include <gtest/gtest.h>

using namespace lumidoc::message_ids;

namespace {

using namespace lumidoc::widgets::test;

constexpr uint32_t kTouchListMask = 0x1F00;
constexpr uint32_t kTouchListFlags = 0x2108;

// The accessors are installed as plain functions without a context, so the style lives in a static
// that outlasts a single list. That is how a toggle made in one list reaches the next.
uint16_t& TestListStyle()
{
    static uint16_t style = kTouchListStyleWheel;
    return style;
}
uint16_t GetTestListStyle()
{
    return TestListStyle();
}
void SetTestListStyle(uint16_t style)
{
    TestListStyle() = style;
}

// A touch list of `count` items with values 10, 20 ..., opened by a touch
// (or a key) with the value of item `valueIndex`.
struct TouchListFixture {
    // Members are built in the order they are declared below: the items, the descriptor made from
    // them, then the list that is given the descriptor's address.
    explicit TouchListFixture(int32_t count, uint32_t flags = kTouchListFlags, WidgetRect button = {600, 100, 699, 139})
        : items(MakeRadioItems(count)),
          descriptor(MakeRadioDescriptor(kTypeTouchPoppedRotary, kTouchListMask, flags, items, button)),
          list(&descriptor, &kRadioTestAccess, nullptr, nullptr)
    {
    }
    void Open(int32_t valueIndex, bool touch = true)
    {
        // Item i holds 10 * (i + 1), so index 4 stores 50. The value and the touch flag are both
        // written before Open, which takes the highlight and the wrap mode from them.
        RadioSetting().value = static_cast<uint16_t>(10 * (valueIndex + 1));
        LastInputWasTouch.store(touch ? 1 : 0);
        list.Open(0);
    }
    WidgetRect Popup()
    {
        WidgetRect rect{};
        list.GetScreenRect(&rect, nullptr);
        return rect;
    }
    // The middle of wheel row k (0 to 4).
    int32_t RowY(int32_t row) { return TouchRowsTop(Popup()) + kTouchRowHeight * row + 30; }
    int32_t RowX() { return (Popup().left + Popup().right) / 2; }
    // Hit-tests the point and returns nullptr on a miss. Before Press it marks the item under the
    // finger; between Press and Release a moved point turns the wheel. The result goes to the
    // caller's hit if one is given.
    TView* Touch(int32_t x, int32_t y, HitResult* hit = nullptr)
    {
        HitResult scratch{};
        return list.HitTest(x, y, hit != nullptr ? hit : &scratch);
    }
    void Press() { list.HandleEvent({0, kUiEventExec, 0}); }
    void Release() { list.HandleEvent({1, kUiEventExec, 0}); }
    bool IsOpen() { return GetMenuManager().IsViewOpen(&list) != 0; }

    std::vector<RadioItem> items;
    RadioButtonDescriptor descriptor;
    TTouchPoppedRotaryRB list;
    // Destroyed first, being declared last, while the list and its descriptor still exist.
    TestMenusEmptier closer;
};

class TouchPoppedRotaryRBTest : public RadioTest {
protected:
    void SetUp() override
    {
        RadioTest::SetUp();
        // The static keeps whatever style the previous test left, so it is reset before a list can
        // read it.
        TestListStyle() = kTouchListStyleWheel;
        InstallTouchListStyleAccess(GetTestListStyle, SetTestListStyle);
    }
    void TearDown() override
    {
        InstallTouchListStyleAccess(nullptr, nullptr);
        InstallRotaryFallbackTextRule(nullptr);
        LastInputWasTouch.store(0);
        // The pointer may refer to a dialog local to the test body, which no longer exists at this
        // point.
        ActiveScrollDialog = nullptr;
        RadioTest::TearDown();
    }
};

TEST_F(TouchPoppedRotaryRBTest, FiveItemsShowEveryRowAndOneTouchSelectsAndCloses)
{
    TouchListFixture fixture(5);
    fixture.Open(0);
    // Five items fill the five rows, so nothing has to turn and row k is item k: touching row 3
    // selects the value 40.
    EXPECT_EQ(fixture.Popup().bottom - fixture.Popup().top, TouchListHeight(5));
    ASSERT_EQ(fixture.Touch(fixture.RowX(), fixture.RowY(3)), &fixture.list);
    fixture.Press();
    fixture.Release();
    EXPECT_EQ(RadioSetting().sets, std::vector<uint16_t>{40});
    EXPECT_FALSE(fixture.IsOpen());
}

TEST_F(TouchPoppedRotaryRBTest, SixItemsKeepTheHighlightOffTheFirstTwoAndLastTwo)
{
    // The wheel keeps two items on either side of the highlight, which limits it to 2 .. count -
    // 3, here 2 .. 3. A value at index 0 therefore opens at 2 and one at index 5 opens at 3.
    for (const auto& [valueIndex, highlight] : {std::pair{0, 2}, {1, 2}, {3, 3}, {5, 3}}) {
        TouchListFixture fixture(6);
        fixture.Open(valueIndex);
        EXPECT_EQ(fixture.list.GetPendingIndex(), highlight) << valueIndex;
        EXPECT_EQ(fixture.Popup().bottom - fixture.Popup().top, TouchListHeight(5));
        // A refused index leaves the highlight where it was instead of being clamped: from 3,
        // asking for 0 keeps 3, where clamping would give 2.
        for (int32_t refused : {0, 1, 4, 5}) {
            fixture.list.SetPendingIndex(refused);
            EXPECT_EQ(fixture.list.GetPendingIndex(), highlight) << refused;
        }
    }
}

TEST_F(TouchPoppedRotaryRBTest, DragMovesTheWheelByWholeRows)
{
    TouchListFixture fixture(10);
    fixture.Open(4);
    const int32_t x = fixture.RowX();
    const int32_t y = fixture.RowY(2);
    ASSERT_NE(fixture.Touch(x, y), nullptr);
    fixture.Press();
    // touchedRow holds an item index, not a row on the screen: the middle row, 2, shows the
    // highlighted item 4.
    EXPECT_EQ(fixture.list.GetTouchState().touchedRow, 4);
    // 130 pixels up make two whole rows of 60, so the highlight goes from 4 to 6. The gesture is
    // now a drag, so the touched item is dropped to -1, and direction 1 records the upward move.
    fixture.Touch(x, y - 130);
    EXPECT_EQ(fixture.list.GetPendingIndex(), 6);
    EXPECT_EQ(fixture.list.GetTouchState().touchedRow, -1);
    EXPECT_EQ(fixture.list.GetTouchState().dragDirection, 1);
}

TEST_F(TouchPoppedRotaryRBTest, DragStopsAtEitherEndAndReversesAtOnce)
{
    // Upward from the bottom row: 5, 6, 7, then held at count - 3 with the
    // anchor following the finger, so the first row back turns the wheel.
    TouchListFixture up(10);
    up.Open(4);
    const int32_t x = up.RowX();
    // Starting in the bottom row leaves room for four steps of 60 without the finger leaving the
    // five rows.
    up.Touch(x, up.RowY(4));
    up.Press();
    for (int32_t step = 1; step <= 4; ++step) {
        up.Touch(x, up.RowY(4) - 60 * step);
    }
    EXPECT_EQ(up.list.GetPendingIndex(), 7);
    // The fourth step ended 240 pixels up with the highlight held at 7. Back at 180 the finger is
    // one row from the anchor that followed it, which gives 6; an anchor left behind at 180 would
    // measure no movement.
    up.Touch(x, up.RowY(4) - 60 * 3);
    EXPECT_EQ(up.list.GetPendingIndex(), 6);

    // The mirror case: 3, 2, then held at 2 on the third step. Moving back from 180 to 120 pixels
    // gives 3 at once.
    TouchListFixture down(10);
    down.Open(4);
    down.Touch(x, down.RowY(0));
    down.Press();
    for (int32_t step = 1; step <= 3; ++step) {
        down.Touch(x, down.RowY(0) + 60 * step);
    }
    EXPECT_EQ(down.list.GetPendingIndex(), 2);
    down.Touch(x, down.RowY(0) + 60 * 2);
    EXPECT_EQ(down.list.GetPendingIndex(), 3);
}

TEST_F(TouchPoppedRotaryRBTest, ReleaseAfterADragStepsOnceMoreAndStaysOpen)
{
    TouchListFixture fixture(10);
    fixture.Open(4);
    const int32_t x = fixture.RowX();
    const int32_t y = fixture.RowY(2);
    fixture.Touch(x, y);
    fixture.Press();
    fixture.Touch(x, y - 130);
    // Repeating the same point adds no whole row, so the highlight is still 6 here, and the step
    // to 7 comes from Release, in the direction of the drag.
    fixture.Touch(x, y - 130); // the release's own hit test
    fixture.Release();
    EXPECT_EQ(fixture.list.GetPendingIndex(), 7);
    EXPECT_TRUE(fixture.IsOpen());
    EXPECT_TRUE(RadioSetting().sets.empty());
    // Release clears the drag state, with -1 for no anchor, so the next touch begins a new
    // gesture.
    EXPECT_EQ(fixture.list.GetTouchState().dragAnchorY, -1);
    EXPECT_EQ(fixture.list.GetTouchState().dragging, 0);
}

TEST_F(TouchPoppedRotaryRBTest, ReleaseWithoutDragSelectsTheTouchedRowAndCloses)
{
    TouchListFixture fixture(10);
    fixture.Open(4);
    // With the highlight 4 in the middle row, row 3 shows item 4 + 3 - 2 = 5, whose value is 60.
    const int32_t y = fixture.RowY(3);
    fixture.Touch(fixture.RowX(), y);
    fixture.Press();
    // The finger has not moved, so the gesture stays a touch, and Release selects and closes
    // instead of stepping the wheel.
    fixture.Touch(fixture.RowX(), y);
    fixture.Release();
    EXPECT_EQ(RadioSetting().sets, std::vector<uint16_t>{60});
    EXPECT_FALSE(fixture.IsOpen());
}

TEST_F(TouchPoppedRotaryRBTest, HardExecWithoutATouchedRowSelectsTheHighlight)
{
    TouchListFixture fixture(10);
    fixture.Open(6);
    // No Touch comes before the press, so there is no touched item and EXEC falls back to the
    // highlight, index 6 with value 70.
    fixture.Press();
    fixture.Release();
    EXPECT_EQ(RadioSetting().sets, std::vector<uint16_t>{70});
    EXPECT_FALSE(fixture.IsOpen());
}

TEST_F(TouchPoppedRotaryRBTest, OpeningByKeyOrTouchRewritesTheWrapBits)
{
    // The same list is opened twice because opening writes into its descriptor: the touch opening
    // has to replace the bits that the key opening left. Index 4 is the last of five items, where
    // one knob step tells wrapping (0) from stopping (4).
    TouchListFixture fixture(5, kTouchListFlags | kTouchListFrameOnly);
    fixture.Open(4, false);
    EXPECT_EQ(fixture.descriptor.common.flags & 0x340u, kRadioWrapListWithoutWindow);
    fixture.list.HandleEvent({0, kUiEventRotary, 1});
    EXPECT_EQ(fixture.list.GetPendingIndex(), 0); // wraps for the knob
    GetMenuManager().CloseTop();

    fixture.Open(4, true);
    EXPECT_EQ(fixture.descriptor.common.flags & 0x340u, kRadioNoWrap | kTouchListFrameOnly);
    fixture.list.HandleEvent({0, kUiEventRotary, 1});
    EXPECT_EQ(fixture.list.GetPendingIndex(), 4); // stops for the finger
}

TEST_F(TouchPoppedRotaryRBTest, LayoutIconTogglesTheStyleForTheNextList)
{
    TouchListFixture wheel(11);
    wheel.Open(4);
    const WidgetRect popup = wheel.Popup();
    HitResult hit{};
    // The layout icon sits in the pop-up's top left corner. It reports an ordinary item hit, but
    // its release switches the style and leaves the list open instead of selecting.
    ASSERT_EQ(wheel.Touch(popup.left + 10, popup.top + 10, &hit), &wheel.list);
    EXPECT_EQ(hit.action, kHitItemSelected);
    wheel.Press();
    wheel.Release();
    EXPECT_EQ(TestListStyle(), kTouchListStyleGrid);
    EXPECT_TRUE(wheel.IsOpen());
    GetMenuManager().CloseTop();

    // Opened after the toggle, so this list comes up as a grid.
    TouchListFixture grid(11);
    grid.Open(4);
    EXPECT_FALSE(grid.list.IsWheelShown());
    const GridShape shape = ComputeGridShape(11);
    EXPECT_EQ(shape.rows, 3);
    EXPECT_EQ(shape.columns, 4);
    const WidgetRect gridPopup = grid.Popup();
    EXPECT_EQ(gridPopup.bottom - gridPopup.top, TouchListHeight(3));
    // The width including both edges is right - left + 1, and 30 of it is margin, so the four
    // columns share right - left - 29.
    const int32_t cell = (gridPopup.right - gridPopup.left - 29) / 4;
    const int32_t lastRowY = TouchRowsTop(gridPopup) + 2 * kTouchRowHeight + 30;
    const int32_t cellX = gridPopup.left + 18 + cell / 2;
    // A cell's index is row * columns + column. The third cell of the third row is 2 * 4 + 2 = 10,
    // the last of the 11 items; the cell beside it would be 11 and holds no item, hence -1.
    EXPECT_EQ(HitTouchGridCell(gridPopup, 11, cellX + 2 * cell, lastRowY), 10);
    EXPECT_EQ(HitTouchGridCell(gridPopup, 11, cellX + 3 * cell, lastRowY), -1);
    ASSERT_EQ(grid.Touch(cellX + 2 * cell, lastRowY), &grid.list);
    // In the grid the hit test alone moves the highlight; no Press has been sent yet.
    EXPECT_EQ(grid.list.GetPendingIndex(), 10);

    // The icon switches back.
    grid.Touch(gridPopup.left + 10, gridPopup.top + 10);
    grid.Press();
    grid.Release();
    EXPECT_EQ(TestListStyle(), kTouchListStyleWheel);
    EXPECT_EQ(grid.list.GetPendingIndex(), 8); // clamped into the wheel's 2 .. 8
}

TEST_F(TouchPoppedRotaryRBTest, GridShapesFollowTheItemCount)
{
    // The counts lie on both sides of each change of shape: 9 items give 3 by 3, 10 give 3 by 4.
    // With one item or none the shape is a single row of five columns.
    const struct {
        int32_t count;
        GridShape shape;
    } cases[] = {{2, {1, 2}}, {3, {1, 3}},  {4, {2, 3}},  {6, {2, 3}},  {7, {3, 3}},  {9, {3, 3}},
                 {10, {3, 4}}, {12, {3, 4}}, {13, {3, 5}}, {15, {3, 5}}, {16, {4, 5}}, {1, {1, 5}}, {0, {1, 5}}};
    for (const auto& entry : cases) {
        const GridShape shape = ComputeGridShape(entry.count);
        EXPECT_EQ(shape.rows, entry.shape.rows) << entry.count;
        EXPECT_EQ(shape.columns, entry.shape.columns) << entry.count;
    }
}

// Adds 7000 to the value it is given, so a result shows both that the rule was asked and for which
// value.
int32_t TestFallbackRule(int32_t value, TView*)
{
    return 7000 + value;
}

TEST_F(TouchPoppedRotaryRBTest, AValueWithoutItemShowsTheFallbackText)
{
    TouchListFixture fixture(3);
    // The items hold 10, 20 and 30, so 25 matches none: without a rule the asterisks stand in,
    // with one the text is 7000 + 25. For 20 the item is found and the rule is not used, or the
    // result would be 7020.
    RadioSetting().value = 25;
    EXPECT_EQ(fixture.list.GetSelectedItemText(), kMsgAsterisks);
    InstallRotaryFallbackTextRule(TestFallbackRule);
    EXPECT_EQ(fixture.list.GetSelectedItemText(), 7025);
    RadioSetting().value = 20;
    EXPECT_EQ(fixture.list.GetSelectedItemText(), 0); // the item's own (local) text
}

TEST_F(TouchPoppedRotaryRBTest, PopupOpensLeftOfTheButtonAndStaysOnTheScreen)
{
    // Opened at the button's height, five rows would run past the screen's last line, 599, so the
    // pop-up is moved up. The edges here include the last pixel.
    TouchListFixture left(10, kTouchListFlags, {300, 500, 399, 539});
    left.Open(4);
    const WidgetRect popup = left.Popup();
    EXPECT_EQ(popup.right, TouchAnchorRect(left.list).left + 1);
    EXPECT_EQ(popup.bottom, 599);
    EXPECT_EQ(popup.bottom - popup.top, TouchListHeight(5));

    // A button near the screen's left edge: the pop-up starts at x 0, as
    // wide as ever, in both layouts.
    for (uint16_t style : {kTouchListStyleWheel, kTouchListStyleGrid}) {
        TestListStyle() = style;
        // Neither layout fits left of x 40: the wheel is 154 wide and the grid, with five columns
        // for 18 items, 480. The pop-up is moved over the button, not narrowed.
        TouchListFixture nearEdge(18, kTouchListFlags, {40, 368, 156, 369});
        nearEdge.Open(4);
        const WidgetRect held = nearEdge.Popup();
        EXPECT_EQ(held.left, 0) << style;
        EXPECT_EQ(held.right - held.left + 1, style == kTouchListStyleWheel ? 114 + 40 : 90 * 5 + 30) << style;
    }
    TestListStyle() = kTouchListStyleWheel;

    // A soft-key column button centres the pop-up on itself.
    std::vector<RadioItem> items = MakeRadioItems(4);
    RadioButtonDescriptor descriptor =
        MakeRadioDescriptor(kTypePoppedRotary, kTouchListMask, kTouchListFlags, items, {700, 100, 799, 139});
    TTouchPoppedRotaryRB softKey(&descriptor, &kRadioTestAccess, nullptr, nullptr);
    TestMenusEmptier closer;
    LastInputWasTouch.store(1);
    softKey.Open(0);
    WidgetRect centred{};
    softKey.GetScreenRect(&centred, nullptr);
    // Centred on 700 .. 799, a pop-up 154 wide would reach about x 826, so it is held at the
    // screen's edge and starts at 799 - 153 = 646.
    EXPECT_EQ(centred.right, 799);
    EXPECT_EQ(centred.right - centred.left + 1, 114 + 40); // items without text: the narrowest wheel
}

// A dialog's window from (40, 30) and a value field of it, (100, 73)-(300, 98)
// in the window, that pops a list whose rectangle is set at run time.
struct DialogFieldFixture {
    // The window, the list and the field are built before this body runs and were given the
    // addresses of their records. The field's record is filled in here, before the first
    // field.Open uses it.
    DialogFieldFixture()
        : items(MakeRadioItems(4)),
          listRecord(MakeRadioDescriptor(kTypeTouchPoppedRotary, kTouchListMask, kTouchListFlags, items, {0, 0, 10, 10})),
          list(&listRecord, &kRadioTestAccess, nullptr, &window)
    {
        fieldRecord.common = {kTypePopUp, 0, 0xF00, 5, PackPoint(100, 73), PackPoint(300, 98)};
        fieldRecord.viewCount = 1;
        fieldRecord.views = views;
        fieldRecord.viewIndex = &viewIndex;
    }
    // The list as the field opens it by a key or a touch.
    WidgetRect OpenedList(bool touch)
    {
        // Closes the list left open by an earlier call, so that field.Open opens it anew at the
        // field's present place and for the new kind of input.
        list.Close();
        LastInputWasTouch.store(touch ? 1 : 0);
        field.Open(0);
        WidgetRect popup{};
        list.GetScreenRect(&popup, nullptr);
        return popup;
    }

    WindowDescriptor windowRecord{{40, 30, 620, 590}};
    TWindow window{&windowRecord};
    std::vector<RadioItem> items;
    RadioButtonDescriptor listRecord;
    TTouchPoppedRotaryRB list;
    TView* views[1] = {&list};
    uint8_t viewIndex = 0;
    PopUpDescriptor fieldRecord{};
    TPopUp field{&fieldRecord, &window};
    TestMenusEmptier closer;
};

TEST_F(TouchPoppedRotaryRBTest, ListOfADialogsValueFieldOpensAtTheField)
{
    DialogFieldFixture dialog;
    // The field on the screen: (140, 103)-(340, 128).
    const WidgetRect byKey = dialog.OpenedList(false);
    // A key opening puts the list's corner on the field's: 40 + 100 = 140 across and 30 + 73 = 103
    // down, the window's corner plus the field's.
    EXPECT_EQ(byKey.left, 140);
    EXPECT_EQ(byKey.top, 103);
    const WidgetRect byTouch = dialog.OpenedList(true);
    EXPECT_EQ(byTouch.top, 103);
    EXPECT_NEAR((byTouch.left + byTouch.right) / 2, 240, 1); // centred on the field

    // Moved with its field (as a scrolled dialog moves its lines), the list
    // opens at the field's new corner (its own rectangle now, which its type
    // steps 4 pixels per stack level), not left of it.
    dialog.field.SetRect(PackPoint(100, 200), PackPoint(300, 225));
    const WidgetRect moved = dialog.OpenedList(false);
    EXPECT_NEAR(moved.left, 140, 4);
    EXPECT_EQ(moved.top, 230);
}

TEST_F(TouchPoppedRotaryRBTest, PopupFollowsTheActiveScrollDialogsOffset)
{
    // A scroll dialog (50 .. 400) whose content reaches row 595, dragged up by 100.
    std::array<RecordingControl, 2> controls{RecordingControl{{110, 100, 300, 130}},
                                             RecordingControl{{110, 565, 300, 595}}};
    std::array<TView*, 2> pointers{&controls[0], &controls[1]};
    uint8_t focus = 0;
    DialogPage page{};
    page.controlCount = 2;
    page.controls = pointers.data();
    page.focusIndex = &focus;
    DialogDescriptor descriptor{};
    descriptor.typeCode = kTypeDialog;
    descriptor.eventMask = 0x4F00;
    descriptor.topLeft = PackPoint(100, 50);
    descriptor.bottomRight = PackPoint(500, 400);
    descriptor.pages = &page;
    descriptor.pageWord = 1;
    TScrollDialogView dialog(&descriptor, 0, 0, nullptr);
    HitResult hit{};
    // A drag from y 300 to 200 scrolls by 100. The content ends at 595, which is 195 below the
    // dialog's bottom at 400, so the whole 100 fits in the scroll range.
    dialog.HitTest(200, 300, &hit);
    dialog.HandleEvent({0, kUiEventExec, 0});
    dialog.HitTest(200, 200, &hit);
    dialog.HandleEvent({1, kUiEventExec, 0});
    ASSERT_EQ(dialog.GetScrollOffset(), -100);

    TouchListFixture fixture(3, kTouchListFlags, {600, 100, 699, 139});
    // The parent has the same rectangle as the list's button, so the pop-up opens at its parent's
    // top, the condition for following the scroll offset.
    RecordingControl parent({600, 100, 699, 139});
    fixture.list.SetParent(&parent);
    fixture.Open(0);
    const int32_t top = fixture.Popup().top;
    ActiveScrollDialog = &dialog;
    // The rectangle is worked out anew on each query, so the offset reaches a list that is already
    // open.
    EXPECT_EQ(fixture.Popup().top, top - 100);
    ActiveScrollDialog = nullptr;
    parent.rect.top = 90; // the pop-up does not open at its parent's top
    ActiveScrollDialog = &dialog;
    EXPECT_EQ(fixture.Popup().top, top);
    ActiveScrollDialog = nullptr;
}

TEST_F(TouchPoppedRotaryRBTest, TouchPopupsAreDrawnWithoutLeavingTheWidgetPlaneRedirected)
{
    // Both layouts are drawn, since each has its own painting; eight items leave one cell of the 3
    // by 3 grid empty.
    for (uint16_t style : {kTouchListStyleWheel, kTouchListStyleGrid}) {
        TestListStyle() = style;
        TouchListFixture fixture(8);
        fixture.Open(3);
        BeginWidgetDrawing();
        fixture.list.DrawFocused();
        const WidgetRect popup = fixture.Popup();
        EXPECT_GT(WidgetPaintedCount(popup.left, popup.top, popup.right, popup.bottom), 0);
        // Checked before EndWidgetDrawing, so that the plane is seen just as DrawFocused left it.
        EXPECT_EQ(WidgetPlane()->GetSurfaceId(), GetWidgetPlaneId());
        EndWidgetDrawing();
    }
}

} // namespace
