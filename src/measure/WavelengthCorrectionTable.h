#pragma once
// A wavelength correction table of the power meter: up to 150 points of
// (wavelength in nm, correction in 0.001 dB), wavelengths strictly rising over
// the first `count` points. The record is stored as it is in the settings
// backup, so its layout is fixed.

#include <algorithm>
#include <cstddef>
#include <cstdint>

// The correction at a wavelength over n points (n at least 1): the first
// value below the first point, the last value above the last point, and in
// between linear interpolation in integer arithmetic, truncated toward zero.
constexpr int32_t InterpolateWavelengthCorrection(const int32_t* wavelengths, const int32_t* values, int32_t n,
                                                  int32_t nm)
{
    if (nm < wavelengths[0]) {
        return values[0];
    }
    if (nm > wavelengths[n - 1]) {
        return values[n - 1];
    }
    const int32_t* upper = std::lower_bound(wavelengths, wavelengths + n, nm);
    const std::ptrdiff_t i = upper - wavelengths;
    if (*upper == nm) {
        return values[i];
    }
    const int64_t lowerWavelength = wavelengths[i - 1];
    const int64_t lowerValue = values[i - 1];
    return static_cast<int32_t>(lowerValue + (values[i] - lowerValue) * (nm - lowerWavelength) /
                                                 (wavelengths[i] - lowerWavelength));
}

struct WavelengthCorrectionTable {
    static constexpr int32_t kCapacity = 150;
    static constexpr int32_t kLowestWavelength = 800;
    static constexpr int32_t kHighestWavelength = 1700;

    int32_t count;
    int32_t wavelengths[kCapacity];
    int32_t values[kCapacity];

    // Two points, 800 and 1700 nm, both 0; every other entry 0.
    void Reset();
    // Refuses (false, table unchanged) n outside 1..150 or wavelengths that do
    // not rise strictly over the first n; otherwise resets and copies n points.
    bool Load(int32_t n, const int32_t* x, const int32_t* y);
    // True when the table is one Load would accept.
    bool IsValid() const;
    int32_t Lookup(int32_t nm) const { return InterpolateWavelengthCorrection(wavelengths, values, count, nm); }
    // Refuses wavelengths outside 800..1700 nm; a stored wavelength takes the
    // new value; otherwise the point is inserted in order unless the table is full.
    bool SetPoint(int32_t nm, int32_t value);
};

static_assert(sizeof(WavelengthCorrectionTable) == 1204);
static_assert(offsetof(WavelengthCorrectionTable, wavelengths) == 4);
static_assert(offsetof(WavelengthCorrectionTable, values) == 604);
