#pragma once
// The top of the level axis of the trace view: chosen from a level and the
// display's level per division (Display function 19), or estimated from the
// levels shown on the screen.

#include "platform/values/TraceModelViews.h"

#include <cstdint>

namespace lumidoc::values {

// The screen columns whose levels the estimate reads.
inline constexpr int32_t kLevelAxisColumns = 650;
// The highest axis top, 70 dB.
inline constexpr int32_t kLevelAxisTopLimit = 70000;

// 8 divisions when the level is below 4 divisions, else the level plus
// 4 divisions; at most kLevelAxisTopLimit.
int32_t LevelAxisTopFromLevel(int32_t level, int32_t levelPerDivision);

// From the middle of the sorted column levels above the trace's threshold;
// ok = 1. -1 with ok = 0 for a null trace, a trace without data or no level
// that qualifies.
int32_t EstimateLevelAxisTop(const ILevelAxisTrace* trace, int32_t levelPerDivision, int32_t* ok);

// From the trace level at the view's reference point when it has one, else
// the estimate, else from level 0.
int32_t GetLevelAxisTop(const ILevelAxisTrace* trace, int32_t levelPerDivision);

} // namespace lumidoc::values
