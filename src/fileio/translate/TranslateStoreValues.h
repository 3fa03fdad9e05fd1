#pragma once
// Value conversions shared by the store groups of CTranslate: the distance
// fields of the file, the rounding of dB values to thousandths and the
// file's 100-ps times of model positions.

#include "platform/values/MeasurementMath.h"
#include "platform/values/ValueConversions.h"

#include <cstdint>

namespace translate_store {

// The distance unit of the file's distance fields: 1 mi, 2 kf, any other
// value km.
inline int32_t FileDistanceUnit(int32_t distanceUnit)
{
    return distanceUnit == 1 || distanceUnit == 2 ? distanceUnit : 0;
}

// The distance field of a position (10-ps units) at the group index.
inline int32_t FileDistanceOf(int32_t position, int32_t groupIndex, int32_t distanceUnit)
{
    const int32_t distance =
        lumidoc::values::PositionToDistanceRounded(position, groupIndex, FileDistanceUnit(distanceUnit), 0);
    return lumidoc::values::TruncateToInt32(distance / 100000.0 * 10.0);
}

// A dB value in thousandths, rounded to the nearest; 0 when not valid.
inline int32_t MilliDbOrZero(double value, bool valid)
{
    return valid ? lumidoc::values::ToMilliRounded(value, 2) : 0;
}

// The file time (100-ps units) of a position measured from origin, both in
// 10-ps units. Rounded up, so that a reader that multiplies by 10, adds the
// origin and divides by the sampling interval with truncation lands on the
// position's own data point again. 0 for no position (negative).
inline int32_t FileTimeFromOrigin(int32_t position, int32_t origin)
{
    if (position < 0) {
        return 0;
    }
    const int32_t span = position - origin;
    // Division truncates toward zero, which rounds a negative span up already.
    return span > 0 ? (span + 9) / 10 : span / 10;
}

} // namespace translate_store
