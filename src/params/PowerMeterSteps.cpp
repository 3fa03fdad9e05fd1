/*
 * Converts between one-based menu indexes and step values through a single table, so both
 * directions agree.
 */
#include "params/PowerMeterSteps.h"

#include <algorithm>
#include <iterator>

namespace {

// Value of index i + 1.
constexpr int32_t kStepValues[] = {2, 5, 10, 20, 50};

} // namespace

int32_t MapStepIndexToValue(int32_t index)
{
    return index >= 1 && index <= static_cast<int32_t>(std::size(kStepValues)) ? kStepValues[index - 1] : 1;
}

int32_t MapStepValueToIndex(int32_t value)
{
    const auto* found = std::find(std::begin(kStepValues), std::end(kStepValues), value);
    // Offsets are zero-based: 10 is found at offset 2 and gives 3.
    return found != std::end(kStepValues) ? static_cast<int32_t>(found - std::begin(kStepValues)) + 1 : 0;
}
