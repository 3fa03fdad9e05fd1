// The three search passes and the rules only the passes apply.

#include "KM5500TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using analysistest::Graded;
using analysistest::KM5500Test;
using analysistest::MakeCandidate;
using analysistest::ReadCandidate;
using analysistest::SyntheticTrace;

class KM5500PassesTest : public KM5500Test {
protected:
    CAutoSearchEventDetailMarker* List() { return engine.Work().candidateList.data(); }

    void SetList(const std::vector<Graded>& entries)
    {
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
        for (int32_t i = 0; i < CAutoSearchKM5500::kMaxCandidates && !List()[i].IsEmpty(); ++i) {
            out.push_back(ReadCandidate(List()[i]));
        }
        return out;
    }

    std::vector<CAutoSearchEventMarker> Found()
    {
        std::array<CAutoSearchEventMarker, CAutoSearchKM5500::kMaxFoundEvents> found{};
        int32_t count = 0;
        engine.CopyFoundEvents(found.data(), count);
        return {found.begin(), found.begin() + count};
    }

    static Graded Reflection(int32_t start, int32_t grade = 5)
    {
        return {{CAutoSearchEventMarker::kReflective, start - 50, start, start + 3, start + 10, start + 100}, grade};
    }
};

TEST_F(KM5500PassesTest, LargeEventsOnATraceThatNeverFallsToTenDecibels)
{
    Load(SyntheticTrace(10000, 30000, -1).Step(3000, 1500).Step(6000, 2500).Noise(10, 3).Points(), 1000, 10000);
    EXPECT_TRUE(engine.SearchLargeEvents());
    EXPECT_EQ(engine.GetFiberEndMarker()->GetEventStart(), 9999);
    const auto found = Found();
    const auto near = [&](int32_t at) {
        return std::any_of(found.begin(), found.end(), [&](const CAutoSearchEventMarker& e) {
            return std::abs(e.GetEventStart() - at) <= engine.GetPulseSpan();
        });
    };
    EXPECT_FALSE(near(3000));
    EXPECT_TRUE(near(6000));
}

TEST_F(KM5500PassesTest, LongWavelengthsDropCandidatesAtTenDecibelsOrLess)
{
    std::vector<uint16_t> levels = SyntheticTrace(3000, 14000, -1).Points();
    levels[2000] = 9900; // a lone low sample near the third candidate
    Load(levels, 100, 10000, 1650);
    // Levels: 13 dB at 1000, 9.9 dB at 4100 (beyond the trace: level of
    // index 2999 ~ 11 dB), one low sample within a pulse of 2002.
    std::vector<uint16_t> low = levels;
    low[1500] = 9900;
    Load(low, 100, 10000, 1650);
    SetList({Reflection(1000), Reflection(1500), Reflection(2002), Reflection(2500)});
    engine.RemoveLowLevelCandidates();
    const auto list = ReadList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].event.start, 1000);
    EXPECT_EQ(list[1].event.start, 2500);
}

TEST_F(KM5500PassesTest, ShortPulsesMakeTheLastMergedCandidateTheEnd)
{
    Load(SyntheticTrace(3000, 30000, -2).Points(), 10, 10000);
    SetList({Reflection(500), Reflection(1000), Reflection(1500, 6)});
    CAutoSearchEventDetailMarker end;
    end.Reset();
    engine.LimitMergedCandidates(end);
    EXPECT_EQ(ReadList().size(), 2u);
    EXPECT_EQ(end.GetEventStart(), 1500);
    EXPECT_EQ(end.GetGrade(), 6);

    engine.SetPulseWidth(100);
    SetList({Reflection(500), Reflection(1000)});
    end.Reset();
    engine.LimitMergedCandidates(end);
    EXPECT_EQ(ReadList().size(), 2u);
    EXPECT_TRUE(end.IsEmpty());
}

TEST_F(KM5500PassesTest, FirstReflectionRightAtTheStartHasNoFibreBeforeIt)
{
    // trunc(2000 / 50) x 15 = 600 <= 1000; at sampling 10000 it is 3000.
    for (const auto& [sampling, kind] : {std::pair{2000, 6}, std::pair{10000, 0}}) {
        SCOPED_TRACE(sampling);
        Load(SyntheticTrace(3000, 30000, -2).Points(), 100, sampling);
        SetList({{{CAutoSearchEventMarker::kReflective, 0, 15, 18, 25, 400}, 5}});
        CAutoSearchEventDetailMarker end;
        end.Reset();
        engine.MarkReflectionsBehindReflections(end);
        EXPECT_EQ(ReadList().at(0).event.kind, kind);
    }
}

TEST_F(KM5500PassesTest, ReflectionRightBehindAnotherIsKindSix)
{
    Load(SyntheticTrace(3000, 30000, 0).Points(), 100, 10000);
    // The second starts within a pulse (5 samples) behind the first's end
    // on a level no lower; the third is further away.
    SetList({Reflection(1000), Reflection(1013), Reflection(1100)});
    CAutoSearchEventDetailMarker end;
    end.Reset();
    engine.MarkReflectionsBehindReflections(end);
    const auto list = ReadList();
    EXPECT_EQ(list[1].event.kind, 6);
    EXPECT_EQ(list[2].event.kind, 0);
}

TEST_F(KM5500PassesTest, HighReflectionInAGroupEndsTheFibre)
{
    // A reflection of -21 dB stands 34.5 dB out at 100 ns and -80 dB backscatter.
    for (const auto& [height, ends] : {std::pair{36000.0, true}, std::pair{30000.0, false}}) {
        SCOPED_TRACE(height);
        engine.Reset();
        Load(SyntheticTrace(3000, 10000, 0).Reflection(1000, 2000, 3, 5).Reflection(1020, height, 3, 5).Points(), 100,
             10000);
        ASSERT_EQ(engine.ReflectionHeightForReflectance(21000), 34505);
        SetList({Reflection(1000),
                 {{CAutoSearchEventMarker::kReflectiveWithoutSection, 1010, 1020, 1022, 1030, 1100}, 5}});
        CAutoSearchEventDetailMarker end;
        end.Reset();
        engine.TakeEndFromReflectionGroups(end);
        EXPECT_EQ(end.GetEventStart(), ends ? 1020 : -1);
        EXPECT_EQ(engine.GetFiberEndMarker()->GetEventStart(), ends ? 1020 : -1);
    }
}

// A loss of 0.6 dB at 4000 on a line falling 1.2 per point, seen through
// a 1000 ns pulse of 40 points: the trace leaves its line after 3999.
// The run patterns may start the loss up to a pulse early; the start moves
// to where the trace leaves the line, and only there.
TEST_F(KM5500PassesTest, LossStartMovesToWhereTheTraceLeavesItsLine)
{
    struct Case {
        const char* name;
        bool sharp;     // the drop within one point, not over the pulse
        double noise;   // deviation of the line's noise
        int32_t kind;
        int32_t start;  // as the runs gave it
        int32_t expected;
        int32_t tolerance;
    };
    constexpr int32_t kLoss = CAutoSearchEventMarker::kLossStep;
    const Case cases[] = {
        {"spread drop, start 15 points early", false, 15, kLoss, 3985, 3999, 2},
        {"spread drop, start a pulse early", false, 15, kLoss, 3960, 3999, 2},
        {"sharp drop, start 15 points early", true, 15, kLoss, 3985, 3999, 1},
        {"start already right", false, 15, kLoss, 3999, 3999, 1},
        {"start more than a pulse early", false, 15, kLoss, 3950, 3950, 0},
        {"drop within the line's noise", false, 150, kLoss, 3985, 3985, 0},
        {"reflection", false, 15, CAutoSearchEventMarker::kReflective, 3985, 3985, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyntheticTrace trace(8000, 30000, -1.2);
        if (c.sharp) {
            trace.Step(4000, 600);
        } else {
            trace.SpreadStep(4000, 600, 40);
        }
        Load(trace.Noise(c.noise, 9).Points(), 1000, 12500);
        ASSERT_EQ(engine.GetPulseSamples(), 40);
        SetList({{{c.kind, 3000, c.start, c.start, 4045, 4500}, 6}});
        engine.MoveLossStarts();
        const auto list = ReadList();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_NEAR(list[0].event.start, c.expected, c.tolerance);
        EXPECT_EQ(list[0].event.end, 4045);
    }
}

// The whole search on a fibre whose losses are spread over the pulse finds
// each within a few points of where the trace leaves its line.
TEST_F(KM5500PassesTest, SearchStartsSpreadLossesWhereTheTraceLeavesItsLine)
{
    Load(SyntheticTrace(12000, 32000, -1.2)
             .RoundReflection(0, 12000, 4, 60)
             .SpreadStep(4000, 600, 40)
             .SpreadStep(7000, 400, 40)
             .RoundReflection(10000, 8000, 4, 40)
             .Level(10040, 11999, 2000)
             .Noise(15, 72)
             .Points(),
         1000, 12500);
    ASSERT_TRUE(engine.SearchEvents());
    const auto found = Found();
    for (const int32_t at : {3999, 6999}) {
        const bool near = std::any_of(found.begin(), found.end(), [&](const CAutoSearchEventMarker& e) {
            return e.GetKind() == CAutoSearchEventMarker::kLossStep && std::abs(e.GetEventStart() - at) <= 3;
        });
        std::string list;
        for (const CAutoSearchEventMarker& e : found) {
            list += " " + std::to_string(e.GetKind()) + "@" + std::to_string(e.GetEventStart());
        }
        EXPECT_TRUE(near) << "loss at " << at << ";" << list;
    }
}

TEST_F(KM5500PassesTest, ExtremaSearchEndsAtTheEndReflection)
{
    Load(SyntheticTrace(8000, 30000, -1)
             .RoundReflection(0, 12000, 4, 60)
             .RoundReflection(2000, 1500, 4, 30)
             .Step(2000, 800)
             .RoundReflection(5000, 8000, 4, 40)
             .Level(5040, 7999, 1500)
             .Noise(15, 5)
             .Points(),
         100, 10000);
    EXPECT_TRUE(engine.SearchEventsByExtrema());
    EXPECT_NEAR(engine.GetFiberEndMarker()->GetEventStart(), 5000, 5);
    EXPECT_GT(engine.GetFiberStartIndex(), 0);
    for (const CAutoSearchEventMarker& e : Found()) {
        EXPECT_LE(e.GetEventStart(), 5000);
    }
}

TEST_F(KM5500PassesTest, FailingPassLeavesTheResetResults)
{
    Load({}, 100, 10000);
    EXPECT_FALSE(engine.SearchEvents());
    EXPECT_FALSE(engine.SearchEventsByExtrema());
    EXPECT_FALSE(engine.SearchLargeEvents());
    EXPECT_TRUE(Found().empty());
}

} // namespace
