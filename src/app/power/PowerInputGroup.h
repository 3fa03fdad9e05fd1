#pragma once
// One debounced power input: the newest five samples, the value it was last
// stable at, and a fresh mark after a reset. The power state code of the
// outputs is kept the same way.

#include <cstdint>

struct PowerInputGroup {
    static constexpr int kSampleCount = 5;

    int32_t fresh = 1;
    int32_t defaultValue = 0;
    int32_t samples[kSampleCount]{}; // newest first
    int32_t stable = 0;

    // The default, the four newest samples and the stable value become the
    // value; the group is marked fresh.
    void ResetTo(int32_t value);
    // Back to the group's own default.
    void ResetToDefault() { ResetTo(defaultValue); }
    // Takes one new sample: a value that the four newest samples agreed on
    // becomes stable first, then the samples shift.
    void Update(int32_t value);
    // True while fresh, and once, at the fourth equal sample of a new value.
    bool Changed() const;
    int32_t Newest() const { return samples[0]; }

private:
    bool NewValueSettled() const;
};
