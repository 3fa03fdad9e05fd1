#include "shell/ReportJobs.h"

#include "params/ReportJobWords.h"
#include "platform/os/HostPath.h"
#include "platform/os/SpawnProgram.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/ReportJobSignal.h"
#include "platform/util/DirScan.h"
#include "platform/util/FileUtil.h"
#include "report/compose/PdfPageManagerInstance.h"
#include "shell/LumidocApp.h"
#include "shell/PdfPageManagerForAppli.h"
#include "shell/ShellFiles.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr int32_t kReportJobsInvalidTrace = 703;
constexpr int32_t kReportJobsInvalidTraceText = 4099;
constexpr size_t kReportJobsNameSize = 512;
constexpr uint16_t kReportJobsSorType = 1;
constexpr uint16_t kReportJobsFgmType = 21;

std::vector<std::string> ReportJobsGroup(const std::vector<std::string>& names, uint16_t traceType)
{
    std::vector<std::string> group;
    for (const std::string& name : names) {
        if (CInstrumentBridge::ReportTraceType(name) == traceType) {
            group.push_back(name);
        }
    }
    return group;
}

bool ReportJobsCanList(const std::string& instrumentPath)
{
    return !instrumentPath.empty() && lumidoc::util::DirOpen(instrumentPath.c_str()) != nullptr;
}

} // namespace

std::string GetShellPrintFolder()
{
    return (std::filesystem::path(lumidoc::os::UserFolder()) / "pdf").string();
}

int32_t PrintFolderPdfs(CInstrumentBridge& bridge, const std::string& folder)
{
    const std::string listed = ToShellInstrumentPath(folder);
    lumidoc::util::DirScanPtr scan = lumidoc::util::DirOpen(listed.c_str());
    if (!scan) {
        return 0;
    }
    int32_t printed = 0;
    char name[kReportJobsNameSize] = {};
    while (lumidoc::util::DirReadEntry(scan.get(), name, sizeof name) == 0) {
        const std::string path = folder + "/" + name;
        if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".PDF") == 0) {
            bridge.PrintPdfFile(path);
            ++printed;
        }
    }
    return printed;
}

CReportJobs::CReportJobs(CLumidocApp& app) : app_(app) {}

CReportJobs::~CReportJobs()
{
    Cancel();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void CReportJobs::PushSettingsOnce()
{
    if (settingsPushed == 0) {
        app_.PushLanguage();
        app_.bridge.EnterReportFileMode();
        settingsPushed = 1;
    }
}

std::string CReportJobs::OnMakeReportFile(const ReportJobFiles& files, ProgressPost post)
{
    PushSettingsOnce();
    if (running_.load()) {
        return "A report job is still running.";
    }
    jobMode.store(kMakeReports);
    if (files.checkedNames.empty()) {
        return "Select SOR or FGM file.";
    }
    const std::string destination = app_.PresetInUse().pdfFolder;
    const std::string listed = ToShellInstrumentPath(destination);
    if (!ReportJobsCanList(listed)) {
        lumidoc::util::MakeDirectoryTree(listed.c_str());
        if (!ReportJobsCanList(listed)) {
            return "Can not find Dst.Folder.";
        }
    }
    if (destination != lastOpenedFolder) {
        std::error_code error;
        const std::string absolute = std::filesystem::absolute(destination, error).lexically_normal().string();
        lumidoc::os::SpawnDetachedProgram({"xdg-open", absolute});
        lastOpenedFolder = destination;
    }
    return StartJob(kMakeReports, files, std::move(post));
}

std::string CReportJobs::OnPrint(const ReportJobFiles& files, ProgressPost post)
{
    PushSettingsOnce();
    if (running_.load()) {
        return "A report job is still running.";
    }
    jobMode.store(kPrint);
    return StartJob(kPrint, files, std::move(post));
}

std::string CReportJobs::StartJob(int32_t mode, const ReportJobFiles& files, ProgressPost post)
{
    if (worker_.joinable()) {
        worker_.join();
    }
    cancelled_.store(false);
    running_.store(true);
    jobRan_ = true;
    post_ = std::move(post);
    if (auto* composer = dynamic_cast<CPdfPageManagerForAppli*>(GetPdfPageManager())) {
        ProgressPost progress = post_;
        composer->SetProgressCallback([progress](uint32_t counter) {
            if (progress) {
                progress(kProgressStep, counter);
            }
        });
    }
    const std::string destination = mode == kPrint ? GetShellPrintFolder() : app_.PresetInUse().pdfFolder;
    worker_ = std::thread(&CReportJobs::RunReportThread, this, files, destination);
    return {};
}

void CReportJobs::RunReportThread(ReportJobFiles files, std::string destination)
{
    auto* composer = dynamic_cast<CPdfPageManagerForAppli*>(GetPdfPageManager());
    // One command is one call: its .SOR and .FGM reports never replace one another.
    if (composer != nullptr) {
        composer->CallNames().Begin();
    }
    if (jobMode.load() != kMakeReports) {
        PrintReportFiles(files);
    } else {
        MakeReportFiles(files, destination);
    }
    if (composer != nullptr) {
        composer->SetProgressCallback({});
        composer->CallNames().End();
    }
    running_.store(false);
}

std::string CReportJobs::FinishJob()
{
    if (worker_.joinable()) {
        worker_.join();
    }
    if (!jobRan_) {
        return {};
    }
    jobRan_ = false;
    const int32_t result = lastJobResult.load();
    const bool print = jobMode.load() == kPrint;
    if (result == 0) {
        return print ? "Report Print Out Complete" : "Report Generate Complete";
    }
    if (result == kReportJobsInvalidTrace) {
        const std::string text = CLumidocApp::CatalogueText(kReportJobsInvalidTraceText, app_.GetLanguageNumber());
        return text.empty() ? "Invalid SOR/FGM File" : text;
    }
    if (const auto* composer = dynamic_cast<const CPdfPageManagerForAppli*>(GetPdfPageManager())) {
        if (std::string logo = composer->DescribeUnusableLogo(); !logo.empty()) {
            return logo;
        }
    }
    return print ? "Report Print Out Error" : "Report Generate Error";
}

int32_t CReportJobs::RunGroup(const std::string& folder, const std::vector<std::string>& names,
                              const std::string& destination)
{
    const int32_t result = app_.bridge.RunReportJob(folder, names, ToShellInstrumentPath(destination));
    lastJobResult.store(result);
    lumidoc::status::WaitForReportJob([] { return !GetInstrumentStatus().IsFileOperationPending(); },
                                      std::chrono::milliseconds(kFileOperationEndTimeoutMs));
    if (result != 0 && post_) {
        post_(kProgressClose, 0);
    }
    return result;
}

int32_t CReportJobs::MakeReportFiles(const ReportJobFiles& files, const std::string& destination)
{
    ReportCount.store(0);
    JobEndFlag.store(1);
    JobStartFlag.store(1);
    const std::string folder = ToShellInstrumentPath(files.folder);
    const std::vector<std::string> sor = ReportJobsGroup(files.checkedNames, kReportJobsSorType);
    if (sor.size() < files.checkedNames.size()) {
        JobEndFlag.store(0);
    }
    if (RunGroup(folder, sor, destination) != 0 || cancelled_.load()) {
        return lastJobResult.load();
    }
    JobStartFlag.store(sor.empty() ? 1 : 0);
    const std::vector<std::string> fgm = ReportJobsGroup(files.checkedNames, kReportJobsFgmType);
    JobEndFlag.store(1);
    RunGroup(folder, fgm, destination);
    return lastJobResult.load();
}

int32_t CReportJobs::PrintReportFiles(const ReportJobFiles& files)
{
    const std::string printFolder = GetShellPrintFolder();
    const std::string listed = ToShellInstrumentPath(printFolder);
    if (lumidoc::util::DirScanPtr scan = lumidoc::util::DirOpen(listed.c_str())) {
        char name[kReportJobsNameSize] = {};
        std::vector<std::string> entries;
        while (lumidoc::util::DirReadEntry(scan.get(), name, sizeof name) == 0) {
            entries.emplace_back(name);
        }
        scan.reset();
        for (const std::string& entry : entries) {
            lumidoc::util::RemoveTree((listed + "\\" + entry).c_str());
        }
    } else {
        lumidoc::util::MakeDirectoryTree(listed.c_str());
    }
    if (MakeReportFiles(files, printFolder) != 0 || cancelled_.load()) {
        return lastJobResult.load();
    }
    PrintFolderPdfs(app_.bridge, printFolder);
    return lastJobResult.load();
}
