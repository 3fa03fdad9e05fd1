/*
 * Picks the top of the level axis from one level: the one at the trace's reference point, or else
 * a mean of the middle column levels. Both paths end in the same rule, which leaves four divisions
 * above the level up to the fixed limit.
 */
#include "platform/values/LevelAxis.h"

#include "platform/values/IntSort.h"

#include <algorithm>

namespace lumidoc::values {

int32_t LevelAxisTopFromLevel(int32_t level, int32_t levelPerDivision)
{
    const int64_t division = levelPerDivision;
    // The two cases meet at 4 divisions. With 5000 per division, level 12000 gives 40000, 30000
    // gives 50000, and 60000 gives 80000, cut to 70000.
    const int64_t top = level < 4 * division ? 8 * division : level + 4 * division;
    return static_cast<int32_t>(std::min<int64_t>(top, kLevelAxisTopLimit));
}

int32_t EstimateLevelAxisTop(const ILevelAxisTrace* trace, int32_t levelPerDivision, int32_t* ok)
{
    *ok = 0;
    if (trace == nullptr || !trace->HasDataPoints()) {
        return -1;
    }
    int32_t levels[kLevelAxisColumns] = {};
    // The reported count is bounded to the buffer before it steers the sort and the mean.
    const int32_t count = std::clamp(trace->CopyColumnLevels(levels, kLevelAxisColumns), 0, kLevelAxisColumns);
    SortIntsQuick(count, levels);
    int32_t found = 0;
    const int32_t middle = AverageMiddleValues(count, levels, trace->GetThresholdLevel(), &found);
    if (found == 0) {
        return -1;
    }
    *ok = 1;
    return LevelAxisTopFromLevel(middle, levelPerDivision);
}

int32_t GetLevelAxisTop(const ILevelAxisTrace* trace, int32_t levelPerDivision)
{
    int32_t index = -1;
    if (trace != nullptr && trace->GetReferencePoint(&index)) {
        return LevelAxisTopFromLevel(trace->GetLevelAt(index), levelPerDivision);
    }
    int32_t ok = 0;
    const int32_t top = EstimateLevelAxisTop(trace, levelPerDivision, &ok);
    return ok != 0 ? top : LevelAxisTopFromLevel(0, levelPerDivision);
}

} // namespace lumidoc::values
