#pragma once
// The shell's application object: its two report presets, the index of the
// preset in use, the language number of the instrument application and the
// bridge into it. Constructing it makes the user folder, gives it a
// SYSTEM.INI from the program's folder when it has none, and reads
// "LUMIDOC.INI" and "SYSTEM.INI" - unless the user folder can not be used
// (StartRefusal), when it touches nothing.

#include "shell/InstrumentBridge.h"
#include "shell/Settings.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class CLumidocApp {
public:
    static constexpr int kPresetCount = 2;
    // How long the shell waits for the instrument application after start.
    static constexpr int32_t kFirmwareReadyTimeoutMs = 120000;
    static constexpr int32_t kFirmwareNotReady = -1;

    CLumidocApp();
    // Writes PRESET when it changed.
    ~CLumidocApp();
    CLumidocApp(const CLumidocApp&) = delete;
    CLumidocApp& operator=(const CLumidocApp&) = delete;

    // Both presets from "setting1.dat" and "setting2.dat"; a preset whose file
    // is missing, unreadable or holds no preset record keeps its values (the
    // last two with a line in presetWarnings). Returns 0.
    int32_t LoadPresets();
    // Writes the presets that differ from their files (the main window's
    // close): "" when every one is on the disk, else why not.
    std::string SavePresets();
    // PRESET into currentPreset (1 or 2 selects that preset, anything else
    // preset 1), then the language number from SYSTEM.INI.
    void ReadShellIni();
    // Writes PRESET as currentPreset + 1 when the file does not hold that
    // already; 1 when it holds it, else 0.
    int32_t SavePresetIndex();
    // The language number, read from SYSTEM.INI [SPEC] LANGUAGE while it is
    // -1: "HJ" 0, "HE" 1, "HK" 7, "HC" 8, anything else 1.
    int32_t GetLanguageNumber();
    // Misc 19 with GetLanguageNumber through the bridge.
    void PushLanguage();
    // Waits until the instrument application's menu is ready: 0, or
    // kFirmwareNotReady (with a message on stderr) after the time-out.
    int32_t WaitForFirmwareReady(int32_t timeoutMs = kFirmwareReadyTimeoutMs);

    // The program's start: the instrument application, both presets and the
    // preset in use; with arguments the batch run (--help, --version and
    // bad options answered first, ParseBatchOptions), without the main window
    // (the window start installed by the program; without one, or when it
    // finds no display, one usage line and 2). The status ends the process at
    // once (_exit: the instrument's threads still run, so no static
    // destructors).
    int InitInstance(int argc, char** argv);
    // The windowed start: shows the main window and runs it until it closes;
    // the program's status. The common start and the hand-over to the
    // instrument application have run before.
    using WindowStart = int (*)(CLumidocApp& app, int argc, char** argv);
    static void SetWindowStart(WindowStart start);
    // How the windowed start tells why it does not start (a box beside the
    // stderr line), installed with the window start.
    using WindowRefusal = void (*)(int argc, char** argv, const std::string& text);
    static void SetWindowRefusal(WindowRefusal refusal);
    // Why the program can not start on the user folder ("" when it can): a
    // path that is not a full one, or too long for the instrument's paths
    // (kShellUserFolderMaxLength bytes as the instrument names it), which would
    // make the instrument's folders land outside it.
    const std::string& StartRefusal() const { return startRefusal_; }
    // One window or `lumidoc --serve` on a user folder at a time: takes the
    // folder for the process. "" when taken, else the sentence that tells
    // why not (`refused` says what does not happen: "this window does not
    // open").
    static std::string TakeUserFolder(const char* refused);
    // Set once the main window has been shown.
    bool IsMainWindowShown() const { return mainWindowShown.load() == 1; }
    // Batch and instrument mode: the instrument's start-up pauses skipped and
    // its buzzer silent, before StartFirmware.
    static void UseWindowlessStart();
    // Installs the PC report composer and starts the instrument application
    // in this process (StartFirmware).
    void StartFirmware();
    // Batch mode over the arguments (host paths of .SOR or .FGM files): one
    // report job each; one stderr line per failed argument. 0 when every
    // argument gave its report, else 1.
    int32_t RunBatchMode(const std::vector<std::string>& arguments);
    // One argument's job: the argument made absolute against the current
    // directory and turned into an instrument path, split into its folder and
    // name (at the last "/" or "\"), reported into the preset's PDF folder
    // (the default documents folder is created when missing). 0 or the
    // failure (kBatchNoPdfFolder for a PDF folder that is missing or can not
    // be made, its cause kept in pdfFolderRefusal).
    int32_t RunBatchReport(const char* argument, int32_t position);
    // The instrument mode (`lumidoc --serve`): the instrument application
    // without a window, on its own media, with the remote-control server
    // listening on the port (0: any free one); one stdout line once it is
    // bound. Runs until SIGTERM or SIGINT, which press the instrument's power
    // switch (RaisePowerOffInterrupt): the power-off saves the settings and
    // ends the process with 0 (1 when they could not be saved); 1 when it
    // could not start or the power-off did not end it.
    int32_t RunServeMode(uint16_t port);
    // The options after "--serve" (argv[2] on): nothing or "--port N" with
    // N from 0 to 65535; false for anything else.
    static bool ParseServeOptions(int argc, char** argv, uint16_t& port);
    // The command line outside the instrument mode: the trace files (after
    // "--" every argument is one), or the option that stops the run.
    static constexpr int32_t kBatchRun = 0;
    static constexpr int32_t kBatchHelp = 1;      // --help, -h: the usage on stdout, 0
    static constexpr int32_t kBatchVersion = 2;   // --version: the version on stdout, 0
    static constexpr int32_t kBatchBadOption = 3; // another option, or no file: the usage on stderr, 2
    // unknown: the first option that is none of these ("" when none).
    static int32_t ParseBatchOptions(int argc, char** argv, std::vector<std::string>& files, std::string& unknown);
    // The line batch mode prints for an argument that gave no report: the
    // cause as the user can act on it (a damaged, truncated or foreign file,
    // a folder that is not writable ...), the argument being the host path.
    // The window's report jobs name their files with the same texts.
    static std::string DescribeBatchFailure(const std::string& argument, int32_t result, int32_t language,
                                            const std::string& pdfFolder);
    // Why the bytes of a trace file are no trace of the maker (empty,
    // damaged, another maker's); "" when they look whole.
    static std::string DescribeTraceFileBytes(const std::string& hostPath);
    // Why a path gives no trace file to read (a "\" in it, which the
    // instrument's paths would read as a separator, there is none, it is a
    // folder, it may not be read ...); "" for a regular file that can be read.
    static std::string DescribeArgumentFile(const std::string& hostPath);
    // The text of a job's result in the language: 703 shows the screen
    // text 4099, a message id (1 to 999) its catalogue text.
    static std::string DescribeReportResult(int32_t result, int32_t language);
    // The UTF-8 text of a catalogue (1 to 999) or screen text id (2000 to
    // 4099) in the language, line breaks as spaces; "" when it has none.
    static std::string CatalogueText(int32_t id, int32_t language);

    // RunBatchReport: the preset's PDF folder (one the user chose) does not exist.
    static constexpr int32_t kBatchNoPdfFolder = -2;
    // How long batch mode waits at its end for the file task to go idle (ms).
    static constexpr int32_t kBatchSettleTimeoutMs = 5000;
    // How long batch mode waits for the file operation to end (ms).
    static constexpr int32_t kBatchEndTimeoutMs = 60000;
    // How long the instrument mode waits for its listener to open (ms).
    static constexpr int32_t kServeListenTimeoutMs = 10000;
    // How long the shell waits, after it raised the power-off (a stop signal,
    // the window's restart), for the power-off to end the process (ms).
    static constexpr int32_t kPowerOffTimeoutMs = 30000;

    CSettings& PresetInUse() { return presets[currentPreset]; }

    CSettings presets[kPresetCount];
    // What LoadPresets found wrong with a preset file (one line each).
    std::vector<std::string> presetWarnings;
    int32_t currentPreset = 0;
    int32_t languageNumber = -1;
    // Why the last batch argument's PDF folder could not be used
    // (PreparePdfFolder's sentence), "" when it could.
    std::string pdfFolderRefusal;
    CInstrumentBridge bridge;
    std::atomic<uint8_t> mainWindowShown{0};

private:
    // Tells a start refusal (stderr, and the window's box in window mode)
    // and ends the process with 1.
    [[noreturn]] void RefuseStart(int argc, char** argv, const std::string& text);

    std::string startRefusal_;
    // The presets' file forms as their files hold them (empty: the file
    // does not hold the preset) and PRESET as LUMIDOC.INI holds it (-1: none).
    std::vector<uint8_t> savedPresets_[kPresetCount];
    int32_t savedPresetIndex_ = -1;
};
