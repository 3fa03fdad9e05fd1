#pragma once
// Clipping of a marker's approximation line to the trace panel: ends left or
// right of the view move to the panel edge along the line, ends above or below
// the level range move to the top or bottom row along it. All arithmetic is in
// double; a flat line keeps its distances and fails when it lies outside.

#include <array>
#include <cstdint>

struct ApproximationLineEnd {
    int32_t status = 0; // 1 inside the view, 2 left of it, 3 right of it, 0 none
    int32_t column = -1;
    double distance = 0.0;
    double level = 0.0; // 1/1000 dB
};

struct ApproximationView {
    double top = 0.0;  // level at the panel top
    double span = 0.0; // level span of the panel height
    int32_t width = 0;
    int32_t height = 0;
    double leftDistance = 0.0;
    double rightDistance = 0.0;
};

// The column of a distance, for ends moved vertically.
using ApproximationColumnLookup = int32_t (*)(const void* context, double distance);

// Panel end points x0, y0, x1, y1; false when the line is not drawn.
bool ClipApproximationLine(const ApproximationView& view, ApproximationLineEnd first, ApproximationLineEnd second,
                           ApproximationColumnLookup lookup, const void* context, std::array<int32_t, 4>& points);
