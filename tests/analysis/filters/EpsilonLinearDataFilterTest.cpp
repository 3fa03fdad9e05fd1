/*
 * Checks the epsilon stage by itself: how it averages around a spike, how large epsilon becomes
 * and which window and step it picks. The averaging tests feed a small ramp with one spike through
 * RunEpsilon and recompute single output points by hand with SumOf. The epsilon tests call
 * RunStage on ten points and read GetEpsilon, since the trace content plays no part there. Run
 * flag 1 is the measurement run and 0 the plain run; the same settings give a 32-point window in
 * the first and a 16-point window in the second.
 */
#include "analysis/filters/EpsilonLinearDataFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "AcquisitionFilterTestSupport.h"

namespace {

constexpr uint32_t kSpikeValue = 500000;
constexpr int32_t kSpikeAt = 100;

// 200 points of 1000 to 1018 with one spike.
std::vector<uint32_t> RampWithSpike()
{
    std::vector<uint32_t> data(200);
    for (size_t j = 0; j < data.size(); ++j) {
        // Ramp points differ by at most 18, well inside the epsilon of 50 used below, so the spike
        // alone falls outside it. The uneven values also make a window shifted by one point give a
        // different sum in most places.
        data[j] = 1000 + static_cast<uint32_t>(j % 7) * 3;
    }
    data[kSpikeAt] = kSpikeValue;
    return data;
}

// Both ends are inclusive, hence the + 1 for the past-the-end iterator. The type of the start
// value decides the type accumulate adds in, here 64 bits.
uint64_t SumOf(const std::vector<uint32_t>& data, int32_t first, int32_t last)
{
    return std::accumulate(data.begin() + first, data.begin() + last + 1, uint64_t{0});
}

} // namespace

class EpsilonStageTest : public ::testing::Test, public AcquisitionFilterFixture {
protected:
    // Runs the epsilon stage alone on data; 64 ns at sampling value 100 gives
    // a 32-point window in the measurement run.
    const uint32_t* RunEpsilon(const std::vector<uint32_t>& data, uint32_t threshold, uint8_t runFlag,
                               uint32_t baseEpsilon)
    {
        Configure(data, {.pulseWidth = 64, .samplingInterval = 100, .baseEpsilon = baseEpsilon},
                  FixedEpsilonService());
        // Set after Configure and before the run, because RunStage carries out the averaging at
        // once. A refused run is reported as nullptr, which the tests assert on before they index
        // the output.
        stage().SetSecondPass(1);
        return filter->RunStage(stage(), data.data(), threshold, runFlag) ? stage().GetFilteredData() : nullptr;
    }
    CEpsilonLinearDataFilter& stage() { return filter->EpsilonStage(); }
};

TEST_F(EpsilonStageTest, ASpikeReplacesItselfAndTheFifteenPointsScannedAfterIt)
{
    const std::vector<uint32_t> data = RampWithSpike();
    const uint32_t* out = RunEpsilon(data, 0, 1, 50);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(stage().GetWindow(), 32);
    ASSERT_EQ(stage().GetEpsilon(), 50u);
    // Centre 85: the window 69..100 is scanned from the spike downwards.
    const int32_t i = kSpikeAt - 15;
    // Points 85 to 100 count as the centre value 1003 and points 69 to 84 count as they are: (16 *
    // 1003 + 16144) / 32 = 1006.
    EXPECT_EQ(out[i], (16 * uint64_t{data[i]} + SumOf(data, i - 16, i - 1)) / 32);
    // Centre 84: the window 68..99 holds no spike.
    EXPECT_EQ(out[i - 1], SumOf(data, i - 17, i + 14) / 32);
}

TEST_F(EpsilonStageTest, CentresBelowTheThresholdAreCopied)
{
    const std::vector<uint32_t> data = RampWithSpike();
    // Ramp values end at 1018, below the threshold of 2000, so they must pass unchanged. With
    // threshold 0 the same settings turn point 85 from 1003 into 1006.
    const uint32_t* out = RunEpsilon(data, 2000, 1, 50);
    ASSERT_NE(out, nullptr);
    for (int32_t i = 0; i < 184; ++i) {
        // The spike lies above the threshold and is averaged, so it is left out of the comparison.
        if (i != kSpikeAt) {
            EXPECT_EQ(out[i], data[static_cast<size_t>(i)]) << i;
        }
    }
}

TEST_F(EpsilonStageTest, NoLimitEpsilonAveragesEveryWindowPlainly)
{
    const std::vector<uint32_t> data = RampWithSpike();
    const uint32_t* out = RunEpsilon(data, 0, 1, CEpsilonLinearDataFilter::kNoLimit);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(stage().GetEpsilon(), CEpsilonLinearDataFilter::kNoLimit);
    // The windows of centres 85 and 100 contain the spike, those of 30 and 120 do not. At centre
    // 85 the spike now counts in full: 531273 / 32 = 16602, against 1006 with epsilon 50.
    for (const int32_t i : {30, 85, 100, 120}) {
        EXPECT_EQ(out[i], SumOf(data, i - 16, i + 15) / 32) << i;
    }
}

TEST_F(EpsilonStageTest, PlainRunReplacesFivePointsPerSpikeInSixteenPointWindows)
{
    const std::vector<uint32_t> data = RampWithSpike();
    const uint32_t* out = RunEpsilon(data, 0, 0, 50);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(stage().GetWindow(), 16);
    // Centre 93: window 85..100, the spike and the four points below it count
    // as the centre value.
    const int32_t i = kSpikeAt - 7;
    // The window is i - 8 to i + 7. Points 85 to 95 count as they are and 96 to 100 as the centre
    // value 1006: (5 * 1006 + 11093) >> 4 = 1007, the shift being a division by 16 that drops the
    // remainder.
    EXPECT_EQ(out[i], static_cast<uint32_t>((5 * uint64_t{data[i]} + SumOf(data, i - 8, i + 2)) >> 4));
}

TEST_F(EpsilonStageTest, EpsilonFollowsKindConditionsAndCoefficientTables)
{
    struct EpsilonCase {
        const char* name;
        int32_t kind;
        int32_t wavelength;
        int32_t pulseWidth;
        int32_t attenuation;
        double c, e, o;
    };
    // One row of every table row set.
    const EpsilonCase cases[] = {
        {"R1", 0, 1310, 3000, 0, 2.5219, 0.7034, 310.0},
        {"R2", 0, 1310, 10000, 5000, 0.7567, 0.7966, 475.0},
        {"R3", 0, 1310, 100, 20000, 0.1057, 0.9556, 110.0},
        {"R4", 0, 1650, 2000, 2500, 10.388, 0.5689, 200.0},
        {"R5", 0, 1650, 20000, 0, 5.642, 0.5964, 125.0},
        {"R6", 0, 1650, 100, 10000, 2.9375, 0.6409, 200.0},
        {"R7", 0, 850, 10, 5000, 1.4347, 0.7721, 672.0},
        {"R8", 0, 1300, 100, 30000, 0.1937, 0.9159, 505.0},
        {"R9", 1, 1550, 3, 0, 1.1, 0.729, 180.0},
        {"R10", 1, 1310, 100, 0, 2.51, 0.664, 110.0},
        {"R11", 1, 1310, 500, 2500, 2.51, 0.664, 110.0},
        {"R12", 1, 1310, 2000, 17500, 1.1, 0.729, 180.0},
        {"R13", 1, 1310, 10000, 0, 1.39, 0.706, 70.0},
        {"R13 empty row", 1, 1310, 10000, 12250, 0.45, 0.798, 50.0},
        {"R14", 2, 850, 10, 0, 1.58, 0.717, 180.0},
        {"R15", 2, 1300, 100, 0, 6.0, 0.594, 30.0},
        {"R16", 4, 850, 500, 12000, 0.55, 0.799, 30.0},
        {"R17", 5, 850, 3, 0, 1.01, 0.733, 170.0},
        {"R18", 5, 1300, 200, 10000, 0.81, 0.733, 80.0},
        {"R19", 5, 850, 5000, 20000, 0.74, 0.73, 30.0},
        {"kind 2 at 1490: the closing wavelength row", 2, 1490, 3000, 0, 2.5219, 0.7034, 310.0},
        {"kind 4 at 1310", 4, 1310, 10000, 0, 2.5219, 0.7034, 310.0},
    };
    const std::vector<uint32_t> data(10, 1000);
    for (const EpsilonCase& c : cases) {
        // The default service settings are used here, so epsilon comes from the coefficient tables
        // and not from base epsilon times a factor.
        Configure(data, {.wavelength = c.wavelength, .pulseWidth = c.pulseWidth, .attenuation = c.attenuation,
                         .averageCount = 1024, .kind = c.kind});
        ASSERT_TRUE(filter->RunStage(stage(), data.data(), 0, 1)) << c.name;
        // Epsilon is c * averageCount^e + o, times 2 for kind 0 and 3.5 for the others, with the
        // fraction cut off. R15 gives 6.0 * 1024^0.594 + 30 = 398.36, times 3.5 = 1394. The last
        // row shares its coefficients with R1 and differs in the factor.
        const double f = c.c * std::pow(1024.0, c.e) + c.o;
        EXPECT_EQ(stage().GetEpsilon(), static_cast<uint32_t>(f * (c.kind == 0 ? 2.0 : 3.5))) << c.name;
    }
}

TEST_F(EpsilonStageTest, FixedFactorKindsAndTheThreeNanosecondDoubling)
{
    struct FixedCase {
        int32_t kind;
        int32_t pulseWidth;
        int32_t averageCount;
        uint8_t runFlag;
        uint32_t epsilon;
    };
    // Base epsilon is the fixture default of 1000. Kind 8 at 100 ns with 4096 averages gives 1000
    // * 0.9 * 2 = 1800.
    const FixedCase cases[] = {
        {3, 1000, 4096, 1, 900},   // base x 0.9
        {8, 100, 4096, 1, 1800},   // x sqrt(4096 / 1024) below 200 ns
        {8, 500, 4096, 1, 900},    // no scaling from 200 ns
        {9, 3, 1024, 0, 1800},     // doubled in the plain run at 3 ns
    };
    const std::vector<uint32_t> data(10, 1000);
    for (const FixedCase& c : cases) {
        Configure(data, {.pulseWidth = c.pulseWidth, .averageCount = c.averageCount, .kind = c.kind});
        ASSERT_TRUE(filter->RunStage(stage(), data.data(), 0, c.runFlag));
        EXPECT_EQ(stage().GetEpsilon(), c.epsilon) << c.kind << " " << c.pulseWidth;
    }
    // The table kinds double too; and no averaging count, no epsilon.
    Configure(data, {.pulseWidth = 3, .kind = 0});
    ASSERT_TRUE(filter->RunStage(stage(), data.data(), 0, 1));
    const uint32_t measured = stage().GetEpsilon();
    // Nothing but the run flag changes between the two runs, so the doubling can come from no
    // other setting.
    ASSERT_TRUE(filter->RunStage(stage(), data.data(), 0, 0));
    EXPECT_EQ(stage().GetEpsilon(), measured * 2);
    Configure(data, {.averageCount = 0});
    EXPECT_FALSE(filter->RunStage(stage(), data.data(), 0, 1));
}

TEST_F(EpsilonStageTest, TwoPassWindowFollowsTheSamplingInterval)
{
    struct WindowCase {
        int32_t kind;
        uint8_t runFlag;
        int32_t d;
        int32_t window;
        int32_t step;
    };
    // In the kind 0 rows window * step * d stays close to 10,000,000: 62 * 32 * 5000 is 9,920,000
    // and 50 * 4 * 50000 is exactly that. Kind 1 gets 20 points where kind 0 gets 10 at the same
    // d.
    const WindowCase cases[] = {
        {0, 1, 5000, 62, 32}, {0, 1, 2500, 63, 63}, {0, 1, 50000, 50, 4},
        {0, 1, 1000000, 10, 1}, {1, 1, 1000000, 20, 1}, {1, 0, 10000000, 5, 1},
    };
    for (const WindowCase& c : cases) {
        // Kind and run flag are read from the stage, as the call itself takes just d, so both must
        // be set first.
        stage().SetFilterKind(c.kind);
        stage().SetRunFlag(c.runFlag);
        stage().ComputeTwoPassWindow(c.d);
        EXPECT_EQ(stage().GetWindow(), c.window) << c.d;
        EXPECT_EQ(stage().GetStep(), c.step) << c.d;
    }
}
