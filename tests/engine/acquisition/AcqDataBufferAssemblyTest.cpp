/*
 * Checks how the acquisition buffer turns accumulated shot sums into a 16-bit trace of levels in
 * thousandths of a dB, and how it smooths that trace. Each test sets the measuring conditions,
 * turns chosen levels into sums, loads them into the total or into numbered divisions, starts a
 * build and compares the trace with levels worked out by hand. Conditions, gain offsets and
 * reference levels must be in place before the build that uses them. The later tests call the
 * smoothing steps directly: window size, epsilon lookup and window average. The tests share the
 * fixture's buffer, and several reset it between cases so that sums from one case do not mix with
 * the next.
 */
#include "AcqBufferTestSupport.h"

#include <cstdlib>
#include <initializer_list>

namespace acqbuffertest {
namespace {

// Levels up to 42 dB fit 32-bit sums at this many shots.
constexpr int32_t kShots = 65536;
// Goes into both the sums and the flat noise handed over with them, so subtracting the noise
// leaves the wanted level. Tests that build the total use 1000 instead.
constexpr uint32_t kBaseline = 100;

// Levels made of runs {count, level}.
std::vector<int32_t> Runs(std::initializer_list<std::pair<int32_t, int32_t>> runs)
{
    // Runs are joined in order, so a point's index is the sum of the counts before it: {100,
    // 25000}, {50, 0} puts 0 at points 100 to 149. Counts must not be negative, because the cast
    // to size_t would make them huge.
    std::vector<int32_t> levels;
    for (const auto& [count, level] : runs) {
        levels.insert(levels.end(), static_cast<size_t>(count), level);
    }
    return levels;
}

// A fibre: 40 dB falling 5 thousandths per point, a 0.5 dB loss step at
// 1500, a 4 dB reflection at 2500 and the noise floor from 3500 on.
std::vector<int32_t> FibreProfile()
{
    std::vector<int32_t> levels(4000, 0);
    for (int32_t i = 0; i < 3500; ++i) {
        // Worked values: point 1500 has 40000 - 7500 - 500 = 32000, point 2500 has 27000 + 4000 =
        // 31000, and the last point before the floor, 3499, has 22005.
        int32_t level = 40000 - 5 * i;
        if (i >= 1500) {
            level -= 500;
        }
        if (i >= 2500 && i < 2510) {
            level += 4000;
        }
        levels[static_cast<size_t>(i)] = level;
    }
    return levels;
}

// The data filter passes the sums through unless a test switches it on.
class AcqDataBufferAssemblyTest : public AcqBufferTest {
protected:
    void SetUp() override { LinearFilterSwitch.store(0); }

    // A division measured in one block from its own levels.
    void SetDivision(int32_t division, const std::vector<int32_t>& levels, int32_t gainOffset, int32_t referenceLevel)
    {
        // A failed ASSERT here leaves this helper but not the test that called it. A second call
        // for the same division adds to its data instead of replacing it, so the level becomes
        // that of the pooled shots.
        ASSERT_TRUE(buffer->SetDivisionGainOffset(division, gainOffset));
        AccumulateDivision(division, SumsForLevels(levels, kShots, kBaseline), kShots, referenceLevel,
                           FlatNoise(kBaseline));
    }

    bool BuildDivided(int32_t tolerance)
    {
        // The build writes firstLimit and endLimit, which a test can read afterwards; tolerance is
        // the one argument that varies between tests.
        return buffer->BuildDividedTrace(tolerance, firstLimit, endLimit, false, false, 0, 0, 0, false);
    }

    int32_t firstLimit = 0;
    int32_t endLimit = 0;
};

// Loads the same block four times, each load followed by its own accumulation, and expects the
// profile back within 2 thousandths because sums and shots grow together.
TEST_F(AcqDataBufferAssemblyTest, TotalBuildReproducesTheProfileFromFourBlocks)
{
    SetConditions(500);
    const std::vector<int32_t> profile = FibreProfile();
    const std::vector<uint32_t> block = SumsForLevels(profile, 1024, 1000);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(buffer->LoadBlock(static_cast<int32_t>(block.size()), block, true, 1024, 0));
        ASSERT_TRUE(buffer->AccumulateTotal(FlatNoise(1000), true));
    }
    ASSERT_TRUE(buffer->BuildTotalTrace(false, false));
    const std::vector<uint16_t> trace = Trace();
    ASSERT_EQ(trace.size(), profile.size());
    int32_t compared = 0;
    for (size_t i = 0; i < profile.size(); ++i) {
        // Four blocks with a noise of 1000 each give 4000, and a point needs 10000 more than that
        // to get a level; below it the trace must be exactly 0. The 64-bit cast keeps the fourfold
        // sum from wrapping.
        if (4 * static_cast<int64_t>(block[i]) >= 4000 + 10000) {
            EXPECT_NEAR(trace[i], profile[i], 2) << i;
            ++compared;
        } else {
            EXPECT_EQ(trace[i], 0) << i;
        }
    }
    // Guards against a loop that passes by skipping points: all 3500 points before the noise floor
    // must have been compared.
    EXPECT_EQ(compared, 3500);
}

TEST_F(AcqDataBufferAssemblyTest, DividedBuildReproducesTheProfileFromTwoDivisions)
{
    SetConditions(500);
    const std::vector<int32_t> profile = FibreProfile();
    std::vector<int32_t> lowered = profile;
    for (int32_t& level : lowered) {
        // Division 1 sees the fibre 10 dB lower, which its gain offset of 10000 adds back. It
        // reaches its reference of 20000 where the profile is at least 30000, that is up to point
        // 1900 and again in the reflection from 2500.
        level -= 10000;
    }
    SetDivision(0, profile, 0, 0);
    SetDivision(1, lowered, 10000, 20000);
    ASSERT_TRUE(BuildDivided(100));
    const std::vector<uint16_t> trace = Trace();
    ASSERT_EQ(trace.size(), profile.size());
    const AcqDivisionRecord& zero = buffer->GetDivisionRecords()[0];
    for (size_t i = 0; i < profile.size(); ++i) {
        // Points too close to the noise in division 0 are left out of the comparison here, not
        // required to be 0 as in the total build.
        if (zero.sums[i] >= kBaseline + 10000) {
            EXPECT_NEAR(trace[i], profile[i], 2) << i;
        }
    }
    EXPECT_EQ(firstLimit, 10000 + 31500);
    EXPECT_EQ(endLimit, 10000 + zero.adjustment + 36119);
    EXPECT_NEAR(zero.adjustment, 0, 2) << "the divisions meet where they agree";
}

TEST_F(AcqDataBufferAssemblyTest, PointsComeFromTheHighestDivisionReachingItsReference)
{
    SetConditions(1000);
    // The 50 zeros are placeholders that the loop below overwrites with an alternating pattern.
    std::vector<int32_t> upper = Runs({{100, 25000}, {50, 0}, {50, 15000}, {50, 19500}, {50, 21000}, {100, 5000}});
    for (size_t i = 100; i < 150; ++i) {
        // Neighbours differ by 600, well over the tolerance of 100, so no flat junction ends the
        // run. The result tells the sources apart: division 1 gives 29200 or 29800, division 0
        // would give 29000.
        upper[i] = i % 2 == 0 ? 19200 : 19800; // between 19 and 20 dB, never flat
    }
    SetDivision(0, Runs({{100, 30000}, {50, 29000}, {50, 25000}, {50, 26000}, {50, 20000}, {100, 10000}}), 0, 0);
    SetDivision(1, upper, 10000, 20000);
    ASSERT_TRUE(BuildDivided(100));
    const std::vector<uint16_t> trace = Trace();
    ASSERT_EQ(trace.size(), 400u);
    for (size_t i = 0; i < trace.size(); ++i) {
        uint16_t expected = 0;
        if (i < 100) {
            expected = 35000; // division 1 at or above its reference
        } else if (i < 150) {
            expected = static_cast<uint16_t>(upper[i] + 10000); // the run goes on
        } else if (i < 200) {
            expected = 25000; // below reference - 1 dB: division 0
        } else if (i < 250) {
            expected = 26000; // between, but no run: division 0
        } else if (i < 300) {
            expected = 31000;
        } else {
            expected = 10000;
        }
        EXPECT_EQ(trace[i], expected) << i;
    }
}

TEST_F(AcqDataBufferAssemblyTest, AFlatJunctionEndsTheRunAndAlignsDivisionZero)
{
    SetConditions(1000);
    // Division 1 falls from 25 dB to 19.5 dB and stays; division 0 reads 0.5 dB
    // lower than division 1 + 10 dB there.
    SetDivision(0, Runs({{100, 30000}, {100, 29000}, {100, 15000}}), 0, 0);
    // At the junction division 1 gives 19500 + 10000 = 29500 and division 0 gives 29000, so
    // division 0 is raised by 500. The raise also holds further on: 15000 becomes 15500 at point
    // 250.
    SetDivision(1, Runs({{100, 25000}, {100, 19500}, {100, 3000}}), 10000, 20000);
    ASSERT_TRUE(BuildDivided(100));
    const std::vector<uint16_t> trace = Trace();
    const AcqDivisionRecord& zero = buffer->GetDivisionRecords()[0];
    EXPECT_EQ(zero.adjustment, 500);
    EXPECT_EQ(zero.adjustmentSet, 1);
    // Up to the first flat point (its window has left the 25 dB run) the run
    // takes division 1; from there division 0 + its adjustment.
    EXPECT_EQ(trace[99], 35000);
    // Both sources give 29500 around the junction, one as 19500 + 10000 and the other as 29000 +
    // 500, so the trace has no step there.
    EXPECT_EQ(trace[106], 29500);
    EXPECT_EQ(trace[107], 29500);
    EXPECT_EQ(trace[250], 15500);
}

TEST_F(AcqDataBufferAssemblyTest, MergedLevelsClipBelowTheNoValueWord)
{
    SetConditions(1000);
    SetDivision(0, Runs({{10, 30000}}), 0, 0);
    // 40000 + 30000 = 70000 does not fit 16 bits, so it is clipped to 65534, leaving 65535 free as
    // the no-value word. A reference of 18000 with this offset gives 48000, the highest sum a
    // build accepts.
    SetDivision(1, Runs({{10, 40000}}), 30000, 18000);
    ASSERT_TRUE(BuildDivided(100));
    EXPECT_EQ(Trace(), std::vector<uint16_t>(10, 65534));
}

TEST_F(AcqDataBufferAssemblyTest, InconsistentDivisionsOrToleranceFailTheBuild)
{
    SetConditions(1000);
    SetDivision(0, Runs({{10, 30000}}), 0, 0);
    SetDivision(1, Runs({{10, 25000}}), 10000, 20000);
    struct Case {
        const char* what;
        int32_t gainOffset;
        int32_t referenceLevel;
        int32_t tolerance;
        int32_t samplingInterval;
        bool builds;
    };
    // Each refused value stands next to an accepted one: reference 999 against 1000, tolerance 0
    // against 1 and 5001 against 5000. For the upper bound, 10000 + 38001 is just over 48000.
    const Case cases[] = {
        {"consistent", 10000, 20000, 100, 4000, true},
        {"equal offsets", 0, 20000, 100, 4000, false},
        {"reference below 1 dB", 10000, 999, 100, 4000, false},
        {"reference 1 dB", 10000, 1000, 100, 4000, true},
        {"reaching above 48 dB", 10000, 38001, 100, 4000, false},
        {"tolerance 0", 10000, 20000, 0, 4000, false},
        {"tolerance 5001", 10000, 20000, 5001, 4000, false},
        {"tolerance 1", 10000, 20000, 1, 4000, true},
        {"tolerance 5000", 10000, 20000, 5000, 4000, true},
        {"no sampling interval", 10000, 20000, 100, 0, false},
    };
    for (const Case& c : cases) {
        SetConditions(1000, c.samplingInterval);
        // The measured sums stay the same for all cases; only settings change. Every case
        // therefore sets all of them again, and a refused build must not stop a later one from
        // succeeding.
        buffer->SetDivisionGainOffset(1, c.gainOffset);
        buffer->SetDivisionReferenceLevel(1, c.referenceLevel);
        EXPECT_EQ(BuildDivided(c.tolerance), c.builds) << c.what;
    }
    buffer->Reset(true);
    EXPECT_FALSE(BuildDivided(100)) << "no division holds data";
    EXPECT_FALSE(buffer->BuildTotalTrace(false, false)) << "no total";
}

TEST_F(AcqDataBufferAssemblyTest, LaterBuildsMergeOnlyDivisionsOneAndZero)
{
    SetConditions(1000);
    SetDivision(0, Runs({{50, 39000}, {50, 34000}, {50, 20000}}), 0, 0);
    SetDivision(1, Runs({{50, 35000}, {50, 25000}, {50, 5000}}), 10000, 20000);
    SetDivision(2, Runs({{50, 25000}, {50, 5000}, {50, 1000}}), 20000, 20000);
    ASSERT_TRUE(BuildDivided(100));
    std::vector<uint16_t> trace = Trace();
    // The first build merges all three: division 2 gives 25000 + 20000, division 1 gives 25000 +
    // 10000 at point 50, and division 0 gives 20000 at point 100.
    EXPECT_EQ(trace[0], 45000);
    EXPECT_EQ(trace[50], 35000);
    EXPECT_EQ(trace[100], 20000);

    // Division 2 is not merged again (its new offset would give 50 dB);
    // division 1 is, with a reference its levels no longer reach.
    buffer->SetDivisionGainOffset(2, 25000);
    buffer->SetDivisionReferenceLevel(1, 30000);
    ASSERT_TRUE(BuildDivided(100));
    trace = Trace();
    // Division 1 still reaches the new reference at point 0, and its 35000 + 10000 equals the old
    // value. At point 50 its 25000 is more than 1 dB below 30000, so division 0 takes over with
    // 34000.
    EXPECT_EQ(trace[0], 45000);
    EXPECT_EQ(trace[50], 34000);
    EXPECT_EQ(trace[100], 20000);
}

// At point 95 the trace passes from division 1 to division 0 and rises from 35000 to 37000
// although division 1 itself falls. Such a step is replaced by a straight line from an earlier
// higher point, if one is near enough.
TEST_F(AcqDataBufferAssemblyTest, StepUpWhereTheSourceFallsIsRampedFromTheLastHigherPoint)
{
    struct Case {
        const char* what;
        size_t higherPoint;
        bool ramped;
    };
    // Pulse 1000 ns at 4000: the ramp looks back 12 points.
    for (const Case c : {Case{"within the window", 85, true}, Case{"beyond the window", 80, false}}) {
        buffer->Reset(true);
        SetConditions(1000);
        std::vector<int32_t> upper = Runs({{95, 25000}, {105, 5000}});
        upper[c.higherPoint] = 28000;
        SetDivision(0, Runs({{95, 30000}, {105, 37000}}), 0, 0);
        SetDivision(1, upper, 10000, 20000);
        ASSERT_TRUE(BuildDivided(100));
        const std::vector<uint16_t> trace = Trace();
        EXPECT_EQ(trace[c.higherPoint], 38000) << c.what;
        EXPECT_EQ(trace[95], 37000) << c.what;
        for (size_t i = c.higherPoint + 1; i < 95; ++i) {
            // The line drops from 38000 at point 85 to 37000 at point 95, which is 100 per point:
            // 37900 at 86 and 37100 at 94.
            const int32_t expected = c.ramped ? 38000 - 100 * static_cast<int32_t>(i - c.higherPoint) : 35000;
            EXPECT_EQ(trace[i], expected) << c.what << " " << i;
        }
    }
}

TEST_F(AcqDataBufferAssemblyTest, StopRequestKeepsTheTraceAsItWas)
{
    SetConditions(1000);
    SetDivision(0, Runs({{10, 30000}}), 0, 0);
    ASSERT_TRUE(BuildDivided(100));
    const std::vector<uint16_t> before = Trace();
    SetDivision(0, Runs({{10, 35000}}), 0, 0); // a stronger second block
    AveragingStopRequested.store(1);
    // A stopped build still reports success, so the return value does not tell whether the trace
    // is new. As an EXPECT, a failure here lets the test go on and clear the flag.
    EXPECT_TRUE(BuildDivided(100));
    EXPECT_EQ(Trace(), before);
    AveragingStopRequested.store(0);
    ASSERT_TRUE(BuildDivided(100));
    EXPECT_NE(Trace(), before);
}

TEST_F(AcqDataBufferAssemblyTest, SaturationOfADivisionFromWhatTheNextTakesOver)
{
    SetConditions(1000);
    SetDivision(0, Runs({{10, 28000}}), 0, 0);
    // Division 1 gets settings but no data: the check on division 0 needs just the offset and
    // reference of the division above it.
    ASSERT_TRUE(buffer->SetDivisionGainOffset(1, 10000));
    ASSERT_TRUE(buffer->SetDivisionReferenceLevel(1, 20000));
    // Neither 0 nor 1, so the checks below show that the call really wrote its answer.
    uint8_t saturated = 9;
    ASSERT_TRUE(buffer->IsDivisionSaturated(0, saturated));
    EXPECT_EQ(saturated, 0) << "28 dB stays below 20 + 10 - 1 dB";
    // The 28 dB and 31 dB blocks are pooled, which puts the division between the two and over the
    // limit of 20000 + 10000 - 1000 = 29000.
    SetDivision(0, Runs({{10, 31000}}), 0, 0); // the average rises above 29 dB
    ASSERT_TRUE(buffer->IsDivisionSaturated(0, saturated));
    EXPECT_EQ(saturated, 1);

    EXPECT_FALSE(buffer->IsDivisionSaturated(6, saturated));
    EXPECT_FALSE(buffer->IsDivisionSaturated(1, saturated)) << "no data in division 1";
    // An offset of 0 equals that of division 0, so no limit can be formed and the call fails
    // instead of answering 0.
    ASSERT_TRUE(buffer->SetDivisionGainOffset(1, 0));
    EXPECT_FALSE(buffer->IsDivisionSaturated(0, saturated)) << "division 1 is not consistent";
}

// ---- Smoothing ----

TEST_F(AcqDataBufferAssemblyTest, FlatTracesStayFlatAndLongPulsesAreNotSmoothed)
{
    struct Case {
        const char* what;
        int32_t pulseWidth;
        int32_t samplingInterval;
        int32_t count;
    };
    // 300 ns at sampling 10 gives a window of 7500 points: longer than the trace.
    for (const Case c : {Case{"window 5", 100, 4000, 2000}, Case{"window beyond the trace", 300, 10, 50},
                         Case{"window beyond a short trace", 300, 10, 3}, Case{"one point", 100, 4000, 1}}) {
        buffer->Reset(true);
        SetConditions(c.pulseWidth, c.samplingInterval);
        const std::vector<uint32_t> sums(static_cast<size_t>(c.count), SumForLevel(20000, 4096, 1000));
        ASSERT_TRUE(buffer->LoadBlock(c.count, sums, false, 4096, 0));
        ASSERT_TRUE(buffer->AccumulateTotal(FlatNoise(1000), false));
        ASSERT_TRUE(buffer->BuildTotalTrace(true, true)) << c.what;
        // Averaging equal levels must return the same level at every point, the ends included,
        // even where the window reaches past the trace.
        EXPECT_EQ(Trace(), std::vector<uint16_t>(static_cast<size_t>(c.count), 20000)) << c.what;
        EXPECT_TRUE(buffer->EpsilonSmooth(c.count)) << c.what;
    }
    SetConditions(500);
    // Direct smoothing reports false when there is nothing it will do: a pulse of 500 ns, a count
    // of zero, or a pulse width without a window.
    EXPECT_FALSE(buffer->EpsilonSmooth(10));
    SetConditions(100, 4000);
    EXPECT_FALSE(buffer->EpsilonSmooth(0));
    SetConditions(7, 4000);
    EXPECT_FALSE(buffer->EpsilonSmooth(10)) << "no window for an unlisted pulse width";
}

TEST_F(AcqDataBufferAssemblyTest, SmoothingAveragesNoiseWithinEpsilonOnlyBelow500ns)
{
    std::vector<int32_t> levels(200, 20000);
    for (size_t i = 0; i < levels.size(); ++i) {
        // Neighbours differ by 120, less than the epsilon of 150, so they count in the average. A
        // centred window of 5 at point 100 holds three values of 20060 and two of 19940, giving
        // 20012.
        levels[i] += i % 2 == 0 ? 60 : -60; // within epsilon: averaged away
    }
    const std::vector<uint32_t> sums = SumsForLevels(levels, 4096, 1000);
    for (const auto& [pulseWidth, smoothed] : {std::pair{100, true}, std::pair{500, false}}) {
        buffer->Reset(true);
        SetConditions(pulseWidth);
        ASSERT_TRUE(buffer->LoadBlock(200, sums, false, 4096, 0));
        ASSERT_TRUE(buffer->AccumulateTotal(FlatNoise(1000), false));
        // The build succeeds at 500 ns too; the smoothing is skipped there without an error and
        // the trace keeps its deviation of 60.
        ASSERT_TRUE(buffer->BuildTotalTrace(true, true));
        const std::vector<uint16_t> trace = Trace();
        EXPECT_EQ(std::abs(trace[100] - 20000) < 30, smoothed) << pulseWidth;
    }
}

TEST_F(AcqDataBufferAssemblyTest, WindowAverageCountsDeviatingSamplesAsTheCentre)
{
    SetConditions(100); // long general table: epsilon 150 at 20 dB
    const std::vector<uint16_t> ramp = {20000, 20010, 20020, 20030, 20040};
    EXPECT_EQ(buffer->EpsilonWindowAverage(0, 5, 4, ramp.data(), 1), 20020u);
    std::vector<uint16_t> spiked(9, 20000);
    spiked[6] = 30000;
    // The spike differs from the rest by far more than epsilon and is replaced by the centre
    // value. A plain mean of the nine samples would be 21111.
    EXPECT_EQ(buffer->EpsilonWindowAverage(0, 9, 4, spiked.data(), 1), 20000u);
    EXPECT_EQ(buffer->EpsilonWindowAverage(0, 9, 0, spiked.data(), 2), 20000u);
    EXPECT_EQ(buffer->EpsilonWindowAverage(0, 0, 4, spiked.data(), 1), 0u);
}

TEST_F(AcqDataBufferAssemblyTest, EpsilonTablesByPulseWavelengthAndUnit)
{
    struct Case {
        const char* what;
        int32_t pulseWidth;
        int32_t wavelength;
        int32_t level;
        int32_t epsilon;
    };
    // The lookup picks a row by level, and a level under the lowest row gives 0. The general
    // tables are probed at 10000 and 9999, the 1490 table at 15000 and 14999, so each pair of
    // values sits on either side of an edge.
    const Case cases[] = {
        {"short general, top row", 50, 1310, 23000, 30},
        {"short general, below every row", 50, 1310, 9999, 0},
        {"long general", 100, 1310, 20500, 150},
        {"long general, last row", 100, 1550, 10000, 1250},
        {"long 1490", 1000, 1490, 19000, 200},
        {"long 1490, last row", 1000, 1490, 15000, 1250},
        {"long 1490, below", 1000, 1490, 14999, 0},
    };
    for (const Case& c : cases) {
        SetConditions(c.pulseWidth, 4000, c.wavelength);
        EXPECT_EQ(buffer->LookupEpsilon(c.level), c.epsilon) << c.what;
    }
    EXPECT_TRUE(CAcqDataBuffer::UsesModuleEpsilonTable(4, 1550));
    EXPECT_TRUE(CAcqDataBuffer::UsesModuleEpsilonTable(3, 1310));
    EXPECT_FALSE(CAcqDataBuffer::UsesModuleEpsilonTable(5, 1310));
    EXPECT_FALSE(CAcqDataBuffer::UsesModuleEpsilonTable(6, 1490));

    SetConditions(50);
    // The factor is in thousandths: 1500 turns 30 into 45, while 500 leaves it at 30, so the
    // factor can widen epsilon but not narrow it.
    GetFilterServiceValues().SetEpsilonFactorThousandths(1500);
    EXPECT_EQ(buffer->LookupEpsilon(23000), 45) << "a coefficient of 1.0 or more scales";
    GetFilterServiceValues().SetEpsilonFactorThousandths(500);
    EXPECT_EQ(buffer->LookupEpsilon(23000), 30) << "below 1.0 the table value stays";
}

TEST_F(AcqDataBufferAssemblyTest, SmoothingWindowFromPulseAndSamplingCode)
{
    struct Case {
        const char* what;
        int32_t pulseWidth;
        int32_t samplingInterval;
        int32_t count;
        uint16_t filterAdjust;
        int32_t averageCount;
        int32_t medianCount;
        int32_t window;
        int32_t step;
    };
    // A step above 1 means the window is sampled sparsely: 7500 points at step 500 take about 15
    // samples. The count of 399 turns this off, and so does a median count when the adjustment
    // flag is set. Without that flag both counts are ignored.
    const Case cases[] = {
        {"100 ns at 8 m", 100, 4000, 1000, 0, -1, -1, 5, 1},
        {"a factor of 0 becomes 3", 3, 4000, 1000, 0, -1, -1, 15, 1},
        {"long window thinned", 300, 10, 1000, 0, -1, -1, 7500, 500},
        {"short trace not thinned", 300, 10, 399, 0, -1, -1, 7500, 1},
        {"adjusted window", 300, 10, 1000, 1, 2, -1, 3000, 500},
        {"adjusted median keeps every sample", 300, 10, 1000, 1, 2, 5, 3000, 1},
        {"counts without the adjustment flag", 300, 10, 1000, 0, 2, 5, 7500, 500},
        {"unlisted pulse width", 7, 4000, 1000, 0, -1, -1, 0, 1},
        {"unlisted sampling interval", 100, 3999, 1000, 0, -1, -1, 0, 1},
    };
    for (const Case& c : cases) {
        SetConditions(c.pulseWidth, c.samplingInterval);
        adjustments.SetFilterAdjust(c.filterAdjust);
        adjustments.SetAverageCount(c.averageCount);
        adjustments.SetMedianCount(c.medianCount);
        // Starts at 0, which no case expects, so the call must write a step even when it finds no
        // window and returns 0.
        int32_t step = 0;
        EXPECT_EQ(buffer->ComputeSmoothingWindow(c.count, step), c.window) << c.what;
        EXPECT_EQ(step, c.step) << c.what;
    }
}

TEST_F(AcqDataBufferAssemblyTest, WithinComparesTheDistance)
{
    // The limit itself counts as within: a distance of 1500 passes and 1501 does not.
    EXPECT_TRUE(CAcqDataBuffer::IsWithin(100, 1600, 1500));
    EXPECT_FALSE(CAcqDataBuffer::IsWithin(1601, 100, 1500));
    // The distance between the smallest and largest 32-bit values is 4294967295, which overflows a
    // signed 32-bit subtraction. The smallest value is written as a difference because 2147483648
    // does not fit an int.
    EXPECT_TRUE(CAcqDataBuffer::IsWithin(-2147483647 - 1, 2147483647, 4294967295u));
}

} // namespace
} // namespace acqbuffertest
