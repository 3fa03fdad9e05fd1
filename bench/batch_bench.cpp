// Batch mode's report runs over relabelled public samples: the start of the
// instrument application up to the first PDF, and one report run over 20
// traces. The application starts once per process.

#include "fileio/sor/SorRelabel.h"
#include "fileio/sor/SorSupParams.h"
#include "platform/os/HostPath.h"
#include "app/startup/MenuTaskReady.h"
#include "app/startup/StartFirmware.h"
#include "platform/os/Os.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/ReportJobSignal.h"
#include "shell/LumidocApp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kBatchBenchTraces = 20;

// The folders the benchmarks made; removed when the process ends.
std::vector<std::string>& BatchBenchFolders()
{
    static std::vector<std::string> folders;
    return folders;
}

// A fresh user folder with 20 relabelled traces in "src" and an "out" folder;
// "" when the samples are absent.
std::string MakeBatchBenchFolder()
{
    const std::filesystem::path samples = std::filesystem::path(LUMIDOC_TESTDATA_DIR) / "sor";
    std::string pattern = (std::filesystem::temp_directory_path() / "lumidoc-batch-bench-XXXXXX").string();
    const std::string home = mkdtemp(pattern.data());
    BatchBenchFolders().push_back(home);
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

// The process's application object, started once; the preset writes into
// "out" of the bench folder.
CLumidocApp& StartBenchApplication(const std::string& home)
{
    static CLumidocApp* app = [&home] {
        auto* started = new CLumidocApp;
        UseQuickStartUp();
        started->StartFirmware();
        WaitMenuTaskReady(10000);
        std::strcpy(started->PresetInUse().pdfFolder, (home + "/out").c_str());
        started->bridge.SetPresetInUse(&started->PresetInUse());
        started->bridge.EnterReportFileMode();
        return started;
    }();
    return *app;
}

// A run ends when the file task has told its end (as batch mode waits).
bool WaitForBenchRunEnd()
{
    return lumidoc::status::WaitForReportJob([] { return !GetInstrumentStatus().IsFileOperationPending(); },
                                             std::chrono::seconds(60));
}

// From the start of the instrument application to the first PDF.
void BM_StartToFirstPdf(benchmark::State& state)
{
    const std::string home = MakeBatchBenchFolder();
    if (home.empty()) {
        state.SkipWithError("public sample SOR files absent");
        return;
    }
    for (auto _ : state) {
        CLumidocApp& app = StartBenchApplication(home);
        if (app.bridge.RunReportJob(BatchBenchPath(home + "/src"), {"T100.SOR"}, BatchBenchPath(home + "/out")) != 0 ||
            !WaitForBenchRunEnd()) {
            state.SkipWithError("the report run failed");
            break;
        }
    }
}
BENCHMARK(BM_StartToFirstPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// One report run over 20 traces.
void BM_TwentyReportsInOneRun(benchmark::State& state)
{
    const std::string home = MakeBatchBenchFolder();
    if (home.empty()) {
        state.SkipWithError("public sample SOR files absent");
        return;
    }
    CLumidocApp& app = StartBenchApplication(home);
    std::strcpy(app.PresetInUse().pdfFolder, (home + "/out").c_str());
    std::vector<std::string> names;
    for (int i = 0; i < kBatchBenchTraces; ++i) {
        names.push_back("T" + std::to_string(100 + i) + ".SOR");
    }
    for (auto _ : state) {
        if (app.bridge.RunReportJob(BatchBenchPath(home + "/src"), names, BatchBenchPath(home + "/out")) != 0 ||
            !WaitForBenchRunEnd()) {
            state.SkipWithError("the report run failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatchBenchTraces);
}
BENCHMARK(BM_TwentyReportsInOneRun)->Unit(benchmark::kMillisecond);

} // namespace

// The instrument application's tasks run until the process ends: it ends
// without static destructors, which the tasks may still use.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::string& folder : BatchBenchFolders()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::fflush(nullptr);
    lumidoc::os::EndProcess(0);
}
