/*
 * Votes for chosen angle and distance cells, thins them out and gathers what is left into a table
 * of scratch records. Tests fill cells by hand, then run SuppressNeighbours, CollectPeaks or both,
 * so each step can be judged alone. Collected entries start at index 1 and the return value is the
 * last one used; entry 0 stays outside the count.
 */
#include "engine/fiberscope/ScratchAccumulator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace endfacetest {
namespace {

void VoteTimes(CScratchAccumulator& accumulator, int32_t angle, int32_t distance, int32_t votes)
{
    for (int32_t i = 0; i < votes; ++i) {
        accumulator.Vote(angle, distance);
    }
}

std::vector<ScratchRecord> ScratchTable()
{
    return std::vector<ScratchRecord>(kScratchTableEntries);
}

TEST(ScratchAccumulatorTest, StrongLineStaysAPeakPast255Votes)
{
    auto accumulator = std::make_unique<CScratchAccumulator>();
    // 256 + 20 votes would wrap to 20, below the peak threshold.
    VoteTimes(*accumulator, 40, 30, 276);
    // The count stops at 255 and does not wrap.
    EXPECT_EQ(accumulator->Count(40, 30), 255);
    accumulator->SuppressNeighbours();
    std::vector<ScratchRecord> table = ScratchTable();
    ASSERT_EQ(accumulator->CollectPeaks(80, table), 1);
    EXPECT_EQ(table[1].angle, 40);
    EXPECT_EQ(table[1].distance, 30);
    EXPECT_EQ(table[1].width, 1);
    EXPECT_EQ(table[1].votes, 255);
}

TEST(ScratchAccumulatorTest, VotesOutsideTheAccumulatorAreIgnored)
{
    // Valid cells are angles 0 to 359 and distances 0 to 199. The cells read below are where a
    // wrapped or clamped vote would have landed.
    auto accumulator = std::make_unique<CScratchAccumulator>();
    accumulator->Vote(-1, 10);
    accumulator->Vote(360, 10);
    accumulator->Vote(10, -1);
    accumulator->Vote(10, 200);
    EXPECT_EQ(accumulator->Count(359, 10), 0);
    EXPECT_EQ(accumulator->Count(10, 199), 0);
    EXPECT_EQ(accumulator->Count(0, 10), 0);
}

TEST(ScratchAccumulatorTest, SuppressionClearsWeakerCellsAcrossDistancesOnly)
{
    auto accumulator = std::make_unique<CScratchAccumulator>();
    VoteTimes(*accumulator, 100, 40, 90);
    VoteTimes(*accumulator, 102, 44, 80); // nearby distance, weaker: cleared
    VoteTimes(*accumulator, 97, 36, 85);  // weaker, scanned first: cleared when the stronger cell is scanned
    VoteTimes(*accumulator, 101, 43, 90); // as strong, scanned later: cleared
    VoteTimes(*accumulator, 103, 40, 85); // same distance: kept
    // Clearing takes effect during the scan: (101, 43), stronger and only three distances away,
    // has already been removed by (100, 40) and cannot clear this cell.
    VoteTimes(*accumulator, 100, 46, 75); // six distances away: kept
    accumulator->SuppressNeighbours();
    EXPECT_EQ(accumulator->Count(100, 40), 90);
    EXPECT_EQ(accumulator->Count(102, 44), 0);
    EXPECT_EQ(accumulator->Count(97, 36), 0);
    EXPECT_EQ(accumulator->Count(101, 43), 0);
    EXPECT_EQ(accumulator->Count(103, 40), 85);
    EXPECT_EQ(accumulator->Count(100, 46), 75);
}

// The first peak met opens the entry and fixes its angle, distance and votes. Adjoining peaks only
// add to the width, so the entry keeps 80 votes although (22, 50) has 90.
TEST(ScratchAccumulatorTest, NeighbouringPeaksWidenOneEntry)
{
    auto accumulator = std::make_unique<CScratchAccumulator>();
    VoteTimes(*accumulator, 20, 50, 80);
    VoteTimes(*accumulator, 21, 51, 75);
    VoteTimes(*accumulator, 22, 50, 90);
    VoteTimes(*accumulator, 60, 10, 71);
    VoteTimes(*accumulator, 60, 12, 70); // not above 70
    std::vector<ScratchRecord> table = ScratchTable();
    ASSERT_EQ(accumulator->CollectPeaks(80, table), 2);
    EXPECT_EQ(table[1].angle, 20);
    EXPECT_EQ(table[1].distance, 50);
    EXPECT_EQ(table[1].width, 3);
    EXPECT_EQ(table[1].votes, 80);
    EXPECT_EQ(table[2].angle, 60);
    EXPECT_EQ(table[2].width, 1);
    EXPECT_EQ(table[0].width, 0);
}

// Entry 0 starts zeroed and so looks like a peak at angle 0, distance 0. A first peak at (1, 1)
// counts as its neighbour and widens it, opening no entry.
TEST(ScratchAccumulatorTest, FirstPeakNextToTheOriginWidensTheUncountedEntry)
{
    auto accumulator = std::make_unique<CScratchAccumulator>();
    VoteTimes(*accumulator, 1, 1, 100);
    std::vector<ScratchRecord> table = ScratchTable();
    EXPECT_EQ(accumulator->CollectPeaks(80, table), 0);
    EXPECT_EQ(table[0].width, 1);
}

// Angles 0 and 359 are left out of the search whatever the distance limit. The limit itself is
// inclusive, so raising it to 81 finds (50, 81).
TEST(ScratchAccumulatorTest, PeaksBeyondTheLastDistanceOrAngleAreNotSought)
{
    auto accumulator = std::make_unique<CScratchAccumulator>();
    VoteTimes(*accumulator, 50, 81, 100);
    VoteTimes(*accumulator, 359, 20, 100);
    VoteTimes(*accumulator, 0, 20, 100);
    std::vector<ScratchRecord> table = ScratchTable();
    EXPECT_EQ(accumulator->CollectPeaks(80, table), 0);
    EXPECT_EQ(accumulator->CollectPeaks(81, table), 1);
}

TEST(ScratchAccumulatorTest, MoreThanAThousandPeaksGiveExactlyAThousandEntries)
{
    auto accumulator = std::make_unique<CScratchAccumulator>();
    int32_t peaks = 0;
    // Gives 120 angles times 27 distances = 3240 peaks, spaced three apart so that they do not
    // merge.
    for (int32_t angle = 1; angle <= 358; angle += 3) {
        for (int32_t distance = 1; distance <= 80; distance += 3) {
            VoteTimes(*accumulator, angle, distance, 71);
            ++peaks;
        }
    }
    ASSERT_GT(peaks, 1000);
    std::vector<ScratchRecord> table = ScratchTable();
    EXPECT_EQ(accumulator->CollectPeaks(80, table), 1000);
    // Peaks past the limit are dropped and must not widen the last entry.
    EXPECT_EQ(table[1000].width, 1);
    EXPECT_GT(table[1000].angle, 0);
}

} // namespace
} // namespace endfacetest
