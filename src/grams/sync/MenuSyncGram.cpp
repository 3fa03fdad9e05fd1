/*
 * Passes each menu setting through its Valid setter first, then gives the result, a configuration
 * key and a value to PushAcceptedConfig, whose return value becomes the answer. Some setters send
 * the incoming value, others the one read back from the gram. The keypad task's flag is cleared
 * after a reset, a block copy or a successful function 45. The end of a measurement touches only
 * the shared instrument status.
 */
#include "grams/sync/MenuSyncGram.h"

#include "grams/system/SyncSystemManager.h"
#include "platform/status/InstrumentStatus.h"

namespace {

void MenuSyncClearKeypadFlag()
{
    // Without a system manager the flag is left alone and the caller carries on as normal.
    if (ISyncSystemManager* manager = GetSyncSystemManager()) {
        manager->ClearKeypadTaskFlag();
    }
}

} // namespace

void CMenuSyncGram::SetDefaults()
{
    CMenuValidGram::SetDefaults();
    MenuSyncClearKeypadFlag();
}

void CMenuSyncGram::CopyDataFrom(const void* source)
{
    CMenuValidGram::CopyDataFrom(source);
    MenuSyncClearKeypadFlag();
}

int32_t CMenuSyncGram::SetMarkerMode(uint16_t value)
{
    return PushAcceptedConfig(CMenuValidGram::SetMarkerMode(value), SyncConfigKey::MarkerMode, value);
}

int32_t CMenuSyncGram::SetFunction45(uint16_t value)
{
    const int32_t result =
        PushAcceptedConfig(CMenuValidGram::SetFunction45(value), SyncConfigKey::UserAssignUtilityKey, value);
    // The flag depends on the combined result of the Valid store and the configuration push, so a
    // non-zero answer leaves it as it was.
    if (result == 0) {
        MenuSyncClearKeypadFlag();
    }
    return result;
}

int32_t CMenuSyncGram::SetFunction48(uint16_t value)
{
    const int32_t result = CMenuValidGram::SetFunction48(value);
    // The getter runs only after a successful store, so the configuration receives what the gram
    // now reports, even if that differs from the argument. After a refusal, 0 merely fills the
    // parameter beside the non-zero result. Functions 49 to 54 follow the same pattern.
    return PushAcceptedConfig(result, SyncConfigKey::FileListDispType, result == 0 ? GetFunction48() : 0);
}

int32_t CMenuSyncGram::SetFunction49(uint16_t value)
{
    const int32_t result = CMenuValidGram::SetFunction49(value);
    return PushAcceptedConfig(result, SyncConfigKey::FileSizeVisible, result == 0 ? GetFunction49() : 0);
}

int32_t CMenuSyncGram::SetFunction50(uint16_t value)
{
    const int32_t result = CMenuValidGram::SetFunction50(value);
    return PushAcceptedConfig(result, SyncConfigKey::FileDateVisible, result == 0 ? GetFunction50() : 0);
}

int32_t CMenuSyncGram::SetFunction51(uint16_t value)
{
    const int32_t result = CMenuValidGram::SetFunction51(value);
    return PushAcceptedConfig(result, SyncConfigKey::FileDateFormat, result == 0 ? GetFunction51() : 0);
}

int32_t CMenuSyncGram::SetFunction52(uint16_t value)
{
    const int32_t result = CMenuValidGram::SetFunction52(value);
    return PushAcceptedConfig(result, SyncConfigKey::FileSortKind, result == 0 ? GetFunction52() : 0);
}

int32_t CMenuSyncGram::SetFunction53(uint16_t value)
{
    const int32_t result = CMenuValidGram::SetFunction53(value);
    return PushAcceptedConfig(result, SyncConfigKey::FileSortDirection, result == 0 ? GetFunction53() : 0);
}

int32_t CMenuSyncGram::SetFunction54(uint16_t value)
{
    const int32_t result = CMenuValidGram::SetFunction54(value);
    return PushAcceptedConfig(result, SyncConfigKey::FileTreeView, result == 0 ? GetFunction54() : 0);
}

// The Menu block has no word for function 55: its reading is the system
// manager's, so the value itself is handed on.
int32_t CMenuSyncGram::SetFunction55(uint16_t value)
{
    return PushAcceptedConfig(CMenuValidGram::SetFunction55(value), SyncConfigKey::FileFreeSpaceVisible, value);
}

int32_t CMenuSyncGram::EndMeasurementStates()
{
    // Both bits are cleared whichever measurement was running. CPrintSyncGram::ExecutePrint tests
    // these same two states, so they no longer cause its 501 afterwards.
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetAveragingRunning(false);
    status.SetRealtimeRunning(false);
    return 0;
}
