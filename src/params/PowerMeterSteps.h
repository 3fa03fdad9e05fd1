#pragma once
// The step values of the power meter's logging and averaging choices and
// their menu indexes.

#include <cstdint>

// 1 -> 2, 2 -> 5, 3 -> 10, 4 -> 20, 5 -> 50; any other index -> 1.
int32_t MapStepIndexToValue(int32_t index);
// 2 -> 1, 5 -> 2, 10 -> 3, 20 -> 4, 50 -> 5; any other value -> 0.
int32_t MapStepValueToIndex(int32_t value);
