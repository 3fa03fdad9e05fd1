#include "platform/values/IntSort.h"

#include <algorithm>
#include <utility>

namespace lumidoc::values {
namespace {

constexpr int32_t kSmallRange = 10;
// Always continuing with the smaller part keeps at most log2(count) ranges
// pending, well within this bound for any 32-bit count.
constexpr int kPendingRanges = 34;
constexpr int32_t kMiddleValues = 10;

// Hoare partition of [low, high] around the middle value; returns the split
// so that [low, split] <= [split + 1, high].
int32_t Partition(int32_t* values, int32_t low, int32_t high)
{
    const int32_t pivot = values[low + (high - low) / 2];
    int32_t i = low - 1;
    int32_t j = high + 1;
    while (true) {
        do {
            ++i;
        } while (values[i] < pivot);
        do {
            --j;
        } while (values[j] > pivot);
        if (i >= j) {
            return j;
        }
        std::swap(values[i], values[j]);
    }
}

} // namespace

void InsertionSortInts(int32_t count, int32_t* values)
{
    for (int32_t i = 1; i < count; ++i) {
        const int32_t value = values[i];
        int32_t j = i - 1;
        while (j >= 0 && values[j] > value) {
            values[j + 1] = values[j];
            --j;
        }
        values[j + 1] = value;
    }
}

void SortIntsQuick(int32_t count, int32_t* values)
{
    std::pair<int32_t, int32_t> pending[kPendingRanges];
    int stackSize = 0;
    int32_t low = 0;
    int32_t high = count - 1;
    while (true) {
        while (high - low + 1 > kSmallRange) {
            const int32_t split = Partition(values, low, high);
            // Keep the larger part for later, go on with the smaller one.
            if (split - low < high - split) {
                pending[stackSize++] = {split + 1, high};
                high = split;
            } else {
                pending[stackSize++] = {low, split};
                low = split + 1;
            }
        }
        if (stackSize == 0) {
            break;
        }
        --stackSize;
        low = pending[stackSize].first;
        high = pending[stackSize].second;
    }
    InsertionSortInts(count, values);
}

int32_t AverageMiddleValues(int32_t count, const int32_t* sortedValues, int32_t threshold, int32_t* ok)
{
    *ok = 0;
    int64_t sum = 0;
    int32_t taken = 0;
    for (int32_t i = std::max(0, count / 2 - 5); i < count && taken < kMiddleValues; ++i) {
        const int32_t value = sortedValues[i];
        if (value != -1 && value > threshold) {
            sum += value;
            ++taken;
        }
    }
    if (taken == 0) {
        return -1;
    }
    *ok = 1;
    return static_cast<int32_t>(sum / taken);
}

} // namespace lumidoc::values
