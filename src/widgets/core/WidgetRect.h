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

// Moves a rectangle whose right or bottom edge lies at or past the screen's
// back inside, keeping its size; one larger than the screen is cut to it.
constexpr void MoveRectInsideScreen(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2)
{
    if (x2 >= kWidgetScreenWidth) {
        x1 -= x2 - (kWidgetScreenWidth - 1);
        x1 = x1 < 0 ? 0 : x1;
        x2 = kWidgetScreenWidth - 1;
    }
    if (y2 >= kWidgetScreenHeight) {
        y1 -= y2 - (kWidgetScreenHeight - 1);
        y1 = y1 < 0 ? 0 : y1;
        y2 = kWidgetScreenHeight - 1;
    }
}

// Fills the rectangle's four edges (left, top, right, bottom) and returns it.
inline WidgetRect* SetRect16(WidgetRect* rect, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    rect->left = static_cast<int16_t>(left);
    rect->top = static_cast<int16_t>(top);
    rect->right = static_cast<int16_t>(right);
    rect->bottom = static_cast<int16_t>(bottom);
    return rect;
}
