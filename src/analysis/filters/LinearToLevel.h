#pragma once
// Linear-scale value to level: 5 log10 (x - y) in thousandths of a dB.

#include <cstdint>

// The logarithm tables behind the conversion: T[x] = floor(5,000,000 log10 x)
// for x from 1 to kLinearLogTableLast (T[0] = 0), and E[k] =
// floor(5,000,000 log10 2^k) for the k halvings (0 to 32) that bring a larger
// value into T's range.
inline constexpr uint32_t kLinearLogTableLast = 131071;
int32_t LinearLogTableEntry(uint32_t x);  // T[x]; x above the table reads 0
int32_t LinearLogHalvingEntry(int32_t k); // E[k]; k outside 0 to 32 reads 0

// LOG(v): T[v] up to the table's end; beyond it v is halved k times until it
// fits and LOG(v) = E[k] + T[v >> k], so 5,000,000 log10 v within the
// truncation of the dropped bits.
int32_t LinearLog(uint32_t v);

// base + (5,000,000 log10 (x - y) + offset + 500) / 1000 for x above y
// (offset in millionths of a dB, base and result in thousandths); 0 when x
// is not above y or the result is negative.
int32_t LinearToLevel(uint32_t x, uint32_t y, int32_t offsetMicroDb, int32_t baseMilliDb);
