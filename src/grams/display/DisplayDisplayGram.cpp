/*
 * Lets the screens follow the display settings. Most methods run the Valid base class step and,
 * when it returns zero, send one argument-less event to a root container, usually the one on show.
 * Methods that need a particular root, menu or view choose it themselves and then ask the manager
 * for a refresh, either directly or through a shared helper. The busy indicator tells no root: it
 * draws on the overlay plane or reopens the progress dialog.
 */
#include "grams/display/DisplayDisplayGram.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/PlaneWindowTable.h"
#include "grams/display/DisplayGramServices.h"
#include "grams/system/SyncSystemManager.h"
#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/DisplayFlags.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/tools/ToolPanelSupport.h"

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kDisplayGramFaultLocatorMenu = 9;
constexpr int32_t kDisplayGramPowerMeterMenu = 5;
constexpr int32_t kDisplayGramLossTestMenu = 11;
constexpr uint8_t kBusyPictureFrame = 0;
constexpr uint8_t kBusyPictureFace = 215;
constexpr uint8_t kBusyPictureSand = 30;

// The OTDR trace screens where a cursor-mode change shows.
bool IsCursorModeMenu(uint16_t menu) { return menu == 1 || menu == 7 || menu == 9 || menu == 13 || menu == 14; }

// A 56 x 56 hourglass: a dark frame, a light face and sand in both halves.
std::array<uint8_t, CDisplayDisplayGram::kBusyIconSize * CDisplayDisplayGram::kBusyIconSize> MakeBusyPicture()
{
    constexpr int32_t size = CDisplayDisplayGram::kBusyIconSize;
    std::array<uint8_t, size * size> picture{};
    // Pixels outside the glass keep the transparent index, because the loop below writes only
    // between left and right.
    picture.fill(kTransparentColour);
    for (int32_t y = 0; y < size; ++y) {
        // The glass narrows to the middle row and widens again.
        const int32_t half = y < size / 2 ? y : size - 1 - y;
        // Integer division sets the slope: row 0 spans columns 4 to 51, while row 26 gives 4 + 234
        // / 10 = 27 and spans only 27 to 28.
        const int32_t left = 4 + half * 9 / 10;
        const int32_t right = size - 1 - left;
        for (int32_t x = left; x <= right; ++x) {
            const bool edge = x == left || x == right || y < 3 || y >= size - 3;
            // Sand lies in rows 13 to 23 and from row 37 down. The edge test wins over it, so rows
            // 0 to 2 and 53 to 55 are solid frame.
            const bool sand = (y > size / 2 + 8) || (y > 12 && y < size / 2 - 4);
            picture[static_cast<size_t>(y * size + x)] =
                edge ? kBusyPictureFrame : (sand ? kBusyPictureSand : kBusyPictureFace);
        }
    }
    return picture;
}

// The busy picture (shown) or its rectangle cleared on the overlay plane,
// then the window task puts it on the screen.
void DrawBusyIcon(bool shown)
{
    constexpr int32_t x = CDisplayDisplayGram::kBusyIconX;
    constexpr int32_t y = CDisplayDisplayGram::kBusyIconY;
    constexpr int32_t size = CDisplayDisplayGram::kBusyIconSize;
    // Attach and detach must stay paired: the detach below runs even when the lookup finds no
    // window. The window task is signalled only after the detach.
    AttachWindow(kOverlayPlane);
    if (cWMWindow* window = LookupWindow(kOverlayPlane)) {
        if (shown) {
            window->PutImage(x, y, size, size, CDisplayDisplayGram::BusyPicture().data(), 0);
        } else {
            // PutImage is given a width and height, but ClearRect is given the far corner, here
            // 506, 57. Keep the two in step if the icon moves or changes size.
            window->ClearRect(x, y, x + size, y + size);
        }
    }
    DetachWindow(kOverlayPlane);
    ToolSignalWindowTask();
}

} // namespace

const std::array<uint8_t, CDisplayDisplayGram::kBusyIconSize * CDisplayDisplayGram::kBusyIconSize>&
CDisplayDisplayGram::BusyPicture()
{
    // Built on the first call and kept for the life of the program, so the returned reference and
    // its data pointer stay valid.
    static const auto picture = MakeBusyPicture();
    return picture;
}

uint16_t CDisplayDisplayGram::MenuFunction() const
{
    // Before :: the compiler looks up only types and namespaces, so this MenuFunction is the one
    // from params/areas, not this method.
    return ReadDisplayWord(GetOwner(), kAreaMenu, MenuFunction::InstrumentFunction);
}

bool CDisplayDisplayGram::IsTraceView() const
{
    const CDisplayManager* manager = GetDisplayContext();
    // Without a manager the answer is false, so callers treat a missing display as not being in
    // the trace view.
    return manager != nullptr && manager->GetOtdrView() == 0;
}

template <typename Next>
int32_t CDisplayDisplayGram::RunInTraceView(Next next, void (CRedrawingContainer::*event)())
{
    // The step runs first, so the view is tested as the step left it. A nonzero result goes back
    // unchanged and nothing is redrawn.
    const int32_t result = next();
    if (result != 0 || !IsTraceView()) {
        return result;
    }
    // The step has already run, so an empty one that reports success is passed; passing next again
    // would apply the setting twice.
    return RunCurrentRootEvent(GetDisplayContext(), [] { return 0; }, event);
}

int32_t CDisplayDisplayGram::RunFunction0()
{
    return RunDisplayRedraw(GetDisplayContext(), [&] { return CDisplayValidGram::RunFunction0(); });
}

int32_t CDisplayDisplayGram::InitializeScale()
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CDisplayValidGram::InitializeScale(); },
        &CRedrawingContainer::OnScaleInitialised);
}

int32_t CDisplayDisplayGram::SetFunction4(uint16_t value)
{
    // Nothing is applied on this line: the lambda carries the Valid step into the helper together
    // with the event. It captures by reference, so it must not outlive this call. The similar
    // setters below work the same way.
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CDisplayValidGram::SetFunction4(value); },
        &CRedrawingContainer::OnDisplaySettingChanged);
}

int32_t CDisplayDisplayGram::SetFunction6(uint16_t value)
{
    const int32_t result = CDisplayValidGram::SetFunction6(value);
    // The menu is read only after the step has succeeded; outside menus 1, 7, 9, 13 and 14 the new
    // mode is stored without any event.
    if (result != 0 || !IsCursorModeMenu(MenuFunction())) {
        return result;
    }
    return RunCurrentRootEvent(GetDisplayContext(), [] { return 0; }, &CRedrawingContainer::OnStatusBarChanged);
}

int32_t CDisplayDisplayGram::ToggleFunction6()
{
    const int32_t result = CDisplayValidGram::ToggleFunction6();
    const uint16_t menu = MenuFunction();
    CDisplayManager* manager = GetDisplayContext();
    if (result != 0 || manager == nullptr) {
        return result;
    }
    // The root is picked by menu instead of taking the one on show: the OTDR root for 1 and 7, the
    // fault locator root for 9. Menus 13 and 14, which SetFunction6 does serve, get no event here.
    if (menu == 1 || menu == 7) {
        TellRoot(manager->GetOtdrRoot(), &CRedrawingContainer::OnStatusBarChanged);
    } else if (menu == kDisplayGramFaultLocatorMenu) {
        TellRoot(manager->GetFaultLocatorRoot(), &CRedrawingContainer::OnStatusBarChanged);
    } else {
        return 0;
    }
    manager->SetRefreshRequest(1);
    return 0;
}

int32_t CDisplayDisplayGram::SetFunction8(uint16_t value)
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CDisplayValidGram::SetFunction8(value); },
        &CRedrawingContainer::OnScaleSettingChanged);
}

int32_t CDisplayDisplayGram::SetCursorType(uint16_t value)
{
    // SetSecondCursor and SetScale send this same event. It carries no arguments, so a handler
    // cannot tell which setting changed and has to cover all three.
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CDisplayValidGram::SetCursorType(value); },
        &CRedrawingContainer::OnRangeSettingChanged);
}

int32_t CDisplayDisplayGram::RunFunction11(int32_t value)
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CDisplayValidGram::RunFunction11(value); },
        &CRedrawingContainer::OnMiscActionDone);
}

int32_t CDisplayDisplayGram::RunFunction12(int32_t value)
{
    // SetDivideDecibel sends the same event, as RunFunction13 and SetDivideDistance share theirs,
    // so a change to either handler affects both ways of setting a division.
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CDisplayValidGram::RunFunction12(value); },
        &CRedrawingContainer::OnDivideDecibelChanged);
}

int32_t CDisplayDisplayGram::RunFunction13(int32_t value)
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CDisplayValidGram::RunFunction13(value); },
        &CRedrawingContainer::OnDivideDistanceChanged);
}

int32_t CDisplayDisplayGram::SetDivideDistance(int32_t value)
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CDisplayValidGram::SetDivideDistance(value); },
        &CRedrawingContainer::OnDivideDistanceChanged);
}

int32_t CDisplayDisplayGram::SetDivideDecibel(uint16_t value)
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CDisplayValidGram::SetDivideDecibel(value); },
        &CRedrawingContainer::OnDivideDecibelChanged);
}

int32_t CDisplayDisplayGram::SetDigitDistance(uint16_t value)
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CDisplayValidGram::SetDigitDistance(value); },
        &CRedrawingContainer::OnUnitSettingChanged);
}

int32_t CDisplayDisplayGram::SetDigitDecibel(uint16_t value)
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CDisplayValidGram::SetDigitDecibel(value); },
        &CRedrawingContainer::OnCursorSettingChanged);
}

int32_t CDisplayDisplayGram::SetFunction22(uint16_t value)
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CDisplayValidGram::SetFunction22(value); },
        &CRedrawingContainer::OnScaleSettingChanged);
}

int32_t CDisplayDisplayGram::SetAline(uint16_t value)
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CDisplayValidGram::SetAline(value); },
        &CRedrawingContainer::OnScaleSettingChanged);
}

int32_t CDisplayDisplayGram::SetSecondCursor(uint16_t value)
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CDisplayValidGram::SetSecondCursor(value); },
        &CRedrawingContainer::OnRangeSettingChanged);
}

int32_t CDisplayDisplayGram::SetOverviewDisplay(uint16_t value)
{
    // Taken before the step runs, unlike in RunInTraceView. It only decides whether the root gets
    // the event; the refresh helper is called in every view.
    const bool traceView = IsTraceView();
    return RunDisplayRefresh(
        GetDisplayContext(), [&] { return CDisplayValidGram::SetOverviewDisplay(value); },
        [traceView](CDisplayManager& manager) {
            if (traceView) {
                TellRoot(manager.GetCurrentRoot(), &CRedrawingContainer::OnOverviewSettingChanged);
            }
        });
}

int32_t CDisplayDisplayGram::SetMarkerInformation(uint16_t value)
{
    const int32_t result = CDisplayValidGram::SetMarkerInformation(value);
    // The view is tested after the step. In the trace view the event goes to the OTDR root,
    // whichever root is on show.
    if (result != 0 || !IsTraceView()) {
        return result;
    }
    return RunDisplayRefresh(GetDisplayContext(), [] { return 0; }, [](CDisplayManager& manager) {
        TellRoot(manager.GetOtdrRoot(), &CRedrawingContainer::OnTraceStyleChanged);
    });
}

int32_t CDisplayDisplayGram::SetColor(uint16_t value)
{
    if (ISyncSystemManager* system = GetSyncSystemManager()) {
        system->SetConfigValue(SyncConfigKey::Color, value);
    }
    return RunDisplayRefresh(
        GetDisplayContext(), [&] { return CDisplayValidGram::SetColor(value); },
        [](CDisplayManager& manager) {
            // The scheme is applied before the root is told, so the root's handler already runs
            // under the new scheme.
            manager.ApplyScreenColourScheme();
            TellRoot(manager.GetCurrentRoot(), &CRedrawingContainer::OnColourSchemeChanged);
        });
}

int32_t CDisplayDisplayGram::SetCursorDecibelValue(uint16_t value)
{
    const int32_t result = CDisplayValidGram::SetCursorDecibelValue(value);
    const uint16_t menu = MenuFunction();
    CDisplayManager* manager = GetDisplayContext();
    if (result != 0 || manager == nullptr) {
        return result;
    }
    // Menu 1 also needs the trace view, while menu 9 does not. Menu 1 in another view falls
    // through to the last branch and returns 0 without a refresh.
    if (menu == 1 && IsTraceView()) {
        TellRoot(manager->GetOtdrRoot(), &CRedrawingContainer::OnWideMeasureSettingChanged);
    } else if (menu == kDisplayGramFaultLocatorMenu) {
        TellRoot(manager->GetFaultLocatorRoot(), &CRedrawingContainer::OnWideMeasureSettingChanged);
    } else {
        return 0;
    }
    manager->SetRefreshRequest(1);
    return 0;
}

int32_t CDisplayDisplayGram::RunFunction35()
{
    const int32_t result = CDisplayValidGram::RunFunction35();
    CDisplayManager* manager = GetDisplayContext();
    if (result != 0 || manager == nullptr) {
        return result;
    }
    const CInstrumentStatus& status = GetInstrumentStatus();
    CRedrawingContainer* current = manager->GetCurrentRoot();
    // The first case that applies, in this order.
    if (status.IsOpticalLightSourceOn() || status.IsVisibleLightSourceOn() || status.IsAveragingRunning() ||
        status.IsRealtimeRunning() || status.IsEventSearchRunning()) {
        TellRoot(current, &CRedrawingContainer::OnPeriodicUpdate);
    } else if (status.IsBit13Set()) {
        // This case alone addresses the OTDR root, even when another root is on show.
        TellRoot(manager->GetOtdrRoot(), &CRedrawingContainer::OnPeriodicUpdate);
    } else if (status.IsWarmUpRunning()) {
        TellRoot(current, &CRedrawingContainer::OnToolStateChanged);
    } else if (status.IsOpticalPowerMeterLogging()) {
        TellRoot(current, &CRedrawingContainer::OnPowerMeterChanged);
    } else if (status.IsNetworkBusy()) {
        TellRoot(current, &CRedrawingContainer::OnToolStateChanged);
    } else {
        // With no activity the tick leaves before the refresh request, so an idle instrument is
        // not refreshed by it.
        return 0;
    }
    manager->SetRefreshRequest(1);
    return 0;
}

int32_t CDisplayDisplayGram::GetFunction36()
{
    // The base returns a value, not a status, so it must not be used as the step: any nonzero
    // value would pass for a failure and suppress the event. It is kept aside and returned
    // whatever the redraw does.
    const int32_t value = CDisplayValidGram::GetFunction36();
    RunInTraceView([] { return 0; }, &CRedrawingContainer::OnDisplayValueChanged);
    return value;
}

int32_t CDisplayDisplayGram::SetFunction38(uint16_t value)
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CDisplayValidGram::SetFunction38(value); },
        &CRedrawingContainer::OnDisplayModeChanged);
}

int32_t CDisplayDisplayGram::SetFunction39(uint16_t value)
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CDisplayValidGram::SetFunction39(value); },
        &CRedrawingContainer::OnDisplayOptionChanged);
}

int32_t CDisplayDisplayGram::SetFunction40(uint16_t value)
{
    const int32_t result = CDisplayValidGram::SetFunction40(value);
    CDisplayManager* manager = GetDisplayContext();
    if (result != 0 || manager == nullptr) {
        return result;
    }
    // The calibration view is checked first and wins over the menu. Otherwise only menu 5 with
    // MemoryViewOpen at 0 goes on, and there no root is told: the refresh request is all that
    // happens.
    if (manager->IsCalibrationView()) {
        TellRoot(manager->GetLsPowerCalibrateRoot(), &CRedrawingContainer::Redraw);
    } else if (MenuFunction() != kDisplayGramPowerMeterMenu ||
               ReadDisplayWord(GetOwner(), kAreaPowerMeter, PowerMeterFunction::MemoryViewOpen) != 0) {
        return 0;
    }
    manager->SetRefreshRequest(1);
    return 0;
}

int32_t CDisplayDisplayGram::SetFunction41(uint16_t value)
{
    const uint16_t menu = MenuFunction();
    return RunDisplayRefresh(
        GetDisplayContext(), [&] { return CDisplayValidGram::SetFunction41(value); },
        [value, menu](CDisplayManager& manager) {
            // The view flag is set before any root redraws. Only 1 turns it on; 0, 2 or any other
            // value turns it off, and the redraw then goes to the current root in menu 11 or to
            // the power meter root elsewhere.
            manager.SetCalibrationView(value == 1 ? 1 : 0);
            if (value == 1) {
                TellRoot(manager.GetLsPowerCalibrateRoot(), &CRedrawingContainer::Redraw);
            } else if (menu == kDisplayGramLossTestMenu) {
                TellRoot(manager.GetCurrentRoot(), &CRedrawingContainer::Redraw);
            } else {
                TellRoot(manager.GetPowerMeterRoot(), &CRedrawingContainer::Redraw);
            }
        });
}

int32_t CDisplayDisplayGram::SetScale(uint16_t value)
{
    return RunInTraceView([&] { return CDisplayValidGram::SetScale(value); },
                          &CRedrawingContainer::OnRangeSettingChanged);
}

int32_t CDisplayDisplayGram::RunFunction43(uint16_t value)
{
    // A refused step ends here and is reported as 0, unlike in the setters above, so a caller
    // cannot see the refusal.
    if (CDisplayValidGram::RunFunction43(value) != 0) {
        return 0;
    }
    const CInstrumentStatus& status = GetInstrumentStatus();
    IBusyIndicatorMenus& menus = GetBusyIndicatorMenus();
    // While the file list updates or the dialog is open, the dialog replaces the icon. If the
    // indicator is blocked, neither is touched, because this branch returns either way.
    if (status.IsFileListUpdating() || menus.IsProgressDialogOpen()) {
        if (!menus.IsBusyIndicatorBlocked()) {
            menus.ReopenProgressDialog(value == 0, kMsgSearchingForEvents);
            MenuRedrawPending.store(1);
        }
        return 0;
    }
    const bool fileWork = status.TestBit(2) || status.TestBit(54) || status.IsBit37Set();
    // Showing the icon needs file work in progress, but value 0 gets through without it, so an
    // icon can still be cleared after the work has ended. For example, 1 without file work does
    // nothing, and 2 with file work clears the rectangle.
    if ((fileWork || value == 0) && !menus.IsBusyIndicatorBlocked()) {
        DrawBusyIcon(value == 1);
    }
    return 0;
}

int32_t CDisplayDisplayGram::SetWaveExpand(uint16_t value)
{
    return RunDisplayRefresh(
        GetDisplayContext(), [&] { return CDisplayValidGram::SetWaveExpand(value); },
        [](CDisplayManager& manager) {
            if (COtdrRootContainer* otdr = manager.GetOtdrRoot()) {
                // The mode is set to the value it already has, so only what the setter does
                // besides storing it matters. It runs on the OTDR root even when another root is
                // on show, and before the current root gets its event.
                otdr->SetLayoutMode(otdr->GetLayoutMode());
            }
            TellRoot(manager.GetCurrentRoot(), &CRedrawingContainer::OnWaveExpandChanged);
        });
}
