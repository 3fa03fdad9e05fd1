#pragma once
// The menu task's timed message holder, shown by the one-line help bar: a
// refused key or touch arms it with a message id (for example 1031), and the
// display task counts it down at each help-bar refresh until it goes idle.
// Arming comes from the menu task and the screens, counting from the display
// task, so one small lock guards the four fields.

#include <cstdint>
#include <mutex>

class CMenuEventTimer {
public:
    static constexpr int32_t kCountdown = 80;
    static constexpr int32_t kNoEvent = -1;

    // Nothing while the lock byte is 1. Otherwise an idle holder, or one that
    // holds another id, is armed with a fresh countdown; then the id and the
    // lock are stored (the same id keeps its running countdown).
    void Arm(int32_t eventId, uint8_t lock);
    // One refresh of the help bar. With counting off (touch operation
    // disabled) nothing is counted and the result is 1. Otherwise an armed
    // holder counts down and goes idle (id -1, lock 0) at 0; 1 while armed.
    int32_t Tick(bool counting);
    // Idle, id -1, count 0, unlocked.
    void Reset();

    uint8_t GetState() const;
    int32_t GetEventId() const;
    int32_t GetCount() const;
    uint8_t GetLock() const;

private:
    mutable std::mutex mutex_;
    uint8_t state_ = 0;
    int32_t eventId_ = kNoEvent;
    int32_t count_ = 0;
    uint8_t lock_ = 0;
};

// The process's one holder.
CMenuEventTimer& GetMenuEventTimer();

// Arms the process's holder (see CMenuEventTimer::Arm).
void ArmMenuEventTimer(int32_t eventId, uint8_t lock);
