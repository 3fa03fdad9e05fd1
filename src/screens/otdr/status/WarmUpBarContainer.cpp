/*
 * Turns the current value into a filled width in pixels and paints it over the base container's
 * drawing.
 */
#include "screens/otdr/status/WarmUpBarContainer.h"

namespace {
constexpr int32_t kWarmUpBarFillStyle = 1;
}

int32_t CWarmUpBarContainer::GetFillWidth() const
{
    if (zero_ >= current_ || GetWidth() <= 0) {
        return 0;
    }
    // With width 300 and a span of 50000 this gives 166 per pixel; full scale then yields 301,
    // clipped to 300.
    const int64_t perPixel = (static_cast<int64_t>(fullScale_) - zero_) / GetWidth();
    if (perPixel <= 0) {
        return 0;
    }
    const int64_t width = (static_cast<int64_t>(current_) - zero_) / perPixel;
    return width > GetWidth() ? GetWidth() : static_cast<int32_t>(width);
}

void CWarmUpBarContainer::Redraw()
{
    cGTContainer::Redraw();
    const int32_t width = GetFillWidth();
    if (width > 0 && barColour_ != nullptr) {
        FillRectIn(0, 0, width, GetHeight(), *barColour_, kWarmUpBarFillStyle);
    }
}
