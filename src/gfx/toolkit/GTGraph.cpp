#include "gfx/toolkit/GTGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>

int32_t SaturateGtInt32(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

int32_t RoundByTenths(double value)
{
    int64_t tenths = SaturateGtInt32(value * 10.0);
    if (tenths % 10 >= 5) {
        tenths += 10;
    }
    return static_cast<int32_t>(tenths / 10);
}

cGTGraph::cGTGraph(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent)
    : cGTComponent(id, x, y, width, height, parent)
{
}

void cGTGraph::UpdateOrigin()
{
    if (originFixed_ != 0) {
        return;
    }
    const int32_t w = GetWidth();
    const int32_t h = GetHeight();
    switch (originMode_) {
    case 0:
        originX_ = 0;
        originY_ = 0;
        break;
    case 1:
        originX_ = 0;
        originY_ = h - 1;
        break;
    case 2:
        originX_ = w / 2 - 1;
        originY_ = h / 2 - 1;
        break;
    case 3:
        originX_ = w / 2 - 1;
        originY_ = h - 1;
        break;
    default:
        break;
    }
}

int32_t cGTGraph::GetXMin() const
{
    return xDirection_ == 1 ? originX_ - GetWidth() + 1 : -originX_;
}

int32_t cGTGraph::GetXMax() const
{
    return xDirection_ == 1 ? originX_ : GetWidth() - originX_ - 1;
}

int32_t cGTGraph::GetYMin() const
{
    return yDirection_ == 1 ? -originY_ : originY_ - GetHeight() + 1;
}

int32_t cGTGraph::GetYMax() const
{
    return yDirection_ == 1 ? GetHeight() - originY_ - 1 : originY_;
}

int32_t cGTGraph::PixelToX(int32_t x) const
{
    const int32_t graphX = xDirection_ == 1 ? originX_ - x : x - originX_;
    return std::max(GetXMin(), std::min(graphX, GetXMax()));
}

int32_t cGTGraph::PixelToY(int32_t y) const
{
    const int32_t graphY = yDirection_ == 1 ? y - originY_ : originY_ - y;
    return std::max(GetYMin(), std::min(graphY, GetYMax()));
}

int32_t cGTGraph::GraphToPixelX(int32_t x) const
{
    switch (xDirection_) {
    case 0:
        return originX_ + x;
    case 1:
        return originX_ - x;
    default:
        return x;
    }
}

int32_t cGTGraph::GraphToPixelY(int32_t y) const
{
    switch (yDirection_) {
    case 0:
        return originY_ - y;
    case 1:
        return originY_ + y;
    default:
        return y;
    }
}

int32_t cGTGraph::ToComponentX(int32_t x) const
{
    return std::max(0, std::min(GraphToPixelX(x), GetWidth() - 1));
}

int32_t cGTGraph::ToComponentY(int32_t y) const
{
    return std::max(0, std::min(GraphToPixelY(y), GetHeight() - 1));
}

int32_t cGTGraph::ToComponentLeft(int32_t x, int32_t width) const
{
    const int32_t left = xDirection_ == 1 ? originX_ - x - width + 1 : GraphToPixelX(x);
    return std::max(0, std::min(left, GetWidth() - 1));
}

int32_t cGTGraph::ToComponentTop(int32_t y, int32_t height) const
{
    const int32_t top = yDirection_ == 0 ? originY_ - y - height + 1 : GraphToPixelY(y);
    return std::max(0, std::min(top, GetHeight() - 1));
}

void cGTGraph::ToLocalPoint(int32_t& x, int32_t& y)
{
    cGTComponent::ToLocalPoint(x, y);
    x = PixelToX(x);
    y = PixelToY(y);
}

void cGTGraph::ToLocalEvent(GtGestureEvent& event)
{
    ToLocalEventPoints(event);
    if (event.kind == 0 || event.kind == 1 || event.kind == 4 || event.kind == 2 || event.kind == 3) {
        event.x = PixelToX(event.x);
        event.y = PixelToY(event.y);
    }
    if (event.kind == 2 || event.kind == 3) {
        event.x2 = PixelToX(event.x2);
        event.y2 = PixelToY(event.y2);
        event.x3 = PixelToX(event.x3);
        event.y3 = PixelToY(event.y3);
    }
}

cGTComponent* cGTGraph::SetX(int32_t x)
{
    cGTComponent::SetX(x);
    UpdateOrigin();
    return this;
}

cGTComponent* cGTGraph::SetY(int32_t y)
{
    cGTComponent::SetY(y);
    UpdateOrigin();
    return this;
}

cGTComponent* cGTGraph::SetWidth(int32_t width)
{
    cGTComponent::SetWidth(width);
    UpdateOrigin();
    return this;
}

cGTComponent* cGTGraph::SetHeight(int32_t height)
{
    cGTComponent::SetHeight(height);
    UpdateOrigin();
    return this;
}

void cGTGraph::SetOrigin(int32_t x, int32_t y)
{
    originX_ = x;
    originY_ = y;
    originFixed_ = 1;
}

void cGTGraph::SetOriginMode(int32_t mode)
{
    originMode_ = mode;
    originFixed_ = 0;
    UpdateOrigin();
}

void cGTGraph::SetXDirection(int32_t direction)
{
    xDirection_ = direction;
}

void cGTGraph::SetYDirection(int32_t direction)
{
    yDirection_ = direction;
}

int32_t cGTGraph::DrawTextIn(int32_t x, int32_t y, const char* text, int32_t hAlign, int32_t vAlign, uint32_t fg,
                             uint32_t bg, int32_t font)
{
    UpdateOrigin();
    return cGTComponent::DrawTextIn(ToComponentX(x), ToComponentY(y), text, hAlign, vAlign, fg, bg, font);
}

int32_t cGTGraph::DrawLineIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour, int32_t style,
                             uint32_t pattern, int32_t length)
{
    UpdateOrigin();
    auto to16 = [](int32_t value) {
        return std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    };
    return cGTComponent::DrawLineIn(ToComponentX(to16(x0)), ToComponentY(to16(y0)), ToComponentX(to16(x1)),
                                    ToComponentY(to16(y1)), colour, style, pattern, length);
}

int32_t cGTGraph::DrawRectIn(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t style,
                             int32_t corner)
{
    UpdateOrigin();
    return cGTComponent::DrawRectIn(ToComponentLeft(x, w), ToComponentTop(y, h), w, h, colour, style, corner);
}

int32_t cGTGraph::FillRectIn(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t fillStyle)
{
    UpdateOrigin();
    return cGTComponent::FillRectIn(ToComponentLeft(x, w), ToComponentTop(y, h), w, h, colour, fillStyle);
}

int32_t cGTGraph::ClearRectIn(int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    UpdateOrigin();
    return cGTComponent::ClearRectIn(ToComponentLeft(x, dx + 1), ToComponentTop(y, dy + 1), dx, dy);
}

int32_t cGTGraph::PutImageIn(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* pixels)
{
    UpdateOrigin();
    return cGTComponent::PutImageIn(ToComponentX(x), ToComponentY(y), w, h, pixels);
}

int32_t cGTGraph::DrawImageIn(int32_t imageId, int32_t x, int32_t y, uint32_t c1, uint32_t c2)
{
    UpdateOrigin();
    return cGTComponent::DrawImageIn(imageId, ToComponentX(x), ToComponentY(y), c1, c2);
}
