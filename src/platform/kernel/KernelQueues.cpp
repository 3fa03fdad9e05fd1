// Kernel mailboxes: a fixed number of 256-byte slots handed out lowest first,
// and a ring of slot numbers that keeps the order of sending. One lock and one
// condition per mailbox; waiters test the ring under the lock before blocking.
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelInternal.h"
#include "platform/os/Os.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>

namespace lumidoc::kernel {
namespace {

// Passes messages between tasks through numbered mailboxes. A send copies into the lowest free
// slot and appends that slot's number to the ring; a receive takes the oldest number, copies the
// slot out and frees it. The slot numbers themselves say nothing about age, since a freed low slot
// is reused first. The mailbox mutex guards slots, ring and indexes together, and `changed` is
// shared by tasks waiting for a message, for room or for emptiness. A mailbox needs OsCreateQueue
// before it can carry messages.
struct QueueRecord {
    std::atomic<int32_t> id{0};
    int32_t slotCount = 0;
    int32_t messageSize = 0; // stored, never enforced
    std::atomic<int32_t> lastLength{0};
    char name[kOsNameSize]{};

    std::mutex mutex;
    std::condition_variable changed;
    std::unique_ptr<uint8_t[]> storage; // slotCount * kOsQueueSlotBytes
    std::unique_ptr<bool[]> slotUsed;
    std::array<int32_t, kOsQueueMaxSlots> ring{};
    int32_t readIndex = 0;
    int32_t writeIndex = 0;
    // Messages in the ring. Kept apart from the indexes so that a ring holding
    // all 256 slots is not mistaken for an empty one.
    int32_t pending = 0;
};

QueueRecord* queues = nullptr;
std::mutex queueCreationMutex;

// The caller holds the mailbox lock and has made sure that slotUsed exists. A full mailbox gives
// slotCount + 1, for example 5 with 4 slots, so callers test the result against slotCount.
int32_t LowestFreeSlot(const QueueRecord& queue)
{
    for (int32_t slot = 0; slot < queue.slotCount; ++slot) {
        if (!queue.slotUsed[slot]) {
            return slot;
        }
    }
    return queue.slotCount + 1;
}

// A one-slot mailbox waits for ever on -1 and not at all on 0; larger mailboxes
// wait for ever on 0. Any negative value waits for ever.
int64_t ReceiveTimeout(const QueueRecord& queue, int32_t timeout)
{
    if (timeout < 0) {
        return -1;
    }
    if (queue.slotCount >= 2 && timeout == 0) {
        return -1;
    }
    return timeout;
}

} // namespace

bool InitQueueTable()
{
    queues = new (std::nothrow) QueueRecord[kOsQueueTableSize];
    return queues != nullptr;
}

} // namespace lumidoc::kernel

using lumidoc::kernel::queues;
namespace kernel = lumidoc::kernel;
namespace os = lumidoc::os;

namespace {
bool ValidQueue(int32_t id)
{
    return OsCheckId(id, kOsQueueTableSize, 1) == kOsOk && queues != nullptr;
}
} // namespace

int32_t OsFindFreeQueueId()
{
    return kernel::FindFreeId(queues, kOsQueueTableSize);
}

int32_t OsCreateQueueByName(const char* name, int32_t messageSize, int32_t slotCount)
{
    // Search and creation form one step under this lock; OsCreateQueue then takes the mailbox's
    // own lock inside it.
    std::lock_guard lock(kernel::queueCreationMutex);
    int32_t id = OsFindFreeQueueId();
    if (id < 1) {
        return kOsErrNoFreeQueue;
    }
    int32_t rc = OsCreateQueue(id, messageSize, slotCount);
    if (rc != kOsOk) {
        return rc;
    }
    kernel::CopyObjectName(queues[id].name, name);
    return id;
}

// Creating an id again drops the messages it held and starts with an empty ring. The name is left
// alone here; OsCreateQueueByName writes it afterwards.
int32_t OsCreateQueue(int32_t id, int32_t messageSize, int32_t slotCount)
{
    if (!ValidQueue(id)) {
        return kOsErrIdRange;
    }
    kernel::QueueRecord& queue = queues[id];
    std::lock_guard lock(queue.mutex);
    queue.id.store(id);
    queue.slotCount = slotCount;
    queue.messageSize = messageSize;
    queue.lastLength.store(0);
    queue.readIndex = queue.writeIndex = queue.pending = 0;
    queue.storage.reset();
    queue.slotUsed.reset();
    // A mailbox of more than 256 slots gets no storage: every send fails.
    if (slotCount >= 1 && slotCount <= kOsQueueMaxSlots) {
        // Eight slots take 8 * 256 = 2048 zeroed bytes. Storage and slotUsed are made and dropped
        // together, so testing one is enough to know about both.
        queue.storage.reset(new uint8_t[static_cast<size_t>(slotCount) * kOsQueueSlotBytes]());
        queue.slotUsed.reset(new bool[static_cast<size_t>(slotCount)]());
    }
    return kOsOk;
}

// The id word stays set, so the search for a free id keeps passing over this mailbox;
// OsCreateQueue with the same id gives it storage again.
int32_t OsDeleteQueue(int32_t id)
{
    if (!ValidQueue(id)) {
        return kOsErrIdRange;
    }
    kernel::QueueRecord& queue = queues[id];
    {
        std::lock_guard lock(queue.mutex);
        queue.storage.reset();
        queue.slotUsed.reset();
        queue.readIndex = queue.writeIndex = queue.pending = 0;
    }
    // Blocked tasks must see that the storage is gone: receivers then return the time-out code,
    // waiters for room the send error, and waiters for emptiness succeed.
    queue.changed.notify_all();
    return kOsOk;
}

int32_t OsSendQueue(int32_t id, const void* message, int32_t length)
{
    if (!ValidQueue(id)) {
        return kOsErrIdRange;
    }
    // Only the low 16 bits count: -1 becomes 65535 and is refused below as larger than a slot,
    // while 65546 becomes 10.
    const int32_t bytes = static_cast<uint16_t>(length);
    kernel::QueueRecord& queue = queues[id];
    {
        std::lock_guard lock(queue.mutex);
        // A null message is accepted with zero bytes and still takes up a slot.
        if (!queue.storage || bytes > kOsQueueSlotBytes || (message == nullptr && bytes > 0)) {
            return kOsErrQueueSend;
        }
        queue.lastLength.store(0);
        int32_t slot = kernel::LowestFreeSlot(queue);
        // A full mailbox fails at once instead of blocking; OsWaitQueueRoom is the call that
        // waits.
        if (slot >= queue.slotCount) {
            return kOsErrQueueSend;
        }
        std::copy_n(static_cast<const uint8_t*>(message), bytes,
                    queue.storage.get() + static_cast<size_t>(slot) * kOsQueueSlotBytes);
        queue.slotUsed[slot] = true;
        queue.ring[queue.writeIndex] = slot;
        // The ring wraps at its own size, not at slotCount: after index 255 comes 0. As each
        // pending entry holds a used slot, at most 256 entries exist and none is overwritten.
        queue.writeIndex = (queue.writeIndex + 1) % kOsQueueMaxSlots;
        ++queue.pending;
    }
    // All are woken because the waiters test different conditions; a single wake-up could go to a
    // task waiting for emptiness and leave the receiver asleep.
    queue.changed.notify_all();
    return kOsOk;
}

// The length of the sent message is not kept with the slot, so a receive copies exactly the
// `length` bytes asked for and reports that same number.
int32_t OsReceiveQueue(int32_t id, void* buffer, int32_t length, int32_t timeout,
                       int32_t* receivedLength, int32_t* /*reserved*/)
{
    if (!ValidQueue(id)) {
        return kOsErrIdRange;
    }
    kernel::TaskWaitScope waitScope;
    kernel::QueueRecord& queue = queues[id];
    {
        std::unique_lock lock(queue.mutex);
        // A mailbox without storage never receives anything.
        bool arrived = queue.storage &&
                       os::WaitUntil(queue.changed, lock, kernel::ReceiveTimeout(queue, timeout),
                                     [&] { return queue.pending > 0 || !queue.storage; }) &&
                       queue.pending > 0;
        // A time-out, a mailbox without storage and a deletion during the wait all end here with
        // the same code.
        if (!arrived) {
            return kOsErrQueueTimeout;
        }
        // The message stays in its slot when the request is refused.
        if (length < 0 || length > kOsQueueSlotBytes) {
            return kOsErrQueueLength;
        }
        int32_t slot = queue.ring[queue.readIndex];
        queue.readIndex = (queue.readIndex + 1) % kOsQueueMaxSlots;
        --queue.pending;
        std::copy_n(queue.storage.get() + static_cast<size_t>(slot) * kOsQueueSlotBytes, length,
                    static_cast<uint8_t*>(buffer));
        queue.slotUsed[slot] = false;
        queue.lastLength.store(length);
        if (receivedLength != nullptr) {
            *receivedLength = length;
        }
    }
    queue.changed.notify_all();
    return kOsOk;
}

int32_t OsPollQueue(int32_t id, void* buffer, int32_t length, int32_t* receivedLength,
                    int32_t* reserved)
{
    // Uses 1 and not 0, because ReceiveTimeout turns 0 into an endless wait for mailboxes of two
    // or more slots.
    return OsReceiveQueue(id, buffer, length, 1, receivedLength, reserved);
}

int32_t OsGetQueueLastLength(int32_t id)
{
    if (!ValidQueue(id)) {
        return kOsErrIdRange;
    }
    return queues[id].lastLength.load();
}

// An invalid id gives 0, the same answer as a mailbox that holds messages.
int32_t OsIsQueueEmpty(int32_t id)
{
    if (!ValidQueue(id)) {
        return 0;
    }
    std::lock_guard lock(queues[id].mutex);
    return queues[id].pending == 0 ? 1 : 0;
}

int32_t OsFindFreeQueueSlot(int32_t id)
{
    if (!ValidQueue(id)) {
        return kOsErrIdRange;
    }
    std::lock_guard lock(queues[id].mutex);
    // Without storage there is no slotUsed to search, so the answer is the one for a full mailbox.
    if (!queues[id].slotUsed) {
        return queues[id].slotCount + 1;
    }
    return kernel::LowestFreeSlot(queues[id]);
}

int32_t OsWaitQueueEmpty(int32_t id, int32_t timeout)
{
    if (!ValidQueue(id)) {
        return kOsErrIdRange;
    }
    kernel::TaskWaitScope waitScope;
    kernel::QueueRecord& queue = queues[id];
    std::unique_lock lock(queue.mutex);
    // The time-out does not pass through ReceiveTimeout, so 0 is not turned into an endless wait
    // here, whatever the slot count.
    bool empty = os::WaitUntil(queue.changed, lock, timeout < 0 ? -1 : timeout,
                               [&] { return queue.pending == 0; });
    return empty ? kOsOk : kOsErrQueueTimeout;
}

int32_t OsWaitQueueRoom(int32_t id, int32_t timeout)
{
    if (!ValidQueue(id)) {
        return kOsErrIdRange;
    }
    kernel::TaskWaitScope waitScope;
    kernel::QueueRecord& queue = queues[id];
    std::unique_lock lock(queue.mutex);
    const bool woken = os::WaitUntil(queue.changed, lock, timeout < 0 ? -1 : timeout, [&] {
        // The storage test comes first because the search reads slotUsed, which is gone after a
        // deletion. Success reserves nothing: another sender may take the slot first.
        return !queue.storage || kernel::LowestFreeSlot(queue) < queue.slotCount;
    });
    if (!queue.storage) {
        return kOsErrQueueSend;
    }
    return woken ? kOsOk : kOsErrQueueTimeout;
}
