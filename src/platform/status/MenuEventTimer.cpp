/*
 * Holds one message id for a limited number of ticks: Arm starts the countdown and Tick runs it
 * down, then frees the holder. One mutex keeps the four fields consistent with each other.
 */
#include "platform/status/MenuEventTimer.h"

void CMenuEventTimer::Arm(int32_t eventId, uint8_t lock)
{
    std::lock_guard guard(mutex_);
    // Once armed with lock 1, the holder refuses even the same id until the countdown ends or
    // Reset runs.
    if (lock_ == 1) {
        return;
    }
    if (state_ == 0 || eventId_ != eventId) {
        state_ = 1;
        count_ = kCountdown;
    }
    eventId_ = eventId;
    lock_ = lock;
}

int32_t CMenuEventTimer::Tick(bool counting)
{
    std::lock_guard guard(mutex_);
    if (!counting) {
        return 1;
    }
    // An idle holder is not decremented. From 80, the 79th counted tick leaves 1 and returns 1;
    // the 80th reaches 0, unlocks and returns 0.
    if (state_ == 1 && --count_ <= 0) {
        state_ = 0;
        count_ = 0;
        eventId_ = kNoEvent;
        lock_ = 0;
    }
    return state_ == 1 ? 1 : 0;
}

void CMenuEventTimer::Reset()
{
    std::lock_guard guard(mutex_);
    state_ = 0;
    eventId_ = kNoEvent;
    count_ = 0;
    lock_ = 0;
}

uint8_t CMenuEventTimer::GetState() const
{
    std::lock_guard guard(mutex_);
    return state_;
}

int32_t CMenuEventTimer::GetEventId() const
{
    std::lock_guard guard(mutex_);
    return eventId_;
}

int32_t CMenuEventTimer::GetCount() const
{
    std::lock_guard guard(mutex_);
    return count_;
}

uint8_t CMenuEventTimer::GetLock() const
{
    std::lock_guard guard(mutex_);
    return lock_;
}

CMenuEventTimer& GetMenuEventTimer()
{
    static CMenuEventTimer* holder = new CMenuEventTimer;
    return *holder;
}

void ArmMenuEventTimer(int32_t eventId, uint8_t lock)
{
    GetMenuEventTimer().Arm(eventId, lock);
}
