/*
 * Joins the stored settings to the parts of the instrument they control. A load puts identity
 * values and defaults into the CONFIG block, reads a file over them and then runs the stored
 * values through the manager's setters, which act on power management, sound and other parts and
 * store the value again. Identity calls pass straight to the SYSTEM.INI block, and the
 * flow-control and maker flags go to the PRODUCT.INI block. LoadSystemFiles ties this together at
 * start-up, and its order matters because the CONFIG defaults depend on the language region in
 * SYSTEM.INI.
 */
#include "app/state/SystemManager.h"

#include "app/peripheral/NetworkControl.h"
#include "app/peripheral/UsbDriverDelayExecuteTask.h"
#include "app/power/IPowerManager.h"
#include "app/power/PowerManager.h"
#include "app/state/ProductInformationBlock.h"
#include "app/state/SystemInformationBlock.h"
#include "platform/drivers/DriverAccessSound.h"
#include "platform/kernel/Kernel.h"
#include "platform/os/Os.h"
#include "platform/status/UserLog.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"
#include "platform/util/PathUtil.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

namespace util = lumidoc::util;

constexpr char kSystemManagerUsbEventName[] = "UsbDriverDeleyExecute";
constexpr uint32_t kSystemManagerUsbRequestBit = 0x01;
// Indexed by a month from 0 to 11. The names are fixed here, so the build date does not follow the
// locale.
constexpr const char* kSystemManagerMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The manager borrows these objects and never deletes them. Asking for the two information blocks
// here also builds them if nothing has used them yet.
SystemManagerParts ProcessSystemManagerParts()
{
    SystemManagerParts parts;
    parts.system = &GetSystemInformationBlock();
    parts.product = &GetProductInformationBlock();
    parts.power = &GetPowerManager();
    parts.network = &GetNetworkControl();
    parts.usb = &GetUsbDriverDelayExecuteTask();
    return parts;
}

// The level power management gets: 0, 2 and 3 as given, 1 for any other.
int32_t SystemBacklightLevel(int32_t level)
{
    // The condition covers the whole chain of comparisons: 2 gives 2, while 1, 5 and -4 all give
    // 1.
    return level == 0 || level == 2 || level == 3 ? level : 1;
}

// CONFIG.INI in the backup folder.
void ComposeConfigPath(char* path, size_t size)
{
    char folder[util::kDirectoryPathSize] = {};
    util::ComposeBackupFolder(folder, sizeof folder);
    // The first save needs the folder; on the instrument it always exists.
    util::MakeDirectoryTree(folder);
    const char* parts[] = {folder, "CONFIG.INI", nullptr};
    util::JoinPath(parts, path, size);
}

// The path is ignored; the parameter is there so that both loaders fit the function pointer
// LoadConfigWith takes. The block loads from its own path, which LoadSystemFiles sets beforehand.
bool LoadConfigFromOwnPath(CConfigInformationBlock& config, const char* /*path*/)
{
    return config.Load();
}

// A settings file: never the account.
bool LoadSettingsFromPath(CConfigInformationBlock& config, const char* path)
{
    return config.LoadSettingsFrom(path);
}

} // namespace

CSystemManager::CSystemManager() : CSystemManager(ProcessSystemManagerParts()) {}

// The parts are used later without null checks, so each one a called method needs must be set and
// must outlive the manager. The CONFIG block is owned and exists from here on.
CSystemManager::CSystemManager(const SystemManagerParts& parts)
    : parts_(parts), config_(std::make_unique<CConfigInformationBlock>())
{
}

CSystemManager::~CSystemManager() = default;

void CSystemManager::ApplyAllSettings()
{
    ApplyUserSettings();
    ApplyNetworkSettings();
}

// Feeds each stored value back through its setter, so a setter must accept being called with what
// is already stored. SetLanguage may store a different code from the one read, since it fits the
// code to the region.
void CSystemManager::ApplyUserSettings()
{
    SetLanguage(static_cast<uint32_t>(config_->GetLanguage()));
    SetDateTimeMode(config_->GetDateTimeMode());
    SetAlarm(config_->GetAlarm());
    SetScreenSaveTimeBattery(config_->GetScreenSaveTimeBattery());
    SetAutoPowerOffTimeBattery(config_->GetAutoPowerOffTimeBattery());
    SetBrightnessDc(config_->GetBrightnessDc());
    SetBrightnessBattery(config_->GetBrightnessBattery());
}

void CSystemManager::SetUserDefaults()
{
    int32_t language = 1;
    // The first display language follows the region's code page: 932 (Japanese) gives 0, 936
    // (Simplified Chinese) 7, 949 (Korean) 8 and 1251 (Cyrillic) 10. Any other page, such as 1252,
    // keeps 1.
    switch (GetCodePage()) {
    case 932:
        language = 0;
        break;
    case 936:
        language = 7;
        break;
    case 949:
        language = 8;
        break;
    case 1251:
        language = 10;
        break;
    default:
        break;
    }
    // Writes to the block directly and not through the manager's setters, so sound, backlight and
    // power timers stay as they are until ApplyUserSettings runs. LoadConfigWith relies on this to
    // read the file before anything is applied.
    CConfigInformationBlock& config = *config_;
    config.SetLanguage(language);
    config.SetDateTimeMode(0);
    config.SetAlarm(1);
    config.SetScreenSaveTimeBattery(0);
    config.SetAutoPowerOffTimeBattery(0);
    config.SetBrightnessDc(0);
    config.SetBrightnessBattery(1);
    config.SetAcquisitionSetting(0);
    config.SetOptPowerAdjust(0);
    config.SetDistanceUnit(0);
    config.SetTotalLossMode(0);
    config.SetTotalReturnLossMode(0);
    config.SetScaleMode(0);
    config.SetCursorMovementMode(0);
    config.SetIs2ndCursorDisplayOn(0);
    config.SetIsApproximateLineDisplayOn(0);
    config.SetIsMarkerInfoDisplayOn(0);
    config.SetIsCursorDecibelOn(0);
    config.SetIsEventAutoZoomOn(0);
    config.SetIsScaleDisplayOn(0);
    config.SetWaveformExpand(0);
    UserLogTrace(0, 87);
    config.SetColor(0);
    config.SetMarkerMode(0);
    config.SetUserAssignUtilityKey(13);
    config.SetFileListDispType(0);
    config.SetFileSizeVisible(1);
    config.SetFileDateVisible(1);
    config.SetFileDateFormat(1);
    config.SetFileSortKind(0);
    config.SetFileSortDirection(1);
    config.SetFileTreeView(1);
    config.SetFileFreeSpaceVisible(1);
    config.SetStartupMenu(0);
    config.SetTouchOperationEnable(1);
    config.SetLabelDisplay(0);
}

void CSystemManager::ResetUserSettings()
{
    SetUserDefaults();
    ApplyUserSettings();
}

// The remote-control account and the remote settings stay: a reset sent over
// the remote port must not shut its own user and every other one out.
void CSystemManager::ResetNetworkSettings()
{
    SetNetworkDefaultsKeepingAccount();
    ApplyNetworkSettings();
}

bool CSystemManager::SaveConfigTo(const char* path)
{
    return config_->SaveSettingsTo(path);
}

bool CSystemManager::SaveConfigIfModified()
{
    return config_->SaveIfModified();
}

// The defaults go in before the file is read, so that a load that supplies no value has something
// to fall back on.
bool CSystemManager::LoadConfigWith(bool (*load)(CConfigInformationBlock&, const char*), const char* path,
                                    bool keepAccount)
{
    UserLogTrace(0, 33);
    CConfigInformationBlock& config = *config_;
    config.SetHeaderCompany(GetCompany());
    config.SetHeaderModel(GetModel());
    config.SetHeaderSpecial(GetSpecial());
    config.SetHeaderSerial(GetSerial());
    config.SetHeaderVersion(GetFirmwareVersion());
    config.SetHeaderBuildDate(GetBuildDate());
    UserLogTrace(0, 34);
    SetUserDefaults();
    UserLogTrace(0, 35);
    // A settings file carries no account, so resetting the account here would lose it with nothing
    // to put it back.
    if (keepAccount) {
        SetNetworkDefaultsKeepingAccount();
    } else {
        SetNetworkDefaults();
    }
    UserLogTrace(0, 36);
    const bool loaded = load(config, path);
    UserLogTrace(0, 37);
    // Runs whatever the load returned: after a failed load the parts are still brought in line
    // with the CONFIG block, and only the result tells the caller about the file.
    ApplyAllSettings();
    UserLogTrace(0, 38);
    return loaded;
}

bool CSystemManager::LoadConfigFrom(const char* path)
{
    return LoadConfigWith(LoadSettingsFromPath, path, true);
}

bool CSystemManager::LoadConfig()
{
    return LoadConfigWith(LoadConfigFromOwnPath, nullptr, false);
}

int32_t CSystemManager::SetDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                    int32_t second)
{
    // The system call counts years from 1900 and months from 0, so March 2024 goes in as 124 and
    // 2.
    return OsSetDateTime(year - 1900, month - 1, day, hour, minute, second, 0) == 0 ? 0 : -1;
}

int32_t CSystemManager::GetDateTime(int32_t& year, int32_t& month, int32_t& day, int32_t& hour, int32_t& minute,
                                    int32_t& second)
{
    int32_t weekday = 0;
    // A failure returns before the conversion below, so the caller must not read the outputs as a
    // date.
    if (OsGetDateTime(&year, &month, &day, &hour, &minute, &second, &weekday) != 0) {
        return -1;
    }
    // Undoes the offsets SetDateTime applies: 124 and 2 become 2024 and 3. The weekday is needed
    // for the call but not passed on.
    year += 1900;
    month += 1;
    return 0;
}

int32_t CSystemManager::SetAlarm(int32_t on)
{
    SoundSetEnable(on);
    config_->SetAlarm(on);
    return 0;
}

int32_t CSystemManager::SetScreenSaveTimeBattery(int32_t seconds)
{
    parts_.power->SetPowerSaveTimeOnBattery(seconds);
    config_->SetScreenSaveTimeBattery(seconds);
    return 0;
}

int32_t CSystemManager::SetAutoPowerOffTimeBattery(int32_t seconds)
{
    parts_.power->SetAutoPowerOffTimeOnBattery(seconds);
    config_->SetAutoPowerOffTimeBattery(seconds);
    return 0;
}

int32_t CSystemManager::SetBrightness(int32_t level, bool onBattery)
{
    const int32_t mapped = SystemBacklightLevel(level);
    IPowerManager& power = *parts_.power;
    // The map entry is set before level 3 is selected below, and only for the power source being
    // changed.
    if (mapped == 3) {
        if (onBattery) {
            power.SetBatteryBacklightMap(3, 2);
        } else {
            power.SetAcBacklightMap(3, 2);
        }
    }
    if (onBattery) {
        power.SetBacklightLevelOnBattery(mapped);
        // Stores the caller's level and not the mapped one: for 5, power management gets 1 but the
        // CONFIG block is given 5.
        config_->SetBrightnessBattery(level);
    } else {
        power.SetBacklightLevelOnAc(mapped);
        config_->SetBrightnessDc(level);
    }
    return 0;
}

int32_t CSystemManager::SetBrightnessDc(int32_t level)
{
    return SetBrightness(level, false);
}

int32_t CSystemManager::SetBrightnessBattery(int32_t level)
{
    return SetBrightness(level, true);
}

int32_t CSystemManager::SetUsbFunction(int32_t mode)
{
    // The CONFIG value has 16 bits while the USB object gets the full number, so the two agree
    // only for modes from 0 to 65535.
    config_->SetUsbFunction(static_cast<uint16_t>(mode));
    CTaskOfUsbDriverDelayExecuteTask& usb = *parts_.usb;
    usb.SetUsbFunctionMode(mode);
    // Ids from 1 up are valid. The flags are created on first use and kept; if creation fails, the
    // next call tries again.
    if (usbEventId_ < 1) {
        usbEventId_ = OsCreateEventFlags(kSystemManagerUsbEventName);
    }
    // The mode and both root paths are in place before the request bit is raised, so whoever
    // reacts to the bit finds the new values. Changing the storage source alone does not reach the
    // USB object; it takes another call of this method.
    usb.SetUsbRootPath(0, GetUsbStorageSource() == 1 ? util::GetUserFolder() : util::GetInternalStorageRoot());
    usb.SetUsbRootPath(1, util::GetSdCardRoot());
    if (usbEventId_ >= 1) {
        OsSetEventFlags(usbEventId_, kSystemManagerUsbRequestBit);
    }
    return 0;
}

int32_t CSystemManager::SetFlowControl(int32_t value)
{
    // Gives 1 when the block took the value and 0 when not, unlike the setters above, where 0
    // means done. The result does not cover the save.
    const bool set = parts_.product->SetFlowControl(value);
    parts_.product->Save();
    return set ? 1 : 0;
}

int32_t CSystemManager::GetFlowControl()
{
    // Picks up a changed PRODUCT.INI before answering, so the value is not just the one from
    // start-up.
    parts_.product->LoadWhenChanged();
    return parts_.product->GetFlowControl();
}

int32_t CSystemManager::SetMakerFlag(int32_t value)
{
    const bool set = parts_.product->SetMakerFlag(value);
    parts_.product->Save();
    return set ? 1 : 0;
}

int32_t CSystemManager::GetMakerFlag()
{
    parts_.product->LoadWhenChanged();
    return parts_.product->GetMakerFlag();
}

bool CSystemManager::IsMakerMode()
{
    // A flag found in PRODUCT.INI decides alone: a stored 0 means no maker mode even with an
    // unknown model. Without the flag, a SYSTEM.INI that has no model counts as maker mode,
    // because GetModel then answers with this default text.
    if (parts_.product->HasMakerFlag() != 0) {
        return parts_.product->GetMakerFlag() == 1;
    }
    return std::strcmp(GetModel(), "UNKNOWN_MODEL") == 0;
}

int32_t CSystemManager::SetProductTransientFlag(int32_t value)
{
    // No save follows, unlike for the flow-control and maker flags.
    return parts_.product->SetTransientFlag(value);
}

bool CSystemManager::IsProductTransientFlagSet()
{
    return parts_.product->GetTransientFlag() == 1;
}

// The result points into the manager's own buffer, which the next successful call overwrites.
const char* CSystemManager::GetBuildDate()
{
    lumidoc::os::FileInfo info;
    const std::string program = lumidoc::os::ProgramFile();
    if (program.empty() || lumidoc::os::StatPath(program, info) != 0) {
        return buildDate_;
    }
    const lumidoc::os::BrokenDownTime t = lumidoc::os::LocalTime(info.modifiedSeconds);
    const char* month = t.month >= 0 && t.month < 12 ? kSystemManagerMonthNames[t.month] : "???";
    // A text such as "Jan 05 2024 13:07:09" takes 20 characters and fits the 30-byte buffer with
    // its terminator.
    std::snprintf(buildDate_, sizeof buildDate_, "%s %02d %d %02d:%02d:%02d", month, t.day, t.year + 1900, t.hour,
                  t.minute, t.second);
    return buildDate_;
}

int32_t CSystemManager::SaveSystemInformation()
{
    // Returns 0 on success, so the result must not be tested as a truth value like those of the
    // calls below.
    return parts_.system->SaveCounted();
}

bool CSystemManager::ReloadSystemInformation()
{
    return parts_.system->Reload();
}

bool CSystemManager::WriteSystemFile(const void* bytes, uint32_t length)
{
    return parts_.system->WriteRaw(bytes, length);
}

bool CSystemManager::ReadSystemFile(void* buffer, uint32_t capacity, uint32_t& length)
{
    return parts_.system->ReadRaw(buffer, capacity, length);
}

std::string CSystemManager::GetModelCodeText()
{
    // GetIdentityText calls this with the lock already held, which works only because the mutex is
    // recursive.
    const std::lock_guard held(systemLock_);
    char suffix[16] = {};
    const int32_t special = GetSpecial();
    // Special 3 turns model "AB100" into "AB100-S3", and 0 adds nothing. The longest suffix,
    // "-S-2147483648", has 13 characters and fits.
    if (special != 0) {
        std::snprintf(suffix, sizeof suffix, "-S%d", special);
    }
    char text[kIdentityTextSize] = {};
    std::snprintf(text, sizeof text, "%s%s", GetModel(), suffix);
    return text;
}

std::string CSystemManager::GetIdentityText()
{
    // Held across all the reads so that another task holding the same lock for its writes cannot
    // change the serial between the company and the model.
    const std::lock_guard held(systemLock_);
    // The texts are read one after the other: each getter may create its key.
    const std::string company = GetCompany();
    const std::string modelCode = GetModelCodeText();
    const std::string serial = GetSerial();
    char text[kIdentityTextSize] = {};
    // With every SYSTEM.INI value at its default this gives "QUENTARA,UNKNOWN_MODEL,TEMP01,F1.07".
    std::snprintf(text, sizeof text, "%s,%s,%s,F%s", company.c_str(), modelCode.c_str(), serial.c_str(),
                  GetFirmwareVersion());
    return text;
}

const char* CSystemManager::GetCompany()
{
    // Hands on the block's pointer without copying or locking. A caller that shares the manager
    // with other tasks holds SystemLock() until it has copied the text, as GetIdentityText does;
    // the same goes for the other text getters below.
    return parts_.system->GetCompany();
}

bool CSystemManager::SetCompany(const char* text)
{
    return parts_.system->SetCompany(text);
}

const char* CSystemManager::GetModel()
{
    return parts_.system->GetModel();
}

bool CSystemManager::SetModel(const char* text)
{
    return parts_.system->SetModel(text);
}

int32_t CSystemManager::GetSpecial()
{
    return parts_.system->GetSpecial();
}

bool CSystemManager::SetSpecial(int32_t value)
{
    return parts_.system->SetSpecial(value);
}

const char* CSystemManager::GetSerial()
{
    return parts_.system->GetSerial();
}

bool CSystemManager::SetSerial(const char* text)
{
    return parts_.system->SetSerial(text);
}

const char* CSystemManager::GetLanguageRegion()
{
    return parts_.system->GetLanguageRegion();
}

bool CSystemManager::SetLanguageRegion(const char* text)
{
    // Changes the region only. The display language is fitted to it the next time SetLanguage
    // runs, for instance through ApplyUserSettings.
    return parts_.system->SetLanguageRegion(text);
}

const char* CSystemManager::GetPowerCode()
{
    return parts_.system->GetPowerCode();
}

bool CSystemManager::SetPowerCode(const char* text)
{
    return parts_.system->SetPowerCode(text);
}

const char* CSystemManager::GetMacAddress()
{
    return parts_.system->GetMacAddress();
}

bool CSystemManager::SetMacAddress(const char* text)
{
    return parts_.system->SetMacAddress(text);
}

bool CSystemManager::SetMonitorState(uint8_t on)
{
    return parts_.system->SetMonitorState(on);
}

bool CSystemManager::IsMonitorStateOn()
{
    return parts_.system->IsMonitorStateOn();
}

int32_t CSystemManager::GetWriteCount(int32_t index)
{
    // SaveCounted keeps its counters at the indexes 0 to 2.
    return parts_.system->GetWriteCount(index);
}

bool CSystemManager::SetWriteCount(int32_t index, int32_t value)
{
    return parts_.system->SetWriteCount(index, value);
}

bool CSystemManager::IsSystemInformationSaved()
{
    // Tells how the latest SaveCounted ended, and is false before the first one. Writing the raw
    // file or reloading it does not change the answer.
    return parts_.system->IsSaved();
}

int32_t CSystemManager::GetAuxiliaryText(char* buffer)
{
    // The text is always empty; a buffer needs room for one byte, and null is accepted.
    if (buffer != nullptr) {
        buffer[0] = '\0';
    }
    return 0;
}

int32_t CSystemManager::LoadSystemFiles(bool discardConfig)
{
    char path[util::kMaxPathSize] = {};
    const char* systemParts[] = {util::GetUserFolder(), "SYSTEM.INI", nullptr};
    util::JoinPath(systemParts, path, sizeof path);
    parts_.system->SetFilePath(path);
    // Comes before LoadConfig, which copies the identity into the CONFIG header and picks the
    // default language from the region. A failed reload does not stop the start-up, as the getters
    // have defaults.
    ReloadSystemInformation();

    // Destroys the previous block, so a reference from GetConfigBlock() must not be kept across
    // this call.
    config_ = std::make_unique<CConfigInformationBlock>();
    parts_.product->Load();

    ComposeConfigPath(path, sizeof path);
    // The new block needs its path before LoadConfig, which passes none.
    config_->SetFilePath(path);
    if (discardConfig) {
        // With the file gone, LoadConfig has nothing to read and the defaults it sets first
        // remain.
        util::RemoveFile(path);
    }
    LoadConfig();
    Prepare();
    // Comes last so that the stored state and the network settings have been loaded and applied
    // before the network is switched.
    return parts_.network->SetNetworkEnabled(GetNetworkState() ? 1 : 0);
}

CSystemInformationBlock& GetSystemInformationBlock()
{
    static CSystemInformationBlock block;
    return block;
}

CProductInformationBlock& GetProductInformationBlock()
{
    static CProductInformationBlock block;
    return block;
}

// The first call builds the manager and, through its default parts, both blocks above;
// LoadSystemFiles reads the files later.
CSystemManager& GetSystemManager()
{
    // Never destroyed: tasks may use it until the process ends.
    static CSystemManager* const manager = new CSystemManager();
    return *manager;
}
