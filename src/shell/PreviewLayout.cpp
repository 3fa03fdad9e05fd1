/*
 * Moves the row cursor below a drawn box, counting the gap as needed height.
 */
#include "shell/PreviewLayout.h"

int32_t PreviewLayout::ReserveLine(int32_t /*boxLeft*/, int32_t boxTop, int32_t /*boxRight*/, int32_t boxBottom)
{
    if (static_cast<int32_t>(bottom) - top < boxBottom - boxTop + kRowGap) {
        return 0;
    }
    top = static_cast<int16_t>(boxBottom + kRowGap);
    return 1;
}
