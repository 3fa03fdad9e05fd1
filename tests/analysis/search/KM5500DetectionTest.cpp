// Event detection of the older-generation search from extremum segments
// and slope classes: the triple classes, the local-noise test, the merge of
// a triple candidate into a list, the step candidates and the list limit.

#include "KM5500TestSupport.h"

#include "analysis/markers/DifferentialEventMarker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using analysistest::KM5500Test;
using analysistest::MakeTriple;
using analysistest::SyntheticTrace;

class KM5500DetectionTest : public KM5500Test {
protected:
    // Loads the trace and runs the preparation and the smoothing.
    void Prepare(const SyntheticTrace& trace)
    {
        Load(trace.Points());
        ASSERT_TRUE(engine.PrepareSearch());
        ASSERT_TRUE(engine.BuildSmoothedTrace(points.data(), static_cast<int32_t>(points.size()) - 1));
    }

    // The first fine segment from which a reflection triple starts after from.
    int32_t FineTripleAfter(int32_t from)
    {
        const auto& fine = engine.Work().tables->fineExtremumTable;
        for (int32_t i = 0; i + 2 < CAutoSearchKM5500::kExtremumTableSize && fine[i + 2].GetKind() != -1; ++i) {
            if (fine[i + 1].GetMaximumIndex() > from && engine.IsReflectionTriple(fine.data(), i)) {
                return i;
            }
        }
        return -1;
    }

    int32_t Entries(const CAutoSearchEventDetailMarker* list) const
    {
        int32_t n = 0;
        while (n <= 100 && !list[n].IsEmpty()) {
            ++n;
        }
        return n;
    }
};

TEST_F(KM5500DetectionTest, TripleClassesAtTheirThresholds)
{
    Load(SyntheticTrace(3000, 30000, -2).Points());
    struct Case {
        int32_t aMin, bMax, cMin;
        int32_t expected;
    };
    const Case cases[] = {
        {20000, 21000, 20000, 1}, // 1 dB above both minima: a reflection
        {20000, 20999, 19999, 0}, // 0.999 dB after the minimum before
        {20000, 21000, 20001, 0}, // 0.999 dB above the minimum after
        {20500, 21000, 17999, 2}, // a drop of 3001 after a rise below 1 dB: a step
        {20500, 21000, 18000, 0}, // a drop of 3000: nothing
    };
    for (const Case& c : cases) {
        const auto t = MakeTriple(c.aMin, c.bMax, c.cMin, 130);
        EXPECT_EQ(engine.ClassifyTriple(t.data(), 0), c.expected) << c.aMin << " " << c.bMax << " " << c.cMin;
    }
    // C's minimum close behind B's maximum: only the rise is judged.
    EXPECT_EQ(engine.ClassifyTriple(MakeTriple(20000, 21000, 20800, 117).data(), 0), 1);
    EXPECT_EQ(engine.ClassifyTriple(MakeTriple(20500, 21000, 10000, 117).data(), 0), 0);
}

TEST_F(KM5500DetectionTest, ReflectionWithinTheLocalNoiseIsRejected)
{
    Prepare(SyntheticTrace(3000, 30000, -2).Reflection(1000, 2000, 3, 6));
    auto& noise = engine.Work().noiseProfile;
    CAutoSearchEventDetailMarker r;
    r.SetEventStart(1000);
    r.SetEventEnd(1010);
    engine.SetPeakToMaximum(r);
    ASSERT_EQ(r.GetPeakIndex(), 1002);
    const int32_t height = points[1002] - points[1000];
    const int32_t atEnd = points[1002] - points[1010];
    // Within four times the noise at the start and within the noise at the end.
    noise[1000] = static_cast<uint16_t>(height / 4 + 1);
    noise[1010] = static_cast<uint16_t>(atEnd + 1);
    EXPECT_FALSE(engine.IsAboveLocalNoise(r));
    // Above the noise at the end: the peak stands above start noise and the
    // smoothed trace.
    noise[1010] = static_cast<uint16_t>(atEnd);
    EXPECT_TRUE(engine.IsAboveLocalNoise(r));
    noise[1010] = static_cast<uint16_t>(atEnd + 1);
    noise[1000] = static_cast<uint16_t>(height / 4);
    EXPECT_TRUE(engine.IsAboveLocalNoise(r));
    // Outside the trace, or before the smoothing: no.
    r.SetEventEnd(3000);
    EXPECT_FALSE(engine.IsAboveLocalNoise(r));
    engine.ResetSearchState(engine.GetDataPointCount());
    r.SetEventEnd(1010);
    EXPECT_FALSE(engine.IsAboveLocalNoise(r));
}

TEST_F(KM5500DetectionTest, ReflectionFromAFineTriple)
{
    Prepare(SyntheticTrace(3000, 30000, -2).RoundReflection(1000, 4000, 4, 10).Noise(10, 2));
    const int32_t i = FineTripleAfter(900);
    ASSERT_GE(i, 0);
    const auto* fine = engine.Work().tables->fineExtremumTable.data();
    EXPECT_TRUE(engine.IsClassWindowReflection(fine, i));
    CAutoSearchEventDetailMarker r;
    ASSERT_TRUE(engine.BuildReflectionCandidate(r, fine, i));
    EXPECT_EQ(r.GetKind(), 0);
    EXPECT_EQ(r.GetGrade(), 5);
    EXPECT_NEAR(r.GetEventStart(), 1000, 2);
    EXPECT_EQ(r.GetPeakIndex(), 1003);
    EXPECT_EQ(r.GetEventEnd(), fine[i + 2].GetEndIndex());
}

TEST_F(KM5500DetectionTest, LongerCandidateAtTheSamePeakIsReplacedOnlyWhenTheTraceRisesBehindTheNewEnd)
{
    // Without noise the fibre falls steadily behind the reflection.
    Prepare(SyntheticTrace(3000, 30000, -2).RoundReflection(1000, 4000, 4, 10));
    const int32_t i = FineTripleAfter(900);
    ASSERT_GE(i, 0);
    auto& w = engine.Work();
    const auto* fine = w.tables->fineExtremumTable.data();
    CAutoSearchEventDetailMarker built;
    ASSERT_TRUE(engine.BuildReflectionCandidate(built, fine, i));
    const int32_t newEnd = built.GetEventEnd();
    const int32_t span = engine.GetPulseSpan();
    ASSERT_EQ(span, 5);
    const int32_t oldEnd = fine[i + 2].GetEndIndex() + span + 10;
    const int32_t needed = span / 2; // 2 samples above the new end's level
    const std::vector<uint16_t> clean = points;

    for (const int32_t risen : {needed, needed - 1}) {
        points = clean;
        for (int32_t k = 0; k < risen; ++k) {
            points[static_cast<size_t>(newEnd + 5 + k)] = static_cast<uint16_t>(points[newEnd] + 200);
        }
        auto* list = w.candidateList.data();
        for (int32_t k = 0; k <= 100; ++k) {
            list[k].Reset();
        }
        list[0] = built;
        list[0].SetEventEnd(oldEnd);
        list[0].SetGrade(6);
        const bool replaced = engine.MergeTripleCandidate(list, fine, i, 100);
        EXPECT_EQ(replaced, risen == needed) << risen;
        EXPECT_EQ(list[0].GetEventEnd(), replaced ? newEnd : oldEnd);
        EXPECT_EQ(list[0].GetGrade(), replaced ? 5 : 6);
        EXPECT_TRUE(list[1].IsEmpty());
    }
    // An existing candidate that does not reach a pulse span behind C: kept.
    auto* list = w.candidateList.data();
    list[0] = built;
    list[0].SetEventEnd(fine[i + 2].GetEndIndex() + span - 1);
    EXPECT_FALSE(engine.MergeTripleCandidate(list, fine, i, 100));
    EXPECT_EQ(list[0].GetEventEnd(), fine[i + 2].GetEndIndex() + span - 1);
    // No candidate on that peak: a new one is inserted in peak order.
    list[0] = built;
    list[0].SetEventStart(2000);
    list[0].SetPeakIndex(2001);
    list[0].SetEventEnd(2010);
    points = clean;
    EXPECT_TRUE(engine.MergeTripleCandidate(list, fine, i, 100));
    EXPECT_EQ(list[0].GetPeakIndex(), built.GetPeakIndex());
    EXPECT_EQ(list[1].GetPeakIndex(), 2001);
}

TEST_F(KM5500DetectionTest, DetectionStopsAtOneHundredCandidates)
{
    SyntheticTrace trace(9000, 40000, -0.5);
    for (int32_t k = 0; k < 140; ++k) {
        trace.RoundReflection(300 + 60 * k, 4000, 4, 10);
    }
    Prepare(trace.Noise(10, 8));
    auto& w = engine.Work();
    auto* list = w.extremumCandidateList.data();
    ASSERT_TRUE(engine.DetectFromExtrema(list, 8999));
    EXPECT_EQ(Entries(list), 100);
    EXPECT_TRUE(list[100].IsEmpty());
    // Within the limit only.
    ASSERT_TRUE(engine.DetectFromExtrema(list, 1000));
    EXPECT_GT(Entries(list), 5);
    EXPECT_LT(Entries(list), 20);

    // A full list takes no further triple.
    for (int32_t k = 0; k < 100; ++k) {
        list[k].SetKind(1);
        list[k].SetEventStart(100 + k);
        list[k].SetPeakIndex(100 + k);
        list[k].SetEventEnd(100 + k);
    }
    const int32_t i = FineTripleAfter(5000);
    ASSERT_GE(i, 0);
    EXPECT_FALSE(engine.MergeTripleCandidate(list, w.tables->fineExtremumTable.data(), i, 100));
    EXPECT_EQ(Entries(list), 100);
    EXPECT_EQ(list[99].GetPeakIndex(), 199);
}

TEST_F(KM5500DetectionTest, FallAndRiseRunPatterns)
{
    Load(SyntheticTrace(3000, 30000, -2).Points()); // 5 pulse samples
    auto* runs = engine.Work().ClassTable2();
    const auto write = [&](std::initializer_list<std::array<int32_t, 3>> list) {
        int32_t k = 0;
        for (const auto& r : list) {
            runs[k].SetClass(r[0]);
            runs[k].SetFirstIndex(r[1]);
            runs[k].SetLastIndex(r[2]);
            ++k;
        }
        runs[k].Reset();
    };
    int32_t first = 0;
    int32_t last = 0;
    // flat, fall, fall curving up (ends the fall with 5 pulse samples), flat.
    write({{7, 0, 99}, {6, 100, 102}, {3, 103, 104}, {4, 105, 108}, {7, 109, 200}});
    EXPECT_TRUE(engine.SearchFallRuns(runs, first, last));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);
    EXPECT_FALSE(engine.SearchRiseRuns(runs, first, last));
    // Too narrow for the pulse: no fall.
    write({{7, 0, 99}, {3, 100, 100}, {4, 101, 101}, {7, 102, 200}});
    EXPECT_FALSE(engine.SearchFallRuns(runs, first, last));
    // A fall running into the table's end: none.
    write({{7, 0, 99}, {6, 100, 102}, {3, 103, 120}});
    EXPECT_FALSE(engine.SearchFallRuns(runs, first, last));
    // The rising twin, found behind a first failed attempt.
    write({{1, 0, 1}, {6, 2, 3}, {7, 4, 99}, {1, 100, 102}, {2, 103, 106}, {7, 107, 200}});
    EXPECT_TRUE(engine.SearchRiseRuns(runs, first, last));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 4);
}

TEST_F(KM5500DetectionTest, StepCandidateFromAGradualDrop)
{
    auto trace = SyntheticTrace(3000, 30000, -2);
    // 4 dB over 12 samples, falling fastest in the middle.
    for (int32_t k = 0; k < 12; ++k) {
        const double s = std::sin(3.141592653589793 * (k + 0.5) / 12);
        trace.Step(1500 + k, 4000.0 / 6 * s * s);
    }
    Prepare(trace);
    CMaxMinEventMarker segment;
    segment.SetStartIndex(1495);
    segment.SetEndIndex(1510);
    CAutoSearchEventDetailMarker r;
    ASSERT_TRUE(engine.BuildStepCandidate(segment, r));
    EXPECT_EQ(r.GetKind(), 1);
    EXPECT_EQ(r.GetGrade(), 1);
    EXPECT_NEAR(r.GetEventStart(), 1500, 3);
    EXPECT_NEAR(r.GetEventEnd(), 1511, 4);
    // A segment on plain fibre gives none.
    segment.SetStartIndex(495);
    segment.SetEndIndex(510);
    EXPECT_FALSE(engine.BuildStepCandidate(segment, r));
    EXPECT_TRUE(r.IsEmpty());
}

TEST_F(KM5500DetectionTest, ClassStepListFromTheFallsOfClassTable2)
{
    Load(SyntheticTrace(3000, 30000, -2).Points());
    auto* runs = engine.Work().ClassTable2();
    runs[0].SetClass(7);
    runs[0].SetFirstIndex(0);
    runs[0].SetLastIndex(999);
    runs[1].SetClass(3);
    runs[1].SetFirstIndex(1000);
    runs[1].SetLastIndex(1004);
    runs[2].SetClass(7);
    runs[2].SetFirstIndex(1005);
    runs[2].SetLastIndex(1999);
    runs[3].SetClass(3);
    runs[3].SetFirstIndex(2000);
    runs[3].SetLastIndex(2004);
    runs[4].Reset();
    ASSERT_TRUE(engine.BuildClassStepList(2000));
    const auto& steps = engine.Work().classStepList;
    EXPECT_EQ(steps[0].GetKind(), 1);
    EXPECT_EQ(steps[0].GetGrade(), 5);
    EXPECT_GE(steps[0].GetEventStart(), 1000);
    EXPECT_LE(steps[0].GetEventStart(), 1004);
    EXPECT_EQ(steps[0].GetLeftLineStart(), steps[0].GetEventStart());
    EXPECT_EQ(steps[0].GetRightLineEnd(), steps[0].GetEventStart());
    EXPECT_TRUE(steps[1].IsEmpty()); // the second fall starts at the limit
}

TEST_F(KM5500DetectionTest, NoiseRatioOfAnEventAgainstItsNeighbours)
{
    auto trace = SyntheticTrace(3000, 30000, -2).Noise(10, 3);
    for (int32_t k = 0; k < 10; ++k) {
        trace.Step(1500 + k, 400);
    }
    Load(trace.Points());
    CAutoSearchEventDetailMarker r;
    r.SetEventStart(1500);
    r.SetEventEnd(1510);
    EXPECT_TRUE(engine.IsNoiseRatioHigh(r, 1490, 1520));
    r.SetEventStart(500);
    r.SetEventEnd(510);
    EXPECT_FALSE(engine.IsNoiseRatioHigh(r, 490, 520));
    EXPECT_FALSE(engine.IsNoiseRatioHigh(r, 520, 490));
    EXPECT_FALSE(engine.IsNoiseRatioHigh(r, 490, 3000));
}

} // namespace
