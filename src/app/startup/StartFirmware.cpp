/*
 * Brings the application from an uninitialised kernel to created tasks, and supplies the callbacks
 * that the keypad and the power management use afterwards. StartFirmware runs one fixed sequence:
 * kernel and shared objects, display, folders and drivers, power and keypad, stored settings, gram
 * containers, and last the queues and tasks. Whether the start is normal and whether the backup
 * was restored decide how the settings and containers are filled. Later, keys pass through
 * PostKeyToMenuTask to the menu queue, while PrepareShutdown and PrepareSleep stop the measurement
 * by asking the acquisition task and waiting.
 */
#include "app/startup/StartFirmware.h"

#include "analysis/record/OtdrFactory.h"
#include "app/peripheral/TaskOfKeypad.h"
#include "app/peripheral/TaskOfWindow.h"
#include "app/power/PowerManagement.h"
#include "app/power/TaskOfPowerOff.h"
#include "app/startup/ApplicationQueues.h"
#include "app/startup/ApplicationTasks.h"
#include "app/startup/KernelObjectTable.h"
#include "app/startup/MenuTaskReady.h"
#include "app/startup/RemoteControlWiring.h"
#include "app/startup/StartUpWiring.h"
#include "app/startup/StaticObjects.h"
#include "app/startup/SupportTasks.h"
#include "app/startup/TaskEventBits.h"
#include "app/state/BackupManager.h"
#include "app/state/BootInformationBlock.h"
#include "app/state/SystemManager.h"
#include "app/tasks/TaskOfAcq.h"
#include "app/tasks/TaskOfFile.h"
#include "app/tasks/TaskOfMenu.h"
#include "app/tasks/TaskOfSync.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "fileio/accessor/MediaTable.h"
#include "params/areas/PowerMeterFunction.h"
#include "platform/drivers/DriverAccessDisplay.h"
#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/drivers/DriverAccessSound.h"
#include "platform/drivers/InstrumentDrivers.h"
#include "platform/drivers/PowerManagerDriver.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/os/HostPath.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/UserLog.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"
#include "platform/values/MeasurementMath.h"
#include "menus/engine/UiFrameObjects.h"
#include "screens/menus/ScreenDeclarations.h"
#include "grams/valid/FileMenuPages.h"
#include "params/GramFunctionRequest.h"
#include "params/GramContainers.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "remote/tree/PartialUpload.h"
#include "report/compose/PdfPageManagerInstance.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

namespace {

// The application's own grams stand unless a test replaces some.
void KeepApplicationGrams() {}

// Not null at any time: the setter replaces null by the empty routine, so StartFirmware calls it
// without a test.
std::atomic<GramRegistrationOverride> gStartUpGramOverride{&KeepApplicationGrams};
std::atomic<int32_t> gFunctionBoardPauseMs{kFunctionBoardFailPauseMs};

constexpr int32_t kStartUpFunctionBoardReady = 3;
constexpr int32_t kStartUpPictureWidth = 468;
constexpr int32_t kStartUpPictureHeight = 480;
constexpr uint16_t kStartUpNoKey = 253;
constexpr uint16_t kStartUpRotaryKey = 2;
constexpr int32_t kStartUpKeyPostPauseMs = 20;
constexpr int32_t kStartUpShutdownReadyWaitMs = 30000;
// The longest wait for the acquisition task to make a stop it was asked for.
constexpr int32_t kStartUpEngineStopWaitMs = 5000;
constexpr int32_t kStartUpBatteryShutdown = 3;
// The process's status when the power-off could not save the settings.
constexpr int32_t kStartUpPowerOffSaveFailed = 1;

void StartUpLogStep() { GetUserLog()->Enable(true); }

// Our own start-up picture: a frame, a dark field and a band of lighter rows,
// generated row by row (palette indexes of the start-up palette).
uint8_t StartUpPicturePixel(int32_t x, int32_t y)
{
    // The frame is 4 pixels wide: columns 0 to 3 and 464 to 467, rows 0 to 3 and 476 to 479.
    const bool frame = x < 4 || y < 4 || x >= kStartUpPictureWidth - 4 || y >= kStartUpPictureHeight - 4;
    if (frame) {
        return 15;
    }
    const bool band = y >= 200 && y < 280 && x >= 40 && x < kStartUpPictureWidth - 40;
    // The band runs from x = 40 to 427 in steps 59 pixels wide with indexes 8 to 14: x = 40 gives
    // 8, x = 354 gives 14, and from x = 413 the modulo brings it back to 8.
    return band ? static_cast<uint8_t>(8 + (x / 59) % 7) : 1;
}

void ShowStartupPicture()
{
    int32_t width = 0;
    int32_t height = 0;
    uint8_t* frame = LcdGetMainFrameBuffer();
    // Without a usable screen the picture is left out and start-up goes on.
    if (LcdGetScreenSize(&width, &height) != 0 || frame == nullptr || width <= 0 || height <= 0) {
        return;
    }
    // The frame buffer is treated as one byte per pixel, with rows that follow each other without
    // padding.
    std::memset(frame, 0, static_cast<size_t>(width) * static_cast<size_t>(height));
    // Centres the picture. On a screen smaller than the picture the offset is negative: a width of
    // 320 gives -74, so the range tests below skip picture columns 0 to 73 and those from 394 on.
    const int32_t left = (width - kStartUpPictureWidth) / 2;
    const int32_t top = (height - kStartUpPictureHeight) / 2;
    for (int32_t y = 0; y < kStartUpPictureHeight; ++y) {
        const int32_t row = top + y;
        if (row < 0 || row >= height) {
            continue;
        }
        for (int32_t x = 0; x < kStartUpPictureWidth; ++x) {
            const int32_t column = left + x;
            if (column >= 0 && column < width) {
                frame[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)] =
                    StartUpPicturePixel(x, y);
            }
        }
    }
    LcdRefresh();
}

void JoinStartUpPath(const char* first, const char* second, char* buffer)
{
    // The null pointer ends the list of parts. The buffer must hold kDirectoryPathSize bytes,
    // because that size is passed on whatever the caller supplies.
    const char* parts[] = {first, second, nullptr};
    lumidoc::util::JoinPath(parts, buffer, lumidoc::util::kDirectoryPathSize);
}

void SetUpInternalDrive()
{
    char root[lumidoc::util::kDirectoryPathSize];
    JoinStartUpPath(lumidoc::util::GetUserFolder(), lumidoc::util::kInternalDriveFolderName, root);
    // Both roots get the same folder. ComposeFolders later takes one for the data and image
    // folders and the other for the system volume folder, so both must be set before it runs.
    lumidoc::util::SetInternalStorageRoot(root);
    lumidoc::util::SetInternalDriveRoot(root);
    lumidoc::util::MakeDirectoryTree(root);
}

// E: to H: in order: the first present is USB memory 1, every later present
// one USB memory 2.
void MapRemovableDriveRoots()
{
    bool first = true;
    for (char letter = 'E'; letter <= 'H'; ++letter) {
        if (lumidoc::os::GetDriveRoot(letter).empty()) {
            continue;
        }
        const char root[] = {letter, ':', '\\', '\0'};
        // With only F: and H: present, F: becomes memory 1 and H: memory 2. With E:, F: and G:
        // present, the second setter is called for F: and then again for G:.
        if (first) {
            lumidoc::util::SetUsbMemory1Root(root);
            first = false;
        } else {
            lumidoc::util::SetUsbMemory2Root(root);
        }
    }
}

void ComposeFolders()
{
    char path[lumidoc::util::kDirectoryPathSize];
    JoinStartUpPath(lumidoc::util::GetInternalDriveRoot(), "DATA", path);
    lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::DataFolder, path);
    JoinStartUpPath(lumidoc::util::GetInternalDriveRoot(), "IMAGE", path);
    lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::ImageFolder, path);
    JoinStartUpPath(lumidoc::util::GetUserFolder(), "BACKUP", path);
    lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::BackupFolder, path);
    // Asks for the data folder, so it must stay after the step that enters DATA above.
    JoinStartUpPath(lumidoc::util::GetDataFolder(), "MPJ", path);
    lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::ProjectFolder, path);
    JoinStartUpPath(lumidoc::util::GetInternalStorageRoot(), "System Volume Information", path);
    lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::SystemVolumeFolder, path);
}

struct StartUpTone {
    int32_t frequency;
    int32_t milliseconds;
};

template <size_t N>
void PlayStartUpTones(const StartUpTone (&tones)[N])
{
    // The array is taken by reference, so its length is part of the type and a tone can be added
    // without changing a count.
    for (const StartUpTone& tone : tones) {
        SoundBeep(tone.frequency, tone.milliseconds);
    }
}

bool IsNormalStart()
{
    // The test has a side effect: when the flag is set, six tones totalling 3200 ms are played
    // before false is returned. StartFirmware therefore asks once and keeps the answer.
    if (!GetSystemManager().IsProductTransientFlagSet()) {
        return true;
    }
    constexpr StartUpTone kFactoryTones[] = {{2500, 300}, {150, 400}, {2500, 300}, {150, 500}, {2500, 700}, {150, 1000}};
    PlayStartUpTones(kFactoryTones);
    return false;
}

void ApplyProductFlagAtStart()
{
    CSystemManager& manager = GetSystemManager();
    // Tests the flag again after LoadSystemFiles has run, so this does not rely on the answer
    // IsNormalStart gave earlier.
    if (manager.IsProductTransientFlagSet()) {
        manager.SetProductTransientFlag(1);
        constexpr StartUpTone kProductTones[] = {{2500, 300}, {5000, 500}, {2500, 600}, {5000, 1000}};
        PlayStartUpTones(kProductTones);
    }
    // Overrides the loaded values at each start in maker mode, and does so before
    // SelectLanguageAndFonts runs.
    if (manager.IsMakerMode()) {
        manager.SetLanguage(1);
        manager.SetUsbFunction(1);
    }
}

CBootInformationBlock& GetStartUpBootBlock()
{
    // Built on first use and not destroyed, so the reference stays valid until the process ends.
    static auto* block = new CBootInformationBlock;
    return *block;
}

void LoadBootBlock()
{
    char backup[lumidoc::util::kDirectoryPathSize];
    char path[lumidoc::util::kDirectoryPathSize];
    JoinStartUpPath(lumidoc::util::GetUserFolder(), "BACKUP", backup);
    JoinStartUpPath(backup, "BOOT.INI", path);
    // The path has to be set before Load, which is given no file name of its own.
    GetStartUpBootBlock().SetFilePath(path);
    GetStartUpBootBlock().Load();
}

// The default multi-fibre project goes with a backup that was not restored.
void DeleteDefaultProject()
{
    char path[lumidoc::util::kDirectoryPathSize];
    std::snprintf(path, sizeof path, "%s\\NewProject.MPJ", lumidoc::util::GetProjectFolder());
    std::string host;
    std::error_code error;
    if (lumidoc::os::ToHostPath(path, host)) {
        // The error_code form does not throw, and a file that does not exist is not an error. The
        // outcome is not looked at, so start-up goes on either way.
        std::filesystem::remove(host, error);
    }
    std::snprintf(path, sizeof path, "%s\\NewProject", lumidoc::util::GetProjectFolder());
    if (lumidoc::os::ToHostPath(path, host)) {
        std::filesystem::remove_all(host, error);
    }
}

void CheckFunctionBoard()
{
    // A driver that writes nothing leaves 0, which differs from the ready code 3 and so counts as
    // a failure. A failure only prints a line and pauses; start-up is not stopped.
    int32_t state = 0;
    FuncDrvReadStateCode(&state);
    if (state == kStartUpFunctionBoardReady) {
        return;
    }
    PrintStartUpConsoleLine("Function Board FAIL!");
    std::this_thread::sleep_for(std::chrono::milliseconds(gFunctionBoardPauseMs.load()));
}

} // namespace

void SetGramRegistrationOverride(GramRegistrationOverride routine)
{
    // Null brings back the default. StartFirmware reads the routine once, so a replacement must be
    // set before it runs.
    gStartUpGramOverride.store(routine != nullptr ? routine : &KeepApplicationGrams);
}

void SetFunctionBoardFailPause(int32_t milliseconds) { gFunctionBoardPauseMs.store(milliseconds < 0 ? 0 : milliseconds); }

void UseQuickStartUp()
{
    // Call this before StartFirmware; a pause that has already begun is not shortened.
    SetFunctionBoardFailPause(0);
    GetSyncTask().SetStartupPause(0);
}

int32_t FontGroupOfRegion(const char* region)
{
    struct RegionFontGroup {
        const char* region;
        int32_t group;
    };
    // Codes may share a group, as HS and HB do with 4 and HC and HM with 8. The comparison is
    // exact, so "hc" is not found and gives 0, the same answer as for HJ and for null.
    static constexpr RegionFontGroup kRegionFontGroups[] = {
        {"HJ", 0}, {"HC", 8}, {"HE", 1}, {"HK", 7}, {"HR", 10}, {"HS", 4}, {"HB", 4}, {"HM", 8},
    };
    if (region == nullptr) {
        return 0;
    }
    for (const RegionFontGroup& entry : kRegionFontGroups) {
        if (std::strcmp(region, entry.region) == 0) {
            return entry.group;
        }
    }
    return 0;
}

void SetUpPowerManager()
{
    // In the monitor state both sleep on battery and the battery presence check are turned off.
    const bool monitor = GetSystemManager().IsMonitorStateOn();
    StartPowerManagement();
    SetSleepOnBattery(!monitor);
    SetSleepOnAc(false);
    SetPowerOffCallback(&PrepareShutdown);
    SetBatteryPresenceCheck(!monitor);
    SetSleepHooks(false, true);
    SetSleepCallback(&PrepareSleep);
    // Stands after SetPowerOffCallback, so a power-off requested right here finds PrepareShutdown
    // already registered.
    if (GetPowerStateCode() == 0) {
        RequestPowerOff();
    }
    // Turned off for now; PrepareShutdown turns it on once it has dealt with the settings.
    SetPowerOffBeep(0);
}

void SetUpKeypad()
{
    SetNoKeyCode(static_cast<uint8_t>(kStartUpNoKey));
    // Both codes are 2, the value of kStartUpRotaryKey that ClampMenuKeyValue tests for.
    SetRotaryKeyCodes(2, 2);
    SetKeyEventCallback(&PostKeyToMenuTask);
    SetPressKeyMap(kStartupPressKeyMap);
    SetHoldKeyMap(kStartupHoldKeyMap);
    SetRepeatKeyMap(kStartupRepeatKeyMap);
    SetRotaryAcceleration(0);
}

int32_t IsInstrumentIdle()
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    // One running activity is enough for the answer 0. The flags are read one after another, so
    // something may start just after the test, and PrepareSleep therefore asks twice.
    const bool busy = status.IsVisibleLightSourceOn() || status.IsOpticalLightSourceOn() ||
                      status.IsPlugCheckRunning() || status.IsAutoRangeRunning() ||
                      status.IsFiberInUseCheckRunning() || status.IsAveragingRunning() ||
                      status.IsRealtimeRunning();
    return busy ? 0 : 1;
}

int32_t ClampMenuKeyValue(uint16_t code, int32_t value, uint16_t menuFunction, uint16_t powerMeter98)
{
    // In these cases the rotary value passes unchanged. Otherwise it is held to -2 to 2: a turn of
    // 5 becomes 2, -7 becomes -2 and 1 stays 1. Values of other keys are not limited.
    const bool freeRotary = menuFunction == 1 || menuFunction == 7 || menuFunction == 9 || powerMeter98 == 1;
    if (code != kStartUpRotaryKey || freeRotary) {
        return value;
    }
    return value < -2 ? -2 : (value > 2 ? 2 : value);
}

void PostKeyToMenuTask(uint16_t code, int32_t value)
{
    // Without a container or a menu gram the zeros stand, and a rotary value is then clamped.
    uint16_t menuFunction = 0;
    uint16_t powerMeter98 = 0;
    if (CGramOfSync* sync = GetSyncTask().GetContainer()) {
        // The lock covers only the two reads and is released at the end of this block, so it is
        // not held during the post below, which is given a wait of 20 ms.
        const auto lock = sync->LockGuard();
        if (CMenuBaseGram* menu = sync->GetMenuGram()) {
            menuFunction = menu->GetMenuFunction();
        }
        powerMeter98 = ReadStartUpGramValue(*sync, kAreaPowerMeter, PowerMeterFunction::LoggingView);
    }
    MenuKeyRecord record{};
    record.origin = kOriginLocal;
    record.code = code;
    record.value = ClampMenuKeyValue(code, value, menuFunction, powerMeter98);
    PostTaskMessage(GetQueueId(AppQueue::MenuQ), &record, sizeof record, GetEventId(AppEvent::MenuTaskEvent),
                    kMenuTaskKey, kStartUpKeyPostPauseMs);
}

void StopAcquisitionEngine(uint32_t stops)
{
    // The acquisition task drives the engine between its steps; power-off
    // and sleep ask it and wait.
    if (!GetAcqTask().RequestEngineStop(stops, kStartUpEngineStopWaitMs)) {
        std::fprintf(stderr, "lumidoc: the acquisition task did not stop the measurement within %d ms\n",
                     kStartUpEngineStopWaitMs);
    }
}

void PrepareShutdown(int32_t reason)
{
    // The wait is limited to 30 seconds, so a start-up that hangs delays the power-off but cannot
    // block it.
    if (!WaitMenuTaskReady(kStartUpShutdownReadyWaitMs)) {
        std::fprintf(stderr, "PrepareShutdown: the menu task is not ready; shutting down all the same\n");
    }
    ShowShutdownMessage();
    GetPartialUpload().RemoveLeftover();
    // Taken before the stop and the save, so their time counts towards the two seconds below.
    const auto start = std::chrono::steady_clock::now();
    // The measurement is stopped before the settings are saved; the hardware is made idle only by
    // the second stop at the end.
    StopAcquisitionEngine(CTaskOfAcq::kStopMeasurement);
    // With reason 3 the save is skipped and the settings of the last save remain.
    if (reason != kStartUpBatteryShutdown) {
        // A save that fails (a full disk) keeps the files of the last one and
        // is told: one line and a power-off that ends with status 1.
        char failed[64] = {};
        if (!SaveSettingsForPowerOff(failed, sizeof failed)) {
            std::fprintf(stderr, "lumidoc: power-off could not save %s in %s; the last saved settings are kept\n",
                         failed, lumidoc::os::UserFolder().c_str());
            SetPowerOffStatus(kStartUpPowerOffSaveFailed);
        }
    }
    SetPowerOffBeep(1);
    OsSetEventFlags(GetEventId(AppEvent::TimerStopEvent), kTimerStop);
    // Fills up to about two seconds in steps of 500 ms. If stopping and saving took 1.2 seconds,
    // two sleeps follow, ending near 2.2; if they took more than two seconds, there is none.
    for (int i = 0; i < 6 && std::chrono::steady_clock::now() - start < std::chrono::seconds(2); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    StopAcquisitionEngine(CTaskOfAcq::kStopAndIdleHardware);
}

void PrepareSleep()
{
    // A busy instrument is left entirely alone: neither the measurement nor the hardware is
    // stopped.
    if (IsInstrumentIdle() == 0) {
        return;
    }
    StopAcquisitionEngine(CTaskOfAcq::kStopMeasurement);
    // Unlike in PrepareShutdown the clock starts after the stop, so the pause lasts about two
    // seconds however long the stop took.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 6 && std::chrono::steady_clock::now() - start < std::chrono::seconds(2); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    // Something started while the measurement stopped: the hardware stays.
    if (IsInstrumentIdle() == 1) {
        StopAcquisitionEngine(CTaskOfAcq::kStopAndIdleHardware);
    }
}

void StartFirmware()
{
    OsInitKernel();
    StartUpLogStep();
    // The application's objects, built once over the registered gram kinds.
    RegisterApplicationGrams();
    // Runs after the application's own registration, so that it can replace kinds, and before
    // BuildStaticObjects, which builds from what is registered.
    gStartUpGramOverride.load()();
    BuildStaticObjects();
    // The UI frame's shared objects and hard keys, before the screens enter theirs.
    BuildUiFrameObjects();
    // The menu screens, after the gram containers and before the menu manager's start.
    BuildScreenDeclarations();
    InstallScreenFileMenuPages();
    InstallStartUpHooks();
    InstallRemoteInstrumentServices();
    StartUpLogStep();
    LcdOpen();
    ShowStartupPicture();
    StartUpLogStep();
    // The folder steps depend on this order: the table, then the internal drive's root, then
    // ComposeFolders, which joins its paths to that root.
    lumidoc::util::BuildDirectoryTable();
    StartUpLogStep();
    SetUpInternalDrive();
    StartUpLogStep();
    MapRemovableDriveRoots();
    StartUpLogStep();
    InitInstrumentDrivers();
    StartUpLogStep();
    GetBackupManager().SetFolder(lumidoc::util::GetUserFolder());
    GetBackupManager().SetSubfolder("BACKUP");
    StartUpLogStep();
    ComposeFolders();
    lumidoc::util::MakeInternalDriveFolders();
    StartUpLogStep();
    GetInstrumentStatus().Reset();
    StartUpLogStep();
    // The PC's power driver reports no supply until told; without it the
    // power manager would shut the program down seconds after the start.
    SetSupplyState(1);
    SetUpPowerManager();
    StartUpLogStep();
    SetUpKeypad();
    StartUpLogStep();
    bool normalStart = IsNormalStart();
    StartUpLogStep();
    LoadBootBlock();
    StartUpLogStep();
    // The argument is the reverse of the flag: true tells the loader that this is not a normal
    // start.
    GetSystemManager().LoadSystemFiles(!normalStart);
    StartUpLogStep();
    ApplyProductFlagAtStart();
    StartUpLogStep();
    const bool restored = RegisterBackupBlocks(!normalStart) == 1;
    StartUpLogStep();
    FillInstrumentMedia();
    // Must come before GetFirstFileAccessor is used in the branch below.
    InitFileAccessors(nullptr, nullptr, nullptr, nullptr);
    if (!restored) {
        // A backup that was not restored makes the rest of the start a non-normal one, so
        // SetUpGramContainers gets false even if the system files were loaded as for a normal
        // start.
        normalStart = false;
        DeleteDefaultProject();
        GetFirstFileAccessor()->ListDirectory(lumidoc::util::GetDataFolder());
    }
    StartUpLogStep();
    CheckFunctionBoard();
    StartUpLogStep();
    lumidoc::values::SetSpeedOfLight(lumidoc::values::kDefaultSpeedOfLight);
    StartUpLogStep();
    SetUpGramContainers(normalStart);
    StartUpLogStep();
    SelectLanguageAndFonts();
    GetPdfPageManager();
    StartUpLogStep();
    InstallTaskConnections();
    CreateWindowTaskObjects();
    StartUpLogStep();
    // The queues come before the tasks, because a task may run as soon as it is created and can
    // then need its queue at once.
    CreateApplicationQueues();
    StartUpLogStep();
    CreateSupportTasks(false);
    CreateApplicationTasks();
    CreatePowerManagementObjects();
    StartUpLogStep();
}
