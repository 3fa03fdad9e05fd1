// The acquisition data filter and the acquisition fibre-end search on
// 256,000-point synthetic traces with seeded noise.

#include "analysis/filters/AcquisitionDataFilter.h"
#include "analysis/search/EndSearch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int32_t kBenchPoints = 256000;
constexpr int32_t kBenchFiberEnd = 200000;

std::vector<uint32_t> MakeLinearTrace()
{
    std::mt19937 random(11);
    std::normal_distribution<double> noise(0, 400);
    std::vector<uint32_t> points(kBenchPoints);
    for (int32_t i = 0; i < kBenchPoints; ++i) {
        const double signal = i < kBenchFiberEnd ? 4.0e8 * std::exp(-i / 60000.0) : 3000.0;
        points[static_cast<size_t>(i)] = static_cast<uint32_t>(std::max(0.0, signal + noise(random)));
    }
    return points;
}

std::vector<uint16_t> MakeLevelTrace()
{
    std::mt19937 random(12);
    std::normal_distribution<double> noise(0, 40);
    std::vector<uint16_t> points(kBenchPoints);
    for (int32_t i = 0; i < kBenchPoints; ++i) {
        const double level = i < kBenchFiberEnd ? 40000 - 0.1 * i : 6000 + std::fabs(noise(random)) * 20;
        points[static_cast<size_t>(i)] = static_cast<uint16_t>(std::clamp(level + noise(random), 0.0, 65535.0));
    }
    return points;
}

// A 64-point epsilon window (1000 ns at sampling value 500) and a 64-point
// median (service-mode override).
void BM_AcquisitionFilterApply(benchmark::State& state)
{
    static const std::vector<uint32_t> trace = MakeLinearTrace();
    static const std::vector<uint32_t> extra(kBenchPoints, 1);
    const auto filter = std::make_unique<CAcquisitionDataFilter>();
    filter->Reset();
    FilterServiceSettings service;
    service.serviceMode = 1;
    service.epsilonFactor = 0.0;
    service.medianWindowOverride = 64;
    filter->SetServiceSettings(service);
    filter->SetData(trace.data());
    filter->SetPointCount(kBenchPoints);
    filter->SetExtraData(extra.data());
    filter->SetExtraValue(2048);
    filter->SetWavelength(1550);
    filter->SetPulseWidth(1000);
    filter->SetAttenuation(0);
    filter->SetSamplingInterval(500);
    filter->SetAverageCount(4096);
    filter->SetFilterKind(0);
    filter->SetBaseEpsilon(2000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(filter->Apply(100));
    }
}
BENCHMARK(BM_AcquisitionFilterApply)->Unit(benchmark::kMillisecond);

void BM_EndSearch(benchmark::State& state)
{
    static const std::vector<uint16_t> trace = MakeLevelTrace();
    const auto search = std::make_unique<CEndSearch>();
    for (auto _ : state) {
        search->Reset();
        search->SetData(trace.data());
        search->SetPointCount(kBenchPoints);
        search->SetAttenuation(0);
        search->SetWavelength(1550);
        search->SetPulseWidth(static_cast<int32_t>(state.range(0)));
        search->SetSamplingInterval(static_cast<int32_t>(state.range(1)));
        benchmark::DoNotOptimize(search->Search());
    }
}
BENCHMARK(BM_EndSearch)->Args({1000, 250})->Args({100, 50})->Args({10000, 1000})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
