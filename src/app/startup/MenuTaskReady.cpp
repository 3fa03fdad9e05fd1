/*
 * Holds a one-way flag that one task raises and others poll or wait for, guarded by a mutex and
 * announced through a condition variable.
 */
#include "app/startup/MenuTaskReady.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

struct MenuTaskReadyState {
    std::mutex mutex;
    std::condition_variable changed;
    bool ready = false;
};

MenuTaskReadyState& MenuTaskReadyRecord()
{
    static MenuTaskReadyState state;
    return state;
}

} // namespace

void SetMenuTaskReady()
{
    MenuTaskReadyState& state = MenuTaskReadyRecord();
    {
        std::lock_guard lock(state.mutex);
        state.ready = true;
    }
    state.changed.notify_all();
}

bool IsMenuTaskReady()
{
    MenuTaskReadyState& state = MenuTaskReadyRecord();
    std::lock_guard lock(state.mutex);
    return state.ready;
}

bool WaitMenuTaskReady(int32_t timeoutMs)
{
    MenuTaskReadyState& state = MenuTaskReadyRecord();
    std::unique_lock lock(state.mutex);
    // The predicate is tested before the first sleep, so a flag that is already set returns true
    // at once; a negative time-out counts as 0.
    return state.changed.wait_for(lock, std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs),
                                  [&state] { return state.ready; });
}
