#pragma once
// The slope and curvature signals of a trace and their cutting into runs of
// one slope class, shared by the event search and its executors.
//
// Slope classes of a point with slope x and curvature y (rise threshold b,
// fall threshold c, curvature threshold d), tested in this order: 1 x >= b
// and y >= d; 2 x >= b and y <= -d; 3 x <= -c and y <= -d; 4 x <= -c and
// y >= d; 5 x >= b; 6 x <= -c; 7 flat.

#include <cstdint>

class CDifferentialEventMarker;

// The slope class of one point.
int32_t ClassifySlopePoint(int32_t slope, int32_t curvature, int32_t rise, int32_t fall, int32_t curvatureLimit);

// slope[j] := (sum of d[j .. j + w - 1] - sum of d[j - w .. j - 1]) / w for j
// from `from` while j < to + 3 (and j < count), every index clamped into
// from .. to; curvature[k] := slope[k + h] - slope[k - h] (h = max(w / 2, 1),
// indexes clamped likewise) for k from from - h to to + h + 1, limited to the
// trace. Both limited to -32768 .. 32767, built with running sums. False
// unless 0 <= from < to < count and w > 0.
bool BuildSlopeSignals(const uint16_t* d, int32_t count, int32_t from, int32_t to, int32_t window, int32_t* slope,
                       int32_t* curvature);

struct SlopeRunLimits {
    int32_t rise;      // b
    int32_t fall;      // c, compared as x <= -c
    int32_t curvature; // d
};

// Cuts points first + 1 .. end - 1 into runs of one class, classifying
// (slope[i], curvature[i - 1]), and writes them from runs[0] on, at most
// capacity - 1 runs and the empty entry that ends the list. join continues
// the run at runs[0] (its class becomes joinClass, its first index stays);
// retry classifies a point whose class differs from the current run's once
// more with thresholds moved by 5 and keeps the run's class when that answer
// matches it. Each run gets the sum of its slope values. Without join, a
// range of one class throughout gives an empty list. False (nothing
// written) for missing arrays, first < 0, end <= 0 or first >= end.
bool SegmentSlopeRuns(const int32_t* slope, const int32_t* curvature, const SlopeRunLimits& limits, int32_t first,
                      int32_t end, CDifferentialEventMarker* runs, int32_t capacity, bool join, int32_t joinClass,
                      bool retry);
