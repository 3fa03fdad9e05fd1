#include "app/state/SyncSystemManagerAdapter.h"

#include "app/power/PowerManagement.h"
#include "app/startup/StaticObjects.h"
#include "app/startup/SupportTasks.h"
#include "app/state/ProductInformationBlock.h"
#include "measure/PowerMeterData.h"
#include "measure/PowerMonitorData.h"
#include "app/state/SystemManager.h"

#include <cstdio>

namespace {

using SyncConfigSetter = int32_t (CSystemManager::*)(uint16_t);
using SyncConfigGetter = uint16_t (CSystemManager::*)();

struct SyncConfigRow {
    SyncConfigKey key;
    SyncConfigGetter get;
    SyncConfigSetter set;
};

// The CONFIG values kept as 16-bit words.
constexpr SyncConfigRow kSyncConfigRows[] = {
    {SyncConfigKey::AcquisitionSetting, &CSystemManager::GetAcquisitionSetting, &CSystemManager::SetAcquisitionSetting},
    {SyncConfigKey::OptPowerAdjust, &CSystemManager::GetOptPowerAdjust, &CSystemManager::SetOptPowerAdjust},
    {SyncConfigKey::ReturnLossMode, &CSystemManager::GetReturnLossMode, &CSystemManager::SetReturnLossMode},
    {SyncConfigKey::LabelInputMode, &CSystemManager::GetLabelInputMode, &CSystemManager::SetLabelInputMode},
    {SyncConfigKey::TouchOperationEnable, &CSystemManager::GetTouchOperationEnable,
     &CSystemManager::SetTouchOperationEnable},
    {SyncConfigKey::LabelDisplay, &CSystemManager::GetLabelDisplay, &CSystemManager::SetLabelDisplay},
    {SyncConfigKey::FileListLabelDisplay, &CSystemManager::GetFileListLabelDisplay,
     &CSystemManager::SetFileListLabelDisplay},
    {SyncConfigKey::MarkerMode, &CSystemManager::GetMarkerMode, &CSystemManager::SetMarkerMode},
    {SyncConfigKey::UserAssignUtilityKey, &CSystemManager::GetUserAssignUtilityKey,
     &CSystemManager::SetUserAssignUtilityKey},
    {SyncConfigKey::FileListDispType, &CSystemManager::GetFileListDispType, &CSystemManager::SetFileListDispType},
    {SyncConfigKey::FileSizeVisible, &CSystemManager::GetFileSizeVisible, &CSystemManager::SetFileSizeVisible},
    {SyncConfigKey::FileDateVisible, &CSystemManager::GetFileDateVisible, &CSystemManager::SetFileDateVisible},
    {SyncConfigKey::FileDateFormat, &CSystemManager::GetFileDateFormat, &CSystemManager::SetFileDateFormat},
    {SyncConfigKey::FileSortKind, &CSystemManager::GetFileSortKind, &CSystemManager::SetFileSortKind},
    {SyncConfigKey::FileSortDirection, &CSystemManager::GetFileSortDirection, &CSystemManager::SetFileSortDirection},
    {SyncConfigKey::FileTreeView, &CSystemManager::GetFileTreeView, &CSystemManager::SetFileTreeView},
    {SyncConfigKey::FileFreeSpaceVisible, &CSystemManager::GetFileFreeSpaceVisible,
     &CSystemManager::SetFileFreeSpaceVisible},
    {SyncConfigKey::ScaleMode, &CSystemManager::GetScaleMode, &CSystemManager::SetScaleMode},
    {SyncConfigKey::CursorMovementMode, &CSystemManager::GetCursorMovementMode, &CSystemManager::SetCursorMovementMode},
    {SyncConfigKey::DigitNumberOfDistanceDisplay, &CSystemManager::GetDigitNumberOfDistanceDisplay,
     &CSystemManager::SetDigitNumberOfDistanceDisplay},
    {SyncConfigKey::DigitNumberOfDecibelDisplay, &CSystemManager::GetDigitNumberOfDecibelDisplay,
     &CSystemManager::SetDigitNumberOfDecibelDisplay},
    {SyncConfigKey::IsApproximateLineDisplayOn, &CSystemManager::GetIsApproximateLineDisplayOn,
     &CSystemManager::SetIsApproximateLineDisplayOn},
    {SyncConfigKey::Is2ndCursorDisplayOn, &CSystemManager::GetIs2ndCursorDisplayOn,
     &CSystemManager::SetIs2ndCursorDisplayOn},
    {SyncConfigKey::IsMarkerInfoDisplayOn, &CSystemManager::GetIsMarkerInfoDisplayOn,
     &CSystemManager::SetIsMarkerInfoDisplayOn},
    {SyncConfigKey::Color, &CSystemManager::GetColor, &CSystemManager::SetColor},
    {SyncConfigKey::IsCursorDecibelOn, &CSystemManager::GetIsCursorDecibelOn, &CSystemManager::SetIsCursorDecibelOn},
    {SyncConfigKey::IsEventAutoZoomOn, &CSystemManager::GetIsEventAutoZoomOn, &CSystemManager::SetIsEventAutoZoomOn},
    {SyncConfigKey::IsScaleDisplayOn, &CSystemManager::GetIsScaleDisplayOn, &CSystemManager::SetIsScaleDisplayOn},
    {SyncConfigKey::WaveformExpand, &CSystemManager::GetWaveformExpand, &CSystemManager::SetWaveformExpand},
};

const SyncConfigRow* FindSyncConfigRow(SyncConfigKey key)
{
    for (const SyncConfigRow& row : kSyncConfigRows) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

int32_t CSyncSystemManagerAdapter::SetConfigValue(SyncConfigKey key, int32_t value)
{
    CSystemManager& manager = GetSystemManager();
    if (const SyncConfigRow* row = FindSyncConfigRow(key)) {
        return (manager.*(row->set))(static_cast<uint16_t>(value));
    }
    switch (key) {
    case SyncConfigKey::DateTimeMode:
        return manager.SetDateTimeMode(value);
    case SyncConfigKey::Language:
        return manager.SetLanguage(static_cast<uint32_t>(value));
    case SyncConfigKey::Alarm:
        return manager.SetAlarm(value);
    case SyncConfigKey::AutoPowerOffTimeBattery:
        return manager.SetAutoPowerOffTimeBattery(value);
    case SyncConfigKey::BrightnessDc:
        return manager.SetBrightnessDc(value);
    case SyncConfigKey::BrightnessBattery:
        return manager.SetBrightnessBattery(value);
    case SyncConfigKey::UsbFunction:
        return manager.SetUsbFunction(value);
    case SyncConfigKey::StartupMenu:
        return manager.SetStartupMenu(value);
    case SyncConfigKey::ScreenSaveTimeBattery:
        return manager.SetScreenSaveTimeBattery(value);
    case SyncConfigKey::LightSourceLock:
        return manager.SetLightSourceLock(value);
    case SyncConfigKey::ChangeModeLock:
        return manager.SetChangeModeLock(value);
    default:
        return 0;
    }
}

int32_t CSyncSystemManagerAdapter::GetConfigValue(SyncConfigKey key)
{
    CSystemManager& manager = GetSystemManager();
    if (const SyncConfigRow* row = FindSyncConfigRow(key)) {
        return (manager.*(row->get))();
    }
    switch (key) {
    case SyncConfigKey::DateTimeMode:
        return manager.GetDateTimeMode();
    case SyncConfigKey::Language:
        return manager.GetLanguage();
    case SyncConfigKey::Alarm:
        return manager.GetAlarm();
    case SyncConfigKey::AutoPowerOffTimeBattery:
        return manager.GetAutoPowerOffTimeBattery();
    case SyncConfigKey::BrightnessDc:
        return manager.GetBrightnessDc();
    case SyncConfigKey::BrightnessBattery:
        return manager.GetBrightnessBattery();
    case SyncConfigKey::UsbFunction:
        return manager.GetUsbFunction();
    case SyncConfigKey::StartupMenu:
        return manager.GetStartupMenu();
    case SyncConfigKey::ScreenSaveTimeBattery:
        return manager.GetScreenSaveTimeBattery();
    case SyncConfigKey::LightSourceLock:
        return manager.GetLightSourceLock();
    case SyncConfigKey::ChangeModeLock:
        return manager.GetChangeModeLock();
    default:
        return 0;
    }
}

void CSyncSystemManagerAdapter::SetSecurityPins(const char* pin)
{
    GetSystemManager().SetPin(pin);
    GetSystemManager().SetAdminPin(pin);
}

void CSyncSystemManagerAdapter::SetProductModeFlag(bool on) { GetSystemManager().SetProductTransientFlag(on ? 1 : 0); }

void CSyncSystemManagerAdapter::SetSystemText(SyncSystemText key, const char* text)
{
    CSystemManager& manager = GetSystemManager();
    switch (key) {
    case SyncSystemText::Model:
        manager.SetModel(text);
        break;
    case SyncSystemText::Serial:
        manager.SetSerial(text);
        break;
    case SyncSystemText::Language:
        manager.SetLanguageRegion(text);
        break;
    case SyncSystemText::PowerCode:
        manager.SetPowerCode(text);
        break;
    case SyncSystemText::MacAddress:
        manager.SetMacAddress(text);
        break;
    }
}

void CSyncSystemManagerAdapter::SetSpecial(int32_t value) { GetSystemManager().SetSpecial(value); }
void CSyncSystemManagerAdapter::WriteSystemIni() { GetSystemManager().SaveSystemInformation(); }
void CSyncSystemManagerAdapter::ReloadSystemIni() { GetSystemManager().ReloadSystemInformation(); }
void CSyncSystemManagerAdapter::SetFlowControl(int32_t value) { GetSystemManager().SetFlowControl(value); }

void CSyncSystemManagerAdapter::SetPzrFlag(int32_t value)
{
    CProductInformationBlock& product = GetProductInformationBlock();
    product.SetMakerFlag(value);
    product.Save();
}

void CSyncSystemManagerAdapter::SetMonitorState(int32_t value)
{
    GetSystemManager().SetMonitorState(static_cast<uint8_t>(value != 0 ? 1 : 0));
}

void CSyncSystemManagerAdapter::SetWriteCount(uint16_t index, int32_t value)
{
    GetSystemManager().SetWriteCount(index, value);
}

void CSyncSystemManagerAdapter::SetUsbIdentityFlag(bool on) { usbIdentityFlag = on; }

bool CSyncSystemManagerAdapter::IsAcAdapterConnected() { return ::IsAcAdapterConnected() != 0; }

void CSyncSystemManagerAdapter::GetBatteryVoltageText(char* buffer, size_t size)
{
    if (buffer != nullptr && size > 0) {
        std::snprintf(buffer, size, "%s", ::GetBatteryVoltageText());
    }
}

void CSyncSystemManagerAdapter::SetFirstFlag() { GetSystemManager().MarkReady(); }
void CSyncSystemManagerAdapter::RestoreGeneralDefaults() { GetSystemManager().ResetUserSettings(); }
void CSyncSystemManagerAdapter::RestoreNetworkDefaults() { GetSystemManager().ResetNetworkSettings(); }

bool CSyncSystemManagerAdapter::SetClock(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                         int32_t second)
{
    return GetSystemManager().SetDateTime(year, month, day, hour, minute, second) == 0;
}

// The keypad task keeps no flag that the Misc area would clear.
void CSyncSystemManagerAdapter::ClearKeypadTaskFlag() {}

void CSyncSystemManagerAdapter::ResetPowerMeterSettings()
{
    GetPowerMeterData().ResetSettings();
    GetPowerMonitorData().Reset();
}

void CSyncSystemManagerAdapter::SetNetworkState(bool on) { GetSystemManager().SetNetworkState(on); }
void CSyncSystemManagerAdapter::SetDhcp(bool on) { GetSystemManager().SetDhcp(on); }
void CSyncSystemManagerAdapter::SetControlUserName(const char* text) { GetSystemManager().SetUserName(text); }
void CSyncSystemManagerAdapter::SetControlPassword(const char* text) { GetSystemManager().SetPassword(text); }
void CSyncSystemManagerAdapter::SetControlTimeout(int32_t seconds) { GetSystemManager().SetControlTimeout(seconds); }
void CSyncSystemManagerAdapter::SetNetworkFunction22(bool on) { GetSystemManager().SetNetworkFunction22Flag(on); }

void CSyncSystemManagerAdapter::SetUpnpEnabled(bool on, bool alsoUpnpContainer)
{
    GetSystemManager().SetUpnpEnable(on, alsoUpnpContainer);
}

void CSyncSystemManagerAdapter::SetNetworkAddress(SyncNetworkAddress which, const uint8_t (&octets)[4])
{
    CSystemManager& manager = GetSystemManager();
    switch (which) {
    case SyncNetworkAddress::IpAddress:
        manager.SetIpAddress(octets[0], octets[1], octets[2], octets[3]);
        break;
    case SyncNetworkAddress::NetMask:
        manager.SetNetMask(octets[0], octets[1], octets[2], octets[3]);
        break;
    case SyncNetworkAddress::Gateway:
        manager.SetGateway(octets[0], octets[1], octets[2], octets[3]);
        break;
    }
}

int32_t CSyncSystemManagerAdapter::GetNetworkState() { return GetSystemManager().GetNetworkState() ? 1 : 0; }
int32_t CSyncSystemManagerAdapter::GetNetworkLinkState() { return GetSystemManager().GetNetworkLinkState(); }
int32_t CSyncSystemManagerAdapter::GetDhcp() { return GetSystemManager().GetDhcp() ? 1 : 0; }

void CSyncSystemManagerAdapter::GetNetworkAddress(SyncNetworkAddress which, uint8_t (&octets)[4])
{
    CSystemManager& manager = GetSystemManager();
    switch (which) {
    case SyncNetworkAddress::IpAddress:
        manager.GetIpAddress(octets[0], octets[1], octets[2], octets[3]);
        break;
    case SyncNetworkAddress::NetMask:
        manager.GetNetMask(octets[0], octets[1], octets[2], octets[3]);
        break;
    case SyncNetworkAddress::Gateway:
        manager.GetGateway(octets[0], octets[1], octets[2], octets[3]);
        break;
    }
}

void CSyncSystemManagerAdapter::GetControlUserName(char* buffer, size_t size)
{
    GetSystemManager().GetUserName(buffer, static_cast<uint32_t>(size));
}

void CSyncSystemManagerAdapter::GetControlPassword(char* buffer, size_t size)
{
    GetSystemManager().GetPassword(buffer, static_cast<uint32_t>(size));
}

int32_t CSyncSystemManagerAdapter::GetControlTimeout() { return GetSystemManager().GetControlTimeout(); }
int32_t CSyncSystemManagerAdapter::GetUpnpEnabled() { return GetSystemManager().GetUpnpEnable() ? 1 : 0; }

CSyncSystemManagerAdapter& GetSyncSystemManagerAdapter()
{
    static auto* adapter = new CSyncSystemManagerAdapter;
    return *adapter;
}
