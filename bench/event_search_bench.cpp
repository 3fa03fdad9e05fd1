// The older-generation event search on synthetic 256,000-point traces: a
// launch reflection, a fibre with 20 events, an end reflection and a noise
// floor, with seeded noise.

#include "analysis/search/AutoSearch.h"
#include "analysis/search/AutoSearchKM5500.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int32_t kPoints = 256000;
constexpr int32_t kFiberEnd = 200000;

std::vector<uint16_t> MakeTrace()
{
    std::vector<double> level(kPoints);
    for (int32_t i = 0; i < kPoints; ++i) {
        level[static_cast<size_t>(i)] = 40000 - 0.1 * i;
    }
    const auto bump = [&](int32_t at, double height, int32_t width) {
        for (int32_t k = 0; k < width; ++k) {
            level[static_cast<size_t>(at + k)] += height * (width - k) / width;
        }
    };
    bump(0, 15000, 200);
    for (int32_t e = 1; e <= 20; ++e) {
        const int32_t at = e * 9000;
        if (e % 2 == 0) {
            bump(at, 3000, 60);
        } else {
            for (int32_t i = at; i < kPoints; ++i) {
                level[static_cast<size_t>(i)] -= 500;
            }
        }
    }
    bump(kFiberEnd, 8000, 80);
    std::mt19937 random(5);
    std::normal_distribution<double> noise(0, 30);
    std::vector<uint16_t> points(kPoints);
    for (int32_t i = 0; i < kPoints; ++i) {
        const double floor = 2000 + std::fabs(noise(random)) * 10;
        const double value = i >= kFiberEnd + 80 ? floor : level[static_cast<size_t>(i)] + noise(random);
        points[static_cast<size_t>(i)] = static_cast<uint16_t>(std::clamp(value, 0.0, 65535.0));
    }
    return points;
}

// Arguments: pulse width (ns), sampling value, unit code (0: none, 1: a
// unit of class 1, whose table gives the widest smoothing windows).
void BM_PrepareAndSmooth(benchmark::State& state)
{
    static const std::vector<uint16_t> trace = MakeTrace();
    static const auto engine = std::make_unique<CAutoSearchKM5500>();
    engine->Reset(); // selects table C; the unit code chooses again
    engine->SetUnitCode(state.range(2) == 1 ? "OTDR_A" : "");
    engine->SetDataPoints(trace.data());
    engine->SetDataPointCount(kPoints);
    engine->SetWavelength(1310);
    engine->SetBackscatterCoefficient(-80000);
    engine->SetPulseWidth(static_cast<int32_t>(state.range(0)));
    engine->SetSamplingInterval(static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        const bool prepared = engine->PrepareSearch();
        const bool smoothed = engine->BuildSmoothedTrace(trace.data(), kFiberEnd + 40);
        benchmark::DoNotOptimize(prepared && smoothed);
    }
    state.counters["pulse_samples"] = engine->GetPulseSamples();
    state.counters["smoothing_window"] = engine->SmoothingWindow();
}

BENCHMARK(BM_PrepareAndSmooth)
    ->Args({1000, 10000, 0})
    ->Args({100, 10000, 0})
    ->Args({3, 250, 0})
    ->Args({3, 250, 1})
    ->Unit(benchmark::kMillisecond);

// The three passes through the search driver. Arguments: pass (0 full,
// 1 extrema, 2 large events), pulse width (ns), sampling value.
void BM_SearchPass(benchmark::State& state)
{
    static const std::vector<uint16_t> trace = MakeTrace();
    static const auto driver = std::make_unique<CAutoSearch>();
    driver->Reset();
    driver->SetUnitCode("");
    driver->SetDataPoints(trace.data());
    driver->SetDataPointCount(kPoints);
    driver->SetWavelength(1310);
    driver->SetBackscatterCoefficient(-80000);
    driver->SetPulseWidth(static_cast<int32_t>(state.range(1)));
    driver->SetSamplingInterval(static_cast<int32_t>(state.range(2)));
    const int64_t pass = state.range(0);
    for (auto _ : state) {
        const bool done = pass == 0   ? driver->SearchEvents()
                          : pass == 1 ? driver->SearchEventsByExtrema()
                                      : driver->SearchLargeEvents();
        benchmark::DoNotOptimize(done);
    }
    std::array<CAutoSearchEventMarker, IAutoSearch::kMaxFoundEvents> found{};
    int32_t count = 0;
    driver->CopyFoundEvents(found.data(), count);
    state.counters["found_events"] = count;
    state.counters["fiber_end"] = driver->GetFiberEndMarker()->GetEventStart();
}

BENCHMARK(BM_SearchPass)
    ->Args({0, 1000, 10000})
    ->Args({0, 100, 10000})
    ->Args({1, 1000, 10000})
    ->Args({1, 100, 10000})
    ->Args({2, 1000, 10000})
    ->Args({2, 100, 10000})
    ->Args({0, 3, 250})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
