// The far-end rules of the older-generation search: the ghost of a pair of
// reflections, the end on a zero sample, the end by section loss, by a
// steep section and by a steep tail, the last event and the big rises.

#include "KM5500TestSupport.h"

#include "analysis/markers/DifferentialEventMarker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using analysistest::Event;
using analysistest::Graded;
using analysistest::KM5500Test;
using analysistest::MakeCandidate;
using analysistest::Read;
using analysistest::ReadCandidate;
using analysistest::SyntheticTrace;

class KM5500FarEndTest : public KM5500Test {
protected:
    // Loads the trace, finds its largest sample and the reflection height.
    void Prepare(const std::vector<uint16_t>& levels, int32_t pulse = 100)
    {
        Load(levels, pulse);
        ASSERT_TRUE(engine.PrepareSearch());
        for (auto& entry : engine.Work().candidateList) {
            entry.Reset();
        }
    }

    CAutoSearchEventDetailMarker* List() { return engine.Work().candidateList.data(); }

    void Fill(std::initializer_list<Graded> entries)
    {
        int32_t k = 0;
        for (const Graded& g : entries) {
            List()[k++] = MakeCandidate(g);
        }
        List()[k].Reset();
    }

    int32_t Entries()
    {
        int32_t n = 0;
        while (n < 100 && !List()[n].IsEmpty()) {
            ++n;
        }
        return n;
    }
};

// A reflective candidate rising at start with its peak 2 points further.
Graded ReflectionAt(int32_t start, int32_t grade = 6)
{
    return {{0, start - 50, start, start + 2, start + 8, start + 50}, grade};
}

TEST_F(KM5500FarEndTest, GhostOfAPairBehindASaturatedReflectionIsReplaced)
{
    // A at 1000, B at 2000 saturated 0.5 dB lower, the end reflection at
    // B + (B - A), 12 dB (a ghost) or 11.5 dB (none) below B.
    for (const int32_t endRise : {4000, 4500}) {
        auto trace = SyntheticTrace(4000, 45000, -0.5)
                         .Reflection(1001, 5000, 2, 6)
                         .Level(2000, 2004, 44000)
                         .Level(2002, 2002, 60000)
                         .Level(3000, 3004, 44000);
        auto levels = trace.Points();
        levels[3002] = static_cast<uint16_t>(levels[3000] + endRise);
        Prepare(levels);
        ASSERT_EQ(engine.GetMaxSample(), 60000);
        const int32_t endPeak = levels[3002];
        // B less the A-to-B loss (500) less 11 dB against the end's peak.
        const bool ghost = 60000 - (levels[1000] - levels[2000]) - 11000 > endPeak;
        ASSERT_EQ(ghost, endRise == 4000) << endPeak;
        Fill({ReflectionAt(1000), ReflectionAt(2000)});
        CAutoSearchEventDetailMarker end = MakeCandidate(ReflectionAt(3000, 5));
        ASSERT_FALSE(engine.IsHighReflection(end));
        ASSERT_TRUE(engine.ResolveGhostEnd(0, List(), end));
        if (ghost) {
            EXPECT_EQ(ReadCandidate(end), ReflectionAt(2000));
            EXPECT_EQ(Entries(), 1);
        } else {
            EXPECT_EQ(ReadCandidate(end), ReflectionAt(3000, 5));
            EXPECT_EQ(Entries(), 2);
        }
    }
}

TEST_F(KM5500FarEndTest, GhostNeedsTheEchoDistanceWithinAPulse)
{
    auto levels = SyntheticTrace(4000, 45000, -0.5).Reflection(1001, 5000, 2, 6).Level(2002, 2002, 60000).Points();
    Prepare(levels);
    const int32_t ps = engine.GetPulseSamples();
    for (const int32_t offset : {-ps, ps - 1 - 2, ps}) {
        Fill({ReflectionAt(1000), ReflectionAt(2000)});
        CAutoSearchEventDetailMarker end = MakeCandidate(ReflectionAt(3000 + offset, 5));
        ASSERT_TRUE(engine.ResolveGhostEnd(0, List(), end));
        // The end peak lies at 3002 + offset; the echo at 3002 +/- ps.
        EXPECT_EQ(end.GetEventStart() == 2000, offset > -ps && offset < ps) << offset;
    }
}

TEST_F(KM5500FarEndTest, EndOnAZeroSampleWalksBackToTheLastLevelAboveTheLimit)
{
    // The fibre falls from 30 dB by 5 per point and ends at 2000.
    auto levels = SyntheticTrace(3000, 30000, -5).Zero(2000, 2999).Points();
    Prepare(levels);
    ASSERT_TRUE(engine.SetEndLevelLimit(30000)); // 25 dB
    Fill({{{1, 2150, 2200, 2200, 2205, 2300}, 5}, {{0, 2300, 2400, 2402, 2410, 2500}, 5}});
    CAutoSearchEventDetailMarker end = MakeCandidate({{0, 2500, 2500, 2500, 2500, 2500}, 4});
    ASSERT_TRUE(engine.FixZeroLevelEnd(0, List(), end));
    // 30000 - 5 x 999 = 25005 is the last level above 25000.
    EXPECT_EQ(end.GetEventStart(), 999);
    EXPECT_EQ(end.GetEventEnd(), 999);
    EXPECT_EQ(end.GetPeakIndex(), 999);
    EXPECT_EQ(Entries(), 0); // the first candidate is reset, which ends the list

    // A candidate with signal becomes the end.
    Fill({{{1, 100, 1500, 1500, 1505, 1600}, 5}, {{1, 1600, 2200, 2200, 2205, 2300}, 5}});
    end = MakeCandidate({{0, 2500, 2500, 2500, 2500, 2500}, 4});
    ASSERT_TRUE(engine.FixZeroLevelEnd(0, List(), end));
    EXPECT_EQ(end.GetEventStart(), 1500);
    EXPECT_EQ(Entries(), 0);

    // An end with signal stays; an empty end record or one outside: false.
    end = MakeCandidate({{0, 1900, 1900, 1900, 1900, 1900}, 4});
    EXPECT_TRUE(engine.FixZeroLevelEnd(0, List(), end));
    EXPECT_EQ(end.GetEventStart(), 1900);
    end.Reset();
    EXPECT_FALSE(engine.FixZeroLevelEnd(0, List(), end));
    end = MakeCandidate({{0, 2500, 3000, 3000, 3000, 3000}, 4});
    EXPECT_FALSE(engine.FixZeroLevelEnd(0, List(), end));
}

TEST_F(KM5500FarEndTest, SectionLossTakesTheFirstEventWithThreeDecibels)
{
    auto levels = SyntheticTrace(5000, 40000, -2).Step(1000, 2800).Step(2000, 3200).Step(3000, 4000).Points();
    Prepare(levels);
    engine.SetEndOfFiberThreshold(3000);
    const auto step = [](int32_t at) { return Graded{{1, at - 100, at, at, at + 2, at + 100}, 5}; };
    Fill({step(1000), step(2000), step(3000)});
    CAutoSearchEventDetailMarker end = MakeCandidate({{0, 3900, 4000, 4002, 4010, 4010}, 5});
    ASSERT_TRUE(engine.FindEndBySectionLoss(10, List(), end));
    EXPECT_EQ(ReadCandidate(end), step(2000));
    EXPECT_EQ(Entries(), 1);

    // Below the threshold everywhere: nothing changes.
    engine.SetEndOfFiberThreshold(5000);
    Fill({step(1000), step(2000), step(3000)});
    end = MakeCandidate({{0, 3900, 4000, 4002, 4010, 4010}, 5});
    ASSERT_TRUE(engine.FindEndBySectionLoss(10, List(), end));
    EXPECT_EQ(end.GetEventStart(), 4000);
    EXPECT_EQ(Entries(), 3);
    // A line that cannot be fitted: false.
    EXPECT_FALSE(engine.FindEndBySectionLoss(-1, List(), end));
}

TEST_F(KM5500FarEndTest, SteepSectionBehindAnEventEndsTheFibre)
{
    // Behind the loss at 1000 the fibre falls steeply (10 per point, 10
    // normalised at sampling 5000).
    SyntheticTrace trace(3000, 40000, -1);
    for (int32_t i = 1005; i < 3000; ++i) {
        trace.Step(i, 9);
    }
    Load(trace.Step(1000, 1000).Points(), 100, 5000);
    ASSERT_TRUE(engine.PrepareSearch());
    const int32_t ps = engine.GetPulseSamples();
    const Graded loss{{1, 500, 1000, 1000, 1004, 1100}, 5};
    const Graded later{{1, 1100, 1000 + 15 * ps, 1000 + 15 * ps, 1004 + 15 * ps, 1200}, 5};
    Fill({loss, later});
    CAutoSearchEventDetailMarker end = MakeCandidate({{0, 2000, 2500, 2502, 2510, 2510}, 5});
    ASSERT_TRUE(engine.FindEndBySteepSection(0, List(), end));
    EXPECT_EQ(ReadCandidate(end), loss);
    EXPECT_EQ(Entries(), 0);
    EXPECT_DOUBLE_EQ(engine.SteepSectionLimit(), 8.0);
    engine.SetUnitCode("OTDR_MM2");
    engine.SetWavelength(850);
    EXPECT_DOUBLE_EQ(engine.SteepSectionLimit(), 16.0);
    engine.SetWavelength(1300);
    EXPECT_DOUBLE_EQ(engine.SteepSectionLimit(), 8.0);

    // A kind-1 end is left alone.
    Fill({loss, later});
    end = MakeCandidate({{1, 2000, 2500, 2502, 2510, 2510}, 5});
    ASSERT_TRUE(engine.FindEndBySteepSection(0, List(), end));
    EXPECT_EQ(end.GetEventStart(), 2500);
    EXPECT_EQ(Entries(), 2);
}

TEST_F(KM5500FarEndTest, LastEventCloseBeforeALowEndBecomesTheEnd)
{
    auto levels = SyntheticTrace(3000, 30000, -2).Reflection(1000, 3000, 2, 6).Step(1010, 5000).Points();
    Prepare(levels);
    // The end starts 1.5 dB and more above the last event's start and has
    // no reflection of its own.
    auto raised = levels;
    for (size_t i = 2000; i < raised.size(); ++i) {
        raised[i] = static_cast<uint16_t>(raised[i] + 12000);
    }
    Prepare(raised);
    Fill({ReflectionAt(1000)});
    CAutoSearchEventDetailMarker end = MakeCandidate({{0, 1900, 2000, 2000, 2005, 2005}, 4});
    ASSERT_TRUE(engine.ResolveLastEvent(List(), end));
    EXPECT_EQ(ReadCandidate(end), ReflectionAt(1000));
    EXPECT_EQ(Entries(), 0);

    // Otherwise the end stays unless it lies within a pulse of the event.
    Prepare(levels);
    Fill({ReflectionAt(1000)});
    end = MakeCandidate({{0, 1900, 2000, 2002, 2005, 2005}, 4});
    ASSERT_TRUE(engine.ResolveLastEvent(List(), end));
    EXPECT_EQ(end.GetEventStart(), 2000);
    EXPECT_EQ(Entries(), 1);

    int32_t width = 100;
    EXPECT_TRUE(engine.IsWidthWithinPulse(width));
    engine.SetWavelength(850);
    const int32_t bound = engine.GetPulseSpan() + (engine.GetPulseSamples() - engine.GetPulseSpan()) / 2;
    width = bound;
    EXPECT_TRUE(engine.IsWidthWithinPulse(width));
    width = bound + 1;
    EXPECT_FALSE(engine.IsWidthWithinPulse(width));
}

TEST_F(KM5500FarEndTest, HighReflectionsAndBigRises)
{
    auto trace = SyntheticTrace(4000, 20000, -1).Level(1002, 1002, 58000).Level(2002, 2002, 52000);
    Prepare(trace.Points());
    const int32_t h20 = engine.GetReflectionHeight20();
    ASSERT_LT(h20, 38000);
    EXPECT_TRUE(engine.IsHighReflection(MakeCandidate(ReflectionAt(1000))));
    EXPECT_FALSE(engine.IsHighReflection(MakeCandidate(ReflectionAt(3000))));
    EXPECT_FALSE(engine.IsHighReflection(CAutoSearchEventDetailMarker{}));
    EXPECT_TRUE(engine.IsSaturatedLevel(57600));
    EXPECT_FALSE(engine.IsSaturatedLevel(57599));

    Fill({ReflectionAt(500), ReflectionAt(1000), ReflectionAt(2000)});
    CAutoSearchEventDetailMarker end = MakeCandidate(ReflectionAt(3000, 4));
    ASSERT_TRUE(engine.TakeFirstHighReflection(List(), end));
    EXPECT_EQ(ReadCandidate(end), ReflectionAt(1000));
    EXPECT_EQ(Entries(), 1);

    // The last big rise: more than 20 dB, five times the end's rise.
    Fill({ReflectionAt(500), ReflectionAt(2000)});
    end = MakeCandidate(ReflectionAt(3000, 4));
    ASSERT_TRUE(engine.TakeLastBigRise(List(), end));
    EXPECT_EQ(ReadCandidate(end), ReflectionAt(2000));
    EXPECT_EQ(Entries(), 1);
}

TEST_F(KM5500FarEndTest, ReferenceRunMovesTheEndToTheRunsEnd)
{
    Prepare(SyntheticTrace(3000, 30000, -0.5).Points());
    CDifferentialEventMarker& run = engine.Work().referenceRun;
    run.SetClass(7);
    run.SetFirstIndex(1000);
    run.SetLastIndex(2000);
    CAutoSearchEventDetailMarker end = MakeCandidate({{0, 900, 1200, 1202, 1205, 1205}, 5});
    ASSERT_TRUE(engine.ApplyReferenceRun(List(), end));
    EXPECT_EQ(Read(end), (Event{0, 900, 2000, 2000, 2000, 2000}));
    ASSERT_EQ(Entries(), 1);
    EXPECT_EQ(ReadCandidate(List()[0]), (Graded{{0, 900, 1200, 1202, 1205, 2000}, 5}));

    // An end before the run stays.
    Fill({});
    end = MakeCandidate({{0, 400, 500, 502, 505, 505}, 5});
    ASSERT_TRUE(engine.ApplyReferenceRun(List(), end));
    EXPECT_EQ(end.GetEventStart(), 500);
    EXPECT_EQ(Entries(), 0);
    run.Reset();
}

TEST_F(KM5500FarEndTest, SteepTailBehindTheLastReflectionEndsTheFibre)
{
    // Sampling 250: a fall of 15 per point is -300 normalised, 8 is -160.
    for (const int32_t fall : {15, 8}) {
        SyntheticTrace trace(2000, 40000, -2);
        for (int32_t i = 1009; i < 1500; ++i) {
            trace.Step(i, fall - 2);
        }
        Load(trace.Points(), 100, 250);
        ASSERT_TRUE(engine.PrepareSearch());
        Fill({ReflectionAt(500), ReflectionAt(1000)});
        CAutoSearchEventDetailMarker end = MakeCandidate({{1, 1400, 1500, 1500, 1505, 1505}, 5});
        ASSERT_TRUE(engine.TakeSteepTailReflection(List(), end));
        EXPECT_EQ(end.GetEventStart(), fall == 15 ? 1000 : 1500) << fall;
        EXPECT_EQ(Entries(), fall == 15 ? 1 : 2) << fall;
    }
    // An end outside the trace: false.
    Fill({ReflectionAt(500)});
    CAutoSearchEventDetailMarker outside = MakeCandidate({{1, 1400, 2500, 2500, 2505, 2505}, 5});
    EXPECT_FALSE(engine.TakeSteepTailReflection(List(), outside));
}

TEST_F(KM5500FarEndTest, LastHighReflectionInTheLastThreeQuartersBecomesTheEnd)
{
    auto trace = SyntheticTrace(4000, 20000, -1).Level(503, 503, 58000).Level(2003, 2003, 56000);
    Prepare(trace.Points());
    const Graded step{{1, 2400, 2500, 2500, 2505, 2600}, 5};
    Fill({ReflectionAt(500), ReflectionAt(2000), step});
    CAutoSearchEventDetailMarker end = MakeCandidate({{1, 2900, 3000, 3000, 3005, 3005}, 5});
    ASSERT_TRUE(engine.TakeLastHighReflection(0, List(), end));
    // The peak moves to the largest sample of the reflection first.
    EXPECT_EQ(ReadCandidate(end), (Graded{{0, 1950, 2000, 2003, 2008, 2050}, 6}));
    EXPECT_EQ(Entries(), 2);
}

TEST_F(KM5500FarEndTest, ChainsKeepTheEndInsideTheTrace)
{
    auto levels = SyntheticTrace(4000, 30000, -3)
                      .RoundReflection(800, 6000, 4, 10)
                      .Step(1500, 2000)
                      .RoundReflection(2500, 8000, 4, 10)
                      .Zero(2520, 3999)
                      .Noise(15, 21)
                      .Points();
    for (const int32_t pulse : {100, 10}) {
        Load(levels, pulse);
        ASSERT_TRUE(engine.PrepareSearch());
        engine.LocateFiberStart();
        CAutoSearchEventDetailMarker end;
        ASSERT_TRUE(engine.FindFiberEnd(end));
        ASSERT_TRUE(engine.BuildSmoothedTrace(engine.GetDataPoints(), end.GetPeakIndex()));
        auto& w = engine.Work();
        ASSERT_TRUE(engine.DetectExtremumCandidates(w.candidateList.data(), end.GetPeakIndex()));
        EXPECT_GT(Entries(), 0);
        int32_t start = engine.GetFiberStartIndex();
        CAutoSearchEventDetailMarker second = end;
        EXPECT_TRUE(engine.EvaluateFiberEnd(start, w.candidateList.data(), end));
        EXPECT_TRUE(engine.IsIndexValid(end.GetEventStart()));
        engine.EvaluateExtremaEnd(start, w.candidateList.data(), second);
        EXPECT_TRUE(engine.IsIndexValid(second.GetEventStart()));
        EXPECT_NEAR(end.GetEventStart(), 2500, 20) << pulse;
    }
}

} // namespace
