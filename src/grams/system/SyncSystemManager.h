#pragma once
// What the synchronisation kind hands to the system manager, and what the
// Valid grams read of it (SYSTEM.INI and PRODUCT.INI keys, identity and
// version texts, CONFIG values). The system manager belongs to the
// application library above: start-up installs it (it lives until the
// process ends), tests install fakes. Without one nothing is stored, every
// value reads 0 and every text reads empty.

#include <cstddef>
#include <cstdint>
#include <utility>

// The CONFIG values the Sync grams set (and the File validation reads).
enum class SyncConfigKey : uint8_t {
    // [Acquisition]
    AcquisitionSetting,      // "Setting"
    OptPowerAdjust,
    // [Misc]
    DateTimeMode,
    Language,
    Alarm,
    AutoPowerOffTimeBattery, // seconds
    BrightnessDc,
    BrightnessBattery,
    ReturnLossMode,
    UsbFunction,             // also reconfigures the USB function
    StartupMenu,
    ScreenSaveTimeBattery,
    LabelInputMode,
    TouchOperationEnable,
    LabelDisplay,
    FileListLabelDisplay,    // read by File function 33
    // [Menu]
    MarkerMode,
    UserAssignUtilityKey,
    FileListDispType,
    FileSizeVisible,
    FileDateVisible,
    FileDateFormat,
    FileSortKind,
    FileSortDirection,
    FileTreeView,
    FileFreeSpaceVisible,
    // [Display]
    ScaleMode,
    CursorMovementMode,
    DigitNumberOfDistanceDisplay,
    DigitNumberOfDecibelDisplay,
    IsApproximateLineDisplayOn,
    Is2ndCursorDisplayOn,
    IsMarkerInfoDisplayOn,
    Color,
    IsCursorDecibelOn,
    IsEventAutoZoomOn,
    IsScaleDisplayOn,
    WaveformExpand,
    // [Analysis]
    DistanceUnit,
    TotalLossMode,
    TotalReturnLossMode,
    // [SECURITY]
    LightSourceLock,
    ChangeModeLock,
};

// The SYSTEM.INI texts the System area reads and writes.
enum class SyncSystemText : uint8_t {
    Company,    // [SYSTEM] COMPANY
    Model,      // [SYSTEM] MODEL
    Serial,     // [SYSTEM] SERIAL
    Language,   // [SPEC] LANGUAGE
    PowerCode,  // [SPEC] POWERCODE
    MacAddress, // [ETHERNET] MACADDRESS
};

// The texts the system manager composes.
enum class SyncVersionText : uint8_t {
    Identity,   // "%s,%s%s,%s,F%s": company, model, "-S%d" for a non-zero SPECIAL, serial, firmware version
    ModelCode,  // the first model-and-option text
    OptionCode, // the second model-and-option text
    Firmware,   // the firmware version
    Program,    // the version text of the running program
};

// SYSTEM.INI keeps one write counter per flash area that holds it:
// [FLASHROM] WRITECOUNT0 to WRITECOUNT2.
inline constexpr uint16_t kSyncWriteCounterCount = 3;

// The addresses of the Network area.
enum class SyncNetworkAddress : uint8_t {
    IpAddress, // "TcpIpIpAddr"
    NetMask,   // "TcpIpNetMask"
    Gateway,   // "TcpIpGateWay"
};

class ISyncSystemManager {
public:
    // A CONFIG value: stored and marked changed; the setter's result.
    virtual int32_t SetConfigValue(SyncConfigKey key, int32_t value) = 0;
    virtual int32_t GetConfigValue(SyncConfigKey key) = 0;
    // CONFIG [SECURITY] PIN and ADMINPIN set to its SETUPPIN.
    virtual void RestoreSecurityPins() = 0;

    // System area.
    virtual void SetProductModeFlag(bool on) = 0; // held in memory only
    virtual void SetSystemText(SyncSystemText key, const char* text) = 0;
    virtual void SetSpecial(int32_t value) = 0;   // [SYSTEM] SPECIAL
    virtual void WriteSystemIni() = 0;            // to its permanent store
    virtual void ReloadSystemIni() = 0;
    virtual void SetFlowControl(int32_t value) = 0; // PRODUCT.INI, saved
    virtual void SetPzrFlag(int32_t value) = 0;     // PRODUCT.INI, saved
    virtual void SetMonitorState(int32_t value) = 0; // [MONITOR] STATE
    virtual void SetWriteCount(uint16_t index, int32_t value) = 0; // [FLASHROM] WRITECOUNT
    virtual void SetUsbIdentityFlag(bool on) = 0;

    // System area readings. Texts are cut and terminated within size bytes.
    virtual void GetSystemText(SyncSystemText key, char* buffer, size_t size) = 0;
    virtual void GetVersionText(SyncVersionText key, char* buffer, size_t size) = 0;
    virtual int32_t GetSpecial() = 0;
    virtual bool IsMonitorStateOn() = 0;                // [MONITOR] STATE is 1
    virtual int32_t GetWriteCount(uint16_t index) = 0;  // index below kSyncWriteCounterCount
    virtual bool WasSystemIniWritten() = 0;             // the last write to its permanent store succeeded
    virtual int32_t GetFlowControl() = 0;               // PRODUCT.INI, read again from the file
    virtual int32_t GetPzrFlag() = 0;                   // PRODUCT.INI, read again from the file
    virtual bool GetProductModeFlag() = 0;
    virtual bool GetUsbIdentityFlag() = 0;

    // SelfTest and Misc areas.
    virtual bool IsAcAdapterConnected() = 0;
    // The power manager's state code (0 to 5 or 7; 6 for any other state).
    virtual int32_t GetPowerStateCode() = 0;
    // "%2d.%03d" volts, cut and terminated within size bytes.
    virtual void GetBatteryVoltageText(char* buffer, size_t size) = 0;

    // Misc area. The system manager's first flag back to 1.
    virtual void SetFirstFlag() = 0;
    // The general configuration defaults restored and applied.
    virtual void RestoreGeneralDefaults() = 0;
    // The network and USB defaults restored and applied.
    virtual void RestoreNetworkDefaults() = 0;
    // Sets the instrument's clock; false when the clock refuses the time.
    virtual bool SetClock(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                          int32_t second) = 0;
    // Clears the keypad task's flag.
    virtual void ClearKeypadTaskFlag() = 0;
    // The power-meter data and the power-monitor manager back to their defaults.
    virtual void ResetPowerMeterSettings() = 0;

    // Network area: stored, checked values only; the manager keeps them in
    // CONFIG [Network] and never reconfigures the host. The password is never logged.
    virtual void SetNetworkState(bool on) = 0;                 // "State"
    virtual void SetDhcp(bool on) = 0;                         // "TcpIpDhcp"
    virtual void SetControlUserName(const char* text) = 0;     // "Username"
    virtual void SetControlPassword(const char* text) = 0;     // "Password"
    virtual void SetControlTimeout(int32_t seconds) = 0;       // "ControlTimeout"
    virtual void SetNetworkFunction22(bool on) = 0;            // held in memory only
    // "UpnpEnable"; alsoUpnpContainer false leaves the UPnP task's copy alone.
    virtual void SetUpnpEnabled(bool on, bool alsoUpnpContainer) = 0;
    // The UPnP service's status word (0 once the switch is turned on).
    virtual void SetUpnpStatus(int32_t value) = 0;
    virtual void SetNetworkAddress(SyncNetworkAddress which, const uint8_t (&octets)[4]) = 0;

    // Network area reads: the values in force, as the Network Valid gram
    // shows them. Texts are cut to size - 1 characters and terminated; the
    // password is handed to its reader only, never logged.
    virtual int32_t GetNetworkState() = 0;      // "State"
    virtual int32_t GetNetworkLinkState() = 0;  // Network function 1: 1 while the network is usable
    virtual int32_t GetDhcp() = 0;              // "TcpIpDhcp"
    virtual void GetNetworkAddress(SyncNetworkAddress which, uint8_t (&octets)[4]) = 0;
    virtual void GetControlUserName(char* buffer, size_t size) = 0;
    virtual void GetControlPassword(char* buffer, size_t size) = 0;
    virtual int32_t GetControlTimeout() = 0;    // seconds
    virtual int32_t GetUpnpEnabled() = 0;       // "UpnpEnable"

protected:
    ~ISyncSystemManager() = default;
};

// Installs the system manager; null removes it.
void SetSyncSystemManager(ISyncSystemManager* manager);
// The installed manager, or null.
ISyncSystemManager* GetSyncSystemManager();
// CONFIG value through the installed manager; 0 without one.
int32_t ReadSyncConfigValue(SyncConfigKey key);
// A text through the installed manager; the empty text without one. A null
// buffer or a zero size writes nothing.
void ReadSyncSystemText(SyncSystemText key, char* buffer, size_t size);
void ReadSyncVersionText(SyncVersionText key, char* buffer, size_t size);

// read(manager) with the installed manager; without one the value-initialised
// result (0, false).
template <typename Read>
auto ReadFromSyncManager(Read read)
{
    using Result = decltype(read(std::declval<ISyncSystemManager&>()));
    ISyncSystemManager* manager = GetSyncSystemManager();
    return manager != nullptr ? read(*manager) : Result{};
}
// Valid, then push: a non-zero Valid result is returned and nothing is
// pushed; after 0 the value goes to the installed manager and 0 is returned.
int32_t PushAcceptedConfig(int32_t validResult, SyncConfigKey key, int32_t value);

// Runs push(manager) when the store accepted the value (0) and a manager is
// installed; answers the store's result.
template <typename Push>
int32_t PushAcceptedToManager(int32_t stored, Push push)
{
    if (stored != 0) {
        return stored;
    }
    if (ISyncSystemManager* manager = GetSyncSystemManager()) {
        push(*manager);
    }
    return 0;
}
