#include "widgets/controls/StaticText.h"

#include "widgets/core/MenuHost.h"
#include "widgets/core/WidgetDescriptor.h"
#include "widgets/paint/WidgetPaint.h"

namespace {

constexpr int32_t kStaticTextDepthShift = 4;

} // namespace

TStaticText::TStaticText(StaticTextDescriptor* descriptor, TWindow* owner) : descriptor_(descriptor)
{
    SetOwner(owner);
}

int32_t TStaticText::GetLocalRect(WidgetRect* first, WidgetRect*)
{
    if (descriptor_ == nullptr) {
        return 0;
    }
    const int32_t shift = kStaticTextDepthShift * GetMenuHost().GetStackDepthOf(this);
    if (first != nullptr) {
        *first = {static_cast<int16_t>(descriptor_->left - shift), descriptor_->top,
                  static_cast<int16_t>(descriptor_->right - shift), descriptor_->bottom};
    }
    return 1;
}

void TStaticText::Close() {}

void TStaticText::PaintText(int32_t state, bool boxed)
{
    WidgetRect rect{};
    if (descriptor_ == nullptr || (!boxed && descriptor_->messageId == 0) || GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    PaintDescriptor paint;
    paint.typeCode = descriptor_->typeCode;
    paint.labelId = static_cast<int32_t>(descriptor_->messageId);
    paint.alignment = static_cast<int32_t>(descriptor_->alignment);
    if (boxed) {
        PaintStaticBox(paint, rect, state);
    } else {
        PaintStaticText(paint, rect, state);
    }
}

void TStaticText::Draw()
{
    PaintText(0, false);
}

void TStaticText::DrawSelected()
{
    PaintText(2, false);
}

uint8_t TStaticText::GetControlType()
{
    return descriptor_ != nullptr ? static_cast<uint8_t>(descriptor_->typeCode) : kTypeNoDescriptor;
}

void TStaticText::SetRect(uint32_t topLeft, uint32_t bottomRight)
{
    if (descriptor_ == nullptr) {
        return;
    }
    descriptor_->left = PointX(topLeft);
    descriptor_->top = PointY(topLeft);
    descriptor_->right = PointX(bottomRight);
    descriptor_->bottom = PointY(bottomRight);
}

int32_t TStaticText::IsEnabled()
{
    return 0;
}

uint32_t TStaticText::GetTextId()
{
    return descriptor_ != nullptr ? descriptor_->messageId : 0;
}

TStaticBox::TStaticBox(StaticTextDescriptor* descriptor, TWindow* owner) : TStaticText(descriptor, owner) {}

void TStaticBox::Draw()
{
    PaintText(0, true);
}

void TStaticBox::DrawSelected()
{
    PaintText(2, true);
}
