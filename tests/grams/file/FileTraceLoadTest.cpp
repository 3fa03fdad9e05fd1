// Loading a trace on one thread, as the file task does, while another
// thread reads the same live trace objects under the trace-data lock, as
// widget drawing does: the reader sees the trace before or after a load,
// never one half stored.

#include "support/grams/file/FileGramWorld.h"

#include "trace/managers/NormalWaveformManager.h"
#include "trace/markers/IEventList.h"
#include "trace/model/IWaveform.h"
#include "trace/model/TraceDataLock.h"
#include "trace/view/IWaveformViewer.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <ostream>
#include <thread>

namespace filegramtest {
namespace {

struct TraceState {
    int32_t wavelength = 0;
    int32_t points = 0;
    int32_t events = 0;
    int32_t master = 0;
    bool operator==(const TraceState&) const = default;
};

TraceState ReadTrace(const IWaveformViewer& viewer, const CNormalWaveformManager& manager)
{
    TraceState state;
    if (const IWaveform* trace = viewer.GetWaveform()) {
        state.wavelength = trace->GetWavelength();
        state.points = trace->GetDataPointCount();
    }
    if (const IEventList* events = viewer.GetEventList()) {
        state.events = events->GetEventCount();
    }
    state.master = manager.GetMasterIndex();
    return state;
}

struct LoaderCase {
    const char* what;
    // Loads the file on the container's File gram; 0 when loaded.
    std::function<int32_t(CFileFileGram&, const std::string& path, const char* name)> load;
    // The viewer the load fills (after a first load).
    std::function<IWaveformViewer*(CGramOfFile&)> viewer;
};

void PrintTo(const LoaderCase& loader, std::ostream* out)
{
    *out << loader.what;
}

class TraceLoadTest : public FileGramWorld, public ::testing::WithParamInterface<LoaderCase> {
protected:
    int32_t Load(const char* name)
    {
        return GetParam().load(File(), folder_->Path("src") + "/" + name, name);
    }
};

#define SKIP_WITHOUT_SAMPLES(call)                                                                                     \
    if (!(call)) {                                                                                                     \
        GTEST_SKIP() << "public sample SOR files absent";                                                              \
    }

TEST_P(TraceLoadTest, AReaderUnderTheTraceDataLockSeesOnlyWholeLoads)
{
    SKIP_WITHOUT_SAMPLES(AddSample("A.SOR", "trace-a.SOR") && AddSample("B.SOR", "trace-b.SOR"));
    CNormalWaveformManager& manager = *Container().GetNormalWaveformManager();
    ASSERT_EQ(Load("A.SOR"), 0);
    IWaveformViewer* viewer = GetParam().viewer(Container());
    ASSERT_NE(viewer, nullptr);
    const TraceState a = ReadTrace(*viewer, manager);
    ASSERT_EQ(Load("B.SOR"), 0);
    const TraceState b = ReadTrace(*viewer, manager);
    // Same wavelength, so both fill the same viewer; the counts tell them apart.
    ASSERT_EQ(GetParam().viewer(Container()), viewer);
    ASSERT_NE(a, b);

    constexpr int32_t kLoads = 40;
    std::atomic<bool> loading{true};
    std::atomic<int32_t> failedLoads{0};
    std::thread fileTask([&] {
        for (int32_t n = 0; n < kLoads; ++n) {
            if (Load(n % 2 == 0 ? "A.SOR" : "B.SOR") != 0) {
                failedLoads.fetch_add(1);
            }
        }
        loading.store(false);
    });
    int32_t reads = 0;
    int32_t halfLoaded = 0;
    while (loading.load()) {
        const std::lock_guard drawing(GetTraceDataLock());
        const TraceState seen = ReadTrace(*viewer, manager);
        halfLoaded += seen == a || seen == b ? 0 : 1;
        ++reads;
    }
    fileTask.join();
    EXPECT_EQ(failedLoads.load(), 0);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(halfLoaded, 0) << "of " << reads << " reads";
}

INSTANTIATE_TEST_SUITE_P(
    Loaders, TraceLoadTest,
    ::testing::Values(
        LoaderCase{"TraceFile",
                   [](CFileFileGram& file, const std::string& path, const char* name) {
                       return file.LoadTraceFile(path.c_str(), name, 1);
                   },
                   [](CGramOfFile& container) -> IWaveformViewer* {
                       return container.GetNormalWaveformManager()->GetMasterViewer(0);
                   }},
        LoaderCase{"Slot",
                   [](CFileFileGram& file, const std::string& path, const char* name) {
                       return file.LoadTraceIntoSlot(path.c_str(), 2, name);
                   },
                   [](CGramOfFile& container) { return container.GetWaveformViewerAt(2); }}),
    [](const ::testing::TestParamInfo<LoaderCase>& info) { return std::string(info.param.what); });

} // namespace
} // namespace filegramtest
