/*
 * Shows a picture page until a touch in the close corner and a following EXEC blank it. HitTest
 * arms closeTouched_, HandleEvent spends it and clears imageShown_, and the next Draw erases
 * instead of painting. A touch elsewhere disarms the corner again.
 */
#include "widgets/dialogs/BitmapImageDialogView.h"

namespace {

constexpr uint16_t kBitmapDialogExec = 0x100;
// The close corner around the frame's top-right corner.
constexpr int32_t kBitmapCornerLeft = 40;
constexpr int32_t kBitmapCornerRight = 10;
constexpr int32_t kBitmapCornerAbove = 10;
constexpr int32_t kBitmapCornerBelow = 40;

} // namespace

void CBitmapImageDialogView::Open(uint32_t argument)
{
    // Set before the base Open, so that a draw made during it would already find the picture
    // shown.
    imageShown_ = 1;
    closeTouched_ = 0;
    TDialogView::Open(argument);
}

uint32_t CBitmapImageDialogView::HandleEvent(const UiEvent& event)
{
    const uint32_t accepted = event.code & GetEventMask();
    if (accepted == 0) {
        return 0;
    }
    if (GetCurrentControl() == nullptr) {
        return accepted;
    }
    if (event.phase == 1 && (event.code & kBitmapDialogExec) != 0 && closeTouched_ == 1) {
        imageShown_ = 0;
        closeTouched_ = 0;
        return accepted;
    }
    return TDialogView::HandleEvent(event);
}

void CBitmapImageDialogView::Draw()
{
    if (imageShown_ == 0) {
        Erase();
        return;
    }
    UpdatePage();
    PaintFrame(0);
    DrawControls();
    DrawStaticItems(); // the picture is one of the page's items
    DrawGuideLine();
}

void CBitmapImageDialogView::DrawSelected()
{
    Erase();
}

TView* CBitmapImageDialogView::HitTest(int32_t x, int32_t y, HitResult* result)
{
    if (imageShown_ == 0) {
        return nullptr;
    }
    const WidgetRect frame = GetFrameScreenRect();
    // With right 300 and top 50 the corner spans x 260 to 310 and y 40 to 90. It reaches outside
    // the frame, so it is tested before the base class sees the touch.
    if (x >= frame.right - kBitmapCornerLeft && x <= frame.right + kBitmapCornerRight &&
        y >= frame.top - kBitmapCornerAbove && y <= frame.top + kBitmapCornerBelow) {
        closeTouched_ = 1;
        if (result != nullptr) {
            *result = {0, kHitItemSelected, 0};
        }
        return this;
    }
    closeTouched_ = 0;
    return TDialogView::HitTest(x, y, result);
}
