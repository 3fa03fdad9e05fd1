/*
 * Gives each kind of kernel object a class whose operations are mostly one-line calls passing the
 * stored kernel id. A create, attach or register call sets that id, and the other operations rely
 * on it, so it has to come first. The base class holds the id and the kind. Nothing here locks or
 * checks the id; results come straight from the kernel calls. Deleting the kernel object does not
 * reset the id, and destroying the C++ object does not delete the kernel object.
 */
#pragma once
// Implementation objects behind the task, mailbox, event-group, semaphore,
// mutex, timer, interrupt and device front ends: each maps its operations onto
// the kernel calls with its kernel id.

#include "platform/kernel/Kernel.h"

#include <cstdint>

// The values are written out and skip 8, so a new kind should not renumber the existing ones.
enum OsComponentKind : int32_t {
    kOsKindTask = 1,
    kOsKindQueue = 2,
    kOsKindEvent = 3,
    kOsKindSemaphore = 4,
    kOsKindMutex = 5,
    kOsKindTimer = 6,
    kOsKindInterrupt = 7,
    kOsKindDevice = 9,
};

// The common base lets code holding any of these objects read its id and kind without knowing the
// class, as KernelIdOf does for the front ends. The virtual destructor allows deletion through a
// base pointer.
class cOSCompornent {
public:
    explicit cOSCompornent(int32_t kind) : kind_(kind) {}
    virtual ~cOSCompornent() = default;
    virtual int32_t GetKernelId() const { return kernelId_; }
    int32_t GetKind() const { return kind_; }

protected:
    // 0 until a create, attach or register call. After a failed call it may hold the requested id
    // or an error code. It is a plain int, so creation should be finished before other tasks use
    // the object.
    int32_t kernelId_ = 0;
    int32_t kind_;
};

class cTaskImp : public cOSCompornent {
public:
    cTaskImp() : cOSCompornent(kOsKindTask) {}
    // A start flag of 1 creates the thread running; anything else suspended.
    virtual int32_t CreateWithId(int32_t id, OsTaskEntry entry, int32_t argument,
                                 int32_t priority, int32_t stackSize, int32_t startFlag);
    virtual int32_t CreateByName(const char* name, OsTaskEntry entry, int32_t argument,
                                 int32_t priority, int32_t stackSize, int32_t startFlag);
    // Meant for a task created with a start flag other than 1, which does not run by itself.
    virtual int32_t Start() { return OsStartTask(kernelId_); }
    virtual int32_t Exit() { return OsExitTask(kernelId_); }
    virtual int32_t Delete() { return OsDeleteTask(kernelId_); }
    virtual int32_t SetPriority(int32_t priority) { return OsSetTaskPriority(kernelId_, priority); }
    virtual const char* GetName() const { return OsGetTaskName(kernelId_); }
    virtual int32_t Suspend() { return OsSuspendTask(kernelId_); }
    // Passes no task id: OsDelay gets only the time, so the delay applies to the calling task and
    // not to the task this object stands for.
    virtual int32_t Sleep(int32_t milliseconds) { return OsDelay(milliseconds); }
    // Unlike Suspend, this acts on the task given as argument and ignores the object's own id. To
    // resume this object's task, pass its GetKernelId().
    virtual int32_t Resume(int32_t taskId) { return OsResumeTask(taskId); }
    virtual int32_t ReservedOperation(int32_t value) { return OsReservedTaskOperation(kernelId_, value); }
    virtual int32_t Wake() { return OsWakeTask(kernelId_); }
    virtual int32_t PollWake() { return OsPollTaskWake(kernelId_); }
    virtual int32_t Terminate() { return OsTerminateTask(kernelId_); }
    // Two words nothing sets; they read 0.
    virtual int32_t GetValueA() const { return valueA_; }
    virtual int32_t GetValueB() const { return valueB_; }

private:
    int32_t valueA_ = 0;
    int32_t valueB_ = 0;
};

class cQueueImp : public cOSCompornent {
public:
    cQueueImp() : cOSCompornent(kOsKindQueue) {}
    virtual int32_t CreateWithId(int32_t id, int32_t messageSize, int32_t slotCount);
    virtual int32_t CreateByName(const char* name, int32_t messageSize, int32_t slotCount);
    virtual int32_t Delete() { return OsDeleteQueue(kernelId_); }
    virtual int32_t Send(const void* message, uint16_t length) { return OsSendQueue(kernelId_, message, length); }
    // The last out-value of the kernel call is not asked for; cQueue fills its own reserved word
    // with 0. The count is 32 bits here and is narrowed to 16 only in the front end.
    virtual int32_t Receive(void* buffer, int32_t length, int32_t timeout, int32_t* received)
    {
        return OsReceiveQueue(kernelId_, buffer, length, timeout, received, nullptr);
    }
    // Takes no timeout, unlike Receive, and hands back the count in the same way.
    virtual int32_t Poll(void* buffer, int32_t length, int32_t* received)
    {
        return OsPollQueue(kernelId_, buffer, length, received, nullptr);
    }
    virtual int32_t GetLastLength() { return OsGetQueueLastLength(kernelId_); }
    virtual int32_t IsEmpty() { return OsIsQueueEmpty(kernelId_); }
};

class cEventImp : public cOSCompornent {
public:
    cEventImp() : cOSCompornent(kOsKindEvent) {}
    virtual int32_t CreateWithId(int32_t id);
    virtual int32_t CreateByName(const char* name);
    // The kernel's event group is not touched: the call gets no id, and kernelId_ keeps its value.
    // The other operations therefore still address the same group after a Delete.
    virtual int32_t Delete() { return OsNoOperation(); }
    virtual int32_t SetFlags(uint32_t bits) { return OsSetEventFlags(kernelId_, bits); }
    // Makes the same kernel call as SetFlags; the separate name gives no different handling.
    virtual int32_t SetFlagsFromInterrupt(uint32_t bits) { return OsSetEventFlags(kernelId_, bits); }
    virtual int32_t ClearFlags(uint32_t mask) { return OsClearEventFlags(kernelId_, mask); }
    virtual int32_t WaitFlags(uint32_t pattern, int32_t mode, uint32_t* flags, int32_t timeout)
    {
        return OsWaitEventFlags(kernelId_, pattern, mode, flags, timeout);
    }
    virtual int32_t PollFlags(uint32_t pattern, int32_t mode, uint32_t* flags)
    {
        return OsPollEventFlags(kernelId_, pattern, mode, flags);
    }
    virtual int32_t ReadFlags(uint32_t* flags) { return OsReadEventFlags(kernelId_, flags); }
};

class cSemaphoreImp : public cOSCompornent {
public:
    cSemaphoreImp() : cOSCompornent(kOsKindSemaphore) {}
    virtual int32_t CreateWithId(int32_t id);
    virtual int32_t CreateByName(const char* name);
    virtual int32_t Delete() { return OsDeleteSemaphore(kernelId_); }
    virtual int32_t Wait(int32_t timeout) { return OsWaitSemaphore(kernelId_, timeout); }
    virtual int32_t Signal() { return OsSignalSemaphore(kernelId_); }
};

class cMutexImp : public cOSCompornent {
public:
    cMutexImp() : cOSCompornent(kOsKindMutex) {}
    virtual int32_t CreateWithId(int32_t id);
    virtual int32_t CreateByName(const char* name);
    virtual int32_t Delete() { return OsDeleteMutex(kernelId_); }
    // The result must be checked before entering the guarded section, since a lock that was not
    // obtained is reported only through the returned code.
    virtual int32_t Lock(int32_t timeout) { return OsLockMutex(kernelId_, timeout); }
    virtual int32_t Unlock() { return OsUnlockMutex(kernelId_); }
};

class cTimerImp : public cOSCompornent {
public:
    cTimerImp() : cOSCompornent(kOsKindTimer) {}
    // OsIsTimerRunning answers 0 for an id it refuses, so a timer not yet created reads as not
    // running. A timer started with a null callback reads as running.
    virtual bool IsRunning() { return OsIsTimerRunning(kernelId_) == 1; }
    virtual int32_t CreateWithId(int32_t id, OsTimerCallback callback, int32_t period, int32_t start);
    virtual int32_t CreateAuto(OsTimerCallback callback, int32_t period, int32_t start);
    // Frees the id for the next CreateAuto, which may give it to another timer, while kernelId_
    // here keeps it. Create again before calling Start or Stop on this object.
    virtual int32_t Delete() { return OsDeleteTimer(kernelId_); }
    // Also works as a restart: OsStartTimer first stops a timer that is running, so the period
    // begins anew.
    virtual int32_t Start() { return OsStartTimer(kernelId_); }
    virtual int32_t Stop() { return OsStopTimer(kernelId_); }
};

class cIsrImp : public cOSCompornent {
public:
    cIsrImp() : cOSCompornent(kOsKindInterrupt) {}
    // The level is passed on, but OsAttachInterrupt does not use it; only the entry and the data
    // word have an effect.
    virtual int32_t Attach(int32_t entry, int32_t level, void* data);
    virtual int32_t Detach() { return OsDetachInterrupt(kernelId_); }
};

class cDeviceImp : public cOSCompornent {
public:
    // Open, Read, Write, Ioctl and Close address the device by slot, so RegisterAt or Register
    // must have stored one first. Register returns a status and not the slot, which is read with
    // GetKernelId.
    cDeviceImp() : cOSCompornent(kOsKindDevice) {}
    virtual int32_t RegisterAt(int32_t slot, OsDeviceOpen open, OsDeviceRead read,
                               OsDeviceWrite write, OsDeviceControl control, OsDeviceClose close);
    virtual int32_t Register(const char* name, OsDeviceOpen open, OsDeviceRead read,
                             OsDeviceWrite write, OsDeviceControl control, OsDeviceClose close);
    virtual int32_t Unregister() { return OsUnregisterDevice(kernelId_); }
    virtual int32_t Open(const char* mode) { return OsOpenDeviceAt(kernelId_, mode); }
    virtual int32_t Read(void* buffer, int32_t length) { return OsReadDevice(kernelId_, buffer, length); }
    virtual int32_t Write(const void* data, int32_t length) { return OsWriteDevice(kernelId_, data, length); }
    virtual int32_t Ioctl(int32_t command, void* arguments) { return OsIoctlDevice(kernelId_, command, arguments); }
    virtual int32_t Close() { return OsCloseDevice(kernelId_); }
};
