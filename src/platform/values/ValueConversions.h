#pragma once
// Conversions between distances and positions on a trace's time axis, and the
// rounding of scaled integers (half away from zero).
//
// Positions are offset + step x sample index (MeasurementMath.h). The group
// index is in hundred-thousandths; the unit is a display distance unit
// (CodeTables.h, 0 to 5); the speed of light is GetSpeedOfLight. A group index
// of 0 or less or an unknown unit makes every distance conversion give -1.
// The digit index k of the rounding functions selects how many digits are
// kept (0 the fewest); an index beyond the table takes its last entry.

#include "platform/values/TraceModelViews.h"

#include <cstdint>

namespace lumidoc::values {

// The no-value marker of fixed-point values.
inline constexpr uint32_t kNoFixedPointValue = 0xEFFFFFFF;

// origin + the integer part of ((d / factor x 1000) / (c / n) + 0.5) x 10.
int32_t DistanceToPosition(double distance, int32_t origin, int32_t groupIndex, int32_t unit);
// c x (p1 - p2) / (n / 10^5) x factor.
double PositionSpanToDistance(int32_t p1, int32_t p2, int32_t groupIndex, int32_t unit);
// RoundToDigits of the integer part of PositionSpanToDistance / 10^8.
int32_t PositionSpanToDistanceRounded(int32_t p1, int32_t p2, int32_t groupIndex, int32_t unit, int32_t k);
int32_t PositionToDistanceRounded(int32_t position, int32_t groupIndex, int32_t unit, int32_t k);

// A value per distance: ToMilliRounded(value / (distance / 10^14), k), the
// distance being that of sample index from position 0; ok = 1. -1 with ok = 0
// for an invalid index, a distance of 0 (index 0) or -1, or the no-value
// marker.
int32_t ValuePerDistanceRounded(int32_t index, int32_t step, int32_t value, int32_t groupIndex, int32_t unit,
                                int32_t k, int32_t* ok);

// The distance of a sample index along a fibre of several sections, each with
// its own group index, measured from marker 3 (markers in use) or from the
// first section's start. 0 for a null list or one without sections; -1 when
// a group index is 0 or less or the unit is unknown.
int32_t MarkerRelativeDistance(int32_t index, const IFiberSectionList* list, int32_t groupIndex, int32_t offset,
                               int32_t step, int32_t unit, int32_t k);

// The position that distances are measured from: point 3 of the current
// event's marker, as a position with the offset and step of the trace. -1
// without an event list; 0 when it is not in use, has no current event marker
// or the position is invalid.
int32_t GetDistanceReferencePosition(const IDistanceReferenceList* list, int32_t offset, int32_t step);

// (10 v + s x {500, 50, 5}[k]) / 10, s the sign of v (+1 for 0).
int32_t AddRoundingHalf(int32_t value, int32_t k);
// (t + s x {500, 50, 5}[k]) / 10 with t = x x 10000, fraction dropped.
int32_t ToMilliRounded(double x, int32_t k);
int32_t RatioToMilliRounded(double a, double b, int32_t k); // ToMilliRounded(b / a, k)
// (v + s x {50000, 5000, 500, 50, 5}[k]) / 10.
int32_t RoundToDigits(int32_t value, int32_t k);

} // namespace lumidoc::values
