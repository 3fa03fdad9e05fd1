#include "widgets/dialogs/AlertView.h"

#include "widgets/core/MenuHost.h"
#include "widgets/core/PressedKeyValue.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/dialogs/DialogFrames.h"

namespace {

constexpr uint16_t kAlertEventMask = 0x700;
constexpr uint8_t kAlertControlType = 29;

bool AlertRectHolds(uint32_t topLeft, uint32_t bottomRight, int32_t x, int32_t y)
{
    const WidgetRect rect = RectFromCorners(topLeft, bottomRight);
    return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

// The pair of corners moved by (dx, dy).
void MoveAlertCorners(uint32_t& topLeft, uint32_t& bottomRight, int32_t dx, int32_t dy)
{
    topLeft = PackPoint(PointX(topLeft) + dx, PointY(topLeft) + dy);
    bottomRight = PackPoint(PointX(bottomRight) + dx, PointY(bottomRight) + dy);
}

} // namespace

TAlertView::TAlertView(AlertDescriptor* descriptor, TWindow* baseWindow) : descriptor_(descriptor)
{
    SetOwner(baseWindow);
}

void TAlertView::SetTitleId(uint32_t id)
{
    descriptor_->titleId = id;
}

void TAlertView::SetMessageId(uint32_t id)
{
    descriptor_->messageId = id;
}

uint32_t TAlertView::HandleEvent(const UiEvent& event)
{
    if ((event.code & kAlertEventMask) == 0) {
        return 1;
    }
    if ((event.code & kUiEventExec) != 0) {
        if (event.phase == 1) {
            if (receiver_ != nullptr) {
                receiver_->OnAlertAnswer(answer_, alertKind_);
            }
            Close();
        }
    } else if ((event.code & kUiEventUpDown) != 0) {
        if (event.phase == 1) {
            answer_ = event.value == 1 ? 0 : 1;
        }
    } else if ((event.code & kUiEventRotary) != 0) {
        if (event.phase == 0) {
            answer_ = event.value > 0 ? 1 : 0;
        }
    }
    return 1;
}

int32_t TAlertView::GetLocalRect(WidgetRect* first, WidgetRect*)
{
    if (first != nullptr) {
        *first = RectFromCorners(descriptor_->frameTopLeft, descriptor_->frameBottomRight);
    }
    return 1;
}

void TAlertView::Open(uint32_t argument)
{
    GetMenuHost().OpenView(this);
    alertKind_ = static_cast<uint16_t>(argument & 0xFFu);
    answer_ = (descriptor_->flags & kAlertSecondPreselected) != 0 ? 1 : 0;
}

void TAlertView::Cancel()
{
    Close();
    if (receiver_ != nullptr) {
        receiver_->OnAlertAnswer(1, alertKind_);
    }
}

void TAlertView::Close()
{
    answer_ = 1;
    TView::Close();
}

void TAlertView::Draw()
{
    PaintAlertFrame(*descriptor_);
    PaintAlertButtons(*descriptor_, answer_);
}

void TAlertView::NotifyKeyEvent(const UiEvent& event)
{
    if (event.phase == 1) {
        SetPressedKeyValue(descriptor_->pressedKeyValue);
    }
}

void TAlertView::Erase()
{
    EraseFirstScreenRect(*this);
}

uint16_t TAlertView::GetEventMask()
{
    return kAlertEventMask;
}

uint8_t TAlertView::GetControlType()
{
    return kAlertControlType;
}

void TAlertView::SetRect(uint32_t topLeft, uint32_t bottomRight)
{
    int32_t x1 = PointX(topLeft);
    int32_t y1 = PointY(topLeft);
    int32_t x2 = PointX(bottomRight);
    int32_t y2 = PointY(bottomRight);
    MoveRectInsideScreen(x1, y1, x2, y2);
    const int32_t dx = x1 - PointX(descriptor_->frameTopLeft);
    const int32_t dy = y1 - PointY(descriptor_->frameTopLeft);
    descriptor_->frameTopLeft = PackPoint(x1, y1);
    descriptor_->frameBottomRight = PackPoint(x2, y2);
    MoveAlertCorners(descriptor_->messageTopLeft, descriptor_->messageBottomRight, dx, dy);
    MoveAlertCorners(descriptor_->firstTopLeft, descriptor_->firstBottomRight, dx, dy);
    MoveAlertCorners(descriptor_->secondTopLeft, descriptor_->secondBottomRight, dx, dy);
}

TView* TAlertView::HitTest(int32_t x, int32_t y, HitResult* result)
{
    WidgetRect frame{};
    if (GetScreenRect(&frame, nullptr) == 0 || x < frame.left || x > frame.right || y < frame.top ||
        y > frame.bottom) {
        return nullptr;
    }
    uint16_t action = kHitOutside;
    if (AlertRectHolds(descriptor_->firstTopLeft, descriptor_->firstBottomRight, x, y)) {
        answer_ = 0;
        action = kHitItemSelected;
    } else if (AlertRectHolds(descriptor_->secondTopLeft, descriptor_->secondBottomRight, x, y)) {
        answer_ = 1;
        action = kHitItemSelected;
    }
    if (result != nullptr) {
        *result = {0, action, 0};
    }
    return this;
}

TAlertMessageView::TAlertMessageView(AlertDescriptor* descriptor, GramFunctionKey* messageSource,
                                     TWindow* baseWindow)
    : TAlertView(descriptor, baseWindow), messageSource_(messageSource)
{
}

void TAlertMessageView::Draw()
{
    messageText_[0] = '\0';
    if (messageSource_ != nullptr) {
        GetGramText(*messageSource_, messageText_, sizeof messageText_);
    }
    PaintAlertMessage(*descriptor_, messageText_);
    PaintAlertButtons(*descriptor_, answer_);
}

GramFunctionKey* TAlertMessageView::GetGramRequest()
{
    return messageSource_;
}

TReceiveAlert::TReceiveAlert(const AlertReceiverRecord* record) : descriptor_(record) {}

void TReceiveAlert::OnAlertAnswer(uint16_t answer, uint16_t alertKind)
{
    if (descriptor_ != nullptr && descriptor_->callback != nullptr) {
        descriptor_->callback(answer);
    }
    TView::OnAlertAnswer(answer, alertKind);
}

void TReceiveAlert::Erase() {}

void TReceiveAlert::SetRect(uint32_t, uint32_t) {}
