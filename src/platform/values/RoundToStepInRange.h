#pragma once
// A numeric setting rounded to its step and kept in its range instead of
// being refused: the date parts of the Misc area and the Network area's
// timing and octet values.

#include <cstddef>
#include <cstdint>

namespace lumidoc::values {

// The range of a stepped setting, in this order: maximum, minimum, step.
struct StepRange {
    int32_t maximum;
    int32_t minimum;
    int32_t step;
};
static_assert(sizeof(StepRange) == 12);
static_assert(offsetof(StepRange, maximum) == 0);
static_assert(offsetof(StepRange, minimum) == 4);
static_assert(offsetof(StepRange, step) == 8);

// Rounds the value to the nearest multiple of the step, halves away from
// zero, then stores the maximum for a result above it and the minimum for a
// result below it. A step of 0 or less leaves the value unrounded.
void RoundToStepInRange(const StepRange& range, int32_t& value);

} // namespace lumidoc::values
