#pragma once
// The gesture task "GestureTask": each wake-up of "GestureTaskEvent" turns the
// touch screen's current contact into one 40-byte touch message for the menu
// task ("MenuQ", bit 0x40 of "MenuTaskEvent"). While the touch calibration
// panel is shown it also marks the touched points there. On the PC the
// pointer plays the touch screen for the touch-panel test: its presses and
// releases are fed as contacts (FeedTouchContact), which a wake-up posts in
// turn; a wake-up without a fed contact posts a message of kind 0: nothing.

#include "app/peripheral/TouchPointBuffer.h"
#include "platform/kernel/Task.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

// The touch message in "MenuQ": the touch class, sub-kind (0 point, 1
// gesture, 2 release), phase (1 press, 2 release), the point and, for
// gestures, the five gesture values. Words not set are 0.
struct TouchMessage {
    uint32_t touchClass;
    int32_t subKind;
    int32_t phase;
    int32_t x;
    int32_t y;
    int32_t gesture[5];
};
static_assert(sizeof(TouchMessage) == 40);
static_assert(offsetof(TouchMessage, x) == 12 && offsetof(TouchMessage, gesture) == 20);

inline constexpr uint32_t kTouchMessageClass = 0x20000000u;

// The touch calibration panel as the gesture task uses it; the panel installs
// itself while it is shown (SetTouchCalibrationPanel) and removes itself after.
class ITouchCalibrationPanel {
public:
    virtual ~ITouchCalibrationPanel() = default;
    // 1, 2 or 3 while calibrating.
    virtual int32_t GetCalibrationStep() = 0;
    virtual void DrawMark(int32_t x, int32_t y, int32_t size, int32_t colour) = 0;
    virtual void ShowText(const char* text) = 0;
    virtual void AdvanceCalibration() = 0;
};
void SetTouchCalibrationPanel(ITouchCalibrationPanel* panel);

class CTaskOfGesture : public cTask {
public:
    static constexpr int32_t kSendRetryMs = 10;
    static constexpr int32_t kCalibrationMarkSize = 1;
    static constexpr int32_t kCalibrationMarkColour = 108;

    // Creates "TouchScreenInterruput" once.
    int32_t Init() override;
    // Clears the buffer, then for ever: wait for the wake bit and serve it.
    void MainLoop() override;
    // One wake-up: with touch operation enabled (CONFIG Misc
    // "TouchOperationEnable" is 1), prepare the buffer and post the contact,
    // each fed contact in turn when there are any.
    void ServeWakeUp();
    // A contact of the pointer standing in for the touch screen: kept (up to
    // 32 waiting; more are dropped) and the task woken. False when dropped.
    bool FeedTouchContact(const TouchContact& contact);

    // Posts the contact's touch message by its kind and marks the calibration
    // panel. 0 (also for a kind that posts nothing).
    virtual int32_t PostContact(const TouchContact& contact);

    int32_t GetLastKind() const { return lastKind_; }
    void SetLastKind(int32_t kind) { lastKind_ = kind; }

private:
    // One try for a repeated kind (dropped when refused); a new kind waits
    // until "MenuQ" takes it. True when sent.
    bool SendToMenu(const TouchMessage& message, int32_t kind);

    static constexpr size_t kFedContacts = 32;

    int32_t lastKind_ = 0;
    TouchPointBuffer buffer_;
    std::mutex fedLock_; // a leaf
    std::deque<TouchContact> fed_;
    std::atomic<int32_t> touchInterruptEvent_{0};
};

CTaskOfGesture& GetGestureTask();
