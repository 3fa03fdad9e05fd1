// The decimating executor: the reduction to 500 columns, the search of the
// reduced trace, the mapping back and the filter of Complete; and every
// executor on degenerate traces.

#include "analysis/search/DecimateAutoSearchExecutor.h"
#include "analysis/search/NormalAutoSearchExecutor.h"

#include "ExecutorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace analysistest;

class DecimateExecutorTest : public ::testing::Test {
protected:
    void Make()
    {
        executor = std::make_unique<CDecimateAutoSearchExecutor>(b.sections.data(), b.runs.data(), b.result.data());
    }

    ExecutorBuffers& b = SharedExecutorBuffers();
    std::vector<uint16_t> points;
    CAutoSearchEventDetailMarker end;
    std::unique_ptr<CDecimateAutoSearchExecutor> executor;
};

TEST_F(DecimateExecutorTest, AFibreEndAt400GivesColumnsOfOnePoint)
{
    points = SyntheticTrace(1000, 25000, -2).Noise(20, 1).Points();
    end = FiberEndAt(400);
    Make();
    ASSERT_TRUE(executor->SetParameters(0, b.candidates.data(), end, ExecutorParameters(points, 16)));
    for (int32_t c = 0; c < CDecimateAutoSearchExecutor::kColumns; ++c) {
        ASSERT_EQ(executor->ColumnIndex(c), c);
    }
    EXPECT_EQ(end.GetEventStart(), 400);
    EXPECT_EQ(executor->GetParameters().count, CDecimateAutoSearchExecutor::kColumns);
    EXPECT_EQ(executor->GetParameters().pulseSamples, 10);
    EXPECT_EQ(executor->GetParameters().data[123], points[123]);
}

TEST_F(DecimateExecutorTest, ColumnsOfAShortTraceStayInsideIt)
{
    points = SyntheticTrace(300, 25000, -2).Points();
    for (const int32_t e : {250, 299, 1000}) {
        end = FiberEndAt(e);
        Make();
        ASSERT_TRUE(executor->SetParameters(0, b.candidates.data(), end, ExecutorParameters(points, 16)));
        for (int32_t c = 0; c < CDecimateAutoSearchExecutor::kColumns; ++c) {
            ASSERT_GE(executor->ColumnIndex(c), 0) << c;
            ASSERT_LE(executor->ColumnIndex(c), 299) << c;
        }
    }
}

TEST_F(DecimateExecutorTest, ColumnsSpreadOverTheFibre)
{
    points = SyntheticTrace(20000, 30000, -0.5).Points();
    end = FiberEndAt(10000);
    end.SetEventEnd(10050);
    Make();
    ASSERT_TRUE(executor->SetParameters(100, b.candidates.data(), end, ExecutorParameters(points, 16)));
    // Column c covers 20 c .. 20 c + 19.
    for (int32_t c = 0; c < CDecimateAutoSearchExecutor::kColumns; ++c) {
        ASSERT_GE(executor->ColumnIndex(c), 20 * c);
        ASSERT_LE(executor->ColumnIndex(c), 20 * c + 19);
    }
    EXPECT_EQ(end.GetEventStart(), 499);
    EXPECT_EQ(end.GetEventEnd(), 499);
    EXPECT_EQ(end.GetLeftLineStart(), 5);
    EXPECT_EQ(executor->GetStartIndex(), 5);
}

// A fibre of 20,000 points with a 4 dB reflection at 4000, a 1.5 dB loss
// at 9000 and a 3 dB reflection at 14000, its end at 18000.
std::vector<uint16_t> DecimateFibre()
{
    return SyntheticTrace(20000, 30000, -0.5)
        .Reflection(4000, 4000, 8, 32)
        .Step(9000, 1500)
        .Reflection(14000, 3000, 8, 32)
        .Noise(10, 5)
        .Points();
}

TEST_F(DecimateExecutorTest, FindsTheLargeEventsAndRestoresTheFibreEnd)
{
    points = DecimateFibre();
    end = FiberEndAt(18000);
    Make();
    ASSERT_TRUE(executor->RunFull(0, end, b.candidates.data(), b.slope.data(), b.curvature.data(),
                                  ExecutorParameters(points, 16, 100, 10000, 1310), false));
    EXPECT_EQ(ReadCandidate(end), ReadCandidate(FiberEndAt(18000)));
    EXPECT_TRUE(b.candidates[0].IsEmpty());
    const std::vector<Graded> result = ReadList(b.result.data());
    const auto near = [&](bool reflective, int32_t at) {
        return std::any_of(result.begin(), result.end(), [&](const Graded& g) {
            return (g.event.kind != CAutoSearchEventMarker::kLossStep) == reflective &&
                   std::abs(g.event.start - at) <= 40;
        });
    };
    EXPECT_TRUE(near(true, 4000));
    EXPECT_TRUE(near(false, 9000));
    EXPECT_TRUE(near(true, 14000));
    for (const Graded& g : result) {
        EXPECT_LT(g.event.start, 18000) << g;
    }
}

TEST_F(DecimateExecutorTest, At1490NanometresEveryEventIsGradeThreeWithoutSectionSearch)
{
    points = DecimateFibre();
    end = FiberEndAt(18000);
    Make();
    ASSERT_TRUE(executor->RunFull(0, end, b.candidates.data(), b.slope.data(), b.curvature.data(),
                                  ExecutorParameters(points, 16, 100, 10000, 1490), false));
    const std::vector<Graded> result = ReadList(b.result.data());
    ASSERT_FALSE(result.empty());
    for (const Graded& g : result) {
        EXPECT_EQ(g.grade, 3) << g;
    }
    // The section buffer was never written.
    EXPECT_TRUE(std::all_of(b.sections.begin(), b.sections.end(), [](uint8_t v) { return v == 0xFF; }));
}

TEST_F(DecimateExecutorTest, TheSectionSearchWritesItsRecords)
{
    points = DecimateFibre();
    end = FiberEndAt(18000);
    Make();
    ASSERT_TRUE(executor->SetParameters(0, b.candidates.data(), end, ExecutorParameters(points, 16)));
    ASSERT_TRUE(executor->Prepare(end, b.slope.data(), b.curvature.data()));
    ASSERT_TRUE(executor->Search(b.slope.data(), b.curvature.data(), end, executor->GetBackgroundSlope(), false));
    const CAutoSearchExecutor::SectionRecord first = executor->ReadSection(0);
    EXPECT_EQ(first.start, 0);
    EXPECT_GT(first.end, 0);
    EXPECT_LE(first.lower, first.upper);
}

TEST_F(DecimateExecutorTest, CompleteRemovesAWideLowReflection)
{
    points = SyntheticTrace(20000, 25000, -0.5).Reflection(5000, 300, 200, 200).Reflection(8000, 3000, 4, 16)
                 .Points();
    end = FiberEndAt(18000);
    Make();
    ASSERT_TRUE(executor->SetParameters(0, b.candidates.data(), end, ExecutorParameters(points, 16)));
    const int32_t reflective = CAutoSearchEventMarker::kReflective;
    // 0.3 dB over 25 pulses, grade 0; 3 dB over one pulse; an event beyond the end.
    FillList(b.result.data(), {{{reflective, 0, 5000, 5199, 5400, -1}, 0},
                               {{reflective, 5400, 8000, 8003, 8016, -1}, 0},
                               {{CAutoSearchEventMarker::kLossStep, 8016, 18500, 18500, 18510, 18526}, 6}});
    ASSERT_TRUE(executor->Complete(end));
    const std::vector<Graded> result = ReadList(b.result.data());
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].event.peak, 8003);
    EXPECT_EQ(end.GetEventStart(), 18000);
    EXPECT_EQ(executor->GetParameters().count, 20000);
}

// Every executor on traces with no usable shape: short, flat, saturated,
// without signal, with the fibre end at either end.
TEST(ExecutorDegenerateTest, NothingLeavesTheTraceOrItsBuffers)
{
    ExecutorBuffers& b = SharedExecutorBuffers();
    std::vector<std::vector<uint16_t>> traces;
    for (const int32_t count : {1, 2, 5, 40, 499, 501, 3000}) {
        traces.push_back(std::vector<uint16_t>(static_cast<size_t>(count), 20000));
        traces.push_back(std::vector<uint16_t>(static_cast<size_t>(count), 65535));
        traces.push_back(std::vector<uint16_t>(static_cast<size_t>(count), 0));
        traces.push_back(SyntheticTrace(count, 30000, -5).Noise(300, 3).Points());
    }
    for (const std::vector<uint16_t>& trace : traces) {
        const int32_t n = static_cast<int32_t>(trace.size());
        for (const int32_t e : {0, n - 1, n / 2}) {
            for (const int32_t wavelength : {1310, 1490}) {
                CAutoSearchExecutorParameters p = ExecutorParameters(trace, 16, 100, 10000, wavelength);
                std::vector<uint16_t> noise(trace.size(), 10);
                p.noise = noise.data();
                p.noiseReady = 1;
                CAutoSearchEventDetailMarker end = FiberEndAt(e, CAutoSearchEventMarker::kReflective);
                b.Clear();
                auto decimate =
                    std::make_unique<CDecimateAutoSearchExecutor>(b.sections.data(), b.runs.data(), b.result.data());
                decimate->RunFull(0, end, b.candidates.data(), b.slope.data(), b.curvature.data(), p, false);
                end = FiberEndAt(e, CAutoSearchEventMarker::kReflective);
                decimate->RunFull(0, end, b.candidates.data(), b.slope.data(), b.curvature.data(), p, true);
                for (const Graded& g : ReadList(b.result.data())) {
                    EXPECT_GE(g.event.start, 0) << n << " " << e;
                    EXPECT_LT(g.event.start, n) << n << " " << e;
                }
                b.coarse = b.result;
                end = FiberEndAt(e, CAutoSearchEventMarker::kReflective);
                auto normal = std::make_unique<CNormalAutoSearchExecutor>(b.sections.data(), b.runs.data(),
                                                                          b.copy.data(), trace.data(), b.coarse.data());
                normal->RunFull(0, end, b.candidates.data(), b.slope.data(), b.curvature.data(), p, false);
                normal->AddStrongReflections(b.result.data(), p.count, end);
                end = FiberEndAt(e, CAutoSearchEventMarker::kReflective);
                normal->RunFirstPass(0, end, b.candidates.data(), b.slope.data(), b.curvature.data(), p, false);
                for (const Graded& g : ReadList(b.candidates.data())) {
                    EXPECT_GE(g.event.start, 0) << n << " " << e;
                    EXPECT_LT(g.event.start, n) << n << " " << e;
                }
            }
        }
    }
}

} // namespace
