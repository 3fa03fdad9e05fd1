#include "ExecutorTestSupport.h"
#include "analysis/DecimateAutoSearchExecutor.h"
#include "analysis/NormalAutoSearchExecutor.h"
#include <gtest/gtest.h>
#include <iostream>
#include <map>
using namespace analysistest;

TEST(ScratchExecutor, Explore)
{
    ExecutorBuffers& b = SharedExecutorBuffers();
    auto points = SyntheticTrace(8000, 30000, -2).Reflection(3000, 3000, 4, 16).Step(5000, 500).Reflection(7000, 8000, 4, 16).Zero(7020, 7999).Noise(15, 3).Points();
    auto p = ExecutorParameters(points, 16, 100, 10000, 1310);
    auto end = FiberEndAt(7000, 0);
    end.SetPeakIndex(7004);
    end.SetEventEnd(7019);
    {
        auto d = std::make_unique<CDecimateAutoSearchExecutor>(b.sections.data(), b.runs.data(), b.result.data());
        bool ok = d->RunFull(0, end, b.candidates.data(), b.slope.data(), b.curvature.data(), p, false);
        std::cout << "decimate " << ok << " bg " << d->GetBackgroundSlope() << "\n";
        for (auto& g : ReadList(b.result.data())) std::cout << "  " << g << "\n";
        std::cout << "  end " << ReadCandidate(end) << "\n";
    }
    for (int i = 0; i < 101; ++i) b.coarse[i] = b.result[i];
    for (auto& c : b.candidates) c.Reset();
    {
        auto n = std::make_unique<CNormalAutoSearchExecutor>(b.sections.data(), b.runs.data(), b.copy.data(), nullptr, b.coarse.data());
        bool ok = n->RunFull(0, end, b.candidates.data(), b.slope.data(), b.curvature.data(), p, false);
        std::cout << "normal " << ok << " bg " << n->GetBackgroundSlope() << "\n";
        for (auto& g : ReadList(b.candidates.data())) std::cout << "  " << g << "\n";
    }
}
TEST(ScratchExecutor, Background)
{
    ExecutorBuffers& b = SharedExecutorBuffers();
    auto points = SyntheticTrace(8000, 30000, -2).Noise(15, 3).Points();
    auto p = ExecutorParameters(points, 16, 100, 10000, 1310);
    auto end = FiberEndAt(7000, 0);
    auto n = std::make_unique<CNormalAutoSearchExecutor>(b.sections.data(), b.runs.data(), b.copy.data(), nullptr, b.coarse.data());
    n->SetParameters(0, b.candidates.data(), end, p);
    bool ok = n->Prepare(end, b.slope.data(), b.curvature.data());
    std::cout << ok << " bg " << n->GetBackgroundSlope() << " slope " << b.slope[100] << " " << b.slope[200] << " " << b.slope[7020] << "\n";
}
TEST(ScratchExecutor, Histogram)
{
    ExecutorBuffers& b = SharedExecutorBuffers();
    auto points = SyntheticTrace(8000, 30000, -2).Noise(15, 3).Points();
    auto p = ExecutorParameters(points, 16, 100, 10000, 1310);
    auto end = FiberEndAt(7000, 0);
    auto n = std::make_unique<CNormalAutoSearchExecutor>(b.sections.data(), b.runs.data(), b.copy.data(), nullptr, b.coarse.data());
    n->SetParameters(0, b.candidates.data(), end, p);
    n->Prepare(end, b.slope.data(), b.curvature.data());
    std::map<int,int> h; for (int j = 0; j < 7016; ++j) h[b.slope[j]]++;
    for (auto [k,v] : h) if (k > -30 && k < 15) std::cout << k << ":" << v << " ";
    std::cout << "\n";
}
static void RunNormal(const std::vector<uint16_t>& points, int32_t ps, int32_t pulse, int32_t sv, int32_t endAt, const char* name)
{
    ExecutorBuffers& b = SharedExecutorBuffers();
    auto p = ExecutorParameters(points, ps, pulse, sv, 1310);
    auto end = FiberEndAt(endAt, 0);
    auto n = std::make_unique<CNormalAutoSearchExecutor>(b.sections.data(), b.runs.data(), b.copy.data(), nullptr, b.coarse.data());
    bool ok = n->RunFull(0, end, b.candidates.data(), b.slope.data(), b.curvature.data(), p, false);
    std::cout << name << " " << ok << " bg " << n->GetBackgroundSlope() << "\n";
    for (auto& g : ReadList(b.candidates.data())) std::cout << "  " << g << " L" << points[std::max(0,g.event.start)] << "\n";
}
TEST(ScratchExecutor, Cases)
{
    // 12 dB reflection at the start, small loss within half a pulse
    auto a = SyntheticTrace(3000, 20000, -1).Reflection(0, 12000, 3, 20).Step(28, 200).Noise(3, 1).Points();
    RunNormal(a, 16, 100, 10000, 2500, "12dB");
    auto z = SyntheticTrace(3000, 25000, -1).Zero(0, 199).Reflection(1000, 2000, 4, 16).Noise(3, 2).Points();
    RunNormal(z, 16, 100, 1000, 2500, "zeros-long");
    auto zs = SyntheticTrace(1000, 25000, -1).Zero(0, 199).Reflection(500, 2000, 4, 16).Noise(3, 2).Points();
    RunNormal(zs, 16, 100, 1000, 900, "zeros-short");
}
TEST(ScratchExecutor, FirstPass)
{
    ExecutorBuffers& b = SharedExecutorBuffers();
    auto points = SyntheticTrace(1000, 25000, -1).Zero(0, 199).Reflection(500, 2000, 4, 16).Noise(3, 2).Points();
    auto p = ExecutorParameters(points, 16, 100, 1000, 1310);
    auto end = FiberEndAt(900, 0);
    auto n = std::make_unique<CNormalAutoSearchExecutor>(b.sections.data(), b.runs.data(), b.copy.data(), nullptr, b.coarse.data());
    n->SetParameters(0, b.candidates.data(), end, p);
    n->Prepare(end, b.slope.data(), b.curvature.data());
    std::cout << "bg " << n->GetBackgroundSlope() << "\n";
    n->SegmentByZones(end, false);
    for (auto r : ReadSlopeRuns(b.runs.data())) std::cout << r << " ";
    std::cout << "\n";
    n->JoinShortRuns();
    for (auto r : ReadSlopeRuns(b.runs.data())) std::cout << r << " ";
    std::cout << "\n";
    int c = n->BuildCoarseEvents(false, false);
    for (int i = 0; i < c; ++i) std::cout << ReadCandidate(b.candidates[i]) << "\n";
}
TEST(ScratchExecutor, Zeros)
{
    for (uint32_t seed = 1; seed < 6; ++seed) {
    auto z = SyntheticTrace(3000, 25000, -1).Zero(0, 9).Reflection(1000, 2000, 4, 16).Noise(3, seed).Points();
    RunNormal(z, 16, 100, 1000, 2500, "zeros-long");
    auto zs = SyntheticTrace(1000, 25000, -1).Zero(0, 9).Reflection(500, 2000, 4, 16).Noise(3, seed).Points();
    RunNormal(zs, 16, 100, 1000, 900, "zeros-short");
    auto zm = SyntheticTrace(3000, 25000, -1).Zero(1500, 1599).Reflection(1000, 2000, 4, 16).Noise(3, seed).Points();
    RunNormal(zm, 16, 100, 1000, 2500, "zeros-mid");
    }
}
