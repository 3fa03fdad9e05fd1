#pragma once
// The keyword tables that the PMETer, PMONitor and PON branches share,
// sorted by keyword for the item search.

#include "remote/core/LimitRecords.h"

// The display unit of a level.
inline constexpr ItemEntry kPowerUnitItems[] = {{0, "DB"}, {1, "DBM"}, {2, "W"}, {0, nullptr}};
// The power meter's averaging count.
inline constexpr ItemEntry kPowerAverageItems[] = {{1, "T1"}, {10, "T10"}, {100, "T100"}, {50, "T50"}, {0, nullptr}};
