#pragma once
// The report jobs of the main window's commands, without the window: "Make
// Report File" makes the checked files' reports into the preset's PDF folder,
// "Print" makes them into the print folder and hands every PDF made there to
// the print spooler. A job runs on its own worker thread: the checked .SOR
// files first, then the checked .FGM files, each group one report run tied
// together by the job flags. The window side shows progress (the composer's
// count) and, after FinishJob, the outcome's text.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CInstrumentBridge;
class CLumidocApp;

// A snapshot of the list view when the command ran.
struct ReportJobFiles {
    std::string folder;                     // host path of the listed folder
    std::vector<std::string> checkedNames;  // in list order
};

class CReportJobs {
public:
    enum JobMode : int32_t { kMakeReports = 0, kPrint = 1 };
    // What the worker tells the progress window: kProgressStep after every
    // report (with the composer's count), kProgressClose after a failed run.
    static constexpr int32_t kProgressStep = 0;
    static constexpr int32_t kProgressClose = 2;
    using ProgressPost = std::function<void(int32_t code, uint32_t fileCounter)>;

    // How long a worker waits for the file operation to end after a run (ms).
    static constexpr int32_t kFileOperationEndTimeoutMs = 60000;

    explicit CReportJobs(CLumidocApp& app);
    // Joins a job still running.
    ~CReportJobs();
    CReportJobs(const CReportJobs&) = delete;
    CReportJobs& operator=(const CReportJobs&) = delete;

    // The commands: "" when the job started, else the message to show (no
    // checked file, a destination that cannot be made, a job still running).
    std::string OnMakeReportFile(const ReportJobFiles& files, ProgressPost post = {});
    std::string OnPrint(const ReportJobFiles& files, ProgressPost post = {});
    // Waits for the worker to end, then the command's message for
    // lastJobResult ("" when no job ran).
    std::string FinishJob();
    // No further run of the job starts; a run already in the file task ends
    // as it goes.
    void Cancel() { cancelled_.store(true); }
    bool IsRunning() const { return running_.load(); }

    // The worker's jobs; each returns lastJobResult.
    int32_t MakeReportFiles(const ReportJobFiles& files, const std::string& destination);
    int32_t PrintReportFiles(const ReportJobFiles& files);

    std::atomic<int32_t> lastJobResult{0};
    std::atomic<int32_t> jobMode{kMakeReports};
    uint8_t settingsPushed = 0;
    std::string lastOpenedFolder;

private:
    std::string StartJob(int32_t mode, const ReportJobFiles& files, ProgressPost post);
    void RunReportThread(ReportJobFiles files, std::string destination);
    // One group's run into the destination, then the wait for the end of the
    // file operation.
    int32_t RunGroup(const std::string& folder, const std::vector<std::string>& names,
                     const std::string& destination);
    void PushSettingsOnce();

    CLumidocApp& app_;
    std::thread worker_;
    std::atomic<bool> running_{false};
    std::atomic<bool> cancelled_{false};
    ProgressPost post_;
    bool jobRan_ = false;
};

// The print folder: the shell's user folder + "pdf" (host path).
std::string GetShellPrintFolder();
// Hands every "*.PDF" entry (case-sensitive) of the host folder to the print
// spooler; returns how many.
int32_t PrintFolderPdfs(CInstrumentBridge& bridge, const std::string& folder);
