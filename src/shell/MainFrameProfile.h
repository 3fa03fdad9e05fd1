#pragma once
// The main window's settings and rules that need no window: the language
// number of the process locale and which language items it enables, the
// display language code in SYSTEM.INI (through the system manager), and the
// theme id kept as "ApplicationLook" in LUMIDOC.INI [Settings].

#include <cstdint>
#include <string>
#include <vector>

// Command ids of the four language items.
inline constexpr int32_t kMainFrameChineseItem = 32775;
inline constexpr int32_t kMainFrameEnglishItem = 32776;
inline constexpr int32_t kMainFrameJapaneseItem = 32777;
inline constexpr int32_t kMainFrameKoreanItem = 32778;

// Theme ids 210 to 218; 214 at first.
inline constexpr int32_t kFirstApplicationLook = 210;
inline constexpr int32_t kLastApplicationLook = 218;
inline constexpr int32_t kDefaultApplicationLook = 214;

// ja 0, ko 7, zh_CN or zh_SG 8, anything else 1 ("ja_JP.UTF-8", "zh_TW").
int16_t LocaleLanguageNumber(const std::string& localeName);
// The locale of the process's messages: LC_ALL, else LC_MESSAGES, else LANG.
std::string GetProcessLocaleName();
// The language code ("HC", "HE", "HJ", "HK") of a language item; "" for none.
const char* LanguageItemCode(int32_t item);
// The language number of a language code: "HJ" 0, "HK" 7, "HC" 8, any other 1.
int32_t LanguageCodeNumber(const char* code);
// English always; Chinese, Japanese and Korean under their own locale only.
bool IsLanguageItemEnabled(int32_t item, int16_t localeLanguage);

// SYSTEM.INI [SPEC] LANGUAGE as the system manager holds it.
std::string ReadSystemLanguageCode();
// Sets [SPEC] LANGUAGE through the system manager and saves SYSTEM.INI at
// once; the save's result (0 when written).
int32_t WriteSystemLanguageCode(const char* code);

// What the main window keeps across runs, in LUMIDOC.INI [Window]: GEOMETRY
// holds "x,y,width,height,maximized,paneWidth", FOLDER the folder chosen in
// the folder pane as the names of its items from below the computer, joined
// with "/", SORT "column,ascending" of the list, BARS "toolbar,status
// bar,folder pane" shown (1) or not (0); [Ticked] the ticked files of that
// folder, one a key ("1", "2" ...; "%", "=" and control characters as "%XX").
struct MainFrameWindowState {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0; // 0: nothing kept yet
    int32_t height = 0;
    bool maximized = false;
    int32_t paneWidth = 0;
    std::string folder;
    int32_t sortColumn = -1; // -1: nothing kept
    int32_t sortAscending = 1;
    bool toolBar = true;
    bool statusBar = true;
    bool fileView = true;
    std::vector<std::string> ticked;
};
// Nothing kept, or a GEOMETRY that is not six numbers with a size and a pane
// width above 0, gives width 0; a SORT or BARS that is not as above keeps
// the defaults.
MainFrameWindowState ReadMainFrameWindowState();
// 1 when the file was written (one write for every key).
int32_t WriteMainFrameWindowState(const MainFrameWindowState& state);

// "ApplicationLook" (default 214; any stored number is kept as it is).
int32_t ReadApplicationLook();
int32_t WriteApplicationLook(int32_t look);
