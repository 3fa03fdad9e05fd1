/*
 * Counts votes in a grid of angle and distance, thins the grid to its local maxima and turns the
 * strong cells left into scratch records. Suppression changes the counts in place, so it belongs
 * after the last vote and before the peaks are collected. Votes and queries outside the grid are
 * ignored.
 */
#include "engine/fiberscope/ScratchAccumulator.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr int32_t kScratchSuppressSpan = 5;
constexpr int32_t kScratchLastSuppressedAngle = 358;
constexpr int32_t kScratchFirstSuppressedDistance = 1;
constexpr int32_t kScratchLastSuppressedDistance = 197;
constexpr int32_t kScratchFirstPeakAngle = 1;
constexpr int32_t kScratchLastPeakAngle = 358;

} // namespace

void CScratchAccumulator::Vote(int32_t angle, int32_t distance)
{
    if (angle < 0 || angle >= kAngles || distance < 0 || distance >= kDistances) {
        return;
    }
    uint8_t& count = counts_[Cell(angle, distance)];
    // Stops at 255; wrapping to 0 would erase the strongest line.
    if (count < std::numeric_limits<uint8_t>::max()) {
        ++count;
    }
}

uint8_t CScratchAccumulator::Count(int32_t angle, int32_t distance) const
{
    if (angle < 0 || angle >= kAngles || distance < 0 || distance >= kDistances) {
        return 0;
    }
    return counts_[Cell(angle, distance)];
}

void CScratchAccumulator::SuppressNeighbours()
{
    for (int32_t angle = 0; angle < kAngles; ++angle) {
        for (int32_t distance = 0; distance < kDistances - 1; ++distance) {
            const uint8_t count = counts_[Cell(angle, distance)];
            const int32_t firstAngle = std::max(angle - kScratchSuppressSpan, 0);
            const int32_t lastAngle = std::min(angle + kScratchSuppressSpan, kScratchLastSuppressedAngle);
            const int32_t firstDistance = std::max(distance - kScratchSuppressSpan, kScratchFirstSuppressedDistance);
            const int32_t lastDistance = std::min(distance + kScratchSuppressSpan, kScratchLastSuppressedDistance);
            for (int32_t a = firstAngle; a <= lastAngle; ++a) {
                for (int32_t d = firstDistance; d <= lastDistance; ++d) {
                    uint8_t& neighbour = counts_[Cell(a, d)];
                    // Cells at the same distance are spared, whatever their angle. On a tie the
                    // cell scanned first wins: with 40 votes at distances 50 and 52 of one angle,
                    // 50 clears 52. A cleared cell holds 0 and can then remove nothing but zeros.
                    if (d != distance && neighbour <= count) {
                        neighbour = 0;
                    }
                }
            }
        }
    }
}

int32_t CScratchAccumulator::CollectPeaks(int32_t lastDistance, std::span<ScratchRecord> table) const
{
    if (table.empty()) {
        return 0;
    }
    // Records start at index 1, so a table of 100 takes 99 and the returned count is also the last
    // index used.
    const int32_t limit = static_cast<int32_t>(table.size()) - 1;
    lastDistance = std::min(lastDistance, kDistances - 1);
    int32_t entries = 0;
    int32_t previousAngle = 0;
    int32_t previousDistance = 0;
    for (int32_t angle = kScratchFirstPeakAngle; angle <= kScratchLastPeakAngle && entries < limit; ++angle) {
        for (int32_t distance = 1; distance <= lastDistance && entries < limit; ++distance) {
            const uint8_t count = counts_[Cell(angle, distance)];
            if (count <= kPeakVotes) {
                continue;
            }
            // Compared with the last peak cell, not the record's first, so a run may drift: peaks
            // at (10, 20), (10, 21) and (11, 22) make one record at (10, 20) of width 3, with the
            // first cell's votes.
            if (std::abs(angle - previousAngle) <= 1 && std::abs(distance - previousDistance) <= 1) {
                ++table[static_cast<size_t>(entries)].width;
            } else {
                ScratchRecord& entry = table[static_cast<size_t>(++entries)];
                entry.angle = angle;
                entry.distance = distance;
                entry.width = 1;
                entry.votes = count;
            }
            previousAngle = angle;
            previousDistance = distance;
        }
    }
    return entries;
}
