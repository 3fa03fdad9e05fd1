#pragma once
// The operation lock: System 44 guards the starts of measurements and light
// sources, System 45 the change of the measurement mode (0 no lock, 1 ask
// once, 2 ask every time). A guarded action waits in PendingLockedAction
// while the popped four-digit PIN entry is open; a correct administrator PIN
// runs it and, for mode 1, unlocks until the lock mode is set again. Menu
// task only.

#include "menus/engine/MenuViewRegistry.h"
#include "widgets/core/CallbackRecords.h"

#include <cstdint>

class TEventKey;

using LockedAction = void (*)();
using LockedModeApply = void (*)(uint16_t mode);

// Set by a correct PIN under the mode-1 lock of System 44 and 45; cleared
// when that lock mode is set again.
extern uint8_t StartUnlocked;
extern uint8_t SettingUnlocked;

// The lock-code field that guards each kind of operation (1 to 8); each
// has a view role of its own (MenuViewRole::LockCodeField1 and on).
enum class LockCodeField : uint8_t {
    ModeChange = 1,  // the measurement mode waiting
    LightSource,     // the light source or the visible light source on
    PowerAdjust,     // LightSource 10
    Action,          // any other pending action
    ToggleKey,       // a toggle EXEC key of the light sources
    StartStop,       // a measurement started or stopped by a START/STOP key object
    StartLockMode,   // System 44
    SettingLockMode, // System 45
};
MenuViewRole LockCodeFieldRole(LockCodeField field);

// What a correct PIN does: run an action, apply a remembered mode, or
// nothing; and the field that asks for it.
struct PendingLock {
    enum class Kind : uint8_t { None, Action, Mode };
    Kind kind = Kind::None;
    uint8_t settingLock = 0; // 1: the lock of System 45, else of System 44
    LockedAction action = nullptr;
    LockedModeApply apply = nullptr;
    uint16_t mode = 0;
    LockCodeField field = LockCodeField::Action;
};
extern PendingLock PendingLockedAction;

// Runs the action at once unless the start lock (System 44) asks for the PIN;
// then remembers it and opens the lock-code field that guards it.
void RunLockedAction(LockedAction action, LockCodeField field = LockCodeField::Action);
// The measurement-mode change under the setting lock (System 45): with a new
// non-zero mode, the current mode 0 and the lock asking, the mode waits for
// the PIN; otherwise it is applied at once.
void RunSettingLocked(uint16_t mode, uint16_t currentMode, LockedModeApply apply);

// The PIN entry's set callback: a correct PIN unlocks the pending lock and
// runs what waits; a wrong one shows 931 and runs nothing.
void SetLockPinEntry(int32_t value);
extern const NumericValueAccess kLockPinEntryAccess;

// "Operation Lock Setup" rotaries: post the lock mode and clear the matching
// unlocked byte; the PIN-protected twins apply the mode after a correct PIN.
void SetStartLockMode(uint16_t mode);
void SetSettingLockMode(uint16_t mode);
void RequestStartLockMode(uint16_t mode);
void RequestSettingLockMode(uint16_t mode);

// ---- Locked start actions ----
void StartLossTest();              // run MultiFiberLossTest 10
void StartProjectLossTest();       // run MultiFiberLossTest 13
void StartProjectTransmission();   // MultiFiberLossTest 15 = 0
void SkipLossTestFiber();          // MultiFiberLossTest 20 = 0
void StartLightSourcePowerAdjust(); // LightSource 10 = 1
void SwitchVisibleLightOn();       // LightSource 6 = 0
void SwitchLightSourceOn();        // LightSource 2 = 0
// The light sources' toggle keys: a key event to the registered key, gated
// unless the source is already on (LightSource 4 / 8 reads 1).
enum class LightSourceToggle : uint8_t { Output, Visible, Count };
void RegisterLightSourceToggleKey(LightSourceToggle toggle, TEventKey* key);
void ToggleLightSourceOutput();
void ToggleLightSourceFunction8();

// The OTDR start/stop key: with a key state other than 2 in the schedule
// mode (not in schedule state 2) a running schedule is stopped, else the
// schedule start dialog opens; otherwise, behind the lock, the auto-save file
// kind and type are corrected and the start/stop key gets a release.
void ExecuteWithOperationLock(uint16_t keyState);
