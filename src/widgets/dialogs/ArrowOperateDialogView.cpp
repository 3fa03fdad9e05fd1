/*
 * Works a four-control dialog by position instead of by moving a focus: HandleEvent picks the
 * control that belongs to an arrow key and hands it a made-up EXEC press. Open clears
 * touchSelected_, HitTest sets it, and HandleEvent reads it to decide whether the hard EXEC key
 * closes the dialog or executes the current control. SetRect carries the items' windows along with
 * the frame.
 */
#include "widgets/dialogs/ArrowOperateDialogView.h"

namespace {

constexpr uint16_t kArrowDialogExec = 0x100;
constexpr uint16_t kArrowDialogRotary = 0x200;
constexpr uint16_t kArrowDialogLeftRight = 0x400;
constexpr uint16_t kArrowDialogUpDown = 0x800;
// The steps of the right key (code 3, the next item) and the down key.
constexpr int16_t kArrowDialogRight = -1;
constexpr int16_t kArrowDialogDown = -3;

// Positions of the arrow controls on the page.
constexpr int32_t kArrowDialogUpControl = 0;
constexpr int32_t kArrowDialogRightControl = 1;
constexpr int32_t kArrowDialogLeftControl = 2;
constexpr int32_t kArrowDialogDownControl = 3;

} // namespace

CArrowOperateDialogView::CArrowOperateDialogView(DialogDescriptor* descriptor, TWindow* window)
    : TDialogView(descriptor, window)
{
}

void CArrowOperateDialogView::Open(uint32_t argument)
{
    TDialogView::Open(argument);
    SetFocusIndex(0);
    touchSelected_ = 0;
}

void CArrowOperateDialogView::Draw()
{
    DrawFrameless();
}

TView* CArrowOperateDialogView::HitTest(int32_t x, int32_t y, HitResult* result)
{
    if (TView* const hit = TDialogView::HitTest(x, y, result); hit != nullptr) {
        touchSelected_ = 1;
        return hit;
    }
    return AnswerClose(result);
}

void CArrowOperateDialogView::SetRect(uint32_t topLeft, uint32_t bottomRight)
{
    TDialogView::SetRect(topLeft, bottomRight);
    if (descriptor_ == nullptr || descriptor_->pages == nullptr) {
        return;
    }
    const uint32_t pageCount = DialogPageCount(*descriptor_);
    for (uint32_t index = 0; index < pageCount; ++index) {
        const DialogPage& page = descriptor_->pages[index];
        if (DialogControlCount(page) == 0 || page.controls == nullptr || page.controls[0] == nullptr) {
            continue;
        }
        // The owner holds other views too: only a window of the items' own moves.
        TWindow* const window = page.controls[0]->GetOwner();
        if (window != nullptr && window != GetOwner()) {
            // Takes the corners from the descriptor as they stand after the base SetRect, not from
            // the arguments.
            window->SetRect(descriptor_->topLeft, descriptor_->bottomRight);
        }
    }
}

uint32_t CArrowOperateDialogView::HandleEvent(const UiEvent& event)
{
    const uint32_t accepted = event.code & GetEventMask();
    if (accepted == 0) {
        return 0;
    }
    // Without a current control, or in any phase but 1, the event is still claimed but has no
    // effect.
    TView* const current = GetCurrentControl();
    if (current == nullptr || event.phase != 1) {
        return accepted;
    }
    const UiEvent exec{1, kArrowDialogExec, 0};
    TView* target = nullptr;
    // Tested before the other bits, so the knob is swallowed even if the same event also carries
    // EXEC or an arrow.
    if ((accepted & kArrowDialogRotary) != 0) {
        return accepted;
    }
    if ((accepted & kArrowDialogExec) != 0) {
        if (touchSelected_ == 0) {
            Close();
        } else if ((current->GetEventMask() & kArrowDialogExec) != 0) {
            current->Execute();
        }
    } else if ((accepted & kArrowDialogLeftRight) != 0) {
        // Only the exact step -1 means right; any other value, such as 1 or -2, goes to the left
        // control. Up and down below work alike, with -3 as the only step for down.
        target = GetControlAt(event.value == kArrowDialogRight ? kArrowDialogRightControl : kArrowDialogLeftControl);
    } else if ((accepted & kArrowDialogUpDown) != 0) {
        target = GetControlAt(event.value == kArrowDialogDown ? kArrowDialogDownControl : kArrowDialogUpControl);
    }
    if (target != nullptr) {
        target->HandleEvent(exec);
    }
    return accepted;
}
