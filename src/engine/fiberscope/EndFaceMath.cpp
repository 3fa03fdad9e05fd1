/*
 * Turns floating-point lengths and whole-degree angles into the values the analysis steps work
 * with. Both radius functions end in RoundEndFaceValue, which holds the one range check before a
 * double becomes an integer. The cosine goes through EndFaceSine, which guards the table index;
 * the table is built on first use and constant afterwards.
 */
#include "engine/fiberscope/EndFaceMath.h"

#include "engine/fiberscope/EndFaceCriteria.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr int32_t kEndFaceSineDegrees = 450;

// sin(0) to sin(450 degrees); the multiples of 180 degrees are exact zeros
// (the library's sine of pi is not).
const std::array<float, kEndFaceSineDegrees + 1>& EndFaceSineTable()
{
    static const std::array<float, kEndFaceSineDegrees + 1> table = [] {
        std::array<float, kEndFaceSineDegrees + 1> values{};
        for (int32_t degrees = 0; degrees <= kEndFaceSineDegrees; ++degrees) {
            values[static_cast<size_t>(degrees)] =
                degrees % 180 == 0 ? 0.0f : static_cast<float>(std::sin(degrees * std::numbers::pi / 180.0));
        }
        return values;
    }();
    return table;
}

} // namespace

int32_t RoundEndFaceValue(double value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    double rounded = 0.0;
    if (value > 0.0) {
        // Truncation after adding a half gives 2.5 to 3 and 2.4 to 2; the negative branch mirrors
        // it, -2.5 to -3.
        rounded = std::trunc(value + 0.5);
    } else if (value < 0.0) {
        rounded = std::trunc(value - 0.5);
    }
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max()) {
        return 0;
    }
    return static_cast<int32_t>(rounded);
}

float EndFaceSine(int32_t degrees)
{
    if (degrees < 0 || degrees > kEndFaceSineDegrees) {
        return 0.0f;
    }
    return EndFaceSineTable()[static_cast<size_t>(degrees)];
}

float EndFaceCosine(int32_t degrees)
{
    // For example cos(90) reads sin(360), an exact 0.
    return EndFaceSine(kEndFaceSineDegrees - degrees);
}

int32_t EndFaceZoneRadius(int32_t claddingRadius, int32_t diameter)
{
    // At R = 103 and k = 120 the quotient is 98.88: 98 here, 99 from EndFaceZoneRadiusRounded.
    const double radius = std::floor(static_cast<double>(claddingRadius) * diameter / kEndFaceCladdingDiameter);
    return RoundEndFaceValue(radius);
}

int32_t EndFaceZoneRadiusRounded(int32_t claddingRadius, int32_t diameter)
{
    return RoundEndFaceValue(static_cast<double>(claddingRadius) * diameter / kEndFaceCladdingDiameter);
}
