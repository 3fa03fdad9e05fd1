#pragma once
// Rectangles and packed points of the widget toolkit. A rectangle is four
// signed 16-bit edges with inclusive corners in screen pixels (800 x 600); a
// packed point holds x in its low 16 bits and y in its high 16 bits.

#include <cstdint>

inline constexpr int32_t kWidgetScreenWidth = 800;
inline constexpr int32_t kWidgetScreenHeight = 600;

struct WidgetRect {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};
static_assert(sizeof(WidgetRect) == 8);

constexpr uint32_t PackPoint(int32_t x, int32_t y)
{
    return (static_cast<uint32_t>(x) & 0xFFFFu) | (static_cast<uint32_t>(y) << 16);
}
constexpr int16_t PointX(uint32_t point)
{
    return static_cast<int16_t>(point & 0xFFFFu);
}
constexpr int16_t PointY(uint32_t point)
{
    return static_cast<int16_t>(point >> 16);
}

// The rectangle of two packed corners.
constexpr WidgetRect RectFromCorners(uint32_t topLeft, uint32_t bottomRight)
{
    return {PointX(topLeft), PointY(topLeft), PointX(bottomRight), PointY(bottomRight)};
}
