/*
 * Keeps one table per kind of kernel object and creates, registers and starts objects through it.
 * Creation follows a fixed order: fetch the registry, create the object, then store its pointer
 * under the id the object reports. A task's entry function goes the other way, from an id through
 * the registry to the object's Run. The table slots are atomics, so a lookup in a registry already
 * at hand takes no lock, while a mutex guards the making of the registry itself.
 */
#include "platform/kernel/OsObjectRegistry.h"

#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/Task.h"

#include <mutex>
#include <new>

namespace {

// Entry is the type held inside the atomic, so a miss gives a null pointer, or 0 for the timers.
// In the 61-slot task table id 61 reads index 60, while ids 0 and 62 miss.
template <typename Table>
auto LookupObject(const Table& table, int32_t id)
{
    using Entry = typename Table::value_type::value_type;
    if (id < 1 || id > static_cast<int32_t>(table.size())) {
        return Entry{};
    }
    return table[id - 1].load();
}

// Ids below 1 (a failed creation) or beyond the table cannot be registered.
template <typename Table, typename Entry>
int32_t Register(Table& table, int32_t id, Entry entry)
{
    if (id < 1 || id > static_cast<int32_t>(table.size())) {
        return kRegistryIdOutOfRange;
    }
    Entry expected{};
    // One atomic step tests the slot for empty and fills it, so of two threads registering the
    // same id one wins and the other gets 1001. A filled slot is not replaced, even by the same
    // object.
    if (!table[id - 1].compare_exchange_strong(expected, entry)) {
        return kRegistryIdTaken;
    }
    return 0;
}

} // namespace

cTask* COsObjectRegistry::GetTask(int32_t id) const { return LookupObject(tasks_, id); }
cQueue* COsObjectRegistry::GetQueue(int32_t id) const { return LookupObject(queues_, id); }
cEvent* COsObjectRegistry::GetEvent(int32_t id) const { return LookupObject(events_, id); }
cSemaphore* COsObjectRegistry::GetSemaphore(int32_t id) const { return LookupObject(semaphores_, id); }
int32_t COsObjectRegistry::GetTimer(int32_t id) const { return LookupObject(timers_, id); }

// The id is read from the object, so creation must come first: a default-constructed cTask still
// holds -1 and gets 1000 back.
int32_t COsObjectRegistry::RegisterTask(cTask* task)
{
    return Register(tasks_, task->GetId(), task);
}

int32_t COsObjectRegistry::RegisterQueue(cQueue* queue)
{
    return Register(queues_, queue->GetKernelId(), queue);
}

int32_t COsObjectRegistry::RegisterEvent(cEvent* event)
{
    return Register(events_, event->GetKernelId(), event);
}

int32_t COsObjectRegistry::RegisterSemaphore(cSemaphore* semaphore)
{
    return Register(semaphores_, semaphore->GetKernelId(), semaphore);
}

COsObjectRegistry* GetOsObjectRegistry()
{
    static std::mutex mutex;
    static COsObjectRegistry* registry = nullptr;
    // The lock is held through OsInitKernel, so no other thread receives the registry before that
    // call has returned. std::mutex is not recursive, so OsInitKernel must not call this function.
    std::lock_guard lock(mutex);
    if (registry == nullptr) {
        // Lives until the process ends; a failed allocation is tried again later.
        registry = new (std::nothrow) COsObjectRegistry;
        if (registry != nullptr) {
            OsInitKernel();
        }
    }
    return registry;
}

namespace {
// The creation step is passed as a callable so that it runs only after the registry has been
// fetched. A null object returns nullCode and leaves idOut unwritten.
template <typename Object, typename Create>
int32_t CreateAndRegister(int32_t* idOut, Object* object, int32_t nullCode, Create create,
                          int32_t (COsObjectRegistry::*registerIt)(Object*))
{
    if (object == nullptr) {
        return nullCode;
    }
    // The registry comes first: its first use initialises the kernel.
    COsObjectRegistry* registry = GetOsObjectRegistry();
    int32_t id = create();
    *idOut = id;
    if (id < 0) {
        return id;
    }
    return (registry->*registerIt)(object);
}
} // namespace

int32_t CreateRegisteredTask(int32_t* idOut, cTask* task, const char* name, int32_t priority,
                             int32_t stackSize, int32_t start)
{
    // The null entry makes cTask::CreateByName fall back to RunRegisteredTask, which finds the
    // object by its id.
    int32_t result = CreateAndRegister(
        idOut, task, kOsErrNoFreeTask,
        [&] { return task->CreateByName(name, nullptr, 0, priority, stackSize, 0); },
        &COsObjectRegistry::RegisterTask);
    // The null test must come first, because *idOut is not written for a null task. The result of
    // Start is dropped; the caller gets the registration result.
    if (task != nullptr && *idOut >= 0 && start != 0) {
        task->Start();
    }
    return result;
}

int32_t CreateRegisteredQueue(int32_t* idOut, cQueue* queue, const char* name,
                              int32_t messageSize, int32_t slotCount)
{
    return CreateAndRegister(
        idOut, queue, kOsErrNoFreeQueue,
        [&] { return queue->CreateByName(name, messageSize, slotCount); },
        &COsObjectRegistry::RegisterQueue);
}

int32_t CreateRegisteredEvent(int32_t* idOut, cEvent* event, const char* name)
{
    return CreateAndRegister(
        idOut, event, kOsErrNoFreeEvent, [&] { return event->CreateByName(name); },
        &COsObjectRegistry::RegisterEvent);
}

int32_t CreateRegisteredSemaphore(int32_t* idOut, cSemaphore* semaphore, const char* name)
{
    return CreateAndRegister(
        idOut, semaphore, kOsErrNoFreeSemaphore, [&] { return semaphore->CreateByName(name); },
        &COsObjectRegistry::RegisterSemaphore);
}

int32_t RunRegisteredTask(int32_t taskId)
{
    COsObjectRegistry* registry = GetOsObjectRegistry();
    // An id with no registered task does nothing and still returns 0, the same as after a finished
    // run.
    if (cTask* task = registry != nullptr ? registry->GetTask(taskId) : nullptr) {
        task->Run();
    }
    return 0;
}
