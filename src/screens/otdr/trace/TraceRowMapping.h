#pragma once
// The trace panel's arithmetic, free of any drawing: levels to pixel rows,
// the drawing order of the trace slots, the states chosen by a view type, the
// scale-label formats, the level normalisation between pulse widths and the
// splice-loss comparison. Every buffer is fixed (800 columns, 8 positions, 6
// level marks) and every index is bounded.

#include <array>
#include <cstdint>
#include <span>

inline constexpr int32_t kTracePanelColumns = 800;
inline constexpr int32_t kTracePanelPositions = 8;
inline constexpr int32_t kTracePanelLevelMarks = 6;
// A column without a sample; the graph bridges it.
inline constexpr double kTracePanelNoValue = 1e31;

using TraceRowBuffer = std::array<double, kTracePanelColumns>;

// The level axis of the panel in thousandths of a dB: the top level, the
// range over the height (8 x the level per division) and the height in rows.
struct TraceLevelAxis {
    int32_t top = 0;
    int32_t range = 0;
    int32_t height = 0;

    // A refused read gives a range of 0: nothing can be mapped then.
    bool IsUsable() const { return range > 0 && height > 0; }
};

// Row of a level (plus the trace's offset): -1 no value; above the top row 0;
// at or below the bottom height + 1; between, rounded to the nearest row.
// Without a usable axis every level has no value.
double LevelToRow(const TraceLevelAxis& axis, int32_t level, int32_t offset);

// A sample just outside the panel: its (negative or beyond-width) column and
// its level.
struct TraceEdgeSample {
    bool exists = false;
    int32_t column = 0;
    int32_t level = -1;
};

// Fills `rows` (width columns, the rest no value) from the column levels
// (-1 none). When no column holds a level, only the two edge columns get the
// rows of the line between the samples outside both edges; otherwise an edge
// column is replaced by the line towards the sample outside it.
void ComputeTraceRows(const TraceLevelAxis& axis, int32_t offset, std::span<const int32_t> levels, int32_t width,
                      const TraceEdgeSample& left, const TraceEdgeSample& right, TraceRowBuffer& rows);

// Rows of up to six level marks for the graph's bands (15-bit fixed point);
// -1 or a level below the bottom gives height + 1. Returns the count kept,
// 0 without a usable axis.
int32_t MapLevelMarks(const TraceLevelAxis& axis, std::span<const int32_t> marks,
                      std::array<int32_t, kTracePanelLevelMarks>& rows);

// The drawing order of n slots: n-1 down to 0 without the current slot, then
// the current slot last; in the stepped measurement n-1 ... 0 written twice.
// Returns the number of positions written (n, or 2n when stepped).
int32_t BuildTraceOrder(int32_t n, int32_t current, bool stepped,
                        std::array<int32_t, 2 * kTracePanelPositions>& order);

// Graph id of a drawing position (1-7 to 101-103, 109-112, else 100).
int32_t TraceGraphIdOfPosition(int32_t position);

// What a view type selects.
enum class TraceOverlayShow : uint8_t { Hidden, Shown, ShownWithoutSummary };
enum class TraceManagerChoice : uint8_t { Unchanged, Free, Event, EventOfCurrent };
struct TraceViewTypeState {
    TraceOverlayShow eventMarkers;
    TraceManagerChoice manager;
    uint8_t mode;
    uint8_t markerByte;
    uint8_t intervalByte;
    int32_t panelMode;
};
TraceViewTypeState LookUpTraceViewType(int32_t type);

// The distance-scale label format for a span in the distance unit.
const char* DistanceScaleFormat(double span);

// The level offset (1/1000 dB) that brings a trace of another pulse width to
// the reference's level; false (no offset) when a code, length or level of
// either is not positive.
bool ComputeNormalisedLevelOffset(int32_t code, int32_t referenceCode, int32_t secondCode,
                                  int32_t referenceSecondCode, int32_t& offset);

// The start threshold of the step joining (1/1000 dB).
int32_t StepStartThreshold(int32_t wavelengthNm, int32_t pulseWidthCode);

// The shortest and longest wavelengths of the splice-loss list and their
// losses: a new wavelength replaces the shortest when shorter, else the
// longest when longer.
class SpliceLossSpread {
public:
    void Add(int32_t wavelength, int32_t loss);
    bool HasAny() const { return count_ > 0; }
    // The loss at the longest minus the loss at the shortest wavelength.
    int32_t Delta() const { return longestLoss_ - shortestLoss_; }

private:
    int32_t count_ = 0;
    int32_t shortest_ = 0;
    int32_t shortestLoss_ = 0;
    int32_t longest_ = 0;
    int32_t longestLoss_ = 0;
};

// One scale label: its text and its place along the scale.
struct TraceScaleLabel {
    char text[24];
    int32_t position;
};
// The three level labels "%3.1f" at y = height x i / 4 (i = 1-3).
void FormatLevelScaleLabels(const TraceLevelAxis& axis, std::array<TraceScaleLabel, 3>& labels);
// The four distance labels at x = width x i / 5 (i = 1-4) for the edge
// distances in the distance unit.
void FormatDistanceScaleLabels(double left, double right, int32_t width, std::array<TraceScaleLabel, 4>& labels);
