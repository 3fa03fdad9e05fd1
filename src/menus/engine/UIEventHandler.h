#pragma once
// Every input of the instrument (hard keys, the rotary knob, the touch panel,
// a mouse and its wheel) reaches the widgets through cUIEventHandler: it turns
// a message into a UiEvent, lets the menu manager deliver it through the key
// table, and asks the menu manager to redraw under the widget-drawing lock.
// Touches that hit no view go to the graph-toolkit component of the current
// root container that takes them. Results: 0 the input was used, 1 not.

#include "widgets/core/LastInput.h"
#include "widgets/core/UiEvent.h"

#include <atomic>
#include <cstdint>

class TView;
class cGTComponent;
class cGTContainer;

// The record the menu task hands to OnKeyMessage.
struct KeyMessage {
    uint32_t marker; // 0x80000000 when the menu task builds one itself
    uint32_t code;   // low 16 bits: key code; 253 = the held key was released
    uint32_t value;  // low 16 bits: key value
};
static_assert(sizeof(KeyMessage) == 12);

inline constexpr uint16_t kKeyCodeModeToggle = 18;
inline constexpr uint16_t kKeyCodeHeldReleased = 253;

// The graph-toolkit component that took the last press and holds the pointer.
extern cGTComponent* PointerCaptureComponent;

// The display manager's current root container (installed from above).
using CurrentRootQuery = cGTContainer* (*)();
void SetCurrentRootQuery(CurrentRootQuery query);

class cUIEventHandler {
public:
    cUIEventHandler() = default;
    cUIEventHandler(const cUIEventHandler&) = delete;
    cUIEventHandler& operator=(const cUIEventHandler&) = delete;
    virtual ~cUIEventHandler() = default;

    uint16_t OnKeyMessage(const KeyMessage& message);
    uint16_t SetKeyMode(int32_t on);
    uint16_t OnWheel(int32_t x, int32_t y, int8_t delta);
    uint16_t OnTouchPress(int32_t x, int32_t y);
    uint16_t HandlePress(int32_t x, int32_t y);
    uint16_t OnTouchDown(int32_t x, int32_t y);
    uint16_t OnPointerMove(int32_t x, int32_t y);
    uint16_t OnTouchUp(int32_t x, int32_t y);
    uint16_t OnTouchUpAlt(int32_t x, int32_t y);
    uint16_t HandleRelease(int32_t x, int32_t y);
    uint16_t OnTouchRelease(int32_t x, int32_t y);
    uint16_t OnGesture(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cx, int32_t cy, int32_t extra);
    uint16_t OnGestureEnd(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cx, int32_t cy, int32_t extra);

    int32_t GetKeyModeOn() const { return keyModeOn; }
    uint16_t GetTouchState() const { return touchState; }
    TView* GetPressedView() const { return pressedView; }
    int32_t GetPressX() const { return pressX; }
    int32_t GetPressY() const { return pressY; }
    const UiEvent& GetKeyEvent() const { return keyEvent; }
    // Back to the state at start (tests and a restarted menu task).
    void Reset();

private:
    // HandleKey, then AfterEvent under the drawing lock; AfterEvent's result.
    uint16_t DeliverEvent(const UiEvent& event);
    uint16_t RedrawAllLocked();
    // The captured component gets a press-kind event at the point.
    void MoveCapturedPointer(int32_t x, int32_t y);
    uint16_t OfferGesture(int32_t kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cx, int32_t cy,
                          int32_t extra);

    int32_t keyModeOn = 0;
    uint16_t touchState = 1;
    TView* pressedView = nullptr;
    int32_t pressX = -1;
    int32_t pressY = -1;
    UiEvent keyEvent{0, 0, 0};
    // Whether PointerCaptureComponent took a press (pointer dispatch), not a
    // gesture.
    bool captureTookPress = false;
};

// The process's event handler.
cUIEventHandler& GetUIEventHandler();
