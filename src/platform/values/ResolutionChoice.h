#pragma once
// The choice of a resolution for a pulse width and a distance range. The
// resolution list holds the menu's 13 resolution codes in order: 16384
// ("Normal"), 32768 ("High Resolution"), then 2, 5, 10, 20, 50, 100, 200,
// 400, 800, 1600, 3200 cm. A choice keeps the trace within the sample count
// (GetTraceSampleCount) and, where it can, at 500 points (1000 for the spacing
// choice) or more.

#include <cstdint>

namespace lumidoc::values {

inline constexpr int32_t kResolutionListSize = 13;
// ListPulseWidthResolutions writes at most this many codes.
inline constexpr int32_t kPulseWidthResolutionListSize = kResolutionListSize + 2;

struct ResolutionListEntry {
    int32_t code;
    int32_t textId; // message id of the menu text
};
// The entry at a position of the resolution list; null outside 0 to 12.
const ResolutionListEntry* FindResolutionListEntry(int32_t position);

// From the pulse width's default resolution (A: the second of its two table
// resolutions, B: the first), stepped coarser while the range would need more points than the sample
// count (0 when no code is coarse enough), or finer while it would give fewer
// than 500 points. 0 when the pulse width or its resolution is not in the
// tables.
int32_t SelectPulseWidthResolutionA(int32_t pulseWidth, int32_t distanceRangeCode);
int32_t SelectPulseWidthResolutionB(int32_t pulseWidth, int32_t distanceRangeCode);

// The sample spacing for a pulse width and a length (both in units of 2 mm):
// the pulse width's default spacing, coarser while the length needs more
// points than the sample count (-1 when none fits), finer while it gives fewer
// than 1000 points. -1 for a pulse width not in the table.
int32_t SelectResolutionForPulseWidth(int32_t pulseWidth, int32_t length);

// Writes 16384 and 32768 into list and, unless the distance-range code is 1,
// the codes of the resolution list from the A choice up to the B choice.
// Returns the number written (at most kPulseWidthResolutionListSize); -1 when
// either argument is 0.
int32_t ListPulseWidthResolutions(int32_t pulseWidth, int32_t distanceRangeCode, int32_t* list);

// The resolution code of the pulse width in the distance range's row of the
// measurement-range table; 0 when either is not there.
int32_t LookupDistanceRangeTable(int32_t pulseWidth, int32_t distanceRangeCode);

} // namespace lumidoc::values
