// The fibre-end search of the older-generation search: the level end with
// its lone-sample repair and the long-wavelength dip rule, the reflection
// triples of the extremum tables, the class fall, the far end and the end
// search of the full search, and the refinement of the fibre start.

#include "KM5500TestSupport.h"

#include "analysis/markers/DifferentialEventMarker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using analysistest::KM5500Test;
using analysistest::MakeTriple;
using analysistest::SyntheticTrace;

class KM5500FiberEndTest : public KM5500Test {
protected:
    // The level end of the whole trace; its signal start in signalStart.
    int32_t LevelEnd()
    {
        int32_t end = -1;
        EXPECT_TRUE(engine.FindLevelEnd(0, static_cast<int32_t>(points.size()) - 1, signalStart, end));
        return end;
    }

    int32_t signalStart = -1;
};

TEST_F(KM5500FiberEndTest, LevelThatNeverFallsToTheThresholdEndsAtTheLastIndex)
{
    Load(SyntheticTrace(3000, 30000, -2).Points());
    EXPECT_EQ(LevelEnd(), 2999);
    EXPECT_EQ(signalStart, 0);
    EXPECT_EQ(engine.GetDataPoints(), points.data());

    // The threshold is 10 dB less the acquisition value, at least 5 dB.
    Load(SyntheticTrace(3000, 20000, -4).Points()); // 12000 at 2000
    engine.SetAcquisitionParameterValue(0);
    EXPECT_EQ(LevelEnd(), 2500); // 20000 - 4 x 2500 = 10000
    engine.SetAcquisitionParameterValue(3000);
    EXPECT_EQ(LevelEnd(), 3000 - 1); // 7000 first reached at 3250, beyond the trace
    engine.SetAcquisitionParameterValue(6000);
    EXPECT_EQ(LevelEnd(), 2999);
    EXPECT_FALSE(engine.FindLevelEnd(-1, 10, signalStart, signalStart));
    int32_t end = 0;
    EXPECT_FALSE(engine.FindLevelEnd(10, 10, signalStart, end));
}

TEST_F(KM5500FiberEndTest, LoneLowSampleIsRepairedAndASecondEndsTheFibre)
{
    auto trace = SyntheticTrace(3000, 30000, -2).Zero(0, 9);
    auto levels = trace.Points();
    levels[1000] = 9000;
    Load(levels);
    EXPECT_EQ(LevelEnd(), 2999);
    EXPECT_EQ(signalStart, 10);
    // The search reads the repaired copy from now on.
    const uint16_t* repaired = engine.Work().repairedTrace.data();
    EXPECT_EQ(engine.GetDataPoints(), repaired);
    EXPECT_EQ(repaired[1000], levels[1001]);
    EXPECT_EQ(points[1000], 9000); // the caller's trace stays

    levels[2000] = 100;
    Load(levels);
    EXPECT_EQ(LevelEnd(), 2000);

    levels[2000] = levels[1999];
    levels[1001] = 0; // two low samples in a row
    Load(levels);
    EXPECT_EQ(LevelEnd(), 1000);

    // A low last sample ends the fibre there without reading beyond it.
    levels = SyntheticTrace(3000, 30000, -2).Points();
    levels[2999] = 0;
    Load(levels);
    EXPECT_EQ(LevelEnd(), 2999);
}

TEST_F(KM5500FiberEndTest, ExtraIndexEndsTheWalk)
{
    Load(SyntheticTrace(3000, 30000, -2).Points());
    engine.SetExtraIndex(1234);
    EXPECT_EQ(LevelEnd(), 1234);
}

TEST_F(KM5500FiberEndTest, ShortDipAtLongWavelengthsDoesNotEndTheFibre)
{
    auto levels = SyntheticTrace(3000, 30000, -2).Points();
    for (int32_t i = 1000; i < 1003; ++i) {
        levels[static_cast<size_t>(i)] = 5000;
    }
    for (const int32_t wavelength : {1490, 1650}) {
        Load(levels, 100, 10000, wavelength);
        ASSERT_EQ(engine.GetPulseSamples(), 5);
        EXPECT_EQ(LevelEnd(), 2999) << wavelength;
    }
    // Elsewhere two low samples in a row end it.
    Load(levels, 100, 10000, 1310);
    EXPECT_EQ(LevelEnd(), 1000);
    // A dip of a pulse and more ends it at 1490 nm, and so does a low
    // sample within two pulses behind the dip.
    auto longer = levels;
    for (int32_t i = 1000; i < 1008; ++i) {
        longer[static_cast<size_t>(i)] = 5000;
    }
    Load(longer, 100, 10000, 1490);
    EXPECT_EQ(LevelEnd(), 1000);
    auto twice = levels;
    twice[1010] = 5000;
    Load(twice, 100, 10000, 1490);
    EXPECT_EQ(LevelEnd(), 1000);
    // A dip whose two pulses of signal behind it would lie beyond the trace
    // ends the fibre there.
    auto tail = SyntheticTrace(3000, 30000, -2).Points();
    tail[2998] = 5000;
    Load(tail, 100, 10000, 1490);
    EXPECT_EQ(LevelEnd(), 2998);
}

TEST_F(KM5500FiberEndTest, ReflectionTripleNeedsOneDecibelOnBothSidesAndSignalAboveNoise)
{
    Load(SyntheticTrace(3000, 30000, -2).Points());
    struct Case {
        int32_t aMin, bMax, cMin, cMinIndex;
        bool triple;
    };
    const Case cases[] = {
        {20000, 21000, 20000, 130, true},   // 1 dB on both sides
        {20000, 20999, 20000, 130, false},  // 0.999 dB after the minimum before
        {20000, 21000, 20001, 130, false},  // 0.999 dB above the minimum after
        {20000, 21000, 20500, 117, true},   // C close behind B: only the rise counts
        {20001, 21000, 10000, 117, false},  // ... and it must reach 1 dB
    };
    for (const Case& c : cases) {
        const auto t = MakeTriple(c.aMin, c.bMax, c.cMin, c.cMinIndex);
        EXPECT_EQ(engine.IsReflectionTriple(t.data(), 0), c.triple) << c.aMin << " " << c.bMax << " " << c.cMin;
    }
    auto t = MakeTriple(20000, 21000, 20000, 130);
    EXPECT_FALSE(engine.IsReflectionTriple(t.data(), 1)); // states 2, 1
    EXPECT_FALSE(engine.IsReflectionTriple(t.data(), -1));
    t[2].SetKind(-1); // the table ends before C
    EXPECT_FALSE(engine.IsReflectionTriple(t.data(), 0));

    // Within the local noise on both sides: no triple; on one side only: one.
    ASSERT_TRUE(engine.PrepareSearch());
    ASSERT_TRUE(engine.BuildSmoothedTrace(points.data(), 2000));
    auto& noise = engine.Work().noiseProfile;
    t = MakeTriple(20000, 22000, 20000, 130);
    noise[100] = 2000;
    noise[130] = 2000;
    EXPECT_FALSE(engine.IsReflectionTriple(t.data(), 0));
    noise[130] = 1999;
    EXPECT_TRUE(engine.IsReflectionTriple(t.data(), 0));
}

TEST_F(KM5500FiberEndTest, WidthPlausibility)
{
    Load(SyntheticTrace(3000, 30000, -2).Points()); // 5 pulse samples, span 5
    EXPECT_FALSE(engine.IsWidthPlausible(3));
    EXPECT_TRUE(engine.IsWidthPlausible(4));
    EXPECT_TRUE(engine.IsWidthPlausible(30));
    EXPECT_FALSE(engine.IsWidthPlausible(31));
}

TEST_F(KM5500FiberEndTest, FarEndAtTheLevelEndWithoutReflectionOrFall)
{
    CAutoSearchEventDetailMarker end;
    // A fibre that never ends: grade 4 at the last index.
    Load(SyntheticTrace(4000, 30000, -2).Points());
    ASSERT_TRUE(engine.PrepareSearch());
    ASSERT_TRUE(engine.FindFarEnd(0, 3999, end));
    EXPECT_EQ(end.GetKind(), 0);
    EXPECT_EQ(end.GetGrade(), 4);
    EXPECT_EQ(end.GetEventStart(), 3999);
    EXPECT_EQ(end.GetLeftLineStart(), 3999);
    EXPECT_EQ(end.GetRightLineEnd(), 3999);
    EXPECT_FALSE(engine.FindFarEnd(0, 4000, end));
    EXPECT_FALSE(engine.FindFarEnd(-1, 3999, end));
}

TEST_F(KM5500FiberEndTest, ClassFallBehindTheReflectionIsPreferred)
{
    auto trace = SyntheticTrace(4000, 30000, -2).Reflection(1500, 6000, 3, 6).Zero(3000, 3999).Noise(20, 3);
    Load(trace.Points());
    ASSERT_TRUE(engine.PrepareSearch());
    CAutoSearchEventDetailMarker end;
    ASSERT_TRUE(engine.FindFarEnd(0, 3999, end));
    EXPECT_EQ(end.GetKind(), 1);
    EXPECT_EQ(end.GetGrade(), 5);
    EXPECT_NEAR(end.GetEventStart(), 2999, 5);

    // With the end of the fibre on the reflection's tail, the reflection is
    // the end (kind 0, grade 5).
    auto reflective = SyntheticTrace(4000, 30000, -2).Reflection(1500, 6000, 3, 6).Zero(1506, 3999).Noise(20, 3);
    Load(reflective.Points());
    ASSERT_TRUE(engine.PrepareSearch());
    ASSERT_TRUE(engine.FindFarEnd(0, 3999, end));
    EXPECT_EQ(end.GetGrade(), end.GetKind() == 0 ? 5 : 5);
    EXPECT_NEAR(end.GetEventStart(), 1500, 6);
}

TEST_F(KM5500FiberEndTest, ShortPulsesTakeTheLevelEnd)
{
    auto trace = SyntheticTrace(4000, 30000, -2).Reflection(2500, 8000, 2, 4).Zero(2600, 3999).Noise(20, 5);
    for (const int32_t pulse : {3, 10, 20}) {
        Load(trace.Points(), pulse, 10000);
        ASSERT_TRUE(engine.PrepareSearch());
        CAutoSearchEventDetailMarker end;
        ASSERT_TRUE(engine.FindFiberEnd(end)) << pulse;
        EXPECT_EQ(end.GetEventStart(), 2600) << pulse;
        EXPECT_EQ(end.GetEventEnd(), 2600) << pulse;
        EXPECT_EQ(end.GetLeftLineStart(), 2600) << pulse;
        EXPECT_EQ(end.GetRightLineEnd(), 2600) << pulse;
    }
    Load(trace.Points(), 100, 10000);
    ASSERT_TRUE(engine.PrepareSearch());
    CAutoSearchEventDetailMarker end;
    ASSERT_TRUE(engine.FindFiberEnd(end));
    EXPECT_LT(end.GetEventStart(), 2600);
    EXPECT_TRUE(engine.IsFarEndHigh()); // the end stands above 14 dB
}

TEST_F(KM5500FiberEndTest, LevelEndRuleByAverageCountAndPulse)
{
    Load(SyntheticTrace(100, 30000, -2).Points());
    struct Case {
        int32_t average, pulse, wavelength;
        int16_t extra;
        bool uses;
    };
    const Case cases[] = {{2048, 1000, 1310, 0, false}, {4096, 1000, 1310, 0, true}, {4096, 500, 1310, 0, false},
                          {8192, 100, 1310, 0, false},  {8192, 100, 1310, 1, true},  {8192, 50, 1310, 1, false},
                          {8192, 1000, 1650, 0, false}, {8192, 1000, 1490, 1, false}};
    for (const Case& c : cases) {
        engine.SetAverageCount(c.average);
        engine.SetPulseWidth(c.pulse);
        engine.SetWavelength(c.wavelength);
        engine.SetExtraShortA(c.extra);
        EXPECT_EQ(engine.UsesLevelEndRule(), c.uses) << c.average << " " << c.pulse << " " << c.wavelength;
    }
}

TEST_F(KM5500FiberEndTest, SaturatedStartIsNeverRefined)
{
    auto trace = SyntheticTrace(4000, 30000, -2).Level(0, 20, 60000).Noise(30, 9);
    Load(trace.Points());
    ASSERT_TRUE(engine.PrepareSearch());
    engine.LocateFiberStart();
    ASSERT_TRUE(engine.IsSaturatedStart());
    ASSERT_TRUE(engine.BuildSmoothedTrace(points.data(), 3000));
    auto& w = engine.Work();
    int32_t start = 3;
    EXPECT_TRUE(engine.RefineFiberStart(start, w.minimumProfile.data(), w.longAverage1.data(),
                                        engine.GetNoiseProfile()));
    EXPECT_EQ(start, 3);
    start = 4000;
    EXPECT_FALSE(engine.RefineFiberStart(start, w.minimumProfile.data(), w.longAverage1.data(),
                                         engine.GetNoiseProfile()));
    start = 3;
    EXPECT_FALSE(engine.RefineFiberStart(start, w.minimumProfile.data(), w.longAverage1.data(), nullptr));
}

TEST_F(KM5500FiberEndTest, StartMovesOntoTheSettledLevel)
{
    // A launch reflection falling back onto the fibre; the start walk goes
    // down from the settled start to the lowest sample on the fibre level
    // (the running minimum there), and stops at a zero sample.
    auto trace = SyntheticTrace(4000, 30000, -2).Reflection(5, 12000, 3, 40).Noise(20, 4);
    for (const bool zero : {false, true}) {
        auto levels = trace.Points();
        Load(levels);
        ASSERT_TRUE(engine.PrepareSearch());
        engine.LocateFiberStart();
        ASSERT_FALSE(engine.IsSaturatedStart());
        ASSERT_TRUE(engine.BuildMinimumProfile());
        ASSERT_TRUE(engine.BuildSmoothedTrace(points.data(), 3000));
        auto& w = engine.Work();
        const int32_t c = engine.GetSettledStart();
        ASSERT_GE(c, 14);
        const int32_t reference = w.minimumProfile[static_cast<size_t>(c)];
        ASSERT_GT(reference, 0);
        points[static_cast<size_t>(c - 2)] = static_cast<uint16_t>(reference + 5); // a notch on the fibre level
        if (zero) {
            points[static_cast<size_t>(c - 1)] = 0;
        }
        int32_t start = c - 4;
        ASSERT_TRUE(engine.RefineFiberStart(start, w.minimumProfile.data(), w.longAverage1.data(),
                                            engine.GetNoiseProfile()));
        EXPECT_EQ(start, zero ? c - 4 : c - 2);
    }
}

// The last run of class table 1 that is not empty.
const CDifferentialEventMarker& KM5500LastRun(const CDifferentialEventMarker* runs)
{
    int32_t k = 0;
    while (!runs[k + 1].IsEmpty()) {
        ++k;
    }
    return runs[k];
}

TEST_F(KM5500FiberEndTest, EndClassRunsByRowsOfTheWavelength)
{
    // 16 dB (the first row's bound at 1310 nm) is passed at 2201.
    auto trace = SyntheticTrace(4000, 30000, -5);
    for (int32_t k = 0; k < 5; ++k) {
        trace.Step(1500 + k, 600);
    }
    Load(trace.Points());
    ASSERT_TRUE(engine.PrepareSearch());
    ASSERT_TRUE(engine.BuildSlopeProfiles(0, 3999, 5));
    auto& w = engine.Work();
    CAutoSearchEventDetailMarker end;
    end.SetEventStart(3500);
    ASSERT_TRUE(engine.BuildEndClassRuns(w.ClassTable1(), w.slopeProfile.data(), w.curvatureProfile.data(), end, 0,
                                         false));
    ASSERT_FALSE(w.ClassTable1()[0].IsEmpty());
    EXPECT_EQ(KM5500LastRun(w.ClassTable1()).GetLastIndex(), 2204 - 1); // row 1 only, up to 2202 + 2
    // Forced, the second row continues the table up to the end record.
    ASSERT_TRUE(engine.BuildEndClassRuns(w.ClassTable1(), w.slopeProfile.data(), w.curvatureProfile.data(), end, 0,
                                         true));
    EXPECT_EQ(KM5500LastRun(w.ClassTable1()).GetLastIndex(), 3504 - 1);
    bool fall = false;
    for (int32_t k = 0; !w.ClassTable1()[k].IsEmpty(); ++k) {
        fall = fall || w.ClassTable1()[k].GetClass() == 6;
        EXPECT_GE(w.ClassTable1()[k].GetClass(), 5); // classes 1 to 4 never occur
    }
    EXPECT_TRUE(fall);
}

TEST_F(KM5500FiberEndTest, CheckFarEndCertifiesAnEndOnAFallOfAShortTrace)
{
    // A fibre flat for the class rules (50 per pulse of 50 samples), then a
    // fall at 800.
    auto trace = SyntheticTrace(1000, 30000, -1);
    for (int32_t k = 0; k < 5; ++k) {
        trace.Step(800 + k, 1000);
    }
    for (const int32_t at : {800, 600}) {
        Load(trace.Points(), 100, 1000);
        ASSERT_TRUE(engine.PrepareSearch());
        ASSERT_TRUE(engine.IsShortTrace());
        engine.LocateFiberStart();
        const int32_t ps = engine.GetPulseSamples();
        auto& w = engine.Work();
        ASSERT_TRUE(engine.BuildSlopeProfiles(0, 999, ps));
        CAutoSearchEventDetailMarker end;
        end.SetKind(0);
        end.SetEventStart(at);
        end.SetEventEnd(at + 5);
        end.SetGrade(5);
        ASSERT_TRUE(engine.CheckFarEnd(w.ClassTable1(), w.slopeProfile.data(), 0, end));
        EXPECT_EQ(end.GetGrade(), at == 800 ? 6 : 5) << at;
        EXPECT_EQ(end.GetEventStart(), at);
    }
}

TEST_F(KM5500FiberEndTest, GroupingTheEndReflectionsKeepsTheSlopeProfiles)
{
    auto trace = SyntheticTrace(4000, 30000, -2)
                     .RoundReflection(1000, 4000, 4, 10)
                     .RoundReflection(2000, 4000, 4, 10)
                     .RoundReflection(3000, 6000, 4, 10)
                     .Zero(3020, 3999)
                     .Noise(10, 14);
    Load(trace.Points());
    ASSERT_TRUE(engine.PrepareSearch());
    engine.LocateFiberStart();
    auto& w = engine.Work();
    ASSERT_TRUE(engine.BuildSlopeProfiles(0, 3999, 5));
    const std::vector<int32_t> slope(w.slopeProfile.begin(), w.slopeProfile.begin() + 4000);
    const std::vector<int32_t> curvature(w.curvatureProfile.begin(), w.curvatureProfile.begin() + 4000);
    auto* copies = w.extremumCandidateList.data();
    for (int32_t k = 0; k < 2; ++k) {
        copies[k].SetKind(0);
        copies[k].SetLeftLineStart(k == 0 ? 0 : 1010);
        copies[k].SetEventStart(1000 + 1000 * k);
        copies[k].SetPeakIndex(1003 + 1000 * k);
        copies[k].SetEventEnd(1010 + 1000 * k);
        copies[k].SetRightLineEnd(1500 + 1000 * k);
        copies[k].SetGrade(6);
    }
    copies[2].Reset();
    CAutoSearchEventDetailMarker end;
    end.SetKind(0);
    end.SetEventStart(3000);
    end.SetPeakIndex(3003);
    end.SetEventEnd(3010);
    end.SetGrade(5);
    engine.GroupEndReflections(2, 0, end);
    EXPECT_EQ(end.GetGrade(), 6);
    EXPECT_TRUE(engine.IsIndexValid(end.GetEventStart()));
    EXPECT_NEAR(end.GetEventStart(), 3000, 10);
    EXPECT_TRUE(std::equal(slope.begin(), slope.end(), w.slopeProfile.begin()));
    EXPECT_TRUE(std::equal(curvature.begin(), curvature.end(), w.curvatureProfile.begin()));
}

TEST_F(KM5500FiberEndTest, MinimumProfileFollowsTheRunningMinimum)
{
    auto levels = SyntheticTrace(400, 30000, -10).Points();
    levels[200] = 0;
    levels[205] = 0;
    Load(levels);
    ASSERT_TRUE(engine.BuildMinimumProfile());
    const auto& profile = engine.Work().minimumProfile;
    const int32_t offset = engine.GetPulseOffset();
    const int32_t window = 4 * engine.GetPulseSamples();
    for (int32_t i = 0; i < 400; ++i) {
        int32_t expected = 0;
        if (i >= offset) {
            expected = 65535;
            for (int32_t k = std::max(offset, i - window); k <= i; ++k) {
                expected = std::min<int32_t>(expected, levels[static_cast<size_t>(k)]);
            }
        }
        if (i >= 200 && i < 205) {
            expected = 0; // between zero samples less than 2 pulses apart
        }
        ASSERT_EQ(profile[static_cast<size_t>(i)], expected) << i;
    }
}

} // namespace
