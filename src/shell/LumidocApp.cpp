#include "shell/LumidocApp.h"

#include "app/startup/MenuTaskReady.h"
#include "platform/os/HostPath.h"
#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"
#include "platform/util/TextUtil.h"
#include "shell/MainFrameProfile.h"
#include "shell/PresetFile.h"
#include "shell/ShellFiles.h"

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

CLumidocApp::CLumidocApp()
{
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
    SavePresetIndex();
}

void CLumidocApp::ReadShellIni()
{
    char value[kShellIniValueSize];
    ReadShellIniValue(kShellIniName, "CONFIG", "PRESET", "1", value);
    currentPreset = util::ParseDecimal(value) == 2 ? 1 : 0;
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
    char value[16];
    std::snprintf(value, sizeof value, "%d", currentPreset + 1);
    return WriteShellIniValue(kShellIniName, "CONFIG", "PRESET", value);
}

int32_t CLumidocApp::LoadPresets()
{
    for (int i = 0; i < kPresetCount; ++i) {
        ReadPresetFile(LumidocAppPresetFile(i + 1).c_str(), presets[i]); // a missing file keeps the values
    }
    return 0;
}

void CLumidocApp::SavePresets()
{
    for (int i = 0; i < kPresetCount; ++i) {
        if (!WritePresetFile(LumidocAppPresetFile(i + 1).c_str(), presets[i])) {
            std::fprintf(stderr, "lumidoc: preset %d could not be written to setting%d.dat\n", i + 1, i + 1);
        }
    }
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
