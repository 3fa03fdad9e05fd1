#pragma once
// The noise step: smooths a trace's points in place with a running median
// whose window follows the pulse width, optionally after a short moving
// average, taking the trace's mean slope out of the points for the median and
// putting it back afterwards. Points are levels (larger is stronger signal).
// Reads stay inside the count points; positions outside are taken at the
// nearest end. Runs must not overlap (shared scratch storage).

#include <cstdint>

// 1 when the points were smoothed, 0 when they were left exactly as they
// were. interval: ps per point; mode 1 allows a median window of 200 points,
// any other mode 100. The range is accepted for the callers and not used.
int32_t SmoothTraceNoise(int32_t pulseWidth, int32_t acquisitionRange, int32_t acquisitionOffset, int32_t interval,
                         int32_t startIndex, int32_t count, int32_t mode, int32_t* points);

// The routines of the step, over count points.
int32_t FindSignalEnd(const int32_t* points, int32_t count, int32_t from, int32_t last, int32_t threshold);
int32_t FindRegressionStart(const int32_t* points, int32_t count, int32_t begin, int32_t end, int32_t threshold,
                            int32_t step);
int32_t WindowLevelDrop(const int32_t* points, int32_t count, int32_t first, int32_t middle, int32_t last);
// Input and output may be the same array.
void CentredMovingAverage(int32_t count, int32_t window, const int32_t* input, int32_t* output);
void CentredRunningMedian(int32_t count, int32_t window, const int32_t* input, int32_t* output);
// Least squares over sampleCount points taken every stride points from first;
// 1, or 0 (slope and intercept 0) when no line can be fitted.
int32_t FitRegressionLine(double& slope, double& intercept, const int32_t* points, int32_t count, int32_t stride,
                          int32_t first, int32_t sampleCount);
// direction > 0 adds point i x ramp / 1000; otherwise removes it, 0 where the
// result would be negative.
void ApplyDistanceRamp(int32_t count, int32_t* points, int32_t direction, int32_t ramp);
