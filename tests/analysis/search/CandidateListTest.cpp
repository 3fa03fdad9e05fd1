#include "KM5500TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using analysistest::KM5500Test;
using analysistest::SyntheticTrace;

using Entry = analysistest::Graded;

CAutoSearchEventDetailMarker Make(const Entry& e)
{
    return analysistest::MakeCandidate(e);
}

Entry View(const CAutoSearchEventDetailMarker& r)
{
    return analysistest::ReadCandidate(r);
}

// Reflective, loss and gain candidates with the line bounds unset.
Entry Refl(int32_t start, int32_t peak, int32_t end, int32_t grade)
{
    return {{0, -1, start, peak, end, -1}, grade};
}
Entry Loss(int32_t start, int32_t end, int32_t grade)
{
    return {{1, -1, start, start, end, -1}, grade};
}
Entry Gain(int32_t start, int32_t end, int32_t grade)
{
    return {{2, -1, start, end, end, -1}, grade};
}

class CandidateListTest : public KM5500Test {
protected:
    void Fill(const std::vector<Entry>& entries)
    {
        for (auto& entry : list) {
            entry.Reset();
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            list[i] = Make(entries[i]);
        }
    }
    std::vector<Entry> Entries() const
    {
        std::vector<Entry> entries;
        for (const auto& entry : list) {
            if (entry.IsEmpty()) {
                break;
            }
            entries.push_back(View(entry));
        }
        return entries;
    }
    bool ListIsTerminated() const
    {
        bool empty = false;
        for (const auto& entry : list) {
            if (empty && !entry.IsEmpty()) {
                return false;
            }
            empty = empty || entry.IsEmpty();
        }
        return list[100].IsEmpty();
    }

    std::array<CAutoSearchEventDetailMarker, 101> list;
};

TEST_F(CandidateListTest, InsertIntoAFullListFailsAndChangesNothing)
{
    std::vector<Entry> full;
    for (int32_t i = 0; i < 100; ++i) {
        full.push_back(Loss(10 * i, 10 * i + 2, 3));
    }
    Fill(full);
    const CAutoSearchEventDetailMarker r = Make(Loss(55, 57, 6));
    EXPECT_FALSE(CAutoSearchKM5500::InsertCandidateAt(list.data(), 50, r, 100));
    EXPECT_FALSE(CAutoSearchKM5500::InsertCandidateOrdered(list.data(), r, 100));
    EXPECT_FALSE(engine.MergeCandidate(list.data(), r, 100));
    EXPECT_EQ(Entries(), full);
    EXPECT_TRUE(ListIsTerminated());

    // The last free entry before the terminator is not given out either.
    full.resize(99);
    Fill(full);
    EXPECT_FALSE(CAutoSearchKM5500::InsertCandidateAt(list.data(), 50, r, 100));
    full.resize(98);
    Fill(full);
    ASSERT_TRUE(CAutoSearchKM5500::InsertCandidateOrdered(list.data(), r, 100));
    EXPECT_EQ(Entries().size(), 99u);
    EXPECT_EQ(Entries()[6], Loss(55, 57, 6));
    EXPECT_TRUE(ListIsTerminated());
}

TEST_F(CandidateListTest, InsertionsKeepTheOrderAndRemovalsCloseTheGap)
{
    Fill({});
    for (const int32_t start : {30, 10, 20, 40}) {
        ASSERT_TRUE(CAutoSearchKM5500::InsertCandidateOrdered(list.data(), Make(Loss(start, start + 2, 4)), 100));
    }
    EXPECT_EQ(Entries(), (std::vector<Entry>{Loss(10, 12, 4), Loss(20, 22, 4), Loss(30, 32, 4), Loss(40, 42, 4)}));
    EXPECT_FALSE(CAutoSearchKM5500::InsertCandidateAt(list.data(), -1, Make(Loss(5, 6, 1)), 100));
    EXPECT_FALSE(CAutoSearchKM5500::InsertCandidateAt(list.data(), 101, Make(Loss(5, 6, 1)), 100));
    EXPECT_FALSE(CAutoSearchKM5500::InsertCandidateAt(nullptr, 0, Make(Loss(5, 6, 1)), 100));
    ASSERT_TRUE(CAutoSearchKM5500::RemoveCandidate(list.data(), 1, 100));
    EXPECT_EQ(Entries(), (std::vector<Entry>{Loss(10, 12, 4), Loss(30, 32, 4), Loss(40, 42, 4)}));
    EXPECT_FALSE(CAutoSearchKM5500::RemoveCandidate(list.data(), 101, 100));
    EXPECT_FALSE(CAutoSearchKM5500::RemoveCandidate(list.data(), -1, 100));
    EXPECT_TRUE(ListIsTerminated());

    Fill({Refl(5, 7, 9, 6)});
    ASSERT_TRUE(CAutoSearchKM5500::RemoveCandidate(list.data(), 0, 100));
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(ListIsTerminated());
}

TEST_F(CandidateListTest, RemoveShadowedDropsWhatTheReflectionCovers)
{
    Fill({Refl(10, 15, 20, 5), Refl(12, 15, 30, 3), Loss(18, 22, 6), Gain(20, 24, 6), Gain(25, 28, 4),
          Refl(26, 15, 29, 2)});
    ASSERT_TRUE(CAutoSearchKM5500::RemoveShadowed(list.data(), 0));
    EXPECT_EQ(Entries(), (std::vector<Entry>{Refl(10, 15, 20, 5), Gain(25, 28, 4), Refl(26, 15, 29, 2)}));
    EXPECT_FALSE(CAutoSearchKM5500::RemoveShadowed(list.data(), 1));
}

TEST_F(CandidateListTest, KindsAndMatches)
{
    const auto kind = [](int32_t k) { return Make({{k, -1, 0, 0, 0, -1}, 0}); };
    EXPECT_FALSE(CAutoSearchKM5500::KindsDiffer(kind(0), kind(6)));
    EXPECT_FALSE(CAutoSearchKM5500::KindsDiffer(kind(6), kind(0)));
    EXPECT_FALSE(CAutoSearchKM5500::KindsDiffer(kind(1), kind(1)));
    EXPECT_TRUE(CAutoSearchKM5500::KindsDiffer(kind(0), kind(1)));
    EXPECT_TRUE(CAutoSearchKM5500::KindsDiffer(kind(2), kind(6)));

    Load(std::vector<uint16_t>(1000, 20000), 100, 10000); // 5 pulse samples
    const auto match = [&](const Entry& a, const Entry& b) { return engine.CandidatesMatch(Make(a), Make(b)); };
    EXPECT_TRUE(match(Loss(95, 96, 0), Loss(100, 110, 0)));
    EXPECT_TRUE(match(Loss(115, 116, 0), Loss(100, 110, 0)));
    EXPECT_FALSE(match(Loss(116, 118, 0), Loss(100, 110, 0)));
    EXPECT_FALSE(match(Loss(94, 96, 0), Loss(100, 110, 0)));
    EXPECT_TRUE(match(Loss(80, 120, 0), Loss(100, 110, 0))); // covers
    EXPECT_TRUE(match(Refl(50, 105, 200, 0), Refl(100, 105, 110, 0)));
    EXPECT_FALSE(match(Refl(50, 104, 109, 0), Refl(100, 105, 110, 0)));
}

TEST_F(CandidateListTest, ShortTrace)
{
    Load(std::vector<uint16_t>(1000, 20000), 100, 1000); // 10 x 1000 x 2
    EXPECT_TRUE(engine.IsShortTrace());
    Load(std::vector<uint16_t>(1001, 20000), 100, 1000);
    EXPECT_FALSE(engine.IsShortTrace());
    Load(std::vector<uint16_t>(100000, 20000), 100, 199); // 1 x 100,000 x 2
    EXPECT_FALSE(engine.IsShortTrace());
    Load(std::vector<uint16_t>(100000, 20000), 100, 99);
    EXPECT_TRUE(engine.IsShortTrace());
}

TEST_F(CandidateListTest, ReflectionOnTheSamePeakReplacesOnlyALowerGrade)
{
    Fill({Loss(2, 4, 3), Refl(10, 12, 20, 5), Loss(40, 42, 3)});
    // Lower grade, longer: only lengthens.
    EXPECT_FALSE(engine.MergeCandidate(list.data(), Make(Refl(11, 12, 25, 3)), 100));
    EXPECT_EQ(Entries()[1], Refl(10, 12, 25, 5));
    // Equal grade, shorter: nothing.
    EXPECT_FALSE(engine.MergeCandidate(list.data(), Make(Refl(10, 12, 15, 5)), 100));
    EXPECT_EQ(Entries()[1], Refl(10, 12, 25, 5));
    // Higher grade: replaces.
    EXPECT_TRUE(engine.MergeCandidate(list.data(), Make(Refl(9, 12, 18, 6)), 100));
    EXPECT_EQ(Entries(), (std::vector<Entry>{Loss(2, 4, 3), Refl(9, 12, 18, 6), Loss(40, 42, 3)}));
    // A new peak goes in by its start.
    EXPECT_TRUE(engine.MergeCandidate(list.data(), Make(Refl(30, 33, 35, 2)), 100));
    EXPECT_EQ(Entries()[2], Refl(30, 33, 35, 2));
    // A reflection over a certain loss step takes its place and keeps grade 6.
    Fill({Loss(30, 35, 6)});
    EXPECT_TRUE(engine.MergeCandidate(list.data(), Make(Refl(28, 31, 40, 4)), 100));
    EXPECT_EQ(Entries(), (std::vector<Entry>{Refl(28, 31, 40, 6)}));
    EXPECT_FALSE(engine.MergeCandidate(list.data(), Make({{3, -1, 1, 1, 1, -1}, 0}), 100));
    EXPECT_FALSE(engine.MergeCandidate(list.data(), CAutoSearchEventDetailMarker(), 100));
}

TEST_F(CandidateListTest, CertainLossStepReplacesAnOverlappingWeakerReflection)
{
    Fill({Refl(100, 104, 120, 4)});
    EXPECT_FALSE(CAutoSearchKM5500::MergeLossCandidate(list.data(), Make(Loss(110, 130, 5)), 100));
    EXPECT_EQ(Entries(), (std::vector<Entry>{Refl(100, 104, 120, 4)}));
    EXPECT_TRUE(CAutoSearchKM5500::MergeLossCandidate(list.data(), Make(Loss(110, 130, 6)), 100));
    EXPECT_EQ(Entries(), (std::vector<Entry>{Loss(110, 130, 6)}));
    // Steps: a stronger overlapping step replaces; a covering one replaces
    // but reports false; a covered one is dropped.
    Fill({Loss(100, 110, 4)});
    EXPECT_TRUE(CAutoSearchKM5500::MergeLossCandidate(list.data(), Make(Loss(105, 115, 5)), 100));
    EXPECT_EQ(Entries(), (std::vector<Entry>{Loss(105, 115, 5)}));
    Fill({Loss(100, 110, 4), Loss(300, 310, 4)});
    EXPECT_FALSE(CAutoSearchKM5500::MergeLossCandidate(list.data(), Make(Loss(290, 320, 4)), 100));
    EXPECT_EQ(Entries(), (std::vector<Entry>{Loss(100, 110, 4), Loss(290, 320, 4)}));
    EXPECT_TRUE(CAutoSearchKM5500::MergeLossCandidate(list.data(), Make(Loss(200, 210, 1)), 100));
    EXPECT_EQ(Entries()[1], Loss(200, 210, 1));
    EXPECT_TRUE(CAutoSearchKM5500::MergeLossCandidate(list.data(), Make(Loss(400, 410, 1)), 100));
    EXPECT_EQ(Entries().size(), 4u);
}

TEST_F(CandidateListTest, GainOnAReflectionsPeak)
{
    // Falls at a normalised slope of 2 behind the peak at 12.
    std::vector<uint16_t> data(100, 20000);
    for (size_t i = 12; i < 40; ++i) {
        data[i] = static_cast<uint16_t>(30000 - 2 * (i - 12));
    }
    Load(data, 100, 5000, 1310);
    Fill({Refl(10, 12, 30, 4)});
    const CAutoSearchEventDetailMarker gain = Make({{2, -1, 20, 12, 30, -1}, 5});
    EXPECT_FALSE(engine.MergeCandidate(list.data(), gain, 100));
    EXPECT_EQ(Entries(), (std::vector<Entry>{Refl(10, 12, 30, 4)}));
    engine.SetWavelength(850);
    EXPECT_TRUE(engine.MergeCandidate(list.data(), gain, 100));
    EXPECT_EQ(Entries(), (std::vector<Entry>{{{2, -1, 20, 12, 30, -1}, 5}}));
    // A certain gain inside the reflection's width replaces it; one on
    // another peak goes in beside it.
    Fill({Refl(10, 12, 30, 4)});
    EXPECT_TRUE(engine.MergeCandidate(list.data(), Make({{2, -1, 20, 12, 30, -1}, 6}), 100));
    EXPECT_EQ(Entries()[0].event.kind, 2);
    Fill({Refl(10, 12, 30, 4)});
    EXPECT_TRUE(engine.MergeCandidate(list.data(), Make({{2, -1, 20, 25, 30, -1}, 6}), 100));
    EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(CandidateListTest, MergeCandidateListEndsTheTarget)
{
    Fill({Loss(100, 110, 3)});
    std::array<CAutoSearchEventDetailMarker, 101> source;
    source[0] = Make(Loss(50, 60, 3));
    source[1] = Make(Refl(200, 205, 220, 5));
    ASSERT_TRUE(engine.MergeCandidateList(list.data(), source.data(), 100));
    EXPECT_EQ(Entries(), (std::vector<Entry>{Loss(50, 60, 3), Loss(100, 110, 3), Refl(200, 205, 220, 5)}));
    EXPECT_FALSE(engine.MergeCandidateList(nullptr, source.data(), 100));
}

class CleanUpTest : public CandidateListTest {
protected:
    void SetUp() override
    {
        CandidateListTest::SetUp();
        Load(SyntheticTrace(3000, 30000, -2).Reflection(600, 3000, 3, 15).Reflection(1500, 5000, 3, 8).Points(), 100,
             10000); // 5 pulse samples
        end = Make({{0, -1, 1500, 1502, 1510, -1}, 5});
    }
    CAutoSearchEventDetailMarker end;
};

TEST_F(CleanUpTest, DropsWhatLiesOutsideAndGivesTheLines)
{
    Fill({Loss(50, 55, 3), Loss(300, 310, 4), Refl(600, 602, 620, 5), Loss(2000, 2005, 6)});
    ASSERT_TRUE(engine.CleanUpCandidates(100, list.data(), end));
    // The first left line starts halfway between the fibre start and the event.
    EXPECT_EQ(Entries(), (std::vector<Entry>{{{1, 200, 300, 300, 310, 600}, 4}, {{0, 310, 600, 602, 620, 1500}, 5}}));
    EXPECT_EQ(View(end), (Entry{{0, 620, 1500, 1502, 1510, 1510}, 5}));
    EXPECT_TRUE(ListIsTerminated());
}

TEST_F(CleanUpTest, CandidateOnTheEndGivesItItsValues)
{
    // A stronger candidate on the end's peak: the end takes it over (the
    // candidate before it keeps its right line up to that candidate).
    Fill({Loss(300, 310, 4), Refl(1499, 1502, 1512, 6)});
    ASSERT_TRUE(engine.CleanUpCandidates(100, list.data(), end));
    EXPECT_EQ(Entries(), (std::vector<Entry>{{{1, 200, 300, 300, 310, 1499}, 4}}));
    EXPECT_EQ(View(end), (Entry{{0, 310, 1499, 1502, 1512, 1512}, 6}));
}

TEST_F(CleanUpTest, CandidateOnAZeroSampleGoes)
{
    std::vector<uint16_t> data = points;
    std::fill(data.begin() + 700, data.begin() + 800, uint16_t{0});
    Load(data, 100, 10000);
    Fill({Loss(300, 310, 4), Loss(750, 760, 4)});
    ASSERT_TRUE(engine.CleanUpCandidates(100, list.data(), end));
    EXPECT_EQ(Entries(), (std::vector<Entry>{{{1, 200, 300, 300, 310, 750}, 4}}));
    EXPECT_EQ(end.GetLeftLineStart(), 310);
    EXPECT_FALSE(engine.CleanUpCandidates(-1, list.data(), end));
    EXPECT_FALSE(engine.CleanUpCandidates(3000, list.data(), end));
    EXPECT_FALSE(engine.CleanUpCandidates(100, nullptr, end));
}

TEST_F(CleanUpTest, OverlapIsCutBackToWhereTheTraceSettles)
{
    // The reflection at 600 settles by 617; its end was put at 700, beyond
    // the next candidate's start.
    Fill({Refl(598, 602, 700, 5), Loss(650, 660, 3)});
    ASSERT_TRUE(engine.CleanUpCandidates(100, list.data(), end));
    const std::vector<Entry> entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_LT(entries[0].event.end, 650);
    EXPECT_GE(entries[0].event.end, 617);
    EXPECT_EQ(entries[0].event.right, 650);
}

TEST_F(CleanUpTest, BeforeAHighReflectionTheBoundaryStaysBehindTheEventsEnd)
{
    // A loss whose end reaches 7 points into a 16 dB reflection. With a
    // short pulse the boundary before so high a reflection moves back by a
    // pulse, but not below the loss's end + 1: the loss keeps its end and
    // its right line ends just behind it. With a longer pulse the boundary
    // is the reflection's start, which cuts into the loss: its end goes
    // back to where the trace settles.
    struct Case {
        int32_t pulse;
        bool kept;
    };
    for (const Case& c : {Case{10, true}, Case{100, false}}) {
        SCOPED_TRACE(c.pulse);
        Load(SyntheticTrace(3000, 30000, -2).Reflection(1499, 16000, 3, 8).Reflection(2500, 5000, 3, 8).Points(),
             c.pulse, 10000);
        end = Make({{0, -1, 2500, 2502, 2510, -1}, 5});
        Fill({Loss(1400, 1505, 4), Refl(1498, 1501, 1510, 5)});
        ASSERT_TRUE(engine.CleanUpCandidates(100, list.data(), end));
        const std::vector<Entry> entries = Entries();
        ASSERT_EQ(entries.size(), 2u);
        if (c.kept) {
            EXPECT_EQ(entries[0].event.end, 1505);
            EXPECT_EQ(entries[0].event.right, 1506);
        } else {
            EXPECT_LT(entries[0].event.end, 1498);
            EXPECT_EQ(entries[0].event.right, 1498);
        }
    }
}

class ExecutorMergeTest : public CandidateListTest {
protected:
    void Executor(const std::vector<Entry>& entries)
    {
        auto& source = engine.Work().executorCandidateList;
        for (auto& entry : source) {
            entry.Reset();
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            source[i] = Make(entries[i]);
        }
    }
    void Target(const std::vector<Entry>& entries)
    {
        auto& target = engine.Work().candidateList;
        for (auto& entry : target) {
            entry.Reset();
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            target[i] = Make(entries[i]);
        }
    }
    std::vector<Entry> Result()
    {
        list = engine.Work().candidateList;
        return Entries();
    }
    CAutoSearchEventDetailMarker end;
};

TEST_F(ExecutorMergeTest, OnAShortTraceEveryMergedCandidateIsCertain)
{
    Load(std::vector<uint16_t>(1000, 20000), 100, 1000);
    ASSERT_TRUE(engine.IsShortTrace());
    Target({});
    Executor({Loss(100, 110, 3), Refl(300, 302, 310, 4)});
    ASSERT_TRUE(engine.MergeExecutorCandidates(end, false));
    EXPECT_EQ(Result(), (std::vector<Entry>{Loss(100, 110, 6), Refl(300, 302, 310, 6)}));

    Load(std::vector<uint16_t>(1001, 20000), 100, 1000);
    Target({});
    Executor({Loss(100, 110, 3), Refl(300, 302, 310, 4)});
    ASSERT_TRUE(engine.MergeExecutorCandidates(end, false));
    EXPECT_EQ(Result(), (std::vector<Entry>{Loss(100, 110, 3), Refl(300, 302, 310, 4)}));
}

TEST_F(ExecutorMergeTest, CertainAndConfirmedCandidates)
{
    Load(std::vector<uint16_t>(100000, 20000), 100, 10000); // 5 pulse samples
    const std::vector<Entry> target{Refl(500, 503, 510, 4), Loss(700, 705, 6), Gain(900, 905, 6)};
    const std::vector<Entry> executor{
        Refl(501, 503, 512, 3), // confirms the reflection at 500 (grade 5), then lengthens it
        Refl(701, 702, 708, 6), // certain, another kind: replaces the certain loss
        Refl(899, 902, 906, 6), // replaces the certain gain but keeps its start
        Loss(2000, 2010, 3),    // new
    };
    Target(target);
    Executor(executor);
    ASSERT_TRUE(engine.MergeExecutorCandidates(end, false));
    EXPECT_EQ(Result(),
              (std::vector<Entry>{
                  Refl(500, 503, 512, 5), Refl(701, 702, 708, 6), {{0, -1, 900, 902, 906, -1}, 6}, Loss(2000, 2010, 3)}));
    // With skipCertain the certain executor candidates take no part.
    Target(target);
    Executor(executor);
    ASSERT_TRUE(engine.MergeExecutorCandidates(end, true));
    EXPECT_EQ(Result(),
              (std::vector<Entry>{Refl(500, 503, 512, 5), Loss(700, 705, 6), Gain(900, 905, 6), Loss(2000, 2010, 3)}));
}

TEST_F(ExecutorMergeTest, FullListMakesRoomByDroppingUncertainCandidates)
{
    Load(std::vector<uint16_t>(100000, 20000), 100, 10000);
    std::vector<Entry> full;
    for (int32_t i = 0; i < 100; ++i) {
        full.push_back(Loss(100 * i, 100 * i + 2, i >= 97 ? 6 : 3));
    }
    Target(full);
    Executor({Loss(50, 52, 4)});
    ASSERT_TRUE(engine.MergeExecutorCandidates(end, false));
    // Insertion needs a free entry before the terminator: two uncertain
    // candidates (9600, then 9500) make room; the certain ones stay.
    const std::vector<Entry> result = Result();
    ASSERT_EQ(result.size(), 99u);
    EXPECT_EQ(result[1], Loss(50, 52, 4));
    EXPECT_EQ(result[95], Loss(9400, 9402, 3));
    EXPECT_EQ(result[96], Loss(9700, 9702, 6));
    EXPECT_EQ(result.back(), Loss(9900, 9902, 6));
}

TEST_F(CandidateListTest, CopyToFoundEventsCopiesKindAndPositions)
{
    Fill({{{1, 5, 10, 10, 12, 30}, 6}, {{0, 12, 30, 33, 40, 90}, 3}});
    ASSERT_TRUE(engine.CopyToFoundEvents(list.data()));
    std::array<CAutoSearchEventMarker, 100> found;
    int32_t count = 0;
    engine.CopyFoundEvents(found.data(), count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(found[1].GetPeakIndex(), 33);
    EXPECT_EQ(found[1].GetRightLineEnd(), 90);
    EXPECT_EQ(found[0].GetKind(), 1);
    EXPECT_FALSE(engine.CopyToFoundEvents(nullptr));
}

} // namespace
