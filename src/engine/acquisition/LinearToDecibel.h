#pragma once
// 10 log10 of a linear value in thousandths of a dB, from the level tables
// of the acquisition conversion (no floating-point logarithm).

#include <cstdint>

// (2 x LOG(value) + 500) / 1000; 0 for the values 0 and 1.
int32_t LinearToDecibel(uint32_t value);
