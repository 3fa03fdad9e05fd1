// Batch mode's report runs over relabelled public samples: the start of the
// application object and the report road up to the first PDF, and one report
// run over 20 traces.

#include "fileio/SorRelabel.h"
#include "fileio/SorSupParams.h"
#include "platform/os/HostPath.h"
#include "shell/DirectReportRoad.h"
#include "shell/LumidocApp.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBatchBenchTraces = 20;

// A fresh user folder with 20 relabelled traces in "src" and an "out" folder;
// "" when the samples are absent.
std::string MakeBatchBenchFolder()
{
    const std::filesystem::path samples = std::filesystem::path(LUMIDOC_TESTDATA_DIR) / "sor";
    std::string pattern = (std::filesystem::temp_directory_path() / "lumidoc-batch-bench-XXXXXX").string();
    const std::string home = mkdtemp(pattern.data());
    setenv("LUMIDOC_HOME", home.c_str(), 1);
    std::filesystem::create_directories(home + "/src");
    std::filesystem::create_directories(home + "/out");
    const char* names[] = {"trace-a.SOR", "trace-b.SOR"};
    for (int i = 0; i < kBatchBenchTraces; ++i) {
        std::ifstream input(samples / names[i % 2], std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
        std::vector<uint8_t> out;
        if (!RelabelSorSupplier(bytes, kSorMakerCompanyName, out)) {
            return {};
        }
        std::ofstream(home + "/src/T" + std::to_string(100 + i) + ".SOR", std::ios::binary)
            .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    }
    return home;
}

std::string BatchBenchPath(const std::string& host)
{
    std::string path;
    lumidoc::os::ToInstrumentPath(host, path);
    return path;
}

// From a new application object and report road to the first PDF.
void BM_StartToFirstPdf(benchmark::State& state)
{
    const std::string home = MakeBatchBenchFolder();
    if (home.empty()) {
        state.SkipWithError("public sample SOR files absent");
        return;
    }
    for (auto _ : state) {
        CDirectReportRoad road;
        CLumidocApp app;
        road.Attach(app.bridge);
        std::strcpy(app.PresetInUse().pdfFolder, (home + "/out").c_str());
        app.bridge.SetPresetInUse(&app.PresetInUse());
        app.bridge.EnterReportFileMode();
        if (app.bridge.RunReportJob(BatchBenchPath(home + "/src"), {"T100.SOR"}, BatchBenchPath(home + "/out")) != 0) {
            state.SkipWithError("the report run failed");
            break;
        }
        app.bridge.SetRequestRoad(nullptr);
    }
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_StartToFirstPdf)->Unit(benchmark::kMillisecond);

// One report run over 20 traces.
void BM_TwentyReportsInOneRun(benchmark::State& state)
{
    const std::string home = MakeBatchBenchFolder();
    if (home.empty()) {
        state.SkipWithError("public sample SOR files absent");
        return;
    }
    CLumidocApp app;
    GetDirectReportRoad().Attach(app.bridge);
    std::strcpy(app.PresetInUse().pdfFolder, (home + "/out").c_str());
    app.bridge.SetPresetInUse(&app.PresetInUse());
    app.bridge.EnterReportFileMode();
    std::vector<std::string> names;
    for (int i = 0; i < kBatchBenchTraces; ++i) {
        names.push_back("T" + std::to_string(100 + i) + ".SOR");
    }
    for (auto _ : state) {
        if (app.bridge.RunReportJob(BatchBenchPath(home + "/src"), names, BatchBenchPath(home + "/out")) != 0) {
            state.SkipWithError("the report run failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatchBenchTraces);
    app.bridge.SetRequestRoad(nullptr);
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_TwentyReportsInOneRun)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
