#include "platform/values/RoundToStepInRange.h"

namespace lumidoc::values {

void RoundToStepInRange(const StepRange& range, int32_t& value)
{
    // 64 bits: adding half a step to a value near the ends of int32 must not wrap.
    int64_t rounded = value;
    if (range.step > 0) {
        const int64_t half = range.step / 2;
        rounded = (rounded < 0 ? rounded - half : rounded + half) / range.step * range.step;
    }
    if (rounded > range.maximum) {
        rounded = range.maximum;
    } else if (rounded < range.minimum) {
        rounded = range.minimum;
    }
    value = static_cast<int32_t>(rounded);
}

} // namespace lumidoc::values
