/*
 * Asks the installed system manager on each call; without one the power type is 0 and the voltage
 * text empty.
 */
#include "grams/sync/SelfTestSyncGram.h"

#include "grams/system/SyncSystemManager.h"

uint16_t CSelfTestSyncGram::GetPowerType()
{
    ISyncSystemManager* manager = GetSyncSystemManager();
    return manager != nullptr && manager->IsAcAdapterConnected() ? 1 : 0;
}

int32_t CSelfTestSyncGram::GetBatteryVoltage(char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    buffer[0] = '\0';
    if (ISyncSystemManager* manager = GetSyncSystemManager()) {
        manager->GetBatteryVoltageText(buffer, size);
        // Ends the text even if the manager filled the whole buffer.
        buffer[size - 1] = '\0';
    }
    return 0;
}
