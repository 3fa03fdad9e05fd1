// The program lumidoc run as a user runs it, on relabelled public samples:
// from the process's start to its end for one trace (cold start to the first
// PDF), 40 traces in one call, and the same 40 traces one process each. The
// counters give reports a second, CPU seconds a report and the peak resident
// set of the children (ru_maxrss).

#include "fileio/sor/SorRelabel.h"
#include "fileio/sor/SorSupParams.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kProgramBenchTraces = 40;

struct ProgramRun {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    long peakKilobytes = 0;
};

// A fresh user folder with the relabelled traces in "src" (T100.SOR ...);
// "" when the samples are absent.
std::string MakeProgramBenchFolder(int traces)
{
    const std::filesystem::path samples = std::filesystem::path(LUMIDOC_TESTDATA_DIR) / "sor";
    std::string pattern = (std::filesystem::temp_directory_path() / "lumidoc-program-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    const std::string home = pattern;
    std::filesystem::create_directories(home + "/src");
    const char* names[] = {"trace-a.SOR", "trace-b.SOR", "trace-c.SOR", "trace-d.SOR", "trace-e.SOR"};
    for (int i = 0; i < traces; ++i) {
        std::ifstream input(samples / names[i % 5], std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
        std::vector<uint8_t> out;
        if (bytes.empty() || !RelabelSorSupplier(bytes, kSorMakerCompanyName, out)) {
            std::filesystem::remove_all(home);
            return {};
        }
        std::ofstream(home + "/src/T" + std::to_string(100 + i) + ".SOR", std::ios::binary)
            .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    }
    return home;
}

// Runs lumidoc on the traces with a fresh user folder (its own settings and
// documents folder), as a user would from a shell.
ProgramRun RunLumidoc(const std::string& home, int first, int count)
{
    const std::string user = home + "/user-" + std::to_string(first);
    std::filesystem::remove_all(user);
    std::filesystem::create_directories(user);
    std::vector<std::string> arguments = {LUMIDOC_PROGRAM};
    for (int i = first; i < first + count; ++i) {
        arguments.push_back(home + "/src/T" + std::to_string(100 + i) + ".SOR");
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    ProgramRun run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("LUMIDOC_HOME", user.c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (user + "/Documents").c_str(), 1);
        if (std::freopen("/dev/null", "w", stdout) == nullptr) {
            _exit(127);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) {
        return run;
    }
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

// Runs the processes of one iteration: `perProcess` traces each.
void RunProgramBench(benchmark::State& state, int traces, int perProcess)
{
    const std::string home = MakeProgramBenchFolder(traces);
    if (home.empty()) {
        state.SkipWithError("public sample SOR files absent");
        return;
    }
    double cpu = 0;
    long peak = 0;
    for (auto _ : state) {
        double wall = 0;
        for (int first = 0; first < traces; first += perProcess) {
            const ProgramRun run = RunLumidoc(home, first, perProcess);
            if (!run.ok) {
                state.SkipWithError("lumidoc failed");
                break;
            }
            wall += run.wallSeconds;
            cpu += run.cpuSeconds;
            peak = std::max(peak, run.peakKilobytes);
        }
        state.SetIterationTime(wall);
    }
    const double reports = static_cast<double>(state.iterations()) * traces;
    state.counters["reports_per_s"] = benchmark::Counter(reports, benchmark::Counter::kIsRate);
    state.counters["cpu_s_per_report"] = reports > 0 ? cpu / reports : 0;
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
    std::filesystem::remove_all(home);
}

// Cold start to the first PDF: one trace, process start to process end.
void BM_ProgramOneTrace(benchmark::State& state)
{
    RunProgramBench(state, 1, 1);
}
BENCHMARK(BM_ProgramOneTrace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// 40 traces in one call.
void BM_ProgramFortyTracesOneCall(benchmark::State& state)
{
    RunProgramBench(state, kProgramBenchTraces, kProgramBenchTraces);
}
BENCHMARK(BM_ProgramFortyTracesOneCall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The same 40 traces, one process each.
void BM_ProgramFortyTracesOneProcessEach(benchmark::State& state)
{
    RunProgramBench(state, kProgramBenchTraces, 1);
}
BENCHMARK(BM_ProgramFortyTracesOneProcessEach)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
