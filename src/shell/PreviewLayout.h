#pragma once
// The drawing area of the report format preview with its row cursor: rows
// are laid out from the top down, each reserving its height plus a 5-pixel
// gap while the area still has room for it.

#include <cstdint>

struct PreviewLayout {
    static constexpr int16_t kRowGap = 5;

    int16_t left = 0;
    int16_t top = 0; // the row cursor
    int16_t right = 0;
    int16_t bottom = 0;
    int16_t rowHeight = 0;

    // Given the corners of a drawn box: when the area's remaining height is
    // at least the box's height plus the gap, moves the cursor below the box
    // and the gap and returns 1; otherwise changes nothing and returns 0.
    int32_t ReserveLine(int32_t boxLeft, int32_t boxTop, int32_t boxRight, int32_t boxBottom);
};
