/*
 * Extends the Valid operations for settings, initialisation and the clock with their effects on
 * the system manager. Ordinary setters store through Valid and then pass the result and a value,
 * sometimes converted, to PushAcceptedConfig. The initialisations combine the Valid reset with the
 * manager's default routines and, for the full set-up, with the Menu and Acquisition grams of the
 * same owner. Date and time travel both ways: SetDate sends the gram's fields to the clock, and
 * RunFunction17 fills them from it. A missing manager is tolerated wherever this code uses it
 * directly.
 */
#include "grams/sync/MiscSyncGram.h"

#include "grams/system/SyncSystemManager.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/os/Os.h"

namespace {

constexpr int32_t kMiscSyncClockRefused = 922;

// The system manager's general defaults, then its network and USB defaults.
void MiscSyncRestoreSystemDefaults(ISyncSystemManager& manager)
{
    manager.SetFirstFlag();
    manager.RestoreGeneralDefaults();
    manager.RestoreNetworkDefaults();
}

} // namespace

int32_t CMiscSyncGram::InitializeSetup()
{
    // The pointer is fetched once and tested before each use, because the Menu and Acquisition
    // steps in between must run even without a manager.
    ISyncSystemManager* manager = GetSyncSystemManager();
    if (manager != nullptr) {
        // Here the manager's defaults come before the Valid step, the reverse of
        // InitializeAllSettings, so they stay restored even when Valid then answers non-zero and
        // the remaining steps are skipped.
        MiscSyncRestoreSystemDefaults(*manager);
    }
    const int32_t result = CMiscValidGram::InitializeSetup();
    if (result != 0) {
        return result;
    }
    CGram* owner = GetOwner();
    // The owner and its Menu gram may each be absent; that step is then skipped without changing
    // the result.
    if (owner != nullptr && owner->GetMenuGram() != nullptr) {
        owner->GetMenuGram()->RestoreSettings();
    }
    if (manager != nullptr) {
        manager->ClearKeypadTaskFlag();
    }
    if (owner != nullptr && owner->GetAcquisitionGram() != nullptr) {
        owner->GetAcquisitionGram()->RestoreFromRomGram(false);
    }
    if (manager != nullptr) {
        // The PINs, the two locks and the power meter settings are reset only in this
        // initialisation; the other two resets below leave them out.
        manager->RestoreSecurityPins();
        manager->SetConfigValue(SyncConfigKey::LightSourceLock, 0);
        manager->SetConfigValue(SyncConfigKey::ChangeModeLock, 0);
        manager->ResetPowerMeterSettings();
    }
    return 0;
}

int32_t CMiscSyncGram::InitializeAllSettings()
{
    // Valid decides first, so a refusal leaves the manager's flags and defaults untouched.
    const int32_t result = CMiscValidGram::InitializeAllSettings();
    if (result != 0) {
        return result;
    }
    if (ISyncSystemManager* manager = GetSyncSystemManager()) {
        manager->SetPzrFlag(0);
        MiscSyncRestoreSystemDefaults(*manager);
        manager->ClearKeypadTaskFlag();
    }
    return 0;
}

int32_t CMiscSyncGram::ResetSettings()
{
    const int32_t result = CMiscValidGram::ResetSettings();
    if (result != 0) {
        return result;
    }
    if (ISyncSystemManager* manager = GetSyncSystemManager()) {
        // This is the narrowest of the three resets: the general defaults alone, without the
        // network defaults or the keypad flag.
        manager->RestoreGeneralDefaults();
    }
    return 0;
}

int32_t CMiscSyncGram::SetDateMode(uint16_t value)
{
    return PushAcceptedConfig(CMiscValidGram::SetDateMode(value), SyncConfigKey::DateTimeMode, value);
}

int32_t CMiscSyncGram::SetDate()
{
    const int32_t result = CMiscValidGram::SetDate();
    if (result != 0) {
        return result;
    }
    ISyncSystemManager* manager = GetSyncSystemManager();
    // The clock is set from the gram's own fields, read after Valid has accepted them. A clock
    // that refuses gives 922, while a missing manager still gives 0.
    if (manager != nullptr && !manager->SetClock(GetYear(), GetMonth(), GetDay(), GetHour(),
                                                 GetMinute(), GetSecond())) {
        return kMiscSyncClockRefused;
    }
    return 0;
}

int32_t CMiscSyncGram::RunFunction17()
{
    const int32_t result = CMiscValidGram::RunFunction17();
    if (result != 0) {
        return result;
    }
    // The local date and time, the year in full and the month 1 to 12.
    const lumidoc::os::BrokenDownTime now = lumidoc::os::LocalTime(lumidoc::os::WallClockSeconds());
    // The broken-down time counts years from 1900 and months from 0, so a year of 125 and a month
    // of 0 are stored as 2025 and 1.
    SetYear(now.year + 1900);
    SetMonth(now.month + 1);
    SetDay(now.day);
    SetHour(now.hour);
    SetMinute(now.minute);
    SetSecond(now.second);
    return 0;
}

int32_t CMiscSyncGram::StoreLanguage(uint16_t code)
{
    return PushAcceptedConfig(CMiscValidGram::StoreLanguage(code), SyncConfigKey::Language, code);
}

int32_t CMiscSyncGram::SetAlarmSound(uint16_t value)
{
    // The Valid layer ignores a value other than 0 and 1; so does the configuration.
    const int32_t result = CMiscValidGram::SetAlarmSound(value);
    return value <= 1 ? PushAcceptedConfig(result, SyncConfigKey::Alarm, value) : result;
}

int32_t CMiscSyncGram::SetBatteryPowerSave(uint16_t value)
{
    // The configuration receives the converted seconds, not the setting code that Valid stores.
    return PushAcceptedConfig(CMiscValidGram::SetBatteryPowerSave(value), SyncConfigKey::AutoPowerOffTimeBattery,
                              CMiscValidGram::PowerSaveSeconds(value));
}

int32_t CMiscSyncGram::SetAcBrightness(uint16_t value)
{
    // A Valid refusal shows nothing.
    if (CMiscValidGram::SetAcBrightness(value) != 0) {
        return 0;
    }
    // The AC level goes under the BrightnessDc key and the battery level under BrightnessBattery.
    // Both carry the level computed by BrightnessLevel instead of the raw value.
    return PushAcceptedConfig(0, SyncConfigKey::BrightnessDc, CMiscValidGram::BrightnessLevel(value));
}

int32_t CMiscSyncGram::SetBatteryBrightness(uint16_t value)
{
    // As with the AC level, a refusal is answered with 0 and the configuration is not touched, so
    // a caller cannot tell it from success.
    if (CMiscValidGram::SetBatteryBrightness(value) != 0) {
        return 0;
    }
    return PushAcceptedConfig(0, SyncConfigKey::BrightnessBattery, CMiscValidGram::BrightnessLevel(value));
}

int32_t CMiscSyncGram::SetReturnLossMode(uint16_t value)
{
    const int32_t result = CMiscValidGram::SetReturnLossMode(value);
    // A value such as 2 returns the Valid result directly and never reaches the configuration.
    return value <= 1 ? PushAcceptedConfig(result, SyncConfigKey::ReturnLossMode, value) : result;
}

int32_t CMiscSyncGram::SetFunction29(uint16_t value)
{
    // Valid sees the value unchanged, but the configuration holds only 0 or 1: a value of 5 is
    // passed on as 1.
    return PushAcceptedConfig(CMiscValidGram::SetFunction29(value), SyncConfigKey::UsbFunction, value != 0 ? 1 : 0);
}

int32_t CMiscSyncGram::SetFunction30(uint16_t value)
{
    return PushAcceptedConfig(CMiscValidGram::SetFunction30(value), SyncConfigKey::StartupMenu, value);
}

int32_t CMiscSyncGram::SetBacklightOff(uint16_t value)
{
    // The configuration takes 15 for any non-zero value and 0 for zero, so different non-zero
    // settings look the same there.
    return PushAcceptedConfig(CMiscValidGram::SetBacklightOff(value), SyncConfigKey::ScreenSaveTimeBattery,
                              value != 0 ? 15 : 0);
}

int32_t CMiscSyncGram::SetFunction33(uint16_t value)
{
    return PushAcceptedConfig(CMiscValidGram::SetFunction33(value), SyncConfigKey::LabelInputMode, 1);
}

int32_t CMiscSyncGram::SetTouchOperation(uint16_t value)
{
    return PushAcceptedConfig(CMiscValidGram::SetTouchOperation(value), SyncConfigKey::TouchOperationEnable, value);
}

int32_t CMiscSyncGram::SetFunction74(uint16_t value)
{
    return PushAcceptedConfig(CMiscValidGram::SetFunction74(value), SyncConfigKey::LabelDisplay, value);
}
