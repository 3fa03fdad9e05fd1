/*
 * Runs the complete acquisition filter on synthetic traces and checks what it accepts, what it
 * refuses and what the result looks like. A test loads a trace and its settings through Configure,
 * starts Apply or ApplyWithLog and reads the outcome through Result, which turns a null result
 * pointer into an empty vector. Filter state outlives a run, so tests that load several traces
 * into one filter call Reset before the next Configure; the other order would wipe settings such
 * as pulse width and kind.
 */
#include "analysis/filters/AcquisitionDataFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "AcquisitionFilterTestSupport.h"

namespace {

std::vector<uint32_t> NoisyConstant(size_t count, uint32_t level, double sigma, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, sigma);
    std::vector<uint32_t> data(count);
    for (uint32_t& value : data) {
        // The sum is clamped at 0 because converting a negative double to uint32_t is undefined
        // behaviour; a low level with a large sigma would get there.
        value = static_cast<uint32_t>(std::max(0.0, level + noise(random)));
    }
    return data;
}

// Root mean square distance from a given level, not from the data's own mean, so a filter that
// shifted the whole trace would score worse too. The double level keeps the subtraction signed:
// 990 against 1000 gives -10 instead of wrapping. The data must not be empty, since the sum is
// divided by its size.
double SpreadAround(const std::vector<uint32_t>& data, double level)
{
    double sum = 0;
    for (uint32_t value : data) {
        sum += (value - level) * (value - level);
    }
    return std::sqrt(sum / static_cast<double>(data.size()));
}

} // namespace

class AcquisitionDataFilterTest : public ::testing::Test, public AcquisitionFilterFixture {};

TEST_F(AcquisitionDataFilterTest, SwitchOffPassesTheDataThroughAndRefusesAnEmptyTrace)
{
    const std::vector<uint32_t> data = NoisyConstant(500, 100000, 3000, 1);
    FilterServiceSettings off;
    off.dataFilterSwitch = 0;
    Configure(data, {}, off);
    EXPECT_EQ(filter->GetFilteredData(), nullptr);
    ASSERT_TRUE(filter->Apply(0));
    EXPECT_EQ(Result(data.size()), data);
    ASSERT_TRUE(filter->ApplyWithLog());
    EXPECT_EQ(Result(data.size()), data);

    // The earlier result has to go first, or the null check at the end could not show that a
    // refused empty trace leaves no result.
    filter->Reset();
    Configure({}, {}, off);
    EXPECT_FALSE(filter->Apply(0));
    EXPECT_FALSE(filter->ApplyWithLog());
    EXPECT_EQ(filter->GetFilteredData(), nullptr);
}

TEST_F(AcquisitionDataFilterTest, FilterKindAcceptsZeroToFiveAndSevenToNine)
{
    struct KindCase {
        int32_t kind;
        bool accepted;
    };
    const KindCase cases[] = {{0, true}, {5, true}, {6, false}, {7, true}, {9, true}, {10, false}, {-1, false}};
    ASSERT_TRUE(filter->SetFilterKind(3));
    for (const KindCase& c : cases) {
        // A refused value must leave the kind held before the call: once 5 is accepted, 6 is
        // refused and the kind stays 5; once 9 is accepted, 10 and -1 both leave it at 9.
        const int32_t before = filter->GetFilterKind();
        EXPECT_EQ(filter->SetFilterKind(c.kind), c.accepted) << c.kind;
        EXPECT_EQ(filter->GetFilterKind(), c.accepted ? c.kind : before) << c.kind;
    }
}

TEST_F(AcquisitionDataFilterTest, MoreThanTheBufferHoldsIsRefusedEvenWithTheSwitchOff)
{
    const std::vector<uint32_t> data(CAcquisitionDataFilter::kMaxPoints + 1, 5000);
    Configure(data, {});
    EXPECT_FALSE(filter->Apply(0));
    EXPECT_EQ(filter->GetFilteredData(), nullptr);
    FilterServiceSettings off;
    off.dataFilterSwitch = 0;
    // Replacing just the service settings keeps the oversized trace loaded, so the second refusal
    // comes from the point count whatever the switch says.
    filter->SetServiceSettings(off);
    EXPECT_FALSE(filter->Apply(0));
    EXPECT_EQ(filter->GetFilteredData(), nullptr);
}

TEST_F(AcquisitionDataFilterTest, ResetKeepsAttenuationAndBaseEpsilonAndDropsTheResult)
{
    const std::vector<uint32_t> data = NoisyConstant(1000, 100000, 3000, 2);
    // Attenuation and base epsilon differ from the fixture defaults of 0 and 1000, so a value that
    // survives Reset cannot be mistaken for a default.
    Configure(data, {.attenuation = 7500, .kind = 4, .baseEpsilon = 321});
    ASSERT_TRUE(filter->Apply(0));
    ASSERT_NE(filter->GetFilteredData(), nullptr);
    filter->Reset();
    EXPECT_EQ(filter->GetFilteredData(), nullptr);
    EXPECT_EQ(filter->GetAttenuation(), 7500);
    EXPECT_EQ(filter->GetBaseEpsilon(), 321u);
    EXPECT_EQ(filter->GetFilterKind(), 0);
    EXPECT_EQ(filter->GetPulseWidth(), 0);
    EXPECT_EQ(filter->EpsilonStage().GetPointCount(), 0);
    EXPECT_EQ(filter->MedianStage().GetFilteredData(), nullptr);
}

TEST_F(AcquisitionDataFilterTest, SmoothsAFullTraceOfNoise)
{
    const std::vector<uint32_t> data = NoisyConstant(CAcquisitionDataFilter::kMaxPoints, 1000000, 5000, 3);
    // 1000 ns at sampling value 500: a 64-point epsilon window, the median
    // table leaves the window to the pulse (50 points, capped at 64).
    Configure(data, {.pulseWidth = 1000, .samplingInterval = 500, .averageCount = 4096});
    ASSERT_TRUE(filter->Apply(0));
    const std::vector<uint32_t> result = Result(data.size());
    // The input spread is about 5000, so the limit is about 1250. A plain mean of 64 independent
    // points would leave about 5000 / 8 = 625.
    EXPECT_LT(SpreadAround(result, 1000000), SpreadAround(data, 1000000) / 4);
}

TEST_F(AcquisitionDataFilterTest, ShortAndDegenerateTracesStayInsideTheirData)
{
    for (const size_t count : {size_t{1}, size_t{2}, size_t{3}, size_t{17}, size_t{64}, size_t{65}}) {
        const std::vector<uint32_t> data = NoisyConstant(count, 200000, 2000, static_cast<unsigned>(count));
        filter->Reset();
        Configure(data, {.pulseWidth = 10000, .samplingInterval = 100});
        ASSERT_TRUE(filter->Apply(0)) << count;
        // The second run works on the same settings without a Reset, and its result is the one
        // compared below.
        ASSERT_TRUE(filter->ApplyWithLog()) << count;
        const std::vector<uint32_t> result = Result(count);
        ASSERT_EQ(result.size(), count);
        // A median picks an input value and a mean lies between its inputs, so an output outside
        // this range means that something other than the trace entered a window.
        const auto [low, high] = std::minmax_element(data.begin(), data.end());
        for (const uint32_t value : result) {
            EXPECT_TRUE(value >= *low && value <= *high) << count;
        }
    }
    // Kind 4 at 1550 nm, 10 ns, sampling value 500: a three-point median,
    // which needs three points.
    const std::vector<uint32_t> two = {100, 200};
    filter->Reset();
    Configure(two, {.pulseWidth = 10, .samplingInterval = 500, .kind = 4});
    EXPECT_FALSE(filter->Apply(0));
}

// Two passes: service mode with the two-pass permission, in the measurement run.
TEST_F(AcquisitionDataFilterTest, TwoPassModeRunsBothPassesAndRefusesAnUnsteppedSampling)
{
    FilterServiceSettings service;
    service.serviceMode = 1;
    service.twoPassPermission = 1;
    // Factor 0 makes epsilon 0. On a flat trace each point equals its centre, so the averages must
    // still come out as exactly 700000.
    service.epsilonFactor = 0.0;
    const std::vector<uint32_t> flat(CAcquisitionDataFilter::kMaxPoints, 700000);

    struct TwoPassCase {
        int32_t pulseWidth;
        int32_t samplingInterval;
        bool runs;
        int32_t window;
        int32_t step;
    };
    const TwoPassCase cases[] = {
        {5000, 500, true, 62, 32},  // long pulse: 2000 points in 62 steps of 32
        {5000, 250, true, 63, 63},  // below 5000: the quotient is not truncated to 0
        {100, 50, true, 9, 5},      // short pulse, d 500: step 2500 / d
        {100, 100, true, 9, 5},     // short pulse, d 1000
        {100, 70, false, 0, 0},     // short pulse, d 700: no step
    };
    for (const TwoPassCase& c : cases) {
        // Reset also clears what the epsilon stage kept, so the run that prepares the mode has to
        // be repeated for each case.
        filter->Reset();
        Configure(flat, {.pulseWidth = c.pulseWidth, .samplingInterval = c.samplingInterval}, service);
        // The mode is decided on what the stage kept from its last run.
        filter->Apply(0);
        ASSERT_TRUE(filter->EpsilonStage().UsesTwoPass());
        EXPECT_EQ(filter->Apply(0), c.runs) << c.pulseWidth << " " << c.samplingInterval;
        if (c.runs) {
            EXPECT_EQ(filter->EpsilonStage().GetWindow(), c.window);
            EXPECT_EQ(filter->EpsilonStage().GetStep(), c.step);
            const std::vector<uint32_t> result = Result(flat.size());
            // Counting exact matches over the full length shows that neither pass altered a point,
            // the ends of the trace included.
            EXPECT_EQ(std::count(result.begin(), result.end(), 700000u), static_cast<long>(flat.size()));
        }
    }
}
