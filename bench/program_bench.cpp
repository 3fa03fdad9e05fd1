// The program lumidoc run as a user runs it, on relabelled public samples:
// from the process's start to its end for one trace (cold start to the first
// PDF), 40 traces in one call, the same 40 traces one process each, 1,000
// traces in one call, and the newfstatat calls of a report beside 40 and
// beside 1,000 files. The counters give reports a second, CPU seconds a
// report and the peak resident set of the children (ru_maxrss).
//
// Every child runs on one core: the lowest of the cores this program may use
// (`taskset -c N program_bench` picks it). LUMIDOC_BENCH_PROGRAM runs another
// build of lumidoc (an older one, for figures to set beside these). The
// system-call counts need strace (tools/bench-packages.txt).

#include "fileio/sor/SorRelabel.h"
#include "fileio/sor/SorSupParams.h"

#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kProgramBenchTraces = 40;
constexpr int kProgramBenchBigFolder = 1000;
// The calls of one report: those of a call with this many more traces,
// less those of a call with one, shared out.
constexpr int kSystemCallReports = 10;

struct ProgramRun {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    long peakKilobytes = 0;
};

std::string ProgramPath()
{
    const char* other = std::getenv("LUMIDOC_BENCH_PROGRAM");
    return other != nullptr && other[0] != '\0' ? other : LUMIDOC_PROGRAM;
}

// A fresh folder with the relabelled traces in "src" (T100.SOR ...); "" when
// the samples are absent.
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
    std::vector<uint8_t> relabelled[5];
    for (int k = 0; k < 5; ++k) {
        std::ifstream input(samples / names[k], std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
        if (bytes.empty() || !RelabelSorSupplier(bytes, kSorMakerCompanyName, relabelled[k])) {
            std::filesystem::remove_all(home);
            return {};
        }
    }
    for (int i = 0; i < traces; ++i) {
        const std::vector<uint8_t>& out = relabelled[i % 5];
        std::ofstream(home + "/src/T" + std::to_string(100 + i) + ".SOR", std::ios::binary)
            .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    }
    return home;
}

// The lowest core this program may run on.
int FirstAllowedCore()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        for (int core = 0; core < CPU_SETSIZE; ++core) {
            if (CPU_ISSET(core, &allowed)) {
                return core;
            }
        }
    }
    return -1;
}

// Runs lumidoc (behind `wrapper`, when given) on traces first.. of the
// folder with a fresh user folder (its own settings and documents folder),
// as a user would from a shell, on one core.
ProgramRun RunLumidoc(const std::string& home, int first, int count, std::vector<std::string> wrapper = {})
{
    const std::string user = home + "/user-" + std::to_string(first);
    std::filesystem::remove_all(user);
    std::filesystem::create_directories(user);
    std::vector<std::string> arguments = std::move(wrapper);
    arguments.push_back(ProgramPath());
    for (int i = first; i < first + count; ++i) {
        arguments.push_back(home + "/src/T" + std::to_string(100 + i) + ".SOR");
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    const int core = FirstAllowedCore();
    ProgramRun run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (core >= 0) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(core, &one);
            sched_setaffinity(0, sizeof one, &one);
        }
        setenv("LUMIDOC_HOME", user.c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (user + "/Documents").c_str(), 1);
        if (std::freopen("/dev/null", "w", stdout) == nullptr) {
            _exit(127);
        }
        execvp(argv[0], argv.data());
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
    std::filesystem::remove_all(user);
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

// 1,000 traces in one call: the peak memory set beside the 40's.
void BM_ProgramThousandTracesOneCall(benchmark::State& state)
{
    RunProgramBench(state, kProgramBenchBigFolder, kProgramBenchBigFolder);
}
BENCHMARK(BM_ProgramThousandTracesOneCall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The newfstatat calls strace counted in one call; -1 when it could not.
long CountStatCalls(const std::string& home, int count)
{
    const std::string counts = home + "/strace-" + std::to_string(count) + ".txt";
    const ProgramRun run =
        RunLumidoc(home, 0, count, {"strace", "-f", "-c", "-e", "trace=newfstatat", "-o", counts});
    if (!run.ok) {
        return -1;
    }
    std::ifstream input(counts);
    std::string line;
    while (std::getline(input, line)) {
        std::istringstream words(line);
        std::vector<std::string> fields{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
        if (fields.size() >= 5 && fields.back() == "newfstatat") {
            return std::stol(fields[3]);
        }
    }
    return 0;
}

// newfstatat calls of one report (those of 11 traces in one call less those
// of 1, shared out) when the traces' folder holds `state.range(0)` files,
// and of a whole call of one trace (its start included).
void BM_ProgramStatCallsPerReport(benchmark::State& state)
{
    const int files = static_cast<int>(state.range(0));
    const std::string home = MakeProgramBenchFolder(files);
    if (home.empty()) {
        state.SkipWithError("public sample SOR files absent");
        return;
    }
    long one = 0;
    long more = 0;
    for (auto _ : state) {
        one = CountStatCalls(home, 1);
        more = CountStatCalls(home, 1 + kSystemCallReports);
        if (one < 0 || more < 0) {
            state.SkipWithError("strace or lumidoc failed (strace: tools/bench-packages.txt)");
            break;
        }
    }
    state.counters["newfstatat_per_report"] = static_cast<double>(more - one) / kSystemCallReports;
    state.counters["newfstatat_one_trace_call"] = static_cast<double>(one);
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_ProgramStatCallsPerReport)
    ->Arg(kProgramBenchTraces)
    ->Arg(kProgramBenchBigFolder)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
