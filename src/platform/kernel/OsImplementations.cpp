/*
 * Creates or registers kernel objects and records the id that the inline operations in the header
 * then use. Where the caller chooses the id, it is stored before the kernel call and stays stored
 * if that call fails. Where the kernel chooses it, the result itself is stored, which may be an
 * error code. Callers must therefore check the returned value before using the object, as a
 * nonzero kernel id is no proof of success.
 */
#include "platform/kernel/OsImplementations.h"

namespace {
// The kernel's suspended flag from a front end's start flag.
int32_t SuspendedFlag(int32_t startFlag)
{
    // The two flags have opposite senses: 1 becomes 0 (not suspended), while 0, 2 or any other
    // value becomes 1.
    return startFlag == 1 ? 0 : 1;
}
} // namespace

int32_t cTaskImp::CreateWithId(int32_t id, OsTaskEntry entry, int32_t argument, int32_t priority,
                               int32_t stackSize, int32_t startFlag)
{
    kernelId_ = id;
    return OsCreateTaskWithId(id, entry, argument, priority, stackSize, SuspendedFlag(startFlag));
}

int32_t cTaskImp::CreateByName(const char* name, OsTaskEntry entry, int32_t argument,
                               int32_t priority, int32_t stackSize, int32_t startFlag)
{
    // The flag is inverted here as in CreateWithId, so both ways of creating a task read the start
    // flag alike.
    kernelId_ = OsCreateTaskByName(name, entry, argument, priority, stackSize, SuspendedFlag(startFlag));
    return kernelId_;
}

int32_t cQueueImp::CreateWithId(int32_t id, int32_t messageSize, int32_t slotCount)
{
    kernelId_ = id;
    return OsCreateQueue(id, messageSize, slotCount);
}

int32_t cQueueImp::CreateByName(const char* name, int32_t messageSize, int32_t slotCount)
{
    kernelId_ = OsCreateQueueByName(name, messageSize, slotCount);
    return kernelId_;
}

int32_t cEventImp::CreateWithId(int32_t id)
{
    kernelId_ = id;
    return OsCreateEventFlagsWithId(id);
}

int32_t cEventImp::CreateByName(const char* name)
{
    kernelId_ = OsCreateEventFlags(name);
    return kernelId_;
}

int32_t cSemaphoreImp::CreateWithId(int32_t id)
{
    kernelId_ = id;
    return OsCreateSemaphoreWithId(id);
}

int32_t cSemaphoreImp::CreateByName(const char* name)
{
    kernelId_ = OsCreateSemaphore(name);
    return kernelId_;
}

int32_t cMutexImp::CreateWithId(int32_t id)
{
    kernelId_ = id;
    return OsCreateMutex(id);
}

int32_t cMutexImp::CreateByName(const char* name)
{
    kernelId_ = OsCreateMutexByName(name);
    return kernelId_;
}

int32_t cTimerImp::CreateWithId(int32_t id, OsTimerCallback callback, int32_t period, int32_t start)
{
    kernelId_ = id;
    return OsCreateTimer(id, callback, period, start);
}

int32_t cTimerImp::CreateAuto(OsTimerCallback callback, int32_t period, int32_t start)
{
    // OsCreateTimerAuto ignores its first argument. With start 1 the timer is already going before
    // kernelId_ is assigned, so a quick callback should rely on the id it is passed, not on
    // GetKernelId.
    kernelId_ = OsCreateTimerAuto(0, callback, period, start);
    return kernelId_;
}

int32_t cIsrImp::Attach(int32_t entry, int32_t level, void* data)
{
    // The entry number serves as the kernel id, which is how Detach later finds the same entry.
    kernelId_ = entry;
    return OsAttachInterrupt(entry, level, data);
}

int32_t cDeviceImp::RegisterAt(int32_t slot, OsDeviceOpen open, OsDeviceRead read,
                               OsDeviceWrite write, OsDeviceControl control, OsDeviceClose close)
{
    kernelId_ = slot;
    return OsRegisterDeviceAt(slot, open, read, write, control, close);
}

int32_t cDeviceImp::Register(const char* name, OsDeviceOpen open, OsDeviceRead read,
                             OsDeviceWrite write, OsDeviceControl control, OsDeviceClose close)
{
    int32_t rc = OsRegisterDevice(name, open, read, write, control, close);
    // Registration answers 0, not the slot; the operations need the slot, so it
    // is found again by name.
    kernelId_ = rc == kOsOk ? OsFindDevice(name) : rc;
    // Only the registration result is returned. The outcome of the lookup by name shows in
    // GetKernelId alone.
    return rc;
}
