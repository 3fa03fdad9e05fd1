#pragma once
// Where a trace settles after a pulse, and the sample windows derived from
// it: the number of samples a pulse covers, the settle search, the event
// search window and the analysis range of an event.

#include "platform/values/TraceModelViews.h"

#include <cstdint>

namespace lumidoc::values {

// Number of samples that a pulse of the width (ns) covers at the resolution:
// a table by pulse class (widths up to 10, 20, 50, 100, 200, 400, 800, 1000)
// and resolution class (2 x resolution up to 625, 1250 ... 160000, above);
// wider pulses take width / (2 x resolution) x 1000, at least 8.
int32_t PulseWidthToSampleCount(int32_t pulseWidth, int32_t resolution);

// The first index after index where the trace has settled after a reflection
// (its spread over one pulse length falls below 0.5 dB), searched with ten
// times the resolution. -1 for null samples, count <= 0, pulseWidth <= 0,
// resolution <= 0, threshold < 0 or an index outside [0, count).
int32_t FindSettledIndexAfterPulse(const uint16_t* samples, int32_t count, int32_t pulseWidth,
                                   int32_t resolution, int32_t threshold, int32_t index);

// A sample window around first for the event search, its half width given by
// the distance class k (0 to 6) and the values b, c, d. Requires a >= 0;
// b, c, d, count > 0; 0 <= k <= 6; 0 <= first < last < count. Writes
// [max(first - w, 0), max(min(first + w, count - 1), last)] and returns true;
// otherwise both outputs -1 and false.
bool ComputeSearchWindow(int32_t a, int32_t b, int32_t c, int32_t d, int32_t count, int32_t k, int32_t first,
                         int32_t last, int32_t* start, int32_t* end);

struct AnalysisRange {
    int32_t left = -1;
    int32_t start = -1;
    int32_t end = -1;
    int32_t right = -1;
};

// The analysis range of an event: start (given, or marker 3 when start < 0),
// end (marker 4, else where the trace settles, lowered to marker 5), left edge
// (marker 0, else mirrored about start) and right edge (marker 5, else
// mirrored). A start >= 0 must come without markers, a start < 0 with marker 3
// set. False with every field -1 for bad arguments or markers out of order.
bool ComputeAnalysisRange(int32_t start, const IAnalysisMarkerSet* markers, const uint16_t* samples,
                          int32_t count, int32_t pulseWidth, int32_t resolution, int32_t threshold,
                          AnalysisRange* range);

} // namespace lumidoc::values
