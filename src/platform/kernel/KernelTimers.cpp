// Kernel cyclic timers (run by the platform's timer thread) and interrupt
// entries (a registry of handler words).
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelInternal.h"
#include "platform/os/Os.h"

#include <atomic>
#include <mutex>
#include <new>

namespace lumidoc::kernel {
namespace {

// The record of a timer sits at the index equal to its id. The two atomics can be read without
// timerMutex, as OsIsTimerRunning does, while the plain fields need it. A hostHandle of 0 means
// that no host timer exists.
struct TimerRecord {
    std::atomic<int32_t> id{0};
    OsTimerCallback callback = nullptr;
    int32_t period = 0;
    std::atomic<int32_t> running{0};
    int32_t hostHandle = 0;
};

struct InterruptRecord {
    std::atomic<int32_t> id{0};
    std::atomic<void*> data{nullptr};
};

TimerRecord* timers = nullptr;
InterruptRecord* interrupts = nullptr;
// Guards the timer records' fields; not held while a host timer is stopped, since
// stopping waits for a callback that may itself call the timer functions.
std::mutex timerMutex;

// Expects the lock held and returns with it held, but lets go of it while the host timer stops.
// Another task may change the record in that gap, so callers must read its fields after this call,
// not before.
void StopLocked(TimerRecord& timer, std::unique_lock<std::mutex>& lock)
{
    int32_t handle = timer.hostHandle;
    // Cleared before the lock is released, so a second stop arriving in the gap finds 0 and does
    // not stop the same handle twice.
    timer.hostHandle = 0;
    timer.running.store(0);
    if (handle != 0) {
        lock.unlock();
        os::StopPeriodicTimer(handle);
        lock.lock();
    }
}

} // namespace

bool InitTimerTable()
{
    timers = new (std::nothrow) TimerRecord[kOsTimerTableSize];
    return timers != nullptr;
}

bool InitInterruptTable()
{
    interrupts = new (std::nothrow) InterruptRecord[kOsInterruptTableSize];
    return interrupts != nullptr;
}

} // namespace lumidoc::kernel

namespace kernel = lumidoc::kernel;
namespace os = lumidoc::os;
using kernel::interrupts;
using kernel::timers;

namespace {
bool ValidTimer(int32_t id)
{
    // Also false until InitTimerTable has succeeded, so an early call gets the same answer as a
    // bad id.
    return OsCheckId(id, kOsTimerTableSize, 1) == kOsOk && timers != nullptr;
}

bool ValidInterrupt(int32_t entry)
{
    return OsCheckId(entry, kOsInterruptTableSize, 1) == kOsOk && interrupts != nullptr;
}
} // namespace

int32_t OsFindFreeTimerId()
{
    return kernel::FindFreeId(timers, kOsTimerTableSize);
}

int32_t OsCreateTimerAuto(int32_t /*reserved*/, OsTimerCallback callback, int32_t period,
                          int32_t start)
{
    int32_t id;
    {
        std::lock_guard lock(kernel::timerMutex);
        id = OsFindFreeTimerId();
        if (id < 1) {
            return kOsErrNoFreeTimer;
        }
        timers[id].id.store(id); // claims the id before the lock is left
    }
    // Called outside the block above because OsCreateTimer takes timerMutex itself, and std::mutex
    // must not be locked twice by one thread.
    const int32_t created = OsCreateTimer(id, callback, period, start);
    if (created != kOsOk) {
        // Gives the claimed id back; without this a timer that failed to start would use up a
        // table entry.
        OsDeleteTimer(id);
        return created;
    }
    return id;
}

int32_t OsCreateTimer(int32_t id, OsTimerCallback callback, int32_t period, int32_t start)
{
    if (!ValidTimer(id)) {
        return kOsErrIdRange;
    }
    {
        std::lock_guard lock(kernel::timerMutex);
        timers[id].id.store(id);
        timers[id].callback = callback;
        timers[id].period = period;
    }
    // Only 1 starts the timer; 0 or 2 leaves it for a later OsStartTimer. The lock is already
    // released here, as OsStartTimer takes it again.
    return start == 1 ? OsStartTimer(id) : kOsOk;
}

int32_t OsStartTimer(int32_t id)
{
    if (!ValidTimer(id)) {
        return kOsErrIdRange;
    }
    std::unique_lock lock(kernel::timerMutex);
    kernel::TimerRecord& timer = timers[id];
    kernel::StopLocked(timer, lock); // a restart does not add a second host timer
    OsTimerCallback callback = timer.callback;
    if (callback != nullptr) {
        // The callback and id are captured by value, so the host timer keeps calling the function
        // seen here. A callback stored later by OsCreateTimer takes effect at the next start.
        timer.hostHandle = os::StartPeriodicTimer(timer.period, [callback, id] { callback(id); });
        // StopLocked has already set running to 0, so a failed start reports the timer as stopped.
        if (timer.hostHandle == 0) {
            return kOsErrNoFreeTimer;
        }
    }
    // Reached with a null callback too: such a timer counts as running although no host timer
    // exists.
    timer.running.store(1);
    return kOsOk;
}

int32_t OsStopTimer(int32_t id)
{
    if (!ValidTimer(id)) {
        return kOsErrIdRange;
    }
    std::unique_lock lock(kernel::timerMutex);
    kernel::StopLocked(timers[id], lock);
    return kOsOk;
}

int32_t OsDeleteTimer(int32_t id)
{
    if (!ValidTimer(id)) {
        return kOsErrIdRange;
    }
    std::unique_lock lock(kernel::timerMutex);
    kernel::TimerRecord& timer = timers[id];
    // Stopped before the fields are cleared and the id is released, so the old host timer is gone
    // before the record can be claimed again.
    kernel::StopLocked(timer, lock);
    timer.callback = nullptr;
    timer.period = 0;
    timer.id.store(0); // the id is handed out again
    return kOsOk;
}

int32_t OsIsTimerRunning(int32_t id)
{
    if (!ValidTimer(id)) {
        return 0;
    }
    return timers[id].running.load();
}

int32_t OsAttachInterrupt(int32_t entry, int32_t /*level*/, void* data)
{
    if (!ValidInterrupt(entry)) {
        return kOsErrIdRange;
    }
    interrupts[entry].id.store(entry);
    interrupts[entry].data.store(data);
    return kOsOk;
}

int32_t OsDetachInterrupt(int32_t entry)
{
    if (!ValidInterrupt(entry)) {
        return kOsErrIdRange;
    }
    // Only the data word is cleared; the id stored by OsAttachInterrupt stays.
    interrupts[entry].data.store(nullptr);
    return kOsOk;
}

void* OsGetInterruptData(int32_t entry)
{
    if (!ValidInterrupt(entry)) {
        return nullptr;
    }
    // Null is also the answer for an entry never attached, attached with null or detached, so it
    // does not by itself mean a bad entry.
    return interrupts[entry].data.load();
}
