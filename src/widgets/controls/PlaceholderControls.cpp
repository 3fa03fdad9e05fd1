#include "widgets/controls/PlaceholderControls.h"

#include "widgets/core/BaseWindow.h"
#include "widgets/core/MenuHost.h"
#include "widgets/core/ValueText.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/paint/WidgetPaint.h"

namespace {

constexpr int32_t kFitPartMinimum = 10;

template <typename Record>
void StorePlaceholderCorners(Record* record, uint32_t topLeft, uint32_t bottomRight)
{
    if (record != nullptr) {
        record->topLeft = topLeft;
        record->bottomRight = bottomRight;
    }
}

} // namespace

void FitRectToPart(WidgetRect* rect, const FrameGlyphRecord* parts, uint32_t)
{
    if (rect == nullptr || parts == nullptr) {
        return;
    }
    int32_t width = 0;
    int32_t height = 0;
    if (!GetPartRect(parts->codes[0], nullptr, nullptr, &width, &height)) {
        return;
    }
    if (width >= kFitPartMinimum && height >= kFitPartMinimum && width < rect->right - rect->left + 1) {
        rect->right = static_cast<int16_t>(rect->left + width - 1);
    }
}

TNothingCntl::TNothingCntl(PlaceholderDescriptor* descriptor) : descriptor_(descriptor)
{
    SetOwner(&GetBaseWindow());
}

uint32_t TNothingCntl::HandleEvent(const UiEvent&)
{
    return 0;
}

void TNothingCntl::Open(uint32_t argument)
{
    TView::Open(argument);
}

void TNothingCntl::OnAlertAnswer(uint16_t, uint16_t) {}

int32_t TNothingCntl::GetLocalRect(WidgetRect* first, WidgetRect*)
{
    if (descriptor_ == nullptr || first == nullptr) {
        return 0;
    }
    *first = RectFromCorners(descriptor_->topLeft, descriptor_->bottomRight);
    FitRectToPart(first, descriptor_->parts, descriptor_->flags & 1u);
    ShiftRectForStackDepth(GetMenuHost().GetStackDepthOf(this), first);
    return 1;
}

void TNothingCntl::DrawBlankFace(int32_t state)
{
    if (descriptor_ == nullptr || (descriptor_->flags & kNothingCntlDrawsNothing) != 0) {
        return;
    }
    WidgetRect rect{};
    if (GetScreenRect(&rect, nullptr) != 0) {
        DrawBlankSoftKey(descriptor_->parts, rect, state);
    }
}

void TNothingCntl::Draw()
{
    DrawBlankFace(0);
}

void TNothingCntl::DrawFocused()
{
    DrawBlankFace(0);
}

void TNothingCntl::DrawSelected()
{
    DrawBlankFace(2);
}

uint16_t TNothingCntl::GetEventMask()
{
    return 0;
}

uint8_t TNothingCntl::GetControlType()
{
    return descriptor_ != nullptr ? static_cast<uint8_t>(descriptor_->typeCode) : TView::GetControlType();
}

void TNothingCntl::SetRect(uint32_t topLeft, uint32_t bottomRight)
{
    StorePlaceholderCorners(descriptor_, topLeft, bottomRight);
}

int32_t TNothingCntl::IsEnabled()
{
    return 0;
}

THiddenControl::THiddenControl(PlaceholderDescriptor* descriptor) : TNothingCntl(descriptor) {}

void THiddenControl::OnAlertAnswer(uint16_t answer, uint16_t alertKind)
{
    TView::OnAlertAnswer(answer, alertKind);
}

void THiddenControl::Draw() {}

void THiddenControl::DrawFocused() {}

void THiddenControl::DrawSelected() {}

TBitmap::TBitmap(BitmapDescriptor* descriptor, TWindow* owner) : descriptor_(descriptor)
{
    SetOwner(owner);
}

int32_t TBitmap::GetLocalRect(WidgetRect* first, WidgetRect*)
{
    if (descriptor_ == nullptr || first == nullptr) {
        return 0;
    }
    *first = RectFromCorners(descriptor_->topLeft, descriptor_->bottomRight);
    return 1;
}

void TBitmap::Draw()
{
    WidgetRect rect{};
    if (descriptor_ != nullptr && GetScreenRect(&rect, nullptr) != 0) {
        DrawBitmapControl(static_cast<int32_t>(descriptor_->imageId), rect);
    }
}

void TBitmap::Redraw()
{
    Draw();
}

void TBitmap::DrawFocused()
{
    Draw();
}

void TBitmap::DrawSelected()
{
    Draw();
}

void TBitmap::SetRect(uint32_t topLeft, uint32_t bottomRight)
{
    StorePlaceholderCorners(descriptor_, topLeft, bottomRight);
}

uint16_t TBitmap::GetEventMask()
{
    return 0;
}

int32_t TBitmap::IsEnabled()
{
    return 0;
}
