#include "report/layout/Pdf10gComponent.h"

#include "report/pdf/PdfDrawBase.h"
#include "report/pdf/PdfLine.h"

void CPdf10gComponent::GetInnerRect(Pdf10gRect& rect) const
{
    rect.left = frame_.left + margins_[kSideLeft];
    rect.bottom = frame_.bottom + margins_[kSideBottom];
    rect.right = frame_.right - margins_[kSideRight];
    rect.top = frame_.top - margins_[kSideTop];
}

void CPdf10gComponent::GetColor(PdfColor& rgb, int32_t code) const
{
    switch (code) {
    case 0:
    case 10:
        rgb = {1.0F, 1.0F, 1.0F};
        break;
    case 2:
        rgb = {0.75F, 0.75F, 0.75F};
        break;
    case 3:
        rgb = {0.96F, 0.96F, 0.96F};
        break;
    case 4:
        rgb = {0.92F, 0.92F, 0.7F};
        break;
    case 5:
        rgb = {0.25F, 0.41F, 0.88F};
        break;
    case 6:
        rgb = {0.0F, 0.0F, 0.6F};
        break;
    case 7:
        rgb = {0.0F, 1.0F, 0.0F};
        break;
    case 8:
        rgb = {0.0F, 0.8F, 0.2F};
        break;
    case 9:
        rgb = {1.0F, 0.0F, 0.0F};
        break;
    default:
        rgb = {0.0F, 0.0F, 0.0F};
        break;
    }
}

int32_t CPdf10gComponent::Draw(CPdfFile* file)
{
    if (file == nullptr) {
        return -1;
    }
    Pdf10gRect inner;
    GetInnerRect(inner);
    CPdfLine line(file);
    line.SetStrokeColor(0.0F, 0.0F, 0.0F);
    line.SetDashStyle(CPdfDrawBase::kDashSolid);
    line.SetLineWidth(lineWidth_);
    const auto stroke = [&line](float x0, float y0, float x1, float y1) {
        line.SetStart(x0, y0);
        line.SetEnd(x1, y1);
        line.Paint();
    };
    if (borders_[kSideTop]) {
        stroke(inner.left, inner.top, inner.right, inner.top);
    }
    if (borders_[kSideBottom]) {
        stroke(inner.left, inner.bottom, inner.right, inner.bottom);
    }
    if (borders_[kSideLeft]) {
        stroke(inner.left, inner.top, inner.left, inner.bottom);
    }
    if (borders_[kSideRight]) {
        stroke(inner.right, inner.top, inner.right, inner.bottom);
    }
    if (borders_[kCentreBorder]) {
        const float middle = inner.left + (inner.right - inner.left) / 2.0F;
        stroke(middle, inner.top, middle, inner.bottom);
    }
    return 0;
}

void CPdf10gComponent::Reset()
{
    backColor_ = kColorWhite;
    flag_ = 1;
    for (bool& border : borders_) {
        border = false;
    }
    lineWidth_ = 1.0F;
    for (float& margin : margins_) {
        margin = 0.0F;
    }
    visible_ = true;
}

void CPdf10gComponent::SetMargin(int32_t side, float value)
{
    if (side == kSideAll) {
        for (float& margin : margins_) {
            margin = value;
        }
    } else if (side >= 0 && side < kMarginCount) {
        margins_[side] = value;
    }
}

void CPdf10gComponent::SetBorder(int32_t side, bool on)
{
    if (side == kSideAll) {
        for (int32_t i = 0; i < kMarginCount; ++i) {
            borders_[i] = on;
        }
    } else if (side == kSideCentre) {
        borders_[kCentreBorder] = on;
    } else if (side >= 0 && side < kMarginCount) {
        borders_[side] = on;
    }
}

bool CPdf10gComponent::GetBorder(int32_t side) const
{
    if (side == kSideCentre) {
        return borders_[kCentreBorder];
    }
    return side >= 0 && side < kMarginCount && borders_[side];
}

float CPdf10gComponent::GetMargin(int32_t side) const
{
    return side >= 0 && side < kMarginCount ? margins_[side] : 0.0F;
}

void CPdf10gComponent::SetFrame(float left, float bottom, float right, float top)
{
    frame_ = {left, bottom, right, top};
}

void CPdf10gComponent::ShiftByHalf(float delta)
{
    frame_.top -= delta / 2.0F;
    frame_.bottom -= delta / 2.0F;
}

void CPdf10gComponent::MoveBy(float delta)
{
    frame_.top += delta;
    frame_.bottom += delta;
}
