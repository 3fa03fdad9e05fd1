/*
 * Debounces one input by letting a value become stable only after four equal samples in a row.
 */
#include "app/power/PowerInputGroup.h"

void PowerInputGroup::ResetTo(int32_t value)
{
    defaultValue = value;
    for (int i = 0; i < kSampleCount - 1; ++i) {
        samples[i] = value;
    }
    stable = value;
    fresh = 1;
}

bool PowerInputGroup::NewValueSettled() const
{
    return samples[0] != stable && samples[4] != samples[3] && samples[1] == samples[0] &&
           samples[2] == samples[0] && samples[3] == samples[0];
}

void PowerInputGroup::Update(int32_t value)
{
    // Tested before the shift: from stable 3, four samples of 1 make Changed true, and the fifth
    // Update stores 1 as stable.
    if (fresh != 0 || NewValueSettled()) {
        stable = samples[0];
    }
    for (int i = kSampleCount - 1; i > 0; --i) {
        samples[i] = samples[i - 1];
    }
    samples[0] = value;
    fresh = 0;
}

bool PowerInputGroup::Changed() const
{
    return fresh != 0 || NewValueSettled();
}
