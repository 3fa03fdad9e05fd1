/*
 * Runs one report or print job at a time on a worker thread and words its outcome. A command
 * checks its input on the calling thread, StartJob resets the shared state and starts the worker,
 * and RunReportThread makes the .SOR group, then the .FGM group, and for a print job hands the
 * PDFs to the printer. The worker fills plain members with counts, failures and print results, so
 * FinishJob joins it before reading them. Cancel may come at any time and works through atomics
 * and cancelMutex_.
 */
#include "platform/messages/MessageIds.h"
#include "shell/ReportJobs.h"

#include "params/ReportJobWords.h"
#include "platform/os/HostPath.h"
#include "platform/os/Os.h"
#include "platform/os/SpawnProgram.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/ReportJobSignal.h"
#include "platform/util/DirScan.h"
#include "platform/util/FileUtil.h"
#include "report/compose/PdfPageManagerInstance.h"
#include "shell/LumidocApp.h"
#include "shell/PdfPageManagerForAppli.h"
#include "shell/ShellFiles.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <tuple>

using namespace lumidoc::message_ids;

namespace {

constexpr size_t kReportJobsNameSize = 512;
constexpr uint16_t kReportJobsSorType = 1;
constexpr uint16_t kReportJobsFgmType = 21;

// Keeps list order inside the group. A name whose type is neither of the two constants lands in no
// group.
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

// Runs before a print job starts, so an unusable folder is told at once instead of as a failed
// run. Two tests are needed: a folder that is already there may still refuse new files.
std::string PrepareShellPrintFolder()
{
    constexpr uint32_t kOwnerOnlyFolder = 0700;
    const std::string folder = GetShellPrintFolder();
    const std::string needs = ": printing needs Lumidoc's user folder " + lumidoc::os::UserFolder() + " to be writable.";
    // A failure comes back as a negative errno value, hence the sign change for strerror.
    if (const int made = lumidoc::os::MakeDirectoryPath(folder, kOwnerOnlyFolder); made != 0) {
        return "The print folder " + folder + " can not be made (" + std::strerror(-made) + ")" + needs;
    }
    if (ClassifyReportWriteFailure(folder + "/report.PDF") == kMsgWritingNotAllowed) {
        return "The print folder " + folder + " is not writable" + needs;
    }
    return {};
}

// Collects and sorts the names first and prints afterwards, so a PDF that appears after the scan
// is not sent. A folder that cannot be opened gives three empty lists, like one without PDFs.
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
    // Each PDF with its time of writing, to hand them over in that order.
    std::vector<std::tuple<int64_t, int64_t, std::string>> made;
    while (lumidoc::util::DirReadEntry(scan.get(), name, sizeof name) == 0) {
        const std::string entry = name;
        lumidoc::os::FileInfo info;
        // The length test keeps the offset from wrapping for names shorter than 4 characters.
        // "A.PDF" passes, "A.pdf" does not, and an entry that cannot be read by StatPath is left
        // out.
        if (entry.size() >= 4 && entry.compare(entry.size() - 4, 4, ".PDF") == 0 &&
            lumidoc::os::StatPath(folder + "/" + entry, info) == 0) {
            made.emplace_back(info.modifiedSeconds, info.modifiedNanoseconds, entry);
        }
    }
    scan.reset();
    // Tuples compare seconds, then nanoseconds, then name: (100, 5) goes before (100, 9), and
    // equal times fall back to name order.
    std::sort(made.begin(), made.end());
    std::vector<std::string> pdfs;
    for (auto& [seconds, nanoseconds, entry] : made) {
        pdfs.push_back(std::move(entry));
    }
    for (size_t n = 0; n < pdfs.size(); ++n) {
        // With five PDFs and a cancel seen at n = 2, two have been tried and skipped receives the
        // last three.
        if (cancelled != nullptr && cancelled->load()) {
            outcome.skipped.assign(pdfs.begin() + static_cast<std::ptrdiff_t>(n), pdfs.end());
            break;
        }
        if (before) {
            before(static_cast<uint32_t>(n + 1), static_cast<uint32_t>(pdfs.size()), pdfs[n]);
        }
        // An empty answer means the PDF was taken. A refusal is noted and the loop goes on, so one
        // refused PDF does not hold back the rest.
        if (std::string refused = bridge.PrintPdfFile(folder + "/" + pdfs[n]); refused.empty()) {
            outcome.printed.push_back(pdfs[n]);
        } else {
            outcome.refused.push_back({pdfs[n], std::move(refused)});
        }
    }
    return outcome;
}

CReportJobs::CReportJobs(CLumidocApp& app) : app_(app) {}

// Destroying a std::thread that is still joinable ends the program, so the join is needed even
// when the worker has already finished. Cancel comes first to shorten the wait.
CReportJobs::~CReportJobs()
{
    Cancel();
    if (worker_.joinable()) {
        worker_.join();
    }
}

// The first command sends the language and the report file mode; later ones find the flag set and
// skip both.
void CReportJobs::PushSettingsOnce()
{
    if (settingsPushed == 0) {
        app_.PushLanguage();
        app_.bridge.EnterReportFileMode();
        settingsPushed = 1;
    }
}

std::vector<std::string> CReportJobs::EarlierReports(const ReportJobFiles& files) const
{
    const CSettings& preset = app_.PresetInUse();
    std::vector<std::string> names;
    if (preset.integrateReports == 1) {
        names.push_back(std::string(preset.integratedFileName) + ".PDF");
    } else {
        // A.SOR and A.FGM both lead to A.PDF, which the search before each insertion below lets in
        // once. The cut is at the last dot: A.B.SOR gives A.B.PDF.
        for (const std::string& name : files.checkedNames) {
            const size_t dot = name.find_last_of('.');
            if (CInstrumentBridge::ReportTraceType(name) != 0 && dot != std::string::npos) {
                names.push_back(name.substr(0, dot) + ".PDF");
            }
        }
    }
    std::vector<std::string> there;
    for (const std::string& name : names) {
        lumidoc::os::FileInfo info;
        if (lumidoc::os::StatPath(std::string(preset.pdfFolder) + "/" + name, info) == 0 &&
            std::find(there.begin(), there.end(), name) == there.end()) {
            there.push_back(name);
        }
    }
    return there;
}

// The running check comes before jobMode and keepEarlier_ are written, since the worker of a
// running job reads them. Each refusal returns before StartJob, so post is not called for it.
std::string CReportJobs::OnMakeReportFile(const ReportJobFiles& files, ProgressPost post, bool keepEarlier)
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
    keepEarlier_ = keepEarlier;
    return StartJob(kMakeReports, files, std::move(post));
}

std::string CReportJobs::OnPrint(const ReportJobFiles& files, ProgressPost post)
{
    PushSettingsOnce();
    if (running_.load()) {
        return "A report job is still running.";
    }
    jobMode.store(kPrint);
    keepEarlier_ = false; // the print folder holds this job's PDFs alone
    if (files.checkedNames.empty()) {
        return "Select SOR or FGM file.";
    }
    if (std::string refused = PrepareShellPrintFolder(); !refused.empty()) {
        return refused;
    }
    return StartJob(kPrint, files, std::move(post));
}

// Does not wait for the worker. cancelled_ stops the steps between runs and between PDFs, while
// JobCancelFlag is meant for the run in progress.
void CReportJobs::Cancel()
{
    cancelled_.store(true);
    std::lock_guard lock(cancelMutex_);
    // The flag is raised for a running job alone: set after RunReportThread had cleared it, it
    // would still be up when the next job starts.
    if (running_.load()) {
        JobCancelFlag.store(1);
    }
}

// Expects that no job is running. Everything the worker reads is written before the std::thread is
// made, which is what makes the plain members visible to it.
std::string CReportJobs::StartJob(int32_t mode, const ReportJobFiles& files, ProgressPost post)
{
    // A finished worker stays joinable, and assigning to a joinable std::thread ends the program.
    // This covers a caller that did not call FinishJob for the previous job.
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
    // Counts the files ReportableNames sets aside later too, so the text can say "2 of 3".
    checkedTotal_ = static_cast<uint32_t>(files.checkedNames.size());
    madeCount_ = 0;
    runFailureNamed_ = false;
    integrated_ = app_.PresetInUse().integrateReports == 1;
    post_ = std::move(post);
    if (auto* composer = dynamic_cast<CPdfPageManagerForAppli*>(GetPdfPageManager())) {
        // The callback holds its own copy of the poster and no pointer to this object.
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
    // One command is one call: its .SOR and .FGM reports never replace one
    // another, nor, when the user chose to keep them, earlier jobs' reports.
    if (composer != nullptr) {
        composer->CallNames().Begin(keepEarlier_);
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
    // Taken before running_ falls and the end is posted, so a reader told of the end finds the
    // final count.
    madeCount_ = ReportCount.load();
    {
        // One lock covers both stores: a Cancel either comes before and its flag is wiped here, or
        // comes after and sees no running job.
        std::lock_guard lock(cancelMutex_);
        JobCancelFlag.store(0);
        running_.store(false);
    }
    // Called on the worker thread. The receiver must not call FinishJob from inside the callback,
    // since a thread cannot join itself.
    if (post_) {
        post_(kProgressEnd, madeCount_, {});
    }
}

// The join makes the worker's plain members readable here. A second call for the same job returns
// "" and leaves lastJobFailed_ as it was.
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
    // Wider than the run's result: with 3 files checked, one set aside and 2 made, lastJobResult
    // is 0 but the job counts as failed.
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

// Files named as failed count as dealt with. Of 5 checked, 4 made and 1 failed give 5, so a late
// cancel is ignored; 2 made and 1 failed give 3, so the job was stopped early.
bool CReportJobs::StoppedEarly() const
{
    // A cancel that came after the last report changed nothing.
    return cancelled_.load() && madeCount_ + failures_.size() < checkedTotal_;
}

// Puts the count first, then the failed files, the cause of a failed run, the numbered names and
// the folder. A print job whose reports were all made gets no count line, because DescribePrinting
// gives the figures.
std::string CReportJobs::DescribeMadeReports(bool print) const
{
    const int32_t result = lastJobResult.load();
    const bool cancelled = StoppedEarly();
    const bool whole = result == 0 && !cancelled && failures_.empty() && madeCount_ >= checkedTotal_;
    // An integrated job's reports are pages of one file: its name is told.
    std::string into;
    const auto* composer = dynamic_cast<const CPdfPageManagerForAppli*>(GetPdfPageManager());
    if (integrated_ && madeCount_ > 0 && composer != nullptr) {
        const std::string saved = composer->GetLastSavedPath();
        // When there is no separator, npos + 1 wraps to 0 and the whole path is taken as the name.
        into = " in one PDF file, " + saved.substr(saved.find_last_of("\\/") + 1);
    }
    std::string text;
    if (whole && !print) {
        text = (madeCount_ == 1 ? "1 report made" : std::to_string(madeCount_) + " reports made") + into + ".";
    } else if (!whole) {
        text = std::to_string(madeCount_) + " of " + std::to_string(checkedTotal_) + " reports made" + into;
        text += cancelled ? " (cancelled)." : ".";
    }
    for (const ReportJobFailure& failure : failures_) {
        text += "\n" + failure.name + ": " + failure.cause;
    }
    // Speaks when RunGroup gave the failed run no line of its own, so the cause is not told twice.
    // An unusable logo goes before the general text for the result.
    if (result != 0 && !runFailureNamed_) {
        std::string why = composer != nullptr ? composer->DescribeUnusableLogo() : std::string();
        if (why.empty()) {
            why = CLumidocApp::DescribeReportResult(result, app_.GetLanguageNumber());
        }
        text += "\n" + why;
    }
    // A report that found its name taken (an earlier job's PDF the user
    // kept, or another trace of the job with that name) is named as written.
    if (const std::vector<std::string> numbered =
            print || composer == nullptr ? std::vector<std::string>() : composer->CallNames().Numbered();
        !numbered.empty()) {
        text += "\nNumbered beside a PDF of the same name:";
        for (size_t n = 0; n < numbered.size(); ++n) {
            text += (n == 0 ? " " : ", ") + numbered[n].substr(numbered[n].find_last_of("\\/") + 1);
        }
    }
    if (madeCount_ > 0 && !print) {
        text += (into.empty() ? "\nThe PDF files are in " : "\nThe PDF file is in ") + destination_;
    }
    return text;
}

// Tells three cases apart: none sent, all sent, or some. 2 taken, 1 refused and 1 unsent give "2
// of 4 reports sent to the printer (cancelled).", followed by the names of each kind.
std::string CReportJobs::DescribePrinting() const
{
    const auto names = [](const std::vector<std::string>& pdfs) {
        std::string joined;
        for (const std::string& pdf : pdfs) {
            joined += (joined.empty() ? "" : ", ") + pdf;
        }
        return joined;
    };
    std::string text;
    if (printed_.empty()) {
        text = "Nothing was printed";
        if (!printRefused_.empty()) {
            text += ": " + printRefused_.front().cause;
        } else if (cancelled_.load()) {
            text += ": the job was cancelled";
        }
    } else if (printRefused_.empty() && printSkipped_.empty()) {
        text = printed_.size() == 1 ? std::string("1 report sent to the printer.")
                                    : std::to_string(printed_.size()) + " reports sent to the printer.";
    } else {
        text = std::to_string(printed_.size()) + " of " +
               std::to_string(printed_.size() + printRefused_.size() + printSkipped_.size()) +
               " reports sent to the printer" + (printSkipped_.empty() ? "." : " (cancelled).");
        text += "\nSent: " + names(printed_);
        for (const ReportJobFailure& refused : printRefused_) {
            text += "\n" + refused.name + ": " + refused.cause;
        }
    }
    if (!printSkipped_.empty()) {
        text += "\nNot sent: " + names(printSkipped_);
    }
    // The print folder is emptied at the start of every print job.
    if (!printed_.empty() || !printRefused_.empty() || !printSkipped_.empty() || madeCount_ > 0) {
        text += "\nThe PDF files stay in " + destination_ + " until the next Print.";
    }
    return text;
}

// The bridge gets paths in the instrument's form, while the failure text is built from the host
// path. names may be empty, and the run is still requested.
int32_t CReportJobs::RunGroup(const std::string& folder, const std::vector<std::string>& names,
                              const std::string& destination)
{
    const int32_t result =
        app_.bridge.RunReportJob(ToShellInstrumentPath(folder), names, ToShellInstrumentPath(destination));
    lastJobResult.store(result);
    // Keeps the next run or the printing from starting while the file operation is pending, for at
    // most the timeout.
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

// Filters before the run, because a run stops at a file it cannot report and would leave the ones
// behind it without a report. The kept names stay in list order.
std::vector<std::string> CReportJobs::ReportableNames(const ReportJobFiles& files)
{
    const int32_t language = app_.GetLanguageNumber();
    std::vector<std::string> names;
    for (const std::string& name : files.checkedNames) {
        const std::string path = files.folder + "/" + name;
        std::error_code error;
        int32_t result = 0;
        // The error_code form returns false instead of throwing, so a missing file, a folder and a
        // failed lookup all get this cause. It comes first because the byte test further down
        // needs a file to read.
        if (!std::filesystem::is_regular_file(path, error)) {
            result = kMsgUnknownFileOrFolder;
        } else if (path.find('\\') != std::string::npos) {
            result = CInstrumentBridge::kReportJobNotStarted; // the instrument's path would name another file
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

// The two flags mark the run that opens the job and the run that closes it. Two .SOR files and one
// .FGM file give start 1, end 0, then start 0, end 1. With .FGM files alone, an empty first run
// has 1, 0 and the second 1, 1.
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
    // After a failed or cancelled first run the .FGM group is not tried, and the first run's
    // result stands.
    if (RunGroup(folder, sor, destination) != 0 || cancelled_.load()) {
        return lastJobResult.load();
    }
    JobStartFlag.store(sor.empty() ? 1 : 0);
    const std::vector<std::string> fgm = ReportJobsGroup(names, kReportJobsFgmType);
    JobEndFlag.store(1);
    RunGroup(folder, fgm, destination);
    return lastJobResult.load();
}

// The folder has to be emptied before the reports are made, as PrintFolderPdfs takes each .PDF it
// finds and would send an earlier job's PDFs again.
int32_t CReportJobs::PrintReportFiles(const ReportJobFiles& files)
{
    const std::string printFolder = GetShellPrintFolder();
    const std::string listed = ToShellInstrumentPath(printFolder);
    if (lumidoc::util::DirScanPtr scan = lumidoc::util::DirOpen(listed.c_str())) {
        char name[kReportJobsNameSize] = {};
        std::vector<std::string> entries;
        // Names are gathered and the scan closed before anything is removed, so the folder does
        // not change under the scan.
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
    // After a failed or cancelled run nothing is sent, not even PDFs already made; the print lists
    // stay as StartJob emptied them.
    if (MakeReportFiles(files, printFolder) != 0 || cancelled_.load()) {
        return lastJobResult.load();
    }
    // lp runs here, on the worker: the window stays live and Cancel stops
    // before the next PDF.
    const ProgressPost post = post_;
    // Three PDFs post kProgressPrintTotal with 3, then kProgressPrint with 1, 2 and 3; an empty
    // folder posts nothing.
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
