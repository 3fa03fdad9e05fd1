/*
 * Supplies the default behaviour of views, controls and windows. Many defaults are neutral answers
 * or empty bodies; others lead into each other, so an overridden Draw also serves Redraw and
 * DrawFocused, and an overridden GetLocalRect decides where a control is hit and erased. Local
 * rectangles become screen rectangles through the owner window, whose descriptor holds its origin.
 * Closing a stacked view goes through the menu host, which must be installed by then.
 */
#include "widgets/core/View.h"

#include "widgets/core/MenuHost.h"
#include "widgets/core/WidgetRoutines.h"
#include "widgets/paint/WidgetDrawingSupport.h"

namespace {

// Event bits that make a view one the menu manager stacked.
constexpr uint16_t kViewStackedEventBits = 0x11FF;
constexpr uint8_t kViewTypeOfFullRedraw = 37;

struct SoftKeyBand {
    int32_t top;
    int32_t bottom;
    int32_t row;
};
// Both edges belong to the band, and the lines between bands, such as y 142, belong to none. Row 8
// lies above row 1 on the screen.
constexpr SoftKeyBand kViewSoftKeyBands[] = {{62, 141, 1},  {143, 221, 2}, {223, 301, 3}, {303, 381, 4},
                                             {383, 461, 5}, {463, 541, 6}, {543, 621, 7}, {27, 60, 8}};
constexpr int32_t kViewSoftKeyColumnLeft = 680;
constexpr int32_t kViewSoftKeyColumnRight = 798;

int32_t ViewTypeRule(TView& view)
{
    const uint8_t type = view.GetControlType();
    // Type 37 is treated like the types that the check accepts; the others redraw everything.
    return IsControlType14To33(type) != 0 || type == kViewTypeOfFullRedraw ? kRedrawInvalidated : kRedrawAll;
}

} // namespace

int32_t SoftKeyRowAt(uint32_t point)
{
    const int32_t x = PointX(point);
    const int32_t y = PointY(point);
    int32_t row = 0;
    for (const SoftKeyBand& band : kViewSoftKeyBands) {
        if (y >= band.top && y <= band.bottom) {
            row = band.row;
            break;
        }
    }
    // Inside the key column a point that no band holds counts as row 1: (700, 142) gives 1, while
    // (100, 142) gives 0. Rows 2 to 8 are found by y alone, whatever x is.
    if (row <= 1 && x >= kViewSoftKeyColumnLeft && x <= kViewSoftKeyColumnRight) {
        return 1;
    }
    return row;
}

uint32_t TObject::HandleEvent(const UiEvent&)
{
    return 0;
}

bool TObject::RequestClose()
{
    return true;
}

uint32_t TView::HandleEvent(const UiEvent&)
{
    return 0;
}

bool TView::RequestClose()
{
    // A plain view refuses to close unless its class overrides this, whereas a plain object
    // agrees.
    return false;
}

int32_t TView::GetLocalRect(WidgetRect*, WidgetRect*)
{
    return 0;
}

void TView::Open(uint32_t)
{
    next_ = nullptr;
}

void TView::Execute() {}

void TView::OnAlertAnswer(uint16_t, uint16_t)
{
    // Even a view that ignores the answer has to clear the flag.
    GetMenuHost().ClearManagerFlag();
}

void TView::Cancel()
{
    Close();
}

void TView::ResetState() {}

int32_t TView::IsPressed()
{
    return 0;
}

void TView::Close()
{
    // Only a view whose mask has one of these bits may pop the stack. CloseTop is not told which
    // view to close, so this one must be on top when it is called.
    if ((GetEventMask() & kViewStackedEventBits) != 0) {
        GetMenuHost().CloseTop();
    }
}

void TView::Draw() {}

void TView::Redraw()
{
    Draw();
}

void TView::DrawFocused()
{
    // Views without a focused look of their own are drawn as usual.
    Draw();
}

void TView::DrawSelected() {}

void TView::NotifyKeyEvent(const UiEvent&) {}

uint16_t TView::GetEventMask()
{
    return 0;
}

uint8_t TView::GetControlType()
{
    return 255;
}

uint32_t TView::GetFlags()
{
    return 0;
}

const char* TView::GetValueText()
{
    return nullptr;
}

intptr_t TView::GetSelectedItemText()
{
    return 0;
}

int32_t TView::QueryValue()
{
    return 0;
}

int32_t TView::GetScreenRect(WidgetRect* first, WidgetRect* second)
{
    WidgetRect localFirst{};
    WidgetRect localSecond{};
    // The count says how many rectangles are valid. With 0 both outputs stay untouched, and the
    // second is written only for a count of 2, so callers must check the result first.
    const int32_t count = GetLocalRect(&localFirst, &localSecond);
    if (count == 0) {
        return 0;
    }
    const auto place = [this](const WidgetRect& local, WidgetRect* out) {
        if (out == nullptr) {
            return;
        }
        // Without an owner the local rectangle already counts as the screen rectangle.
        if (owner_ != nullptr) {
            owner_->ToScreenRect(local, out);
        } else {
            *out = local;
        }
    };
    place(localFirst, first);
    if (count == 2) {
        place(localSecond, second);
    }
    return count;
}

void TView::RefreshValue() {}

void TView::ApplyValueRecord(uint32_t, uint32_t, uint32_t, uint32_t) {}

int32_t TView::SetText(const char*)
{
    return -1;
}

uint32_t TView::GetExtraValue()
{
    return 0;
}

TControl* TView::GetFocusedControl()
{
    return nullptr;
}

TView* TView::GetSoftKeyCluster()
{
    return nullptr;
}

int32_t TView::GetCurrentIndex()
{
    return 0;
}

void TView::SetParent(TView*) {}

GramFunctionKey* TView::GetGramRequest()
{
    return nullptr;
}

void TView::SetGramRequest(int32_t, int32_t, int32_t, int32_t) {}

void TView::SetAction(const ActionRecord*) {}

void TView::GetAction(ActionRecord*) {}

int32_t TView::GetGuideTextId()
{
    return 0;
}

int32_t TView::GetAltGuideTextId()
{
    return 0;
}

TView* TView::HitTest(int32_t, int32_t, HitResult*)
{
    // Accepts any point and leaves the result unfilled; controls replace this with a real bounds
    // test.
    return this;
}

// Picks the redraw so that rotary and arrow keys cause one in a single phase: arrows in phase 1,
// the rotary in the other. Remaining keys redraw everything in phase 1 and the invalidated views
// otherwise.
int32_t TView::GetRedrawMode(uint8_t phase, uint16_t key)
{
    constexpr uint16_t kRotaryKey = 2;
    constexpr uint16_t kFirstArrowKey = 3;
    constexpr uint16_t kLastArrowKey = 6;
    const bool arrow = key >= kFirstArrowKey && key <= kLastArrowKey;
    if (phase == 1) {
        if (key == kRotaryKey) {
            return kRedrawNone;
        }
        return arrow ? ViewTypeRule(*this) : kRedrawAll;
    }
    if (key == kRotaryKey) {
        return ViewTypeRule(*this);
    }
    return arrow ? kRedrawNone : kRedrawInvalidated;
}

int32_t TView::IsEnabled()
{
    return 1;
}

int32_t TView::Contains(const TView* view)
{
    // A view that holds others must override this to be found through them.
    return view == this ? 1 : 0;
}

int32_t TView::GetStopMark()
{
    return 0;
}

bool TControl::RequestClose()
{
    // Unlike a plain view, a control always agrees to close, after its own Close has run.
    Close();
    return true;
}

// Replaces the view's version, so closing a control does not pop the menu stack.
void TControl::Close() {}

void TControl::DrawSelected()
{
    // A plain view draws nothing when selected; a control falls back to its normal look.
    Draw();
}

void TControl::Erase()
{
    WidgetRect rect{};
    // Only the first rectangle is cleared; a control that covers two needs its own version.
    if (GetScreenRect(&rect, nullptr) != 0) {
        ClearMenuRect(rect);
    }
}

uint16_t TControl::GetEventMask()
{
    return 0;
}

TView* TControl::HitTest(int32_t x, int32_t y, HitResult* result)
{
    WidgetRect rect{};
    // All four edges count as inside. A control without a rectangle cannot be hit.
    if (GetScreenRect(&rect, nullptr) == 0 || x < rect.left || x > rect.right || y < rect.top || y > rect.bottom) {
        return nullptr;
    }
    if (result != nullptr) {
        result->closeFlag = 0;
        // The row comes from the control's top left corner, not from the touched point: a control
        // at (680, 143) lies in row 2 and reports action 11. Outside the rows the action is 9.
        result->action = static_cast<uint16_t>(SoftKeyRowAt(PackPoint(rect.left, rect.top)) + kHitSoftKeyBase);
        result->value = 0;
    }
    return this;
}

int32_t TControl::ClearContent()
{
    return 0;
}

void TControl::ShowSelected()
{
    DrawSelected();
}

int32_t TControl::AcceptsRotary()
{
    return 0;
}

int32_t TControl::SpareQuery()
{
    return 0;
}

bool TControl::SpareFlag()
{
    return false;
}

void TWindow::Erase()
{
    WidgetRect rect{};
    if (GetScreenRect(&rect, nullptr) != 0) {
        ClearMenuRect(rect);
    }
}

void TWindow::SetRect(uint32_t topLeft, uint32_t bottomRight)
{
    // Without a descriptor there is nowhere to keep a position.
    if (descriptor_ == nullptr) {
        return;
    }
    int32_t x1 = PointX(topLeft);
    int32_t y1 = PointY(topLeft);
    int32_t x2 = PointX(bottomRight);
    int32_t y2 = PointY(bottomRight);
    // A negative left edge moves to 0 and takes the right edge along; the top and bottom edges are
    // treated likewise.
    if (x1 < 0) {
        x2 = x2 - x1 + 1;
        x1 = 0;
    }
    if (y1 < 0) {
        y2 = y2 - y1 + 1;
        y1 = 0;
    }
    MoveRectInsideScreen(x1, y1, x2, y2);
    // The position is stored in the descriptor, so later conversions for this window use it at
    // once, as does anything else that reads the same descriptor.
    descriptor_->rect = {static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                         static_cast<int16_t>(y2)};
}

int32_t TWindow::ToScreenRect(const WidgetRect& rect, WidgetRect* screen) const
{
    // Adds the window's origin: at (100, 50) a local (10, 20, 30, 40) becomes (110, 70, 130, 90).
    // A window without a descriptor counts as being at (0, 0).
    const int32_t dx = descriptor_ != nullptr ? descriptor_->rect.left : 0;
    const int32_t dy = descriptor_ != nullptr ? descriptor_->rect.top : 0;
    *screen = {static_cast<int16_t>(rect.left + dx), static_cast<int16_t>(rect.top + dy),
               static_cast<int16_t>(rect.right + dx), static_cast<int16_t>(rect.bottom + dy)};
    return 1;
}

bool TWindow::ToScreenPoint(uint32_t point, uint32_t* screen) const
{
    const int32_t dx = descriptor_ != nullptr ? descriptor_->rect.left : 0;
    const int32_t dy = descriptor_ != nullptr ? descriptor_->rect.top : 0;
    *screen = PackPoint(PointX(point) + dx, PointY(point) + dy);
    return true;
}
