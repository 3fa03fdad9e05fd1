// The program's start and its batch mode: one report job per command-line
// argument, no window.

#include "shell/LumidocApp.h"

#include "app/startup/StartFirmware.h"
#include "app/tasks/TaskOfFile.h"
#include "grams/menu/MenuMenuGram.h"
#include "params/ReportJobWords.h"
#include "platform/drivers/SoundDriver.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/ScreenTextTables.h"
#include "platform/os/HostPath.h"
#include "platform/os/Os.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/ReportJobSignal.h"
#include "report/compose/PdfPageManagerInstance.h"
#include "shell/PdfPageManagerForAppli.h"
#include "shell/ShellFiles.h"

#include <chrono>
#include <csignal>
#include <pthread.h>
#include <cstdio>
#include <cstring>
#include <string_view>

using namespace lumidoc::message_ids;

namespace {

CLumidocApp::WindowStart appStartWindowStart = nullptr;
CLumidocApp::WindowRefusal appStartWindowRefusal = nullptr;

constexpr char kAppStartUsage[] = "usage: lumidoc FILE.SOR|FILE.FGM ...  (reports go to the preset's PDF folder)\n"
                                  "       lumidoc --serve [--port N]     (the instrument with remote control)\n"
                                  "       lumidoc --help | --version\n";

int32_t BatchModeSilentBeep(int32_t /*frequency*/, int32_t /*duration*/)
{
    return 0;
}

// SIGTERM and SIGINT wait, blocked in this thread and in every task the start
// makes, until the window can end on them (QuitOnSignals takes them then): a
// session that ends while the window is still being built closes it cleanly.
void HoldQuitSignals()
{
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
}

} // namespace

void CLumidocApp::SetWindowStart(WindowStart start)
{
    appStartWindowStart = start;
}

void CLumidocApp::SetWindowRefusal(WindowRefusal refusal)
{
    appStartWindowRefusal = refusal;
}

void CLumidocApp::RefuseStart(int argc, char** argv, const std::string& text)
{
    std::fprintf(stderr, "lumidoc: %s\n", text.c_str());
    std::fflush(stderr);
    if (argc <= 1 && appStartWindowRefusal != nullptr) {
        appStartWindowRefusal(argc, argv, text);
    }
    lumidoc::os::EndProcess(1);
}

std::string CLumidocApp::CatalogueText(int32_t id, int32_t language)
{
    using namespace lumidoc::messages;
    const char* text = nullptr;
    const auto code = static_cast<uint32_t>(language < 0 ? 1 : language);
    if (id >= GetCatalogFirstId() && id < GetCatalogFirstId() + GetCatalogMessageCount()) {
        text = GetCatalogTable(code)[id - GetCatalogFirstId()];
    } else if (id >= kScreenTextFirstId && id < kScreenTextFirstId + kScreenTextCount) {
        text = GetScreenTextTable(code)[id - kScreenTextFirstId];
    }
    std::string out = text != nullptr ? text : "";
    for (size_t at = out.find("\\n"); at != std::string::npos; at = out.find("\\n", at)) {
        out.replace(at, 2, " ");
    }
    for (char& c : out) {
        c = c == '\n' ? ' ' : c;
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

std::string CLumidocApp::DescribeReportResult(int32_t result, int32_t language)
{
    if (result == kBatchNoPdfFolder) {
        return "The PDF folder cannot be used.";
    }
    if (result == kMsgIrregularFileFormat) {
        std::string text = CatalogueText(kMsgInvalidSorFgmFile, language);
        return text.empty() ? "Invalid SOR/FGM File" : text;
    }
    if (result == CInstrumentBridge::kReportJobNotStarted) {
        return "Not a SOR or FGM file, or its folder does not exist";
    }
    if (result == CInstrumentBridge::kRequestTimedOut) {
        return "The instrument application did not answer in time";
    }
    // Results are message ids; the screen texts above them are captions.
    const bool messageId = result >= lumidoc::messages::GetCatalogFirstId() &&
                           result < lumidoc::messages::GetCatalogFirstId() + lumidoc::messages::GetCatalogMessageCount();
    std::string text = messageId ? CatalogueText(result, language) : std::string();
    return text.empty() ? "Report Generate Error" : text;
}

void CLumidocApp::UseWindowlessStart()
{
    // Nobody looks at the instrument's screen or hears its buzzer, whose
    // beep would hold the menu task at every report's end; the terminal of a
    // batch run or a server keeps its bell.
    UseQuickStartUp();
    SetMenuKindBeep(&BatchModeSilentBeep);
    SetSoundDriverBell(false);
}

void CLumidocApp::StartFirmware()
{
    // The composer reads the preset in use through the bridge; the
    // instrument application then starts its tasks in this process.
    InstallPdfPageManagerForAppli(bridge);
    ::StartFirmware();
}

int CLumidocApp::InitInstance(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--serve") == 0) {
        uint16_t port = 0;
        const int status = ParseServeOptions(argc, argv, port) ? RunServeMode(port) : 2;
        if (status == 2) {
            std::fprintf(stderr, "%s", kAppStartUsage);
        }
        std::fflush(stdout);
        std::fflush(stderr);
        lumidoc::os::EndProcess(status);
    }
    std::vector<std::string> files;
    std::string unknownOption;
    if (argc > 1) {
        switch (ParseBatchOptions(argc, argv, files, unknownOption)) {
        case kBatchHelp:
            std::printf("%s", kAppStartUsage);
            std::fflush(stdout);
            lumidoc::os::EndProcess(0);
        case kBatchVersion:
            std::printf("lumidoc %s\n", LUMIDOC_VERSION);
            std::fflush(stdout);
            lumidoc::os::EndProcess(0);
        case kBatchBadOption:
            if (unknownOption.empty()) {
                std::fprintf(stderr, "lumidoc: no trace file given\n");
            } else {
                std::fprintf(stderr, "lumidoc: unknown option %s\n", unknownOption.c_str());
            }
            std::fprintf(stderr, "%s", kAppStartUsage);
            std::fflush(stderr);
            lumidoc::os::EndProcess(2);
        default:
            break;
        }
    }
    if (!startRefusal_.empty()) {
        RefuseStart(argc, argv, startRefusal_);
    }
    if (argc > 1) {
        UseWindowlessStart();
    } else {
        // One window on a user folder: a second would write its settings
        // over the first's.
        if (const std::string taken = TakeUserFolder("this window does not open"); !taken.empty()) {
            RefuseStart(argc, argv, taken);
        }
        // The instrument's own screen is not shown beside the window: its
        // start-up pauses would only keep the user waiting.
        UseQuickStartUp();
        HoldQuitSignals();
    }
    StartFirmware();
    LoadPresets();
    bridge.SetPresetInUse(&PresetInUse());
    if (argc > 1) {
        for (const std::string& warning : presetWarnings) {
            std::fprintf(stderr, "lumidoc: %s\n", warning.c_str());
        }
    }
    int status = 2;
    if (argc <= 1) {
        if (appStartWindowStart == nullptr) {
            std::fprintf(stderr, "%s", kAppStartUsage);
            // The instrument application's tasks run: end without static
            // destructors, which they may still use.
            std::fflush(stderr);
            lumidoc::os::EndProcess(2);
        }
        if (WaitForFirmwareReady() != 0) {
            std::fflush(stderr);
            lumidoc::os::EndProcess(1);
        }
        RegisterPcDrives();
        PushLanguage();
        bridge.EnterReportFileMode();
        status = appStartWindowStart(*this, argc, argv);
    } else {
        // Batch mode writes nothing of the user folder's own but what a first
        // start makes (PRESET among it): it may run beside a window on the
        // same folder.
        status = RunBatchMode(files);
        SavePresetIndex();
    }
    std::fflush(stdout);
    std::fflush(stderr);
    lumidoc::os::EndProcess(status);
}

int32_t CLumidocApp::RunBatchMode(const std::vector<std::string>& arguments)
{
    if (WaitForFirmwareReady() != 0) {
        return 1;
    }
    RegisterPcDrives();
    PushLanguage();
    bridge.EnterReportFileMode();
    bridge.KeepReportSettingsForTheCall();
    ReportCount.store(0);
    auto* composer = dynamic_cast<CPdfPageManagerForAppli*>(GetPdfPageManager());
    // The whole run is one call: no report of it replaces another.
    if (composer != nullptr) {
        composer->CallNames().Begin();
    }
    int32_t status = 0;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const int32_t result = RunBatchReport(arguments[i].c_str(), static_cast<int32_t>(i + 1));
        if (result != 0) {
            std::string text = composer != nullptr && result != kBatchNoPdfFolder ? composer->DescribeUnusableLogo()
                                                                                   : std::string();
            if (text.empty()) {
                text = result == kBatchNoPdfFolder
                           ? pdfFolderRefusal
                           : DescribeBatchFailure(arguments[i], result, GetLanguageNumber(), PresetInUse().pdfFolder);
            }
            std::fprintf(stderr, "lumidoc: %s: error %d: %s\n", arguments[i].c_str(), result, text.c_str());
            status = 1;
        }
    }
    // The closing pause: until the file task has served everything sent to
    // it (the last report's file closed and renamed) and the file operation
    // has ended. The time-out is only the way out.
    GetFileTask().RunOnFileTask({}, kBatchSettleTimeoutMs);
    lumidoc::status::WaitForReportJob([] { return !GetInstrumentStatus().IsFileOperationPending(); },
                                      std::chrono::milliseconds(kBatchSettleTimeoutMs));
    if (composer != nullptr) {
        composer->CallNames().End();
    }
    return status;
}

int32_t CLumidocApp::RunBatchReport(const char* argument, int32_t /*position*/)
{
    const std::string pdfFolder = PresetInUse().pdfFolder;
    // Only the default documents folder is created; a chosen one must exist.
    pdfFolderRefusal = PreparePdfFolder(pdfFolder);
    if (!pdfFolderRefusal.empty()) {
        return kBatchNoPdfFolder;
    }
    const std::string path = ToShellInstrumentPath(argument);
    const std::string destination = ToShellInstrumentPath(pdfFolder);
    // A "\" of the host path would split the instrument path elsewhere and
    // name another file.
    if (path.empty() || destination.empty() || std::string_view(argument).find('\\') != std::string::npos) {
        return CInstrumentBridge::kReportJobNotStarted;
    }
    JobEndFlag.store(1);
    JobStartFlag.store(1);
    const size_t split = path.find_last_of("/\\");
    std::string folder = split == std::string::npos ? std::string() : path.substr(0, split);
    const std::string name = split == std::string::npos ? path : path.substr(split + 1);
    if (folder.size() == 2 && folder[1] == ':') {
        folder += '\\'; // a file in a drive's root
    }
    // Reports of earlier arguments may have failed, so the count this job
    // must reach is taken from where it stands now.
    const uint32_t countBefore = ReportCount.load();
    const int32_t result = bridge.RunReportJob(folder, {name}, destination);
    const auto timeout = std::chrono::milliseconds(kBatchEndTimeoutMs);
    if (result == 0) {
        lumidoc::status::WaitForReportJob([countBefore] { return ReportCount.load() > countBefore; }, timeout);
    }
    const bool ended = lumidoc::status::WaitForReportJob(
        [] { return !GetInstrumentStatus().IsFileOperationPending(); }, timeout);
    if (result == 0 && !ended) {
        return CInstrumentBridge::kRequestTimedOut;
    }
    if (result == 0) {
        if (auto* composer = dynamic_cast<CPdfPageManagerForAppli*>(GetPdfPageManager())) {
            std::string host;
            if (lumidoc::os::ToHostPath(composer->GetLastSavedPath(), host)) {
                std::printf("%s\n", host.c_str());
            }
            if (const int32_t unlisted = composer->GetUnlistedEventCount(); unlisted > 0) {
                std::fprintf(stderr, "lumidoc: %s: %d key events of the file are not listed in its report\n",
                             argument, unlisted);
            }
        }
    }
    return result;
}
