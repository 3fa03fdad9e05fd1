// The evaluation chains of the full and the extrema search on small traces
// with hand-placed candidates.

#include "KM5500TestSupport.h"

#include "analysis/markers/DifferentialEventMarker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using analysistest::Event;
using analysistest::Graded;
using analysistest::KM5500Test;
using analysistest::MakeCandidate;
using analysistest::ReadCandidate;
using analysistest::SyntheticTrace;

// Runs rules of the search engine one at a time on synthetic traces and compares what is left of
// the candidates with hand-computed results. The usual path is to load a trace, set the fibre
// start, write candidates into the engine's own work list, call one rule and read the same list
// back. Trace and list are engine state that the rules change in place, so the order matters:
// setting the fibre start empties the list and has to come before filling it. Levels are in
// thousandths of a dB, so 1000 is 1 dB. The class-run tests feed a second shared table in the same
// manner.
class KM5500EvaluationTest : public KM5500Test {
protected:
    CAutoSearchEventDetailMarker* List() { return engine.Work().candidateList.data(); }

    void SetList(const std::vector<Graded>& entries)
    {
        // The first empty entry ends the list. Without clearing every entry, candidates from an
        // earlier round of a looping test would stay behind a shorter new list and be read as part
        // of it.
        for (auto& entry : engine.Work().candidateList) {
            entry.Reset();
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            List()[i] = MakeCandidate(entries[i]);
        }
    }

    std::vector<Graded> ReadList()
    {
        std::vector<Graded> out;
        // The bound is tested before the entry, so a completely full list, which has no empty
        // entry to stop at, is not read past its limit.
        for (int32_t i = 0; i < CAutoSearchKM5500::kMaxCandidates && !List()[i].IsEmpty(); ++i) {
            out.push_back(ReadCandidate(List()[i]));
        }
        return out;
    }

    // The fibre start through the empty-list rule of PlaceFiberStart.
    void SetFiberStart(int32_t start)
    {
        // This discards whatever the list holds, so candidates written before this call are lost.
        SetList({});
        engine.PlaceFiberStart(start);
    }

    static CAutoSearchEventDetailMarker EndAt(int32_t at, int32_t grade = 5)
    {
        // The values are kind, left line start, event start, peak, event end and right line end.
        // With all five positions equal, the end is a single point without width.
        return MakeCandidate({{CAutoSearchEventMarker::kLossStep, at, at, at, at, at}, grade});
    }
};

TEST_F(KM5500EvaluationTest, EmptyListMakesTheProposedStartTheFiberStart)
{
    Load(SyntheticTrace(3000, 30000, -2).Level(2500, 2999, 0).Points());
    // Starting from 0 makes sure that the 37 checked below can only come from EvaluateCandidates.
    SetFiberStart(0);
    CAutoSearchEventDetailMarker end = EndAt(2500);
    EXPECT_TRUE(engine.EvaluateCandidates(end, false, 37));
    EXPECT_TRUE(ReadList().empty());
    EXPECT_EQ(engine.GetFiberStartIndex(), 37);
}

TEST_F(KM5500EvaluationTest, LoneKindSixCandidateBecomesKindZero)
{
    Load(SyntheticTrace(3000, 30000, -2).Reflection(1000, 6000, 3, 10).Level(2500, 2999, 0).Points());
    SetFiberStart(0);
    SetList({{{CAutoSearchEventMarker::kReflectiveWithoutSection, 900, 1000, 1003, 1013, 1500}, 6}});
    CAutoSearchEventDetailMarker end = EndAt(2500, 6);
    EXPECT_TRUE(engine.EvaluateCandidates(end, false, 0));
    const auto list = ReadList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].event.kind, CAutoSearchEventMarker::kReflective);
}

TEST_F(KM5500EvaluationTest, StepThatOnlyContinuesTheFibreSlopeIsRemoved)
{
    // Normalised slopes (-1000 x slope / (sampling / 5000)) of 100 before,
    // 150 behind and 130 or 170 across the event.
    for (const auto& [across, removed] : {std::pair{13.0, true}, std::pair{17.0, false}}) {
        SCOPED_TRACE(across);
        std::vector<uint16_t> levels(600);
        double level = 40000;
        for (size_t i = 0; i < levels.size(); ++i) {
            levels[i] = static_cast<uint16_t>(level);
            // Sampling 500000 gives a divisor of 500000 / 5000 = 100, so a fall of 10 per point is
            // 1000 x 10 / 100 = 100 normalised. Across the event 13 gives 130, between the 100
            // before and the 150 behind, and the step goes; 17 gives 170, steeper than both sides,
            // and it stays.
            level -= i < 200 ? 10 : (i < 220 ? across : 15);
        }
        Load(levels, 100, 500000);
        SetList({{{CAutoSearchEventMarker::kLossStep, 0, 200, 200, 220, 420}, 0}});
        EXPECT_TRUE(engine.RemoveSlopeContinuations());
        EXPECT_EQ(ReadList().empty(), removed);
    }
}

TEST_F(KM5500EvaluationTest, SmallStepNearTheStartNeedsFiveHundredths)
{
    // pulse samples 5: within 50 points of the fibre start the threshold is 0.05 dB.
    for (const auto& [at, kept] : {std::pair{1000, true}, std::pair{40, false}}) {
        SCOPED_TRACE(at);
        Load(SyntheticTrace(3000, 20000, 0).Step(at + 1, 20).Points());
        SetFiberStart(0);
        // At 40 the left line would start at -60, so it is clamped to the first sample.
        SetList({{{CAutoSearchEventMarker::kLossStep, std::max(at - 100, 0), at, at, at + 2, at + 200}, 0}});
        CAutoSearchEventDetailMarker end = EndAt(2900);
        // The step is 20 units, or 0.02 dB. At 1000 it passes the 0.01 dB given here; at 40,
        // within 10 x 5 = 50 points of the start, it misses 0.05 dB.
        EXPECT_TRUE(engine.RemoveSmallSteps(0.01, end, false));
        EXPECT_EQ(ReadList().size(), kept ? 1u : 0u);
    }
}

TEST_F(KM5500EvaluationTest, ReflectionNoLargerThanTheNoiseBesideItIsRemoved)
{
    for (const auto& [noise, kept] : {std::pair{50, true}, std::pair{200, false}}) {
        SCOPED_TRACE(noise);
        std::vector<uint16_t> levels(2000, 20000);
        for (size_t i = 0; i < levels.size(); ++i) {
            // Alternating signs make neighbouring samples differ by twice the value: 100 for 50
            // and 400 for 200, one below and one above the 300 of the reflection.
            levels[i] = static_cast<uint16_t>(20000 + (i % 2 == 0 ? noise : -noise));
        }
        // The event's own span is kept flat, so its height is exactly 20300 - 20000 = 300 and the
        // noise lies only beside it.
        for (int32_t i = 995; i <= 1010; ++i) {
            levels[static_cast<size_t>(i)] = 20000;
        }
        levels[1000] = 20300;
        Load(levels);
        SetList({{{CAutoSearchEventMarker::kReflective, 900, 995, 1000, 1010, 1200}, 5}});
        EXPECT_TRUE(engine.RemoveNoiseLevelEvents());
        EXPECT_EQ(ReadList().size(), kept ? 1u : 0u);
    }
}

TEST_F(KM5500EvaluationTest, CloseStepsLeaveTheLargerOne)
{
    Load(SyntheticTrace(3000, 30000, -2).Step(1001, 300).Step(1004, 1500).Level(2500, 2999, 0).Points());
    SetFiberStart(0);
    // The two steps start 3 points apart, less than the 5 samples of a pulse. The second drops
    // 1500 against 300 and should survive.
    SetList({{{CAutoSearchEventMarker::kLossStep, 500, 1000, 1000, 1002, 1003}, 5},
             {{CAutoSearchEventMarker::kLossStep, 1002, 1003, 1003, 1005, 2000}, 5}});
    CAutoSearchEventDetailMarker end = EndAt(2500);
    EXPECT_TRUE(engine.MergeCloseSteps(0, List(), end));
    const auto list = ReadList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].event.start, 1003);
    // The survivor takes over the left line start of the removed step, so its section reaches back
    // to 500 instead of starting at 1002.
    EXPECT_EQ(list[0].event.left, 500);
    EXPECT_FALSE(engine.MergeCloseSteps(0, nullptr, end));
}

TEST_F(KM5500EvaluationTest, PlaceFiberStartBehindAFirstEventAtTheStart)
{
    Load(SyntheticTrace(3000, 30000, -2).Points());
    SetList({{{CAutoSearchEventMarker::kReflective, 0, 10, 12, 30, 400}, 6}});
    // 20 lies inside the event from 10 to 30, so the start moves to the event's end. The 5
    // proposed next lies ahead of the event and is taken unchanged.
    engine.PlaceFiberStart(20);
    EXPECT_EQ(engine.GetFiberStartIndex(), 30);
    engine.PlaceFiberStart(5);
    EXPECT_EQ(engine.GetFiberStartIndex(), 5);
}

// ---- The extrema search's chain ----

TEST_F(KM5500EvaluationTest, At850NanometresRefineReflectionEndsOnlyCleans)
{
    Load(SyntheticTrace(3000, 30000, -2).RoundReflection(1000, 5000, 4, 60).Level(2500, 2999, 0).Points(), 50, 10000,
         850);
    SetList({{{CAutoSearchEventMarker::kReflective, 0, 1000, 1004, 1010, 2000}, 5}});
    CAutoSearchEventDetailMarker end = EndAt(2500);
    int32_t start = 0;
    // Cleaning first and keeping the result means that a difference after the next call could only
    // come from a moved end.
    ASSERT_TRUE(engine.CleanUpCandidates(start, List(), end));
    const auto cleaned = ReadList();
    EXPECT_TRUE(engine.RefineReflectionEnds(start, List(), end));
    EXPECT_EQ(ReadList(), cleaned);

    // At 1310 nm the end moves onto the falling edge (class runs below 1000 ns).
    engine.SetWavelength(1310);
    EXPECT_TRUE(engine.RefineReflectionEnds(start, List(), end));
    ASSERT_EQ(ReadList().size(), 1u);
    EXPECT_GT(ReadList()[0].event.end, 1010);
}

// Hands the end search hand-written runs, so a test does not depend on a trace whose slopes happen
// to produce the wanted classes.
class KM5500ClassRunsTest : public KM5500EvaluationTest {
protected:
    // Writes runs (class, first, last) into class table 2 with a terminator.
    const CDifferentialEventMarker* Runs(std::initializer_list<std::array<int32_t, 3>> runs)
    {
        // The table belongs to the engine's work area; the returned pointer shows the new runs
        // after the next call, not a copy of the old ones.
        CDifferentialEventMarker* table = engine.Work().ClassTable2();
        int32_t k = 0;
        for (const auto& run : runs) {
            table[k].SetClass(run[0]);
            table[k].SetFirstIndex(run[1]);
            table[k].SetLastIndex(run[2]);
            ++k;
        }
        // Readers walk to the first empty run, so older runs behind the new ones must be cut off
        // here.
        table[k].Reset();
        return table;
    }
};

TEST_F(KM5500ClassRunsTest, FallReachingAZeroSampleTakesItsEndFromTheFollowingRise)
{
    Load(SyntheticTrace(300, 20000, 0).Zero(104, 106).Points());
    const auto* table = Runs({{3, 100, 110}, {7, 111, 115}, {5, 116, 120}, {7, 121, 130}, {2, 131, 135}});
    int32_t end = 99;
    bool found = false;
    EXPECT_TRUE(engine.FindEndInClassRuns(table, points.data(), end, found));
    EXPECT_TRUE(found);
    // Samples 104 to 106 inside the first run are zero, so the class 7 run at 111 does not end the
    // search; 135 is the last index of the class 2 run.
    EXPECT_EQ(end, 135);
}

TEST_F(KM5500ClassRunsTest, FallWithSignalEndsAtTheFirstFlatRun)
{
    Load(SyntheticTrace(300, 20000, 0).Points());
    const auto* table = Runs({{6, 100, 110}, {1, 111, 111}, {7, 112, 130}, {2, 131, 135}});
    int32_t end = 99;
    bool found = false;
    EXPECT_TRUE(engine.FindEndInClassRuns(table, points.data(), end, found));
    EXPECT_TRUE(found);
    // With signal throughout the fall, the end stays at 111, directly ahead of the class 7 run,
    // and not at the class 2 run's 135.
    EXPECT_EQ(end, 111);
}

TEST_F(KM5500EvaluationTest, SingleSharpDropBehindASaturatedReflectionIsFolded)
{
    // A reflection at 30 dB, then a step from 28 dB to 20 dB falling in one
    // 6 dB drop (t = 4800) or in two drops of 4 dB.
    for (const bool oneDrop : {true, false}) {
        SCOPED_TRACE(oneDrop);
        std::vector<uint16_t> levels(400, 20000);
        for (int32_t i = 0; i < 160; ++i) {
            levels[static_cast<size_t>(i)] = 30000 - 3 * i;
        }
        for (int32_t i = 90; i <= 100; ++i) {
            levels[static_cast<size_t>(i)] = 30000;
        }
        for (int32_t i = 110; i <= 115; ++i) {
            levels[static_cast<size_t>(i)] = 28000;
        }
        if (oneDrop) {
            for (int32_t i = 116; i < 130; ++i) {
                // From 28000 the level drops 6000 at once to 22000, above 4800, then eases down by
                // about 143 per point to 20143 at 129. The other branch drops 4000 at 116 and 4000
                // at 120, both below 4800.
                levels[static_cast<size_t>(i)] = static_cast<uint16_t>(22000 - (i - 116) * 2000 / 14);
            }
        } else {
            for (int32_t i = 116; i < 130; ++i) {
                levels[static_cast<size_t>(i)] = i < 120 ? 24000 : 20000;
            }
        }
        levels[130] = 20000;
        Load(levels, 1000, 10000);
        // The step begins at 110, where the reflection ends. Folding removes the step and moves
        // the reflection's end to the step's end, 130.
        SetList({{{CAutoSearchEventMarker::kReflective, 0, 90, 95, 110, 110}, 6},
                 {{CAutoSearchEventMarker::kLossStep, 110, 110, 110, 130, 300}, 5}});
        EXPECT_TRUE(engine.FoldStepIntoReflection(List(), points.data()));
        const auto list = ReadList();
        ASSERT_EQ(list.size(), oneDrop ? 1u : 2u);
        EXPECT_EQ(list[0].event.end, oneDrop ? 130 : 110);
    }
    EXPECT_FALSE(engine.FoldStepIntoReflection(nullptr, points.data()));
}

TEST_F(KM5500EvaluationTest, EndPlausibilityByHeightOrUnitWidth)
{
    Load(SyntheticTrace(400, 20000, 0).Points(), 100, 10000);
    // ps = 5: flat reflections may be 5 pulse samples wide, 8 for "OTDR_A".
    EXPECT_TRUE(engine.IsEndPlausible(100, 125, 110));
    EXPECT_FALSE(engine.IsEndPlausible(100, 130, 110));
    engine.SetUnitCode("OTDR_A");
    // On a flat trace only the width can decide. 25 points equal 5 x 5 and pass, 30 do not; with
    // this unit 40 points equal 8 x 5 and still pass, so the bound itself is allowed.
    EXPECT_TRUE(engine.IsEndPlausible(100, 140, 110));
    engine.SetUnitCode("");
    EXPECT_EQ(engine.RefinementWindow(100, 104), 1);
    EXPECT_EQ(engine.RefinementWindow(100, 200), 1);
}

// A 9.4 dB launch at 1000 (30 ns pulse, 2 ns points: 15 pulse samples) whose
// tail is back on the backscatter about 20 points behind its end, and a
// 0.374 dB loss starting 20 points behind that end. With the launch given
// the dead zone is measured on the trace and the loss stands behind it;
// without it (or with another reflection as the launch) the fixed two-pulse
// gap takes the loss into the launch, as it does a loss on the tail.
TEST_F(KM5500EvaluationTest, LossJustPastTheLaunchTailStandsWhenTheLaunchIsKnown)
{
    struct Case {
        const char* name;
        // Index handed to SetLaunchIndex; -1 means that no launch is given.
        int32_t launch;
        int32_t lossAt;
        bool kept;
    };
    const Case cases[] = {
        {"launch known", 1000, 1050, true},
        {"no launch", -1, 1050, false},
        {"another reflection is the launch", 300, 1050, false},
        {"loss on the tail", 1000, 1012, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(SyntheticTrace(4000, 13400, -0.02)
                 .RoundReflection(1000, 9400, 5, 25)
                 .Step(c.lossAt + 1, 374)
                 .Level(3600, 3999, 0)
                 .Noise(25, 7)
                 .Points(),
             30, 1000);
        // The distances below rest on this value: two pulses are 30 points, so a loss at 1050, 20
        // behind the end at 1030, falls inside the fixed gap.
        ASSERT_EQ(engine.GetPulseSamples(), 15);
        engine.SetLaunchIndex(c.launch);
        SetList({{{CAutoSearchEventMarker::kReflective, 800, 1000, 1005, 1030, c.lossAt}, 6},
                 {{CAutoSearchEventMarker::kLossStep, c.lossAt - 5, c.lossAt, c.lossAt, c.lossAt + 15, 3000}, 0}});
        CAutoSearchEventDetailMarker end = EndAt(3600);
        EXPECT_TRUE(engine.PruneAfterCertainEvents(end, false));
        const auto list = ReadList();
        // This has to abort on a mismatch, since list[1] is read below when the loss is kept.
        ASSERT_EQ(list.size(), c.kept ? 2u : 1u);
        EXPECT_EQ(list[0].event.start, 1000);
        if (c.kept) {
            EXPECT_EQ(list[1].event.start, c.lossAt);
        }
    }
    engine.SetLaunchIndex(-1);
}

} // namespace
