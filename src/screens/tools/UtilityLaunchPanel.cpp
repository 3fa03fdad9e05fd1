#include "screens/tools/UtilityLaunchPanel.h"

#include "engine/fiberscope/FiberScopeManager.h"
#include "gfx/PlaneWindowTable.h"
#include "params/GramAreaId.h"
#include "params/areas/DisplayFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/DisplayManager.h"
#include "screens/tools/ToolImages.h"
#include "screens/tools/ToolPanelSupport.h"
#include "screens/tools/UtilFiberScopePanel.h"
#include "screens/tools/UtilLsPanel.h"
#include "screens/tools/UtilPowerPanel.h"

#include <cstring>

namespace {

constexpr uint32_t kLauncherIdleButtonFill = 226;
constexpr int32_t kLauncherLightScheme = 3;
constexpr int32_t kLauncherButtonTop = 63;
constexpr int32_t kLauncherButtonPitch = 41;
constexpr int32_t kLauncherHitPitch = 42;
constexpr int32_t kLauncherArrowTop = 279;
constexpr int32_t kLauncherArrowBottom = 289;

struct LauncherToolPlace {
    const char* tag;
    SchemeEntry fillWord;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};
constexpr LauncherToolPlace kLauncherToolPlaces[kLauncherToolCount] = {
    {"OPM", SchemeEntry::PowerMeterFill, 45, 21, 222, 104},
    {"OPC", SchemeEntry::PowerCheckerFill, 45, 21, 222, 104},
    {"LS", SchemeEntry::LightSourceFill, 446, 21, 222, 104},
    {"VLS", SchemeEntry::VisibleLightFill, 446, 295, 222, 104},
    {"FIP", SchemeEntry::ProbeImageFill, 44, 260, 360, 319},
};
// The compact layout's places for the k-th shown panel, walked FIP, OPM,
// OPC, VLS, LS.
constexpr int32_t kLauncherCompactOrder[kLauncherToolCount] = {4, 0, 1, 3, 2};
constexpr int32_t kLauncherCompactX[4] = {4, 226, 448, 448};
constexpr int32_t kLauncherCompactY[4] = {489, 489, 489, 399};

} // namespace

CUtilityLaunchPanel::CUtilityLaunchPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                         LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : cGTPanel(id, x, y, width, height, parent), scheme_(scheme)
{
    const LauncherToolPlace* p = kLauncherToolPlaces;
    panels_[kOpm] = std::make_unique<CUtilOpmPanel>(kOpm, p[0].x, p[0].y, p[0].width, p[0].height, labels, scheme, this);
    panels_[kOpc] = std::make_unique<CUtilOpcPanel>(kOpc, p[1].x, p[1].y, p[1].width, p[1].height, labels, scheme, this);
    panels_[kLs] = std::make_unique<CUtilLsPanel>(kLs, p[2].x, p[2].y, p[2].width, p[2].height, labels, scheme, this);
    panels_[kVls] = std::make_unique<CUtilVlsPanel>(kVls, p[3].x, p[3].y, p[3].width, p[3].height, labels, scheme, this);
    panels_[kFip] =
        std::make_unique<CUtilFiberScopePanel>(kFip, p[4].x, p[4].y, p[4].width, p[4].height, labels, scheme, this);
    for (int32_t i = 0; i < kLauncherToolCount; ++i) {
        ToolEntry& entry = entries_[static_cast<size_t>(i)];
        std::strncpy(entry.tag, kLauncherToolPlaces[i].tag, sizeof entry.tag - 1);
        entry.textWord = SchemeEntry::PanelText;
        entry.fillWord = kLauncherToolPlaces[i].fillWord;
        entry.panel = panels_[static_cast<size_t>(i)].get();
        placement_[static_cast<size_t>(i)] = panels_[static_cast<size_t>(kLauncherCompactOrder[i])].get();
    }
    SetMouseListener(this);
}

CUtilityLaunchPanel::~CUtilityLaunchPanel() = default;

CUtilToolPanel* CUtilityLaunchPanel::GetToolPanel(int32_t n) const
{
    return n >= 0 && n < kLauncherToolCount ? panels_[static_cast<size_t>(n)].get() : nullptr;
}

CUtilFiberScopePanel& CUtilityLaunchPanel::GetFiberScopePanel() const
{
    return static_cast<CUtilFiberScopePanel&>(*panels_[kFip]);
}

void CUtilityLaunchPanel::SetCurrentIndex(int32_t n)
{
    currentIndex_.store(n < 0 ? 0 : (n > kLauncherToolCount - 1 ? kLauncherToolCount - 1 : n));
}

bool CUtilityLaunchPanel::IsToolPanelShown(int32_t n) const
{
    if (const CUtilToolPanel* panel = GetToolPanel(n)) {
        return panel->IsShown();
    }
    for (const auto& panel : panels_) {
        if (panel->IsShown()) {
            return true;
        }
    }
    return false;
}

void CUtilityLaunchPanel::SetExpanded(int32_t flag)
{
    expanded_.store(flag != 0 ? 1 : 0);
    ApplyExpandedState();
}

void CUtilityLaunchPanel::ApplyExpandedState()
{
    if (IsExpanded() != 0) {
        if (IsToolPanelShown(kOpm)) {
            RunPowerMeterTool(true);
        }
        if (IsToolPanelShown(kOpc)) {
            if (IsOtdrMeasurementRunning()) {
                panels_[kOpc]->SetShown(false);
            } else {
                RunPowerCheckerTool(true);
            }
        }
        if (IsToolPanelShown(kFip)) {
            StartFiberScopeTool();
        }
        return;
    }
    StopLightSourceIfOn();
    if (IsToolPanelShown(kVls)) {
        StopVisibleLight();
    }
    if (IsToolPanelShown(kOpm)) {
        RunPowerMeterTool(false);
    }
    if (IsToolPanelShown(kOpc)) {
        RunPowerCheckerTool(false);
    }
    if (IsToolPanelShown(kFip)) {
        StopFiberScopeTool();
        GetFiberScopePanel().SetLargeView(0);
        GetFiberScopePanel().SetHold(0);
        ClearFiberScopePicturePlane();
    }
}

void CUtilityLaunchPanel::SetToolShown(int32_t tool, int32_t show)
{
    switch (tool) {
    case kOpm:
        SetOpmShown(show);
        break;
    case kOpc:
        SetOpcShown(show);
        break;
    case kLs:
        SetLsShown(show);
        break;
    case kVls:
        SetVlsShown(show);
        break;
    case kFip:
        SetFiberScopeShown(show);
        break;
    default:
        break;
    }
}

void CUtilityLaunchPanel::ToggleTool(int32_t tool)
{
    SetToolShown(tool, IsToolPanelShown(tool) ? 0 : 1);
}

void CUtilityLaunchPanel::SetOpmShown(int32_t show)
{
    const int32_t menuFunction = ReadToolMenuFunction();
    if (menuFunction == 2 || menuFunction == 5 || IsToolPanelShown(kOpc)) {
        RefuseToolTouch();
        return;
    }
    panels_[kOpm]->SetShown(show != 0);
    RunPowerMeterTool(show != 0);
}

void CUtilityLaunchPanel::SetOpcShown(int32_t show)
{
    const int32_t menuFunction = ReadToolMenuFunction();
    if (menuFunction == 2 || menuFunction == 3 || menuFunction == 5 || IsToolPanelShown(kOpm) ||
        GetInstrumentStatus().IsOpticalLightSourceOn() || IsOtdrMeasurementRunning()) {
        RefuseToolTouch();
        return;
    }
    panels_[kOpc]->SetShown(show != 0);
    RunPowerCheckerTool(show != 0);
}

void CUtilityLaunchPanel::SetLsShown(int32_t show)
{
    const bool shown = IsToolPanelShown(kLs);
    if (ReadToolMenuFunction() == 3 ||
        (!shown && (GetInstrumentStatus().IsOpmRunning() || IsOtdrMeasurementRunning()))) {
        RefuseToolTouch();
        return;
    }
    if (shown) {
        StopLightSourceIfOn();
    }
    panels_[kLs]->SetShown(show != 0);
}

void CUtilityLaunchPanel::SetVlsShown(int32_t show)
{
    if (ReadToolMenuFunction() == 6) {
        RefuseToolTouch();
        return;
    }
    panels_[kVls]->SetShown(show != 0);
    if (show == 0) {
        StopVisibleLight();
    }
}

void CUtilityLaunchPanel::SetFiberScopeShown(int32_t show)
{
    if (ReadToolMenuFunction() == 8) {
        RefuseToolTouch();
        return;
    }
    ClearFiberScopePicturePlane();
    ToolSignalWindowTask();
    panels_[kFip]->SetShown(show != 0);
    if (show != 0) {
        ClearFiberScopePicturePlane();
        StartFiberScopeTool();
        GetFiberScopePanel().SetLargeView(0);
        GetFiberScopePanel().SetHold(0);
        return;
    }
    StopFiberScopeTool();
    if (cWMWindow* window = LookupWindow(kFiberScopePicturePlane)) {
        window->MoveTo(0, 0);
    }
    ClearFiberScopePicturePlane();
}

void CUtilityLaunchPanel::DrawTab(bool expanded)
{
    const uint32_t tab = ToolSchemeWord(scheme_, SchemeEntry::Handle);
    FillRectIn(4, 269, 30, 30, tab, 1);
    if (!expanded) {
        FillRectIn(0, 269, 20, 30, tab, 0);
    }
    for (int32_t i = 0; i <= 5; ++i) {
        if (expanded) {
            DrawLineIn(20 - i, kLauncherArrowTop + i, 20, kLauncherArrowTop + i, kGtColourBlack, kGtSolidStyle,
                       kGtSolidPattern, 0);
            DrawLineIn(20 - i, kLauncherArrowBottom - i, 20, kLauncherArrowBottom - i, kGtColourBlack, kGtSolidStyle,
                       kGtSolidPattern, 0);
        } else {
            DrawLineIn(16, kLauncherArrowTop + i, 16 + i, kLauncherArrowTop + i, kGtColourBlack, kGtSolidStyle,
                       kGtSolidPattern, 0);
            DrawLineIn(16, kLauncherArrowBottom - i, 16 + i, kLauncherArrowBottom - i, kGtColourBlack, kGtSolidStyle,
                       kGtSolidPattern, 0);
        }
    }
}

void CUtilityLaunchPanel::DrawToolButtons()
{
    const bool light = ReadToolSetting(kAreaDisplay, DisplayFunction::ColourScheme) == kLauncherLightScheme;
    const ToolImage& frame = GetToolImage(light ? ToolImageId::ButtonFrameLight : ToolImageId::ButtonFrame);
    const ToolImage& selection = GetToolImage(ToolImageId::SelectionFrame);
    for (int32_t i = 0; i < kLauncherToolCount; ++i) {
        const ToolEntry& entry = entries_[static_cast<size_t>(i)];
        const int32_t y = kLauncherButtonTop + kLauncherButtonPitch * i;
        const bool shown = entry.panel->IsShown();
        FillRectIn(2, y, 33, 33, shown ? ToolSchemeWord(scheme_, entry.fillWord) : kLauncherIdleButtonFill, 0);
        PutImageIn(0, y - 2, frame.width, frame.height, frame.pixels);
        DrawTextIn(18, y + 16, entry.tag, 1, 1, shown ? ToolSchemeWord(scheme_, entry.textWord) : kGtColourWhite,
                   kGtColourNone, 0);
        if (i == GetCurrentIndex()) {
            PutImageIn(0, y - 2, selection.width, selection.height, selection.pixels);
        }
    }
}

void CUtilityLaunchPanel::TileCompactPanels()
{
    size_t k = 0;
    for (CUtilToolPanel* panel : placement_) {
        if (panel->IsShown() && k < std::size(kLauncherCompactX)) {
            panel->SetX(kLauncherCompactX[k]);
            panel->SetY(kLauncherCompactY[k]);
            ++k;
        }
    }
}

void CUtilityLaunchPanel::Redraw()
{
    if (IsExpanded() == 0) {
        DrawTab(false);
        return;
    }
    FillRectIn(0, 55, 40, 250, ToolSchemeWord(scheme_, SchemeEntry::IconBarFill), 0);
    DrawTab(true);
    const uint32_t frame = ToolSchemeWord(scheme_, SchemeEntry::Outline);
    DrawLineIn(0, 55, 39, 55, frame, kGtSolidStyle, kGtSolidPattern, 0);
    DrawLineIn(39, 55, 39, 304, frame, kGtSolidStyle, kGtSolidPattern, 0);
    DrawLineIn(0, 304, 39, 304, frame, kGtSolidStyle, kGtSolidPattern, 0);
    DrawToolButtons();
    const bool full = LauncherFullLayout.load() != 0;
    const ToolImage& layout = GetToolImage(full ? ToolImageId::LayoutFull : ToolImageId::LayoutCompact);
    PutImageIn(8, 315, layout.width, layout.height, layout.pixels);
    if (!full) {
        TileCompactPanels();
    }
    for (const auto& panel : panels_) {
        if (panel->IsShown()) {
            panel->Redraw();
        }
    }
}

int32_t CUtilityLaunchPanel::DispatchPointer(GtPointerEvent& event)
{
    const bool expanded = IsExpanded() != 0;
    const bool inColumn = event.x >= 0 && event.x < 39;
    const bool own = tabPressed_.load() != 0 || (!expanded && inColumn && event.y >= 273 && event.y < 303) ||
                     (expanded && inColumn && event.y >= 55 && event.y < 335);
    int32_t result = 0;
    if (own) {
        NotifyMouseListener(event.x - GetAbsoluteX(), event.y - GetAbsoluteY(), event.kind);
        result = 1;
    } else if (expanded) {
        for (const auto& panel : panels_) {
            if (panel->IsShown() && panel->DispatchPointer(event) == 1) {
                result = 1;
                break;
            }
        }
    }
    if (result == 1 && event.result != nullptr) {
        *event.result = this;
    }
    return result;
}

void CUtilityLaunchPanel::OnPointer(int32_t x, int32_t y, int32_t kind)
{
    if (!GetDisplayManager().IsLauncherAvailable()) {
        return;
    }
    if (kind == kToolPointerPress) {
        if (0 < x && x < 40 && 274 < y && y < 304) {
            tabPressed_.store(1);
        }
        return;
    }
    if (tabPressed_.exchange(0) != 0) {
        SetExpanded(IsExpanded() != 0 ? 0 : 1);
    }
    if (IsExpanded() == 0 || x <= 0 || x >= 40) {
        return;
    }
    for (int32_t i = 0; i < kLauncherToolCount; ++i) {
        if (kLauncherButtonTop + kLauncherHitPitch * i < y && y < 97 + kLauncherHitPitch * i) {
            SetCurrentIndex(i);
            ToggleTool(i);
            return;
        }
    }
    if (315 < y && y < 335) {
        LauncherFullLayout.store(LauncherFullLayout.load() != 0 ? 0 : 1);
    }
}
