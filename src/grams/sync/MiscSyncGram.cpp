#include "grams/sync/MiscSyncGram.h"

#include "grams/sync/SyncSystemManager.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/kernel/Kernel.h"

#include <mutex>

namespace {

constexpr const char* kMiscSyncFactoryPin = "7259";
constexpr int32_t kMiscSyncClockRefused = 922;

std::mutex miscSyncPinMutex;
std::string miscSyncPin = kMiscSyncFactoryPin;

// Brightness levels 0, 2 and 3 are kept; every other value is level 1.
int32_t MiscSyncBrightness(uint16_t value)
{
    return value == 0 || value == 2 || value == 3 ? value : 1;
}

// The system manager's general defaults, then its network and USB defaults.
void MiscSyncRestoreSystemDefaults(ISyncSystemManager& manager)
{
    manager.SetFirstFlag();
    manager.RestoreGeneralDefaults();
    manager.RestoreNetworkDefaults();
}

} // namespace

std::string CMiscSyncGram::GetSetupDefaultPin()
{
    std::lock_guard lock(miscSyncPinMutex);
    return miscSyncPin;
}

void CMiscSyncGram::SetSetupDefaultPin(std::string_view pin)
{
    std::lock_guard lock(miscSyncPinMutex);
    miscSyncPin = pin.empty() ? std::string(kMiscSyncFactoryPin) : std::string(pin);
}

int32_t CMiscSyncGram::InitializeSetup()
{
    ISyncSystemManager* manager = GetSyncSystemManager();
    if (manager != nullptr) {
        MiscSyncRestoreSystemDefaults(*manager);
    }
    const int32_t result = CMiscBaseGram::InitializeSetup();
    if (result != 0) {
        return result;
    }
    CGram* owner = GetOwner();
    if (owner != nullptr && owner->GetMenuGram() != nullptr) {
        owner->GetMenuGram()->ResetToDefaults();
    }
    if (manager != nullptr) {
        manager->ClearKeypadTaskFlag();
    }
    if (owner != nullptr && owner->GetAcquisitionGram() != nullptr) {
        owner->GetAcquisitionGram()->RestoreFromRomGram(false);
    }
    if (manager != nullptr) {
        manager->SetSecurityPins(GetSetupDefaultPin().c_str());
        manager->SetConfigValue(SyncConfigKey::LightSourceLock, 0);
        manager->SetConfigValue(SyncConfigKey::ChangeModeLock, 0);
        manager->ResetPowerMeterSettings();
    }
    return 0;
}

int32_t CMiscSyncGram::InitializeAllSettings()
{
    const int32_t result = CMiscBaseGram::InitializeAllSettings();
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
    const int32_t result = CMiscBaseGram::ResetSettings();
    if (result != 0) {
        return result;
    }
    if (ISyncSystemManager* manager = GetSyncSystemManager()) {
        manager->RestoreGeneralDefaults();
    }
    return 0;
}

int32_t CMiscSyncGram::SetDateMode(uint16_t value)
{
    return PushAcceptedConfig(CMiscBaseGram::SetDateMode(value), SyncConfigKey::DateTimeMode, value);
}

int32_t CMiscSyncGram::SetDate()
{
    const int32_t result = CMiscBaseGram::SetDate();
    if (result != 0) {
        return result;
    }
    ISyncSystemManager* manager = GetSyncSystemManager();
    if (manager != nullptr && !manager->SetClock(GetDateYear(), GetDateMonth(), GetDateDay(), GetDateHour(),
                                                 GetDateMinute(), GetDateSecond())) {
        return kMiscSyncClockRefused;
    }
    return 0;
}

int32_t CMiscSyncGram::RunFunction17()
{
    const int32_t result = CMiscBaseGram::RunFunction17();
    if (result != 0) {
        return result;
    }
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t weekday = 0;
    OsGetDateTime(&year, &month, &day, &hour, &minute, &second, &weekday);
    SetDateYear(year);
    SetDateMonth(month);
    SetDateDay(day);
    SetDateHour(hour);
    SetDateMinute(minute);
    SetDateSecond(second);
    return 0;
}

int32_t CMiscSyncGram::SetLanguage(uint16_t value)
{
    return PushAcceptedConfig(CMiscBaseGram::SetLanguage(value), SyncConfigKey::Language, value);
}

int32_t CMiscSyncGram::SetAlarmSound(uint16_t value)
{
    return PushAcceptedConfig(CMiscBaseGram::SetAlarmSound(value), SyncConfigKey::Alarm, value);
}

int32_t CMiscSyncGram::SetBatteryPowerSave(uint16_t value)
{
    static constexpr int32_t kSeconds[] = {0, 60, 300, 600, 1800};
    const int32_t seconds = value < 5 ? kSeconds[value] : 0;
    return PushAcceptedConfig(CMiscBaseGram::SetBatteryPowerSave(value), SyncConfigKey::AutoPowerOffTimeBattery,
                              seconds);
}

int32_t CMiscSyncGram::SetAcBrightness(uint16_t value)
{
    // A Valid refusal shows nothing.
    if (CMiscBaseGram::SetAcBrightness(value) != 0) {
        return 0;
    }
    return PushAcceptedConfig(0, SyncConfigKey::BrightnessDc, MiscSyncBrightness(value));
}

int32_t CMiscSyncGram::SetBatteryBrightness(uint16_t value)
{
    if (CMiscBaseGram::SetBatteryBrightness(value) != 0) {
        return 0;
    }
    return PushAcceptedConfig(0, SyncConfigKey::BrightnessBattery, MiscSyncBrightness(value));
}

int32_t CMiscSyncGram::SetRlossMode(uint16_t value)
{
    return PushAcceptedConfig(CMiscBaseGram::SetRlossMode(value), SyncConfigKey::ReturnLossMode, value);
}

int32_t CMiscSyncGram::SetFunction29(uint16_t value)
{
    return PushAcceptedConfig(CMiscBaseGram::SetFunction29(value), SyncConfigKey::UsbFunction, value != 0 ? 1 : 0);
}

int32_t CMiscSyncGram::SetFunction30(uint16_t value)
{
    return PushAcceptedConfig(CMiscBaseGram::SetFunction30(value), SyncConfigKey::StartupMenu, value);
}

int32_t CMiscSyncGram::SetBacklightOff(uint16_t value)
{
    return PushAcceptedConfig(CMiscBaseGram::SetBacklightOff(value), SyncConfigKey::ScreenSaveTimeBattery,
                              value != 0 ? 15 : 0);
}

int32_t CMiscSyncGram::SetFunction33(uint16_t value)
{
    return PushAcceptedConfig(CMiscBaseGram::SetFunction33(value), SyncConfigKey::LabelInputMode, 1);
}

int32_t CMiscSyncGram::SetTouchOperation(uint16_t value)
{
    return PushAcceptedConfig(CMiscBaseGram::SetTouchOperation(value), SyncConfigKey::TouchOperationEnable, value);
}

int32_t CMiscSyncGram::SetFunction74(uint16_t value)
{
    return PushAcceptedConfig(CMiscBaseGram::SetFunction74(value), SyncConfigKey::LabelDisplay, value);
}
