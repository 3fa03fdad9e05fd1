/*
 * Turns a choice of item, sub-index and mode into first and count pairs for nested loops. The form
 * with a third level holds the rules; the shorter form calls it with third index 0 and drops that
 * level from the result.
 */
#include "platform/values/TraceSelection.h"

namespace lumidoc::values {
namespace {

constexpr int32_t kAllModes = 4;

} // namespace

TraceSelection MakeTraceSelection(int32_t item, int32_t subIndex, int32_t firstItem, int32_t itemCount,
                                  int32_t subCount, int32_t mode, int32_t modeCount)
{
    const TraceSelectionEx wide =
        MakeTraceSelectionEx(item, subIndex, firstItem, itemCount, subCount, 0, mode, modeCount);
    return TraceSelection{wide.firstItem, wide.itemCount, wide.firstSub,
                          wide.subCount,  wide.firstMode, wide.modeCount};
}

TraceSelectionEx MakeTraceSelectionEx(int32_t item, int32_t subIndex, int32_t firstItem, int32_t itemCount,
                                      int32_t subCount, int32_t thirdIndex, int32_t mode, int32_t modeCount)
{
    TraceSelectionEx selection{};
    if (item != 0) {
        selection = TraceSelectionEx{item, 1, subIndex, 1, thirdIndex, 1, 0, 0};
    } else {
        // The sub-index range includes subCount itself, hence the extra one: subCount 2 gives 0, 1
        // and 2. The subIndex and thirdIndex arguments have no effect here.
        selection = TraceSelectionEx{firstItem, itemCount, 0, subCount + 1, 0, 2, 0, 0};
    }
    selection.firstMode = mode == kAllModes ? 0 : mode;
    selection.modeCount = mode == kAllModes ? modeCount : 1;
    return selection;
}

} // namespace lumidoc::values
