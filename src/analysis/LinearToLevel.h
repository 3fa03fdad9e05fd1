#pragma once
// Linear-scale value to level: 5 log10 (x - y) in thousandths of a dB.

#include <cstdint>

// base + (5,000,000 log10 (x - y) + offset + 500) / 1000 for x above y
// (offset in millionths of a dB, base and result in thousandths); 0 when x
// is not above y or the result is negative.
int32_t LinearToLevel(uint32_t x, uint32_t y, int32_t offsetMicroDb, int32_t baseMilliDb);
