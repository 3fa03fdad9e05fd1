#pragma once
// The shell over the report road in its own process: a fresh user folder
// (LUMIDOC_HOME) with "src" and "out" folders, an application object whose
// preset in use writes into "out", and a road of its own whose requests the
// test can watch. Samples are the public SOR files relabelled as the maker's.

#include "../grams/file/FileGramWorld.h"
#include "ShellTestSupport.h"

#include "params/FileAreaResult.h"
#include "params/GramFunctionRequest.h"
#include "params/ReportJobWords.h"
#include "platform/os/HostPath.h"
#include "platform/status/InstrumentStatus.h"
#include "report/compose/PdfPageManagerInstance.h"
#include "shell/DirectReportRoad.h"
#include "shell/LumidocApp.h"
#include "shell/PdfPageManagerForAppli.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace shelltest {

struct RoadRequest {
    int32_t area;
    uint16_t function;
    uint32_t value;
    uint8_t jobStartFlag;
    uint8_t jobEndFlag;
};

class ReportRoadWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::make_unique<lumidoc::util::test::TempFolder>();
        std::filesystem::create_directories(folder_->Host("src"));
        std::filesystem::create_directories(folder_->Host("out"));
        lumidoc::test::ClearGramKinds();
        road_ = std::make_unique<CDirectReportRoad>();
        app_ = std::make_unique<CLumidocApp>();
        road_->Attach(app_->bridge);
        // Watch every request on its way into the road.
        app_->bridge.SetRequestRoad([this](GramFunctionRequest& request) {
            requests_.push_back({request.area, request.Function16(), request.GetValue32(), JobStartFlag.load(),
                                 JobEndFlag.load()});
            road_->Run(request);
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
        app_->bridge.SetRequestRoad(nullptr);
        app_.reset();
        road_.reset();
        SetPdfPageManagerFactory(nullptr);
        lumidoc::test::ClearGramKinds();
        folder_.reset();
    }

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
    CPdfPageManagerForAppli& Composer() { return *dynamic_cast<CPdfPageManagerForAppli*>(GetPdfPageManager()); }

    std::unique_ptr<lumidoc::util::test::TempFolder> folder_;
    std::unique_ptr<CDirectReportRoad> road_;
    std::unique_ptr<CLumidocApp> app_;
    std::vector<RoadRequest> requests_;
};

} // namespace shelltest

#define SKIP_WITHOUT_ROAD_SAMPLE(call)                                                                                 \
    if (!(call)) {                                                                                                     \
        GTEST_SKIP() << "public sample SOR files absent";                                                              \
    }
