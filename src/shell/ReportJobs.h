#pragma once
// The report jobs of the main window's commands, without the window: "Make
// Report File" makes the checked files' reports into the preset's PDF folder,
// "Print" makes them into the print folder and hands every PDF made there to
// the print spooler, in the order the reports were made. A job runs on its own worker thread: the checked .SOR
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

// A checked file that gave no report (or a PDF not printed) and why.
struct ReportJobFailure {
    std::string name;
    std::string cause;
};

class CReportJobs {
public:
    enum JobMode : int32_t { kMakeReports = 0, kPrint = 1 };
    // What the worker tells the progress window: kProgressStart as a report
    // starts, kProgressStep after every report (with the composer's count),
    // kProgressClose after a failed run, kProgressEnd when the job has ended;
    // only kProgressStart and kProgressPrint have a name.
    static constexpr int32_t kProgressStep = 0;
    static constexpr int32_t kProgressEnd = 1;
    static constexpr int32_t kProgressClose = 2;
    // Print jobs: the reports are made and kProgressPrint comes before each
    // PDF handed to the spooler (the counter counts them from 1, the name is
    // the PDF's), after kProgressPrintTotal with their number.
    static constexpr int32_t kProgressPrintTotal = 3;
    static constexpr int32_t kProgressPrint = 4;
    // A report starts: the name of its trace file goes with it.
    static constexpr int32_t kProgressStart = 5;
    using ProgressPost = std::function<void(int32_t code, uint32_t fileCounter, const std::string& name)>;

    // How long a worker waits for the file operation to end after a run (ms).
    static constexpr int32_t kFileOperationEndTimeoutMs = 60000;

    explicit CReportJobs(CLumidocApp& app);
    // Joins a job still running.
    ~CReportJobs();
    CReportJobs(const CReportJobs&) = delete;
    CReportJobs& operator=(const CReportJobs&) = delete;

    // The commands: "" when the job started, else the message to show (no
    // checked file, a destination that cannot be made, a job still running).
    // keepEarlier: a report whose PDF is already in the folder (from an
    // earlier job) gets a number (NAME_2.PDF) instead of replacing it.
    std::string OnMakeReportFile(const ReportJobFiles& files, ProgressPost post = {}, bool keepEarlier = false);
    // The PDFs already in the preset's PDF folder that a Make Report File
    // job over the files would write: each trace's name with ".PDF", or the
    // integrated name when the preset collects the reports.
    std::vector<std::string> EarlierReports(const ReportJobFiles& files) const;
    std::string OnPrint(const ReportJobFiles& files, ProgressPost post = {});
    // Waits for the worker to end, then the command's message: how many
    // reports were made of how many, each file that gave none with its cause,
    // where the PDFs are, what was printed ("" when no job ran).
    std::string FinishJob();
    // The job ends after the report in progress: the file task's run stops
    // there and no further run starts.
    void Cancel();
    bool IsRunning() const { return running_.load(); }
    // After FinishJob: whether the message tells a failure or a cancel, and
    // whether the user's cancel stopped the job before its end.
    bool LastJobFailed() const { return lastJobFailed_; }
    bool LastJobCancelled() const { return StoppedEarly() || (jobMode.load() == kPrint && cancelled_.load()); }
    const std::vector<ReportJobFailure>& Failures() const { return failures_; }
    uint32_t MadeCount() const { return madeCount_; }

    // The worker's jobs; each returns lastJobResult.
    int32_t MakeReportFiles(const ReportJobFiles& files, const std::string& destination);
    int32_t PrintReportFiles(const ReportJobFiles& files);

    std::atomic<int32_t> lastJobResult{0};
    std::atomic<int32_t> jobMode{kMakeReports};
    uint8_t settingsPushed = 0;

private:
    std::string StartJob(int32_t mode, const ReportJobFiles& files, ProgressPost post);
    void RunReportThread(ReportJobFiles files, std::string destination);
    // One group's run from the host folder into the destination, then the
    // wait for the end of the file operation; a file that failed inside the
    // run goes to failures_.
    int32_t RunGroup(const std::string& folder, const std::vector<std::string>& names,
                     const std::string& destination);
    void PushSettingsOnce();
    // The checked files without those that can not give a report (missing,
    // or bytes that are no trace of the maker), which go to failures_.
    std::vector<std::string> ReportableNames(const ReportJobFiles& files);
    // Cancelled before every checked file was made or named as failed.
    bool StoppedEarly() const;
    std::string DescribeMadeReports(bool print) const;
    std::string DescribePrinting() const;

    CLumidocApp& app_;
    std::thread worker_;
    std::atomic<bool> running_{false};
    std::atomic<bool> cancelled_{false};
    bool keepEarlier_ = false;
    ProgressPost post_;
    bool jobRan_ = false;
    // Guards JobCancelFlag against a cancel racing with the job's end.
    std::mutex cancelMutex_;
    // Written by the worker, read after it has been joined.
    std::vector<ReportJobFailure> failures_;
    std::vector<std::string> printed_;
    std::vector<ReportJobFailure> printRefused_;
    std::vector<std::string> printSkipped_;
    std::string destination_;
    uint32_t checkedTotal_ = 0;
    uint32_t madeCount_ = 0;
    // The preset collects the job's reports into one PDF.
    bool integrated_ = false;
    bool lastJobFailed_ = false;
    // The run's failure is told as a line of failures_.
    bool runFailureNamed_ = false;
};

// The print folder: the shell's user folder + "pdf" (host path).
std::string GetShellPrintFolder();
// Makes the print folder when it is missing: "" when it is there, else why
// it can not be made or written to (a read-only user folder).
std::string PrepareShellPrintFolder();
// Hands every "*.PDF" entry (case-sensitive) of the host folder to the print
// spooler, oldest first (the order the reports were made in): the names lp
// took, and those it refused with why. Before each one `before` (when
// given) gets its number from 1, the count and its name; a true `cancelled`
// stops before the next one, and the names not sent are `skipped`.
struct PrintedPdfs {
    std::vector<std::string> printed;
    std::vector<ReportJobFailure> refused;
    std::vector<std::string> skipped;
};
PrintedPdfs PrintFolderPdfs(CInstrumentBridge& bridge, const std::string& folder,
                            const std::function<void(uint32_t number, uint32_t count, const std::string& name)>&
                                before = {},
                            const std::atomic<bool>* cancelled = nullptr);
