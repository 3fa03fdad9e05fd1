#include "shell/LumidocApp.h"

#include "app/startup/MenuTaskReady.h"
#include "platform/os/HostPath.h"
#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"
#include "platform/util/TextUtil.h"
#include "shell/MainFrameProfile.h"
#include "shell/PresetFile.h"
#include "shell/ShellFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace util = lumidoc::util;

namespace {

// The instrument path of "SYSTEM.INI" beside the running program.
std::string LumidocAppProgramSystemIni()
{
    const std::string program = lumidoc::os::ProgramFile();
    const size_t slash = program.rfind('/');
    if (slash == std::string::npos) {
        return {};
    }
    std::string path;
    if (!lumidoc::os::ToInstrumentPath(program.substr(0, slash + 1) + kShellSystemIniName, path)) {
        return {};
    }
    return path;
}

std::string LumidocAppPresetFile(int presetNumber)
{
    char name[32];
    std::snprintf(name, sizeof name, "setting%d.dat", presetNumber);
    return ShellUserFile(name);
}

} // namespace

CLumidocApp::CLumidocApp() : startRefusal_(DescribeUnusableUserFolder(lumidoc::os::UserFolder()))
{
    if (!startRefusal_.empty()) {
        return; // nothing is made or read where the paths would not fit
    }
    const std::string folder = ShellUserFile("");
    if (!folder.empty()) {
        const std::string folderPath = folder.substr(0, folder.size() - 1); // without the "\"
        util::MakeDirectoryTree(folderPath.c_str()); // 0 at once when it exists
        const std::string systemIni = ShellUserFile(kShellSystemIniName);
        if (util::TestPathKind(systemIni.c_str(), 16) == 0) {
            const std::string source = LumidocAppProgramSystemIni();
            if (!source.empty()) {
                util::CopyFileBlocks(source.c_str(), systemIni.c_str()); // a failure is not reported
            }
        }
    }
    ReadShellIni();
}

CLumidocApp::~CLumidocApp()
{
    if (startRefusal_.empty()) {
        SavePresetIndex();
    }
}

std::string CLumidocApp::TakeUserFolder(const char* refused)
{
    const std::string folder = lumidoc::os::UserFolder();
    const int locked = lumidoc::os::LockFolderForProcess(folder);
    if (locked == 0) {
        return {};
    }
    if (locked == -EWOULDBLOCK) {
        return std::string("The user folder ") + folder + " is in use by another Lumidoc (a window or lumidoc " +
               "--serve): " + refused + ". Only one of them at a time works on a user folder: close the other " +
               "first, or give this one its own folder with LUMIDOC_HOME.";
    }
    return std::string("The user folder ") + folder + " can not be opened (" + std::strerror(-locked) + "): " + refused +
           ".";
}

void CLumidocApp::ReadShellIni()
{
    char value[kShellIniValueSize];
    ReadShellIniValue(kShellIniName, "CONFIG", "PRESET", "", value);
    savedPresetIndex_ = value[0] == '\0' ? -1 : util::ParseDecimal(value);
    currentPreset = savedPresetIndex_ == 2 ? 1 : 0;
    languageNumber = -1;
    GetLanguageNumber();
}

int32_t CLumidocApp::GetLanguageNumber()
{
    if (languageNumber == -1) {
        char code[kShellIniValueSize];
        ReadShellIniValue(kShellSystemIniName, "SPEC", "LANGUAGE", "HE", code);
        languageNumber = LanguageCodeNumber(code);
    }
    return languageNumber;
}

int32_t CLumidocApp::SavePresetIndex()
{
    if (savedPresetIndex_ == currentPreset + 1) {
        return 1;
    }
    char value[16];
    std::snprintf(value, sizeof value, "%d", currentPreset + 1);
    const int32_t written = WriteShellIniValue(kShellIniName, "CONFIG", "PRESET", value);
    if (written == 1) {
        savedPresetIndex_ = currentPreset + 1;
    }
    return written;
}

int32_t CLumidocApp::LoadPresets()
{
    presetWarnings.clear();
    for (int i = 0; i < kPresetCount; ++i) {
        savedPresets_[i].clear();
        std::string host;
        if (!lumidoc::os::ToHostPath(LumidocAppPresetFile(i + 1), host) || !lumidoc::os::PathExists(host)) {
            continue; // a first start: the defaults
        }
        const std::string named = "The report preset " + std::to_string(i + 1) + " (" + host + ")";
        switch (LoadUserPresetHostFile(host, presets[i])) {
        case PresetLoadResult::kLoaded: {
            CPresetArchive archive;
            presets[i].Serialize(archive);
            savedPresets_[i] = archive.Bytes();
            break;
        }
        case PresetLoadResult::kUnreadable:
            presetWarnings.push_back(named + " can not be read: it keeps its defaults.");
            break;
        case PresetLoadResult::kNotAPreset:
            presetWarnings.push_back(named + " is damaged (no report preset): it keeps its defaults, which "
                                     "replace the file when Lumidoc closes.");
            break;
        }
    }
    return 0;
}

std::string CLumidocApp::SavePresets()
{
    std::string failed;
    for (int i = 0; i < kPresetCount; ++i) {
        CPresetArchive archive;
        presets[i].Serialize(archive);
        if (archive.Bytes() == savedPresets_[i]) {
            continue; // the file holds it: another run's changes stay
        }
        if (WritePresetFile(LumidocAppPresetFile(i + 1).c_str(), presets[i])) {
            savedPresets_[i] = archive.Bytes();
        } else {
            failed += (failed.empty() ? "" : "\n") + std::string("The report preset ") + std::to_string(i + 1) +
                      " could not be written to setting" + std::to_string(i + 1) + ".dat.";
        }
    }
    return failed;
}

void CLumidocApp::PushLanguage()
{
    bridge.SendLanguage(GetLanguageNumber());
}

int32_t CLumidocApp::WaitForFirmwareReady(int32_t timeoutMs)
{
    if (WaitMenuTaskReady(timeoutMs)) {
        return 0;
    }
    std::fprintf(stderr, "lumidoc: the instrument application did not become ready within %d s\n",
                 timeoutMs / 1000);
    return kFirmwareNotReady;
}
