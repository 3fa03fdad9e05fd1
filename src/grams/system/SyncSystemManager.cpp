/*
 * Holds the process-wide system manager pointer and the helpers that read from it or write to it.
 * Each helper loads the pointer once and tests that copy, so a change in between cannot turn it
 * null. The manager is not owned and must outlive such calls.
 */
#include "grams/system/SyncSystemManager.h"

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

namespace {

// Empties the buffer first, so a missing manager yields an empty text. The last byte is then
// forced to zero, which ends a text that filled the buffer.
template <typename Key>
void ReadSyncManagerText(void (ISyncSystemManager::*get)(Key, char*, size_t), Key key, char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) {
        return;
    }
    buffer[0] = '\0';
    if (ISyncSystemManager* manager = GetSyncSystemManager()) {
        (manager->*get)(key, buffer, size);
        buffer[size - 1] = '\0';
    }
}

} // namespace

void ReadSyncSystemText(SyncSystemText key, char* buffer, size_t size)
{
    ReadSyncManagerText(&ISyncSystemManager::GetSystemText, key, buffer, size);
}

void ReadSyncVersionText(SyncVersionText key, char* buffer, size_t size)
{
    ReadSyncManagerText(&ISyncSystemManager::GetVersionText, key, buffer, size);
}

int32_t PushAcceptedConfig(int32_t validResult, SyncConfigKey key, int32_t value)
{
    // A refused value must not reach the manager, so the refusal is returned first.
    if (validResult != 0) {
        return validResult;
    }
    if (ISyncSystemManager* manager = GetSyncSystemManager()) {
        manager->SetConfigValue(key, value);
    }
    return 0;
}
