/*
 * Checks the engine's small building blocks one by one on traces short enough to work out by hand:
 * index clamps, slope profiles, class runs, chord peaks, noise measures, step limits and the walks
 * to flat or signal-bearing points. Load keeps the trace in the fixture and hands the engine a
 * pointer to it, so a later Load in the same test replaces both the trace and the acquisition
 * values. The engine and its large work buffers are shared by the tests of the program, so a test
 * that reads a buffer prepares it first. Levels are thousandths of a dB.
 */
#include "KM5500TestSupport.h"
#include "SlopeRunTestSupport.h"

#include "analysis/markers/DifferentialEventMarker.h"
#include "platform/values/MeasurementMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using analysistest::KM5500Test;
using analysistest::ReadSlopeRuns;
using analysistest::SlopeRun;
using analysistest::SyntheticTrace;

// The argument order differs from the event's own: kind, start, peak, end and grade come first,
// and the two outer positions follow as optional values. -1 marks an outer position that is not
// set.
CAutoSearchEventDetailMarker Candidate(int32_t kind, int32_t start, int32_t peak, int32_t end, int32_t grade = 0,
                                       int32_t left = -1, int32_t right = -1)
{
    return analysistest::MakeCandidate({{kind, left, start, peak, end, right}, grade});
}

using TraceHelpersTest = KM5500Test;

TEST_F(TraceHelpersTest, IndexClamps)
{
    Load(std::vector<uint16_t>(100, 1000));
    EXPECT_TRUE(engine.IsIndexValid(0));
    EXPECT_TRUE(engine.IsIndexValid(99));
    EXPECT_FALSE(engine.IsIndexValid(100));
    EXPECT_FALSE(engine.IsIndexValid(-1));
    EXPECT_EQ(engine.ClampIndex(-5), 0);
    EXPECT_EQ(engine.ClampIndex(150), 99);
    // The second and third arguments span a window of 50 - 10 to 50 + 10: 80 comes down to 60, 30
    // goes up to 40, and 55 stays.
    EXPECT_EQ(engine.ClampWindowEnd(80, 50, 10), 60);
    EXPECT_EQ(engine.ClampWindowEnd(55, 50, 10), 55); // reaches the limit: the larger of limit and 40
    EXPECT_EQ(engine.ClampWindowEnd(30, 50, 10), 40);
    // The window would reach 95 + 10 = 105, but the last point of the trace is 99 and wins.
    EXPECT_EQ(engine.ClampWindowEnd(200, 95, 10), 99);
    EXPECT_TRUE(CAutoSearchKM5500::IsWithinMagnitude(-5, 5));
    EXPECT_TRUE(CAutoSearchKM5500::IsWithinMagnitude(5, -5));
    EXPECT_FALSE(CAutoSearchKM5500::IsWithinMagnitude(6, -5));
    // The smallest 32-bit integer has a magnitude one above 2147483647, which a 32-bit absolute
    // value cannot hold. The comparison must still find it too large. It is written as a
    // subtraction because its digits alone do not fit an int.
    EXPECT_FALSE(CAutoSearchKM5500::IsWithinMagnitude(-2147483647 - 1, -2147483647));
}

TEST_F(TraceHelpersTest, ExtremesOfRanges)
{
    // The repeated 9 at 1 and 3 and the repeated 1 at 4 and 6 show that the first of equal samples
    // wins.
    Load({5, 9, 3, 9, 1, 7, 1});
    EXPECT_EQ(engine.FindPeakIndexInRange(0, 7), 1);
    // The end is exclusive here: the 9 at index 3 is not seen, so 2 is the answer.
    // IndexOfMaxInclusive below does count its last index.
    EXPECT_EQ(engine.FindPeakIndexInRange(2, 3), 2);
    EXPECT_EQ(engine.FindPeakIndexInRange(4, 50), 5); // cut to the trace
    EXPECT_EQ(engine.FindMinimumIndexInRange(0, 7), 4);
    EXPECT_EQ(engine.FindMinimumIndexInRange(5, 7), 6);
    EXPECT_EQ(engine.IndexOfMaxInclusive(4, 6), 5);
    // A reversed range gives back its first argument instead of failing.
    EXPECT_EQ(engine.IndexOfMaxInclusive(5, 2), 5);
    EXPECT_EQ(engine.IndexOfMaxInclusive(2, 100), 3);
    CAutoSearchEventMarker r = Candidate(0, 2, -1, 5);
    // The event spans 2 .. 5, so the equal 9 at index 1, before its start, must not be chosen.
    engine.SetPeakToMaximum(r);
    EXPECT_EQ(r.GetPeakIndex(), 3);
}

// Compares the engine's profiles with a direct calculation from the definition, so that a faster
// way of summing cannot drift from it. The window of 20 over the six points 10 .. 15 forces both
// sums past the range's edges.
TEST_F(TraceHelpersTest, SlopeProfileStaysDefinedWhenTheWindowExceedsTheRange)
{
    std::vector<uint16_t> data(60);
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<uint16_t>(20000 + 37 * i + (i % 3) * 11);
    }
    Load(data);
    for (const auto& [from, to, window] :
         {std::array{10, 15, 20}, std::array{0, 59, 4}, std::array{5, 40, 7}, std::array{20, 21, 1}}) {
        // The marker value shows which entries the call wrote. Slope entries outside the expected
        // stretch must still hold it afterwards.
        engine.Work().slopeProfile.fill(-99999);
        engine.Work().curvatureProfile.fill(-99999);
        ASSERT_TRUE(engine.BuildSlopeProfiles(from, to, window));
        // Positions outside from .. to repeat the sample at the nearer edge, even where the trace
        // itself has further points.
        const auto at = [&data, low = int64_t{from}, high = int64_t{to}](int64_t i) {
            return int64_t{data[static_cast<size_t>(std::clamp(i, low, high))]};
        };
        std::vector<int32_t> slope(data.size(), -99999);
        // The profile runs two entries past the range's end, as far as the trace allows. For 20 ..
        // 21 with window 1, entry 21 is data[21] - data[20] = 37 - 22 = 15, while 20, 22 and 23
        // are 0 because both sides clamp to the same sample.
        for (int32_t j = from; j < std::min(to + 3, 60); ++j) {
            int64_t ahead = 0;
            int64_t behind = 0;
            for (int32_t t = 0; t < window; ++t) {
                ahead += at(j + t);
                behind += at(j - 1 - t);
            }
            // The two sums are subtracted before the single division. Dividing each by itself
            // would truncate twice and could differ by one.
            slope[static_cast<size_t>(j)] = static_cast<int32_t>((ahead - behind) / window);
        }
        // Half of a window of 1 is 0, which would compare a slope with itself, so the distance is
        // at least 1.
        const int32_t h = std::max(window / 2, 1);
        for (size_t j = 0; j < slope.size(); ++j) {
            EXPECT_EQ(engine.Work().slopeProfile[j], slope[j]) << from << ".." << to << " w " << window << " at " << j;
        }
        // Curvature is the slope h points ahead less the slope h points behind, both positions
        // held inside the range. The written stretch therefore reaches beyond the range on both
        // sides; the trace's last point, 59, is not compared.
        for (int32_t k = std::max(from - h, 0); k < std::min(to + h + 2, 59); ++k) {
            const int32_t expected = slope[static_cast<size_t>(std::clamp(k + h, from, to))] -
                                     slope[static_cast<size_t>(std::clamp(k - h, from, to))];
            EXPECT_EQ(engine.Work().curvatureProfile[static_cast<size_t>(k)], expected) << k;
        }
    }
    // Refused are a range of a single point, an end one past the last index 59, and a window of 0.
    EXPECT_FALSE(engine.BuildSlopeProfiles(10, 10, 4));
    EXPECT_FALSE(engine.BuildSlopeProfiles(10, 60, 4));
    EXPECT_FALSE(engine.BuildSlopeProfiles(10, 20, 0));
}

// The slope picks the group and the curvature the class within it: 1, 2 or 5 for a rise, 4, 3 or 6
// for a fall. The thresholds are inclusive, so 10 is a rise and 9 is not, and the fall threshold
// is given as a positive size. Between the two, the class is 7 however large the curvature.
TEST(SlopeClassTest, ClassifySlopeInItsOrder)
{
    struct Case {
        int32_t x, y, expected;
    };
    // Thresholds: rise 10, fall 20, curvature 5.
    for (const Case& c : {Case{10, 5, 1}, Case{10, -5, 2}, Case{-20, -5, 3}, Case{-20, 5, 4}, Case{10, 4, 5},
                          Case{-20, 0, 6}, Case{9, 50, 7}, Case{-19, -50, 7}}) {
        EXPECT_EQ(CAutoSearchKM5500::ClassifySlope(c.x, c.y, 10, 20, 5), c.expected) << c.x << ", " << c.y;
    }
}

TEST_F(TraceHelpersTest, ClassRunsOfAStepDown)
{
    Load(std::vector<uint16_t>(40, 20000));
    std::vector<int32_t> slope(40, 0);
    std::vector<int32_t> curvature(40, 0);
    for (size_t i = 15; i < 20; ++i) {
        slope[i] = -100;
    }
    std::array<CDifferentialEventMarker, 8> table;
    // The range end 40 is exclusive, so the last run closes at 39. With curvature 0 the falling
    // points 15 .. 19 are class 6, not 3 or 4.
    ASSERT_TRUE(engine.BuildClassRuns(slope.data(), curvature.data(), 10, 10, 5, 0, 40, table.data(), 8, false, 7));
    EXPECT_EQ(ReadSlopeRuns(table.data()), (std::vector<SlopeRun>{{7, 0, 14}, {6, 15, 19}, {7, 20, 39}}));

    // Flat throughout: no run.
    table[0].SetClass(3);
    const std::vector<int32_t> flat(40, 0);
    ASSERT_TRUE(engine.BuildClassRuns(flat.data(), flat.data(), 10, 10, 5, 0, 40, table.data(), 8, false, 7));
    // A range that stays in the given class 7 yields an empty list, not a run 0 .. 39. The class 3
    // set beforehand proves that the call itself empties entry 0.
    EXPECT_TRUE(ReadSlopeRuns(table.data()).empty());

    // Appending continues entry 0 (its first index stays).
    table[0].SetClass(6);
    table[0].SetFirstIndex(3);
    table[0].SetLastIndex(9);
    // Points 16 .. 19 are still class 6, so entry 0 grows to 19 and its old last index 9 is
    // replaced. The gap between 9 and 16 simply becomes part of the run.
    ASSERT_TRUE(engine.BuildClassRuns(slope.data(), curvature.data(), 10, 10, 5, 16, 30, table.data(), 8, true, 6));
    EXPECT_EQ(ReadSlopeRuns(table.data()), (std::vector<SlopeRun>{{6, 3, 19}, {7, 20, 29}}));
    table[0].SetClass(6);
    table[0].SetFirstIndex(3);
    // The exclusive end 19 cuts the range before the class changes, yet the continued run is still
    // closed, at 18. The second run of the previous call must vanish from the list as well.
    ASSERT_TRUE(engine.BuildClassRuns(slope.data(), curvature.data(), 10, 10, 5, 16, 19, table.data(), 8, true, 6));
    EXPECT_EQ(ReadSlopeRuns(table.data()), (std::vector<SlopeRun>{{6, 3, 18}}));

    // A table with room for two runs keeps its terminator.
    std::array<CDifferentialEventMarker, 4> small;
    // Entry 3 lies just past the capacity of 3 passed below; its class of 42 shows whether the
    // call writes beyond its limit.
    small[3].SetClass(42);
    ASSERT_TRUE(engine.BuildClassRuns(slope.data(), curvature.data(), 10, 10, 5, 0, 40, small.data(), 3, false, 7));
    // The third run, 20 .. 39, is dropped while the call still succeeds, because the last of the
    // three entries is kept for the empty one that ends the list.
    EXPECT_EQ(ReadSlopeRuns(small.data()), (std::vector<SlopeRun>{{7, 0, 14}, {6, 15, 19}}));
    EXPECT_EQ(small[3].GetClass(), 42);

    EXPECT_FALSE(engine.BuildClassRuns(slope.data(), curvature.data(), 10, 10, 5, 5, 5, table.data(), 8, false, 7));
    EXPECT_FALSE(engine.BuildClassRuns(nullptr, curvature.data(), 10, 10, 5, 0, 40, table.data(), 8, false, 7));
}

// Table 2 is the back half of table 1's array, so a list in table 1 longer than 128,000 entries
// runs into it. The two can be used together only while table 1 stays short.
TEST_F(TraceHelpersTest, ClassTablesShareOneRunArray)
{
    auto& w = engine.Work();
    EXPECT_EQ(w.ClassTable2(), w.ClassTable1() + CAutoSearchKM5500::kClassTable1Capacity / 2);
    EXPECT_EQ(CAutoSearchKM5500::kClassTable1Capacity, 256000);
    EXPECT_EQ(CAutoSearchKM5500::kClassTable2Capacity, 128000);
    // A run list of 256,000 runs from table 1 ends inside the array.
    std::vector<uint16_t> data(256000, 20000);
    Load(data);
    std::vector<int32_t> slope(256000);
    // Alternating signs change the class at every point, which makes the longest run list a trace
    // of this length can give.
    for (size_t i = 0; i < slope.size(); ++i) {
        slope[i] = i % 2 == 0 ? 100 : -100;
    }
    const std::vector<int32_t> curvature(256000, 0);
    ASSERT_TRUE(engine.BuildClassRuns(slope.data(), curvature.data(), 10, 10, 5, 0, 256000, w.ClassTable1(),
                                      CAutoSearchKM5500::kClassTable1Capacity, false, 7));
    // One entry of the capacity goes to the empty run at the end. ReadSlopeRuns has no other
    // bound, so without it the reading would leave the array.
    EXPECT_EQ(ReadSlopeRuns(w.ClassTable1()).size(), 255999u);
    ASSERT_TRUE(engine.BuildClassRuns(slope.data(), curvature.data(), 10, 10, 5, 0, 256000, w.ClassTable2(),
                                      CAutoSearchKM5500::kClassTable2Capacity, false, 7));
    EXPECT_EQ(ReadSlopeRuns(w.ClassTable2()).size(), 127999u);
}

TEST_F(TraceHelpersTest, FlatBackwardChordFallsBackToTheSmallestSample)
{
    Load({1000, 990, 950, 980, 1000, 1000, 900, 800, 700, 600, 500});
    // The chord from 500 at 10 to 1000 at 0 passes 750 at index 5, where the sample is 1000. That
    // residual of 250 beats the 200 at indices 4 and 6.
    EXPECT_EQ(engine.PeakAboveChord(10, 0, nullptr, 0), 5);
    EXPECT_EQ(engine.PeakAboveChord(5, 0, nullptr, 0), -1); // flat chord
    // The chord from 10 leads to 5, and from there the chord is flat with nothing above it. The
    // smallest sample of 0 .. 5, the 950 at index 2, is then taken; the smaller 500 at index 10
    // lies outside that part.
    EXPECT_EQ(engine.FindRunPeak(0, 10), 2);
    EXPECT_EQ(engine.PeakAboveChord(3, 3, nullptr, 0), 3);
}

TEST_F(TraceHelpersTest, PeakAboveChordForwardAndWithTheBandProfile)
{
    Load({100, 180, 400, 300, 350, 500});
    // Chord 100 .. 500 over 5: residuals 0, 0, 140, -40, -70, 0.
    EXPECT_EQ(engine.PeakAboveChord(0, 5, nullptr, 0), 2);
    // From at or below the centre the band ends 10 below it; from above, 10
    // above it.
    std::vector<int32_t> aux{0, 0, -30, 0, 0, 0};
    EXPECT_EQ(engine.PeakAboveChord(0, 5, aux.data(), 0), 0);
    aux = {0, 0, 30, 0, 0, 0};
    EXPECT_EQ(engine.PeakAboveChord(0, 5, aux.data(), 0), 2);
    aux = {0, 20, 31, 0, 0, 0};
    EXPECT_EQ(engine.PeakAboveChord(0, 5, aux.data(), 0), 0);
    // A rise with a shoulder: the chord from 5 back to 0 has 2 highest
    // above it (380), and the chord from 2 to 0 nothing.
    Load({100, 300, 800, 700, 750, 900});
    EXPECT_EQ(engine.PeakAboveChord(5, 0, nullptr, 0), 2);
    // Nothing lies above the chord from 2 to 0, and 2 stays the answer. Falling back to the
    // smallest sample here would give 0.
    EXPECT_EQ(engine.FindRunPeak(0, 5), 2);
}

TEST_F(TraceHelpersTest, ReflectionWidthUsesTheLargestSampleWhenThePeakLiesOutside)
{
    std::vector<uint16_t> data(40, 20000);
    const uint16_t bump[] = {21000, 24000, 26000, 25000, 22000};
    std::copy(std::begin(bump), std::end(bump), data.begin() + 10);
    Load(data);
    int32_t left = -1;
    int32_t right = -1;
    // Base 20000, height 6000: the part above 6000 is the whole event.
    ASSERT_TRUE(engine.ReflectionWidth(Candidate(0, 8, 30, 16), left, right));
    EXPECT_EQ(left, 8);
    EXPECT_EQ(right, 16);
    // Within 1500 of the peak 26000: 24000 is not above 24500.
    ASSERT_TRUE(engine.ReflectionWidthAt(Candidate(0, 8, 30, 16), 1500, left, right));
    EXPECT_EQ(left, 11); // the first samples not above the threshold
    EXPECT_EQ(right, 14);
    // The end 40 is one past the last index, and the call reports failure.
    EXPECT_FALSE(engine.ReflectionWidth(Candidate(0, 8, 12, 40), left, right));
}

TEST_F(TraceHelpersTest, NoiseOfAShortRangeUsesTheLargestResiduals)
{
    std::vector<uint16_t> data(15, 10000);
    data[3] = 10500;
    data[9] = 9700;
    Load(data, 1000, 10000); // one block of 50 samples
    double slope = 0;
    double intercept = 0;
    // The same line fit is made here, over both ends inclusive, so the expected value allows for
    // the tilt and offset that the two outliers give the line.
    ASSERT_TRUE(lumidoc::values::FitLineLeastSquares(data.data(), 0, 14, &slope, &intercept));
    const auto residual = [&](int32_t k) {
        return data[static_cast<size_t>(k)] / 1000.0 - (slope * k + intercept) / 1000;
    };
    // By the rule worked out in the long-range test, 14 x 5 / 100 truncates to 0, so no residual
    // is skipped and the outliers at 3 and 9 count in full.
    EXPECT_NEAR(engine.NoisePeakToPeak(0, 14), residual(3) - residual(9), 1e-9);
}

TEST_F(TraceHelpersTest, NoiseOfALongRangeIgnoresAFewSpikes)
{
    std::vector<uint16_t> data(200);
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<uint16_t>(20000 + (i % 2 == 0 ? 10 : -10));
    }
    // Three pairs of 2 dB spikes, balanced so that the line stays put.
    for (const size_t at : {50u, 120u, 160u}) {
        data[at] = 22000;
        data[at + 1] = 18000;
    }
    // The three high and three low spikes fall within the nine residuals skipped on either side.
    // What remains is the regular swing from +10 to -10, which is 20 or 0.020 dB.
    Load(data, 1000, 10000);
    // q = min(199 x 5 / 100, 29) = 9: the tenth largest residual.
    EXPECT_NEAR(engine.NoisePeakToPeak(0, 199), 0.020, 0.002);
    // A single point or a start before the trace gives 0, so a caller cannot tell these from a
    // range without noise.
    EXPECT_EQ(engine.NoisePeakToPeak(10, 10), 0);
    EXPECT_EQ(engine.NoisePeakToPeak(-1, 10), 0);
}

TEST_F(TraceHelpersTest, WindowDeviationOfNoiseAboutASlope)
{
    Load(SyntheticTrace(2000, 30000, -2).Noise(100, 11).Points(), 100, 10000);
    int32_t out = -1;
    ASSERT_TRUE(engine.WindowDeviation(200, 1200, out));
    // The slope has to be removed first: the 1000 points fall by 2000, which alone would give a
    // deviation of about 577 instead of 100.
    EXPECT_NEAR(out, 100, 8);
    ASSERT_TRUE(engine.WindowDeviation(500, 500, out));
    // One point counts as success with deviation 0, whereas an end past the trace is a failure.
    EXPECT_EQ(out, 0);
    EXPECT_FALSE(engine.WindowDeviation(500, 2000, out));
    // Too steep to measure noise on.
    Load(SyntheticTrace(200, 60000, -100).Points(), 100, 10000);
    // A fall of 100 per point also reports success with 0, so a result of 0 does not prove a quiet
    // trace.
    ASSERT_TRUE(engine.WindowDeviation(0, 100, out));
    EXPECT_EQ(out, 0);
}

TEST_F(TraceHelpersTest, MinimumStepForLevel)
{
    struct Case {
        int32_t pulse, wavelength, level;
        double step;
    };
    // Levels just below and at a limit are paired: at 100 ns and 1550 nm, 10000 gives 0.3125,
    // while at 1310 nm 9999 gives 0. No trace is loaded, as pulse width and wavelength are set
    // directly.
    const Case cases[] = {
        {20, 1310, 9999, 0},        {100, 1310, 9999, 0},       {100, 1490, 9999, 0},        {100, 1490, 14999, 0},
        {100, 1650, 15000, 0.3125}, {100, 1490, 19500, 0.05},   {50, 1310, 23000, 0.0075},   {50, 1490, 10000, 0.1},
        {100, 1550, 16500, 0.2},    {100, 1550, 10000, 0.3125}, {1000, 1310, 30000, 0.0125},
    };
    for (const Case& c : cases) {
        engine.SetPulseWidth(c.pulse);
        engine.SetWavelength(c.wavelength);
        EXPECT_DOUBLE_EQ(engine.MinimumStepForLevel(c.level), c.step)
            << c.pulse << " ns " << c.wavelength << " nm " << c.level;
    }
    // The pairs stand on both sides of the changes at 500 and 1000 ns; the longer pulse has the
    // lower limit.
    for (const auto& [pulse, limit] :
         {std::array{1000, 250}, std::array{999, 400}, std::array{500, 400}, std::array{499, 450}}) {
        engine.SetPulseWidth(pulse);
        EXPECT_EQ(engine.StepLimitByPulse(), limit) << pulse;
    }
}

TEST_F(TraceHelpersTest, SettleAndFlatWalks)
{
    //         0      1      2      3      4      5      6      7      8      9
    Load({20000, 20000, 20100, 21000, 24000, 22000, 20300, 20040, 20020, 20010});
    EXPECT_EQ(engine.ExtendFlatForward(3, 10), 1); // back to the foot at 1; 20100 lies above 20050
    EXPECT_EQ(engine.ExtendFlatForward(7, 10), 9); // no later sample rises 0.05 dB above 20040
    EXPECT_EQ(engine.ExtendFlatForward(0, 10), 0);
    EXPECT_EQ(engine.ExtendFlatForward(10, 10), -1);
    // 21000 at 3 is the first sample 0.2 dB away; back to the last within 0.05.
    EXPECT_EQ(engine.SettleBetween(0, 9), 1);
    EXPECT_EQ(engine.SettleBetween(4, 4), 4);
    EXPECT_EQ(engine.SettleBetween(-1, 4), -1);
    // Reflection 3 .. 5, right line to 9 at about 20010.
    CAutoSearchEventMarker r = Candidate(0, 3, 4, 8, 0, 0, 9);
    ASSERT_TRUE(engine.AdjustEventEnd(r));
    // The right line lies at about 20010. The sample at 6 is still some 290 above it and the one
    // at 7 only 30, so the end moves from 8 back to 7.
    EXPECT_EQ(r.GetEventEnd(), 7);
    CAutoSearchEventMarker tooShort = Candidate(0, 6, 7, 8, 0, 0, 9);
    EXPECT_FALSE(engine.AdjustEventEnd(tooShort));
}

TEST_F(TraceHelpersTest, ResidualsAboutTheChord)
{
    Load({1000, 1010, 900, 1100, 1040, 1050});
    // Chord 1000 .. 1050: residuals 0, 0, -120, 70, -0, 0.
    EXPECT_EQ(engine.IndexOfMinResidual(0, 5), 2);
    EXPECT_EQ(engine.IndexOfMaxResidual(0, 5), 3);
    // With no point between the ends, the smallest residual is reported at the first end and the
    // largest at the second.
    EXPECT_EQ(engine.IndexOfMinResidual(0, 1), 0);
    EXPECT_EQ(engine.IndexOfMaxResidual(0, 1), 1);
    EXPECT_EQ(engine.IndexOfMinResidual(3, 2), 2);
    EXPECT_EQ(engine.IndexOfMinResidual(0, 6), -1);
}

TEST_F(TraceHelpersTest, LossStepSizeAndHeight)
{
    auto trace = SyntheticTrace(400, 30000, -2).Step(201, 1000);
    Load(trace.Points(), 100, 10000);
    const CAutoSearchEventMarker step = Candidate(1, 200, 200, 205, 0, 100, 300);
    // Lines fitted over 100 .. 200 and 205 .. 300 separate the loss from the fibre's own fall,
    // which EventHeight includes: five points at 2 each make its 1010.
    EXPECT_NEAR(engine.LossByTwoLines(step), 1.0, 1e-6);
    EXPECT_EQ(engine.EventHeight(step), 1010);
    EXPECT_EQ(engine.StepSize(199, 201, 1), 1004);
    EXPECT_EQ(engine.StepSize(201, 199, 1), 0);
    // A gain corrected by 0.3 per point (sampling 10000: 0.6 per point).
    EXPECT_EQ(engine.StepSize(100, 110, 2), 29800 - 6 - 29780);
    // The right end 400 is one past the last index, which gives a loss of 0 instead of an error.
    EXPECT_EQ(engine.LossByTwoLines(Candidate(1, 200, 200, 205, 0, 100, 400)), 0);
    Load({1000, 3000, 1200});
    // For kind 0 the height is the peak above the start, 3000 - 1000. For kind 6 the peak is
    // ignored and start and end are compared, 1200 - 1000.
    EXPECT_EQ(engine.EventHeight(Candidate(0, 0, 1, 2)), 2000);
    EXPECT_EQ(engine.EventHeight(Candidate(6, 0, 1, 2)), 200);
}

TEST_F(TraceHelpersTest, SlopeAcceptance)
{
    Load(SyntheticTrace(100, 30000, -1).Points(), 20, 5000); // normalised slope -1
    EXPECT_TRUE(engine.IsSlopeAcceptable(0, 50, 0, false, 1000, false, false));
    // Scaled by 1000 the slope has a size of 1000, so a limit of 1000 still admits it and 999 does
    // not.
    EXPECT_FALSE(engine.IsSlopeAcceptable(0, 50, 0, false, 999, false, false));
    EXPECT_TRUE(engine.IsSlopeAcceptable(0, 50, 0, false, 0, false, true));
    Load(SyntheticTrace(100, 30000, 0.4).Points(), 20, 5000);
    EXPECT_TRUE(engine.IsSlopeAcceptable(0, 50, 0, false, 0, false, false));
    engine.SetPulseWidth(100);
    EXPECT_FALSE(engine.IsSlopeAcceptable(0, 50, 0, false, 0, false, false)); // rising, wide pulse
    EXPECT_FALSE(engine.IsSlopeAcceptable(0, 50, 0, true, 0, false, false));  // rises less than 2 dB
    // Loading again also puts the pulse back to 20 ns, so the refusal below comes from the slope
    // and not from the wide pulse.
    Load(SyntheticTrace(100, 30000, 0.6).Points(), 20, 5000);
    EXPECT_FALSE(engine.IsSlopeAcceptable(0, 50, 0, false, 0, false, false)); // 0.6 x 1000 > 500
    EXPECT_TRUE(engine.IsFallingOrBigStep(0, 50, 60) == false);
    Load(SyntheticTrace(100, 30000, -1).Points(), 20, 5000);
    EXPECT_TRUE(engine.IsFallingOrBigStep(0, 50, 60));
}

TEST_F(TraceHelpersTest, ClampToSignal)
{
    Load({10, 20, 30, 0, 50, 60, 0, 0, 90});
    EXPECT_EQ(engine.ClampToSignalForward(0, 8), 2);
    EXPECT_EQ(engine.ClampToSignalForward(4, 8), 5);
    // A start that has no signal itself is returned unchanged, not moved to the next point with
    // signal.
    EXPECT_EQ(engine.ClampToSignalForward(3, 8), 3);
    EXPECT_EQ(engine.ClampToSignalForward(4, 5), 5);
    EXPECT_EQ(engine.ClampToSignalForward(8, 4), 8); // backward: above the zero at 7
    EXPECT_EQ(engine.ClampToSignalBackward(5, 0), 4);
    EXPECT_EQ(engine.ClampToSignalBackward(2, 0), 0);
    // The end 20 is outside the trace, so the zeros at 3, 6 and 7 are not looked at and the last
    // index comes back.
    EXPECT_EQ(engine.ClampToSignalForward(0, 20), 8); // invalid: the clamped end
}

TEST_F(TraceHelpersTest, BandMinority)
{
    Load(std::vector<uint16_t>(20, 100));
    const std::vector<int32_t> values{0, 5, 5, 5, 0, 5, 5, 5, 0, 0};
    // Both limits used here fit three quarters of the count plus 0.5, truncated: 6.5 gives 6 and
    // 8.0 gives 8. Reaching the limit already ends the minority.
    EXPECT_FALSE(engine.IsBandMinority(values.data(), 0, 8, 1, 9)); // 6 of 8 reach trunc(6.5) = 6
    EXPECT_TRUE(engine.IsBandMinority(values.data(), 0, 10, 1, 9)); // 6 of 10 below 8
    EXPECT_TRUE(engine.IsBandMinority(values.data(), 0, 8, 5, 9));  // strictly between
}

TEST_F(TraceHelpersTest, SmoothedTraceAndNoiseProfile)
{
    auto trace = SyntheticTrace(20000, 30000, -0.5).Noise(50, 12);
    std::vector<uint16_t> data = trace.Points();
    data[5000] = 40000; // a lone spike
    Load(data, 100, 10000);
    ASSERT_TRUE(engine.PrepareSearch());
    // The profile is withheld as a null pointer until the smoothed trace has been built, so
    // callers must build first or handle null.
    EXPECT_EQ(engine.GetNoiseProfile(), nullptr);
    ASSERT_TRUE(engine.BuildSmoothedTrace(points.data(), 15000));
    ASSERT_TRUE(engine.IsSmoothedTraceReady());
    ASSERT_NE(engine.GetNoiseProfile(), nullptr);
    const auto& w = engine.Work();
    // The raw point is 40000 where the fibre is at 27500; the smoothed value must stay within 60
    // of the fibre.
    EXPECT_NEAR(w.smoothedTrace[5000], 30000 - 2500, 60);
    EXPECT_NEAR(w.smoothedTrace[10000], 30000 - 5000, 60);
    // The deviation over one pulse (5 samples) of noise 50, smoothed.
    EXPECT_NEAR(w.noiseProfile[10000], 45, 15);
    // The window (smoothing window 200 past end 15000) bounds the work.
    EXPECT_EQ(engine.SmoothingWindow(), 200);
    EXPECT_EQ(engine.DecimationFactor(), 1);
    // The work ends at 15000 + 200 = 15200, and 15500 lies beyond it. A zero there means not
    // computed, not a lost signal.
    EXPECT_EQ(w.smoothedTrace[15500], 0);

    // No pulse samples: the running deviation fails and the flag stays clear.
    engine.SetPulseWidth(0);
    EXPECT_FALSE(engine.BuildSmoothedTrace(points.data(), 15000));
    // The earlier build had set the flag, so a failed one must clear it; otherwise the old profile
    // would still be handed out as current.
    EXPECT_FALSE(engine.IsSmoothedTraceReady());
    EXPECT_EQ(engine.GetNoiseProfile(), nullptr);
}

} // namespace
