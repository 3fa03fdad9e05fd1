// Kernel event-flag groups: a 32-bit flags word per group under one lock and one
// condition. A waiter tests its pattern under the lock before it blocks, so a set
// that happened earlier is never missed and a non-matching wait does not spin.
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelInternal.h"
#include "platform/os/Os.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>

namespace lumidoc::kernel {
namespace {

// Keeps a table of 32-bit flag groups that tasks set, clear, wait on and read. Each group's mutex
// guards its flags word, and `changed` wakes its waiters. Set and clear both signal it, because
// some waiters look for bits that are set and others for bits that are gone. InitEventTable has to
// succeed before an id is accepted, and a wait also needs the group to have been created.
struct EventRecord {
    std::atomic<int32_t> id{0};
    char name[kOsNameSize]{};
    std::mutex mutex;
    std::condition_variable changed;
    uint32_t flags = 0;
    bool created = false;
};

EventRecord* events = nullptr;
std::mutex eventCreationMutex;

// An any-wait needs one common bit, otherwise all bits of the pattern are needed: flags 5 and
// pattern 3 share only the value 1, so the first matches and the second does not. A zero pattern
// matches at once in the all case and cannot match in the any case.
bool Matches(uint32_t flags, uint32_t pattern, int32_t mode)
{
    if ((mode & kOsEventWaitAny) != 0) {
        return (flags & pattern) != 0;
    }
    return (flags & pattern) == pattern;
}

int32_t Create(int32_t id, const char* name)
{
    EventRecord& group = events[id];
    std::lock_guard lock(group.mutex);
    group.id.store(id);
    group.flags = 0;
    group.created = true;
    CopyObjectName(group.name, name);
    return kOsOk;
}

} // namespace

bool InitEventTable()
{
    events = new (std::nothrow) EventRecord[kOsEventTableSize];
    return events != nullptr;
}

} // namespace lumidoc::kernel

using lumidoc::kernel::events;
namespace kernel = lumidoc::kernel;
namespace os = lumidoc::os;

namespace {
bool ValidEvent(int32_t id)
{
    return OsCheckId(id, kOsEventTableSize, 1) == kOsOk && events != nullptr;
}
} // namespace

int32_t OsFindFreeEventId()
{
    return kernel::FindFreeId(events, kOsEventTableSize);
}

int32_t OsCreateEventFlags(const char* name)
{
    // Held from the search to the store of the id, so that two creations by name cannot pick the
    // same record.
    std::lock_guard lock(kernel::eventCreationMutex);
    int32_t id = OsFindFreeEventId();
    if (id < 1) {
        return kOsErrNoFreeEvent;
    }
    kernel::Create(id, name);
    return id;
}

int32_t OsCreateEventFlagsWithId(int32_t id)
{
    if (!ValidEvent(id)) {
        return kOsErrIdRange;
    }
    return kernel::Create(id, nullptr);
}

int32_t OsSetEventFlags(int32_t id, uint32_t bits)
{
    if (!ValidEvent(id)) {
        return kOsErrIdRange;
    }
    kernel::EventRecord& group = events[id];
    {
        std::lock_guard lock(group.mutex);
        group.flags |= bits;
    }
    group.changed.notify_all();
    return kOsOk;
}

int32_t OsClearEventFlags(int32_t id, uint32_t mask)
{
    if (!ValidEvent(id)) {
        return kOsErrIdRange;
    }
    kernel::EventRecord& group = events[id];
    {
        std::lock_guard lock(group.mutex);
        // The mask names the bits to keep: flags 15 with mask 12 leave 12.
        group.flags &= mask;
    }
    group.changed.notify_all();
    return kOsOk;
}

int32_t OsWaitEventFlags(int32_t id, uint32_t pattern, int32_t mode, uint32_t* flags,
                         int32_t timeout)
{
    if (!ValidEvent(id)) {
        return kOsErrIdRange;
    }
    // Declared before the lock and so destroyed after it: a task suspended during the wait stops
    // without holding the group's mutex.
    kernel::TaskWaitScope waitScope;
    kernel::EventRecord& group = events[id];
    std::unique_lock lock(group.mutex);
    if (!group.created) {
        return kOsErrEventNone;
    }
    bool matched = os::WaitUntil(group.changed, lock, timeout < 0 ? -1 : timeout,
                                 [&] { return kernel::Matches(group.flags, pattern, mode); });
    if (!matched) {
        return kOsErrEventTimeout;
    }
    if (flags != nullptr) {
        *flags = group.flags;
    }
    if ((mode & kOsEventWaitClear) != 0) {
        // Clears the whole word, not just the pattern, once the caller's copy is taken. The
        // wake-up that follows serves OsWaitEventFlagsClear.
        group.flags = 0;
        lock.unlock();
        group.changed.notify_all();
    }
    return kOsOk;
}

int32_t OsPollEventFlags(int32_t id, uint32_t pattern, int32_t mode, uint32_t* flags)
{
    return OsWaitEventFlags(id, pattern, mode, flags, 1);
}

int32_t OsReadEventFlags(int32_t id, uint32_t* flags)
{
    if (!ValidEvent(id)) {
        return kOsErrIdRange;
    }
    std::lock_guard lock(events[id].mutex);
    *flags = events[id].flags;
    return kOsOk;
}

int32_t OsWaitEventFlagsClear(int32_t id, uint32_t bits, int32_t timeout)
{
    if (!ValidEvent(id)) {
        return kOsErrIdRange;
    }
    kernel::TaskWaitScope waitScope;
    kernel::EventRecord& group = events[id];
    std::unique_lock lock(group.mutex);
    if (!group.created) {
        return kOsErrEventNone;
    }
    // The reverse test of a normal wait: all the given bits must be 0, so zero `bits` succeed at
    // once.
    bool clear = os::WaitUntil(group.changed, lock, timeout < 0 ? -1 : timeout,
                               [&] { return (group.flags & bits) == 0; });
    return clear ? kOsOk : kOsErrEventTimeout;
}
