/*
 * Keeps one process-wide pointer to the system manager and routes configuration reads and accepted
 * writes through it. The pointer is not owned, so the manager must outlive its use. Without a
 * manager, reads give 0 and writes are dropped.
 */
#include "grams/sync/SyncSystemManager.h"

#include <atomic>

namespace {

std::atomic<ISyncSystemManager*> installedSyncSystemManager{nullptr};

} // namespace

void SetSyncSystemManager(ISyncSystemManager* manager)
{
    installedSyncSystemManager.store(manager);
}

ISyncSystemManager* GetSyncSystemManager()
{
    return installedSyncSystemManager.load();
}

int32_t ReadSyncConfigValue(SyncConfigKey key)
{
    ISyncSystemManager* manager = GetSyncSystemManager();
    return manager != nullptr ? manager->GetConfigValue(key) : 0;
}

int32_t PushAcceptedConfig(int32_t validResult, SyncConfigKey key, int32_t value)
{
    if (validResult != 0) {
        return validResult;
    }
    if (ISyncSystemManager* manager = GetSyncSystemManager()) {
        manager->SetConfigValue(key, value);
    }
    return 0;
}
