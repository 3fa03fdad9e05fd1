#pragma once
// CONFIG.INI: the user's preferences of the instrument (acquisition, analysis,
// display and file-list options, language, power and backlight, USB function,
// network and remote-control settings, security PINs and locks). Every value
// is held in a field of its own; LoadFrom reads them all in one pass (a
// missing key takes the held value as its default), SaveTo writes them all
// back. A setter that changes a value marks the block modified; the mark stays
// until the next Load, so every save-if-modified after a change writes the
// file. The file holds the network password and the PINs: it is written with
// owner-only access through a temporary file beside it, and no value of it is
// traced.

#include "platform/util/KeyFile.h"

#include <bitset>
#include <cstddef>
#include <cstdint>

// The held values, in the order of the keys in the file. Integers are 32-bit;
// on/off values are bytes holding 0 or 1; texts are fixed arrays.
struct ConfigInformationValues {
    // [Acquisition]
    int32_t acquisitionSetting = 0;
    int32_t optPowerAdjust = 0;
    // [Analysis]
    int32_t distanceUnit = 0;
    int32_t totalLossMode = 0;
    int32_t totalReturnLossMode = 0;
    // [Display]
    int32_t scaleMode = 0;
    int32_t cursorMovementMode = 0;
    int32_t waveformDrawingType = 0;
    int32_t cursorDrawingType = 0;
    int32_t is2ndCursorDisplayOn = 0;
    int32_t isApproximateLineDisplayOn = 0;
    int32_t isOverViewDisplayOn = 0;
    int32_t isMarkerInfoDisplayOn = 0;
    int32_t isCursorDecibelOn = 0;
    int32_t digitNumberOfDecibelDisplay = 2;
    int32_t digitNumberOfDistanceDisplay = 4;
    int32_t color = 0;
    int32_t isEventAutoZoomOn = 0;
    int32_t isScaleDisplayOn = 0;
    int32_t waveformExpand = 0;
    // [Menu]
    int32_t markerMode = 0;
    int32_t userAssignUtilityKey = 13;
    int32_t fileListDispType = 0;
    int32_t fileSizeVisible = 0;
    int32_t fileDateVisible = 0;
    int32_t fileDateFormat = 0;
    int32_t fileSortKind = 0;
    int32_t fileSortDirection = 0;
    int32_t fileTreeView = 0;
    int32_t fileFreeSpaceVisible = 1;
    // [Misc]
    int32_t language = 1;
    int32_t dateTimeMode = 0;
    int32_t returnLossMode = 0;
    int32_t labelInputMode = 1;
    int32_t alarm = 0;
    int32_t screenSaveTimeBattery = 0;
    int32_t autoPowerOffTimeBattery = 0;
    int32_t brightnessDc = 0;
    int32_t brightnessBattery = 0;
    int32_t usbFunction = 0;
    int32_t startupMenu = 0;
    int32_t labelDisplay = 0;
    int32_t touchOperationEnable = 1;
    int32_t fileListLabelDisplay = 0;
    // [Network]
    char hostName[30] = {};
    uint8_t networkState = 0;
    char username[30] = {};
    char password[30] = {};
    int32_t controlTimeout = 0;
    uint8_t tcpIpDhcp = 0;
    char tcpIpIpAddr[40] = {};
    char tcpIpNetMask[30] = {};
    char tcpIpGateWay[30] = {};
    uint8_t upnpEnable = 0;
    // The remote command server: the address its listener binds, whether
    // "anonymous" may log in, whether the configured user holds the
    // administrator right, whether a client may send the password in the
    // clear instead of the CRAM-MD5 answer.
    char remoteBindAddress[40] = "127.0.0.1";
    uint8_t remoteAnonymous = 0;
    uint8_t remoteAdmin = 0;
    uint8_t remotePlainPassword = 0;
    // The key of the remote screen image's cipher; never traced.
    char screenImagePassword[16] = "417";
};

class CConfigInformationBlock : public lumidoc::util::CKeyFile {
public:
    static constexpr uint32_t kCompanySize = 20;
    static constexpr char kSetupPinDefault[] = "7259";
    static constexpr uint32_t kModelSize = 40;
    static constexpr uint32_t kSerialSize = 30;
    static constexpr uint32_t kVersionSize = 30;
    static constexpr uint32_t kBuildDateSize = 30;
    static constexpr uint32_t kPinSize = 50;

    CConfigInformationBlock() = default;

    // The identity the system manager sets before each load; written as the
    // [Header] keys by SaveTo. A value that differs from the held one (texts
    // compared over the field width) marks the block modified; a text too long
    // for its field is not taken.
    void SetHeaderCompany(const char* text);
    void SetHeaderModel(const char* text);
    void SetHeaderSpecial(int32_t value);
    void SetHeaderSerial(const char* text);
    void SetHeaderVersion(const char* text);
    void SetHeaderBuildDate(const char* text);

    // Setters return 0, except the PIN and lock setters (1: the key store's
    // result). A text setter leaves the field unchanged when the text does not
    // fit (width - 1 characters at most).
    // Preferences passed as 16-bit words (getter, then setter).
    virtual uint16_t GetAcquisitionSetting() { return ConfigWord(values_.acquisitionSetting); }
    virtual int32_t SetAcquisitionSetting(uint16_t value) { return StoreInteger(values_.acquisitionSetting, value); }
    virtual uint16_t GetOptPowerAdjust() { return ConfigWord(values_.optPowerAdjust); }
    virtual int32_t SetOptPowerAdjust(uint16_t value) { return StoreInteger(values_.optPowerAdjust, value); }
    virtual uint16_t GetDistanceUnit() { return ConfigWord(values_.distanceUnit); }
    virtual int32_t SetDistanceUnit(uint16_t value) { return StoreInteger(values_.distanceUnit, value); }
    virtual uint16_t GetTotalLossMode() { return ConfigWord(values_.totalLossMode); }
    virtual int32_t SetTotalLossMode(uint16_t value) { return StoreInteger(values_.totalLossMode, value); }
    virtual uint16_t GetTotalReturnLossMode() { return ConfigWord(values_.totalReturnLossMode); }
    virtual int32_t SetTotalReturnLossMode(uint16_t value) { return StoreInteger(values_.totalReturnLossMode, value); }
    virtual uint16_t GetScaleMode() { return ConfigWord(values_.scaleMode); }
    virtual int32_t SetScaleMode(uint16_t value) { return StoreInteger(values_.scaleMode, value); }
    virtual uint16_t GetCursorMovementMode() { return ConfigWord(values_.cursorMovementMode); }
    virtual int32_t SetCursorMovementMode(uint16_t value) { return StoreInteger(values_.cursorMovementMode, value); }
    virtual uint16_t GetIs2ndCursorDisplayOn() { return ConfigWord(values_.is2ndCursorDisplayOn); }
    virtual int32_t SetIs2ndCursorDisplayOn(uint16_t value)
    {
        return StoreInteger(values_.is2ndCursorDisplayOn, value);
    }
    virtual uint16_t GetIsApproximateLineDisplayOn() { return ConfigWord(values_.isApproximateLineDisplayOn); }
    virtual int32_t SetIsApproximateLineDisplayOn(uint16_t value)
    {
        return StoreInteger(values_.isApproximateLineDisplayOn, value);
    }
    virtual uint16_t GetIsMarkerInfoDisplayOn() { return ConfigWord(values_.isMarkerInfoDisplayOn); }
    virtual int32_t SetIsMarkerInfoDisplayOn(uint16_t value)
    {
        return StoreInteger(values_.isMarkerInfoDisplayOn, value);
    }
    virtual uint16_t GetIsCursorDecibelOn() { return ConfigWord(values_.isCursorDecibelOn); }
    virtual int32_t SetIsCursorDecibelOn(uint16_t value) { return StoreInteger(values_.isCursorDecibelOn, value); }
    virtual uint16_t GetColor() { return ConfigWord(values_.color); }
    virtual int32_t SetColor(uint16_t value) { return StoreInteger(values_.color, value); }
    virtual uint16_t GetIsEventAutoZoomOn() { return ConfigWord(values_.isEventAutoZoomOn); }
    virtual int32_t SetIsEventAutoZoomOn(uint16_t value) { return StoreInteger(values_.isEventAutoZoomOn, value); }
    virtual uint16_t GetIsScaleDisplayOn() { return ConfigWord(values_.isScaleDisplayOn); }
    virtual int32_t SetIsScaleDisplayOn(uint16_t value) { return StoreInteger(values_.isScaleDisplayOn, value); }
    virtual uint16_t GetWaveformExpand() { return ConfigWord(values_.waveformExpand); }
    virtual int32_t SetWaveformExpand(uint16_t value) { return StoreInteger(values_.waveformExpand, value); }
    virtual uint16_t GetDigitNumberOfDecibelDisplay() { return ConfigWord(values_.digitNumberOfDecibelDisplay); }
    virtual int32_t SetDigitNumberOfDecibelDisplay(uint16_t value)
    {
        return StoreInteger(values_.digitNumberOfDecibelDisplay, value);
    }
    virtual uint16_t GetDigitNumberOfDistanceDisplay() { return ConfigWord(values_.digitNumberOfDistanceDisplay); }
    virtual int32_t SetDigitNumberOfDistanceDisplay(uint16_t value)
    {
        return StoreInteger(values_.digitNumberOfDistanceDisplay, value);
    }
    virtual uint16_t GetMarkerMode() { return ConfigWord(values_.markerMode); }
    virtual int32_t SetMarkerMode(uint16_t value) { return StoreInteger(values_.markerMode, value); }
    virtual uint16_t GetUserAssignUtilityKey() { return ConfigWord(values_.userAssignUtilityKey); }
    virtual int32_t SetUserAssignUtilityKey(uint16_t value)
    {
        return StoreInteger(values_.userAssignUtilityKey, value);
    }
    virtual uint16_t GetFileListDispType() { return ConfigWord(values_.fileListDispType); }
    virtual int32_t SetFileListDispType(uint16_t value) { return StoreInteger(values_.fileListDispType, value); }
    virtual uint16_t GetFileSizeVisible() { return ConfigWord(values_.fileSizeVisible); }
    virtual int32_t SetFileSizeVisible(uint16_t value) { return StoreInteger(values_.fileSizeVisible, value); }
    virtual uint16_t GetFileDateVisible() { return ConfigWord(values_.fileDateVisible); }
    virtual int32_t SetFileDateVisible(uint16_t value) { return StoreInteger(values_.fileDateVisible, value); }
    virtual uint16_t GetFileDateFormat() { return ConfigWord(values_.fileDateFormat); }
    virtual int32_t SetFileDateFormat(uint16_t value) { return StoreInteger(values_.fileDateFormat, value); }
    virtual uint16_t GetFileSortKind() { return ConfigWord(values_.fileSortKind); }
    virtual int32_t SetFileSortKind(uint16_t value) { return StoreInteger(values_.fileSortKind, value); }
    virtual uint16_t GetFileSortDirection() { return ConfigWord(values_.fileSortDirection); }
    virtual int32_t SetFileSortDirection(uint16_t value) { return StoreInteger(values_.fileSortDirection, value); }
    virtual uint16_t GetFileTreeView() { return ConfigWord(values_.fileTreeView); }
    virtual int32_t SetFileTreeView(uint16_t value) { return StoreInteger(values_.fileTreeView, value); }
    virtual uint16_t GetFileFreeSpaceVisible() { return ConfigWord(values_.fileFreeSpaceVisible); }
    virtual int32_t SetFileFreeSpaceVisible(uint16_t value)
    {
        return StoreInteger(values_.fileFreeSpaceVisible, value);
    }

    // Misc settings (setter, then getter).
    virtual int32_t SetLanguage(int32_t value) { return StoreInteger(values_.language, value); }
    virtual int32_t GetLanguage() { return values_.language; }
    virtual int32_t SetDateTimeMode(int32_t value) { return StoreInteger(values_.dateTimeMode, value); }
    virtual int32_t GetDateTimeMode() { return values_.dateTimeMode; }
    virtual int32_t SetReturnLossMode(uint16_t value) { return StoreInteger(values_.returnLossMode, value); }
    virtual uint16_t GetReturnLossMode() { return ConfigWord(values_.returnLossMode); }
    virtual int32_t SetLabelInputMode(uint16_t value) { return StoreInteger(values_.labelInputMode, value); }
    virtual uint16_t GetLabelInputMode() { return ConfigWord(values_.labelInputMode); }
    virtual int32_t SetAlarm(int32_t value) { return StoreInteger(values_.alarm, value); }
    virtual int32_t GetAlarm() { return values_.alarm; }
    virtual int32_t SetScreenSaveTimeBattery(int32_t value)
    {
        return StoreInteger(values_.screenSaveTimeBattery, value);
    }
    virtual int32_t GetScreenSaveTimeBattery() { return values_.screenSaveTimeBattery; }
    virtual int32_t SetAutoPowerOffTimeBattery(int32_t value)
    {
        return StoreInteger(values_.autoPowerOffTimeBattery, value);
    }
    virtual int32_t GetAutoPowerOffTimeBattery() { return values_.autoPowerOffTimeBattery; }
    virtual int32_t SetBrightnessDc(int32_t value) { return StoreInteger(values_.brightnessDc, value); }
    virtual int32_t GetBrightnessDc() { return values_.brightnessDc; }
    virtual int32_t SetBrightnessBattery(int32_t value) { return StoreInteger(values_.brightnessBattery, value); }
    virtual int32_t GetBrightnessBattery() { return values_.brightnessBattery; }
    virtual int32_t SetUsbFunction(int32_t value) { return StoreInteger(values_.usbFunction, value); }
    virtual int32_t GetUsbFunction() { return values_.usbFunction; }
    virtual int32_t SetStartupMenu(int32_t value) { return StoreInteger(values_.startupMenu, value); }
    virtual int32_t GetStartupMenu() { return values_.startupMenu; }
    virtual int32_t SetTouchOperationEnable(uint16_t value)
    {
        return StoreInteger(values_.touchOperationEnable, value);
    }
    virtual uint16_t GetTouchOperationEnable() { return ConfigWord(values_.touchOperationEnable); }
    virtual int32_t SetLabelDisplay(uint16_t value) { return StoreInteger(values_.labelDisplay, value); }
    virtual uint16_t GetLabelDisplay() { return ConfigWord(values_.labelDisplay); }
    virtual int32_t SetFileListLabelDisplay(uint16_t value)
    {
        return StoreInteger(values_.fileListLabelDisplay, value);
    }
    virtual uint16_t GetFileListLabelDisplay() { return ConfigWord(values_.fileListLabelDisplay); }

    // Network settings (setter, then getter).
    virtual int32_t SetHostName(const char* text) { return StoreText(values_.hostName, sizeof values_.hostName, text); }
    // Copies the host name into the buffer when it fits; false otherwise.
    virtual bool GetHostName(char* buffer, uint32_t length) { return CopyText(values_.hostName, buffer, length); }
    virtual int32_t SetNetworkState(bool on) { return StoreOnOff(values_.networkState, on); }
    virtual bool GetNetworkState() { return values_.networkState != 0; }
    virtual int32_t SetTcpIpDhcp(bool on) { return StoreOnOff(values_.tcpIpDhcp, on); }
    virtual bool GetTcpIpDhcp() { return values_.tcpIpDhcp != 0; }
    virtual int32_t SetTcpIpIpAddr(const char* text)
    {
        return StoreText(values_.tcpIpIpAddr, sizeof values_.tcpIpIpAddr, text);
    }
    virtual const char* GetTcpIpIpAddr() { return values_.tcpIpIpAddr; }
    virtual int32_t SetTcpIpNetMask(const char* text)
    {
        return StoreText(values_.tcpIpNetMask, sizeof values_.tcpIpNetMask, text);
    }
    virtual const char* GetTcpIpNetMask() { return values_.tcpIpNetMask; }
    virtual int32_t SetTcpIpGateWay(const char* text)
    {
        return StoreText(values_.tcpIpGateWay, sizeof values_.tcpIpGateWay, text);
    }
    virtual const char* GetTcpIpGateWay() { return values_.tcpIpGateWay; }
    virtual int32_t SetUsername(const char* text) { return StoreText(values_.username, sizeof values_.username, text); }
    virtual const char* GetUsername() { return values_.username; }
    virtual int32_t SetPassword(const char* text) { return StoreText(values_.password, sizeof values_.password, text); }
    virtual const char* GetPassword() { return values_.password; }
    virtual int32_t SetControlTimeout(int32_t value) { return StoreInteger(values_.controlTimeout, value); }
    virtual int32_t GetControlTimeout() { return values_.controlTimeout; }
    // The flag behind the Network area's function 22: held in memory only.
    virtual int32_t SetNetworkFunction22Flag(bool on) { return StoreInteger(networkFunction22Flag_, on ? 1 : 0); }
    virtual bool GetNetworkFunction22Flag() { return networkFunction22Flag_ != 0; }
    virtual int32_t SetUpnpEnable(bool on) { return StoreOnOff(values_.upnpEnable, on); }
    virtual bool GetUpnpEnable() { return values_.upnpEnable != 0; }
    virtual int32_t SetRemoteBindAddress(const char* text)
    {
        return StoreText(values_.remoteBindAddress, sizeof values_.remoteBindAddress, text);
    }
    virtual const char* GetRemoteBindAddress() { return values_.remoteBindAddress; }
    virtual int32_t SetRemoteAnonymous(bool on) { return StoreOnOff(values_.remoteAnonymous, on); }
    virtual bool GetRemoteAnonymous() { return values_.remoteAnonymous != 0; }
    virtual int32_t SetRemoteAdmin(bool on) { return StoreOnOff(values_.remoteAdmin, on); }
    virtual bool GetRemoteAdmin() { return values_.remoteAdmin != 0; }
    virtual int32_t SetRemotePlainPassword(bool on) { return StoreOnOff(values_.remotePlainPassword, on); }
    virtual bool GetRemotePlainPassword() { return values_.remotePlainPassword != 0; }
    virtual const char* GetScreenImagePassword() { return values_.screenImagePassword; }

    // [SECURITY]: each setter also stores its key in the document at once. A
    // PIN keeps at most 49 characters.
    virtual int32_t SetPin(const char* text) { return StorePin("PIN", pin_, text); }
    virtual const char* GetPin() { return pin_; }
    virtual int32_t SetAdminPin(const char* text) { return StorePin("ADMINPIN", adminPin_, text); }
    virtual const char* GetAdminPin() { return adminPin_; }
    // SETUPPIN: what SETup:INITialize gives to PIN and ADMINPIN, the
    // instrument's four digits when missing or empty; read only, never traced.
    virtual const char* GetSetupPin() { return setupPin_[0] != '\0' ? setupPin_ : kSetupPinDefault; }
    virtual int32_t GetLightSourceLock() { return lightSourceLock_; }
    virtual int32_t SetLightSourceLock(int32_t value) { return StoreLock("LIGHTSOURCELOCK", lightSourceLock_, value); }
    virtual int32_t GetChangeModeLock() { return changeModeLock_; }
    virtual int32_t SetChangeModeLock(int32_t value) { return StoreLock("CHANGEMODELOCK", changeModeLock_, value); }

    // Reads the file (a missing key takes the held value, and a missing PIN a
    // factory PIN of four random digits drawn once). False when the file could
    // not be read; false at once, every value kept, when [Header] Company is
    // not "QUENTARA" or, for a file that was read, Model begins neither with
    // "KM5510" nor with "UNKNOWN_MODEL".
    virtual bool LoadFrom(const char* path);
    // LoadFrom the stored path; a failed load marks the block modified, a
    // successful one clears the mark.
    bool Load() override;
    // Writes the header fields and every value into the document in file
    // order and saves it to the path; the [SECURITY] keys as they stand.
    virtual bool SaveTo(const char* path);
    // A settings file (CFG) of the instrument, which a remote client can
    // read and write: it holds the header and every value but the
    // remote-control account (Username, Password, the Remote* keys and the
    // screen picture's key); no [SECURITY] key, no key this program does not
    // know.
    virtual bool SaveSettingsTo(const char* path);
    // Takes the values of a settings file but the account's (a key the file
    // lacks keeps the held value); the account, [SECURITY] and the document
    // stay as they are. False, nothing taken, as LoadFrom refuses a file.
    virtual bool LoadSettingsFrom(const char* path);
    // SaveTo the stored path when the block is marked modified, else true.
    virtual bool SaveIfModified();

private:
    static uint16_t ConfigWord(int32_t value) { return static_cast<uint16_t>(value); }
    int32_t StoreInteger(int32_t& field, int32_t value);
    int32_t StoreOnOff(uint8_t& field, bool on);
    int32_t StoreText(char* field, uint32_t width, const char* text);
    int32_t StorePin(const char* key, char* field, const char* text);
    int32_t StoreLock(const char* key, int32_t& field, int32_t value);
    // Reads a [SECURITY] PIN into its field, creating a missing key with the
    // factory PIN.
    void LoadPin(const char* key, char* field);
    bool HasFactoryPin();
    // Text keys of the file the program could not take (too long for their
    // field): saved back as the user wrote them until a setter replaces them.
    void KeepUnusableText(size_t keyIndex);
    void ReplaceKeptText(const char* field);
    // The header fields and the values into the document, in file order;
    // the account's only withAccount.
    void WriteKeys(bool withAccount);

    uint8_t modified_ = 0;
    std::bitset<64> keptAsWritten_;
    std::bitset<64> reported_;
    char company_[kCompanySize] = {};
    char model_[kModelSize] = {};
    int32_t special_ = 0;
    char serial_[kSerialSize] = {};
    char version_[kVersionSize] = {};
    char buildDate_[kBuildDateSize] = {};
    ConfigInformationValues values_;
    int32_t networkFunction22Flag_ = 0;
    char pin_[kPinSize] = {};
    char adminPin_[kPinSize] = {};
    char setupPin_[kPinSize] = {};
    int32_t lightSourceLock_ = 0;
    int32_t changeModeLock_ = 0;
    char factoryPin_[5] = {}; // four digits, drawn when first needed
};
