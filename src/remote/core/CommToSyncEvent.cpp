#include "remote/core/CommToSyncEvent.h"

#include "platform/kernel/OsFactory.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/OsObjectRegistry.h"

int32_t GetCommToSyncEventId()
{
    static const int32_t id = [] {
        int32_t created = 0;
        static auto* frontEnd = new cEvent;
        CreateRegisteredEvent(&created, frontEnd, "CommToSyncEvent");
        return created;
    }();
    return id;
}
