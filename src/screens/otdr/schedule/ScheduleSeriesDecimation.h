#pragma once
// The graph points of a schedule result series: one point per measurement
// while the window fits the graph's points, else groups of measurements that
// each give their maximum and minimum as two consecutive points. A missing
// value becomes the trend graphs' no-value sample.

#include <cstdint>

// Points of values[first .. first + span) below count; at most `points`
// are written to out. Returns the number written.
int32_t DecimateScheduleSeries(const int32_t* values, int32_t first, int32_t span, int32_t count, int32_t points,
                               double* out);
