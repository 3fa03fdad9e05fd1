/*
 * Checks the median stage by itself: the window it chooses, the three-point variant that spares
 * spikes, and the running median. The window test calls ComputeMedianWindow directly after setting
 * kind and run flag, while the other two go through Configure and RunStage. The running median is
 * compared with a slow reference that sorts each window anew.
 */
#include "analysis/filters/MedianLinearDataFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "AcquisitionFilterTestSupport.h"

namespace {

// The median of data[first..last] as the stage defines it: descending order,
// element size / 2.
uint32_t WindowMedian(const std::vector<uint32_t>& data, int32_t first, int32_t last)
{
    // Sorting a copy leaves the trace intact for the next window. In an even window the lower of
    // the two middle values wins: 9, 7, 5, 3 gives 5.
    std::vector<uint32_t> window(data.begin() + first, data.begin() + last + 1);
    std::sort(window.begin(), window.end(), std::greater<>());
    return window[window.size() / 2];
}

} // namespace

class MedianStageTest : public ::testing::Test, public AcquisitionFilterFixture {
protected:
    CMedianLinearDataFilter& stage() { return filter->MedianStage(); }
};

TEST_F(MedianStageTest, WindowFollowsPulseSamplingKindAndRun)
{
    struct WindowCase {
        int32_t kind;
        uint8_t runFlag;
        int32_t p;
        int32_t d;
        int32_t window;
    };
    // Where the rule p * 500 / d applies, 200 at 5000 gives 20 and 1000 at 10000 gives 50. The
    // value 200 at 1000 would give 100 and is held at 16, and 1 at 10000 would give 0 and becomes
    // 1.
    const WindowCase cases[] = {
        {0, 1, 100, 250, 16},      // table
        {0, 0, 100, 250, 10},      // plain run cap
        {0, 1, 3, 2500, 2},        // table
        {0, 1, 200, 5000, 20},     // no pulse row: p * 500 / d
        {1, 1, 200, 5000, 10},     // halved for kinds other than 0
        {0, 1, 1000, 10000, 50},   // beyond the table: the last cap, 64
        {0, 1, 10000, 10000, 64},
        {0, 1, 200, 1000, 16},     // cap of column 1000
        {0, 1, 1, 10000, 1},       // below 2
    };
    for (const WindowCase& c : cases) {
        stage().SetFilterKind(c.kind);
        stage().SetRunFlag(c.runFlag);
        ASSERT_TRUE(stage().ComputeMedianWindow(c.p, c.d));
        EXPECT_EQ(stage().GetWindow(), c.window) << c.kind << " " << int{c.runFlag} << " " << c.p << " " << c.d;
    }
    EXPECT_FALSE(stage().ComputeMedianWindow(0, 250));
    EXPECT_FALSE(stage().ComputeMedianWindow(100, 0));

    FilterServiceSettings service = FixedEpsilonService();
    // A positive override replaces the computed window but is still capped at 64; -1 leaves the
    // table value 16 in force.
    for (const auto& [given, used] : {std::pair{7, 7}, std::pair{200, 64}, std::pair{-1, 16}}) {
        service.medianWindowOverride = given;
        stage().SetServiceSettings(service);
        stage().SetFilterKind(0);
        stage().SetRunFlag(1);
        ASSERT_TRUE(stage().ComputeMedianWindow(100, 250));
        EXPECT_EQ(stage().GetWindow(), used) << given;
    }
}

TEST_F(MedianStageTest, ThreePointMedianKeepsSpikesAboveBothNeighbours)
{
    // Base epsilon 100: a point must rise more than 120 above both neighbours.
    const std::vector<uint32_t> data = {1000, 1121, 1000, 1000, 1121, 1120, 5, 1000};
    Configure(data, {.pulseWidth = 10, .samplingInterval = 500, .kind = 4, .baseEpsilon = 100});
    ASSERT_TRUE(filter->RunStage(stage(), data.data(), 0, 1));
    ASSERT_LE(stage().GetWindow(), 2);
    EXPECT_EQ(stage().GetSpikeThreshold(), 120u);
    // Point 1 rises 121 above both neighbours and stays. Point 4 is as high but just 1 above its
    // right neighbour, so it becomes the median 1120. Dips get no such protection: the 5 turns
    // into 1000.
    const std::vector<uint32_t> expected = {1000, 1121, 1000, 1000, 1120, 1120, 1000, 1000};
    EXPECT_EQ(std::vector<uint32_t>(stage().GetFilteredData(), stage().GetFilteredData() + data.size()), expected);
}

TEST_F(MedianStageTest, RunningMedianMatchesItsWindowsAtEveryPoint)
{
    std::mt19937 random(9);
    // The narrow range of 51 values forces many duplicates, so a running median that removed the
    // wrong equal element or miscounted would be caught.
    std::uniform_int_distribution<uint32_t> values(0, 50);
    for (const int32_t window : {3, 4, 16, 64}) {
        for (const int32_t count : {1, 5, 70, 1000}) {
            std::vector<uint32_t> data(static_cast<size_t>(count));
            for (uint32_t& value : data) {
                value = values(random);
            }
            FilterServiceSettings service = FixedEpsilonService();
            service.medianWindowOverride = window;
            Configure(data, {.pulseWidth = 100, .samplingInterval = 100}, service);
            ASSERT_TRUE(filter->RunStage(stage(), data.data(), 0, 1));
            ASSERT_EQ(stage().GetWindow(), window);
            const uint32_t* out = stage().GetFilteredData();
            const int32_t half = window / 2;
            for (int32_t o = 0; o < count; ++o) {
                const int32_t first = o <= half ? 0 : o - half;
                // Near the start the window begins at 0 and grows by one point per step; later it
                // slides at full size. Window 4 covers 0..1 at o = 0, 0..3 at o = 2 and 1..4 at o
                // = 3. Clipping at count - 1 shrinks it towards the end, and for traces shorter
                // than the window.
                const int32_t last = std::min(o <= half ? window - half + o - 1 : o - half - 1 + window, count - 1);
                ASSERT_EQ(out[o], WindowMedian(data, first, last)) << window << " " << count << " " << o;
            }
        }
    }
}
