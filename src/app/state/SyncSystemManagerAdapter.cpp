#include "app/state/SyncSystemManagerAdapter.h"

#include "app/power/PowerManagement.h"
#include "app/startup/StaticObjects.h"
#include "app/startup/SupportTasks.h"
#include "app/state/SystemInformationBlock.h"
#include "app/state/SystemManager.h"
#include "measure/PowerMeterData.h"
#include "measure/PowerMonitorData.h"

#include <cstdio>
#include <string>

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
    {SyncConfigKey::DistanceUnit, &CSystemManager::GetDistanceUnit, &CSystemManager::SetDistanceUnit},
    {SyncConfigKey::TotalLossMode, &CSystemManager::GetTotalLossMode, &CSystemManager::SetTotalLossMode},
    {SyncConfigKey::TotalReturnLossMode, &CSystemManager::GetTotalReturnLossMode,
     &CSystemManager::SetTotalReturnLossMode},
};

// The row of a key in a table of the adapter, or null.
template <typename Row, size_t N, typename Key>
const Row* FindAdapterRow(const Row (&rows)[N], Key key)
{
    for (const Row& row : rows) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

// The SYSTEM.INI texts.
struct SyncTextRow {
    SyncSystemText key;
    const char* (CSystemManager::*get)();
    bool (CSystemManager::*set)(const char*);
};

constexpr SyncTextRow kSyncTextRows[] = {
    {SyncSystemText::Company, &CSystemManager::GetCompany, &CSystemManager::SetCompany},
    {SyncSystemText::Model, &CSystemManager::GetModel, &CSystemManager::SetModel},
    {SyncSystemText::Serial, &CSystemManager::GetSerial, &CSystemManager::SetSerial},
    {SyncSystemText::Language, &CSystemManager::GetLanguageRegion, &CSystemManager::SetLanguageRegion},
    {SyncSystemText::PowerCode, &CSystemManager::GetPowerCode, &CSystemManager::SetPowerCode},
    {SyncSystemText::MacAddress, &CSystemManager::GetMacAddress, &CSystemManager::SetMacAddress},
};

static_assert(kSyncWriteCounterCount == CSystemInformationBlock::kFlashAreas,
              "one write counter per flash area of SYSTEM.INI");

void CopyAdapterText(char* buffer, size_t size, const char* text)
{
    if (buffer != nullptr && size > 0) {
        std::snprintf(buffer, size, "%s", text != nullptr ? text : "");
    }
}

} // namespace

CSystemManager& CSyncSystemManagerAdapter::Manager() const
{
    return manager_ != nullptr ? *manager_ : GetSystemManager();
}

int32_t CSyncSystemManagerAdapter::SetConfigValue(SyncConfigKey key, int32_t value)
{
    const std::lock_guard held(Manager().SystemLock());
    CSystemManager& manager = Manager();
    if (const SyncConfigRow* row = FindAdapterRow(kSyncConfigRows, key)) {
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
    const std::lock_guard held(Manager().SystemLock());
    CSystemManager& manager = Manager();
    if (const SyncConfigRow* row = FindAdapterRow(kSyncConfigRows, key)) {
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

void CSyncSystemManagerAdapter::RestoreSecurityPins()
{
    const char* const pin = Manager().GetConfigBlock().GetSetupPin();
    Manager().SetPin(pin);
    Manager().SetAdminPin(pin);
}

void CSyncSystemManagerAdapter::SetProductModeFlag(bool on) { Manager().SetProductTransientFlag(on ? 1 : 0); }

void CSyncSystemManagerAdapter::SetSystemText(SyncSystemText key, const char* text)
{
    const std::lock_guard held(Manager().SystemLock());
    if (const SyncTextRow* row = FindAdapterRow(kSyncTextRows, key)) {
        (Manager().*(row->set))(text);
    }
}

void CSyncSystemManagerAdapter::SetSpecial(int32_t value)
{
    const std::lock_guard held(Manager().SystemLock());
    Manager().SetSpecial(value);
}

void CSyncSystemManagerAdapter::WriteSystemIni()
{
    const std::lock_guard held(Manager().SystemLock());
    Manager().SaveSystemInformation();
}

void CSyncSystemManagerAdapter::ReloadSystemIni()
{
    const std::lock_guard held(Manager().SystemLock());
    Manager().ReloadSystemInformation();
}
void CSyncSystemManagerAdapter::SetFlowControl(int32_t value) { Manager().SetFlowControl(value); }

void CSyncSystemManagerAdapter::SetPzrFlag(int32_t value) { Manager().SetMakerFlag(value); }

void CSyncSystemManagerAdapter::SetMonitorState(int32_t value)
{
    const std::lock_guard held(Manager().SystemLock());
    Manager().SetMonitorState(static_cast<uint8_t>(value != 0 ? 1 : 0));
}

void CSyncSystemManagerAdapter::SetWriteCount(uint16_t index, int32_t value)
{
    if (index < kSyncWriteCounterCount) {
        Manager().SetWriteCount(index, value);
    }
}

void CSyncSystemManagerAdapter::SetUsbIdentityFlag(bool on) { usbIdentityFlag = on; }

void CSyncSystemManagerAdapter::GetSystemText(SyncSystemText key, char* buffer, size_t size)
{
    const std::lock_guard held(Manager().SystemLock());
    const SyncTextRow* row = FindAdapterRow(kSyncTextRows, key);
    CopyAdapterText(buffer, size, row != nullptr ? (Manager().*(row->get))() : "");
}

// The first model-and-option text is the model as the identity names it
// (with "-S" and a non-zero SPECIAL); the second adds "/" and the power code
// when SYSTEM.INI holds one.
void CSyncSystemManagerAdapter::GetVersionText(SyncVersionText key, char* buffer, size_t size)
{
    CSystemManager& manager = Manager();
    const std::lock_guard held(manager.SystemLock());
    switch (key) {
    case SyncVersionText::Identity:
        CopyAdapterText(buffer, size, manager.GetIdentityText().c_str());
        break;
    case SyncVersionText::ModelCode:
        CopyAdapterText(buffer, size, manager.GetModelCodeText().c_str());
        break;
    case SyncVersionText::OptionCode: {
        const std::string powerCode = manager.GetPowerCode();
        const std::string modelCode = manager.GetModelCodeText();
        if (buffer != nullptr && size > 0) {
            std::snprintf(buffer, size, "%s%s%s", modelCode.c_str(), powerCode.empty() ? "" : "/",
                          powerCode.c_str());
        }
        break;
    }
    case SyncVersionText::Firmware:
        CopyAdapterText(buffer, size, manager.GetFirmwareVersion());
        break;
    case SyncVersionText::Program:
        CopyAdapterText(buffer, size, manager.GetBuildDate());
        break;
    }
}

int32_t CSyncSystemManagerAdapter::GetSpecial() { return Manager().GetSpecial(); }
bool CSyncSystemManagerAdapter::IsMonitorStateOn() { return Manager().IsMonitorStateOn(); }

int32_t CSyncSystemManagerAdapter::GetWriteCount(uint16_t index)
{
    return index < kSyncWriteCounterCount ? Manager().GetWriteCount(index) : 0;
}

bool CSyncSystemManagerAdapter::WasSystemIniWritten() { return Manager().IsSystemInformationSaved(); }
int32_t CSyncSystemManagerAdapter::GetFlowControl() { return Manager().GetFlowControl(); }
int32_t CSyncSystemManagerAdapter::GetPzrFlag() { return Manager().GetMakerFlag(); }
bool CSyncSystemManagerAdapter::GetProductModeFlag() { return Manager().IsProductTransientFlagSet(); }
bool CSyncSystemManagerAdapter::GetUsbIdentityFlag() { return usbIdentityFlag; }

bool CSyncSystemManagerAdapter::IsAcAdapterConnected() { return ::IsAcAdapterConnected() != 0; }
int32_t CSyncSystemManagerAdapter::GetPowerStateCode() { return ::GetPowerStateCode(); }

void CSyncSystemManagerAdapter::GetBatteryVoltageText(char* buffer, size_t size)
{
    if (buffer != nullptr && size > 0) {
        std::snprintf(buffer, size, "%s", ::GetBatteryVoltageText());
    }
}

void CSyncSystemManagerAdapter::SetFirstFlag() { Manager().MarkReady(); }
void CSyncSystemManagerAdapter::RestoreGeneralDefaults() { Manager().ResetUserSettings(); }
void CSyncSystemManagerAdapter::RestoreNetworkDefaults() { Manager().ResetNetworkSettings(); }

bool CSyncSystemManagerAdapter::SetClock(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                         int32_t second)
{
    return Manager().SetDateTime(year, month, day, hour, minute, second) == 0;
}

// The keypad task keeps no flag that the Misc area would clear.
void CSyncSystemManagerAdapter::ClearKeypadTaskFlag() {}

void CSyncSystemManagerAdapter::ResetPowerMeterSettings()
{
    GetPowerMeterData().ResetSettings();
    GetPowerMonitorData().Reset();
}

void CSyncSystemManagerAdapter::SetNetworkState(bool on) { Manager().SetNetworkState(on); }
void CSyncSystemManagerAdapter::SetDhcp(bool on) { Manager().SetDhcp(on); }
void CSyncSystemManagerAdapter::SetControlUserName(const char* text) { Manager().SetUserName(text); }
void CSyncSystemManagerAdapter::SetControlPassword(const char* text) { Manager().SetPassword(text); }
void CSyncSystemManagerAdapter::SetControlTimeout(int32_t seconds) { Manager().SetControlTimeout(seconds); }
void CSyncSystemManagerAdapter::SetNetworkFunction22(bool on) { Manager().SetNetworkFunction22Flag(on); }

void CSyncSystemManagerAdapter::SetUpnpEnabled(bool on, bool alsoUpnpContainer)
{
    Manager().SetUpnpEnable(on, alsoUpnpContainer);
}

void CSyncSystemManagerAdapter::SetUpnpStatus(int32_t value)
{
    Manager().SetUpnpStatus(value);
}

void CSyncSystemManagerAdapter::SetNetworkAddress(SyncNetworkAddress which, const uint8_t (&octets)[4])
{
    CSystemManager& manager = Manager();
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
