#pragma once
// The screen column (0 to 799) the user last touched on the trace graph, -1
// when none. The trace screens set it; while it is set, the analysis task's
// marker and section handlers use the data point drawn in that column
// instead of the cursor.

#include <atomic>
#include <cstdint>

inline constexpr int32_t kNoTouchedColumn = -1;

extern std::atomic<int32_t> TouchedColumn;
