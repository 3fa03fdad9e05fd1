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

// Provides semaphores and mutexes as two tables of the same re-entrant lock, reached through one
// set of helpers that differ in table, size and error codes. The inner mutex is held only while
// the owner and depth are examined or changed; ownership itself lasts between calls. An empty
// thread id means free, and the depth is then 0. When a task's thread ends, ReleaseLocksOwnedBy
// walks both tables and frees what that thread still owned.
class OwnedLock {
public:
    // timeout <= 0 waits for ever. False on time-out.
    bool Acquire(int32_t timeout)
    {
        const std::thread::id self = std::this_thread::get_id();
        std::unique_lock lock(mutex_);
        // Without this test a thread asking again for its own lock would wait for itself.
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
        // Two acquisitions give depth 2: the first release leaves 1 and the lock stays owned, the
        // second reaches 0 and frees it.
        if (--depth_ == 0) {
            owner_ = std::thread::id();
            lock.unlock();
            // One wake-up is enough, since the waiters all want the same thing and just one can
            // become owner. Unlocking first lets it take the mutex straight away.
            released_.notify_one();
        }
        return true;
    }

    // Drops all nested acquisitions at once, whatever the depth, and leaves a lock with another
    // owner untouched.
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
// Serves creation by name in both tables, for mutexes as well as semaphores.
std::mutex semaphoreCreationMutex;

// Creates by name in `table`: highest free id, then the record; the id or `noFree`.
int32_t CreateByName(LockRecord* table, int32_t size, const char* name, int32_t noFree)
{
    std::lock_guard guard(semaphoreCreationMutex);
    int32_t id = FindFreeId(table, size);
    if (id < 1) {
        return noFree;
    }
    // A value of 1 or more takes the record out of the search for free ids.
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
        // No list of held locks is kept per thread, so every record is asked.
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

// One table of owned locks with the codes of its kind.
struct LockTable {
    // A reference to the table pointer, not a copy: these objects are set up before
    // InitSemaphoreTables runs, and a copied pointer would stay null.
    kernel::LockRecord*& records;
    int32_t size;
    int32_t noFree;
    // This and `release` are the error codes to return, not durations.
    int32_t timeout;
    int32_t release;

    bool Valid(int32_t id) const { return OsCheckId(id, size, 1) == kOsOk && records != nullptr; }

    int32_t FindFreeId() const { return kernel::FindFreeId(records, size); }

    int32_t CreateByName(const char* name) const
    {
        return kernel::CreateByName(records, size, name, noFree);
    }

    // Marks the id as taken and touches neither name nor lock, so a present owner keeps the lock.
    int32_t CreateWithId(int32_t id) const
    {
        if (!Valid(id)) {
            return kOsErrIdRange;
        }
        records[id].id.store(id);
        return kOsOk;
    }

    int32_t Acquire(int32_t id, int32_t milliseconds) const
    {
        if (!Valid(id)) {
            return kOsErrIdRange;
        }
        // The scope ends after the acquisition, so a task suspended while it waited stops here
        // already owning the lock.
        kernel::TaskWaitScope waitScope;
        return records[id].lock.Acquire(milliseconds) ? kOsOk : timeout;
    }

    int32_t Release(int32_t id) const
    {
        if (!Valid(id)) {
            return kOsErrIdRange;
        }
        return records[id].lock.Release() ? kOsOk : release;
    }
};

const LockTable semaphoreTable{semaphores, kOsSemaphoreTableSize, kOsErrNoFreeSemaphore,
                               kOsErrSemaphoreTimeout, kOsErrSemaphoreRelease};
const LockTable mutexTable{mutexes, kOsMutexTableSize, kOsErrNoFreeMutex, kOsErrMutexTimeout,
                           kOsErrMutexRelease};

} // namespace

int32_t OsFindFreeSemaphoreId()
{
    return semaphoreTable.FindFreeId();
}

int32_t OsCreateSemaphore(const char* name)
{
    return semaphoreTable.CreateByName(name);
}

int32_t OsCreateSemaphoreWithId(int32_t id)
{
    return semaphoreTable.CreateWithId(id);
}

int32_t OsWaitSemaphore(int32_t id, int32_t timeout)
{
    return semaphoreTable.Acquire(id, timeout);
}

int32_t OsSignalSemaphore(int32_t id)
{
    return semaphoreTable.Release(id);
}

// Checks the id range and changes nothing: the record, its owner and its waiters stay as they are.
int32_t OsDeleteSemaphore(int32_t id)
{
    return OsCheckId(id, semaphoreTable.size, 1);
}

int32_t OsFindFreeMutexId()
{
    return mutexTable.FindFreeId();
}

int32_t OsCreateMutexByName(const char* name)
{
    return mutexTable.CreateByName(name);
}

int32_t OsCreateMutex(int32_t id)
{
    return mutexTable.CreateWithId(id);
}

// A time-out of 0 waits for ever here, as any negative value does.
int32_t OsLockMutex(int32_t id, int32_t timeout)
{
    return mutexTable.Acquire(id, timeout);
}

int32_t OsUnlockMutex(int32_t id)
{
    return mutexTable.Release(id);
}

int32_t OsDeleteMutex(int32_t id)
{
    return OsCheckId(id, mutexTable.size, 1);
}
