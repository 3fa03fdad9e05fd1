#include "menus/engine/UIEventHandler.h"

#include "gfx/toolkit/GTContainer.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewSets.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/core/WidgetRoutines.h"

#include <algorithm>
#include <mutex>

cGTComponent* PointerCaptureComponent = nullptr;

namespace {

std::atomic<CurrentRootQuery> eventHandlerRootQuery{nullptr};

constexpr uint8_t kEventNoKeyHeld = 0xFF;
constexpr int32_t kEventPointerPress = 3;
constexpr int32_t kEventPointerRelease = 4;
constexpr int32_t kEventGestureMove = 2;
constexpr int32_t kEventGestureEnd = 3;
constexpr int32_t kEventCloseSlack = 10;
constexpr int32_t kEventStripHeight = 20;
constexpr int32_t kEventStripChildId = 2;
constexpr uint8_t kEventClusterTypeA = 0;
constexpr uint8_t kEventClusterTypeB = 15;
constexpr uint8_t kEventSwallowingType = 37;

cGTContainer* GetEventRoot()
{
    const CurrentRootQuery query = eventHandlerRootQuery.load();
    return query != nullptr ? query() : nullptr;
}

bool IsEventCluster(uint8_t type)
{
    return type == kEventClusterTypeA || type == kEventClusterTypeB;
}

// Holds the widget-drawing lock for a redraw.
class EventDrawingBracket {
public:
    EventDrawingBracket() { BeginWidgetDrawing(); }
    ~EventDrawingBracket() { EndWidgetDrawing(); }
    EventDrawingBracket(const EventDrawingBracket&) = delete;
    EventDrawingBracket& operator=(const EventDrawingBracket&) = delete;
};

} // namespace

void SetCurrentRootQuery(CurrentRootQuery query)
{
    eventHandlerRootQuery.store(query);
}

void cUIEventHandler::Reset()
{
    keyModeOn = 0;
    touchState = 1;
    pressedView = nullptr;
    pressX = -1;
    pressY = -1;
    keyEvent = UiEvent{0, 0, 0};
    captureTookPress = false;
    PointerCaptureComponent = nullptr;
    LastInputWasTouch.store(0);
}

uint16_t cUIEventHandler::DeliverEvent(const UiEvent& event)
{
    MenuManager& manager = GetMenuManager();
    manager.HandleKey(event);
    EventDrawingBracket drawing;
    return static_cast<uint16_t>(manager.AfterEvent(event));
}

uint16_t cUIEventHandler::RedrawAllLocked()
{
    EventDrawingBracket drawing;
    GetMenuManager().RedrawAll();
    return 0;
}

uint16_t cUIEventHandler::OnKeyMessage(const KeyMessage& message)
{
    std::lock_guard guard(GetMenuManager().GetLock());
    LastInputWasTouch.store(0);
    const uint16_t code = static_cast<uint16_t>(message.code);
    if (code == kKeyCodeModeToggle) {
        keyEvent.code = kKeyCodeModeToggle;
        return 1;
    }
    if (keyEvent.code == kKeyCodeModeToggle && code == kKeyCodeHeldReleased) {
        SetKeyMode(GetMenuManager().GetKeyMode() == 1 ? 0 : 1);
        // The toggle is done; a further release finds no key held.
        keyEvent.phase = kEventNoKeyHeld;
        keyEvent.code = 0;
        return 1;
    }
    if (code == kKeyCodeHeldReleased) {
        if (keyEvent.phase == kEventNoKeyHeld) {
            return 0;
        }
        keyEvent.phase = 1;
    } else {
        keyEvent.code = code;
        keyEvent.value = static_cast<int16_t>(message.value);
        keyEvent.phase = 0;
    }
    const uint16_t result = DeliverEvent(keyEvent);
    if (result == 0) {
        OnUnhandledKey(keyEvent);
    }
    if (keyEvent.phase == 1) {
        keyEvent.phase = kEventNoKeyHeld;
    }
    return result;
}

uint16_t cUIEventHandler::SetKeyMode(int32_t on)
{
    GetMenuManager().SetKeyMode(on != 0 ? 1 : 0);
    keyModeOn = on != 0 ? 1 : 0;
    return 0;
}

uint16_t cUIEventHandler::OnWheel(int32_t x, int32_t y, int8_t delta)
{
    MenuManager& manager = GetMenuManager();
    std::lock_guard guard(manager.GetLock());
    HitResult hit{};
    TView* hitView = nullptr;
    manager.HitTest(x, y, &hitView, &hit);
    if (manager.GetActiveView() == nullptr || hitView == nullptr) {
        return 1;
    }
    const UiEvent event{1, static_cast<uint16_t>(delta > 0 ? 5 : 6), delta};
    return DeliverEvent(event);
}

uint16_t cUIEventHandler::OnTouchPress(int32_t x, int32_t y)
{
    LastInputWasTouch.store(1);
    return HandlePress(x, y);
}

uint16_t cUIEventHandler::HandlePress(int32_t x, int32_t y)
{
    MenuManager& manager = GetMenuManager();
    std::lock_guard guard(manager.GetLock());
    HitResult hit{};
    TView* hitView = nullptr;
    manager.HitTest(x, y, &hitView, &hit);
    TView* const active = manager.GetActiveView();

    if (hitView == nullptr) {
        const uint8_t type = active != nullptr ? active->GetControlType() : 0;
        const bool blocked =
            active != nullptr &&
            (IsControlType14To33(type) != 0 || type == kEventSwallowingType ||
             (IsEventCluster(type) && GetClusterSelectedSubView(active) != nullptr &&
              !IsMenuSetView(MenuViewSet::PointerOnSubViewSet, active)));
        if (blocked) {
            touchState = 1;
            return 1;
        }
        cGTContainer* const root = GetEventRoot();
        cGTComponent* taker = nullptr;
        if (root != nullptr) {
            GtPointerEvent pointer{x, y, kEventPointerPress, &taker};
            root->DispatchPointer(pointer);
        }
        PointerCaptureComponent = taker;
        captureTookPress = taker != nullptr;
        touchState = taker != nullptr ? 0 : 1;
        return 1;
    }

    if (hitView == active) {
        TView* const subView = GetClusterSelectedSubView(active);
        WidgetRect strip{};
        if (IsMenuSetView(MenuViewSet::SetupStripSet, active) && subView != nullptr &&
            subView->GetScreenRect(&strip, nullptr) > 0 && x > strip.left && x < strip.right &&
            y < strip.bottom && y > strip.bottom - kEventStripHeight) {
            cGTContainer* const root = GetEventRoot();
            cGTComponent* const child = root != nullptr ? root->FindChildById(kEventStripChildId) : nullptr;
            PointerCaptureComponent = child;
            captureTookPress = child != nullptr;
            if (child != nullptr) {
                GtPointerEvent pointer{x, y, kEventPointerPress, nullptr};
                child->DispatchPointer(pointer);
            }
            touchState = 0;
            EventDrawingBracket drawing;
            manager.AfterEvent(UiEvent{hit.closeFlag, hit.action, hit.value});
            return 0;
        }
        touchState = 2;
        pressedView = active;
        if (pressX == -1) {
            pressX = x;
            pressY = y;
        }
        return DeliverEvent(UiEvent{0, hit.action, hit.value});
    }

    touchState = 3;
    pressedView = hitView;
    pressX = x;
    pressY = y;
    return 1;
}

uint16_t cUIEventHandler::OnTouchDown(int32_t x, int32_t y)
{
    LastInputWasTouch.store(1);
    if (PointerCaptureComponent == nullptr) {
        return HandlePress(x, y);
    }
    std::lock_guard guard(GetMenuManager().GetLock());
    MoveCapturedPointer(x, y);
    return 0;
}

uint16_t cUIEventHandler::OnPointerMove(int32_t x, int32_t y)
{
    std::lock_guard guard(GetMenuManager().GetLock());
    if (PointerCaptureComponent == nullptr) {
        return 1;
    }
    MoveCapturedPointer(x, y);
    return 0;
}

void cUIEventHandler::MoveCapturedPointer(int32_t x, int32_t y)
{
    // The move carries a result slot like the press: a component keeps
    // holding the pointer while it takes the moves, and an event without a
    // slot is the status bar's drag start handed to it directly, which a
    // move that a root passes on to its children must not be taken for.
    cGTComponent* taker = nullptr;
    GtPointerEvent pointer{x, y, kEventPointerPress, &taker};
    PointerCaptureComponent->DispatchPointer(pointer);
}

uint16_t cUIEventHandler::OnTouchUp(int32_t x, int32_t y)
{
    LastInputWasTouch.store(1);
    return HandleRelease(x, y);
}

uint16_t cUIEventHandler::OnTouchUpAlt(int32_t x, int32_t y)
{
    LastInputWasTouch.store(1);
    return HandleRelease(x, y);
}

uint16_t cUIEventHandler::HandleRelease(int32_t x, int32_t y)
{
    MenuManager& manager = GetMenuManager();
    std::lock_guard guard(manager.GetLock());
    uint16_t result = 1;
    if (touchState == 0 && PointerCaptureComponent != nullptr) {
        cGTComponent* const component = PointerCaptureComponent;
        const int32_t left = component->GetAbsoluteX();
        const int32_t top = component->GetAbsoluteY();
        const int32_t clampedX = std::clamp(x, left, std::max(left, left + component->GetWidth() - 1));
        const int32_t clampedY = std::clamp(y, top, std::max(top, top + component->GetHeight() - 1));
        GtPointerEvent pointer{clampedX, clampedY, kEventPointerRelease, nullptr};
        component->DispatchPointer(pointer);
        PointerCaptureComponent = nullptr;
        result = RedrawAllLocked();
    } else if (touchState == 1) {
        // The touch hot spot at the right edge works as a release of key 1.
        if (x > 760 && x < 799 && y > 466 && y < 490) {
            result = DeliverEvent(UiEvent{1, 1, 0});
        }
    } else {
        HitResult hit{};
        TView* hitView = nullptr;
        manager.HitTest(x, y, &hitView, &hit);
        if (hitView != pressedView) {
            EventDrawingBracket drawing;
            manager.ResetActiveView();
            manager.RedrawAll();
            result = 0;
        } else if (hitView == manager.GetActiveView()) {
            const bool farFromPress = x < pressX - kEventCloseSlack || x > pressX + kEventCloseSlack ||
                                      y < pressY - kEventCloseSlack || y > pressY + kEventCloseSlack;
            if (!(hit.action == kHitCloseBox && farFromPress)) {
                result = DeliverEvent(UiEvent{1, hit.action, hit.value});
            }
        }
    }
    pressX = -1;
    pressY = -1;
    return result;
}

uint16_t cUIEventHandler::OnTouchRelease(int32_t x, int32_t y)
{
    MenuManager& manager = GetMenuManager();
    std::lock_guard guard(manager.GetLock());
    HitResult hit{};
    TView* hitView = nullptr;
    manager.HitTest(x, y, &hitView, &hit);
    if (hitView != nullptr) {
        HandlePress(x, y);
        return HandleRelease(x, y);
    }
    if (touchState != 0 || PointerCaptureComponent == nullptr) {
        return 1;
    }
    // A component that took the press through its pointer listener (a root
    // screen, the status bar) gets the release the same way, clamped into
    // its extent; a gesture's taker gets the release point as a gesture.
    if (captureTookPress || PointerCaptureComponent->GetId() == kEventStripChildId) {
        return HandleRelease(x, y);
    }
    GtGestureEvent touch{kEventPointerRelease, x, y, 0, 0, 0, 0, 0, nullptr};
    PointerCaptureComponent->HitTest(touch);
    PointerCaptureComponent = nullptr;
    return RedrawAllLocked();
}

uint16_t cUIEventHandler::OfferGesture(int32_t kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cx,
                                       int32_t cy, int32_t extra)
{
    MenuManager& manager = GetMenuManager();
    std::lock_guard guard(manager.GetLock());
    HitResult firstHit{};
    HitResult secondHit{};
    TView* firstView = nullptr;
    TView* secondView = nullptr;
    manager.HitTest(x1, y1, &firstView, &firstHit);
    manager.HitTest(x2, y2, &secondView, &secondHit);
    TView* const active = manager.GetActiveView();
    if (active != nullptr) {
        const uint8_t type = active->GetControlType();
        if (IsControlType14To33(type) != 0 ||
            (IsEventCluster(type) && GetClusterSelectedSubView(active) != nullptr &&
             !IsMenuSetView(MenuViewSet::MarkerMenu, active))) {
            touchState = 1;
            return 1;
        }
    }
    if (firstView != nullptr && secondView != nullptr) {
        return 1;
    }
    cGTComponent* taker = nullptr;
    GtGestureEvent touch{kind, cx, cy, extra, x1, y1, x2, y2, &taker};
    cGTComponent* const target =
        PointerCaptureComponent != nullptr ? PointerCaptureComponent : static_cast<cGTComponent*>(GetEventRoot());
    if (target != nullptr) {
        target->HitTest(touch);
    }
    if (taker != nullptr) {
        PointerCaptureComponent = taker;
        captureTookPress = false;
    }
    touchState = PointerCaptureComponent != nullptr ? 0 : 1;
    return 1;
}

uint16_t cUIEventHandler::OnGesture(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cx, int32_t cy,
                                    int32_t extra)
{
    return OfferGesture(kEventGestureMove, x1, y1, x2, y2, cx, cy, extra);
}

uint16_t cUIEventHandler::OnGestureEnd(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cx, int32_t cy,
                                       int32_t extra)
{
    const uint16_t result = OfferGesture(kEventGestureEnd, x1, y1, x2, y2, cx, cy, extra);
    OnTouchUpAlt(x1, y1);
    return result;
}

cUIEventHandler& GetUIEventHandler()
{
    static cUIEventHandler handler;
    return handler;
}
