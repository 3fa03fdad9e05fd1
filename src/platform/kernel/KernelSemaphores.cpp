// Kernel semaphores and mutexes. Both are one owned lock: binary, owned by the
// thread that acquired it, re-entered by that thread without blocking (each
// acquisition is matched by a release), released only by its owner, and taken
// over by the next waiter when the owning task's thread ends.
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelInternal.h"
#include "platform/os/Os.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

namespace lumidoc::kernel {
namespace {

class OwnedLock {
public:
    // timeout <= 0 waits for ever. False on time-out.
    bool Acquire(int32_t timeout)
    {
        const std::thread::id self = std::this_thread::get_id();
        std::unique_lock lock(mutex_);
        if (owner_ == self) {
            ++depth_;
            return true;
        }
        bool free = os::WaitUntil(released_, lock, timeout <= 0 ? -1 : timeout,
                                  [&] { return owner_ == std::thread::id(); });
        if (!free) {
            return false;
        }
        owner_ = self;
        depth_ = 1;
        return true;
    }

    bool Release()
    {
        std::unique_lock lock(mutex_);
        if (owner_ != std::this_thread::get_id()) {
            return false;
        }
        if (--depth_ == 0) {
            owner_ = std::thread::id();
            lock.unlock();
            released_.notify_one();
        }
        return true;
    }

    void Abandon(std::thread::id owner)
    {
        std::unique_lock lock(mutex_);
        if (owner_ == owner) {
            owner_ = std::thread::id();
            depth_ = 0;
            lock.unlock();
            released_.notify_one();
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    std::thread::id owner_;
    int32_t depth_ = 0;
};

struct LockRecord {
    std::atomic<int32_t> id{0};
    char name[kOsNameSize]{};
    OwnedLock lock;
};

LockRecord* semaphores = nullptr;
LockRecord* mutexes = nullptr;
std::mutex creationMutex;

// Creates by name in `table`: highest free id, then the record; the id or `noFree`.
int32_t CreateByName(LockRecord* table, int32_t size, const char* name, int32_t noFree)
{
    std::lock_guard guard(creationMutex);
    int32_t id = FindFreeId(table, size);
    if (id < 1) {
        return noFree;
    }
    table[id].id.store(id);
    CopyObjectName(table[id].name, name);
    return id;
}

} // namespace

bool InitSemaphoreTables()
{
    semaphores = new (std::nothrow) LockRecord[kOsSemaphoreTableSize];
    mutexes = new (std::nothrow) LockRecord[kOsMutexTableSize];
    return semaphores != nullptr && mutexes != nullptr;
}

void ReleaseLocksOwnedBy(std::thread::id owner)
{
    for (LockRecord* table : {semaphores, mutexes}) {
        if (table == nullptr) {
            continue;
        }
        int32_t size = table == semaphores ? kOsSemaphoreTableSize : kOsMutexTableSize;
        for (int32_t id = 1; id < size; ++id) {
            table[id].lock.Abandon(owner);
        }
    }
}

} // namespace lumidoc::kernel

namespace kernel = lumidoc::kernel;
using kernel::mutexes;
using kernel::semaphores;

namespace {
bool Valid(const kernel::LockRecord* table, int32_t size, int32_t id)
{
    return OsCheckId(id, size, 1) == kOsOk && table != nullptr;
}
} // namespace

int32_t OsFindFreeSemaphoreId()
{
    return kernel::FindFreeId(semaphores, kOsSemaphoreTableSize);
}

int32_t OsCreateSemaphore(const char* name)
{
    return kernel::CreateByName(semaphores, kOsSemaphoreTableSize, name, kOsErrNoFreeSemaphore);
}

int32_t OsCreateSemaphoreWithId(int32_t id)
{
    if (!Valid(semaphores, kOsSemaphoreTableSize, id)) {
        return kOsErrIdRange;
    }
    semaphores[id].id.store(id);
    return kOsOk;
}

int32_t OsWaitSemaphore(int32_t id, int32_t timeout)
{
    if (!Valid(semaphores, kOsSemaphoreTableSize, id)) {
        return kOsErrIdRange;
    }
    kernel::TaskWaitScope waitScope;
    return semaphores[id].lock.Acquire(timeout) ? kOsOk : kOsErrSemaphoreTimeout;
}

int32_t OsSignalSemaphore(int32_t id)
{
    if (!Valid(semaphores, kOsSemaphoreTableSize, id)) {
        return kOsErrIdRange;
    }
    return semaphores[id].lock.Release() ? kOsOk : kOsErrSemaphoreRelease;
}

int32_t OsDeleteSemaphore(int32_t id)
{
    return OsCheckId(id, kOsSemaphoreTableSize, 1);
}

int32_t OsFindFreeMutexId()
{
    return kernel::FindFreeId(mutexes, kOsMutexTableSize);
}

int32_t OsCreateMutexByName(const char* name)
{
    return kernel::CreateByName(mutexes, kOsMutexTableSize, name, kOsErrNoFreeMutex);
}

int32_t OsCreateMutex(int32_t id)
{
    if (!Valid(mutexes, kOsMutexTableSize, id)) {
        return kOsErrIdRange;
    }
    mutexes[id].id.store(id);
    return kOsOk;
}

int32_t OsLockMutex(int32_t id, int32_t timeout)
{
    if (!Valid(mutexes, kOsMutexTableSize, id)) {
        return kOsErrIdRange;
    }
    kernel::TaskWaitScope waitScope;
    return mutexes[id].lock.Acquire(timeout) ? kOsOk : kOsErrMutexTimeout;
}

int32_t OsUnlockMutex(int32_t id)
{
    if (!Valid(mutexes, kOsMutexTableSize, id)) {
        return kOsErrIdRange;
    }
    return mutexes[id].lock.Release() ? kOsOk : kOsErrMutexRelease;
}

int32_t OsDeleteMutex(int32_t id)
{
    return OsCheckId(id, kOsMutexTableSize, 1);
}
