#include "shell/MainFrameProfile.h"

#include "app/state/SystemManager.h"
#include "shell/ShellFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int16_t LocaleLanguageNumber(const std::string& localeName)
{
    const std::string language = localeName.substr(0, localeName.find_first_of("_.@"));
    if (language == "ja") {
        return 0;
    }
    if (language == "ko") {
        return 7;
    }
    if (language == "zh") {
        const size_t underscore = localeName.find('_');
        const std::string region =
            underscore == std::string::npos ? "" : localeName.substr(underscore + 1, 2);
        return region == "CN" || region == "SG" ? 8 : 1;
    }
    return 1;
}

std::string GetProcessLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            return value;
        }
    }
    return "C";
}

const char* LanguageItemCode(int32_t item)
{
    switch (item) {
    case kMainFrameChineseItem: return "HC";
    case kMainFrameEnglishItem: return "HE";
    case kMainFrameJapaneseItem: return "HJ";
    case kMainFrameKoreanItem: return "HK";
    default: return "";
    }
}

int32_t LanguageCodeNumber(const char* code)
{
    if (std::strcmp(code, "HJ") == 0) {
        return 0;
    }
    if (std::strcmp(code, "HK") == 0) {
        return 7;
    }
    return std::strcmp(code, "HC") == 0 ? 8 : 1;
}

bool IsLanguageItemEnabled(int32_t item, int16_t localeLanguage)
{
    switch (item) {
    case kMainFrameChineseItem: return localeLanguage == 8;
    case kMainFrameEnglishItem: return true;
    case kMainFrameJapaneseItem: return localeLanguage == 0;
    case kMainFrameKoreanItem: return localeLanguage == 7;
    default: return false;
    }
}

std::string ReadSystemLanguageCode()
{
    return GetSystemManager().GetLanguageRegion();
}

int32_t WriteSystemLanguageCode(const char* code)
{
    CSystemManager& manager = GetSystemManager();
    manager.SetLanguageRegion(code);
    return manager.SaveSystemInformation();
}

int32_t ReadApplicationLook()
{
    char value[kShellIniValueSize];
    ReadShellIniValue(kShellIniName, "Settings", "ApplicationLook", "214", value);
    char* end = nullptr;
    const long look = std::strtol(value, &end, 10);
    return end == value ? kDefaultApplicationLook : static_cast<int32_t>(look);
}

int32_t WriteApplicationLook(int32_t look)
{
    char value[16];
    std::snprintf(value, sizeof value, "%d", look);
    return WriteShellIniValue(kShellIniName, "Settings", "ApplicationLook", value);
}

MainFrameWindowState ReadMainFrameWindowState()
{
    MainFrameWindowState state;
    const std::string geometry = ReadShellIniText(kShellIniName, "Window", "GEOMETRY", "");
    int32_t values[6] = {};
    int used = 0;
    if (std::sscanf(geometry.c_str(), "%d,%d,%d,%d,%d,%d%n", &values[0], &values[1], &values[2], &values[3],
                    &values[4], &values[5], &used) == 6 &&
        static_cast<size_t>(used) == geometry.size() && values[2] > 0 && values[3] > 0 && values[5] > 0) {
        state.x = values[0];
        state.y = values[1];
        state.width = values[2];
        state.height = values[3];
        state.maximized = values[4] != 0;
        state.paneWidth = values[5];
    }
    state.folder = ReadShellIniText(kShellIniName, "Window", "FOLDER", "");
    return state;
}

int32_t WriteMainFrameWindowState(const MainFrameWindowState& state)
{
    char geometry[96];
    std::snprintf(geometry, sizeof geometry, "%d,%d,%d,%d,%d,%d", state.x, state.y, state.width, state.height,
                  state.maximized ? 1 : 0, state.paneWidth);
    const int32_t written = WriteShellIniValue(kShellIniName, "Window", "GEOMETRY", geometry);
    return WriteShellIniValue(kShellIniName, "Window", "FOLDER", state.folder.c_str()) & written;
}
