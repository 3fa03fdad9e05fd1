#pragma once
// The registry where every task finds the front end of a kernel id, and the
// start-up helpers that create an object by name and register it.

#include <array>
#include <atomic>
#include <cstdint>

class cTask;
class cQueue;
class cEvent;
class cSemaphore;

// Registration results.
inline constexpr int32_t kRegistryIdOutOfRange = 1000;
inline constexpr int32_t kRegistryIdTaken = 1001;

class COsObjectRegistry {
public:
    cTask* GetTask(int32_t id) const;
    cQueue* GetQueue(int32_t id) const;
    cEvent* GetEvent(int32_t id) const;
    cSemaphore* GetSemaphore(int32_t id) const;
    int32_t GetTimer(int32_t id) const;

    int32_t RegisterTask(cTask* task);
    int32_t RegisterQueue(cQueue* queue);
    int32_t RegisterEvent(cEvent* event);
    int32_t RegisterSemaphore(cSemaphore* semaphore);

private:
    // One entry per id at index id - 1; the sizes are the kernel's table sizes.
    std::array<std::atomic<cTask*>, 61> tasks_{};
    std::array<std::atomic<cQueue*>, 71> queues_{};
    std::array<std::atomic<cEvent*>, 101> events_{};
    std::array<std::atomic<cSemaphore*>, 151> semaphores_{};
    std::array<std::atomic<int32_t>, 11> timers_{};
};

// The single registry; the first call also initialises the kernel.
COsObjectRegistry* GetOsObjectRegistry();

// Each creates the object by name, writes the new kernel id (or the negative
// error) to idOut and registers it; returns the negative creation error or the
// registration result (0, 1000 or 1001). A task is created suspended and, with
// start non-zero, started after it is registered, so its thread finds it.
int32_t CreateRegisteredTask(int32_t* idOut, cTask* task, const char* name, int32_t priority,
                             int32_t stackSize, int32_t start);
int32_t CreateRegisteredQueue(int32_t* idOut, cQueue* queue, const char* name,
                              int32_t messageSize, int32_t slotCount);
int32_t CreateRegisteredEvent(int32_t* idOut, cEvent* event, const char* name);
int32_t CreateRegisteredSemaphore(int32_t* idOut, cSemaphore* semaphore, const char* name);
