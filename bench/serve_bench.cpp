// `lumidoc --serve` after a flood: a client logs in, sends one message of n
// undefined headers and goes; the time until the next client is logged in.
// Each executed unit's error is shown on the instrument (the first 64 units
// run, the rest are dropped with one "Too much data" error).

#include "support/shell/serve/ServedInstrument.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <string>

namespace {

using remote_test::RemoteFramedClient;
using serve_test::ServedInstrument;

constexpr int kServeBenchStartMs = 60000;
constexpr int kServeBenchStopMs = 10000;
constexpr int32_t kServeBenchReadMs = 30000;

void BM_ServeNextLoginAfterAFlood(benchmark::State& state)
{
    ServedInstrument instrument;
    const uint16_t port = instrument.Serve(kServeBenchStartMs);
    if (port == 0) {
        state.SkipWithError("lumidoc --serve did not start");
        return;
    }
    std::string flood = "FOO";
    for (int64_t i = 1; i < state.range(0); ++i) {
        flood += ";FOO";
    }
    for (auto _ : state) {
        state.PauseTiming();
        {
            RemoteFramedClient flooding(port, kServeBenchReadMs);
            if (!flooding.LogInByCram(serve_test::kServeUser, serve_test::kServePassword)) {
                state.SkipWithError("flooding client not logged in");
                break;
            }
            flooding.Send(flood);
        }
        state.ResumeTiming();
        RemoteFramedClient next(port, kServeBenchReadMs);
        if (!next.LogInByCram(serve_test::kServeUser, serve_test::kServePassword)) {
            state.SkipWithError("next client not logged in");
            break;
        }
    }
    instrument.Stop(SIGTERM, kServeBenchStopMs);
}
BENCHMARK(BM_ServeNextLoginAfterAFlood)
    ->Arg(1)
    ->Arg(64)
    ->Arg(100000)
    ->Iterations(10)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
