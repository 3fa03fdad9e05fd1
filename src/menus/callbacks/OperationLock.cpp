/*
 * Holds back guarded operations until a correct PIN is entered. A request asks LockAsks whether
 * its lock applies; if not, it runs at once, otherwise WaitForPin stores it in PendingLockedAction
 * and opens the entry field for that kind of operation. The field's set callback, SetLockPinEntry,
 * checks the code, marks the lock as unlocked and runs what was stored. There is a single pending
 * slot and one unlocked byte for each of the two locks, all plain globals without locking, so
 * these calls belong on the menu task.
 */
#include "menus/callbacks/OperationLock.h"

#include "menus/callbacks/AdminPinCallbacks.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ScheduleMenuActions.h"
#include "menus/engine/OtdrStartStopEventKey.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/LightSourceFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MultiFiberLossTestFunction.h"
#include "params/areas/ScheduleFunction.h"
#include "params/areas/SystemFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "widgets/keys/EventKey.h"

#include <array>
#include <atomic>

uint8_t StartUnlocked = 0;
uint8_t SettingUnlocked = 0;
PendingLock PendingLockedAction;

const NumericValueAccess kLockPinEntryAccess{&SetLockPinEntry, &GetBlankPinEntry, nullptr};

namespace {

constexpr uint16_t kLockAskOnce = 1;
constexpr uint16_t kLockAskAlways = 2;
constexpr uint16_t kLockScheduleMode = 14;

std::array<std::atomic<TEventKey*>, static_cast<size_t>(LightSourceToggle::Count)> gLightSourceToggleKeys{};

uint8_t& UnlockedByte(uint8_t settingLock)
{
    return settingLock != 0 ? SettingUnlocked : StartUnlocked;
}

// Mode 2 asks whatever the unlocked byte holds, and mode 1 asks only while it is 0. With mode 1
// the first start asks, a correct PIN sets the byte to 1, and the next start runs freely. Mode 0
// and unknown values never ask.
bool LockAsks(int32_t lockFunction, uint8_t unlocked)
{
    const uint16_t mode = ReadSettingShort(kAreaSystem, lockFunction);
    return mode == kLockAskAlways || (mode == kLockAskOnce && unlocked == 0);
}

void WaitForPin(const PendingLock& pending)
{
    // Stored before the field opens, so the entry finds its request in place. A newer request
    // overwrites one that is still waiting.
    PendingLockedAction = pending;
    OpenRoleView(LockCodeFieldRole(pending.field));
}

void ApplyStartLockMode(uint16_t mode)
{
    SetStartLockMode(mode);
}

void ApplySettingLockMode(uint16_t mode)
{
    SetSettingLockMode(mode);
}

// Clearing the byte makes a newly set mode 1 ask again, even when the same mode is set a second
// time.
void PostLockMode(int32_t lockFunction, uint16_t mode, uint8_t& unlocked)
{
    SetGramShort({kAreaSystem, lockFunction, 0, 0}, mode);
    unlocked = 0;
}

void PressLightSourceToggleKey(LightSourceToggle toggle)
{
    // The slot is null until a key registers, and then the press does nothing.
    if (TEventKey* key = gLightSourceToggleKeys[static_cast<size_t>(toggle)].load()) {
        key->OnKey(UiEvent{1, 0, 0}, 0);
    }
}

// LockedAction takes no arguments, so each toggle needs a plain function of its own that can wait
// in the pending slot.
void PressOutputToggleKey()
{
    PressLightSourceToggleKey(LightSourceToggle::Output);
}

void PressVisibleToggleKey()
{
    PressLightSourceToggleKey(LightSourceToggle::Visible);
}

// Not gated while the source is on: switching it off needs no PIN.
void ToggleLightSource(LockedAction press, int32_t stateFunction)
{
    if (ReadSettingShort(kAreaLightSource, stateFunction) == 1) {
        press();
        return;
    }
    RunLockedAction(press, LockCodeField::ToggleKey);
}

bool IsAutoSaveFileType(uint16_t type)
{
    constexpr std::array<uint16_t, 7> kTypes{1, 4, 6, 7, 8, 19, 20};
    for (uint16_t known : kTypes) {
        if (known == type) {
            return true;
        }
    }
    return false;
}

// Runs after the lock has let the start through. With auto-save on, a file operation other than 0
// or 13 becomes 0 and an unlisted file type becomes 1: operation 5 with type 3 turns into 0 and 1,
// while 13 with type 19 stays. The corrections come before the key event so that they are written
// ahead of the measurement it triggers.
void StartOtdrMeasurement()
{
    if (ReadSettingShort(kAreaAcquisition, AcquisitionFunction::AutoDataSave) == 1) {
        const uint16_t kind = ReadSettingShort(kAreaFile, FileFunction::FileOperation);
        if (kind != 0 && kind != 13) {
            PresetSetting(kAreaFile, FileFunction::FileOperation, 0);
        }
        if (!IsAutoSaveFileType(ReadSettingShort(kAreaFile, FileFunction::FileType))) {
            PresetSetting(kAreaFile, FileFunction::FileType, 1);
        }
    }
    if (TOtdrStartStopEventKey* key = GetStartStopKey(StartStopKeyRole::Otdr)) {
        key->OnKey(UiEvent{1, 0, 0}, 0);
    }
}

} // namespace

MenuViewRole LockCodeFieldRole(LockCodeField field)
{
    // Fields count from 1 and roles from LockCodeField1, hence the minus one: StartStop is 6,
    // giving offset 5 and the sixth role. The roles must stay consecutive and in the order of the
    // enum.
    const uint8_t offset = static_cast<uint8_t>(static_cast<uint8_t>(field) - 1);
    return static_cast<MenuViewRole>(static_cast<uint8_t>(MenuViewRole::LockCodeField1) + offset);
}

void RunLockedAction(LockedAction action, LockCodeField field)
{
    if (action == nullptr) {
        return;
    }
    if (LockAsks(SystemFunction::LightSourceLock, StartUnlocked)) {
        WaitForPin({PendingLock::Kind::Action, 0, action, nullptr, 0, field});
        return;
    }
    action();
}

void RunSettingLocked(uint16_t mode, uint16_t currentMode, LockedModeApply apply)
{
    if (apply == nullptr) {
        return;
    }
    // Only leaving mode 0 is guarded. Going from 0 to 3 can wait for the PIN, while 2 to 3 or 3 to
    // 0 is applied at once.
    if (mode != 0 && currentMode == 0 && LockAsks(SystemFunction::ChangeModeLock, SettingUnlocked)) {
        WaitForPin({PendingLock::Kind::Mode, 1, nullptr, apply, mode, LockCodeField::ModeChange});
        return;
    }
    apply(mode);
}

void SetLockPinEntry(int32_t value)
{
    // A wrong code returns with the request still pending, so the user can try again.
    if (CheckOperationLockCode(value) == 0) {
        return;
    }
    // The request is copied and the slot emptied before it runs; clearing afterwards would wipe
    // any new request the action itself had queued.
    const PendingLock pending = PendingLockedAction;
    PendingLockedAction = PendingLock{};
    // Must precede the action. After RequestStartLockMode(1) this sets StartUnlocked to 1, then
    // the applied mode clears it again, so the next guarded start asks. In the reverse order the
    // new lock would begin already unlocked.
    UnlockedByte(pending.settingLock) = 1;
    if (pending.kind == PendingLock::Kind::Action && pending.action != nullptr) {
        // Called directly and not through RunLockedAction, which under mode 2 would ask for the
        // PIN again without end.
        pending.action();
    } else if (pending.kind == PendingLock::Kind::Mode && pending.apply != nullptr) {
        pending.apply(pending.mode);
    }
}

void SetStartLockMode(uint16_t mode)
{
    PostLockMode(SystemFunction::LightSourceLock, mode, StartUnlocked);
}

void SetSettingLockMode(uint16_t mode)
{
    PostLockMode(SystemFunction::ChangeModeLock, mode, SettingUnlocked);
}

// Changing a lock mode asks for the PIN whatever the current mode is, since LockAsks is not
// consulted; that holds for the setting lock below too.
void RequestStartLockMode(uint16_t mode)
{
    WaitForPin({PendingLock::Kind::Mode, 0, nullptr, &ApplyStartLockMode, mode, LockCodeField::StartLockMode});
}

void RequestSettingLockMode(uint16_t mode)
{
    WaitForPin({PendingLock::Kind::Mode, 1, nullptr, &ApplySettingLockMode, mode, LockCodeField::SettingLockMode});
}

// This and the start functions down to SwitchLightSourceOn do not consult the lock themselves;
// their signature lets them be handed to RunLockedAction, which does.
void StartLossTest()
{
    RunSettingFunction(kAreaMultiFiberLossTest, MultiFiberLossTestFunction::StartLossTest);
}

void StartProjectLossTest()
{
    RunSettingFunction(kAreaMultiFiberLossTest, MultiFiberLossTestFunction::StartSlaveLossTest);
}

void StartProjectTransmission()
{
    PresetSetting(kAreaMultiFiberLossTest, MultiFiberLossTestFunction::StartProjectTransmission, 0);
}

void SkipLossTestFiber()
{
    PresetSetting(kAreaMultiFiberLossTest, MultiFiberLossTestFunction::SkipFiber, 0);
}

void StartLightSourcePowerAdjust()
{
    PresetSetting(kAreaLightSource, LightSourceFunction::RunPowerAdjustment, 1);
}

void SwitchVisibleLightOn()
{
    PresetSetting(kAreaLightSource, LightSourceFunction::StartVisibleLight, 0);
}

void SwitchLightSourceOn()
{
    PresetSetting(kAreaLightSource, LightSourceFunction::StartLightSource, 0);
}

// Keeps a bare pointer without owning the key, so null has to be registered before the key is
// destroyed. Values from Count upwards are ignored, which protects the array index.
void RegisterLightSourceToggleKey(LightSourceToggle toggle, TEventKey* key)
{
    if (toggle < LightSourceToggle::Count) {
        gLightSourceToggleKeys[static_cast<size_t>(toggle)].store(key);
    }
}

void ToggleLightSourceOutput()
{
    ToggleLightSource(&PressOutputToggleKey, LightSourceFunction::LightSourceState);
}

void ToggleLightSourceFunction8()
{
    ToggleLightSource(&PressVisibleToggleKey, LightSourceFunction::VisibleLightState);
}

void ExecuteWithOperationLock(uint16_t keyState)
{
    // All three conditions are needed for the schedule branch, which returns before the OTDR path.
    // In mode 14 with schedule state 2, or with key state 2, the press falls through to the OTDR
    // start/stop.
    if (keyState != 2 && ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction) == kLockScheduleMode &&
        ReadSettingShort(kAreaSchedule, ScheduleFunction::ScheduleState) != 2) {
        if (GetInstrumentStatus().IsScheduleMeasurement()) {
            PresetSetting(kAreaSchedule, ScheduleFunction::ScheduleState, 0);
        } else {
            StartScheduleMeasurement();
        }
        return;
    }
    RunLockedAction(&StartOtdrMeasurement, LockCodeField::StartStop);
}
