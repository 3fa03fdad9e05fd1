#include "widgets/rotary/TouchPoppedRotaryRB.h"

#include "widgets/core/WidgetRoutines.h"
#include "widgets/rotary/RotaryFaces.h"
#include "widgets/rotary/TouchListStyle.h"

#include <algorithm>

namespace {

constexpr int32_t kTouchWheelMinText = 114;
constexpr int32_t kTouchWheelTextMargin = 40;
constexpr int32_t kTouchGridMinText = 80;
constexpr int32_t kTouchGridTextMargin = 10;
constexpr int32_t kTouchGridFrameMargin = 30;
constexpr int32_t kTouchKeyTextMargin = 30;
constexpr WheelRowSpan kTouchPoppedRowSpan{18, 18};
constexpr TouchCloseBox kTouchPoppedCloseBox{40, 30};
constexpr int32_t kTouchLayoutIconWidth = 33;
constexpr int32_t kTouchLayoutIconAbove = 10;
constexpr int32_t kTouchLayoutIconBelow = 23;

// The layout icon (not during a drag), then the grid's cells or the wheel.
TView* HitTouchPoppedZones(TPoppedRotaryRB& list, TouchListState& state, const WidgetRect& popup, int32_t x, int32_t y,
                           HitResult& hit)
{
    if (state.dragging == 0 && x >= popup.left && x <= popup.left + kTouchLayoutIconWidth &&
        y >= popup.top - kTouchLayoutIconAbove && y <= popup.top + kTouchLayoutIconBelow) {
        hit.action = kHitItemSelected;
        state.layoutToggleHit = 1;
        return &list;
    }
    if (static_cast<TTouchPoppedRotaryRB&>(list).IsWheelShown()) {
        return HitTouchWheel(list, state, popup, x, y, hit, kTouchPoppedRowSpan);
    }
    const int32_t index = HitTouchGridCell(popup, list.GetItemCount(), x, y);
    if (index < 0 || list.IsItemSelectable(index) == 0) {
        return nullptr;
    }
    list.SetPendingIndex(index);
    hit.action = kHitItemSelected;
    return &list;
}

} // namespace

int32_t GetRawListValue(TRadioButton& control)
{
    if (const ItemValueAccess* const access = control.GetValueAccess(); access != nullptr && access->get != nullptr) {
        return static_cast<int16_t>(access->get());
    }
    return control.QueryValue();
}

TTouchPoppedRotaryRB::TTouchPoppedRotaryRB(RadioButtonDescriptor* descriptor, const ItemValueAccess* valueAccess,
                                           ListWindow* window, TWindow* owner)
    : TPoppedRotaryRB(descriptor, valueAccess, window, owner)
{
}

bool TTouchPoppedRotaryRB::IsWheelShown() const
{
    return IsTouchMode() && GetTouchListStyle() == kTouchListStyleWheel;
}

void TTouchPoppedRotaryRB::Open(uint32_t argument)
{
    touch_.BeginOpen();
    RewriteTouchOptionBits(*GetDescriptor(), IsTouchMode());
    TPoppedRotaryRB::Open(argument);
    if (IsWheelShown()) {
        ClampWheelHighlight(*this);
    }
}

void TTouchPoppedRotaryRB::SetPendingIndex(int32_t index)
{
    if (IsWheelShown() && WheelRefusesIndex(GetItemCount(), index)) {
        return;
    }
    TPoppedRotaryRB::SetPendingIndex(index);
}

uint32_t TTouchPoppedRotaryRB::HandleEvent(const UiEvent& event)
{
    const uint16_t accepted = event.code & GetEventMask();
    if (!IsTouchMode() || accepted == 0 || (event.code & kUiEventExec) == 0) {
        return TPoppedRotaryRB::HandleEvent(event);
    }
    if (event.phase == 0) {
        touch_.pressed = 1;
        return accepted;
    }
    if (touch_.layoutToggleHit != 0) {
        const uint16_t style = GetTouchListStyle() == kTouchListStyleGrid ? kTouchListStyleWheel : kTouchListStyleGrid;
        SetTouchListStyle(style);
        if (style == kTouchListStyleWheel) {
            ClampWheelHighlight(*this);
        }
    } else if (IsWheelShown() && GetItemCount() > kTouchWheelRows) {
        ReleaseTouchWheel(*this, touch_, true);
    } else {
        TPoppedRotaryRB::HandleEvent(event);
    }
    touch_.EndTouch();
    return accepted;
}

intptr_t TTouchPoppedRotaryRB::GetSelectedItemText()
{
    RefreshItemCount();
    if (GetSelectedIndex() == kRadioNoItem) {
        return GetRotaryFallbackTextId(GetRawListValue(*this), this);
    }
    return TPoppedRotaryRB::GetSelectedItemText();
}

int32_t TTouchPoppedRotaryRB::GetScreenRect(WidgetRect* first, WidgetRect* second)
{
    const bool atButton = OpensAtItsButton(*this);
    if (!IsTouchMode() && !atButton) {
        return TPoppedRotaryRB::GetScreenRect(first, second);
    }
    const WidgetRect button = TouchAnchorRect(*this);
    const int32_t widest = WidestTouchItemText(*this);
    const int32_t count = GetItemCount();
    WidgetRect popup = button;
    int32_t width = 0;
    int32_t height = 0;
    if (!IsTouchMode()) {
        width = std::max(GetRotaryFaceExtraWidth(), widest + kTouchKeyTextMargin);
        height = GetPopupListHeight(GetVisibleRows(), 1);
        popup.right = static_cast<int16_t>(button.left + width - 1);
    } else {
        const bool wheel = IsWheelShown();
        if (wheel) {
            width = std::max(kTouchWheelMinText, widest) + kTouchWheelTextMargin;
            height = TouchListHeight(std::min(count, kTouchWheelRows));
        } else {
            const GridShape shape = ComputeGridShape(count);
            const int32_t cell = std::max(kTouchGridMinText, widest) + kTouchGridTextMargin;
            width = std::max(cell * shape.columns + kTouchGridFrameMargin, GetRotaryFaceExtraWidth());
            height = TouchListHeight(shape.rows);
        }
        if (atButton) {
            popup.left = static_cast<int16_t>((button.left + button.right) / 2 - width / 2);
        } else {
            popup.left = static_cast<int16_t>(button.left + (wheel ? 1 : 0) - width + 1);
        }
        popup.right = static_cast<int16_t>(popup.left + width - 1);
    }
    popup.bottom = static_cast<int16_t>(popup.top + height);
    FollowScrolledParent(GetParent(), popup);
    HoldTouchPopupOnScreen(popup);
    if (first != nullptr) {
        *first = popup;
    }
    return 1;
}

TView* TTouchPoppedRotaryRB::HitTest(int32_t x, int32_t y, HitResult* result)
{
    if (!IsTouchMode()) {
        return TPoppedRotaryRB::HitTest(x, y, result);
    }
    return HitTouchList(*this, touch_, x, y, result, kTouchPoppedCloseBox, HitTouchPoppedZones);
}

void TTouchPoppedRotaryRB::DrawInState(int32_t state)
{
    if (!IsTouchMode()) {
        TPoppedRotaryRB::DrawInState(state);
        return;
    }
    RefreshItemCount();
    WidgetRect popup{};
    if (GetScreenRect(&popup, nullptr) == 0) {
        return;
    }
    const PaintDescriptor paint = MakeListPaintDescriptor();
    const TouchListColours colours = GetTouchListColours(paint.typeCode, state);
    DrawTouchListFrame(paint, popup, state);
    DrawTouchLayoutIcon(popup, IsWheelShown(), colours.text.foreground);
    if (IsWheelShown()) {
        DrawTouchWheelList(paint, popup, GetPendingIndex(), GetSelectedIndex(), touch_, colours, kTouchPoppedRowSpan);
    } else {
        DrawTouchGridList(paint, popup, GetPendingIndex(), colours);
    }
}
