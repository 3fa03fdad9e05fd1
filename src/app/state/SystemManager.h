#pragma once
// The instrument-wide state: identity (maker, model, special version, serial,
// firmware version), language region and display language, the user
// preferences of CONFIG.INI, the network and remote-control settings and a
// few run-time values. Behind it stand the SYSTEM.INI, CONFIG and PRODUCT.INI
// blocks; the manager adds defaults, the language rules, code pages, the
// identity text and the side effects of a changed setting on power
// management, sound, fonts, network control and the USB task.
//
// Start-up loads the manager before any task runs. Afterwards the SYSTEM.INI
// and CONFIG words are set on the synchronisation task and read on every
// task (a measured trace's file, *IDN?): the identity texts and the
// synchronisation adapter hold SystemLock() around them. The network
// password is for local callers only and is never traced.

#include "app/state/ConfigInformationBlock.h"

#include <atomic>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class CGramOfUpnp;
class CProductInformationBlock;
class CSystemInformationBlock;
class CTaskOfUsbDriverDelayExecuteTask;
class IPowerManager;
class NetworkControl;

// What the manager acts on. The default manager uses the process's objects.
struct SystemManagerParts {
    CSystemInformationBlock* system = nullptr;
    CProductInformationBlock* product = nullptr;
    IPowerManager* power = nullptr;
    NetworkControl* network = nullptr;
    CTaskOfUsbDriverDelayExecuteTask* usb = nullptr;
};

// Loads the fonts of a display language; the widget toolkit installs it.
using LanguageFontLoader = void (*)(int32_t languageCode);
void SetLanguageFontLoader(LanguageFontLoader loader);

class CSystemManager {
public:
    static constexpr size_t kIdentityTextSize = 160;
    static constexpr size_t kBuildDateSize = 30;

    // Over the process's SYSTEM.INI and PRODUCT.INI blocks, the power
    // manager, the network control and the USB task object.
    CSystemManager();
    explicit CSystemManager(const SystemManagerParts& parts);
    virtual ~CSystemManager();
    CSystemManager(const CSystemManager&) = delete;
    CSystemManager& operator=(const CSystemManager&) = delete;

    virtual int32_t Prepare() { return 0; }
    virtual void ApplyAllSettings();
    virtual void ApplyUserSettings();
    virtual void ApplyNetworkSettings();
    virtual void SetUserDefaults();
    virtual void SetNetworkDefaults();
    virtual void ResetUserSettings();
    virtual void ResetNetworkSettings();
    // A settings file (CFG), which a remote client can read: the user
    // preferences and the network settings, never the remote-control
    // account (CConfigInformationBlock::SaveSettingsTo).
    virtual bool SaveConfigTo(const char* path);
    virtual bool SaveConfigIfModified();
    // Header values, defaults, load, apply; true when the file was read and
    // its header accepted. A settings file (LoadConfigFrom) never changes the
    // account, [SECURITY] or the Remote* keys; CONFIG.INI (LoadConfig) sets
    // them all.
    virtual bool LoadConfigFrom(const char* path);
    virtual bool LoadConfig();

    // The CONFIG values from [Acquisition] "Setting" to [Menu]
    // "FileFreeSpaceVisible", getter first.
    virtual uint16_t GetAcquisitionSetting() { return config_->GetAcquisitionSetting(); }
    virtual int32_t SetAcquisitionSetting(uint16_t value) { return config_->SetAcquisitionSetting(value); }
    virtual uint16_t GetOptPowerAdjust() { return config_->GetOptPowerAdjust(); }
    virtual int32_t SetOptPowerAdjust(uint16_t value) { return config_->SetOptPowerAdjust(value); }
    virtual uint16_t GetDistanceUnit() { return config_->GetDistanceUnit(); }
    virtual int32_t SetDistanceUnit(uint16_t value) { return config_->SetDistanceUnit(value); }
    virtual uint16_t GetTotalLossMode() { return config_->GetTotalLossMode(); }
    virtual int32_t SetTotalLossMode(uint16_t value) { return config_->SetTotalLossMode(value); }
    virtual uint16_t GetTotalReturnLossMode() { return config_->GetTotalReturnLossMode(); }
    virtual int32_t SetTotalReturnLossMode(uint16_t value) { return config_->SetTotalReturnLossMode(value); }
    virtual uint16_t GetScaleMode() { return config_->GetScaleMode(); }
    virtual int32_t SetScaleMode(uint16_t value) { return config_->SetScaleMode(value); }
    virtual uint16_t GetCursorMovementMode() { return config_->GetCursorMovementMode(); }
    virtual int32_t SetCursorMovementMode(uint16_t value) { return config_->SetCursorMovementMode(value); }
    virtual uint16_t GetIs2ndCursorDisplayOn() { return config_->GetIs2ndCursorDisplayOn(); }
    virtual int32_t SetIs2ndCursorDisplayOn(uint16_t value) { return config_->SetIs2ndCursorDisplayOn(value); }
    virtual uint16_t GetIsApproximateLineDisplayOn() { return config_->GetIsApproximateLineDisplayOn(); }
    virtual int32_t SetIsApproximateLineDisplayOn(uint16_t value)
    {
        return config_->SetIsApproximateLineDisplayOn(value);
    }
    virtual uint16_t GetIsMarkerInfoDisplayOn() { return config_->GetIsMarkerInfoDisplayOn(); }
    virtual int32_t SetIsMarkerInfoDisplayOn(uint16_t value) { return config_->SetIsMarkerInfoDisplayOn(value); }
    virtual uint16_t GetIsCursorDecibelOn() { return config_->GetIsCursorDecibelOn(); }
    virtual int32_t SetIsCursorDecibelOn(uint16_t value) { return config_->SetIsCursorDecibelOn(value); }
    virtual uint16_t GetColor() { return config_->GetColor(); }
    virtual int32_t SetColor(uint16_t value) { return config_->SetColor(value); }
    virtual uint16_t GetIsEventAutoZoomOn() { return config_->GetIsEventAutoZoomOn(); }
    virtual int32_t SetIsEventAutoZoomOn(uint16_t value) { return config_->SetIsEventAutoZoomOn(value); }
    virtual uint16_t GetIsScaleDisplayOn() { return config_->GetIsScaleDisplayOn(); }
    virtual int32_t SetIsScaleDisplayOn(uint16_t value) { return config_->SetIsScaleDisplayOn(value); }
    virtual uint16_t GetWaveformExpand() { return config_->GetWaveformExpand(); }
    virtual int32_t SetWaveformExpand(uint16_t value) { return config_->SetWaveformExpand(value); }
    virtual uint16_t GetDigitNumberOfDecibelDisplay() { return config_->GetDigitNumberOfDecibelDisplay(); }
    virtual int32_t SetDigitNumberOfDecibelDisplay(uint16_t value)
    {
        return config_->SetDigitNumberOfDecibelDisplay(value);
    }
    virtual uint16_t GetDigitNumberOfDistanceDisplay() { return config_->GetDigitNumberOfDistanceDisplay(); }
    virtual int32_t SetDigitNumberOfDistanceDisplay(uint16_t value)
    {
        return config_->SetDigitNumberOfDistanceDisplay(value);
    }
    virtual uint16_t GetMarkerMode() { return config_->GetMarkerMode(); }
    virtual int32_t SetMarkerMode(uint16_t value) { return config_->SetMarkerMode(value); }
    virtual uint16_t GetUserAssignUtilityKey() { return config_->GetUserAssignUtilityKey(); }
    virtual int32_t SetUserAssignUtilityKey(uint16_t value) { return config_->SetUserAssignUtilityKey(value); }
    virtual uint16_t GetFileListDispType() { return config_->GetFileListDispType(); }
    virtual int32_t SetFileListDispType(uint16_t value) { return config_->SetFileListDispType(value); }
    virtual uint16_t GetFileSizeVisible() { return config_->GetFileSizeVisible(); }
    virtual int32_t SetFileSizeVisible(uint16_t value) { return config_->SetFileSizeVisible(value); }
    virtual uint16_t GetFileDateVisible() { return config_->GetFileDateVisible(); }
    virtual int32_t SetFileDateVisible(uint16_t value) { return config_->SetFileDateVisible(value); }
    virtual uint16_t GetFileDateFormat() { return config_->GetFileDateFormat(); }
    virtual int32_t SetFileDateFormat(uint16_t value) { return config_->SetFileDateFormat(value); }
    virtual uint16_t GetFileSortKind() { return config_->GetFileSortKind(); }
    virtual int32_t SetFileSortKind(uint16_t value) { return config_->SetFileSortKind(value); }
    virtual uint16_t GetFileSortDirection() { return config_->GetFileSortDirection(); }
    virtual int32_t SetFileSortDirection(uint16_t value) { return config_->SetFileSortDirection(value); }
    virtual uint16_t GetFileTreeView() { return config_->GetFileTreeView(); }
    virtual int32_t SetFileTreeView(uint16_t value) { return config_->SetFileTreeView(value); }
    virtual uint16_t GetFileFreeSpaceVisible() { return config_->GetFileFreeSpaceVisible(); }
    virtual int32_t SetFileFreeSpaceVisible(uint16_t value) { return config_->SetFileFreeSpaceVisible(value); }

    // The Windows code page of the language region.
    virtual int32_t GetCodePage();
    // Brings the code into the set the region allows, stores it, loads its
    // fonts and sets the system's language code, code page and text code
    // kind. 0.
    virtual int32_t SetLanguage(uint32_t code);
    virtual int32_t GetLanguage() { return config_->GetLanguage(); }
    // Full year, month 1-12. 0, or -1 when the kernel refuses.
    virtual int32_t SetDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                int32_t second);
    // The current UTC date and time. 0, or -1 when the kernel refuses.
    virtual int32_t GetDateTime(int32_t& year, int32_t& month, int32_t& day, int32_t& hour, int32_t& minute,
                                int32_t& second);
    virtual int32_t SetDateTimeMode(int32_t value) { return config_->SetDateTimeMode(value); }
    virtual int32_t GetDateTimeMode() { return config_->GetDateTimeMode(); }
    virtual int32_t SetReturnLossMode(uint16_t value) { return config_->SetReturnLossMode(value); }
    virtual uint16_t GetReturnLossMode() { return config_->GetReturnLossMode(); }
    virtual int32_t SetLabelInputMode(uint16_t value) { return config_->SetLabelInputMode(value); }
    virtual uint16_t GetLabelInputMode() { return config_->GetLabelInputMode(); }
    // Switches the sound through the sound driver, then stores the value.
    virtual int32_t SetAlarm(int32_t on);
    virtual int32_t GetAlarm() { return config_->GetAlarm(); }
    virtual int32_t SetScreenSaveTimeBattery(int32_t seconds);
    virtual int32_t GetScreenSaveTimeBattery() { return config_->GetScreenSaveTimeBattery(); }
    virtual int32_t SetAutoPowerOffTimeBattery(int32_t seconds);
    virtual int32_t GetAutoPowerOffTimeBattery() { return config_->GetAutoPowerOffTimeBattery(); }
    // Power management gets 0, 2 or 3 as given and 1 for any other level; 3
    // first sets the map entry (3, 2). The level is stored as given.
    virtual int32_t SetBrightnessDc(int32_t level);
    virtual int32_t GetBrightnessDc() { return config_->GetBrightnessDc(); }
    virtual int32_t SetBrightnessBattery(int32_t level);
    virtual int32_t GetBrightnessBattery() { return config_->GetBrightnessBattery(); }
    // Stores the mode, hands it and the two storage roots to the USB task
    // object and raises bit 0x01 of "UsbDriverDeleyExecute". 0.
    virtual int32_t SetUsbFunction(int32_t mode);
    virtual int32_t GetUsbFunction() { return config_->GetUsbFunction(); }
    virtual void MarkReady() { ready_ = 1; }
    virtual int32_t SetStartupMenu(int32_t value) { return config_->SetStartupMenu(value); }
    virtual int32_t GetStartupMenu() { return config_->GetStartupMenu(); }
    virtual int32_t SetTouchOperationEnable(uint16_t value) { return config_->SetTouchOperationEnable(value); }
    virtual uint16_t GetTouchOperationEnable() { return config_->GetTouchOperationEnable(); }
    virtual int32_t SetLabelDisplay(uint16_t value) { return config_->SetLabelDisplay(value); }
    virtual uint16_t GetLabelDisplay() { return config_->GetLabelDisplay(); }
    virtual int32_t SetFileListLabelDisplay(uint16_t value) { return config_->SetFileListLabelDisplay(value); }
    virtual uint16_t GetFileListLabelDisplay() { return config_->GetFileListLabelDisplay(); }

    // Network and remote control.
    virtual int32_t SetHostName(const char* text);
    // Copies the host name when it fits the buffer; false otherwise.
    virtual bool GetHostName(char* buffer, uint32_t length) { return config_->GetHostName(buffer, length); }
    virtual int32_t SetNetworkState(bool on);
    virtual bool GetNetworkState() { return config_->GetNetworkState(); }
    virtual int32_t GetNetworkLinkState();
    virtual int32_t SetDhcp(bool on);
    virtual bool GetDhcp() { return config_->GetTcpIpDhcp(); }
    virtual int32_t SetIpAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
    // With DHCP on, the network control's live octets; otherwise the stored
    // text's (0.0.0.0 when it is not a dotted address). 0.
    virtual int32_t GetIpAddress(uint8_t& a, uint8_t& b, uint8_t& c, uint8_t& d);
    virtual int32_t SetNetMask(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
    virtual int32_t GetNetMask(uint8_t& a, uint8_t& b, uint8_t& c, uint8_t& d);
    virtual int32_t SetGateway(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
    virtual int32_t GetGateway(uint8_t& a, uint8_t& b, uint8_t& c, uint8_t& d);
    // -1, nothing stored, when the text holds a blank; an empty text stores
    // "anonymous".
    virtual int32_t SetUserName(const char* text);
    // Copy at most length - 1 characters, always terminated.
    virtual int32_t GetUserName(char* buffer, uint32_t length);
    virtual int32_t SetPassword(const char* text);
    virtual int32_t GetPassword(char* buffer, uint32_t length);
    virtual int32_t SetControlTimeout(int32_t value);
    virtual int32_t GetControlTimeout() { return config_->GetControlTimeout(); }
    virtual int32_t SetNetworkFunction22Flag(bool on) { return config_->SetNetworkFunction22Flag(on); }
    virtual bool GetNetworkFunction22Flag() { return config_->GetNetworkFunction22Flag(); }
    // With push, also sets the value in the UPnP task's Network gram.
    virtual int32_t SetUpnpEnable(bool on, bool push);
    virtual bool GetUpnpEnable() { return config_->GetUpnpEnable(); }
    virtual void SetUpnpStatus(int32_t value) { upnpStatus_.store(value); }
    virtual int32_t GetUpnpStatus() { return upnpStatus_.load(); }
    virtual void SetUpnpAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
    virtual void GetUpnpAddress(uint8_t& a, uint8_t& b, uint8_t& c, uint8_t& d);

    // PRODUCT.INI.
    virtual int32_t SetFlowControl(int32_t value);
    virtual int32_t GetFlowControl();
    virtual int32_t SetMakerFlag(int32_t value);
    // Reloads PRODUCT.INI, then returns "PZRFLAG".
    virtual int32_t GetMakerFlag();
    // The maker flag when the last PRODUCT.INI load found it, else whether
    // the model is "UNKNOWN_MODEL".
    virtual bool IsMakerMode();
    virtual int32_t SetProductTransientFlag(int32_t value);
    virtual bool IsProductTransientFlagSet();
    // 1: the USB storage is the user folder; otherwise the internal storage.
    virtual void SetUsbStorageSource(uint8_t value) { usbStorageSource_ = value; }
    virtual uint8_t GetUsbStorageSource() { return usbStorageSource_; }

    // CONFIG [SECURITY].
    virtual int32_t SetPin(const char* text) { return config_->SetPin(text); }
    virtual const char* GetPin() { return config_->GetPin(); }
    virtual int32_t SetAdminPin(const char* text) { return config_->SetAdminPin(text); }
    virtual const char* GetAdminPin() { return config_->GetAdminPin(); }
    virtual int32_t GetLightSourceLock() { return config_->GetLightSourceLock(); }
    virtual int32_t SetLightSourceLock(int32_t value) { return config_->SetLightSourceLock(value); }
    virtual int32_t GetChangeModeLock() { return config_->GetChangeModeLock(); }
    virtual int32_t SetChangeModeLock(int32_t value) { return config_->SetChangeModeLock(value); }

    virtual const char* GetFirmwareVersion() { return "1.07"; }
    // The running program's modification time, "%b %d %Y %H:%M:%S" in local
    // time; the previous text (empty at first) when it cannot be read.
    virtual const char* GetBuildDate();

    // SYSTEM.INI.
    virtual int32_t SaveSystemInformation();
    virtual bool ReloadSystemInformation();
    virtual bool WriteSystemFile(const void* bytes, uint32_t length);
    // Reads SYSTEM.INI whole into the buffer of `capacity` bytes; `length`
    // gives its size. False when missing, unreadable or larger than the buffer.
    virtual bool ReadSystemFile(void* buffer, uint32_t capacity, uint32_t& length);
    // "company,model[-Sspecial],serial,Fversion", cut to kIdentityTextSize - 1
    // characters. Composed for each caller: tasks ask at once.
    virtual std::string GetIdentityText();
    // The model with "-S%d" for a non-zero SPECIAL, as the identity names it.
    virtual std::string GetModelCodeText();
    virtual const char* GetCompany();
    virtual bool SetCompany(const char* text);
    virtual const char* GetModel();
    virtual bool SetModel(const char* text);
    virtual int32_t GetSpecial();
    virtual bool SetSpecial(int32_t value);
    virtual const char* GetSerial();
    virtual bool SetSerial(const char* text);
    virtual const char* GetLanguageRegion();
    virtual bool SetLanguageRegion(const char* text);
    virtual const char* GetPowerCode();
    virtual bool SetPowerCode(const char* text);
    virtual const char* GetMacAddress();
    virtual bool SetMacAddress(const char* text);
    virtual bool SetMonitorState(uint8_t on);
    virtual bool IsMonitorStateOn();
    virtual int32_t GetWriteCount(int32_t index);
    virtual bool SetWriteCount(int32_t index, int32_t value);
    virtual bool IsSystemInformationSaved();
    virtual int32_t GetAuxiliaryText(char* buffer);
    virtual int32_t ReservedOperation() { return 0; }
    // Start-up: SYSTEM.INI, a new CONFIG block, PRODUCT.INI, CONFIG.INI in
    // the backup folder (deleted first when discardConfig), then the stored
    // network state to the network control; that call's result.
    virtual int32_t LoadSystemFiles(bool discardConfig);

    // The container whose Network gram SetUpnpEnable pushes to (the UPnP
    // task's); none until set.
    void SetUpnpContainer(CGramOfUpnp* container) { upnpContainer_ = container; }
    CConfigInformationBlock& GetConfigBlock() { return *config_; }
    // Held around a read or write of the SYSTEM.INI and CONFIG words by
    // callers on several tasks; recursive, a leaf (no wait on another task
    // under it).
    std::recursive_mutex& SystemLock() { return systemLock_; }

private:
    int32_t SetBrightness(int32_t level, bool onBattery);
    // Runs the header, defaults (the account's only unless keepAccount),
    // load and apply steps around `load`.
    bool LoadConfigWith(bool (*load)(CConfigInformationBlock&, const char*), const char* path, bool keepAccount);
    // The network defaults but for [Network] "Username", "Password" and the
    // Remote* keys.
    void SetNetworkDefaultsKeepingAccount();

    SystemManagerParts parts_;
    std::unique_ptr<CConfigInformationBlock> config_;
    uint8_t ready_ = 1;
    uint8_t usbStorageSource_ = 0;
    // Written by the UPnP task, read by the menu task.
    std::atomic<int32_t> upnpStatus_{-1};
    std::atomic<uint32_t> upnpAddress_{0}; // a << 24 | b << 16 | c << 8 | d
    int32_t usbEventId_ = 0;
    CGramOfUpnp* upnpContainer_ = nullptr;
    char buildDate_[kBuildDateSize] = {};
    // A SYSTEM.INI read creates a missing key, so reads take it as writes do.
    std::recursive_mutex systemLock_;
};

// The process's SYSTEM.INI and PRODUCT.INI blocks.
CSystemInformationBlock& GetSystemInformationBlock();
CProductInformationBlock& GetProductInformationBlock();

// The one system manager, built on first use; it lives until the process ends.
CSystemManager& GetSystemManager();

// Installs the system manager's answers where the lower libraries ask for
// them (factory mode, product flag and language region; the CONFIG values of
// the Valid grams). Start-up calls it.
void InstallSystemManagerQueries();
