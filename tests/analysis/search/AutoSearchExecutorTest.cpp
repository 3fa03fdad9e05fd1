// The executor base: slope signals, background slope, run segmentation,
// coarse event extraction and the copy into the found list.

#include "analysis/search/AutoSearchExecutor.h"

#include "ExecutorTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace analysistest;

// Each test either computes or writes the runs and candidates it reads, since the buffers come by
// reference from outside the fixture and are not emptied here.
class ExecutorBaseTest : public ::testing::Test {
protected:
    // Hands the points to a fresh executor with pulse samples 16 and the
    // fibre end at e.
    void Load(std::vector<uint16_t> trace, int32_t e, int32_t ps = 16)
    {
        // Moving the trace into a member keeps the samples alive for the calls a test makes after
        // Load has returned.
        points = std::move(trace);
        end = FiberEndAt(e);
        executor = std::make_unique<CAutoSearchExecutor>(b.sections.data(), b.runs.data());
        // A failed ASSERT in this helper only leaves Load; the test body that called it still goes
        // on.
        ASSERT_TRUE(executor->SetParameters(0, b.candidates.data(), end, ExecutorParameters(points, ps)));
    }

    ExecutorBuffers& b = SharedExecutorBuffers();
    std::vector<uint16_t> points;
    CAutoSearchEventDetailMarker end;
    std::unique_ptr<CAutoSearchExecutor> executor;
};

TEST_F(ExecutorBaseTest, AStepDownGivesFlatFallingFlat)
{
    Load(SyntheticTrace(400, 20000, 0).Step(200, 1000).Points(), 380);
    ASSERT_TRUE(executor->Prepare(end, b.slope.data(), b.curvature.data()));
    EXPECT_EQ(executor->GetBackgroundSlope(), 0);
    // The range 0 .. 380 excludes its last index, which is why the final run ends at 379.
    ASSERT_TRUE(executor->SegmentRuns(b.slope.data(), b.curvature.data(), 100, 100, 99999, 0, 380, 0, false, 7, false));
    const std::vector<SlopeRun> runs = ReadSlopeRuns(b.runs.data());
    ASSERT_EQ(runs.size(), 3u);
    // Class 7 is flat, 6 falling and 5 rising, here and in the run lists written by hand further
    // down.
    EXPECT_EQ(runs[0].slopeClass, 7);
    EXPECT_EQ(runs[1].slopeClass, 6);
    EXPECT_EQ(runs[2].slopeClass, 7);
    // The falling run has to begin before the step at 200 and reach it; its exact bounds are left
    // open.
    EXPECT_LT(runs[1].first, 200);
    EXPECT_GE(runs[1].last, 200);
    EXPECT_EQ(runs[2].last, 379);
}

TEST_F(ExecutorBaseTest, AFlatRangeGivesNoRuns)
{
    Load(SyntheticTrace(400, 20000, 0).Noise(5, 3).Points(), 380);
    ASSERT_TRUE(executor->Prepare(end, b.slope.data(), b.curvature.data()));
    // A planted run proves that SegmentRuns empties the table. A range that is flat throughout
    // gives no run at all, not a single flat one.
    b.runs[0].SetClass(5);
    ASSERT_TRUE(executor->SegmentRuns(b.slope.data(), b.curvature.data(), 100, 100, 99999, 0, 380, 0, false, 7, false));
    EXPECT_TRUE(ReadSlopeRuns(b.runs.data()).empty());
}

TEST_F(ExecutorBaseTest, BackgroundIsZeroWithoutAValueInItsRange)
{
    // Rising by 20 a point: every slope value is 80.
    Load(SyntheticTrace(400, 20000, 20).Points(), 380);
    ASSERT_TRUE(executor->Prepare(end, b.slope.data(), b.curvature.data()));
    // The slope value is four times the change per point: 4 x 20 = 80. That lies above 10, the top
    // of the range the background is taken from, so the background falls back to 0.
    EXPECT_EQ(b.slope[100], 80);
    EXPECT_EQ(executor->GetBackgroundSlope(), 0);

    // The most frequent value of -1999 .. 10 wins otherwise.
    Load(SyntheticTrace(400, 30000, -3).Points(), 380);
    ASSERT_TRUE(executor->Prepare(end, b.slope.data(), b.curvature.data()));
    // 4 x -3 = -12 lies inside the range and is the slope along the whole fibre, so it wins.
    EXPECT_EQ(executor->GetBackgroundSlope(), -12);
}

TEST_F(ExecutorBaseTest, SegmentRunsRefusesAnEmptyRange)
{
    Load(SyntheticTrace(400, 20000, 0).Step(200, 1000).Points(), 380);
    ASSERT_TRUE(executor->Prepare(end, b.slope.data(), b.curvature.data()));
    WriteRuns(b.runs, {{5, 1, 2}});
    // Equal, reversed, negative and zero-length bounds are all refused before the table is
    // touched, so the planted run is still there afterwards.
    for (auto [first, last] : {std::pair{100, 100}, std::pair{200, 100}, std::pair{-1, 100}, std::pair{0, 0}}) {
        EXPECT_FALSE(executor->SegmentRuns(b.slope.data(), b.curvature.data(), 100, 100, 99999, first, last, 0, false,
                                           7, false));
        EXPECT_EQ(ReadSlopeRuns(b.runs.data()), (std::vector<SlopeRun>{{5, 1, 2}}));
    }
}

TEST_F(ExecutorBaseTest, PrepareRefusesARangeOutsideTheTrace)
{
    // The first refusal below has its search end at -20 + 16 = -4, before the start index 0.
    Load(SyntheticTrace(400, 20000, 0).Points(), 380);
    // The search end (fibre end + pulse samples) before the start index.
    EXPECT_FALSE(executor->Prepare(FiberEndAt(-20), b.slope.data(), b.curvature.data()));
    // Even a refused call leaves the no-signal value in the first slope entry.
    EXPECT_EQ(b.slope[0], CAutoSearchExecutor::kNoSignalValue);
    // Index 399 is a valid point, but the search end 380 + 16 = 396 lies before it.
    ASSERT_TRUE(executor->SetParameters(399, b.candidates.data(), end, ExecutorParameters(points, 16)));
    EXPECT_FALSE(executor->Prepare(end, b.slope.data(), b.curvature.data()));
    // Start 400 is one past the last point. The search end 398 + 16 = 414 lies behind it, so here
    // the length of the trace is what causes the refusal.
    ASSERT_TRUE(executor->SetParameters(400, b.candidates.data(), end, ExecutorParameters(points, 16)));
    EXPECT_FALSE(executor->Prepare(FiberEndAt(398), b.slope.data(), b.curvature.data()));
}

// A flat fibre at 20 dB with a 0.3 dB reflection on 100 .. 119.
std::vector<uint16_t> SmallReflection()
{
    // Four points rise (100 .. 103) and sixteen fall (104 .. 119), which are the bounds the
    // hand-written runs use.
    return SyntheticTrace(300, 20000, 0).Reflection(100, 300, 4, 16).Points();
}

TEST_F(ExecutorBaseTest, FlatRiseFallFlatIsOneReflection)
{
    Load(SmallReflection(), 280);
    // Writing the runs by hand tests the event extraction apart from the segmentation. The peak is
    // the last point of the rising run, the event end is the first point of the closing flat run,
    // and the left line starts where the first flat run does.
    WriteRuns(b.runs, {{7, 0, 99}, {5, 100, 103}, {6, 104, 119}, {7, 120, 279}});
    ASSERT_EQ(executor->BuildCoarseEvents(false, false), 1);
    const Graded c = ReadCandidate(b.candidates[0]);
    EXPECT_EQ(c.event.kind, CAutoSearchEventMarker::kReflective);
    EXPECT_EQ(c.event.peak, 103);
    EXPECT_EQ(c.event.end, 120);
    EXPECT_LE(c.event.start, 99);
    EXPECT_EQ(c.event.left, 0);
}

TEST_F(ExecutorBaseTest, RiseThenFallIsAReflectionWithoutFibreOnlyWhenStrict)
{
    Load(SmallReflection(), 280);
    WriteRuns(b.runs, {{5, 100, 103}, {6, 104, 119}});
    // Without flat runs on either side the event takes its bounds from the rise and the fall
    // themselves, 100 and 119, where the flat runs gave 99 at the latest and 120. The second flag
    // decides: with it false the same runs give nothing.
    ASSERT_EQ(executor->BuildCoarseEvents(true, true), 1);
    const Graded c = ReadCandidate(b.candidates[0]);
    EXPECT_EQ(c.event.kind, CAutoSearchEventMarker::kReflectiveWithoutSection);
    EXPECT_EQ(c.event.start, 100);
    EXPECT_EQ(c.event.end, 119);
    EXPECT_EQ(c.event.peak, 103);

    EXPECT_EQ(executor->BuildCoarseEvents(true, false), 0);
    EXPECT_EQ(executor->BuildCoarseEvents(false, false), 0);
}

TEST_F(ExecutorBaseTest, ALossStepNeedsALevelDifferenceOfTen)
{
    // The two values sit on either side of the limit: a difference of 9 is dropped and 10 is kept.
    for (const int32_t loss : {9, 10}) {
        Load(SyntheticTrace(300, 20000, 0).Step(100, loss).Points(), 280);
        WriteRuns(b.runs, {{7, 0, 99}, {6, 100, 103}, {7, 104, 279}});
        const int32_t count = executor->BuildCoarseEvents(false, false);
        if (loss == 9) {
            EXPECT_EQ(count, 0);
        } else {
            ASSERT_EQ(count, 1);
            // Start and peak are the last point of the first flat run, the end is the first point
            // of the second one, and the right line end is 104 + 16 pulse samples = 120.
            EXPECT_EQ(ReadCandidate(b.candidates[0]),
                      (Graded{{CAutoSearchEventMarker::kLossStep, 0, 99, 99, 104, 120}, 0}));
        }
    }
}

TEST_F(ExecutorBaseTest, CopyModeZeroDropsALossBeforeAReflection)
{
    Load(SyntheticTrace(1000, 20000, 0).Points(), 900);
    const int32_t loss = CAutoSearchEventMarker::kLossStep;
    const int32_t reflective = CAutoSearchEventMarker::kReflective;
    // Not the first: the loss goes, the reflection takes its place.
    FillList(b.candidates.data(), {{{loss, 0, 100, 100, 110, 126}, 0},
                                   {{loss, 110, 200, 200, 210, 226}, 0},
                                   {{reflective, 210, 205, 208, 230, -1}, 0}});
    // The reflection starts at 205, inside the loss at 200 .. 210. It keeps its own left value of
    // 210 when the loss goes. Copied events get grade 6, and the candidate list is emptied behind
    // them.
    ASSERT_TRUE(executor->CopyCandidates(3, end, 0));
    EXPECT_EQ(ReadList(executor->FoundList()), (std::vector<Graded>{{{loss, 0, 100, 100, 110, 126}, 6},
                                                                    {{reflective, 210, 205, 208, 230, -1}, 6}}));
    EXPECT_TRUE(b.candidates[0].IsEmpty());

    // The first one stays.
    FillList(b.candidates.data(), {{{loss, 0, 100, 100, 110, 126}, 0}, {{reflective, 110, 105, 108, 130, -1}, 0}});
    // Here the loss is also overlapped, 105 against an end of 110, but as the first in the list it
    // is kept.
    ASSERT_TRUE(executor->CopyCandidates(2, end, 0));
    EXPECT_EQ(ReadList(executor->FoundList()).size(), 2u);
}

TEST_F(ExecutorBaseTest, CopyDropsCandidatesBeyondTheFibreEnd)
{
    Load(SyntheticTrace(1000, 20000, 0).Points(), 500);
    const int32_t loss = CAutoSearchEventMarker::kLossStep;
    // The fibre end is at 500. The first candidate starts before it and has its end cut from 520
    // to 499, while its right line end 536 stays. The second starts at 600 and is dropped.
    FillList(b.candidates.data(), {{{loss, 0, 400, 400, 520, 536}, 0}, {{loss, 520, 600, 600, 610, 626}, 0}});
    ASSERT_TRUE(executor->CopyCandidates(2, end, 1));
    EXPECT_EQ(ReadList(executor->FoundList()), (std::vector<Graded>{{{loss, 0, 400, 400, 499, 536}, 6}}));
}

} // namespace
