#pragma once
// Ascending sorts of 32-bit integers, and the mean of the middle of a sorted
// array.

#include <cstdint>

namespace lumidoc::values {

void InsertionSortInts(int32_t count, int32_t* values);
// Quicksort (middle pivot, an explicit stack of pending ranges) that leaves
// ranges of ten or fewer values to a final insertion sort.
void SortIntsQuick(int32_t count, int32_t* values);

// The integer mean (truncated) of up to ten values of the sorted array, taken
// from index max(0, count / 2 - 5) onward, that are not -1 and are above the
// threshold; ok = 1. -1 with ok = 0 when none qualifies.
int32_t AverageMiddleValues(int32_t count, const int32_t* sortedValues, int32_t threshold, int32_t* ok);

} // namespace lumidoc::values
