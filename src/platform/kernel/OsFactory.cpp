/*
 * Makes the kernel implementation objects, which the front ends request through pointers to these
 * methods. The nothrow form of new turns exhausted memory into null instead of an exception. The
 * shared factory is a function-local static, so tasks racing on first use still get one.
 */
#include "platform/kernel/OsFactory.h"

#include "platform/kernel/OsImplementations.h"

#include <new>

cTaskImp* cOSFactory::NewTaskImp() { return new (std::nothrow) cTaskImp; }
cQueueImp* cOSFactory::NewQueueImp() { return new (std::nothrow) cQueueImp; }
cEventImp* cOSFactory::NewEventImp() { return new (std::nothrow) cEventImp; }
cSemaphoreImp* cOSFactory::NewSemaphoreImp() { return new (std::nothrow) cSemaphoreImp; }
cMutexImp* cOSFactory::NewMutexImp() { return new (std::nothrow) cMutexImp; }
cTimerImp* cOSFactory::NewTimerImp() { return new (std::nothrow) cTimerImp; }
cIsrImp* cOSFactory::NewIsrImp() { return new (std::nothrow) cIsrImp; }
cDeviceImp* cOSFactory::NewDeviceImp() { return new (std::nothrow) cDeviceImp; }

cOSFactory* GetOsFactory()
{
    static cOSFactory factory;
    return &factory;
}
