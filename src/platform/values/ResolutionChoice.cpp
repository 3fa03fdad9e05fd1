/*
 * Picks a trace resolution by taking the default that a table gives for the pulse width and
 * walking kResolutionList until the point count fits. One path works in resolution codes from a
 * distance-range code, the other in spacings from a plain length. Both compare their point count
 * with GetTraceSampleCount, read anew on each call, and move to a higher position for too many
 * points or a lower one for too few. The menu list is the stretch between two such choices, while
 * the measurement-range lookup reads its own tables and counts no points.
 */
#include "platform/values/ResolutionChoice.h"

#include "platform/values/CodeTables.h"
#include "platform/values/MeasurementMath.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace lumidoc::values {
namespace {

// The order is part of the logic: from position 2 on the codes grow, so a higher position is
// coarser and the search loops can stop at the first entry that fits.
constexpr ResolutionListEntry kResolutionList[kResolutionListSize] = {
    {16384, 2752}, {32768, 2857}, {2, 2191},   {5, 2192},    {10, 2193},   {20, 2194},   {50, 2195},
    {100, 2196},   {200, 2197},   {400, 2198}, {800, 2199}, {1600, 2200}, {3200, 2201},
};

// The first position of the list that a finer choice may step down to.
constexpr int32_t kFinestStepPosition = 1;
// Both minimums are goals, not guarantees: when no finer entry reaches them, the default is kept.
constexpr int32_t kMinimumRangePoints = 500;
constexpr int32_t kMinimumLengthPoints = 1000;

// Two default codes for one pulse width. In every row second stands before first in
// kResolutionList, so the defaults run upward from A to B: pulse width 100 has code 2 at position
// 2 and code 400 at position 9.
struct PulseWidthResolutions {
    int32_t pulseWidth;
    int32_t first;
    int32_t second;
};

constexpr PulseWidthResolutions kPulseWidthResolutions[] = {
    {1, 32768, 16384}, {3, 10, 2},       {10, 20, 2},      {20, 50, 2},      {30, 100, 2},      {50, 200, 2},
    {100, 400, 2},     {200, 800, 2},    {300, 800, 2},    {500, 1600, 2},   {1000, 3200, 2},   {2000, 3200, 20},
    {3000, 3200, 20},  {5000, 3200, 20}, {10000, 3200, 20}, {20000, 3200, 20},
};

// The spacing is in units of 2 mm, so the 500 of pulse width 100 is 1 m, which is resolution code
// 100.
struct PulseWidthSpacing {
    int32_t pulseWidth;
    int32_t spacing;
};

constexpr PulseWidthSpacing kPulseWidthSpacings[] = {
    {-1, -1},     {3, 50},      {10, 50},     {20, 100},     {30, 250},     {50, 250},
    {100, 500},   {200, 1000},  {300, 2000},  {500, 2000},   {1000, 4000},  {2000, 8000},
    {3000, 8000}, {5000, 16000}, {10000, 16000}, {20000, 16000},
};

struct RangePair {
    int32_t pulseWidth;
    int32_t resolution;
};

constexpr RangePair kRange1[] = {{1, 32768}};
constexpr RangePair kRange2[] = {{1, 32768}, {3, 2},   {10, 2},  {20, 5},  {30, 5},
                                 {50, 5},    {100, 5}, {200, 5}, {300, 5}, {500, 5}};
constexpr RangePair kRange5[] = {{1, 32768}, {3, 2},    {10, 2},   {20, 5},   {30, 10},
                                 {50, 10},   {100, 10}, {200, 10}, {300, 10}, {500, 10}};
constexpr RangePair kRange10[] = {{1, 32768}, {3, 2},    {10, 2},   {20, 5},   {30, 10},  {50, 10},
                                  {100, 20},  {200, 20}, {300, 20}, {500, 20}, {1000, 20}};
constexpr RangePair kRange20[] = {{1, 32768}, {3, 2},    {10, 2},    {20, 5},    {30, 10},   {50, 10},
                                  {100, 20},  {200, 50}, {300, 100}, {500, 100}, {1000, 100}};
constexpr RangePair kRange100[] = {{1, 32768}, {3, 5},    {10, 5},    {20, 5},    {30, 10},   {50, 10},
                                   {100, 20},  {200, 50}, {300, 100}, {500, 100}, {1000, 100}};
constexpr RangePair kRange200[] = {{1, 32768}, {3, 10},   {10, 10},   {20, 10},   {30, 10},    {50, 10},
                                   {100, 20},  {200, 50}, {300, 100}, {500, 100}, {1000, 200}, {2000, 400}};
constexpr RangePair kRange300[] = {{1, 32768}, {10, 20},  {20, 20},   {30, 20},   {50, 20},   {100, 20},
                                   {200, 50},  {300, 100}, {500, 100}, {1000, 200}, {2000, 400}};
constexpr RangePair kRange500[] = {{1, 32768}, {20, 20},   {30, 20},    {50, 20},    {100, 20},
                                   {200, 50},  {300, 100}, {500, 100},  {1000, 200}, {2000, 400},
                                   {5000, 800}, {10000, 800}, {20000, 800}};
constexpr RangePair kRange1000[] = {{1, 32768}, {20, 50},   {30, 50},    {50, 50},    {100, 50},
                                    {200, 50},  {300, 100}, {500, 100},  {1000, 200}, {2000, 400},
                                    {5000, 800}, {10000, 800}, {20000, 800}};
constexpr RangePair kRange2000[] = {{1, 32768},  {30, 100},   {50, 100},   {100, 100},  {200, 100},   {300, 100},
                                    {500, 100},  {1000, 200}, {2000, 400}, {5000, 800}, {10000, 800}, {20000, 800}};
constexpr RangePair kRange3000[] = {{1, 32768},  {50, 200},   {100, 200},  {200, 200},  {300, 200},   {500, 200},
                                    {1000, 200}, {2000, 400}, {5000, 800}, {10000, 800}, {20000, 800}};

// The span only refers to its array, which has static storage and so outlives it. Codes can share
// an array: an edit to kRange20 changes ranges 20 and 50 alike.
struct RangeRow {
    int32_t distanceRangeCode;
    std::span<const RangePair> pairs;
};

constexpr RangeRow kRangeRows[] = {
    {1, kRange1},       {2, kRange2},       {5, kRange5},       {10, kRange10},     {20, kRange20},
    {50, kRange20},     {100, kRange100},   {200, kRange200},   {300, kRange300},   {500, kRange500},
    {1000, kRange1000}, {2000, kRange2000}, {3000, kRange3000}, {4000, kRange3000}, {5120, kRange3000},
};

// The -1 also covers code 0, which is not in the list, so a failed choice can be passed straight
// in.
int32_t PositionInList(int32_t code)
{
    const auto* found = std::find_if(std::begin(kResolutionList), std::end(kResolutionList),
                                     [code](const ResolutionListEntry& entry) { return entry.code == code; });
    return found != std::end(kResolutionList) ? static_cast<int32_t>(found - std::begin(kResolutionList)) : -1;
}

// Samples that a length needs at a spacing (never 0; -1 for a code without one).
int64_t PointsFor(int32_t length, int32_t spacing)
{
    // Widening first keeps the division by -1 from overflowing for the lowest int32 length. The
    // result is cut to whole points, and a spacing of -1 makes a positive length's count negative,
    // below either minimum.
    return static_cast<int64_t>(length) / spacing;
}

// Shared by the A and B choices, which differ only in the default they pass in.
int32_t SelectFromDefault(int32_t resolution, int32_t distanceRangeCode)
{
    const int32_t k = PositionInList(resolution);
    if (k < 0) {
        return 0;
    }
    const int32_t range = DistanceRangeCodeToDistance(distanceRangeCode);
    const int64_t samples = GetTraceSampleCount();
    const int64_t points = PointsFor(range, ResolutionToSpacing(resolution));
    // A count equal to the sample count still fits. With 16000 samples and a range of 400000
    // units, code 2 (spacing 10) needs 40000 points, so the loop moves on to code 5 (spacing 25),
    // which needs exactly 16000.
    if (points > samples) {
        for (int32_t p = k + 1; p < kResolutionListSize; ++p) {
            if (PointsFor(range, ResolutionToSpacing(kResolutionList[p].code)) <= samples) {
                return kResolutionList[p].code;
            }
        }
        return 0;
    }
    // For a range of 20000 units code 10 gives 400 points, so the loop goes back to code 5, which
    // gives 800. The walk stops at position 1, so 16384 is never chosen by stepping finer.
    if (points < kMinimumRangePoints) {
        for (int32_t p = k - 1; p >= kFinestStepPosition; --p) {
            if (PointsFor(range, ResolutionToSpacing(kResolutionList[p].code)) >= kMinimumRangePoints) {
                return kResolutionList[p].code;
            }
        }
    }
    return resolution;
}

const PulseWidthResolutions* FindPulseWidthResolutions(int32_t pulseWidth)
{
    for (const PulseWidthResolutions& row : kPulseWidthResolutions) {
        if (row.pulseWidth == pulseWidth) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

const ResolutionListEntry* FindResolutionListEntry(int32_t position)
{
    return position >= 0 && position < kResolutionListSize ? &kResolutionList[position] : nullptr;
}

int32_t SelectPulseWidthResolutionA(int32_t pulseWidth, int32_t distanceRangeCode)
{
    const PulseWidthResolutions* row = FindPulseWidthResolutions(pulseWidth);
    return row != nullptr ? SelectFromDefault(row->second, distanceRangeCode) : 0;
}

int32_t SelectPulseWidthResolutionB(int32_t pulseWidth, int32_t distanceRangeCode)
{
    const PulseWidthResolutions* row = FindPulseWidthResolutions(pulseWidth);
    return row != nullptr ? SelectFromDefault(row->first, distanceRangeCode) : 0;
}

// Returns a spacing, not a resolution code, and reports failure as -1 where SelectFromDefault uses
// 0. The pulse width must match a row exactly; there is no nearest match.
int32_t SelectResolutionForPulseWidth(int32_t pulseWidth, int32_t length)
{
    const auto* row = std::find_if(std::begin(kPulseWidthSpacings), std::end(kPulseWidthSpacings),
                                   [pulseWidth](const PulseWidthSpacing& r) { return r.pulseWidth == pulseWidth; });
    if (row == std::end(kPulseWidthSpacings)) {
        return -1;
    }
    const int32_t spacing = row->spacing;
    // The table stores spacings but the walk needs a list position, hence the conversion to a code
    // and back. If the spacing had no code, j would be -1: the coarser walk would start at
    // position 0 and the finer one would not run.
    const int32_t j = PositionInList(SpacingToResolution(spacing));
    const int64_t samples = GetTraceSampleCount();
    if (PointsFor(length, spacing) > samples) {
        for (int32_t p = j + 1; p < kResolutionListSize; ++p) {
            const int32_t coarser = ResolutionToSpacing(kResolutionList[p].code);
            if (PointsFor(length, coarser) <= samples) {
                return coarser;
            }
        }
        return -1;
    }
    if (PointsFor(length, spacing) >= kMinimumLengthPoints) {
        return spacing;
    }
    // Pulse width 100 with a length of 400000 gives 800 points at spacing 500; the next finer
    // code, 50, has spacing 250 and gives 1600, so 250 is returned.
    for (int32_t p = j - 1; p >= kFinestStepPosition; --p) {
        const int32_t finer = ResolutionToSpacing(kResolutionList[p].code);
        if (PointsFor(length, finer) >= kMinimumLengthPoints) {
            return finer;
        }
    }
    return spacing;
}

int32_t ListPulseWidthResolutions(int32_t pulseWidth, int32_t distanceRangeCode, int32_t* list)
{
    if (pulseWidth == 0 || distanceRangeCode == 0) {
        return -1;
    }
    int32_t written = 0;
    list[written++] = kResolutionList[0].code;
    list[written++] = kResolutionList[1].code;
    if (distanceRangeCode == 1) {
        return written;
    }
    // A choice of 0 becomes position -1 here, and the list then keeps just its first two codes.
    const int32_t from = PositionInList(SelectPulseWidthResolutionA(pulseWidth, distanceRangeCode));
    const int32_t to = PositionInList(SelectPulseWidthResolutionB(pulseWidth, distanceRangeCode));
    if (from >= 0 && to >= 0) {
        // Both ends are included, and nothing is written if A lies after B. When A lies at
        // position 0 or 1, codes already written above appear again; the two extra places in
        // kPulseWidthResolutionListSize cover that.
        for (int32_t p = from; p <= to; ++p) {
            list[written++] = kResolutionList[p].code;
        }
    }
    return written;
}

int32_t LookupDistanceRangeTable(int32_t pulseWidth, int32_t distanceRangeCode)
{
    for (const RangeRow& row : kRangeRows) {
        if (row.distanceRangeCode != distanceRangeCode) {
            continue;
        }
        for (const RangePair& pair : row.pairs) {
            if (pair.pulseWidth == pulseWidth) {
                return pair.resolution;
            }
        }
        // Each range code has one row, so the search can end here. Pulse width 1000 finds 100 in
        // range 20 but has no pair in range 5 and gives 0.
        return 0;
    }
    return 0;
}

} // namespace lumidoc::values
