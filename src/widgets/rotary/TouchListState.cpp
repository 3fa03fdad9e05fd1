/*
 * Lays out, paints and hit-tests the touch form of popped lists, either as a wheel of rows or as a
 * grid of cells. Up to five wheel items stand still and are picked directly; a longer wheel keeps
 * its highlight in the middle row and scrolls under the finger. A touch passes from HitTouchList
 * to the layout's zone test, then to HitWheelRow or DragWheel, and ends in ReleaseTouchWheel.
 * TouchListState carries the drag between these calls, and the wheel painter reads the same drag
 * points to shift the rows. Painting and hit-testing repeat the same geometry and have to change
 * together.
 */
#include "widgets/rotary/TouchListState.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "gfx/WindowManager.h"
#include "widgets/core/LastInput.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRoutines.h"
#include "widgets/dialogs/ScrollDialogView.h"
#include "widgets/paint/FrameGlyph.h"
#include "widgets/paint/WidgetTextPainting.h"

#include <algorithm>

namespace {

constexpr uint16_t kTouchCloseMarkPart = 18;
constexpr int32_t kTouchCloseMarkInset = 5;
constexpr int32_t kTouchRowsGap = 4;
constexpr int32_t kTouchListBottomSpace = 16;
constexpr int32_t kTouchCellTopInset = 3;
constexpr int32_t kTouchCellBottomInset = 54;
constexpr int32_t kTouchStepDownAbove = 15;
constexpr int32_t kTouchStepDownBelow = 19;
constexpr int32_t kTouchWheelRowRightInset = 15;
constexpr int32_t kTouchGridInset = 18;
constexpr int32_t kTouchGridCellGap = 3;
constexpr int32_t kTouchGridCellRightCut = 6;
constexpr int32_t kTouchGridFrameWidth = 29;
constexpr int32_t kTouchWheelAreaCut = 9;
constexpr int32_t kTouchArrowRows = 8;
constexpr int32_t kTouchNarrowAnchor = 14;
constexpr int32_t kTouchCloseReach = 20;

// The smallest and largest highlight of a wheel of `count` items.
constexpr int32_t kWheelFirstHighlight = 2;
// Two items must still follow the highlight to fill the five rows: 8 items end at highlight 5,
// which shows items 3 to 7.
int32_t WheelLastHighlight(int32_t count)
{
    return count - 3;
}

void DrawTouchCell(cWMWindow& window, const PaintListItem& item, const WidgetRect& cell, bool filled,
                   const TouchListColours& colours)
{
    // A filled cell uses the active pair the other way round: its foreground fills the cell and
    // its background colours the text.
    if (filled) {
        window.FillRect(cell.left, cell.top, cell.right, cell.bottom, static_cast<int32_t>(colours.active.foreground));
    }
    const auto colour = static_cast<int32_t>(filled ? colours.active.background : colours.text.foreground);
    // The message id wins over the text; an item with neither still gets its outline.
    if (item.messageId != 0) {
        DrawMessageInBox(&window, cell, item.messageId, colour, kTransparentColour, 0, nullptr);
    } else if (item.text != nullptr) {
        DrawTextInBox(&window, cell, item.text, colour, kTransparentColour, 0, nullptr);
    }
    window.DrawRect(cell.left, cell.top, cell.right, cell.bottom, static_cast<int32_t>(colours.text.foreground), 0);
}

WidgetRect TouchCellRect(int32_t left, int32_t right, int32_t rowTop)
{
    // HitTouchWheel tests short lists against the same two insets, so a touch in the gap between
    // cells picks nothing.
    return {static_cast<int16_t>(left), static_cast<int16_t>(rowTop + kTouchCellTopInset), static_cast<int16_t>(right),
            static_cast<int16_t>(rowTop + kTouchCellBottomInset)};
}

// The scroll bar and the arrows of a wheel of more than five items.
void DrawTouchWheelScrollBar(cWMWindow& window, const WidgetRect& popup, int32_t highlight, int32_t count)
{
    const int32_t rowsTop = TouchRowsTop(popup);
    const int32_t track = popup.bottom - rowsTop - 7;
    window.FillRect(popup.right - 7, rowsTop + 3, popup.right - 4, popup.bottom - 5,
                    static_cast<int32_t>(GetSchemeColor(WidgetSchemeColour::ScrollTrack)));
    // The product is formed before the division to keep the precision. With 10 items and a track
    // of 280, highlight 2 puts the thumb at offset 0 and highlight 7 at 140; its length is 140, so
    // it then reaches the end.
    const int32_t thumbTop = rowsTop + 3 + track * (highlight - 2) / count;
    window.FillRect(popup.right - 7, thumbTop, popup.right - 4, thumbTop + kTouchWheelRows * track / count,
                    static_cast<int32_t>(GetSchemeColor(WidgetSchemeColour::ScrollThumb)));
    const int32_t centre = (popup.left + popup.right) / 2;
    const auto arrow = static_cast<int32_t>(GetSchemeColor(WidgetSchemeColour::ScrollMark));
    for (int32_t k = 0; k < kTouchArrowRows; ++k) {
        // Each arrow appears only while items are hidden on its side. The lines widen by one pixel
        // each way per step, the upper arrow from its tip downwards, the lower one from its tip
        // upwards.
        if (highlight - 2 > 0) {
            window.DrawLine(centre - k, rowsTop - 10 + k, centre + k, rowsTop - 10 + k, arrow, 0);
        }
        if (highlight + 2 < count - 1) {
            window.DrawLine(centre - k, popup.bottom - 4 - k, centre + k, popup.bottom - 4 - k, arrow, 0);
        }
    }
}

} // namespace

void TouchListState::BeginOpen()
{
    // Taken from the last input at the moment of opening. In the fields below, -1 marks a row or
    // drag point that is not set.
    touchMode = LastInputWasTouch.load() != 0 ? 1 : 0;
    touchedRow = -1;
    ClearDrag();
    dragDirection = 0;
    pressed = 0;
    dragging = 0;
    layoutToggleHit = 0;
}

// Leaves the drag points and the touched row alone. ReleaseTouchWheel has to run before this,
// since with dragging already 0 it would take the end of a drag for a tap and close the list.
void TouchListState::EndTouch()
{
    pressed = 0;
    dragging = 0;
    layoutToggleHit = 0;
}

void RewriteTouchOptionBits(RadioButtonDescriptor& descriptor, bool touch)
{
    // Changes the descriptor in place. Each branch sets one group of bits and clears the other, so
    // repeated calls are harmless, but earlier settings of these bits are not restored.
    uint32_t& flags = descriptor.common.flags;
    if (touch) {
        flags = (flags | kRadioNoWrap | kTouchListFrameOnly) & ~kRadioWrapListWithoutWindow;
    } else {
        flags = (flags | kRadioWrapListWithoutWindow) & ~(kRadioNoWrap | kTouchListFrameOnly);
    }
}

// The product of the two numbers covers the count, with cells left over where it does not fit: 7
// items get 3 by 3.
GridShape ComputeGridShape(int32_t count)
{
    if (count == 2 || count == 3) {
        return {1, count};
    }
    if (count >= 4 && count <= 6) {
        return {2, 3};
    }
    if (count >= 7 && count <= 9) {
        return {3, 3};
    }
    if (count >= 10 && count <= 12) {
        return {3, 4};
    }
    if (count >= 13 && count <= 15) {
        return {3, 5};
    }
    // Rounds up to full groups of five: 16 items give 4 and 5. Counts of 0 and 1 give 1 and 5, so
    // the cell width's division by the columns has no zero divisor.
    return {(count - 1) / 5 + 1, 5};
}

// Refuses the highlights that would leave blank rows: with 8 items these are 0, 1, 6 and 7. Such
// items can still be chosen by a tap, which goes through touchedRow instead of the highlight.
bool WheelRefusesIndex(int32_t count, int32_t index)
{
    return count > kTouchWheelRows && (index < kWheelFirstHighlight || index > WheelLastHighlight(count));
}

void ClampWheelHighlight(TPoppedRotaryRB& list)
{
    const int32_t count = list.GetItemCount();
    // Besides sparing short lists, this keeps the clamp's limits in order: from 6 items on, the
    // upper limit is at least 3 and the lower one is 2.
    if (count <= kTouchWheelRows) {
        return;
    }
    const int32_t highlight = list.GetPendingIndex();
    const int32_t clamped = std::clamp(highlight, kWheelFirstHighlight, WheelLastHighlight(count));
    if (clamped != highlight) {
        list.SetPendingIndex(clamped);
    }
}

// The common origin of the rows for painting and hit-testing in both layouts.
int32_t TouchRowsTop(const WidgetRect& popup)
{
    return popup.top + GetPopupRowHeight() + kTouchRowsGap;
}

int32_t TouchListHeight(int32_t rows)
{
    return GetPopupRowHeight() + kTouchRowHeight * rows + kTouchListBottomSpace;
}

TView* HitTouchWheel(TPoppedRotaryRB& list, TouchListState& state, const WidgetRect& popup, int32_t x, int32_t y,
                     HitResult& hit, WheelRowSpan span)
{
    const int32_t titleBottom = popup.top + GetPopupRowHeight() - 1;
    // The title band and the band around the bottom edge are tested before the drag state, so they
    // answer with a step even while a drag is under way.
    if (y >= popup.top && y <= titleBottom) {
        hit.action = kRotaryHitStepUp;
        return &list;
    }
    if (y >= popup.bottom - kTouchStepDownAbove && y <= popup.bottom + kTouchStepDownBelow) {
        hit.action = kRotaryHitStepDown;
        return &list;
    }
    // Above the popup there is nothing to hit, but a drag that has begun may continue there.
    if (y <= titleBottom && state.dragging == 0) {
        return nullptr;
    }
    state.dragCurrentY = y;
    // While nothing is pressed, drag points of an earlier touch must not turn this one into a
    // drag.
    if (state.pressed == 0) {
        state.ClearDrag();
    }
    const int32_t count = list.GetItemCount();
    if (count <= kTouchWheelRows) {
        const int32_t rowsTop = TouchRowsTop(popup);
        if (x <= popup.left + span.leftInset || x >= popup.right - span.rightInset) {
            return nullptr;
        }
        for (int32_t row = 0; row < count; ++row) {
            const int32_t top = rowsTop + kTouchRowHeight * row;
            if (y > top + kTouchCellTopInset && y < top + kTouchCellBottomInset) {
                // A short list moves its highlight on the touch itself and leaves touchedRow
                // unset, so the release falls back to the pending index.
                list.SetPendingIndex(row);
                hit.action = kHitItemSelected;
                return &list;
            }
        }
        return nullptr;
    }
    // The first touch on a row sets the anchor; the next call at a different y, even one pixel
    // away, starts the drag. Once begun, it stays a drag even when the finger returns to the
    // anchor.
    const bool drags = state.dragging != 0 || (state.dragAnchorY != -1 && y != state.dragAnchorY);
    const uint16_t action = drags ? DragWheel(list, state, y) : HitWheelRow(list, state, popup, x, y);
    if (action == 0) {
        return nullptr;
    }
    hit.action = action;
    return &list;
}

TView* HitTouchList(TPoppedRotaryRB& list, TouchListState& state, int32_t x, int32_t y, HitResult* result,
                    TouchCloseBox closeBox, TouchZoneHit zones)
{
    HitResult hit{};
    // The qualified call runs the base test without dispatching to an override in the list's
    // class. A running drag is followed outside the rectangle too.
    if (list.TRotaryRadioButton::HitTest(x, y, &hit) == nullptr && state.dragging == 0) {
        return nullptr;
    }
    WidgetRect popup{};
    list.GetScreenRect(&popup, nullptr);
    TView* view = nullptr;
    // Tested before the zones because the box overlaps the title band, which would otherwise
    // answer with a step.
    if (x >= popup.right - closeBox.left && x <= popup.right + kTouchCloseReach && y >= popup.top - kTouchCloseReach &&
        y <= popup.top + closeBox.below) {
        hit = {1, kHitCloseBox, 0};
        view = &list;
    } else {
        view = zones(list, state, popup, x, y, hit);
    }
    // The caller's result is written only on a hit and may be null; a miss leaves it untouched.
    if (view != nullptr && result != nullptr) {
        *result = hit;
    }
    return view;
}

// Notes which item lies under the finger without moving the highlight; the choice is made on
// release. Returns 0 beside the rows, on a row's border line and on a blank row.
uint16_t HitWheelRow(TPoppedRotaryRB& list, TouchListState& state, const WidgetRect& popup, int32_t x, int32_t y)
{
    if (x <= popup.left || x >= popup.right - kTouchWheelRowRightInset) {
        return 0;
    }
    const int32_t rowsTop = TouchRowsTop(popup);
    const int32_t highlight = list.GetPendingIndex();
    const int32_t count = list.GetItemCount();
    for (int32_t row = 0; row < kTouchWheelRows; ++row) {
        const int32_t top = rowsTop + kTouchRowHeight * row;
        // Row 2 is the highlight itself: at highlight 4 the rows hold items 2 to 6.
        const int32_t item = highlight + row - 2;
        if (y <= top || y >= top + kTouchRowHeight || item < 0 || item >= count) {
            continue;
        }
        // Only the first contact sets the anchor, so that later movement is measured from where
        // the finger came down.
        if (state.dragAnchorY == -1) {
            state.dragAnchorY = y;
            state.dragCurrentY = y;
        }
        state.touchedRow = item;
        return kHitItemSelected;
    }
    return 0;
}

// Turns the finger's distance from the anchor into whole-row steps of the highlight. Moving up
// (direction 1) advances to later items, moving down goes back.
uint16_t DragWheel(TPoppedRotaryRB& list, TouchListState& state, int32_t y)
{
    state.dragging = 1;
    state.dragCurrentY = y;
    if (state.dragAnchorY == -1) {
        state.dragAnchorY = y;
    }
    state.dragDirection = static_cast<uint16_t>(y < state.dragAnchorY ? 1 : 2);
    const int32_t count = list.GetItemCount();
    const int32_t highlight = list.GetPendingIndex();
    // At either end, the anchor follows a finger that pulls further outwards. No distance builds
    // up, so the wheel answers as soon as the finger turns back.
    if ((highlight == kWheelFirstHighlight && state.dragAnchorY < y) ||
        (highlight == WheelLastHighlight(count) && state.dragAnchorY > y)) {
        state.dragAnchorY = y;
    }
    // The division cuts towards zero, so less than a full row gives no step in either direction.
    const int32_t steps = (state.dragAnchorY - y) / kTouchRowHeight;
    const int32_t target = highlight + steps;
    if (target != highlight && target >= kWheelFirstHighlight && target <= WheelLastHighlight(count)) {
        // Only the rows stepped are taken off: after two and a half rows upwards the highlight is
        // two further and half a row stays as the painted offset.
        state.dragAnchorY -= steps * kTouchRowHeight;
        list.SetPendingIndex(target);
    }
    // A drag gives up the row the finger landed on, so it cannot be selected later.
    state.touchedRow = -1;
    return kHitItemSelected;
}

void ReleaseTouchWheel(TPoppedRotaryRB& list, TouchListState& state, bool selectsRow)
{
    if (state.dragging == 0) {
        if (selectsRow) {
            // A tap selects the touched item, or the highlight when no row was recorded.
            list.SelectIndex(state.touchedRow >= 0 ? state.touchedRow : list.GetPendingIndex());
        }
        list.Close();
    } else if (state.dragAnchorY != state.dragCurrentY) {
        // Any remaining distance, however small, completes one more step in the drag's direction,
        // and the list stays open. At an end DragWheel has set the anchor to the finger's y, so
        // nothing remains and the highlight stays in range.
        list.SetPendingIndex(list.GetPendingIndex() + (state.dragDirection == 1 ? 1 : -1));
    }
    state.ClearDrag();
}

TouchListColours GetTouchListColours(uint16_t typeCode, int32_t state)
{
    TouchListColours colours{};
    GetStateColours(*GetWidgetStyle(typeCode), state, &colours.text, &colours.active);
    // The active background serves as the text colour of a filled cell, where the transparent
    // colour would leave no readable text.
    if (colours.active.background == kTransparentColour) {
        colours.active.background = colours.text.background;
    }
    return colours;
}

void DrawTouchListFrame(const PaintDescriptor& paint, const WidgetRect& popup, int32_t state)
{
    DrawRotaryListFrame(paint, popup, state);
    int32_t width = 0;
    // The mark is placed by its right edge, so its width has to be known first.
    GetPartRect(kTouchCloseMarkPart, nullptr, nullptr, &width, nullptr);
    DrawFrameGlyph(kTouchCloseMarkPart, popup.right - width - kTouchCloseMarkInset, popup.top + kTouchCloseMarkInset,
                   0, 0);
}

void DrawTouchLayoutIcon(const WidgetRect& popup, bool wheel, uint32_t colour)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr) {
        return;
    }
    const int32_t left = popup.left;
    const int32_t top = popup.top;
    const auto c = static_cast<int32_t>(colour);
    window->DrawRect(left + 18, top + 3, left + (wheel ? 43 : 33), top + 23, c, 0);
    for (int32_t i = 0; i < 3; ++i) {
        // Bars start 5, 11 and 17 pixels below the top. Each covers five lines, leaving one line
        // free between them.
        const int32_t barTop = top + 5 + 6 * i;
        if (wheel) {
            window->FillRect(left + 20, barTop, left + 30, barTop + 4, c);
            window->FillRect(left + 32, barTop, left + 41, barTop + 4, c);
        } else {
            window->FillRect(left + 20, barTop, left + 31, barTop + 4, c);
        }
    }
}

// Paints short lists straight onto the widget plane. Longer ones are drawn on the spare plane
// first and copied as a strip, so that rows cut off by a drag can be shown.
void DrawTouchWheelList(const PaintDescriptor& paint, const WidgetRect& popup, int32_t highlight, int32_t valueIndex,
                        const TouchListState& state, const TouchListColours& colours, WheelRowSpan span)
{
    cWMWindow* const plane = WidgetPlaneWindow();
    if (plane == nullptr || paint.items == nullptr) {
        return;
    }
    const int32_t count = paint.itemCount;
    const int32_t rowsTop = TouchRowsTop(popup);
    const int32_t left = popup.left + span.leftInset;
    const int32_t right = popup.right - span.rightInset;
    if (count <= kTouchWheelRows) {
        for (int32_t row = 0; row < count; ++row) {
            DrawTouchCell(*plane, paint.items[row], TouchCellRect(left, right, rowsTop + kTouchRowHeight * row),
                          row == highlight, colours);
        }
        return;
    }
    cWMWindowManager* const manager = GetWindowManager();
    // Without the spare window the rows are skipped and only the scroll bar is painted. A window
    // obtained here is given back with ReleaseWindow below.
    cWMWindow* const spare = manager != nullptr ? manager->GetWindow(GetSparePlaneId()) : nullptr;
    if (spare != nullptr) {
        spare->ClearRect(0, 0, kWidgetScreenWidth - 1, kWidgetScreenHeight - 1);
        for (int32_t row = 0; row <= kTouchWheelRows; ++row) {
            // The strip starts one item above the visible rows, so that a downward drag has
            // something to uncover. Blank places beyond the list's ends are skipped.
            const int32_t item = highlight - 3 + row;
            if (item >= 0 && item < count) {
                // The scrolling wheel fills the cell of valueIndex, whereas the short list fills
                // the highlight.
                DrawTouchCell(*spare, paint.items[item], TouchCellRect(left, right, kTouchRowHeight * row),
                              item == valueIndex, colours);
            }
        }
        const int32_t moved =
            state.dragAnchorY != -1 && state.dragCurrentY != -1 ? state.dragCurrentY - state.dragAnchorY : 0;
        // At rest the copy starts one row down, which puts item highlight - 2 on top. A finger
        // moved down lowers the start and brings in highlight - 3; the clamp allows one row of
        // shift each way.
        const int32_t start = std::clamp(kTouchRowHeight - moved, 0, 2 * kTouchRowHeight);
        plane->SetClipRect(1, popup.left, popup.top, popup.right, popup.bottom);
        plane->CopyFromWindowKeyedBy(spare, popup.left, start, popup.right - popup.left + 1,
                                     kTouchWheelRows * kTouchRowHeight - kTouchWheelAreaCut, popup.left, rowsTop,
                                     kTransparentColour);
        // Lifts the clip again; later drawing on the shared plane would otherwise be cut to this
        // popup.
        plane->SetClipRect(0, -1, -1, -1, -1);
        manager->ReleaseWindow(spare);
    }
    DrawTouchWheelScrollBar(*plane, popup, highlight, count);
}

void DrawTouchGridList(const PaintDescriptor& paint, const WidgetRect& popup, int32_t highlight,
                       const TouchListColours& colours)
{
    cWMWindow* const plane = WidgetPlaneWindow();
    if (plane == nullptr || paint.items == nullptr) {
        return;
    }
    const GridShape shape = ComputeGridShape(paint.itemCount);
    // With 329 pixels between the edges and 3 columns a cell step is 100, so cells begin 18, 118
    // and 218 pixels from the left edge and are painted 94 wide.
    const int32_t width = (popup.right - popup.left - kTouchGridFrameWidth) / shape.columns;
    const int32_t rowsTop = TouchRowsTop(popup);
    for (int32_t index = 0; index < paint.itemCount; ++index) {
        // Items run along the rows: with 3 columns, item 4 lands in row 1, column 1.
        const int32_t row = index / shape.columns;
        const int32_t column = index % shape.columns;
        const int32_t left = popup.left + kTouchGridInset + column * width;
        DrawTouchCell(*plane, paint.items[index],
                      TouchCellRect(left, left + width - kTouchGridCellRightCut, rowsTop + kTouchRowHeight * row),
                      index == highlight, colours);
    }
}

int32_t HitTouchGridCell(const WidgetRect& popup, int32_t count, int32_t x, int32_t y)
{
    const GridShape shape = ComputeGridShape(count);
    const int32_t width = (popup.right - popup.left - kTouchGridFrameWidth) / shape.columns;
    const int32_t rowsTop = TouchRowsTop(popup);
    for (int32_t index = 0; index < count; ++index) {
        const int32_t left = popup.left + kTouchGridInset + (index % shape.columns) * width;
        const int32_t top = rowsTop + kTouchRowHeight * (index / shape.columns);
        // Three pixels on each side of the cell step belong to no cell, so a touch between
        // neighbours returns -1 and is not credited to either.
        if (x >= left + kTouchGridCellGap && x <= left + width - kTouchGridCellGap && y >= top + kTouchGridCellGap &&
            y <= top + kTouchRowHeight - kTouchGridCellGap) {
            return index;
        }
    }
    return -1;
}

bool OpensAtItsButton(TRadioButton& control)
{
    if (IsControlType14To33(control.GetControlType()) != 0) {
        return true;
    }
    TView* const parent = control.GetParent();
    if (parent == nullptr) {
        return false;
    }
    const uint8_t opener = parent->GetControlType();
    return opener == kTypeSoftKeyPopUp || opener == kTypePopUp;
}

WidgetRect TouchAnchorRect(TRadioButton& control)
{
    WidgetRect rect{};
    // The qualified call takes TView's own rectangle, whatever the control's class returns from an
    // override.
    control.TView::GetScreenRect(&rect, nullptr);
    WidgetRect parentRect{};
    // A very narrow control borrows its parent's rectangle. A rectangle still at zero counts as
    // one pixel wide and falls under this too; if the parent has none either, the control's own is
    // kept.
    if (OpensAtItsButton(control) && rect.right - rect.left + 1 < kTouchNarrowAnchor &&
        control.GetParent() != nullptr && control.GetParent()->GetScreenRect(&parentRect, nullptr) != 0) {
        rect = parentRect;
    }
    return rect;
}

int32_t WidestTouchItemText(TPoppedRotaryRB& list)
{
    int32_t widest = 0;
    const int32_t count = list.GetItemCount();
    for (int32_t index = 0; index < count; ++index) {
        int32_t width = 0;
        int32_t height = 0;
        // Looks for the id first and the text second, the order DrawTouchCell paints by. An item
        // with neither counts as 0, and so does an empty list.
        if (const uint32_t id = list.GetItemTextId(index); id != 0) {
            MeasureMessageText(static_cast<int32_t>(id), &width, &height, 0);
        } else if (const char* const text = list.GetItemText(index)) {
            MeasureTextSize(text, &width, &height, 0);
        }
        widest = std::max(widest, width);
    }
    return widest;
}

void HoldTouchPopupOnScreen(WidgetRect& popup)
{
    if (popup.bottom >= kWidgetScreenHeight) {
        // The top is moved before the bottom is overwritten, because the overhang is computed from
        // the old bottom; this keeps the height.
        popup.top = static_cast<int16_t>(popup.top - (popup.bottom - (kWidgetScreenHeight - 1)));
        popup.bottom = kWidgetScreenHeight - 1;
    }
    if (popup.right > kWidgetScreenWidth - 1) {
        popup.left = static_cast<int16_t>(popup.left - (popup.right - (kWidgetScreenWidth - 1)));
        popup.right = kWidgetScreenWidth - 1;
    }
    // Comes after the right-edge shift, which can push the left edge below 0. A popup wider than
    // the screen thus ends at left 0 and runs over on the right.
    if (popup.left < 0) {
        popup.right = static_cast<int16_t>(popup.right - popup.left);
        popup.left = 0;
    }
}

// Shifts the popup by the active dialog's scroll offset, but only when its top equals the
// parent's. The comparison needs the unshifted popup, so this has to run before other vertical
// moves.
void FollowScrolledParent(TView* parent, WidgetRect& popup)
{
    WidgetRect parentRect{};
    if (ActiveScrollDialog == nullptr || parent == nullptr || parent->GetScreenRect(&parentRect, nullptr) == 0 ||
        parentRect.top != popup.top) {
        return;
    }
    const int32_t offset = ActiveScrollDialog->GetScrollOffset();
    popup.top = static_cast<int16_t>(popup.top + offset);
    popup.bottom = static_cast<int16_t>(popup.bottom + offset);
}
