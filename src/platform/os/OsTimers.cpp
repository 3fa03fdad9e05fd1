// Window-less periodic timers: one service thread keeps the timers ordered by
// their next due time and sleeps on a steady-clock condition until the earliest.
#include "platform/os/Os.h"

#include <chrono>
#include <map>
#include <memory>
#include <system_error>
#include <thread>

namespace lumidoc::os {
namespace {

using Clock = std::chrono::steady_clock;

struct Timer {
    std::chrono::milliseconds period;
    TimerCallback callback;
    Clock::time_point due;
};

class TimerService {
public:
    int32_t Start(int32_t periodMs, TimerCallback callback)
    {
        std::unique_lock lock(mutex_);
        if (!started_) {
            try {
                std::thread([this] { Run(); }).detach();
            } catch (const std::system_error&) {
                return 0; // no thread to run timers; a later start tries again
            }
            started_ = true;
        }
        int32_t handle = ++lastHandle_;
        auto period = std::chrono::milliseconds(periodMs > 0 ? periodMs : 1);
        timers_[handle] = Timer{period, std::move(callback), Clock::now() + period};
        changed_.notify_all();
        return handle;
    }

    void Stop(int32_t handle)
    {
        std::unique_lock lock(mutex_);
        timers_.erase(handle);
        // A callback already running on the service thread finishes before Stop
        // returns, unless Stop is called from that callback itself.
        if (std::this_thread::get_id() != serviceThreadId_) {
            changed_.wait(lock, [&] { return running_ != handle; });
        }
    }

private:
    void Run()
    {
        std::unique_lock lock(mutex_);
        serviceThreadId_ = std::this_thread::get_id();
        for (;;) {
            if (timers_.empty()) {
                changed_.wait(lock, [this] { return !timers_.empty(); });
                continue;
            }
            auto next = timers_.begin();
            for (auto it = timers_.begin(); it != timers_.end(); ++it) {
                if (it->second.due < next->second.due) {
                    next = it;
                }
            }
            Clock::time_point due = next->second.due;
            if (Clock::now() < due) {
                changed_.wait_until(lock, due);
                continue; // the set may have changed while waiting
            }
            int32_t handle = next->first;
            next->second.due = due + next->second.period;
            if (next->second.due < Clock::now()) {
                next->second.due = Clock::now() + next->second.period; // skip missed ticks
            }
            TimerCallback callback = next->second.callback;
            running_ = handle;
            lock.unlock();
            callback();
            lock.lock();
            running_ = 0;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<int32_t, Timer> timers_;
    bool started_ = false;
    std::thread::id serviceThreadId_;
    int32_t lastHandle_ = 0;
    int32_t running_ = 0;
};

// Lives for the whole process: the service thread may still be waiting at exit.
TimerService& Service()
{
    static TimerService* service = new TimerService;
    return *service;
}

} // namespace

int32_t StartPeriodicTimer(int32_t periodMs, TimerCallback callback)
{
    return Service().Start(periodMs, std::move(callback));
}

void StopPeriodicTimer(int32_t handle)
{
    Service().Stop(handle);
}

} // namespace lumidoc::os
