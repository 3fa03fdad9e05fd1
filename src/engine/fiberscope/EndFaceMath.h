#pragma once
// Arithmetic shared by the end-face analysis steps: the rounding rule, the
// sine table of whole degrees and the zone radii in pixels.

#include <cstdint>

// Half away from zero. A value that is not finite or whose rounded value
// lies beyond the 32-bit range gives 0, never an undefined conversion.
int32_t RoundEndFaceValue(double value);

// sin(degrees) for 0 to 450 degrees from a table of single-precision values,
// exactly 0 at 0, 180 and 360 degrees; 0 outside that range.
float EndFaceSine(int32_t degrees);
// cos(degrees) for 0 to 450 degrees, read as the sine of 450 - degrees.
float EndFaceCosine(int32_t degrees);

// floor(R x k / 125): the radius in pixels of the zone boundary of diameter
// k um on a cladding of radius R pixels.
int32_t EndFaceZoneRadius(int32_t claddingRadius, int32_t diameter);
// The same radius rounded by the rounding rule.
int32_t EndFaceZoneRadiusRounded(int32_t claddingRadius, int32_t diameter);
// The square of a radius or distance, free of overflow.
constexpr int64_t EndFaceSquare(int64_t value)
{
    return value * value;
}
