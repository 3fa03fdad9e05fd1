#pragma once
// The shell's way into the instrument application: every request is posted to
// the synchronisation task's mailbox "Menu2SyncQ" as the menu would post it,
// and the bridge waits until the synchronisation task has run it. Results
// reach the shell only through the File-area result word and the composer's
// counters, never through the request.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CPdfPageManagerForAppli;
class CSettings;
struct GramFunctionRequest;

class CInstrumentBridge {
public:
    // How long one request may take in the synchronisation task before the
    // wait gives up (ms).
    static constexpr int32_t kDefaultRequestTimeoutMs = 60000;
    // The wait's result when that time ran out.
    static constexpr int32_t kRequestTimedOut = -306;
    // The index word of requests that carry no index.
    static constexpr uint32_t kNoIndex = 255;

    // RunReportJob: the run could not start (unknown file kind, no file
    // accessor, source folder missing, a path too long).
    static constexpr int32_t kReportJobNotStarted = 1;
    // How long a report run may take in the file task (ms).
    static constexpr int32_t kDefaultReportRunTimeoutMs = 600000;

    // Sees every request just before it is posted (the tests watch the
    // requests with it).
    using RequestWatcher = std::function<void(const GramFunctionRequest& request)>;

    CInstrumentBridge() = default;

    // The preset that PushReportSettings sends; the bridge does not own it.
    CSettings* presetInUse = nullptr;
    void SetPresetInUse(CSettings* preset) { presetInUse = preset; }
    void SetRequestTimeout(int32_t timeoutMs) { requestTimeoutMs_ = timeoutMs; }
    void SetReportRunTimeout(int32_t timeoutMs) { reportRunTimeoutMs_ = timeoutMs; }
    // Null: nobody watches.
    void SetRequestWatcher(RequestWatcher watcher) { watcher_ = std::move(watcher); }

    // Posts one set or run request (operation 1, local origin, the shell's
    // requester id) and waits for its completion; index kNoIndex for none.
    // Returns 0, or kRequestTimedOut when the post or the completion wait
    // took longer than the request time.
    int32_t PostShellRequest(int32_t area, uint16_t function, uint32_t valueType, uint16_t value,
                             uint32_t index = kNoIndex);

    // Misc 19: the language number.
    int32_t SendLanguage(int32_t languageNumber);
    // Opens the report menu page above the menu's stop mark, then File 23
    // with 14 (make reports); returns 0.
    int32_t EnterReportFileMode();
    // File 25: 1 SOR, 21 FGM.
    int32_t SendTraceType(uint16_t traceType);

    // The report-setting senders: a flag is sent as 1 only when its byte is 1,
    // a field as its low 16 bits.
    int32_t SendReportFormat(int32_t format);         // File 78
    int32_t SendReportOrder(int32_t order);           // File 79
    int32_t SendReportIdPosition(int32_t idPosition); // File 80
    int32_t SendReportSortOrder(int32_t sortOrder);   // File 82
    int32_t SendJobInformation(uint8_t flag);         // File 77, section (1)
    int32_t SendLinkSummary(uint8_t flag);            // File 70, section (2)
    // File 63, section (3): sent as 2 when on, the value that the report road
    // (operation 14) reads back as on.
    int32_t SendFiberSurfaceImage(uint8_t flag);
    int32_t SendMap(uint8_t flag);                    // File 71, section (4)
    int32_t SendTrace(uint8_t flag);                  // File 72, section (5)
    int32_t SendMarkerInformation(uint8_t flag);      // File 73, section (6)
    int32_t SendMeasureCondition(uint8_t flag);       // File 74, section (7)
    int32_t SendOverview(uint8_t flag);               // File 75, section (8)
    int32_t SendPassFailConditions(uint8_t flag);     // File 64, section (10)
    int32_t SendEventSearchConditions(uint8_t flag);  // File 65, section (9)
    int32_t SendEventList(uint8_t flag);              // File 76, section (11)
    // File 81 with the column index 0 to 8.
    int32_t SendEventColumn(uint16_t index, uint8_t flag);

    // The 24 report settings of the preset in use, in the report road's
    // order; nothing without a preset in use, and nothing again while the
    // settings are kept for the call.
    void PushReportSettings();
    // A batch call's preset cannot change between its reports: from now on
    // PushReportSettings sends them once (each of its 24 requests redraws
    // the instrument's menus, which cost a report's time again on 2 cores).
    void KeepReportSettingsForTheCall()
    {
        keepPushedSettings_ = true;
        settingsPushed_ = false;
    }

    // One report job: marks the requested names (names without folder, all of
    // one kind, .SOR or .FGM ignoring case) in the source folder's listing,
    // points the destination accessor at the destination folder, sends the
    // preset in use and File 66, and waits until every marked file has its
    // report, a failure is reported or the file operation has ended. Any
    // number of names: the listing holds only the job's files, and a job
    // longer than one run's report list is several runs tied together by the
    // job flags (each started once the last one's file operation ended).
    // Folders are instrument paths ("C:\home\ann"). 0, kReportJobNotStarted,
    // kMsgUnknownFileOrFolder (fewer files found than named; the found ones are
    // reported), kRequestTimedOut or the File-area result that ended a run.
    int32_t RunReportJob(std::string sourceFolder, std::vector<std::string> names, std::string destinationFolder);
    // The name of the file at which the last RunReportJob stopped when a
    // file failed inside the run (it passed the checks before the run); ""
    // after any other outcome.
    const std::string& ReportRunStoppedAt() const { return stoppedAt_; }
    // The accessor form of a shell folder: every "\" turned into "/", every
    // ":" into ":\", one trailing "/" dropped ("C:\" stays the drive text).
    static std::string RewriteFolderForAccessor(const std::string& folder);
    // Hands one PDF (host path) to the print spooler ("lp -- file", no
    // shell) and waits for lp's answer: "" when it took the file, else why
    // not (lp's own error text when it gave one).
    std::string PrintPdfFile(const std::string& path);
    // How long lp may take to queue one file (ms).
    static constexpr int32_t kPrintSpoolerTimeoutMs = 30000;
    // The trace type of a report name: 1 for ".SOR", 21 for ".FGM" (case
    // ignored), else 0.
    static uint16_t ReportTraceType(const std::string& name);

private:
    // One run over the marked entries: File 66, then the wait for its end;
    // 0, kRequestTimedOut or the File-area result that ended it.
    int32_t RunMarkedReports(CPdfPageManagerForAppli& composer, uint32_t marked);
    int32_t SendFileValue(uint16_t function, uint16_t value, uint32_t index = kNoIndex);

    int32_t requestTimeoutMs_ = kDefaultRequestTimeoutMs;
    int32_t reportRunTimeoutMs_ = kDefaultReportRunTimeoutMs;
    RequestWatcher watcher_;
    std::string stoppedAt_;
    bool keepPushedSettings_ = false;
    bool settingsPushed_ = false;
};

// Replaces the instrument application's media with the PC's drives: C: is the
// host root, the mounted removable media follow, at most 26. Returns the count.
int32_t RegisterPcDrives();
