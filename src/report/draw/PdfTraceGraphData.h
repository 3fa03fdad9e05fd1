#pragma once
// What a report's trace graph is drawn from: the plotted levels of at most
// 800 points, the event list to mark, cursor lines, the scales of the grid,
// the "R" and "S" marks, six special marks and a highlight rectangle. Index
// fields a writer has no use for hold -1.

#include <cstdint>
#include <limits>

struct PdfTraceGraphData {
    static constexpr int32_t kMaxPoints = 800;
    static constexpr int32_t kEventSlots = 102; // up to 101 entries and the -1 that ends them
    static constexpr int32_t kCursorCount = 4;
    static constexpr int32_t kSpecialMarkCount = 6;
    static constexpr float kNoLevel = -1.0F;
    static constexpr int32_t kNoDistanceEnd = std::numeric_limits<int32_t>::min();

    float levels[kMaxPoints] = {};          // points above the bottom edge; exactly -1: no value
    int32_t eventPoints[kEventSlots] = {};  // one-based point of each event; the list ends at -1
    uint8_t eventNormal[kEventSlots] = {};  // 0: flagged ("*" label in red)
    int32_t pointCount = 0;                 // used levels, 0 to 800
    int32_t cursorPoints[kCursorCount] = {}; // zero-based points of the cursor lines
    int32_t distanceStart = 0;              // at the left edge, 1/100,000 of the distance unit
    int32_t distanceEnd = kNoDistanceEnd;   // at the right edge, same unit; none: ten divisions on
    int32_t distancePerDivision = 0;        // between vertical grid lines, same unit
    int32_t levelTop = 0;                   // at the top edge, 1/1000 dB
    int32_t levelPerDivision = 0;           // per vertical grid division, 1/1000 dB
    uint8_t showGrid = 0;
    uint8_t showScaleLabels = 0;            // written only with the grid
    uint8_t smallFont = 0;                  // marks in 7-point text instead of 10
    uint8_t showHighlight = 0;
    float highlight[4] = {};                // page left, bottom, right, top
    int32_t referencePoint = -1;            // zero-based point of "R"
    int32_t startPoint = -1;                // zero-based point of "S"
    int32_t markStyle = 0;                  // 0 small pictures, 1 full-height lines with letters, else none
    int32_t specialPoints[kSpecialMarkCount] = {-1, -1, -1, -1, -1, -1};
    int32_t endEvent = -1;                  // list entry labelled "E"; -1: the last entry
};
