/*
 * Turns locale names and language items into the numbers and codes the main window works with, and
 * carries its settings to and from INI text. A locale name taken from the environment goes through
 * LocaleLanguageNumber, and the number it gives is what the language items are enabled by. The
 * window state travels as short comma-separated lists, each checked as a whole on reading, so a
 * damaged list leaves the defaults of its own group in place. Reader and writer have to agree on
 * key names, field order and the escaping of names.
 */
#include "shell/MainFrameProfile.h"

#include "app/state/SystemManager.h"
#include "shell/ShellFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int16_t LocaleLanguageNumber(const std::string& localeName)
{
    // Without a separator the search gives npos and substr keeps the whole name, so "ja" works as
    // well as "ja_JP.UTF-8".
    const std::string language = localeName.substr(0, localeName.find_first_of("_.@"));
    if (language == "ja") {
        return 0;
    }
    if (language == "ko") {
        return 7;
    }
    if (language == "zh") {
        const size_t underscore = localeName.find('_');
        // A bare "zh" has an empty region and ends as 1, while "zh_CN.UTF-8" gives "CN" and so 8.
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
        // A variable set to an empty text counts as not set, and the next one is asked.
        if (value != nullptr && value[0] != '\0') {
            return value;
        }
    }
    // LocaleLanguageNumber turns "C" into 1, the number under which English alone is enabled.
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
    // The code must not be null, since strcmp reads it at once. The empty code of an unknown item
    // falls through to 1.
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
    // The new code is set before the save, and a failed save is reported but not undone here.
    manager.SetLanguageRegion(code);
    return manager.SaveSystemInformation();
}

int32_t ReadApplicationLook()
{
    char value[kShellIniValueSize];
    // The fallback text has to stay equal to kDefaultApplicationLook, which stands in below when
    // the stored value does not start with a number.
    ReadShellIniValue(kShellIniName, "Settings", "ApplicationLook", "214", value);
    char* end = nullptr;
    const long look = std::strtol(value, &end, 10);
    // strtol leaves end at value when it finds no digits. Text after a number is ignored, so
    // "215x" still gives 215.
    return end == value ? kDefaultApplicationLook : static_cast<int32_t>(look);
}

int32_t WriteApplicationLook(int32_t look)
{
    char value[16];
    std::snprintf(value, sizeof value, "%d", look);
    return WriteShellIniValue(kShellIniName, "Settings", "ApplicationLook", value);
}

namespace {

constexpr const char* kMainFrameWindowSection = "Window";
constexpr const char* kMainFrameTickedSection = "Ticked";

// A file name as an INI value keeps: "%", "=" and control characters as "%XX".
std::string MainFrameEncodeName(const std::string& name)
{
    std::string out;
    for (const char c : name) {
        // Unsigned, because UTF-8 bytes from 0x80 up would be negative where char is signed and
        // would pass for control characters.
        const auto byte = static_cast<unsigned char>(c);
        // Escaping "%" itself keeps decoding unambiguous: "a=b" becomes "a%3Db", and a name that
        // already reads "a%3Db" becomes "a%253Db".
        if (byte < 0x20 || byte == 0x7F || c == '%' || c == '=') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

std::string MainFrameDecodeName(const std::string& text)
{
    const auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only "%" with two uppercase hex digits after it is decoded: "%3D" gives 3 * 16 + 13 =
        // 61, the "=". Anything else, such as a "%" at the end or "%3d", is copied as it stands.
        const int high = i + 2 < text.size() && text[i] == '%' ? digit(text[i + 1]) : -1;
        const int low = high >= 0 ? digit(text[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

MainFrameWindowState ReadMainFrameWindowState()
{
    MainFrameWindowState state;
    const std::string geometry = ReadShellIniText(kShellIniName, kMainFrameWindowSection, "GEOMETRY", "");
    int32_t values[6] = {};
    int used = 0;
    // sscanf does not count %n in its result, hence 6. The length in used then refuses trailing
    // text: "10,20,800,600,0,200x" matches 19 of its 20 characters and is dropped.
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
    state.folder = ReadShellIniText(kShellIniName, kMainFrameWindowSection, "FOLDER", "");
    const std::string sort = ReadShellIniText(kShellIniName, kMainFrameWindowSection, "SORT", "");
    int32_t column = 0;
    int32_t ascending = 0;
    // A state with no sort kept is written as "-1,1"; the test on column refuses it, which leaves
    // the same defaults.
    if (std::sscanf(sort.c_str(), "%d,%d%n", &column, &ascending, &used) == 2 &&
        static_cast<size_t>(used) == sort.size() && column >= 0 && (ascending == 0 || ascending == 1)) {
        state.sortColumn = column;
        state.sortAscending = ascending;
    }
    const std::string bars = ReadShellIniText(kShellIniName, kMainFrameWindowSection, "BARS", "");
    int32_t shown[3] = {};
    if (std::sscanf(bars.c_str(), "%d,%d,%d%n", &shown[0], &shown[1], &shown[2], &used) == 3 &&
        static_cast<size_t>(used) == bars.size()) {
        state.toolBar = shown[0] != 0;
        state.statusBar = shown[1] != 0;
        state.fileView = shown[2] != 0;
    }
    for (const auto& [key, value] : ReadShellIniSection(kShellIniName, kMainFrameTickedSection)) {
        state.ticked.push_back(MainFrameDecodeName(value));
    }
    return state;
}

int32_t WriteMainFrameWindowState(const MainFrameWindowState& state)
{
    char geometry[96];
    // Five numbers of up to 11 characters, one flag and five commas make 61 characters at most, so
    // the list is not cut.
    std::snprintf(geometry, sizeof geometry, "%d,%d,%d,%d,%d,%d", state.x, state.y, state.width, state.height,
                  state.maximized ? 1 : 0, state.paneWidth);
    char sort[32];
    std::snprintf(sort, sizeof sort, "%d,%d", state.sortColumn, state.sortAscending);
    char bars[16];
    std::snprintf(bars, sizeof bars, "%d,%d,%d", state.toolBar ? 1 : 0, state.statusBar ? 1 : 0,
                  state.fileView ? 1 : 0);
    std::vector<ShellIniSetting> settings = {{kMainFrameWindowSection, "GEOMETRY", geometry},
                                             {kMainFrameWindowSection, "FOLDER", state.folder},
                                             {kMainFrameWindowSection, "SORT", sort},
                                             {kMainFrameWindowSection, "BARS", bars}};
    for (size_t n = 0; n < state.ticked.size(); ++n) {
        settings.push_back({kMainFrameTickedSection, std::to_string(n + 1), MainFrameEncodeName(state.ticked[n])});
    }
    return WriteShellIniValues(kShellIniName, settings, {kMainFrameTickedSection});
}
