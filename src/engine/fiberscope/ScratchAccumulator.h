#pragma once
// The line-finding (Hough) accumulator of the scratch search: 360 normal
// angles x 200 distances of 8-bit counters. Counters stop at 255 rather than
// wrap, so a strong scratch never drops below the peak threshold.

#include "engine/fiberscope/EndFaceAnalysisContext.h"

#include <array>
#include <cstdint>
#include <span>

class CScratchAccumulator {
public:
    static constexpr int32_t kAngles = 360;
    static constexpr int32_t kDistances = 200;
    static constexpr int32_t kPeakVotes = 70; // a peak has more votes than this

    // One vote for the cell; cells outside the accumulator are ignored.
    void Vote(int32_t angle, int32_t distance);
    uint8_t Count(int32_t angle, int32_t distance) const;
    // Scanning every cell in order (angles 0 to 359, distances 0 to 198), sets
    // to 0 each neighbour within 5 angles and 1 to 5 distances (angles 0 to
    // 358, distances 1 to 197) whose count is not above the cell's. The
    // accumulator changes as the scan goes.
    void SuppressNeighbours();
    // Peaks (counts above 70) of angles 1 to 358 and distances 1 to the last
    // distance, in that order, into entries 1 onwards of the table: a peak
    // within one angle and one distance of the previous peak widens the
    // current entry (the previous peak starts at 0, 0, so an early peak at
    // 1, 1 widens entry 0, which is not counted); any other opens an entry.
    // Stops once the table's last entry is filled. Returns the entries made.
    int32_t CollectPeaks(int32_t lastDistance, std::span<ScratchRecord> table) const;

private:
    static size_t Cell(int32_t angle, int32_t distance)
    {
        return static_cast<size_t>(angle) * kDistances + static_cast<size_t>(distance);
    }

    std::array<uint8_t, static_cast<size_t>(kAngles) * kDistances> counts_{};
};
