#pragma once
// What the leaves of the PMETer, PMONitor and PON branches share: the
// keyword tables (sorted by keyword for the item search) and the record of
// a level leaf.

#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"

// The display unit of a level.
inline constexpr ItemEntry kPowerUnitItems[] = {{0, "DB"}, {1, "DBM"}, {2, "W"}, {0, nullptr}};
// The power meter's averaging count.
inline constexpr ItemEntry kPowerAverageItems[] = {{1, "T1"}, {10, "T10"}, {100, "T100"}, {50, "T50"}, {0, nullptr}};

// A level leaf: a 32-bit value in thousandths with one of the level types.
inline ParameterRecord LevelRecord(int32_t area, int32_t function, const DrealLimitRecord& limits, cQXVariable* type)
{
    return TreeRecord(area, function, value_code::kInt32, &limits, type);
}
