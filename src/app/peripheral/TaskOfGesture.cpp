/*
 * Turns touch contacts into menu messages. FeedTouchContact queues a contact under fedLock_ and
 * sets the wake bit; MainLoop wakes, and ServeWakeUp takes the whole queue and passes each contact
 * through the buffer to PostContact. That builds the message, marks the calibration panel if one
 * is installed, and hands over to SendToMenu. The kind posted last decides whether a message may
 * be dropped or must wait for room.
 */
#include "app/peripheral/TaskOfGesture.h"

#include "app/startup/KernelObjectTable.h"
#include "app/startup/TaskEventBits.h"
#include "app/state/SystemManager.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"

#include <cstdio>

namespace {

std::atomic<ITouchCalibrationPanel*> gTouchCalibrationPanel{nullptr};

constexpr const char* kGestureTouchInterruptEvent = "TouchScreenInterruput";

// What the calibration panel does for a contact kind at its step.
void MarkGestureCalibration(int32_t kind, int32_t x, int32_t y, const TouchContact& contact)
{
    // Loaded once, so the null test and the calls below use the same pointer even if the panel is
    // exchanged meanwhile.
    ITouchCalibrationPanel* panel = gTouchCalibrationPanel.load();
    if (panel == nullptr) {
        return;
    }
    const int32_t step = panel->GetCalibrationStep();
    const bool press = kind == 1 || kind == 6;
    const bool release = kind == 2 || kind == 7;
    const auto mark = [&] {
        panel->DrawMark(x, y, CTaskOfGesture::kCalibrationMarkSize, CTaskOfGesture::kCalibrationMarkColour);
    };
    if (press && step == 1) {
        mark();
        char text[48];
        std::snprintf(text, sizeof text, "Raw Data : (%3u, %3u)", static_cast<unsigned>(contact.rawX),
                      static_cast<unsigned>(contact.rawY));
        panel->ShowText(text);
    } else if ((kind == 1 && step == 3) || (kind == 6 && step == 2)) {
        mark();
    } else if (release && step == 2) {
        // Of the three branches only this one moves the calibration on; releases at other steps
        // leave no mark.
        mark();
        panel->AdvanceCalibration();
    }
}

} // namespace

void SetTouchCalibrationPanel(ITouchCalibrationPanel* panel)
{
    gTouchCalibrationPanel.store(panel);
}

int32_t CTaskOfGesture::Init()
{
    const int32_t result = cTask::Init();
    // A failed creation leaves the id at 0, so a later Init tries again, while a second Init after
    // success creates nothing. The failure does not show in the result, which is the base class's.
    if (touchInterruptEvent_.load() < 1) {
        const int32_t id = OsCreateEventFlags(kGestureTouchInterruptEvent);
        if (id >= 1) {
            touchInterruptEvent_.store(id);
        }
    }
    return result;
}

void CTaskOfGesture::MainLoop()
{
    buffer_.Clear();
    lastKind_ = 0;
    cEvent& wake = GetEventFrontEnd(AppEvent::GestureTaskEvent);
    for (;;) {
        uint32_t flags = 0;
        if (wake.WaitFlags(kGestureTaskWake, kOsEventWaitAny | kOsEventWaitClear, &flags, -1) != kOsOk) {
            return; // no group to wait on
        }
        ServeWakeUp();
    }
}

void CTaskOfGesture::ServeWakeUp()
{
    // Several feeds can merge into one wake-up because they set the same bit, so everything
    // waiting is taken at once. The swap keeps the lock short: feeders are not held up while a
    // post waits for the menu queue. It also comes before the enable check, so contacts fed while
    // touch operation is off are discarded, not replayed later.
    std::deque<TouchContact> fed;
    {
        const std::lock_guard lock(fedLock_);
        fed.swap(fed_);
    }
    if (GetSystemManager().GetTouchOperationEnable() != 1) {
        return;
    }
    buffer_.Prepare();
    if (fed.empty()) {
        PostContact(buffer_.CopyContact());
        return;
    }
    for (const TouchContact& contact : fed) {
        buffer_.SetContact(contact);
        PostContact(buffer_.CopyContact());
    }
}

bool CTaskOfGesture::FeedTouchContact(const TouchContact& contact)
{
    {
        const std::lock_guard lock(fedLock_);
        if (fed_.size() >= kFedContacts) {
            return false;
        }
        fed_.push_back(contact);
    }
    // Set after the contact is queued; the other way round the task could wake, find nothing and
    // leave the contact waiting for the next wake-up.
    GetEventFrontEnd(AppEvent::GestureTaskEvent).SetFlags(kGestureTaskWake);
    return true;
}

int32_t CTaskOfGesture::PostContact(const TouchContact& contact)
{
    TouchMessage message{};
    message.touchClass = kTouchMessageClass;
    const auto point = [&message](int32_t subKind, int32_t phase, int32_t x, int32_t y) {
        message.subKind = subKind;
        message.phase = phase;
        message.x = x;
        message.y = y;
    };
    switch (contact.kind) {
    case 1:
        // Kind 1 takes its point from the first coordinate pair, kind 2 from the second.
        point(0, 1, contact.x1, contact.y1);
        MarkGestureCalibration(1, contact.x1, contact.y1, contact);
        break;
    case 2:
        point(0, 2, contact.x2, contact.y2);
        MarkGestureCalibration(2, contact.x2, contact.y2, contact);
        break;
    case 3:
        point(0, 2, contact.x1, contact.y1);
        break;
    case 4:
        point(2, 2, contact.x1, contact.y1);
        break;
    case 5:
        // Goes out with the class alone, all other words 0.
        break;
    case 6:
    case 7:
        // The point is the sum of both pairs: x1 = 100 and x2 = 20 give x = 120. The calibration
        // mark uses the same sum.
        point(0, contact.kind == 6 ? 1 : 2, contact.x1 + contact.x2, contact.y1 + contact.y2);
        MarkGestureCalibration(contact.kind, message.x, message.y, contact);
        break;
    case 8:
    case 9:
        point(1, contact.kind == 8 ? 1 : 2, contact.x1, contact.y1);
        for (size_t i = 0; i < 5; ++i) {
            message.gesture[i] = contact.gesture[i];
        }
        break;
    default:
        // Leaves before lastKind_ is touched, so in the sequence 3, 0, 3 the second 3 still counts
        // as a repeat.
        return 0;
    }
    // The menu task is woken only once the message is in its queue.
    if (SendToMenu(message, contact.kind)) {
        GetEventFrontEnd(AppEvent::MenuTaskEvent).SetFlags(kMenuTaskTouch);
    }
    // Recorded even when the send failed, so the next contact of this kind gets a single try.
    lastKind_ = contact.kind;
    return 0;
}

bool CTaskOfGesture::SendToMenu(const TouchMessage& message, int32_t kind)
{
    cQueue& menu = GetQueueFrontEnd(AppQueue::MenuQ);
    if (kind == lastKind_) {
        return menu.Send(&message, sizeof message) == kOsOk;
    }
    for (;;) {
        const int32_t result = menu.Send(&message, sizeof message);
        // Only a refused send is retried; any other error ends the loop, which would otherwise
        // never finish. While it waits here the task serves nothing else, and fed contacts pile up
        // to their limit.
        if (result != kOsErrQueueSend) {
            return result == kOsOk; // sent, or no mailbox to wait for
        }
        Sleep(kSendRetryMs);
    }
}

CTaskOfGesture& GetGestureTask()
{
    static CTaskOfGesture* task = new CTaskOfGesture;
    return *task;
}
