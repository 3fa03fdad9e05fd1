/*
 * Routes pointer input for a root screen and keeps the launcher's plane up to date.
 * DispatchPointer tries the launcher panel first and then the container's own dispatch; the
 * embedded listener hands its events to HandleRootTouchKeys, which posts a key or arms a message.
 * The launcher methods test the panel pointer for null, so roots without a launcher accept the
 * same calls. The panel is not deleted here, so whoever passes it to SetLauncherPanel must keep it
 * alive.
 */
#include "screens/display/RedrawingContainer.h"

#include "gfx/PlaneWindowTable.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/ScreenInputHooks.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/tools/UtilityLaunchPanel.h"

using namespace lumidoc::message_ids;

namespace {
constexpr uint16_t kRootMenuKeyCode = 1;
constexpr uint16_t kRootFunctionKeyCode = 20;

bool InRootKeyArea(int32_t x, int32_t y, int32_t left, int32_t right)
{
    // All four edges belong to the key: for the menu key x 791 is on it and 792 is off.
    return x >= left && x <= right && y >= 467 && y <= 485;
}
} // namespace

bool IsInstrumentIdleForKeys()
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    return !status.IsAveragingRunning() && !status.IsRealtimeRunning() && !status.IsOpticalLightSourceOn() &&
           !status.IsVisibleLightSourceOn() && !status.IsOpticalPowerMeterLogging() &&
           !status.IsScheduleMeasurement();
}

bool HandleRootTouchKeys(CRedrawingContainer& root, int32_t x, int32_t y, int32_t kind)
{
    // Acting on the release alone makes one tap post one key, not a second one for the press.
    if (kind != kRootPointerRelease) {
        return false;
    }
    if (InRootKeyArea(x, y, 761, 791)) {
        PostMenuKey(kRootMenuKeyCode);
        return true;
    }
    // A root whose HasFunctionKeyArea returns false lets the point fall through as not on a key.
    if (InRootKeyArea(x, y, 691, 729) && root.HasFunctionKeyArea()) {
        if (IsInstrumentIdleForKeys()) {
            PostMenuKey(kRootFunctionKeyCode);
        } else {
            ArmMenuEventTimer(kMsgKeyNotValid);
        }
        // A busy instrument still yields true, because the point was on the key even though only
        // the message was armed.
        return true;
    }
    return false;
}

void CRootTouchListener::OnPointer(int32_t x, int32_t y, int32_t kind)
{
    HandleRootTouchKeys(root_, x, y, kind);
}

CRedrawingContainer::CRedrawingContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                         cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), listener_(*this)
{
    // The listener is a member, so it shares the root's lifetime and needs no separate release.
    SetMouseListener(&listener_);
}

int32_t CRedrawingContainer::DispatchPointer(GtPointerEvent& event)
{
    // Any result other than 1 means the panel did not take the event, which then goes to the
    // container. A taken event redraws with a clear, so nothing stays behind from a panel that
    // folded in.
    if (launcherPanel_ != nullptr && launcherPanel_->DispatchPointer(event) == 1) {
        RedrawLauncher(1);
        return 1;
    }
    return cGTContainer::DispatchPointer(event);
}

bool CRedrawingContainer::IsLauncherActive(int32_t mode)
{
    if (launcherPanel_ == nullptr) {
        return false;
    }
    if (mode == 1) {
        return launcherPanel_->IsExpanded() != 0;
    }
    return launcherPanel_->IsExpanded() != 0 && launcherPanel_->IsToolPanelShown(-1);
}

void CRedrawingContainer::MoveLauncherSelection(int32_t kind)
{
    if (launcherPanel_ == nullptr) {
        return;
    }
    // The neighbouring index is passed on unchecked: at index 0 a step back hands -1 to the panel,
    // so the limits rest with SetCurrentIndex.
    const int32_t current = launcherPanel_->GetCurrentIndex();
    switch (kind) {
    case 1:
    case 5:
        launcherPanel_->SetCurrentIndex(current + 1);
        break;
    case 2:
    case 3:
        launcherPanel_->SetCurrentIndex(current - 1);
        break;
    case 7:
        launcherPanel_->ToggleTool(current);
        break;
    case 8:
        // ToggleTool would open a hidden tool, so this test makes kind 8 close only.
        if (launcherPanel_->IsToolPanelShown(current)) {
            launcherPanel_->ToggleTool(current);
        }
        break;
    default:
        break;
    }
}

void CRedrawingContainer::RedrawLauncher(int32_t clear)
{
    AttachWindow(kLauncherPlane);
    cWMWindow* window = LookupWindow(kLauncherPlane);
    if (GetDisplayManager().IsLauncherAvailable()) {
        if (clear == 1 && window != nullptr) {
            // Covers rows 0 to 578; the rows from 579 down keep their content.
            window->ClearRect(0, 0, 799, 578);
        }
        if (launcherPanel_ != nullptr) {
            launcherPanel_->Redraw();
        }
    } else if (window != nullptr) {
        // When the launcher is not available the plane is cleared whatever the clear argument
        // says.
        window->ClearRect(0, 0, 799, 578);
    }
    DetachWindow(kLauncherPlane);
}

void CRedrawingContainer::ForwardLauncherCommand(int32_t value)
{
    if (launcherPanel_ != nullptr) {
        launcherPanel_->SetExpanded(value);
    }
}
