#pragma once
// The shell over the report road in its own process: the instrument
// application started once for the test program (its user folder lives as
// long as the program, which ends without static destructors while the tasks
// run), a fresh folder per test with "src" and "out", an application object
// whose preset in use writes into "out", and a watcher of every request it
// posts. Samples are the public SOR files relabelled as the maker's.

#include "support/grams/file/FileGramWorld.h"
#include "support/shell/ShellTestSupport.h"

#include "params/FileAreaResult.h"
#include "params/GramFunctionRequest.h"
#include "params/ReportJobWords.h"
#include "platform/os/HostPath.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/ReportJobSignal.h"
#include "report/compose/PdfPageManagerInstance.h"
#include "app/startup/MenuTaskReady.h"
#include "app/startup/StartFirmware.h"
#include "platform/os/Os.h"
#include "shell/LumidocApp.h"
#include "shell/PdfPageManagerForAppli.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace shelltest {

struct RoadRequest {
    int32_t area;
    uint16_t function;
    uint32_t value;
    uint8_t jobStartFlag;
    uint8_t jobEndFlag;
};

// Removes the application's user folder and ends the test program as soon as
// its result is known.
class ReportRoadProgramEnd final : public ::testing::EmptyTestEventListener {
public:
    explicit ReportRoadProgramEnd(std::string home) : home_(std::move(home)) {}

private:
    void OnTestProgramEnd(const ::testing::UnitTest& unit) override
    {
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
        std::fflush(nullptr);
        lumidoc::os::EndProcess(unit.Passed() ? 0 : 1);
    }

    std::string home_;
};

// The region of "SYSTEM.INI" the instrument application of the test program
// started in ("" before it starts).
inline std::string& ReportRoadRegion()
{
    static std::string region;
    return region;
}

// Starts the instrument application once for the test program, in a user
// folder of its own whose "SYSTEM.INI" names the region (the first call's
// region holds for the program); true when the menu task became ready.
inline bool StartReportRoadApplication(const char* region = "HE")
{
    static const bool ready = [region] {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumidoc-road-XXXXXX").string();
        const char* home = mkdtemp(pattern.data());
        if (home == nullptr) {
            return false;
        }
        setenv("LUMIDOC_HOME", home, 1);
        ::testing::UnitTest::GetInstance()->listeners().Append(new ReportRoadProgramEnd(home));
        // As the program's own start finds it beside the program.
        lumidoc::test::WriteShellHostFile(std::string(home) + "/SYSTEM.INI",
                                          std::string("[SPEC]\r\nLANGUAGE=") + region + "\r\n");
        ReportRoadRegion() = region;
        UseQuickStartUp();
        StartFirmware();
        const bool started = WaitMenuTaskReady(10000);
        // As batch mode and the window do once the application is ready.
        RegisterPcDrives();
        return started;
    }();
    return ready;
}

class ReportRoadWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartReportRoadApplication(Region()));
        if (ReportRoadRegion() != Region()) {
            GTEST_SKIP() << "the test program's instrument runs in region " << ReportRoadRegion()
                         << "; run this test on its own (as ctest does)";
        }
        folder_ = std::make_unique<lumidoc::util::test::TempFolder>();
        std::filesystem::create_directories(folder_->Host("src"));
        std::filesystem::create_directories(folder_->Host("out"));
        app_ = std::make_unique<CLumidocApp>();
        InstallPdfPageManagerForAppli(app_->bridge);
        // Watch every request on its way into the instrument.
        app_->bridge.SetRequestWatcher([this](const GramFunctionRequest& request) {
            requests_.push_back({request.area, request.Function16(), request.GetValue32(), JobStartFlag.load(),
                                 JobEndFlag.load()});
        });
        app_->PresetInUse().SetDefaults();
        std::strcpy(app_->PresetInUse().pdfFolder, folder_->Host("out").c_str());
        app_->bridge.SetPresetInUse(&app_->PresetInUse());
        GetInstrumentStatus().SetFileOperationPending(false);
        // As the window's first command and batch mode do before any run.
        app_->bridge.EnterReportFileMode();
        requests_.clear();
        JobStartFlag.store(1);
        JobEndFlag.store(1);
    }
    void TearDown() override
    {
        if (app_) {
            app_->bridge.SetRequestWatcher(nullptr);
        }
        app_.reset();
        folder_.reset();
    }

    // The region of the instrument the test needs.
    virtual const char* Region() const { return "HE"; }

    // A relabelled sample (or the unrelabelled foreign one) at "relative".
    bool AddSample(const std::string& relative, const std::string& sample = "trace-a.SOR",
                   const char* supplier = kSorMakerCompanyName)
    {
        std::filesystem::create_directories(std::filesystem::path(folder_->Host(relative)).parent_path());
        return filegramtest::WriteSample(sample, folder_->Host(relative), supplier);
    }
    std::string Source() const { return folder_->Path("src"); }
    std::string Pdf() const { return folder_->Path("out"); }
    bool PdfWritten(const std::string& name) const { return std::filesystem::exists(folder_->Host("out/" + name)); }
    int CountFunction(uint16_t function) const
    {
        int count = 0;
        for (const RoadRequest& request : requests_) {
            count += request.area == kAreaFile && request.function == function ? 1 : 0;
        }
        return count;
    }
    std::vector<RoadRequest> Function66Requests() const
    {
        std::vector<RoadRequest> out;
        for (const RoadRequest& request : requests_) {
            if (request.area == kAreaFile && request.function == 66) {
                out.push_back(request);
            }
        }
        return out;
    }
    // The file task tells the end of its run after the last report: waits
    // for it (at most 10 s).
    static bool FileOperationEnds()
    {
        return lumidoc::status::WaitForReportJob([] { return !GetInstrumentStatus().IsFileOperationPending(); },
                                                 std::chrono::seconds(10));
    }
    CPdfPageManagerForAppli& Composer() { return *dynamic_cast<CPdfPageManagerForAppli*>(GetPdfPageManager()); }

    std::unique_ptr<lumidoc::util::test::TempFolder> folder_;
    std::unique_ptr<CLumidocApp> app_;
    std::vector<RoadRequest> requests_;
};

} // namespace shelltest

#define SKIP_WITHOUT_ROAD_SAMPLE(call)                                                                                 \
    if (!(call)) {                                                                                                     \
        GTEST_SKIP() << "public sample SOR files absent";                                                              \
    }
