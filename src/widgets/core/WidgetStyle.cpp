#include "widgets/core/WidgetStyle.h"

WidgetColorPair WidgetStyle::GetColorPair(int32_t state) const
{
    // Storage slot of drawing states 0 to 4.
    static constexpr int32_t kStyleSlotOfState[] = {0, 2, 3, 1, 4};
    if (state < 1 || state > 4) {
        return states[0].pair;
    }
    return states[kStyleSlotOfState[state]].pair;
}
