// The whole start in a fresh process with a fresh user folder: the kernel
// objects, the folders, the power state, and a report request on the road
// through the real tasks.

#include "support/app/tasks/ControlTaskTestSupport.h"
#include "support/app/tasks/WorkerTaskTestSupport.h"
#include "support/app/power/PowerTestSupport.h"
#include "support/platform/util/UtilTestSupport.h"

#include "app/power/PowerManagement.h"
#include "app/startup/StartFirmware.h"
#include "app/startup/MenuTaskReady.h"
#include "app/startup/StartUpScreens.h"
#include "app/startup/StartUpWiring.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "app/startup/StaticObjects.h"
#include "app/state/BackupManager.h"
#include "app/state/SystemManager.h"
#include "measure/OtdrCalibrationBlock.h"
#include "params/Gram.h"
#include "params/areas/NetworkBaseGram.h"
#include "measure/OtdrUnitCapabilities.h"
#include "platform/drivers/InstrumentDrivers.h"
#include "app/tasks/TaskOfAcq.h"
#include "app/tasks/TaskOfMenu.h"
#include "engine/acquisition/AcqEngineObjects.h"
#include "params/GramContainers.h"
#include "platform/os/HostPath.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/util/DirectoryTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <thread>

namespace lumidoc::test {
namespace {

constexpr int32_t kStartWaitMs = 10000;

// Recording grams of the File area in the analysis, display and file kinds
// and of the Notify area in the menu kind.
void RegisterStartRecordingGrams()
{
    RegisterGramKind(kAreaFile, GramKind::Analysis, &MakeGram<KindRecordingGram<CFileBaseGram, GramKind::Analysis>>);
    RegisterGramKind(kAreaFile, GramKind::Display, &MakeGram<KindRecordingGram<CFileBaseGram, GramKind::Display>>);
    RegisterGramKind(kAreaFile, GramKind::File, &MakeGram<KindRecordingGram<CFileBaseGram, GramKind::File>>);
    RegisterGramKind(kAreaNotify, GramKind::Menu, &MakeGram<KindRecordingGram<CNotifyBaseGram, GramKind::Menu>>);
}

void StartInFreshFolder(util::test::TempFolder& folder)
{
    (void)folder;
    UseQuickStartUp();
    CSequence::SetTaskDoneTimeout(kStartWaitMs);
    SetSyncAcknowledgeTimeout(kStartWaitMs);
    SetGramRegistrationOverride(&RegisterStartRecordingGrams);
    StartFirmware();
}

void RunStartCreatesTheObjects()
{
    util::test::TempFolder folder;
    os::SetDriveRoot('F', folder.Host());
    os::SetDriveRoot('H', folder.Host());
    StartInFreshFolder(folder);
    ASSERT_TRUE(WaitMenuTaskReady(kStartWaitMs));
    EXPECT_EQ(GetMenuTask().GetReadyByte(), 1);
    // The menu task makes the keypad objects right after its ready byte; the
    // kernel tells nobody, so the test looks every 10 ms for at most 10 s.
    for (int i = 0; i < kStartWaitMs / 10 && GetTaskId(AppTask::KeyTask) < 1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(GetQueueId(AppQueue::KeyQ), 1);
    std::set<int32_t> ids;
    for (AppTask task : {AppTask::MenuTask, AppTask::GestureTask, AppTask::WindowTask, AppTask::PowerManagement,
                         AppTask::PowerOffTask, AppTask::KeyTask, AppTask::AcqTask, AppTask::AnaTask, AppTask::FilePrintTask, AppTask::PrintTask,
                         AppTask::FileTask, AppTask::IpTestTask, AppTask::FiberScopeTask, AppTask::SyncTask,
                         AppTask::TimerTask, AppTask::UpnpTask, AppTask::NotifyTask, AppTask::SeqTask,
                         AppTask::DisplayTask, AppTask::OpticalPowerMeterTask, AppTask::PowerMeterManagerTask}) {
        const int32_t id = GetTaskId(task);
        EXPECT_GE(id, 1) << GetTaskEntry(task).name;
        EXPECT_TRUE(ids.insert(id).second) << GetTaskEntry(task).name;
        EXPECT_STREQ(OsGetTaskName(id), GetTaskEntry(task).name);
    }
    std::set<int32_t> queues;
    for (size_t i = 0; i < kAppQueueCount; ++i) {
        const auto queue = static_cast<AppQueue>(i);
        if (queue == AppQueue::Unnamed) {
            continue;
        }
        EXPECT_GE(GetQueueId(queue), 1) << GetQueueName(queue);
        EXPECT_TRUE(queues.insert(GetQueueId(queue)).second) << GetQueueName(queue);
    }
    std::set<int32_t> events;
    for (size_t i = 0; i < kAppEventCount; ++i) {
        const auto event = static_cast<AppEvent>(i);
        if (event == AppEvent::UnnamedDone || event == AppEvent::NetworkControlEvent) {
            continue;
        }
        EXPECT_GE(GetEventId(event), 1) << GetEventName(event);
        EXPECT_TRUE(events.insert(GetEventId(event)).second) << GetEventName(event);
    }
    for (size_t i = 0; i < kAppSemaphoreCount; ++i) {
        EXPECT_GE(GetSemaphoreId(static_cast<AppSemaphore>(i)), 1);
    }
    // The internal drive is made as a formatted one is laid out, with its
    // DATA and IMAGE folders; the project folder is not.
    EXPECT_TRUE(std::filesystem::is_directory(folder.Host("INTERNAL_KM5510")));
    for (const char* name : {"DATA", "IMAGE"}) {
        EXPECT_TRUE(std::filesystem::is_directory(folder.Host(std::string("INTERNAL_KM5510/") + name))) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Host("INTERNAL_KM5510/DATA/MPJ")));
    EXPECT_STREQ(util::GetUsbMemory1Root(), "F:\\");
    EXPECT_STREQ(util::GetUsbMemory2Root(), "H:\\");
    // The supply is stored before the power manager starts: no power-off.
    uint32_t flags = 0;
    OsReadEventFlags(GetEventId(AppEvent::PowerOffEvent), &flags);
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(GetPowerStateCode(), 4);
}

TEST(StartFirmwareTest, StartCreatesTheObjectsAndFolders)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunStartCreatesTheObjects());
}

// Posts File 66 as the menu task does and returns the notice that reached
// the menu task's echo handler (the menu kind's Notify gram).
std::optional<Notice> RunReportFromMenu(size_t echoesBefore)
{
    GramFunctionRequest request = MakeControlRequest(kAreaFile, 66);
    request.requester = static_cast<uint32_t>(GetTaskId(AppTask::MenuTask));
    PostTaskMessage(GetQueueId(AppQueue::Menu2SyncQ), &request, sizeof request, GetEventId(AppEvent::SyncTaskEv),
                    kSyncTaskMenu, 1);
    if (!KindGramScript::Get().WaitCount(GramKind::Menu, echoesBefore + 1, kStartWaitMs)) {
        return std::nullopt;
    }
    return AsNotice(KindGramScript::Get().Of(GramKind::Menu).back());
}

void RunReportRoadAfterStart()
{
    util::test::TempFolder folder;
    StartInFreshFolder(folder);
    ASSERT_TRUE(WaitMenuTaskReady(kStartWaitMs));
    const auto finished = RunReportFromMenu(0);
    ASSERT_TRUE(finished);
    EXPECT_EQ(*finished, (Notice{kAreaNotify, 20, 0}));
    // The analysis, display and file tasks ran it, in this order.
    std::vector<GramKind> order;
    {
        std::lock_guard lock(KindGramScript::Get().mutex);
        for (const auto& executed : KindGramScript::Get().dispatched) {
            if (executed.request.area == kAreaFile && executed.request.Function16() == 66) {
                order.push_back(executed.kind);
            }
        }
    }
    EXPECT_EQ(order, (std::vector<GramKind>{GramKind::Analysis, GramKind::Display, GramKind::File}));
    // A refusal comes back as Notify 25 with the message id.
    KindGramScript::Get().SetResult(GramKind::File, kAreaFile, 66, 705);
    const auto refused = RunReportFromMenu(KindGramScript::Get().Of(GramKind::Menu).size());
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, (Notice{kAreaNotify, 25, 705}));
}

TEST(StartFirmwareTest, ReportRequestTakesTheRoadThroughTheTasks)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunReportRoadAfterStart());
}

// The first bytes of the master copy's Label block, which only the Rom
// defaults change at start.
constexpr uint8_t kSavedLabelBytes[] = {0x4C, 0x44, 0x31};
constexpr const char* kKeptAccessorPath = "C:\\INTERNAL_KM5510\\DATA\\KEPT";

uint8_t* MasterLabelBlock()
{
    CAbstractFunctionGram* label = GetSyncTask().EnsureContainer().GetAreaGram(kAreaLabel);
    return label != nullptr ? static_cast<uint8_t*>(label->GetDataBlock()) : nullptr;
}

// The network state in the master copy's block (its getter shows the system
// manager's state in force).
uint16_t StoredNetworkState()
{
    CNetworkBaseGram* network = GetSyncTask().EnsureContainer().GetNetworkGram();
    return network != nullptr ? network->CNetworkBaseGram::GetNetworkState() : 0xFFFF;
}

// The unit's EEPROM holds a calibration of unit type 1 with the identity.
void WriteUnitEeprom(const char* identity)
{
    OtdrCalibrationBlock block{};
    block.moduleType = 1;
    std::snprintf(block.serialNumber, sizeof block.serialNumber, "%s", identity);
    COtdrUnitSpec& unit = GetApplicationUnitSpec();
    ASSERT_TRUE(unit.SetUnitType(1));
    ASSERT_TRUE(unit.SaveCalibrationToEeprom(&block));
}

// First start of a unit whose EEPROM holds its identity: nothing restored,
// so the Rom defaults and the EEPROM's calibration. The Label block and
// CONFIG's network state change, and the settings are saved.
void RunFirstStartSaves()
{
    UseQuickStartUp();
    InitInstrumentDrivers();
    WriteUnitEeprom("UNIT000001");
    StartFirmware();
    uint8_t* label = MasterLabelBlock();
    ASSERT_NE(label, nullptr);
    std::memcpy(label, kSavedLabelBytes, sizeof kSavedLabelBytes);
    GetSystemManager().SetNetworkState(true);
    ASSERT_TRUE(GetSystemManager().SaveConfigIfModified());
    WriteStartUpGramValue(GetSyncTask().EnsureContainer(), kAreaNetwork, 0, 0);
    ASSERT_NE(GetFirstFileAccessor(), nullptr);
    GetFirstFileAccessor()->SetCurrentPath(kKeptAccessorPath);
    StoreFileAccessorBackupPath();
    ASSERT_EQ(GetBackupManager().Save(), 0);
}

void RunSecondStartRestores()
{
    UseQuickStartUp();
    StartFirmware();
    uint8_t* label = MasterLabelBlock();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(std::memcmp(label, kSavedLabelBytes, sizeof kSavedLabelBytes), 0);
    EXPECT_EQ(StoredNetworkState(), 0);
    // The file accessor's path comes back once (the menu task's first wake,
    // or this call, whichever comes first).
    EXPECT_STREQ(GetFileAccessorBackup().path, kKeptAccessorPath);
    RestoreFileAccessorBackupPath();
    char path[1024];
    GetFirstFileAccessor()->CopyCurrentPath(path, sizeof path);
    EXPECT_STREQ(path, kKeptAccessorPath);
    GetFirstFileAccessor()->SetCurrentPath("C:\\INTERNAL_KM5510");
    RestoreFileAccessorBackupPath();
    GetFirstFileAccessor()->CopyCurrentPath(path, sizeof path);
    EXPECT_STREQ(path, "C:\\INTERNAL_KM5510");
}

// A unit of another identity: the Rom defaults, with CONFIG's network state.
void RunOtherUnitTakesTheDefaults()
{
    UseQuickStartUp();
    InitInstrumentDrivers();
    WriteUnitEeprom("UNIT000002");
    StartFirmware();
    uint8_t* label = MasterLabelBlock();
    ASSERT_NE(label, nullptr);
    EXPECT_NE(std::memcmp(label, kSavedLabelBytes, sizeof kSavedLabelBytes), 0);
    EXPECT_EQ(StoredNetworkState(), 1);
}

// One user folder for the three starts: a fresh process runs the test again
// from its beginning, so the folder is handed on in the environment.
class SharedStartHome {
public:
    SharedStartHome()
    {
        if (const char* home = std::getenv(kVariable)) {
            setenv("LUMIDOC_HOME", home, 1);
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "lumidoc-start-XXXXXX").string();
        owned_ = mkdtemp(pattern.data());
        setenv(kVariable, owned_.c_str(), 1);
        setenv("LUMIDOC_HOME", owned_.c_str(), 1);
    }
    ~SharedStartHome()
    {
        if (!owned_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(owned_, ignored);
            unsetenv(kVariable);
            unsetenv("LUMIDOC_HOME");
        }
    }

private:
    static constexpr const char* kVariable = "LUMIDOC_START_TEST_HOME";
    std::string owned_;
};

TEST(StartFirmwareTest, SecondStartRestoresTheSettingsOfTheSameUnitOnly)
{
    SharedStartHome home;
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunFirstStartSaves());
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunSecondStartRestores());
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunOtherUnitTakesTheDefaults());
}

TEST(StartFirmwareTest, EveryRunningActivityKeepsTheInstrumentBusy)
{
    using Setter = void (CInstrumentStatus::*)(bool);
    CInstrumentStatus& status = GetInstrumentStatus();
    EXPECT_EQ(IsInstrumentIdle(), 1);
    for (Setter setter : {&CInstrumentStatus::SetVisibleLightSourceOn, &CInstrumentStatus::SetOpticalLightSourceOn,
                          &CInstrumentStatus::SetPlugCheckRunning, &CInstrumentStatus::SetAutoRangeRunning,
                          &CInstrumentStatus::SetFiberInUseCheckRunning, &CInstrumentStatus::SetAveragingRunning,
                          &CInstrumentStatus::SetRealtimeRunning}) {
        (status.*setter)(true);
        EXPECT_EQ(IsInstrumentIdle(), 0);
        (status.*setter)(false);
        EXPECT_EQ(IsInstrumentIdle(), 1);
    }
}

void RunSleepCheckIdlesOnlyAnIdleInstrument()
{
    CreateWorkerTaskObjects();
    InstallAcqEngineFactory(&GetApplicationUnitSpec());
    GetAcqTask().SetContainer(std::make_unique<CGramOfAcq>());
    CAcqContext* engine = GetAcqTask().GetEngine();
    ASSERT_EQ(engine->GetMode(), CAcqContext::kModeOtdr);
    // The acquisition task's turns on the stops asked of it, as its loop takes them.
    std::atomic<bool> turning{true};
    std::thread acquisition([&turning] {
        cEvent& wake = GetEventFrontEnd(AppEvent::AcqTaskEvent);
        while (turning.load()) {
            uint32_t flags = 0;
            if (wake.WaitFlags(kAcqTaskEngineStop, kOsEventWaitAny, &flags, 20) == 0) {
                GetAcqTask().RunTurn();
            }
        }
    });
    engine->SelectState(CAcqStatus::kStateTotalAverage);
    GetInstrumentStatus().SetAveragingRunning(true);
    PrepareSleep();
    EXPECT_EQ(engine->GetCurrentStateId(), CAcqStatus::kStateTotalAverage);
    GetInstrumentStatus().SetAveragingRunning(false);
    PrepareSleep();
    EXPECT_EQ(engine->GetCurrentStateId(), CAcqStatus::kStateStop);
    turning.store(false);
    acquisition.join();
    GetAcqTask().SetContainer(nullptr);
    RemoveAcqEngineFactory();
}

TEST(StartFirmwareTest, SleepCheckIdlesOnlyAnIdleInstrument)
{
    EXPECT_IN_FRESH_PROCESS(RunSleepCheckIdlesOnlyAnIdleInstrument());
}

TEST(StartFirmwareTest, RegionSelectsTheFontGroup)
{
    EXPECT_EQ(FontGroupOfRegion("HK"), 7);
    EXPECT_EQ(FontGroupOfRegion("HC"), 8);
    EXPECT_EQ(FontGroupOfRegion("HB"), 4);
    EXPECT_EQ(FontGroupOfRegion("XX"), 0);
    EXPECT_EQ(FontGroupOfRegion(nullptr), 0);
}

TEST(StartFirmwareTest, RotaryStepsAreClampedOutsideTheFreeMenus)
{
    EXPECT_EQ(ClampMenuKeyValue(2, 5, 3, 0), 2);
    EXPECT_EQ(ClampMenuKeyValue(2, -5, 3, 0), -2);
    EXPECT_EQ(ClampMenuKeyValue(2, 5, 1, 0), 5);
    EXPECT_EQ(ClampMenuKeyValue(2, 5, 3, 1), 5);
    EXPECT_EQ(ClampMenuKeyValue(7, 5, 3, 0), 5);
}

} // namespace
} // namespace lumidoc::test
