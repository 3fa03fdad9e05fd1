#pragma once
// What the touch list selectors share: the touch state of one opening, the
// descriptor bits they rewrite at Open, the wheel list (five 60-pixel rows
// with the highlight in the centre, dragged by the finger) and the grid of
// large cells, their hit tests and their drawing. A touch list is a popped
// rotary list; these functions work on it through its virtual operations
// (item count, highlight, selection). Menu task only; drawing under the
// caller's widget-drawing lock.

#include "widgets/paint/WidgetPaint.h"
#include "widgets/rotary/PoppedRotaryRB.h"

#include <cstdint>

inline constexpr int32_t kTouchRowHeight = 60;
inline constexpr int32_t kTouchWheelRows = 5;
// Descriptor option bits rewritten at every Open.
inline constexpr uint32_t kTouchListFrameOnly = 0x40;

struct TouchListState {
    int32_t touchMode = 0;     // 1: opened by a touch
    int32_t touchedRow = -1;   // item of the wheel row last touched
    int32_t dragAnchorY = -1;  // y where the drag started or last moved the wheel
    int32_t dragCurrentY = -1; // latest y of the drag
    uint16_t dragDirection = 0; // 1 the finger moved up, 2 down
    uint8_t pressed = 0;       // the press of the current touch was handled
    uint8_t dragging = 0;      // the wheel moved since the press
    uint8_t layoutToggleHit = 0;

    // The touch mode from the event router's cell, every transient field
    // cleared.
    void BeginOpen();
    // The end of a touch: pressed, dragging and the layout hit cleared.
    void EndTouch();
    void ClearDrag() { dragAnchorY = dragCurrentY = -1; }
};

// Opened by touch: stops at the ends (0x100), no wrap (0x200 clear), frame
// only (0x40); opened by a key the other way round.
void RewriteTouchOptionBits(RadioButtonDescriptor& descriptor, bool touch);

struct GridShape {
    int32_t rows;
    int32_t columns;
};
GridShape ComputeGridShape(int32_t count);

// A wheel of more than five items never highlights its first two or last two.
bool WheelRefusesIndex(int32_t count, int32_t index);
// Moves the highlight into 2 .. count - 3 (lists of six items or more).
void ClampWheelHighlight(TPoppedRotaryRB& list);
// The first row's top: below the title row and a 4-pixel gap.
int32_t TouchRowsTop(const WidgetRect& popup);
// Height of a pop-up of `rows` touch rows.
int32_t TouchListHeight(int32_t rows);

// The horizontal span of a row of a wheel of five items or fewer.
struct WheelRowSpan {
    int32_t leftInset;
    int32_t rightInset;
};

// The wheel part of a touch hit test inside the pop-up (or anywhere during
// a drag): the title row steps up (5), the bottom band steps down (6), rows
// are touched or the wheel is dragged (8). Null for a point on no row.
TView* HitTouchWheel(TPoppedRotaryRB& list, TouchListState& state, const WidgetRect& popup, int32_t x, int32_t y,
                     HitResult& hit, WheelRowSpan span);
// The close box of a touch pop-up: x from right - left to right + 20, y from
// top - 20 to top + below.
struct TouchCloseBox {
    int32_t left;
    int32_t below;
};
// The zones a touch list adds inside its pop-up (or anywhere during a drag);
// the view, or null for a point in none.
using TouchZoneHit = TView* (*)(TPoppedRotaryRB& list, TouchListState& state, const WidgetRect& popup, int32_t x,
                                int32_t y, HitResult& hit);
// A touch list's hit test: the base rotary hit test decides whether the
// point lies in the pop-up (a drag follows the finger outside it), then the
// close box answers close (1), then the list's own zones. The result is
// written only for a view.
TView* HitTouchList(TPoppedRotaryRB& list, TouchListState& state, int32_t x, int32_t y, HitResult* result,
                    TouchCloseBox closeBox, TouchZoneHit zones);
// The row under the point becomes the touched row (anchoring the first
// touch); 8, or 0 for no row.
uint16_t HitWheelRow(TPoppedRotaryRB& list, TouchListState& state, const WidgetRect& popup, int32_t x, int32_t y);
// Follows the finger: whole 60-pixel steps move the highlight within
// 2 .. count - 3; at an end the anchor follows the finger; 8.
uint16_t DragWheel(TPoppedRotaryRB& list, TouchListState& state, int32_t y);
// The release of a wheel of more than five items. Without a drag: the
// touched row (the highlight when none was touched) is selected when
// `selectsRow`, and the list closes. After a drag that moved: one more step
// in its direction, the list stays open.
void ReleaseTouchWheel(TPoppedRotaryRB& list, TouchListState& state, bool selectsRow);

// The drawing colours of a touch list: the text pair and the active pair
// (whose transparent background takes the text pair's).
struct TouchListColours {
    WidgetColorPair text;
    WidgetColorPair active;
};
TouchListColours GetTouchListColours(uint16_t typeCode, int32_t state);
// The list frame and title, then the close mark (part 18) at the top right.
void DrawTouchListFrame(const PaintDescriptor& paint, const WidgetRect& popup, int32_t state);
// The layout icon: the layout a touch on it switches to (grid: the wheel's
// one column of bars; wheel: the grid's two).
void DrawTouchLayoutIcon(const WidgetRect& popup, bool wheel, uint32_t colour);
// The wheel's rows of the paint descriptor's items; `valueIndex` is the item
// of the control's value (filled in a wheel of more than five items).
void DrawTouchWheelList(const PaintDescriptor& paint, const WidgetRect& popup, int32_t highlight, int32_t valueIndex,
                        const TouchListState& state, const TouchListColours& colours, WheelRowSpan span);
void DrawTouchGridList(const PaintDescriptor& paint, const WidgetRect& popup, int32_t highlight,
                       const TouchListColours& colours);
// The grid cell under the point (cells inset by 3 pixels); -1 for none.
int32_t HitTouchGridCell(const WidgetRect& popup, int32_t count, int32_t x, int32_t y);
// A list that opens at its button: its own type lies in 14 to 33, or a soft
// key's pop-up or a dialog's value field opened it (the list's rectangle is
// then the run-time one, or the field's corner where the field moved it,
// and the opener is its place).
bool OpensAtItsButton(TRadioButton& control);
// The button a pop-up opens from: the control's screen rectangle, or for a
// control that opens at its button and is narrower than 14 pixels its
// parent's.
WidgetRect TouchAnchorRect(TRadioButton& control);
// The width of the widest item text of a popped list (message or text).
int32_t WidestTouchItemText(TPoppedRotaryRB& list);
// Keeps the pop-up on the 800 x 600 screen, its size unchanged.
void HoldTouchPopupOnScreen(WidgetRect& popup);
// Moves the pop-up with the active scroll dialog's offset when it opens at
// the top of the control's parent.
void FollowScrolledParent(TView* parent, WidgetRect& popup);
