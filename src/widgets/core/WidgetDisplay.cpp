#include "widgets/core/WidgetDisplay.h"

#include "gfx/BitmapFontStore.h"
#include "gfx/DrawingWindow.h"
#include "gfx/StartUpScreen.h"
#include "gfx/WMSemaphore.h"
#include "gfx/WindowManager.h"
#include "params/areas/DisplayFunction.h"
#include "widgets/core/MenuHost.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/filedialog/FileScreens.h"
#include "params/GramAreaId.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/messages/ScreenTextTables.h"
#include "platform/status/UserLog.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"
#include "trace/model/TraceDataLock.h"
#include "widgets/core/MenuValueBlock.h"
#include "widgets/paint/WidgetDisplayArt.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

namespace {

constexpr int32_t kWidgetPlaneLayer = 7;
// The user-log category of the display start-up's steps.
constexpr int32_t kWidgetDisplayLogCategory = 14;

std::atomic<int32_t> WidgetColorScheme{0};
std::atomic<int32_t> widgetFontLanguageCode{0};
std::atomic<RegionCodeQuery> widgetRegionQuery{nullptr};

// The drawing lock and the cached plane windows.
struct WidgetDrawingState {
    std::once_flag created;
    COtdrSemaphore lock;
    std::atomic<cWMWindow*> widgetPlane{nullptr};
    std::atomic<cWMWindow*> backgroundPlane{nullptr};
    // A window set by SetWidgetPlaneWindow holds no reference.
    std::atomic<bool> widgetPlaneRedirected{false};
};

WidgetDrawingState& GetWidgetDrawingState()
{
    static WidgetDrawingState state;
    return state;
}

// Scheme colours 0 to 25 (low bank) and 100 to 104 (high bank), in the
// order of WidgetSchemeColour.
constexpr std::array<std::array<uint32_t, 26>, kWidgetSchemeCount> kSchemeLowColours = {{
    {94, 5, 0, 2, 225, 86, 88, 129, 229, 0, 180, 198, 89, 180, 229, 95, 0, 229, 15, 226, 229, 129, 172, 86, 172, 86},
    {237, 0, 0, 215, 215, 0, 215, 0, 238, 129, 180, 198, 89, 180, 238, 172, 129, 215, 129, 215, 86, 172, 86, 86, 172,
     86},
    {215, 0, 0, 215, 215, 0, 215, 0, 238, 129, 180, 198, 89, 180, 238, 172, 129, 215, 129, 215, 86, 172, 86, 86, 172,
     86},
}};
constexpr std::array<std::array<uint32_t, 5>, kWidgetSchemeCount> kSchemeHighColours = {{
    {225, 198, 70, 86, 212},
    {210, 198, 210, 86, 204},
    {129, 0, 231, 215, 86},
}};
constexpr int32_t kDisplaySchemeHighFirst = static_cast<int32_t>(WidgetSchemeColour::PlateRim);
static_assert(static_cast<int32_t>(WidgetSchemeColour::Spare25) + 1 ==
              std::tuple_size_v<decltype(kSchemeLowColours)::value_type>);
static_assert(static_cast<int32_t>(WidgetSchemeColour::ScrollThumb) - kDisplaySchemeHighFirst + 1 ==
              std::tuple_size_v<decltype(kSchemeHighColours)::value_type>);

constexpr WidgetStyle MakeDisplayStyle(WidgetColorPair normal, WidgetColorPair active, WidgetColorPair selected,
                                       WidgetColorPair focused, WidgetColorPair disabled)
{
    WidgetStyle style{};
    style.states[0].pair = normal;
    style.states[1].pair = focused;
    style.states[2].pair = active;
    style.states[3].pair = selected;
    style.states[4].pair = disabled;
    return style;
}

constexpr int32_t kDisplayStyleRecords = 10;
// The ten records of each scheme, in the order of kDisplayStyleOfType's numbers.
constexpr std::array<std::array<WidgetStyle, kDisplayStyleRecords>, kWidgetSchemeCount> kDisplaySchemeStyles = {{
    {
        MakeDisplayStyle({215, 89}, {215, 88}, {172, 0}, {215, 88}, {0, 0}),
        MakeDisplayStyle({215, 0}, {35, 255}, {129, 0}, {215, 95}, {129, 88}),
        MakeDisplayStyle({215, 88}, {215, 88}, {129, 0}, {215, 88}, {129, 88}),
        MakeDisplayStyle({215, 129}, {215, 88}, {129, 255}, {215, 173}, {172, 86}),
        MakeDisplayStyle({35, 229}, {35, 0}, {129, 255}, {35, 229}, {129, 255}),
        MakeDisplayStyle({215, 255}, {35, 0}, {172, 255}, {215, 5}, {215, 255}),
        MakeDisplayStyle({215, 255}, {35, 0}, {172, 255}, {215, 5}, {129, 255}),
        MakeDisplayStyle({215, 255}, {215, 255}, {215, 255}, {0, 255}, {215, 255}),
        MakeDisplayStyle({215, 88}, {215, 88}, {173, 88}, {215, 88}, {215, 88}),
        MakeDisplayStyle({215, 173}, {215, 0}, {172, 0}, {215, 0}, {215, 129}),
    },
    {
        MakeDisplayStyle({0, 89}, {0, 88}, {86, 0}, {0, 88}, {0, 0}),
        MakeDisplayStyle({0, 215}, {5, 255}, {86, 255}, {0, 255}, {129, 255}),
        MakeDisplayStyle({0, 255}, {0, 255}, {86, 255}, {0, 255}, {129, 255}),
        MakeDisplayStyle({0, 129}, {0, 88}, {86, 255}, {0, 173}, {172, 86}),
        MakeDisplayStyle({5, 238}, {5, 215}, {86, 255}, {5, 238}, {86, 255}),
        MakeDisplayStyle({0, 255}, {5, 215}, {86, 255}, {0, 5}, {0, 255}),
        MakeDisplayStyle({0, 255}, {5, 238}, {86, 255}, {0, 5}, {129, 255}),
        MakeDisplayStyle({0, 255}, {0, 255}, {0, 255}, {0, 255}, {0, 255}),
        MakeDisplayStyle({0, 172}, {0, 172}, {5, 2}, {0, 172}, {0, 88}),
        MakeDisplayStyle({0, 173}, {0, 0}, {172, 0}, {0, 0}, {0, 129}),
    },
    {
        MakeDisplayStyle({0, 180}, {180, 180}, {215, 180}, {180, 180}, {180, 180}),
        MakeDisplayStyle({0, 180}, {0, 237}, {86, 129}, {180, 180}, {172, 129}),
        MakeDisplayStyle({0, 180}, {0, 215}, {215, 0}, {180, 180}, {172, 180}),
        MakeDisplayStyle({0, 180}, {180, 180}, {215, 180}, {0, 180}, {180, 180}),
        MakeDisplayStyle({0, 255}, {0, 172}, {86, 255}, {0, 180}, {0, 255}),
        MakeDisplayStyle({0, 255}, {0, 237}, {86, 255}, {0, 180}, {0, 255}),
        MakeDisplayStyle({0, 255}, {0, 237}, {86, 255}, {0, 180}, {0, 255}),
        MakeDisplayStyle({0, 180}, {0, 180}, {0, 180}, {0, 180}, {0, 180}),
        MakeDisplayStyle({215, 0}, {215, 0}, {215, 0}, {0, 215}, {0, 215}),
        MakeDisplayStyle({0, 215}, {0, 215}, {215, 0}, {215, 0}, {0, 215}),
    },
}};

constexpr int8_t kDisplayNoStyle = -1;
constexpr size_t kDisplayStyledTypes = 44;
using DisplayStyleOfType = std::array<int8_t, kDisplayStyledTypes>;
// The record of each type code 0 to 43 in schemes 0 and 1, -1 for none.
constexpr DisplayStyleOfType kDisplayStyleOfType = {0,  1,  1,  2,  -1, -1, 1,  1,  2,  1,  -1, -1, 1,  1,  3,
                                      0,  4,  4,  -1, -1, 5,  -1, 4,  4,  -1, -1, -1, 6,  -1, 4,
                                      3,  -1, -1, 7,  -1, 1,  -1, 1,  8,  -1, -1, 3,  9,  -1};

// Scheme 2 styles type 9 as type 3 and type 41 as type 16.
constexpr DisplayStyleOfType MakeSchemeTwoStyleOfType()
{
    DisplayStyleOfType table = kDisplayStyleOfType;
    table[9] = kDisplayStyleOfType[3];
    table[41] = kDisplayStyleOfType[16];
    return table;
}
constexpr DisplayStyleOfType kSchemeTwoStyleOfType = MakeSchemeTwoStyleOfType();

// Panel fill colours of kinds 0 to 8 per scheme.
constexpr std::array<std::array<uint32_t, 9>, kWidgetSchemeCount> kDisplayPanelFillColours = {{
    {215, 215, 215, 215, 215, 215, 215, 12, 89},
    {0, 0, 0, 0, 0, 215, 215, 12, 89},
    {0, 0, 0, 0, 0, 215, 215, 0, 0},
}};

// The font table: set code, then the files of slots 0, 1 and 5.
struct WidgetFontSetRow {
    int32_t setCode;
    std::array<const char*, 3> files;
};
constexpr std::array<int32_t, 3> kFontSetSlots = {0, 1, 5};
constexpr std::array<WidgetFontSetRow, 6> kWidgetFontSets = {{
    {0, {"shnm_pj16.bdf", "shnm_fj16.bdf", "shnm_f12.bdf"}},
    {1, {"shnm_pca16.bdf", "shnm_fca16.bdf", "shnm_f12.bdf"}},
    {4, {"shnm_p16.bdf", "shnm_f16.bdf", "shnm_f12.bdf"}},
    {7, {"shnm_pk16.bdf", "shnm_fk16.bdf", "shnm_f12.bdf"}},
    {8, {"shnm_pc16.bdf", "shnm_fc16.bdf", "shnm_f12.bdf"}},
    {10, {"shnm_pca16.bdf", "shnm_fca16.bdf", "shnm_f12.bdf"}},
}};
constexpr int32_t kSoftKeyboardFontSlot = 6;
constexpr int32_t kProportional14FontSlot = 7;

int32_t ClampWidgetScheme(int32_t scheme)
{
    return std::clamp(scheme, 0, kWidgetSchemeCount - 1);
}

cWMWindow* TakePlaneWindow(int32_t planeId)
{
    cWMWindowManager* const manager = GetWindowManager();
    return manager != nullptr && planeId > 0 ? manager->GetWindow(planeId) : nullptr;
}

void GivePlaneWindow(std::atomic<cWMWindow*>& cache, bool holdsReference)
{
    cWMWindow* const window = cache.exchange(nullptr);
    cWMWindowManager* const manager = GetWindowManager();
    if (window != nullptr && holdsReference && manager != nullptr) {
        manager->ReleaseWindow(window);
    }
}

// Returns the cached window, taking the plane's reference when empty.
cWMWindow* CachedPlaneWindow(std::atomic<cWMWindow*>& cache, int32_t planeId)
{
    cWMWindow* window = cache.load();
    if (window == nullptr) {
        window = TakePlaneWindow(planeId);
        cWMWindow* expected = nullptr;
        if (window != nullptr && !cache.compare_exchange_strong(expected, window)) {
            GetWindowManager()->ReleaseWindow(window);
            window = expected;
        }
    }
    return window;
}

// Imports a BDF file of the fonts folder and registers it under the slot; a
// failing file leaves the slot empty.
void LoadWidgetFont(const std::string& folder, const char* file, int32_t slot)
{
    const char* const parts[] = {folder.c_str(), file, nullptr};
    std::array<char, 1024> joined{};
    std::string hostPath;
    if (folder.empty() || lumidoc::util::JoinPath(parts, joined.data(), joined.size()) == 0 ||
        !lumidoc::util::HostPathOf(joined.data(), hostPath)) {
        return;
    }
    const int32_t index = LoadBdfFont(hostPath);
    cWMWindowManager* const manager = GetWindowManager();
    if (index < 0 || manager == nullptr) {
        return;
    }
    manager->RegisterFont(slot, GetFontGlyphs(index), GetFontGlyphCount(index), GetFontAscent(index),
                          GetFontDescent(index));
}

std::string GetWidgetFontsFolder()
{
    std::array<char, 1024> folder{};
    lumidoc::util::GetDirectoryByKey("system_fonts_dir", folder.data(), folder.size());
    return std::string(folder.data());
}

void CopyPictureToBackground(int32_t scheme)
{
    cWMWindowManager* const manager = GetWindowManager();
    if (manager == nullptr) {
        return;
    }
    cWMWindow* const picture = manager->GetWindow(GetSchemePicturePlaneId(scheme));
    cWMWindow* const background = manager->GetWindow(GetBackgroundPlaneId());
    if (picture != nullptr && background != nullptr) {
        background->CopyFromWindow(picture, 0, 0, kSchemePictureWidth, kSchemePictureHeight, 0, 0, 0, 0, 0);
    }
    if (background != nullptr) {
        manager->ReleaseWindow(background);
    }
    if (picture != nullptr) {
        manager->ReleaseWindow(picture);
    }
}

} // namespace

int32_t GetWidgetPlaneId()
{
    return DisplayPlaneIdWord(kWidgetPlaneLayer).load();
}

int32_t GetWidgetPlaneSecondId()
{
    return DisplayPlaneIdWord(kWidgetPlaneLayer).load();
}

int32_t GetBackgroundPlaneId()
{
    return OffScreenPlaneIdWord(0).load();
}

int32_t GetSparePlaneId()
{
    return OffScreenPlaneIdWord(1).load();
}

int32_t GetSchemePicturePlaneId(int32_t scheme)
{
    return OffScreenPlaneIdWord(ClampWidgetScheme(scheme) == 0 ? 2 : 3).load();
}

void InitWidgetDisplay(int32_t fontSetCode, int32_t displayLanguage)
{
    StartUpScreen(); // the lock factory, the area manager and the thirteen windows
    UserLogTrace(kWidgetDisplayLogCategory, 2);
    SetDisplayLanguage(displayLanguage);
    UserLogTrace(kWidgetDisplayLogCategory, 3);
    const std::string fonts = GetWidgetFontsFolder();
    for (const WidgetFontSetRow& row : kWidgetFontSets) {
        if (row.setCode != fontSetCode) {
            continue;
        }
        for (size_t slot = 0; slot < kFontSetSlots.size(); ++slot) {
            LoadWidgetFont(fonts, row.files[slot], kFontSetSlots[slot]);
        }
    }
    UserLogTrace(kWidgetDisplayLogCategory, 4);
    LoadWidgetFont(fonts, "softKeyboard.bdf", kSoftKeyboardFontSlot);
    LoadWidgetFont(fonts, "shnm_p14.bdf", kProportional14FontSlot);
    UserLogTrace(kWidgetDisplayLogCategory, 5);
    PutSchemePictures(GetSchemePicturePlaneId(0), GetSchemePicturePlaneId(1));
    CopyPictureToBackground(0);
    UserLogTrace(kWidgetDisplayLogCategory, 6);
    const GramFunctionKey colourKey{kAreaDisplay, DisplayFunction::ColourScheme, 0, 0};
    SetColorScheme(GetGramShortValue(colourKey) == 0 ? 0 : 1);
    UserLogTrace(kWidgetDisplayLogCategory, 7);
    RegisterWidgetImageSets();
    UserLogTrace(kWidgetDisplayLogCategory, 8);
    GetMenuHost().InitDefaultKeyTables();
    ResetMenuValueBlock({});
    InitFileDialogs();
    UserLogTrace(kWidgetDisplayLogCategory, 9);
}

void SetRegionCodeQuery(RegionCodeQuery query)
{
    widgetRegionQuery.store(query);
}

const char* GetWidgetRegionCode()
{
    const RegionCodeQuery query = widgetRegionQuery.load();
    const char* const region = query != nullptr ? query() : nullptr;
    return region != nullptr ? region : "";
}

int32_t FontLanguageCodeOf(int32_t language)
{
    switch (language) {
    case 0: return 1;
    case 1: return 0;
    case 18: return 6;
    case 6:
    case 9:
    case 19: return 0;
    default: return language >= 20 && language <= 23 ? language - 2 : language;
    }
}

int32_t CodePageLanguageOf(int32_t language, const char* region)
{
    int32_t code = language;
    if (language == 6 || language == 9 || language == 19) {
        code = 1;
    } else if (language >= 10 && language <= 17) {
        code = language - 1;
    } else if (language == 18) {
        code = 6;
    } else if (language >= 20 && language <= 23) {
        code = language - 3;
    }
    if (region != nullptr) {
        static constexpr std::array<std::pair<const char*, int32_t>, 5> kRegionCodePages = {
            {{"HJ", 0}, {"HK", 7}, {"HC", 8}, {"HM", 8}, {"HR", 9}}};
        for (const auto& [name, page] : kRegionCodePages) {
            if (std::strcmp(region, name) == 0) {
                return page;
            }
        }
    }
    return code;
}

void SetFontLanguageCode(int32_t code)
{
    widgetFontLanguageCode.store(code);
}

void SetDisplayLanguage(int32_t language)
{
    SetFontLanguageCode(FontLanguageCodeOf(language));
    const RegionCodeQuery query = widgetRegionQuery.load();
    lumidoc::messages::SetTextCodePageByLanguage(CodePageLanguageOf(language, query != nullptr ? query() : nullptr));
    cWMWindowManager* const manager = GetWindowManager();
    if (manager == nullptr) {
        return;
    }
    manager->ClearMessageTexts();
    if (language < 0 || language > 23 || language == 6 || language == 9 || language == 19) {
        return;
    }
    using namespace lumidoc::messages;
    const auto languageCode = static_cast<uint32_t>(language);
    manager->RegisterMessageTexts(GetScreenTextTable(languageCode), kScreenTextCount, kScreenTextFirstId);
    manager->RegisterMessageTexts(GetGuideTextTable(languageCode), kGuideTextCount, kGuideTextFirstId);
}

int32_t GetFontLanguageCode()
{
    return widgetFontLanguageCode.load();
}

void SetColorScheme(int32_t scheme)
{
    const int32_t stored = ClampWidgetScheme(scheme);
    WidgetColorScheme.store(stored);
    CopyPictureToBackground(stored);
}

int32_t GetColorScheme()
{
    return WidgetColorScheme.load();
}

uint32_t GetSchemeColor(WidgetSchemeColour colour)
{
    const auto index = static_cast<int32_t>(colour);
    const auto scheme = static_cast<size_t>(ClampWidgetScheme(WidgetColorScheme.load()));
    if (index >= 0 && index < static_cast<int32_t>(kSchemeLowColours[scheme].size())) {
        return kSchemeLowColours[scheme][static_cast<size_t>(index)];
    }
    const int32_t high = index - kDisplaySchemeHighFirst;
    if (high >= 0 && high < static_cast<int32_t>(kSchemeHighColours[scheme].size())) {
        return kSchemeHighColours[scheme][static_cast<size_t>(high)];
    }
    return 0;
}

bool HasWidgetStyle(uint32_t typeCode)
{
    const uint32_t type = typeCode & 0xFFu;
    return type < kDisplayStyledTypes && kDisplayStyleOfType[type] != kDisplayNoStyle;
}

const WidgetStyle* GetWidgetStyle(uint32_t typeCode)
{
    const auto scheme = static_cast<size_t>(ClampWidgetScheme(WidgetColorScheme.load()));
    const DisplayStyleOfType& table = scheme == 2 ? kSchemeTwoStyleOfType : kDisplayStyleOfType;
    const uint32_t type = HasWidgetStyle(typeCode) ? (typeCode & 0xFFu) : 0u;
    return &kDisplaySchemeStyles[scheme][static_cast<size_t>(table[type])];
}

uint32_t GetPanelFillColor(int32_t kind)
{
    const auto scheme = static_cast<size_t>(ClampWidgetScheme(WidgetColorScheme.load()));
    if (kind < 0 || kind >= static_cast<int32_t>(kDisplayPanelFillColours[scheme].size())) {
        return 0;
    }
    return kDisplayPanelFillColours[scheme][static_cast<size_t>(kind)];
}

bool GetPartRect(int32_t code, int32_t* x, int32_t* y, int32_t* width, int32_t* height)
{
    if (code < 0 || code >= kPartRectCount) {
        return false;
    }
    const PartRect& part = GetPartRectTable()[static_cast<size_t>(code)];
    if (x != nullptr) {
        *x = part.x;
    }
    if (y != nullptr) {
        *y = part.y;
    }
    if (width != nullptr) {
        *width = part.width;
    }
    if (height != nullptr) {
        *height = part.height;
    }
    return true;
}

void BeginWidgetDrawing()
{
    // The widgets' callbacks read the live trace objects while they draw, and
    // a container's dispatch holds the trace-data lock when it draws: it is
    // taken before the drawing lock.
    GetTraceDataLock().lock();
    WidgetDrawingState& state = GetWidgetDrawingState();
    std::call_once(state.created, [&state] { state.lock.Create(); });
    state.lock.Lock();
    CachedPlaneWindow(state.widgetPlane, GetWidgetPlaneId());
    CachedPlaneWindow(state.backgroundPlane, GetBackgroundPlaneId());
}

void EndWidgetDrawing()
{
    WidgetDrawingState& state = GetWidgetDrawingState();
    GivePlaneWindow(state.widgetPlane, !state.widgetPlaneRedirected.exchange(false));
    GivePlaneWindow(state.backgroundPlane, true);
    state.lock.Unlock();
    GetTraceDataLock().unlock();
}

cWMWindow* GetWidgetPlaneWindow(int32_t planeId)
{
    WidgetDrawingState& state = GetWidgetDrawingState();
    if (planeId <= 0) {
        return nullptr;
    }
    if (planeId == GetWidgetPlaneId() || planeId == GetWidgetPlaneSecondId()) {
        return CachedPlaneWindow(state.widgetPlane, planeId);
    }
    if (planeId == GetBackgroundPlaneId()) {
        return CachedPlaneWindow(state.backgroundPlane, planeId);
    }
    return nullptr;
}

void SetWidgetPlaneWindow(cWMWindow* window)
{
    WidgetDrawingState& state = GetWidgetDrawingState();
    GivePlaneWindow(state.widgetPlane, !state.widgetPlaneRedirected.load());
    state.widgetPlane.store(window);
    state.widgetPlaneRedirected.store(window != nullptr);
}

int32_t GetHardKeyCount()
{
    return kHardKeyCodeCount;
}

int32_t IsInputModeSwitchEnabled()
{
    return 1;
}

void PostKeyEvent(const UiEvent& event)
{
    static_cast<void>(event);
}
