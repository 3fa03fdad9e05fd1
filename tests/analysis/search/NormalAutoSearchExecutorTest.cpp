// The full-resolution executor: fine run patterns, fine event extraction
// with its noise and power tests, and the passes of a full run.

#include "analysis/search/NormalAutoSearchExecutor.h"

#include "ExecutorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace analysistest;

class NormalExecutorTest : public ::testing::Test {
protected:
    // A fresh executor on the points; its smoothed trace is the points
    // themselves unless told otherwise.
    void Load(std::vector<uint16_t> trace, int32_t e, CAutoSearchExecutorParameters p, bool smoothed = true)
    {
        points = std::move(trace);
        noise.assign(points.size(), 10);
        p.data = points.data();
        p.count = static_cast<int32_t>(points.size());
        p.noise = noise.data();
        p.noiseReady = 1;
        parameters = p;
        end = FiberEndAt(e);
        executor = std::make_unique<CNormalAutoSearchExecutor>(b.sections.data(), b.runs.data(), b.copy.data(),
                                                               smoothed ? points.data() : nullptr, b.coarse.data());
        ASSERT_TRUE(executor->SetParameters(0, b.candidates.data(), end, parameters));
    }
    void Load(std::vector<uint16_t> trace, int32_t e, int32_t ps = 16, int32_t pulse = 100, int32_t sampling = 10000)
    {
        const std::vector<uint16_t> shape = trace;
        Load(std::move(trace), e, ExecutorParameters(shape, ps, pulse, sampling));
    }

    // Slope signals and fine runs from the start to the fibre end, then the
    // fine candidates (strict set).
    std::vector<Graded> FineEvents(int32_t rise = 30, int32_t fall = 30)
    {
        EXPECT_TRUE(executor->Prepare(end, b.slope.data(), b.curvature.data()));
        const int32_t bg = executor->GetBackgroundSlope();
        executor->ResetRunList();
        EXPECT_TRUE(executor->SegmentRuns(b.slope.data(), b.curvature.data(), bg + rise, std::abs(bg) + fall, 12, 0,
                                          end.GetEventStart(), 0, false, 7, false));
        const int32_t count = executor->BuildFineEvents(0, true);
        std::vector<Graded> events;
        for (int32_t i = 0; i < count; ++i) {
            events.push_back(ReadCandidate(b.candidates[static_cast<size_t>(i)]));
        }
        return events;
    }
    static int32_t Reflections(const std::vector<Graded>& events)
    {
        return static_cast<int32_t>(std::count_if(events.begin(), events.end(), [](const Graded& g) {
            return g.event.kind == CAutoSearchEventMarker::kReflective;
        }));
    }

    ExecutorBuffers& b = SharedExecutorBuffers();
    std::vector<uint16_t> points;
    std::vector<uint16_t> noise;
    CAutoSearchExecutorParameters parameters;
    CAutoSearchEventDetailMarker end;
    std::unique_ptr<CNormalAutoSearchExecutor> executor;
};

TEST_F(NormalExecutorTest, StrictGainPatternEndsAtALongFlatRun)
{
    Load(SyntheticTrace(400, 20000, 0).Points(), 380);
    WriteRuns(b.runs, {{1, 100, 110}, {7, 111, 200}});
    int32_t start = -1;
    int32_t stop = -1;
    EXPECT_EQ(executor->MatchFineGainPattern(0, start, stop, true), 1);
    EXPECT_EQ(start, 100);
    EXPECT_EQ(stop, 111);
}

TEST_F(NormalExecutorTest, FineReflectivePatternEndsWhereItsFallEnds)
{
    // Rise, top and fall from point 100 (ps 16: the fall must end within 5
    // pulses). A fall still running when the runs end (the fine pass cuts
    // only the coarse event's points) ends with them.
    struct Case {
        std::vector<SlopeRun> runs;
        int32_t answer;
        int32_t end;
    };
    const Case cases[] = {
        {{{1, 100, 104}, {2, 105, 108}, {3, 109, 112}, {4, 113, 120}, {7, 121, 300}}, 3, 120},
        {{{1, 100, 104}, {2, 105, 108}, {3, 109, 112}, {6, 113, 130}}, 3, 130},
        {{{1, 100, 104}, {2, 105, 108}, {3, 109, 112}, {6, 113, 300}, {4, 301, 310}}, 0, -1},
    };
    Load(SyntheticTrace(400, 20000, 0).Points(), 380);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer * 1000 + c.end);
        WriteRuns(b.runs, c.runs);
        int32_t start = -1;
        int32_t stop = -1;
        EXPECT_EQ(executor->MatchFineReflectivePattern(0, start, stop, true), c.answer);
        if (c.answer > 0) {
            EXPECT_EQ(start, 100);
            EXPECT_EQ(stop, c.end);
        }
    }
}

TEST_F(NormalExecutorTest, ALowReflectionNeedsARiseOfOneDecibel)
{
    // At 1000 ns a rise of 250 is enough above 16 dB; at 16 dB and below
    // it takes 1000.
    struct Case {
        double level, rise;
        int32_t reflections;
    };
    for (const Case c : {Case{16000, 900, 0}, Case{16000, 1100, 1}, Case{20000, 400, 1}, Case{20000, 200, 0}}) {
        Load(SyntheticTrace(600, c.level, 0).Reflection(300, c.rise, 4, 16).Points(), 580, 16, 1000);
        EXPECT_EQ(Reflections(FineEvents()), c.reflections) << c.level << " " << c.rise;
    }
}

TEST_F(NormalExecutorTest, PowerTestOnlyFromFiveHundredNanosecondsAndExtraValueTwo)
{
    // N0 is 0 at 4096 averages; a peak beyond 48 dB fails the power test.
    struct Case {
        int32_t pulse, extraC, reflections;
    };
    for (const Case c : {Case{500, 2, 0}, Case{499, 2, 1}, Case{500, 1, 1}}) {
        std::vector<uint16_t> trace = SyntheticTrace(600, 20000, 0).Reflection(300, 29000, 4, 16).Points();
        CAutoSearchExecutorParameters p = ExecutorParameters(trace, 16, c.pulse);
        p.averageCount = 4096;
        p.extraValueC = c.extraC;
        Load(std::move(trace), 580, p);
        EXPECT_EQ(Reflections(FineEvents()), c.reflections) << c.pulse << " " << c.extraC;
    }
}

TEST_F(NormalExecutorTest, PowerTestTakesLevelsBelowTheNoiseLevel)
{
    // 64 averages: N0 = 9030; start and end lie below it (offset clamped to 0).
    std::vector<uint16_t> trace = SyntheticTrace(600, 8000, 0).Reflection(300, 12000, 4, 16).Points();
    CAutoSearchExecutorParameters p = ExecutorParameters(trace, 16, 1000);
    p.averageCount = 64;
    p.extraValueC = 4;
    Load(std::move(trace), 580, p);
    EXPECT_EQ(Reflections(FineEvents()), 1);
}

TEST_F(NormalExecutorTest, AReflectionAboveTheSmoothedLevelIsSignificant)
{
    std::vector<uint16_t> trace = SyntheticTrace(400, 20000, 0).Reflection(200, 100, 4, 8).Points();
    trace[197] = 20600; // a high point before the start
    CAutoSearchEventDetailMarker event = FiberEndAt(199, CAutoSearchEventMarker::kReflective);
    event.SetPeakIndex(203);
    event.SetEventEnd(212);
    Load(trace, 380);
    EXPECT_TRUE(executor->IsReflectionSignificant(event));
    Load(trace, 380, ExecutorParameters(trace, 16), false);
    EXPECT_FALSE(executor->IsReflectionSignificant(event));

    // Near the trace's start only the points inside the trace count.
    event.SetEventStart(3);
    event.SetPeakIndex(203);
    EXPECT_TRUE(executor->IsReflectionSignificant(event));
    event.SetEventStart(-1);
    EXPECT_FALSE(executor->IsReflectionSignificant(event));
    // Without the noise array nothing is significant.
    CAutoSearchExecutorParameters p = ExecutorParameters(trace, 16);
    executor->SetParameters(0, b.candidates.data(), end, p);
    event.SetEventStart(199);
    EXPECT_FALSE(executor->IsReflectionSignificant(event));
}

TEST_F(NormalExecutorTest, AReflectionAtTheStartRefinesInsideTheTrace)
{
    // The pattern's start lies within a pulse of point 0.
    Load(SyntheticTrace(600, 20000, 0).Reflection(5, 3000, 4, 16).Points(), 580);
    const std::vector<Graded> events = FineEvents();
    ASSERT_EQ(Reflections(events), 1);
    EXPECT_GE(events[0].event.start, 0);
    EXPECT_LE(events[0].event.start, 5);
}

// A fibre with a reflection at a third and a loss step at two thirds of it.
std::vector<uint16_t> FibreWithEvents(int32_t count)
{
    return SyntheticTrace(count, 28000, -1)
        .Reflection(count / 3, 3000, 4, 16)
        .Step(count * 2 / 3, 800)
        .Noise(5, 7)
        .Points();
}

TEST_F(NormalExecutorTest, AShortTraceRunsOnlyTheFirstAndTheFinePass)
{
    // The third pass saves the slope signal into the copy buffer.
    struct Case {
        int32_t sampling;
        bool farPasses;
    };
    for (const Case c : {Case{1000, false}, Case{1100, true}}) {
        std::fill(b.copy.begin(), b.copy.end(), 12345);
        Load(FibreWithEvents(1000), 900, 16, 100, c.sampling);
        ASSERT_TRUE(executor->RunFull(0, end, b.candidates.data(), b.slope.data(), b.curvature.data(), parameters,
                                      false));
        EXPECT_EQ(std::any_of(b.copy.begin(), b.copy.end(), [](int32_t v) { return v != 12345; }), c.farPasses)
            << c.sampling;
    }
}

TEST_F(NormalExecutorTest, NoEventStartsWithoutSignal)
{
    for (uint32_t seed = 1; seed < 4; ++seed) {
        for (const int32_t count : {1000, 3000}) {
            // No signal at the start and in a stretch in the middle.
            std::vector<uint16_t> trace = SyntheticTrace(count, 25000, -1)
                                              .Zero(0, 9)
                                              .Reflection(500, 2000, 4, 16)
                                              .Zero(700, 799)
                                              .Noise(3, seed)
                                              .Points();
            Load(trace, count - 100, 16, 100, 1000);
            ASSERT_TRUE(executor->RunFull(0, end, b.candidates.data(), b.slope.data(), b.curvature.data(), parameters,
                                          false));
            const std::vector<Graded> result = ReadList(b.candidates.data());
            EXPECT_FALSE(result.empty());
            for (const Graded& g : result) {
                EXPECT_NE(trace[static_cast<size_t>(std::clamp(g.event.start, 0, count - 1))], 0) << g;
            }
        }
    }
}

TEST_F(NormalExecutorTest, TheFinePassAddsOnlyCertainCoarseEvents)
{
    // A 0.05 dB loss at 1500 that the coarse thresholds pass over.
    const std::vector<uint16_t> trace = SyntheticTrace(3000, 28000, -1)
                                            .Reflection(1000, 3000, 4, 16)
                                            .Step(1500, 50)
                                            .Step(2000, 800)
                                            .Noise(3, 2)
                                            .Points();
    const auto& fine = CAutoSearchExecutor::FineThresholds(1310, 100);
    const auto lossNear1500 = [](const std::vector<Graded>& list) {
        return std::any_of(list.begin(), list.end(), [](const Graded& g) {
            return g.event.kind == CAutoSearchEventMarker::kLossStep && std::abs(g.event.start - 1500) <= 16;
        });
    };
    for (const int32_t grade : {3, 6}) {
        Load(trace, 2500);
        ASSERT_TRUE(executor->Prepare(end, b.slope.data(), b.curvature.data()));
        ASSERT_TRUE(executor->SearchFirstPass(b.slope.data(), b.curvature.data(), end,
                                              executor->GetBackgroundSlope(), false));
        const std::vector<Graded> before = ReadList(executor->FoundList());
        ASSERT_FALSE(lossNear1500(before));
        FillList(b.coarse.data(), {{{CAutoSearchEventMarker::kReflective, 0, 1000, 1004, 1020, -1}, grade},
                                   {{CAutoSearchEventMarker::kLossStep, 1020, 1490, 1490, 1520, 1536}, grade}});
        executor->SectionThresholds(end, fine);
        executor->FinePass(end, fine);
        const std::vector<Graded> after = ReadList(executor->FoundList());
        if (grade == 3) {
            EXPECT_EQ(after, before);
        } else {
            EXPECT_TRUE(lossNear1500(after));
        }
        EXPECT_TRUE(executor->SecondList()[0].IsEmpty());
    }
}

TEST_F(NormalExecutorTest, AStrongReflectionAtTheStartSwallowsTheLossBehindIt)
{
    // 12 dB at the start; a 0.2 dB loss 5 points (less than half a pulse)
    // behind its end.
    Load(SyntheticTrace(3000, 20000, -1).Reflection(0, 12000, 3, 20).Step(28, 200).Noise(3, 1).Points(), 2500);
    ASSERT_TRUE(executor->RunFull(0, end, b.candidates.data(), b.slope.data(), b.curvature.data(), parameters, false));
    const std::vector<Graded> result = ReadList(b.candidates.data());
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].event.kind, CAutoSearchEventMarker::kReflective);
    EXPECT_GE(result[0].event.end, 28);
}

TEST_F(NormalExecutorTest, FindsTheEventsOfAFibre)
{
    Load(FibreWithEvents(3000), 2500);
    ASSERT_TRUE(executor->RunFull(0, end, b.candidates.data(), b.slope.data(), b.curvature.data(), parameters, false));
    const std::vector<Graded> result = ReadList(b.candidates.data());
    const auto near = [&](int32_t kind, int32_t at) {
        return std::any_of(result.begin(), result.end(), [&](const Graded& g) {
            return g.event.kind == kind && std::abs(g.event.start - at) <= 16;
        });
    };
    EXPECT_TRUE(near(CAutoSearchEventMarker::kReflective, 1000));
    EXPECT_TRUE(near(CAutoSearchEventMarker::kLossStep, 2000));
}

} // namespace
