#pragma once
// The value rules the trace, the event table, the analysis adapter and the
// project models share: one definition of each clamp and step, so that a
// value stored through any of them is the same value.

#include <cstdint>

namespace value_rules {

struct ThresholdRange {
    int32_t lowest;
    int32_t highest;
    int32_t step;
};

// Analysis adapter thresholds (thousandths of a dB).
inline constexpr ThresholdRange kSearchSplice{10, 9990, 10};
inline constexpr ThresholdRange kSearchReturnLoss{20000, 70000, 1000};
inline constexpr ThresholdRange kSearchEndOfFiber{3000, 65000, 1000};
inline constexpr ThresholdRange kSearchSplitter{1000, 20000, 100};
// Event-table pass/fail thresholds (thousandths of a dB).
inline constexpr ThresholdRange kPassSplice{10, 9990, 10};
inline constexpr ThresholdRange kPassReturnLoss{20000, 70000, 1000};
inline constexpr ThresholdRange kPassSplitter{1000, 20000, 10};
inline constexpr ThresholdRange kPassSection{10, 9990, 10};
inline constexpr ThresholdRange kPassTotal{1000, 65000, 1000};
inline constexpr ThresholdRange kPassReflective{10, 9990, 10};

inline constexpr int32_t kMaxRange = 500000000;
inline constexpr int32_t kMaxInterval = 32000;

// Clamped to the range, then cut down to a multiple of its step.
int32_t Quantise(int32_t value, const ThresholdRange& range);
// Clamped to 130000 .. 179999 (hundred-thousandths).
int32_t ClampGroupIndex(int32_t index);
// Clamped to -64990 .. -10000 (-9999 and above become -10000).
int32_t ClampBackscatter(int32_t milliDb);
// The acquisition offset rule: false above the largest range; else the
// offset (negative taken as 0) cut to a multiple of 10 and of the interval
// (an interval of 0 skips that cut), lowered so that offset + count x
// interval stays within the range (0 when even that does not fit).
bool FitAcquisitionOffset(int32_t offset, int32_t interval, int32_t pointCount, int32_t range, int32_t& fitted);

} // namespace value_rules
