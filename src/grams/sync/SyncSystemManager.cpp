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
