#include "remote/core/CommSyncObjects.h"

#include "platform/kernel/OsFactory.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/OsObjectRegistry.h"
#include "remote/core/CommMutex.h"
#include "remote/core/CommTaskEvent.h"

#include <mutex>

namespace {

constexpr int32_t kCreatedByName = -1;

cSemaphore& CommSemaphore(int which)
{
    static cSemaphore semaphores[3] = {{GetOsFactory(), kCreatedByName},
                                       {GetOsFactory(), kCreatedByName},
                                       {GetOsFactory(), kCreatedByName}};
    return semaphores[which];
}

} // namespace

int32_t CreateCommSemaphores()
{
    static std::once_flag created;
    static int32_t result = 0;
    std::call_once(created, [] {
        static const char* const names[3] = {"CommCommonSemaphore", "CommErrorSemaphore", "CommStatusSemaphore"};
        for (int i = 0; i < 3 && result == 0; ++i) {
            int32_t id = 0;
            result = CreateRegisteredSemaphore(&id, &CommSemaphore(i), names[i]);
        }
    });
    return result;
}

cCommMutex& GetCommExchangeLock()
{
    static cCommMutex lock(&CommSemaphore(0));
    return lock;
}

cSemaphore& GetErrorQueueSemaphore()
{
    static cSemaphore semaphore(GetOsFactory(), kCreatedByName);
    return semaphore;
}

cSemaphore& GetStatusSemaphore()
{
    static cSemaphore semaphore(GetOsFactory(), kCreatedByName);
    return semaphore;
}

cEvent& GetEtherTaskEventGroup()
{
    static cEvent event(GetOsFactory(), kCreatedByName);
    return event;
}

cEvent& GetEtherBiosEventGroup()
{
    static cEvent event(GetOsFactory(), kCreatedByName);
    return event;
}

cCommMutex& GetErrorQueueLock()
{
    static cCommMutex lock(&GetErrorQueueSemaphore());
    return lock;
}

cCommMutex& GetStatusLock()
{
    static cCommMutex lock(&GetStatusSemaphore());
    return lock;
}

cCommTaskEvent& GetExchangeEvent()
{
    static cCommTaskEvent event(&GetEtherTaskEventGroup());
    return event;
}

cCommTaskEvent& GetBiosEvent()
{
    static cCommTaskEvent event(&GetEtherBiosEventGroup());
    return event;
}
