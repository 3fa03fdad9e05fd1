/*
 * Writes System settings through to the system manager. Each override runs its Valid version first
 * and gives the result to a push helper together with the manager call to make. Most go through
 * PushAcceptedToManager with a lambda; the two lock settings go through PushAcceptedConfig with a
 * configuration key. Unlike the Network gram, the push steps here use the caller's argument and do
 * not read the value back.
 */
#include "grams/sync/SystemSyncGram.h"

#include "grams/system/SyncSystemManager.h"

int32_t CSystemSyncGram::SetQwjMode(uint16_t value)
{
    // The Valid setter sees the full value, but the manager gets a flag that is true for 1 alone;
    // 2 arrives as false.
    return PushAcceptedToManager(CSystemValidGram::SetQwjMode(value),
                                 [value](ISyncSystemManager& m) { m.SetProductModeFlag(value == 1); });
}

int32_t CSystemSyncGram::SetModel(const char* text)
{
    return PushAcceptedToManager(CSystemValidGram::SetModel(text),
                                 [text](ISyncSystemManager& m) { m.SetSystemText(SyncSystemText::Model, text); });
}

int32_t CSystemSyncGram::SetSerialNumber(const char* text)
{
    return PushAcceptedToManager(CSystemValidGram::SetSerialNumber(text),
                                 [text](ISyncSystemManager& m) { m.SetSystemText(SyncSystemText::Serial, text); });
}

int32_t CSystemSyncGram::SetSpecialCode(uint32_t value)
{
    // The manager takes a signed number, so the bits are kept but large values change sign:
    // 0xFFFFFFFF arrives as -1.
    return PushAcceptedToManager(CSystemValidGram::SetSpecialCode(value),
                                 [value](ISyncSystemManager& m) { m.SetSpecial(static_cast<int32_t>(value)); });
}

int32_t CSystemSyncGram::SetLanguageCode(const char* text)
{
    return PushAcceptedToManager(CSystemValidGram::SetLanguageCode(text),
                                 [text](ISyncSystemManager& m) { m.SetSystemText(SyncSystemText::Language, text); });
}

int32_t CSystemSyncGram::SetPowerCode(const char* text)
{
    return PushAcceptedToManager(CSystemValidGram::SetPowerCode(text),
                                 [text](ISyncSystemManager& m) { m.SetSystemText(SyncSystemText::PowerCode, text); });
}

// The Valid step comes first, and its result goes to the helper along with the write of the system
// settings file.
int32_t CSystemSyncGram::WriteSystemSettings()
{
    return PushAcceptedToManager(CSystemValidGram::WriteSystemSettings(),
                                 [](ISyncSystemManager& m) { m.WriteSystemIni(); });
}

// The opposite direction to WriteSystemSettings: here the manager reloads the file.
int32_t CSystemSyncGram::RunFunction29()
{
    return PushAcceptedToManager(CSystemValidGram::RunFunction29(), [](ISyncSystemManager& m) { m.ReloadSystemIni(); });
}

int32_t CSystemSyncGram::SetMacAddress(const char* text)
{
    return PushAcceptedToManager(CSystemValidGram::SetMacAddress(text), [text](ISyncSystemManager& m) {
        m.SetSystemText(SyncSystemText::MacAddress, text);
    });
}

int32_t CSystemSyncGram::SetFlowControl(uint32_t value)
{
    return PushAcceptedToManager(CSystemValidGram::SetFlowControl(value),
                                 [value](ISyncSystemManager& m) { m.SetFlowControl(static_cast<int32_t>(value)); });
}

int32_t CSystemSyncGram::SetPzrFlag(uint16_t value)
{
    return PushAcceptedToManager(CSystemValidGram::SetPzrFlag(value),
                                 [value](ISyncSystemManager& m) { m.SetPzrFlag(value); });
}

int32_t CSystemSyncGram::SetMonitorState(uint16_t value)
{
    // Every value other than 1 reaches the manager as 0.
    return PushAcceptedToManager(CSystemValidGram::SetMonitorState(value),
                                 [value](ISyncSystemManager& m) { m.SetMonitorState(value == 1 ? 1 : 0); });
}

int32_t CSystemSyncGram::SetLightSourceLock(uint16_t value)
{
    // PushAcceptedConfig returns a refusal unchanged and leaves the manager alone. An accepted
    // value gives 0 even when no manager is installed.
    return PushAcceptedConfig(CSystemValidGram::SetLightSourceLock(value), SyncConfigKey::LightSourceLock, value);
}

int32_t CSystemSyncGram::SetChangeModeLock(uint16_t value)
{
    return PushAcceptedConfig(CSystemValidGram::SetChangeModeLock(value), SyncConfigKey::ChangeModeLock, value);
}

int32_t CSystemSyncGram::SetFlashWriteCount(uint16_t index, uint32_t value)
{
    // The index goes to the manager as given, so the Valid setter is the only place in this path
    // that can refuse it.
    return PushAcceptedToManager(
        CSystemValidGram::SetFlashWriteCount(index, value),
        [index, value](ISyncSystemManager& m) { m.SetWriteCount(index, static_cast<int32_t>(value)); });
}

int32_t CSystemSyncGram::SetUsbIdentityFlag(uint16_t value)
{
    // No Valid setter takes part: the constant 0 stands for an accepted result, so no value is
    // refused here.
    return PushAcceptedToManager(0, [value](ISyncSystemManager& m) { m.SetUsbIdentityFlag(value == 1); });
}
