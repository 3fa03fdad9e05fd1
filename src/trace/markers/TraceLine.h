#pragma once
// Trace arithmetic shared by the markers and the event table: straight lines
// fitted over trace points and the integrated return loss over a range.
// Every reader checks that the indexes it is given lie inside the trace's
// point array before it touches the points.

#include <cstdint>

class IWaveform;

// The trace's points when index last lies inside them; null for no trace or
// an index outside 0 .. limit - 1.
const uint16_t* TracePointsThrough(const IWaveform* trace, int32_t last);

// A straight line over trace points: slope in thousandths of a dB per point,
// intercept in thousandths of a dB at index 0.
struct TraceLine {
    double slope = 0;
    double intercept = 0;

    // Fits the line over the points first .. last with the approximation
    // method (0 through the two end points, 1 least squares). False, with the
    // line at 0, for no trace or a range that is empty or outside the points.
    bool Fit(const IWaveform* trace, int32_t method, int32_t first, int32_t last);
    // The line through two levels (dB) at two indexes.
    static TraceLine Through(int32_t firstIndex, double firstLevel, int32_t lastIndex, double lastLevel);
    // The line's level at the index, in dB.
    double LevelAt(int32_t index) const;
    // The noise (dB) of the points first .. last about the line: their
    // standard deviation from it with two degrees of freedom spent on the
    // line. -1 for fewer than three points or a range outside the trace.
    double Scatter(const IWaveform* trace, int32_t first, int32_t last) const;
    // The variance (dB^2) that points of that scatter leave in the level at
    // index at of a least-squares line fitted over first .. last.
    static double LevelVariance(double scatter, int32_t first, int32_t last, int32_t at);
};

// Integrated return loss (dB) of the trace's points first .. last against the
// point at origin, with the trace's pulse width, backscatter coefficient,
// sampling interval and level limit. valid and overLimit (the range's largest
// point reaches the level limit) are false, and the result 0, when it cannot
// be computed.
double IntegratedReturnLoss(const IWaveform* trace, int32_t first, int32_t last, int32_t origin, bool& valid,
                            bool& overLimit);
