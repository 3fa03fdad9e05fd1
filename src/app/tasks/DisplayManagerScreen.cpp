#include "app/tasks/DisplayManagerScreen.h"

#include "app/tasks/TaskOfDisplay.h"
#include "app/tasks/TaskOfMenu.h"
#include "gfx/PlaneWindowTable.h"
#include "engine/fiberscope/FiberScopeManager.h"
#include "grams/fiberscope/FiberScopeFiberScopeGram.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "params/Gram.h"
#include "params/TaskContainers.h"
#include "platform/status/DisplayFlags.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/MenuEventTimer.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/otdr/trace/OtdrRootContainer.h"
#include "screens/otdr/trace/TraceViewStep.h"
#include "screens/tools/OneLineHelpContainer.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetDisplay.h"

#include <mutex>

CDisplayManager& CDisplayManagerScreen::Manager() { return GetDisplayManager(); }

void CDisplayManagerScreen::InitScreens() { Manager().ApplyScreenColourScheme(); }

uint16_t CDisplayManagerScreen::GetFunctionCode()
{
    return static_cast<uint16_t>(Manager().ReadSetting(DisplaySetting::MenuFunction));
}

void CDisplayManagerScreen::RepaintForRemote(uint16_t code)
{
    if (code == 1) {
        Manager().ResetOtdrScreen();
    }
    Manager().RepaintScreen(code);
}

void CDisplayManagerScreen::RedrawLauncher()
{
    if (CRedrawingContainer* root = Manager().GetCurrentRoot()) {
        root->RedrawLauncher(1);
    }
}

OneLineHelpState CDisplayManagerScreen::TickOneLineHelp()
{
    const CMenuEventTimer& holder = GetMenuEventTimer();
    OneLineHelpState state;
    state.enabled = holder.GetState() != 0;
    state.active = static_cast<uint8_t>(TickMenuEventTimer());
    state.messageId = holder.GetEventId();
    return state;
}

void CDisplayManagerScreen::SetOneLineHelp(int32_t messageId, uint16_t functionCode)
{
    COneLineHelpContainer& bar = GetOneLineHelpContainer();
    bar.SetHelpText(messageId);
    if (messageId != 0) {
        bar.ApplyColours(functionCode, GetScreenColourScheme(), 0);
    }
}

void CDisplayManagerScreen::RedrawOneLineHelp()
{
    AttachWindow(kMenuPlane);
    GetOneLineHelpContainer().Redraw();
    DetachWindow(kMenuPlane);
}

void CDisplayManagerScreen::RedrawCurrentRoot()
{
    if (CRedrawingContainer* root = Manager().GetCurrentRoot()) {
        root->Redraw();
    }
}

// As RefreshMenu: with the menu lock taken (the menu task may be waiting for
// the synchronisation task), the redraw waits for the next turn.
void CDisplayManagerScreen::RedrawMenuViews()
{
    MenuManager& menus = GetMenuManager();
    const std::unique_lock lock(menus.GetLock(), std::try_to_lock);
    if (!lock.owns_lock()) {
        MenuRedrawPending.store(1);
        return;
    }
    BeginWidgetDrawing();
    menus.RedrawAll();
    EndWidgetDrawing();
}

void CDisplayManagerScreen::ShowNotice(int32_t notice) { Manager().ShowNotice(notice); }

int32_t CDisplayManagerScreen::GetRefreshRequest() { return Manager().GetRefreshRequest(); }

void CDisplayManagerScreen::SetRefreshRequest(int32_t value) { Manager().SetRefreshRequest(value); }

void CDisplayManagerScreen::DrawTraceView(const GramFunctionRequest& /*request*/, bool fullRedraw)
{
    const bool quickCursor = QuickCursorRedraw.exchange(0) == 1 && !fullRedraw;
    DrawTraceViewStep(Manager(), quickCursor, fullRedraw);
}

void InstallDisplayManagerScreen()
{
    // Never destroyed: the display task uses it until the process ends.
    static CDisplayManagerScreen* const screen = new CDisplayManagerScreen();
    GetDisplayTask().SetScreen(screen);
}

void CDisplayManagerScreen::UpdatePowerMonitorView()
{
    if (GetInstrumentStatus().GetAcqRequestA() != 1) {
        return;
    }
    CDisplayManager& manager = Manager();
    if (CRedrawingContainer* const root = manager.GetMomentaryDisconnectionRoot()) {
        root->Redraw();
    }
    manager.ClearWarmUpPlane();
}

bool CDisplayManagerScreen::IsPictureHeld()
{
    const CGram* container = GetTaskContainer(TaskContainer::FiberScope);
    const auto held = LockGuardOf(container);
    const auto* fiberScope =
        container != nullptr ? dynamic_cast<const CFiberScopeFiberScopeGram*>(container->GetFiberScopeGram()) : nullptr;
    return fiberScope != nullptr && fiberScope->IsImageHeld();
}

// The menu task holds the menu lock while it waits for the synchronisation
// task, which may wait for this task: the menus are redrawn only when the
// lock is free, else at the next turn.
bool CDisplayManagerScreen::RefreshMenu()
{
    MenuManager& menus = GetMenuManager();
    std::unique_lock lock(menus.GetLock(), std::try_to_lock);
    if (!lock.owns_lock()) {
        MenuRefreshRequest.store(1);
        return false;
    }
    BeginWidgetDrawing();
    menus.RedrawAll();
    EndWidgetDrawing();
    lock.unlock();
    Compose();
    CRedrawingContainer* const otdr = Manager().GetOtdrRoot();
    return otdr != nullptr && otdr->IsLauncherActive(0);
}

// A menu busy with its own work counts as covering the picture.
bool CDisplayManagerScreen::IsPictureCovered()
{
    constexpr uint8_t kFirstCoveringControl = 14;
    constexpr uint8_t kLastCoveringControl = 33;
    constexpr uint8_t kSoftKeyCluster = 15;
    MenuManager& menus = GetMenuManager();
    std::unique_lock lock(menus.GetLock(), std::try_to_lock);
    if (!lock.owns_lock()) {
        return true;
    }
    if (IsMenuViewOpen(MenuViewRole::FileDialog) || IsMenuViewOpen(MenuViewRole::SecondFileDialog)) {
        return true;
    }
    TView* const active = menus.GetActiveView();
    if (active == nullptr) {
        return false;
    }
    const uint8_t type = active->GetControlType();
    if (type >= kFirstCoveringControl && type <= kLastCoveringControl) {
        return true;
    }
    return (type == 0 || type == kSoftKeyCluster) && GetClusterSelectedSubView(active) != nullptr;
}

int32_t CDisplayManagerScreen::GetFiberScopeDisplayState() { return GetFiberScopeManager().GetDisplayState(); }

void CDisplayManagerScreen::ShowFiberScopePicture()
{
    CGram* container = GetTaskContainer(TaskContainer::FiberScope);
    auto* fiberScope =
        container != nullptr ? dynamic_cast<CFiberScopeFiberScopeGram*>(container->GetFiberScopeGram()) : nullptr;
    if (fiberScope != nullptr) {
        const auto guard = container->LockGuard();
        fiberScope->RunFunction3();
    }
}
