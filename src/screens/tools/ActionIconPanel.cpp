#include "screens/tools/ActionIconPanel.h"

#include "gfx/PlaneWindowTable.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/FrontPanelKeys.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/ScreenInputHooks.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/tools/ToolImages.h"
#include "screens/tools/ToolPanelSupport.h"
#include "trace/view/IWaveformViewer.h"
#include "widgets/core/WidgetRequests.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr int32_t kToolBarCells = 9;
constexpr uint32_t kCursorBarFill = 0x10011;
constexpr int32_t kCursorIconSize = 16;
constexpr int32_t kIconBarTracePanelId = 3;
constexpr int32_t kShrinkColour = 210;
constexpr int32_t kShrinkFrames = 10;
constexpr int32_t kIconBarPauseMs = 40;
constexpr int32_t kIconBarScreenRight = 800;
constexpr uint16_t kIconBarKeyRealtime = 23;
constexpr uint16_t kIconBarKeyAveraging = 22;

// The menu views that hide the tool bar while active.
constexpr MenuViewRole kToolBarSuppressingViews[] = {
    MenuViewRole::SetupDialog,        MenuViewRole::DisplayItemDialog,  MenuViewRole::AdvancedAnalysisDialog,
    MenuViewRole::LabelDialog,        MenuViewRole::CommentDialog,      MenuViewRole::FileDialog,
    MenuViewRole::ProjectSetupDialog, MenuViewRole::MarkerImageDialog,  MenuViewRole::AnalysisScrollDialog,
};
// ... and the one that hides it while open.
constexpr MenuViewRole kToolBarSuppressingOpenView = MenuViewRole::RemoteControlMenu;

// The cursor bar's row of cells for the OTDR root's state.
enum class CursorBarKind { EventMarkers, EventEdit, FivePoint, Plain };

CursorBarKind CursorBarKindFor(int32_t layoutMode, int32_t markerMode)
{
    if (layoutMode == 1 || layoutMode == 10) {
        return markerMode == 1 ? CursorBarKind::EventMarkers : CursorBarKind::EventEdit;
    }
    return ReadToolSetting(kAreaMenu, MenuFunction::MarkerMode) == 1 ? CursorBarKind::FivePoint : CursorBarKind::Plain;
}

int32_t OtdrLayoutMode()
{
    const COtdrRootContainer* otdr = GetDisplayManager().GetOtdrRoot();
    return otdr != nullptr ? otdr->GetLayoutMode() : 0;
}

int32_t OtdrMarkerMode()
{
    const COtdrRootContainer* otdr = GetDisplayManager().GetOtdrRoot();
    return otdr != nullptr ? otdr->GetMarkerMode() : 0;
}

void PostCursorJump(int32_t value)
{
    SetGramShort({kAreaAnalysis,
                  OtdrLayoutMode() == 2 ? AnalysisFunction::PlaceEventMarkerPoint : AnalysisFunction::PlaceMarkerPoint,
                  0, 0},
                 static_cast<uint16_t>(value));
}

} // namespace

CActionIconPanel::CActionIconPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                   LabelSet* /*labels*/, ColourScheme* scheme, cGTContainer* parent)
    : cGTPanel(id, x, y, width, height, parent), scheme_(scheme)
{
    SetFrameShown(1);
    SetMouseListener(this);
}

void CActionIconPanel::SetOpen(uint8_t flag)
{
    open_.store(flag);
    if (flag == 1) {
        ToolArmHighlightTimeout();
    }
}

bool CActionIconPanel::IsBlockedByMenuView() const
{
    // The display task draws the bar: it reads the menu manager's snapshot,
    // never the view stack.
    const TView* active = GetMenuManager().GetPublishedActiveView();
    for (const MenuViewRole role : kToolBarSuppressingViews) {
        if (IsMenuView(active, role)) {
            return true;
        }
    }
    return IsMenuViewOpen(kToolBarSuppressingOpenView);
}

bool CActionIconPanel::IsToolBarSuppressed() const
{
    const int32_t menuFunction = ReadToolMenuFunction();
    return menuFunction == 7 || menuFunction == 13 || menuFunction == 14 || IsBlockedByMenuView();
}

int32_t CActionIconPanel::CursorBarWidth(int32_t layoutMode, int32_t markerMode)
{
    switch (CursorBarKindFor(layoutMode, markerMode)) {
    case CursorBarKind::EventMarkers:
        return 150;
    case CursorBarKind::EventEdit:
        return 100;
    case CursorBarKind::FivePoint:
        return 300;
    default:
        return 250;
    }
}

void CActionIconPanel::PlaceCursorBar(int32_t cursorColumn, const cGTComponent& tracePanel)
{
    const int32_t width = GetWidth();
    const int32_t centred = cursorColumn + tracePanel.GetX() - width / 2;
    const int32_t rightmost = tracePanel.GetX() + tracePanel.GetWidth() - width;
    SetX(std::max(0, std::min(centred, rightmost)));
    SetY(tracePanel.GetY() - GetHeight());
}

void CActionIconPanel::Redraw()
{
    if (IsAutoPlacement() != 0) {
        DrawCursorBar();
    } else {
        DrawToolBar();
    }
}

void CActionIconPanel::DrawToolBar()
{
    if (IsToolBarSuppressed()) {
        return;
    }
    const int32_t top = IsOpen() == 1 ? 0 : GetHeight() / 2;
    const int32_t height = IsOpen() == 1 ? GetHeight() : GetHeight() / 2;
    const uint32_t frame = ToolSchemeWord(scheme_, SchemeEntry::Outline);
    FillRectIn(0, top, GetWidth(), height, ToolSchemeWord(scheme_, SchemeEntry::IconBarFill), 0);
    DrawRectIn(0, top, GetWidth(), height, frame, 0, 0);
    const CInstrumentStatus& status = GetInstrumentStatus();
    for (int32_t k = 0; k < kToolBarCells; ++k) {
        const bool running = (k == 2 && status.IsRealtimeRunning()) || (k == 3 && status.IsAveragingRunning());
        const ToolImage& icon =
            running ? GetToolImage(ToolImageId::ToolBarRunning) : GetToolImage(ToolImageId::ToolBarIcon0, k);
        PutImageIn(kCellWidth * k + (kCellWidth - icon.width) / 2, top + (height - icon.height) / 2, icon.width,
                   icon.height, icon.pixels);
    }
    for (int32_t k = 1; k < kToolBarCells; ++k) {
        DrawLineIn(kCellWidth * k, top + 2, kCellWidth * k, top + height - 3, frame, kGtSolidStyle, kGtSolidPattern,
                   0);
    }
}

void CActionIconPanel::DrawCursorBar()
{
    const int32_t layoutMode = OtdrLayoutMode();
    const CursorBarKind kind = CursorBarKindFor(layoutMode, OtdrMarkerMode());
    SetWidth(CursorBarWidth(layoutMode, OtdrMarkerMode()));
    SetHeight(kCursorBarHeight);
    const COtdrRootContainer* otdr = GetDisplayManager().GetOtdrRoot();
    const cGTComponent* tracePanel = otdr != nullptr ? otdr->FindChildById(kIconBarTracePanelId) : nullptr;
    if (tracePanel != nullptr) {
        const CGram* gram = GetDisplayManager().GetSettingsContainer();
        IWaveformViewer* viewer = gram != nullptr ? gram->GetCurrentWaveformViewer() : nullptr;
        PlaceCursorBar(viewer != nullptr ? viewer->GetCursorColumn() : 0, *tracePanel);
    }
    FillRectIn(0, 0, GetWidth(), GetHeight(), kCursorBarFill, 1);
    DrawRoundedRect(0, 0, GetWidth(), GetHeight(), kGtColourDarkGrey, 1);
    const int32_t iconTop = (GetHeight() - kCursorIconSize) / 2;
    int32_t icons = 5;
    int32_t firstIcon = 0;
    if (kind == CursorBarKind::EventMarkers) {
        icons = 3;
    } else if (kind == CursorBarKind::EventEdit) {
        icons = 2;
    } else if (kind == CursorBarKind::FivePoint) {
        static const char* const kPointNames[5] = {"n", "N", "E", "F", "f"};
        for (int32_t k = 0; k < 5; ++k) {
            DrawTextIn(25 + kCellWidth * k, GetHeight() / 2, kPointNames[k], 1, 1, kGtColourBlack, kGtColourNone, 0);
        }
        icons = 1;
        firstIcon = 5;
    }
    for (int32_t k = firstIcon; k < firstIcon + icons; ++k) {
        const ToolImage& icon = GetToolImage(ToolImageId::CursorBarIcon0, k);
        PutImageIn(17 + kCellWidth * k, iconTop, icon.width, icon.height, icon.pixels);
    }
    for (int32_t k = 1; k < firstIcon + icons; ++k) {
        DrawLineIn(kCellWidth * k, 2, kCellWidth * k, GetHeight() - 3, kGtColourDarkGrey, kGtSolidStyle,
                   kGtSolidPattern, 0);
    }
}

void CActionIconPanel::OnPointer(int32_t x, int32_t, int32_t kind)
{
    if (kind == 3) {
        return;
    }
    if (IsAutoPlacement() != 0) {
        if (ReadToolMenuFunction() == 14 && GetDisplayManager().ReadSetting(DisplaySetting::ScheduleState) != 2) {
            return;
        }
        ToolArmHighlightTimeout();
        HandleCursorBarRelease(x);
        RedrawRoot();
        return;
    }
    if (HandleToolBarRelease(x)) {
        RedrawRoot();
    }
}

void CActionIconPanel::RedrawRoot()
{
    cGTContainer* const root = GetParent();
    if (root == nullptr) {
        return;
    }
    const int32_t plane = root->GetPlaneId();
    AttachWindow(plane);
    root->Redraw();
    DetachWindow(plane);
    ToolSignalWindowTask();
}

void CActionIconPanel::HandleCursorBarRelease(int32_t x)
{
    if (x % kCellWidth == 0 || x < 0) {
        return;
    }
    const int32_t cell = x / kCellWidth;
    const auto remove = [this] {
        PostToolRequest(kAreaAnalysis, AnalysisFunction::DeleteFreeMarker, 0);
        PostToolRequest(kAreaAnalysis, AnalysisFunction::DeleteCursor, 0);
        SetVisible(0);
    };
    switch (CursorBarKindFor(OtdrLayoutMode(), OtdrMarkerMode())) {
    case CursorBarKind::EventMarkers:
        if (cell == 0 || cell == 1) {
            PostToolRequest(kAreaAnalysis, AnalysisFunction::PlaceMarkerPoint, cell == 0 ? 0 : 3);
        } else if (cell == 2) {
            remove();
        }
        break;
    case CursorBarKind::EventEdit:
        if (cell == 0 || cell == 1) {
            PostToolRequest(kAreaAnalysis, cell == 0 ? AnalysisFunction::InsertEvent : AnalysisFunction::DeleteEvent,
                            0);
        }
        break;
    case CursorBarKind::FivePoint: {
        static constexpr int32_t kJumps[5] = {0, 2, 3, 4, 5};
        if (cell < 5) {
            PostCursorJump(kJumps[cell]);
        } else if (cell == 5) {
            remove();
        }
        break;
    }
    case CursorBarKind::Plain: {
        static constexpr int32_t kJumps[4] = {0, 3, 4, 5};
        if (cell < 4) {
            PostCursorJump(kJumps[cell]);
        } else if (cell == 4) {
            remove();
        }
        break;
    }
    }
}

bool CActionIconPanel::HandleToolBarRelease(int32_t x)
{
    if (IsToolBarSuppressed()) {
        return false;
    }
    SetOpen(1);
    if (x % kCellWidth == 0 || x < 0) {
        return true;
    }
    const CInstrumentStatus& status = GetInstrumentStatus();
    const bool measuring = IsOtdrMeasurementRunning();
    switch (x / kCellWidth) {
    case 0:
    case 1:
        PostToolRequest(kAreaAnalysis, AnalysisFunction::RecallMarkerSet, x / kCellWidth);
        break;
    case 2:
        RunMeasurementCell(kIconBarKeyRealtime, false);
        break;
    case 3:
        RunMeasurementCell(kIconBarKeyAveraging, true);
        break;
    case 4:
        PostToolRequest(kAreaDisplay, DisplayFunction::InitializeScale, 0);
        break;
    case 5: {
        const auto allows = GetLauncherToolServices().allowsAnalysisCell;
        if ((allows == nullptr || allows()) && ReadToolMenuFunction() == 1) {
            PostToolRequest(kAreaAnalysis, AnalysisFunction::ReferenceTrace, 1);
        } else {
            RefuseToolTouch();
        }
        break;
    }
    case 6:
        if (measuring) {
            RefuseToolTouch();
        } else {
            PostMenuKey(kKeyCodeFile);
        }
        break;
    case 7:
        if (measuring || status.IsBit53Set() || ReadToolMenuFunction() != 1) {
            RefuseToolTouch();
        } else {
            RunSaveCell();
        }
        break;
    case 8:
        if (measuring || status.IsBit53Set() || GetLauncherToolServices().quickSave == nullptr) {
            RefuseToolTouch();
        } else {
            RunQuickSaveCell();
        }
        break;
    default:
        break;
    }
    return true;
}

void CActionIconPanel::RunMeasurementCell(uint16_t keyCode, bool secondDialog)
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    if (IsOtdrMeasurementRunning()) {
        PostMenuKey(keyCode);
    } else if (!status.IsOpmRunning() && !status.IsOpticalLightSourceOn()) {
        const LauncherToolViews& views = GetLauncherToolViews();
        OpenToolView(secondDialog ? views.measurementDialog2 : views.measurementDialog);
    } else {
        RefuseToolTouch();
    }
}

void CActionIconPanel::RunSaveCell()
{
    const LauncherToolServices& services = GetLauncherToolServices();
    GetInstrumentStatus().SetBit53(true);
    if (services.prepareSave != nullptr) {
        services.prepareSave();
    }
    PostToolRequest(kAreaFile, FileFunction::FileOperation, 13);
    ToolDelay(kIconBarPauseMs);
    if (services.runSaveStep != nullptr) {
        services.runSaveStep();
    }
    PlayShrinkAnimation(GetAbsoluteX() + 350, GetAbsoluteX() + 400);
}

void CActionIconPanel::RunQuickSaveCell()
{
    GetInstrumentStatus().SetBit53(true);
    GetLauncherToolServices().quickSave();
    PlayShrinkAnimation(GetAbsoluteX() + 400, GetAbsoluteX() + 450);
}

void CActionIconPanel::PlayShrinkAnimation(int32_t left, int32_t right)
{
    const int32_t dl = left / 9;
    const int32_t dr = (kIconBarScreenRight - right) / 9;
    const int32_t bottom = GetAbsoluteY() + GetHeight();
    const int32_t dt = bottom / 9;
    for (int32_t i = 0; i < kShrinkFrames; ++i) {
        AttachWindow(kOverlayPlane);
        if (cWMWindow* window = LookupWindow(kOverlayPlane)) {
            window->ClearRect(0, 0, kIconBarScreenRight - 1, 599);
            // The first frame's right edge, 800, is kept on the screen.
            window->DrawRect(dl * i, dt * i, std::min(kIconBarScreenRight - dr * i, kIconBarScreenRight - 1), bottom - 1,
                             kShrinkColour, 0);
        }
        DetachWindow(kOverlayPlane);
        ToolSignalWindowTask();
        ToolDelay(kIconBarPauseMs);
    }
    ClearLayerWindow(kOverlayPlane, 0, 0, kIconBarScreenRight - 1, 599);
}
