#include "menus/engine/OtdrMenuManager.h"

#include "menus/engine/MenuViewSets.h"
#include "menus/engine/OtdrMenuShownFlag.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetRoutines.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <atomic>

namespace {

std::atomic<MenuStartUpDisplayHook> otdrMenuStartUpHook{nullptr};
std::atomic<MenuProjectSelectHook> otdrMenuProjectHook{nullptr};

constexpr uint32_t kOtdrMenuFlaggedBit = 0x80000000u;
constexpr WidgetRect kOtdrMenuWholeScreen{0, 0, 799, 599};
constexpr uint16_t kOtdrMenuSelectKey = 8;
constexpr uint16_t kOtdrMenuSecondSelectKey = 19;

bool IsOtdrMenuGateKey(uint16_t code)
{
    return (code >= 2 && code <= 6) || code == 22 || code == 23;
}

bool IsOtdrMenuSelectKey(uint16_t code)
{
    return code == kOtdrMenuSelectKey || code == kOtdrMenuSecondSelectKey;
}

bool IsOtdrKeyHeldCode(uint16_t code)
{
    return IsOtdrMenuSelectKey(code) || code == 1 || (code >= 10 && code <= 14);
}

bool HasOtdrFlaggedBit(TView* view)
{
    return view != nullptr && (view->GetFlags() & kOtdrMenuFlaggedBit) != 0;
}

} // namespace

void SetMenuStartUpDisplayHook(MenuStartUpDisplayHook hook)
{
    otdrMenuStartUpHook.store(hook);
}

void SetMenuProjectSelectHook(MenuProjectSelectHook hook)
{
    otdrMenuProjectHook.store(hook);
}

void OtdrMenuManager::SetPendingView(TView* view)
{
    std::lock_guard guard(lock_);
    pendingView_ = view;
}

void OtdrMenuManager::ClearWholeScreen()
{
    ClearMenuRect(kOtdrMenuWholeScreen);
}

void OtdrMenuManager::DispatchKey(const UiEvent& event)
{
    std::lock_guard guard(lock_);
    if (MenuUiActive == 0) {
        if (IsOtdrMenuGateKey(event.code)) {
            MenuManager::DispatchKey(event);
        } else if (event.phase == 1) {
            MenuUiActive = 1;
            const MenuStartUpDisplayHook hook = otdrMenuStartUpHook.load();
            if (hook != nullptr) {
                hook();
            }
        }
        return;
    }
    if (event.phase == 1 && IsOtdrMenuSelectKey(event.code) &&
        IsMenuSetView(MenuViewSet::MultiFiberProjectMenu, GetActiveView())) {
        const MenuProjectSelectHook hook = otdrMenuProjectHook.load();
        if (hook != nullptr) {
            hook(event.code);
        }
        return;
    }
    MenuManager::DispatchKey(event);
    if (pendingView_ != nullptr) {
        TView* const pending = pendingView_;
        pendingView_ = nullptr;
        pending->Open(0);
    }
}

void OtdrMenuManager::OpenView(TView* view)
{
    std::lock_guard guard(lock_);
    if (view != nullptr && !IsMenuSetView(MenuViewSet::RealTimeMenu, view) &&
        !IsMenuSetView(MenuViewSet::AveragingMenu, view)) {
        MenuUiActive = 1;
    }
    MenuManager::OpenView(view);
    if (HasOtdrFlaggedBit(viewStack_)) {
        flaggedView_ = viewStack_;
    }
}

void OtdrMenuManager::CloseTop()
{
    std::lock_guard guard(lock_);
    TView* const closed = viewStack_;
    MenuManager::CloseTop();
    if (viewStack_ != nullptr &&
        (HasOtdrFlaggedBit(viewStack_) || IsMenuSetView(MenuViewSet::AdvancedAnalysisMenus, closed))) {
        flaggedView_ = viewStack_;
    }
}

void OtdrMenuManager::RedrawInvalidated()
{
    std::lock_guard guard(lock_);
    if (MenuUiActive == 0) {
        ClearWholeScreen();
        return;
    }
    MenuRedrawn = 1;
    MenuManager::RedrawInvalidated();
}

void OtdrMenuManager::RedrawAll()
{
    std::lock_guard guard(lock_);
    if (MenuUiActive == 0 || GetOtdrMenuShown() == 0) {
        ClearWholeScreen();
        return;
    }
    MenuRedrawn = 1;
    MenuManager::RedrawAll();
}

int32_t OtdrMenuManager::FilterPressRedraw(const UiEvent& event)
{
    if (event.code >= 3 && event.code <= 6) {
        return 0;
    }
    TView* const active = GetActiveView();
    if (active == nullptr) {
        return -1;
    }
    if (IsOtdrKeyHeldCode(event.code) && IsMenuSetView(MenuViewSet::KeyHeldMenus, active)) {
        KeyHeldRedrawDeferred = 1;
    }
    if (IsOtdrMenuSelectKey(event.code)) {
        const uint8_t type = active->GetControlType();
        if (type == 14) {
            if (IsMenuSetView(MenuViewSet::FileDialogs, active)) {
                return 0;
            }
            TControl* const focused = active->GetFocusedControl();
            const uint8_t focusedType = focused != nullptr ? focused->GetControlType() : 0;
            if (focusedType != 6 && focusedType != 23) {
                return 0;
            }
        } else if (IsMenuSetView(MenuViewSet::FileDialogs, GetClusterSelectedSubView(active))) {
            return 0;
        }
    }
    if (event.code == 2) {
        if (IsMenuSetView(MenuViewSet::MultiFiberProjectMenu, active)) {
            RedrawInvalidated();
            return 0;
        }
        if ((active->GetEventMask() & kUiEventRotary) == 0) {
            return 0;
        }
    }
    return -1;
}

int32_t OtdrMenuManager::AfterEvent(const UiEvent& event)
{
    std::lock_guard guard(lock_);
    if (MenuUiActive == 0) {
        ClearWholeScreen();
        return 0;
    }
    MenuRedrawn = 0;
    if (event.phase == 1) {
        if (SkipNextReleaseRedraw != 0) {
            SkipNextReleaseRedraw = 0;
            return 0;
        }
        KeyHeldRedrawDeferred = 0;
    } else if (FilterPressRedraw(event) == 0) {
        return 0;
    }
    UiEvent presented = event;
    if (presented.code == kOtdrMenuSecondSelectKey) {
        presented.code = kOtdrMenuSelectKey;
    }
    return MenuManager::AfterEvent(presented);
}

TView* OtdrMenuManager::HitTest(int32_t x, int32_t y, TView** view, HitResult* result)
{
    std::lock_guard guard(lock_);
    if (MenuUiActive == 0 || GetOtdrMenuShown() == 0) {
        return nullptr;
    }
    if (modalView_ != nullptr) {
        TView* const hit = modalView_->HitTest(x, y, result);
        if (hit != nullptr) {
            if (view != nullptr) {
                *view = hit;
            }
            return hit;
        }
    }
    return MenuManager::HitTest(x, y, view, result);
}

int32_t OtdrMenuManager::GetStackDepthOf(const TView* view)
{
    std::lock_guard guard(lock_);
    if (view == nullptr) {
        return 0;
    }
    // The view's own type first: the root soft keys' set is searched through
    // every switch of the soft-key tree, which reads their settings.
    const uint8_t ownType = const_cast<TView*>(view)->GetControlType();
    if (ownType == 255 || ownType == 38 || IsControlType14To33(ownType) != 0 ||
        IsMenuSetView(MenuViewSet::RootSoftKeySet, view)) {
        return 0;
    }
    return WalkStackDepth(view);
}

MenuManager::DepthRole OtdrMenuManager::GetDepthRole(TView* stacked)
{
    if (IsMenuSetView(MenuViewSet::TopMenuClusters, stacked)) {
        return DepthRole::Uncounted;
    }
    return IsMenuSetView(MenuViewSet::TopLevelMenus, stacked) ? DepthRole::ResetsCount : DepthRole::Counted;
}
