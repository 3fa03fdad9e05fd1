#pragma once
// Shared between the kernel's own files only.

#include <cstdint>
#include <cstring>
#include <thread>

namespace lumidoc::kernel {

// Table allocation, called once by OsInitKernel in this order; false when the
// memory could not be had.
bool InitQueueTable();
bool InitEventTable();
bool InitSemaphoreTables(); // semaphores and mutexes
bool InitInterruptTable();
bool InitTimerTable();
bool InitDeviceTable();
bool InitSyscallTable();
bool InitDataAreaTable();
bool InitTaskTable();

// True once OsInitKernel has allocated the tables.
bool IsKernelReady();

// A task suspended while running stops at its next kernel wait, before it
// blocks or before the wait returns, until it is started or resumed.
void TaskWaitPoint();

struct TaskWaitScope {
    TaskWaitScope() { TaskWaitPoint(); }
    ~TaskWaitScope() { TaskWaitPoint(); }
    TaskWaitScope(const TaskWaitScope&) = delete;
    TaskWaitScope& operator=(const TaskWaitScope&) = delete;
};

// Frees every semaphore and mutex the ending thread still owns, so that the
// next waiter takes it over.
void ReleaseLocksOwnedBy(std::thread::id owner);

// Copies at most 35 characters and always terminates.
inline void CopyObjectName(char (&destination)[36], const char* source)
{
    std::memset(destination, 0, sizeof destination);
    if (source != nullptr) {
        std::strncpy(destination, source, sizeof destination - 1);
    }
}

// The highest index from size - 1 down to 1 whose id word is below 1, or -1001.
template <typename Table>
int32_t FindFreeId(const Table* table, int32_t size)
{
    if (table == nullptr) {
        return -1001;
    }
    for (int32_t id = size - 1; id >= 1; --id) {
        if (table[id].id.load() < 1) {
            return id;
        }
    }
    return -1001;
}

} // namespace lumidoc::kernel
