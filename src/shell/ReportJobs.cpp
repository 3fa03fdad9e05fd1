#include "platform/messages/MessageIds.h"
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

using namespace lumidoc::message_ids;

namespace {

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


} // namespace

std::string GetShellPrintFolder()
{
    return (std::filesystem::path(lumidoc::os::UserFolder()) / "pdf").string();
}

PrintedPdfs PrintFolderPdfs(CInstrumentBridge& bridge, const std::string& folder,
                            const std::function<void(uint32_t number, uint32_t count, const std::string& name)>&
                                before,
                            const std::atomic<bool>* cancelled)
{
    PrintedPdfs outcome;
    const std::string listed = ToShellInstrumentPath(folder);
    lumidoc::util::DirScanPtr scan = lumidoc::util::DirOpen(listed.c_str());
    if (!scan) {
        return outcome;
    }
    char name[kReportJobsNameSize] = {};
    std::vector<std::string> pdfs;
    while (lumidoc::util::DirReadEntry(scan.get(), name, sizeof name) == 0) {
        const std::string entry = name;
        if (entry.size() >= 4 && entry.compare(entry.size() - 4, 4, ".PDF") == 0) {
            pdfs.push_back(entry);
        }
    }
    scan.reset();
    for (size_t n = 0; n < pdfs.size(); ++n) {
        if (cancelled != nullptr && cancelled->load()) {
            outcome.skipped.assign(pdfs.begin() + static_cast<std::ptrdiff_t>(n), pdfs.end());
            break;
        }
        if (before) {
            before(static_cast<uint32_t>(n + 1), static_cast<uint32_t>(pdfs.size()), pdfs[n]);
        }
        if (std::string refused = bridge.PrintPdfFile(folder + "/" + pdfs[n]); refused.empty()) {
            outcome.printed.push_back(pdfs[n]);
        } else {
            outcome.refused.push_back({pdfs[n], std::move(refused)});
        }
    }
    return outcome;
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
    if (std::string refused = PreparePdfFolder(destination); !refused.empty()) {
        return refused + " Choose another PDF folder in Setup > Report Settings (File page).";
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

void CReportJobs::Cancel()
{
    cancelled_.store(true);
    std::lock_guard lock(cancelMutex_);
    if (running_.load()) {
        JobCancelFlag.store(1);
    }
}

std::string CReportJobs::StartJob(int32_t mode, const ReportJobFiles& files, ProgressPost post)
{
    if (worker_.joinable()) {
        worker_.join();
    }
    cancelled_.store(false);
    running_.store(true);
    jobRan_ = true;
    failures_.clear();
    printed_.clear();
    printRefused_.clear();
    printSkipped_.clear();
    checkedTotal_ = static_cast<uint32_t>(files.checkedNames.size());
    madeCount_ = 0;
    runFailureNamed_ = false;
    post_ = std::move(post);
    if (auto* composer = dynamic_cast<CPdfPageManagerForAppli*>(GetPdfPageManager())) {
        ProgressPost progress = post_;
        composer->SetProgressCallback([progress](uint32_t counter, const std::optional<std::string>& startedTrace) {
            if (!progress) {
                return;
            }
            if (startedTrace) {
                progress(kProgressStart, 0, *startedTrace);
            } else {
                progress(kProgressStep, counter, {});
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
    destination_ = destination;
    if (jobMode.load() != kMakeReports) {
        PrintReportFiles(files);
    } else {
        MakeReportFiles(files, destination);
    }
    if (composer != nullptr) {
        if (cancelled_.load()) {
            composer->EndCancelledJob();
        }
        composer->SetProgressCallback({});
        composer->CallNames().End();
    }
    madeCount_ = ReportCount.load();
    {
        std::lock_guard lock(cancelMutex_);
        JobCancelFlag.store(0);
        running_.store(false);
    }
    if (post_) {
        post_(kProgressEnd, madeCount_, {});
    }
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
    const bool print = jobMode.load() == kPrint;
    lastJobFailed_ = lastJobResult.load() != 0 || StoppedEarly() || !failures_.empty() ||
                     madeCount_ < checkedTotal_ ||
                     (print && (printed_.empty() || !printRefused_.empty() || !printSkipped_.empty()));
    std::string text = DescribeMadeReports(print);
    if (print) {
        const std::string printing = DescribePrinting();
        text = text.empty() ? printing : text + "\n" + printing;
    }
    return text;
}

bool CReportJobs::StoppedEarly() const
{
    // A cancel that came after the last report changed nothing.
    return cancelled_.load() && madeCount_ + failures_.size() < checkedTotal_;
}

std::string CReportJobs::DescribeMadeReports(bool print) const
{
    const int32_t result = lastJobResult.load();
    const bool cancelled = StoppedEarly();
    const bool whole = result == 0 && !cancelled && failures_.empty() && madeCount_ >= checkedTotal_;
    std::string text;
    if (whole && !print) {
        text = madeCount_ == 1 ? "1 report made." : std::to_string(madeCount_) + " reports made.";
    } else if (!whole) {
        text = std::to_string(madeCount_) + " of " + std::to_string(checkedTotal_) + " reports made";
        text += cancelled ? " (cancelled)." : ".";
    }
    for (const ReportJobFailure& failure : failures_) {
        text += "\n" + failure.name + ": " + failure.cause;
    }
    if (result != 0 && !runFailureNamed_) {
        std::string why;
        if (const auto* composer = dynamic_cast<const CPdfPageManagerForAppli*>(GetPdfPageManager())) {
            why = composer->DescribeUnusableLogo();
        }
        if (why.empty()) {
            why = CLumidocApp::DescribeReportResult(result, app_.GetLanguageNumber());
        }
        text += "\n" + why;
    }
    if (madeCount_ > 0 && !print) {
        text += "\nThe PDF files are in " + destination_;
    }
    return text;
}

std::string CReportJobs::DescribePrinting() const
{
    std::string text;
    const auto kept = [this] {
        std::string names;
        for (const std::string& name : printed_) {
            names += (names.empty() ? "" : ", ") + name;
        }
        for (const ReportJobFailure& refused : printRefused_) {
            names += (names.empty() ? "" : ", ") + refused.name;
        }
        for (const std::string& name : printSkipped_) {
            names += (names.empty() ? "" : ", ") + name;
        }
        return names;
    };
    const auto pdfs = [](size_t count) { return count == 1 ? std::string("1 report") : std::to_string(count) + " reports"; };
    if (printed_.empty()) {
        text = "Nothing was printed";
        if (!printRefused_.empty()) {
            text += ": " + printRefused_.front().cause;
        } else if (cancelled_.load()) {
            text += ": the job was cancelled";
        }
    } else if (printRefused_.empty() && printSkipped_.empty()) {
        text = pdfs(printed_.size()) + " sent to the printer.";
    } else {
        text = std::to_string(printed_.size()) + " of " +
               std::to_string(printed_.size() + printRefused_.size() + printSkipped_.size()) +
               " reports sent to the printer" + (printSkipped_.empty() ? "." : " (cancelled).");
        for (const ReportJobFailure& refused : printRefused_) {
            text += "\n" + refused.name + ": " + refused.cause;
        }
    }
    const std::string names = kept();
    if (!names.empty()) {
        text += "\nThe PDF files are kept in " + destination_ + ": " + names;
    } else if (madeCount_ > 0) {
        text += "\nThe PDF files are kept in " + destination_;
    }
    return text;
}

int32_t CReportJobs::RunGroup(const std::string& folder, const std::vector<std::string>& names,
                              const std::string& destination)
{
    const int32_t result =
        app_.bridge.RunReportJob(ToShellInstrumentPath(folder), names, ToShellInstrumentPath(destination));
    lastJobResult.store(result);
    lumidoc::status::WaitForReportJob([] { return !GetInstrumentStatus().IsFileOperationPending(); },
                                      std::chrono::milliseconds(kFileOperationEndTimeoutMs));
    // The run stopped at the file it could not report: named with its cause
    // like the files set aside before the run (an unusable logo is no fault
    // of the file and keeps its own text).
    const std::string& stopped = app_.bridge.ReportRunStoppedAt();
    const auto* composer = dynamic_cast<const CPdfPageManagerForAppli*>(GetPdfPageManager());
    if (result != 0 && !stopped.empty() && (composer == nullptr || composer->DescribeUnusableLogo().empty())) {
        failures_.push_back({stopped, CLumidocApp::DescribeBatchFailure(folder + "/" + stopped, result,
                                                                        app_.GetLanguageNumber(), destination)});
        runFailureNamed_ = true;
    }
    if (result != 0 && post_) {
        post_(kProgressClose, 0, {});
    }
    return result;
}

std::vector<std::string> CReportJobs::ReportableNames(const ReportJobFiles& files)
{
    const int32_t language = app_.GetLanguageNumber();
    std::vector<std::string> names;
    for (const std::string& name : files.checkedNames) {
        const std::string path = files.folder + "/" + name;
        std::error_code error;
        int32_t result = 0;
        if (!std::filesystem::is_regular_file(path, error)) {
            result = kMsgUnknownFileOrFolder;
        } else if (CInstrumentBridge::ReportTraceType(name) == kReportJobsSorType &&
                   !CLumidocApp::DescribeTraceFileBytes(path).empty()) {
            result = kMsgIrregularFileFormat;
        }
        if (result == 0) {
            names.push_back(name);
        } else {
            failures_.push_back(
                {name, CLumidocApp::DescribeBatchFailure(path, result, language, app_.PresetInUse().pdfFolder)});
        }
    }
    return names;
}

int32_t CReportJobs::MakeReportFiles(const ReportJobFiles& files, const std::string& destination)
{
    ReportCount.store(0);
    JobEndFlag.store(1);
    JobStartFlag.store(1);
    lastJobResult.store(0);
    const std::string& folder = files.folder;
    const std::vector<std::string> names = ReportableNames(files);
    const std::vector<std::string> sor = ReportJobsGroup(names, kReportJobsSorType);
    if (sor.size() < names.size()) {
        JobEndFlag.store(0);
    }
    if (RunGroup(folder, sor, destination) != 0 || cancelled_.load()) {
        return lastJobResult.load();
    }
    JobStartFlag.store(sor.empty() ? 1 : 0);
    const std::vector<std::string> fgm = ReportJobsGroup(names, kReportJobsFgmType);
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
    // lp runs here, on the worker: the window stays live and Cancel stops
    // before the next PDF.
    const ProgressPost post = post_;
    PrintedPdfs outcome = PrintFolderPdfs(
        app_.bridge, printFolder,
        [&post](uint32_t number, uint32_t count, const std::string& name) {
            if (post) {
                if (number == 1) {
                    post(kProgressPrintTotal, count, {});
                }
                post(kProgressPrint, number, name);
            }
        },
        &cancelled_);
    printed_ = std::move(outcome.printed);
    printRefused_ = std::move(outcome.refused);
    printSkipped_ = std::move(outcome.skipped);
    return lastJobResult.load();
}
