/*
 * Checks CEndSearch, which locates the end of a fibre in a trace of 16-bit levels. Synthetic
 * traces with a known end go through the fixture's Run, which resets the one search object, hands
 * over data and settings and then searches; the result is read back from the same object. Other
 * tests set only the settings they need and call single steps directly, without a search, to pin
 * thresholds, limits and the handling of very short or oversized input.
 */
#include "analysis/search/EndSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

struct EndSearchRun {
    int32_t wavelength = 1550;
    int32_t pulseWidth = 1000;
    // In these tests r is 20 times this value: 250 gives r = 5000, from which a 1000 ns pulse gets
    // a search length of 200 points.
    int32_t samplingInterval = 250;
    int32_t attenuation = 0;
};

// A fibre falling from 40,000 at loss per point, an end reflection of the
// given height and width at end, then a noise floor near 5,000.
std::vector<uint16_t> FibreTrace(int32_t count, int32_t end, double loss, int32_t reflection, int32_t width,
                                 unsigned seed)
{
    // The caller passes a fixed seed, so a given standard library builds the same trace on every
    // run.
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 20);
    std::vector<uint16_t> levels(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        double level = 0;
        if (i < end) {
            level = 40000 - loss * i + noise(random);
        } else if (i < end + width) {
            // The reflection is a flat plateau, not a slope: end 12,000, loss 1.0 and height 4000
            // hold it at 32,000. With width 0 this branch is never taken and the fibre drops
            // straight to the floor.
            level = 40000 - loss * end + reflection + noise(random);
        } else {
            // The absolute value keeps the floor one-sided: it never goes below 5000.
            level = 5000 + std::fabs(noise(random)) * 20;
        }
        // Clamping comes before the cast, because converting a double outside the range of
        // uint16_t is undefined behaviour.
        levels[static_cast<size_t>(i)] = static_cast<uint16_t>(std::clamp(level, 0.0, 65535.0));
    }
    return levels;
}

} // namespace

class EndSearchTest : public ::testing::Test {
protected:
    bool Run(const std::vector<uint16_t>& levels, const EndSearchRun& run)
    {
        // The object is reused for several runs within a test, so the reset must come before the
        // setters. The levels are passed as a bare pointer and have to outlive the search.
        search->Reset();
        search->SetData(levels.data());
        search->SetPointCount(static_cast<int32_t>(levels.size()));
        search->SetAttenuation(run.attenuation);
        search->SetWavelength(run.wavelength);
        search->SetPulseWidth(run.pulseWidth);
        search->SetSamplingInterval(run.samplingInterval);
        return search->Search();
    }
    // GoogleTest builds a new fixture for each test, so no search state passes from one test to
    // another.
    std::unique_ptr<CEndSearch> search = std::make_unique<CEndSearch>();
};

TEST_F(EndSearchTest, SettersAndTheLossSlope)
{
    search->Reset();
    search->SetSamplingInterval(7);
    EXPECT_EQ(search->GetSamplingInterval(), 7);
    // Before any search the end is -1, which differs from the 0 reported for an end within the
    // minimum index.
    EXPECT_EQ(search->GetEndPoint(), -1);

    struct FactorCase {
        int32_t wavelength;
        double factor;
    };
    // The values sit on both sides of the limits, such as 999 and 1000; -1 shows that an unset
    // wavelength takes the factor of the long ones, not that of 850.
    for (const FactorCase& c : {FactorCase{850, 4.0}, FactorCase{999, 4.0}, FactorCase{1000, 1.5},
                                FactorCase{1300, 1.5}, FactorCase{1310, 0.5}, FactorCase{1399, 0.5},
                                FactorCase{1490, 0.4}, FactorCase{1550, 0.4}, FactorCase{-1, 0.4}}) {
        search->SetWavelength(c.wavelength);
        EXPECT_EQ(search->LossFactor(), c.factor) << c.wavelength;
    }
    // Sampling value 1000: r = 20,000. 5000 ns allows 1.0, 500 ns 5.0 (not 10).
    search->SetSamplingInterval(1000);
    search->SetWavelength(1310);
    search->SetPulseWidth(5000);
    EXPECT_EQ(search->ComputeLossSlope(), 3);
    search->SetPulseWidth(500);
    EXPECT_EQ(search->ComputeLossSlope(), 11);
    search->SetPulseWidth(0);
    EXPECT_EQ(search->ComputeLossSlope(), 0);
}

TEST_F(EndSearchTest, EndsInTheNoiseFloorAreFoundWithinOneSearchLength)
{
    struct FibreCase {
        int32_t count;
        int32_t end;
        double loss;
        int32_t reflection;
        int32_t width;
        EndSearchRun run;
    };
    const FibreCase cases[] = {
        {20000, 12000, 1.0, 4000, 40, {1550, 1000, 250, 0}},
        {20000, 12000, 1.0, 0, 0, {1550, 1000, 250, 0}},
        {60000, 41000, 0.5, 8000, 200, {1310, 10000, 1000, 0}},
        {256000, 200000, 0.1, 3000, 30, {1550, 100, 50, 2500}},
        {8000, 3000, 0.5, 6000, 15, {850, 50, 100, 0}},
    };
    for (const FibreCase& c : cases) {
        const std::vector<uint16_t> levels = FibreTrace(c.count, c.end, c.loss, c.reflection, c.width, 4);
        ASSERT_TRUE(Run(levels, c.run)) << c.end;
        // The tolerance comes from the settings Run left in the object, so it has to be read
        // before the next reset.
        EXPECT_NEAR(search->GetEndPoint(), c.end, search->EndSearchLength()) << c.end << " " << c.run.pulseWidth;
    }
}

TEST_F(EndSearchTest, LevelsThatNeverReachTheFloorSearchTheWholeEnvelope)
{
    std::vector<uint16_t> levels(5000);
    for (size_t i = 0; i < levels.size(); ++i) {
        // Falls from 40,000 to 35,001, so the noise start becomes the point count, one past the
        // last index.
        levels[i] = static_cast<uint16_t>(40000 - i);
    }
    ASSERT_TRUE(Run(levels, {}));
    EXPECT_EQ(search->GetNoiseStart(), 5000);
}

TEST_F(EndSearchTest, AnEndWithinTheMinimumEndIndexIsReportedAsZero)
{
    // 10,000 ns at sampling value 1: no end can lie beyond 5,000,000 points.
    const std::vector<uint16_t> levels = FibreTrace(20000, 12000, 1.0, 4000, 40, 5);
    // The trace does have an end at 12,000, but that is far below 5,000,000; the search still
    // succeeds and reports 0.
    ASSERT_TRUE(Run(levels, {.pulseWidth = 10000, .samplingInterval = 1}));
    EXPECT_EQ(search->MinimumEndIndex(), 5000000);
    EXPECT_EQ(search->GetEndPoint(), 0);
}

TEST_F(EndSearchTest, AnEndAtTheNoiseStartInTheLastTwentiethIsTheTraceEnd)
{
    search->Reset();
    search->SetPointCount(2000);
    search->SetPulseWidth(1000);
    search->SetSamplingInterval(250); // r = 5000: L = 200
    ASSERT_EQ(search->EndSearchLength(), 200);
    struct TraceEndCase {
        int32_t a;
        int32_t b;
        bool atEnd;
    };
    // p = 1900; an end at or below p - L = 1700 is not at the end.
    for (const TraceEndCase& c : {TraceEndCase{1950, 1950, true}, TraceEndCase{1701, 1701, true},
                                  TraceEndCase{1700, 1700, false}, TraceEndCase{1950, 1949, false}}) {
        // Both indices must also be equal: 1950 with 1949 fails although each lies beyond 1700.
        EXPECT_EQ(search->IsAtTraceEnd(c.a, c.b), c.atEnd) << c.a << " " << c.b;
    }
}

TEST_F(EndSearchTest, ShortAndDegenerateTracesStayInsideTheirData)
{
    EXPECT_FALSE(Run({}, {}));
    for (const size_t count : {size_t{1}, size_t{3}, size_t{100}}) {
        const std::vector<uint16_t> high(count, 30000);
        // The answer is not checked for these lengths; the search only has to return.
        Run(high, {});
        const std::vector<uint16_t> low(count, 100);
        Run(low, {});
    }
    // Raised points from the first point on: walks near point 0 stop there.
    std::vector<uint16_t> levels(400, 1000);
    std::fill(levels.begin(), levels.begin() + 10, uint16_t{20000});
    search->Reset();
    search->SetData(levels.data());
    search->SetPointCount(400);
    search->SetPulseWidth(1000);
    search->SetSamplingInterval(250);
    EXPECT_FALSE(search->IsRaisedRun(2));
    EXPECT_GE(search->RefineEnd(5, 2, 2), -1);
    EXPECT_EQ(search->FindEndCandidate(3, 0), 0);
    // More points than the envelope holds are refused.
    const std::vector<uint16_t> tooMany(CEndSearch::kMaxPoints + 1, 30000);
    // One point above the limit is enough for the search to answer false.
    EXPECT_FALSE(Run(tooMany, {}));
}
