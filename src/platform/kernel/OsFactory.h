#pragma once
// The one factory of kernel implementation objects.

class cTaskImp;
class cQueueImp;
class cEventImp;
class cSemaphoreImp;
class cMutexImp;
class cTimerImp;
class cIsrImp;
class cDeviceImp;

class cOSFactory {
public:
    virtual ~cOSFactory() = default;
    // Each returns a new object with kernel id 0 (the caller owns it), or null
    // when memory is exhausted.
    virtual cTaskImp* NewTaskImp();
    virtual cQueueImp* NewQueueImp();
    virtual cEventImp* NewEventImp();
    virtual cSemaphoreImp* NewSemaphoreImp();
    virtual cMutexImp* NewMutexImp();
    virtual cTimerImp* NewTimerImp();
    virtual cIsrImp* NewIsrImp();
    virtual cDeviceImp* NewDeviceImp();
};

// The static factory, built on first use.
cOSFactory* GetOsFactory();
