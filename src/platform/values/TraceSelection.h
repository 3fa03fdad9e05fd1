#pragma once
// Loop ranges over traces: callers loop first .. first + count - 1 at each
// level (item, sub-index, [third index,] mode).

#include <cstdint>

namespace lumidoc::values {

struct TraceSelection {
    int32_t firstItem;
    int32_t itemCount;
    int32_t firstSub;
    int32_t subCount;
    int32_t firstMode;
    int32_t modeCount;
};

struct TraceSelectionEx {
    int32_t firstItem;
    int32_t itemCount;
    int32_t firstSub;
    int32_t subCount;
    int32_t firstThird;
    int32_t thirdCount;
    int32_t firstMode;
    int32_t modeCount;
};

// item != 0 selects that item and sub-index alone; item 0 selects every item
// from firstItem and every sub-index 0 .. subCount. Mode 4 selects modes
// 0 .. modeCount - 1, any other mode itself.
TraceSelection MakeTraceSelection(int32_t item, int32_t subIndex, int32_t firstItem, int32_t itemCount,
                                  int32_t subCount, int32_t mode, int32_t modeCount);
// The same with a third level: the third index alone, or 0 and 1 for item 0.
TraceSelectionEx MakeTraceSelectionEx(int32_t item, int32_t subIndex, int32_t firstItem, int32_t itemCount,
                                      int32_t subCount, int32_t thirdIndex, int32_t mode, int32_t modeCount);

} // namespace lumidoc::values
