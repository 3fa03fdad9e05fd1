#pragma once
// Stateless arithmetic on the 16-bit sample arrays of a trace (levels in
// thousandths of a dB; indexes 32-bit, -1 meaning none): maxima, line fits,
// conversions between sample indexes and positions on the trace's time axis.
// Two process-wide values live here: the speed of light used by every
// distance conversion and the sample count of the current trace. The start-up
// code and the analysis gram set them; everyone reads them.
//
// The routines take the sample array without its length: callers pass bounds
// inside it.

#include "platform/values/Int64.h"

#include <cstddef>
#include <cstdint>

namespace lumidoc::values {

inline constexpr uint32_t kDefaultSpeedOfLight = 299792458; // m/s
inline constexpr int32_t kDefaultTraceSampleCount = 256000;

void SetSpeedOfLight(uint32_t metresPerSecond);
uint32_t GetSpeedOfLight();
void SetTraceSampleCount(int32_t count);
int32_t GetTraceSampleCount();

// A value in thousandths (of a dB, a km ...) in whole units.
inline constexpr double FromThousandths(int32_t thousandths) { return thousandths / 1000.0; }

// The integer part of x, saturated at the int32 limits (NaN gives 0).
int32_t TruncateToInt32(double x);

// Sum of i^2 for i from a to b, by the closed formula.
double SumOfSquares(int32_t a, int32_t b);

// Index and value of the first largest sample in [first, last] (first == last
// allowed); both -1 for null samples, a negative bound or last < first.
void FindMaxSample(const uint16_t* samples, int32_t first, int32_t last, int32_t* index, int32_t* value);
// Index of the first largest sample in [first, last]; -1 for null samples, a
// negative bound or first >= last.
int32_t FindMaxSampleIndex(const uint16_t* samples, int32_t first, int32_t last);

// Copies the source when it is shorter than size, else size - 1 characters and
// a terminator; returns the destination, or null for a null argument or size 0.
char* CopyStringBounded(char* destination, const char* source, size_t size);

// offset + step x index; -1 when offset < 0, step <= 0, index < 0 or index is
// not below the trace sample count.
int32_t SampleIndexToPosition(int32_t offset, int32_t step, int32_t index);
// (position - offset) / step truncated toward zero; -1 when offset < 0,
// step <= 0, position < 0 or the index is negative or not below the trace
// sample count.
int32_t PositionToSampleIndex(int32_t offset, int32_t step, int32_t position);

// (c x a + b) / 1000.
double ScaleLinearMilli(double a, double b, double c);
// (speed of light / 10^8) / (group index / 10^5) x (second - first); -1 for a
// group index of 0 or less.
double PositionSpanToLength(int32_t first, int32_t second, int32_t groupIndex);

// The line through samples first and last. False (outputs untouched) for null
// samples, a negative bound or first >= last.
bool FitLineTwoPoints(const uint16_t* samples, int32_t first, int32_t last, double* slope, double* intercept);
// The least-squares line over [first, last]. False with both outputs 0 for
// null samples, a negative bound, last < first or a singular system.
bool FitLineLeastSquares(const uint16_t* samples, int32_t first, int32_t last, double* slope,
                         double* intercept);
bool FitLine(const uint16_t* samples, bool leastSquares, int32_t first, int32_t last, double* slope,
             double* intercept);

// Sum of s[i] and of i x s[i] over [first, last]; both 0 for null samples or
// a negative bound.
void SumLevelMoments(const uint16_t* samples, int32_t first, int32_t last, int64* sum, int64* weightedSum);

// Mean level in dB of the samples from max(end - 9, lowerBound, 0) to end;
// ok = 1. Null samples or a negative end or bound: 0 with ok = 0.
double AverageLevelNearIndex(const uint16_t* samples, int32_t end, int32_t lowerBound, int32_t* ok);

// The index moved back by a margin that shrinks as the pulse width grows
// (1500 / width below 250 ns, then 6, 3, 2, 1), not below 0; -1 when index < 0,
// count <= 0, index >= count or pulseWidth <= 0.
int32_t BackOffIndexForPulseWidth(int32_t index, int32_t count, int32_t pulseWidth);

} // namespace lumidoc::values
