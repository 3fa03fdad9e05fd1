// The assembled application (as `lumidoc --serve` and the window start it):
// the menu callbacks' host answers from the areas, and keys put into "KeyQ"
// reach the menu task's filter and menus.

#include "MenuKeyDriving.h"
#include "platform/messages/MessageIds.h"
#include "support/app/power/PowerTestSupport.h"
#include "support/platform/util/UtilTestSupport.h"

#include "app/peripheral/TaskOfKeypad.h"
#include "app/startup/KernelObjectTable.h"
#include "app/startup/MenuTaskReady.h"
#include "app/startup/StartFirmware.h"
#include "app/startup/StaticObjects.h"
#include "app/tasks/TaskOfAnalysis.h"
#include "app/tasks/TaskOfFile.h"
#include "app/tasks/TaskOfDisplay.h"
#include "app/tasks/TaskOfMenu.h"
#include "app/tasks/TaskOfSync.h"
#include "measure/OtdrUnitCapabilities.h"
#include "grams/analysis/MultiFiberAnalysisGram.h"
#include "grams/display/FileDisplayGram.h"
#include "grams/file/FileFileGram.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/callbacks/ProjectMenuActions.h"
#include "menus/callbacks/ScheduleMenuActions.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "menus/engine/MenuKeyFilter.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramContainers.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "platform/kernel/Kernel.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/ScheduleTimerHolder.h"
#include "platform/os/HostPath.h"
#include "platform/util/DirectoryTable.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "screens/menus/file/FileScreenPathLine.h"
#include "screens/menus/power/PowerMeterScreens.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/view/IWaveformViewer.h"
#include "widgets/dialogs/ErrorDialogView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

using namespace lumidoc::message_ids;

namespace menu_host_started_test {
namespace {

constexpr int32_t kStartedWaitMs = 10000;
constexpr int32_t kConditionWaitMs = 10000;
constexpr int32_t kKeyAttempts = 5;
constexpr int32_t kKeyAttemptWaitMs = 2000;
constexpr int32_t kConditionPollMs = 10;
constexpr uint16_t kTenSecondsCode = 4;
constexpr uint8_t kEnterKey = 19;
constexpr uint8_t kSecondSelectKey = 8;

template <typename Condition>
bool WaitFor(Condition condition, int32_t timeoutMs = kConditionWaitMs)
{
    for (int32_t waited = 0; waited < timeoutMs; waited += kConditionPollMs) {
        if (condition()) {
            return true;
        }
        OsDelay(kConditionPollMs);
    }
    return condition();
}

bool StartApplication()
{
    UseQuickStartUp();
    StartFirmware();
    // The keypad task starts once the menus are ready.
    return WaitMenuTaskReady(kStartedWaitMs) && WaitFor([] { return GetQueueId(AppQueue::KeyQ) >= 1; });
}

// A press and a release of the key that the start-up press map sends `code`
// for, as the keypad driver delivers them.
void PressKey(uint8_t code)
{
    const auto* const found = std::find(std::begin(kStartupPressKeyMap), std::end(kStartupPressKeyMap), code);
    ASSERT_NE(found, std::end(kStartupPressKeyMap)) << int{code};
    KeyRecord down{};
    down.words[1] = 1u << static_cast<uint32_t>(found - std::begin(kStartupPressKeyMap));
    PostKeyRecord(&down, sizeof down);
    const KeyRecord up{};
    PostKeyRecord(&up, sizeof up);
}

// The filter refuses every key while start-up's file work is pending, as
// it does on the instrument: the key is pressed again, as a user would,
// until the condition holds.
template <typename Condition>
bool PressKeyUntil(uint8_t code, Condition condition)
{
    for (int32_t attempt = 0; attempt < kKeyAttempts; ++attempt) {
        PressKey(code);
        if (WaitFor(condition, kKeyAttemptWaitMs)) {
            return true;
        }
    }
    return false;
}

using lumidoc::test::menu_keys::ShownErrorCode;
constexpr auto IsActive = &lumidoc::test::menu_keys::IsMenuRoleActive;

bool HasActiveView()
{
    MenuManager& menus = GetMenuManager();
    const std::lock_guard lock(menus.GetLock());
    return menus.GetActiveView() != nullptr;
}

// The first key after start-up brings the menus up instead of acting.
bool BringUpMenus()
{
    return PressKeyUntil(20, &HasActiveView);
}

// The application with its menus up; its master settings, null when the
// start did not finish.
CGramOfSync* StartWithMenusUp()
{
    return StartApplication() && BringUpMenus() ? GetSyncTask().GetContainer() : nullptr;
}

void RunHostAnswersFromTheAreas()
{
    lumidoc::util::test::TempFolder folder;
    ASSERT_TRUE(StartApplication());
    IMenuCallbackHost& host = GetMenuCallbackHost();
    CGramOfMenu& menu = GetMenuTask().EnsureContainer();
    CScheduleBaseGram* schedule = menu.GetScheduleGram();
    ASSERT_NE(schedule, nullptr);

    // The schedule's room is the days the internal memory's free space holds.
    EXPECT_GT(host.GetScheduleFreeSpace(), 0);
    EXPECT_EQ(host.GetScheduleFreeSpace(), schedule->GetStorageDays());
    // The start is the master copy's, also before the menu's copy follows.
    CGramOfSync* master = GetSyncTask().GetContainer();
    ASSERT_NE(master, nullptr);
    {
        const auto guard = master->LockGuard();
        master->GetScheduleGram()->SetStartYear(2030);
    }
    EXPECT_EQ(host.GetScheduledStartTime(), master->GetScheduleGram()->GetStartTime());
    uint16_t wavelength = 0;
    uint16_t kind = 0;
    schedule->SetTraceItem2(0);
    EXPECT_FALSE(host.GetScheduleSeries(1, &wavelength, &kind));
    schedule->SetTraceItem2(3);
    ASSERT_TRUE(host.GetScheduleSeries(1, &wavelength, &kind));
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(wavelength, schedule->GetTraceWavelength(1));

    // The power meter's log zoom word of the display task's settings
    // (stored as it stands, without the log's own limits): step 5.
    CGramOfDisplay* display = GetDisplayTask().GetContainer();
    ASSERT_NE(display, nullptr);
    {
        const auto guard = display->LockGuard();
        display->GetPowerMeterGram()->CPowerMeterBaseGram::SetFunction105(2);
    }
    EXPECT_EQ(host.GetPowerMeterStepCode(), 5);

    // The loss test sends on the unit's light-source column.
    uint16_t lossTest = 0;
    ASSERT_TRUE(GetApplicationUnitSpec().GetLossTestWavelengthCode(&lossTest));
    EXPECT_EQ(host.GetLossTestWavelength(), lossTest);
    EXPECT_TRUE(host.IsLightSourceReady(lossTest));
}

TEST(MenuHostStartedTest, HostAnswersComeFromTheAreas)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunHostAnswersFromTheAreas());
}

// The display task's File gram is the display kind's (its file operations
// of local origin set the status bar), the file task's the file kind's.
void RunTasksHoldTheirKindsFileGrams()
{
    lumidoc::util::test::TempFolder folder;
    ASSERT_TRUE(StartApplication());
    CGramOfDisplay* display = GetDisplayTask().GetContainer();
    ASSERT_NE(display, nullptr);
    EXPECT_NE(dynamic_cast<CFileDisplayGram*>(display->GetFileGram()), nullptr);
    CGram* file = GetFileTask().GetContainer();
    ASSERT_NE(file, nullptr);
    EXPECT_NE(dynamic_cast<CFileFileGram*>(file->GetFileGram()), nullptr);
}

TEST(MenuHostStartedTest, TasksHoldTheirKindsFileGrams)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunTasksHoldTheirKindsFileGrams());
}

void RunLockoutRefusesAKey()
{
    lumidoc::util::test::TempFolder folder;
    CGramOfSync* master = StartWithMenusUp();
    ASSERT_NE(master, nullptr);
    {
        const auto guard = master->LockGuard();
        master->GetMiscGram()->SetFunction20(1);
    }
    // A soft key, which the top menu lets through to the lockout check.
    EXPECT_TRUE(PressKeyUntil(10, [] { return ShownErrorCode() == kMsgKeysLockedInLockout; }));
}

TEST(MenuHostStartedTest, OperationLockoutRefusesAKey)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunLockoutRefusesAKey());
}

std::atomic<uint8_t> gOpenSchedule{0};

// Runs on the menu task, under the menu lock.
void OpenScheduleOnce()
{
    if (gOpenSchedule.exchange(0) == 1) {
        OpenScheduleFunction();
    }
}

void RunScheduleStartsFromItsMenu()
{
    lumidoc::util::test::TempFolder folder;
    CGramOfSync* master = StartWithMenusUp();
    ASSERT_NE(master, nullptr);
    // Ten seconds of averaging on the current trace's conditions, as the
    // analysis side keeps them: a one-minute interval leaves room for it.
    {
        const auto guard = master->LockGuard();
        IWaveformViewer* viewer = master->GetCurrentWaveformViewer();
        ASSERT_NE(viewer, nullptr);
        CAcquisitionParameter* conditions = viewer->GetAcquisitionParameter();
        ASSERT_NE(conditions, nullptr);
        conditions->SetFlagF(0);
        conditions->SetAveragingTimeCode(kTenSecondsCode);
    }
    ASSERT_EQ(master->GetAcquisitionGram()->GetAverageTime(), kTenSecondsCode);
    SetMenuPostedWork(&OpenScheduleOnce);
    gOpenSchedule.store(1);
    RaiseMenuPostedWork();
    ASSERT_TRUE(WaitFor([] { return IsActive(MenuViewRole::ScheduleMenu); }));

    // Soft key 5, "Start Schedule Measurement": the checks pass with the
    // medium's free space and the start dialog opens.
    ASSERT_TRUE(
        PressKeyUntil(14, [] { return IsActive(MenuViewRole::ScheduleStartDialog) || ShownErrorCode() != 0; }));
    EXPECT_EQ(ShownErrorCode(), 0u);
    ASSERT_TRUE(IsActive(MenuViewRole::ScheduleStartDialog));

    // Its "OK" arms the schedule's countdown and switches the schedule on.
    EXPECT_TRUE(PressKeyUntil(kEnterKey, [] { return GetInstrumentStatus().IsScheduleMeasurement(); }));
}

TEST(MenuHostStartedTest, ScheduleMeasurementStartsFromItsMenu)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunScheduleStartsFromItsMenu());
}

using lumidoc::test::menu_keys::RunOnMenuTask;

// "Save Data" and the light-source adjustment blank the power meter's Setup
// view; the adjustment's "Cancel" shows it again.
void RunSetupViewKeepReachesTheSetupView()
{
    lumidoc::util::test::TempFolder folder;
    ASSERT_TRUE(StartApplication());
    CTransparentDialogView& setup = PowerMeterQuickSetupDialog.Get();
    ASSERT_EQ(GetMenuView(MenuViewRole::SetupDialog), &setup);
    for (void (*clears)() : {&SaveLossTestData, &StartSlaveSourceAdjustment}) {
        setup.SetContentsShown(1);
        ASSERT_TRUE(RunOnMenuTask(clears));
        EXPECT_EQ(setup.GetContentsShown(), 0);
        ASSERT_TRUE(RunOnMenuTask(&CancelLightSourcePowerAdjust));
        EXPECT_EQ(setup.GetContentsShown(), 1);
    }
}

TEST(MenuHostStartedTest, SetupViewKeepReachesTheSetupView)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunSetupViewKeepReachesTheSetupView());
}

// The first file screen's path line names the folder on view by its medium.
void RunFileScreenPathLineNamesTheFolderOnView()
{
    lumidoc::util::test::TempFolder folder;
    ASSERT_TRUE(StartApplication());
    char path[kAccessorPathSize] = {};
    GetFirstFileAccessor()->CopyCurrentPath(path, sizeof path);
    char expected[kAccessorPathSize] = {};
    ASSERT_GT(TFileAccessor::MapPathToMountName(path, expected, sizeof expected), 0);
    char text[768] = {};
    uint16_t colour = 9;
    std::lock_guard lock(GetMenuManager().GetLock());
    EXPECT_EQ(FillFileScreenPathLine(text, sizeof text, &colour), 1);
    EXPECT_EQ(std::string(text), std::string(expected));
    EXPECT_EQ(colour, 0);
}

TEST(MenuHostStartedTest, FileScreenPathLineNamesTheFolderOnView)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunFileScreenPathLineNamesTheFolderOnView());
}

// Writes project `name` of eight fibres from `first` into "MPJ" of the DATA
// folder with the file task's project writer.
bool SaveGroupProject(CGramOfFile& file, const char* name, int32_t first)
{
    const auto guard = file.LockGuard();
    CMulticoreFiberProjectDataBase& project = *file.GetMulticoreProjectDataBase();
    const std::string folder = std::string(lumidoc::util::GetDataFolder()) + "\\MPJ";
    std::string host;
    if (!lumidoc::os::ToHostPath(folder, host)) {
        return false;
    }
    std::filesystem::create_directories(host);
    project.SetRootPath("");
    project.SetFolder(folder.c_str());
    project.SetProjectName(name);
    project.SetProjectFileName((std::string(name) + ".MPJ").c_str());
    project.SetFirstFiberNumber(first);
    project.SetFiberCount(8);
    project.SetMaxCoreIndex(0);
    project.SetWavelengthCount(1);
    auto* files = dynamic_cast<CFileFileGram*>(file.GetFileGram());
    return files != nullptr && files->SaveMultiFiberProject() == 0;
}

std::string OpenProjectFileName()
{
    CGramOfFile& file = *GetFileTask().GetContainer();
    const auto guard = file.LockGuard();
    return file.GetMulticoreProjectDataBase()->GetProjectFileName();
}

// The project file a task's MultiFiber area names once a project load's end
// notice reached it (MultiFiber 47).
std::string AreaProjectFileName(CGram& container)
{
    const auto guard = container.LockGuard();
    std::array<char, CMultiFiberBaseGram::kProjectFolderSize> text{};
    container.GetMultiFiberGram()->GetFunction47(text.data(), text.size());
    return text.data();
}

std::string MenuProjectFileName()
{
    return AreaProjectFileName(GetMenuTask().EnsureContainer());
}

std::string AnalysisProjectFileName()
{
    return AreaProjectFileName(*GetAnalysisTask().GetContainer());
}

bool GroupFlagsClear()
{
    return MultiFiberPreviousGroupFlag.load() == 0 && MultiFiberNextGroupFlag.load() == 0;
}

uint16_t OpenProjectMedium()
{
    CGramOfFile& file = *GetFileTask().GetContainer();
    const auto guard = file.LockGuard();
    return file.GetMultiFiberGram()->GetFunction29();
}

// A select key on the project menu after a step past the edge of the fibre
// group set the group flag: the neighbouring group's project loads.
struct GroupKeyStep {
    uint32_t flagRequest; // MultiFiber 0 value that sets the group flag
    uint8_t key;
    const char* loaded;   // the project file expected afterwards
};

struct GroupKeyCase {
    const char* open; // the project open on the menu
    std::vector<GroupKeyStep> steps;
};

// Group projects "F_1_8", "F_9_16" and "F_17_24" of one series in "MPJ" of
// the DATA folder, `open` the one on the menu (internal memory, as
// MultiFiber 29 sets it); each step switches from the project the one before
// loaded.
void RunProjectMenuKeyOpensTheAdjacentGroup(const GroupKeyCase& c)
{
    lumidoc::util::test::TempFolder folder;
    ASSERT_NE(StartWithMenusUp(), nullptr);
    CGramOfFile& file = *GetFileTask().GetContainer();
    const std::pair<const char*, int32_t> projects[] = {{"F_1_8", 1}, {"F_9_16", 9}, {"F_17_24", 17}};
    for (const auto& [name, first] : projects) {
        if (std::string(name) != c.open) {
            ASSERT_TRUE(SaveGroupProject(file, name, first));
        }
    }
    for (const auto& [name, first] : projects) {
        if (std::string(name) == c.open) {
            ASSERT_TRUE(SaveGroupProject(file, name, first));
        }
    }
    CGramOfAnalysis& analysis = *GetAnalysisTask().GetContainer();
    {
        const auto guard = analysis.LockGuard();
        ASSERT_EQ(analysis.GetMultiFiberGram()->SetFunction29(0), 0);
    }
    ASSERT_TRUE(RunOnMenuTask(&EnterProjectMenu));
    for (const GroupKeyStep& step : c.steps) {
        SCOPED_TRACE(step.loaded);
        ASSERT_TRUE(WaitFor([] { return IsActive(MenuViewRole::MultiFiberProjectMenu); }));
        {
            const auto guard = analysis.LockGuard();
            ASSERT_EQ(analysis.GetMultiFiberGram()->SetFunction0(step.flagRequest), 0);
        }
        // As the remote KEYCode command sends it (key 8 has no keypad bit).
        lumidoc::test::menu_keys::PressMenuKey(step.key);
        ASSERT_TRUE(WaitFor(&GroupFlagsClear));
        const std::string loaded = step.loaded;
        ASSERT_TRUE(WaitFor([&loaded] { return OpenProjectFileName() == loaded; })) << OpenProjectFileName();
        EXPECT_EQ(OpenProjectMedium(), 0) << "the loaded project answers its medium";
        // The next key once the load's end notice reached the menus (their
        // MultiFiber area names the project), as a user's next key comes.
        ASSERT_TRUE(WaitFor([&loaded] { return MenuProjectFileName() == loaded; })) << MenuProjectFileName();
        lumidoc::test::menu_keys::FlushMenuKeys();
    }
}

TEST(MenuHostStartedTest, ProjectMenuKeysOpenTheAdjacentGroup)
{
    constexpr uint32_t kNext = CMultiFiberAnalysisGram::kNextGroupRequest;
    constexpr uint32_t kPrevious = CMultiFiberAnalysisGram::kPreviousGroupRequest;
    const GroupKeyCase cases[] = {
        {"F_1_8",
         {{kNext, kEnterKey, "F_9_16.MPJ"}, {kNext, kEnterKey, "F_17_24.MPJ"},
          {kPrevious, kSecondSelectKey, "F_9_16.MPJ"}}},
        {"F_9_16", {{kPrevious, kSecondSelectKey, "F_1_8.MPJ"}, {kNext, kEnterKey, "F_9_16.MPJ"}}},
    };
    for (const GroupKeyCase& c : cases) {
        SCOPED_TRACE(c.open);
        EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunProjectMenuKeyOpensTheAdjacentGroup(c));
    }
}

// Two select keys in quick succession on the project menu, the second
// served whether or not the first load's end notice has reached the menus:
// the two adjacent projects load in turn, the menus naming the second.
void RunQuickSelectKeysLoadTwoAdjacentProjects()
{
    lumidoc::util::test::TempFolder folder;
    ASSERT_NE(StartWithMenusUp(), nullptr);
    CGramOfFile& file = *GetFileTask().GetContainer();
    for (const auto& [name, first] : {std::pair{"F_9_16", 9}, std::pair{"F_17_24", 17}, std::pair{"F_1_8", 1}}) {
        ASSERT_TRUE(SaveGroupProject(file, name, first));
    }
    CGramOfAnalysis& analysis = *GetAnalysisTask().GetContainer();
    {
        const auto guard = analysis.LockGuard();
        ASSERT_EQ(analysis.GetMultiFiberGram()->SetFunction29(0), 0);
    }
    ASSERT_TRUE(RunOnMenuTask(&EnterProjectMenu));
    ASSERT_TRUE(WaitFor([] { return IsActive(MenuViewRole::MultiFiberProjectMenu); }));
    for (const std::string loaded : {"F_9_16.MPJ", "F_17_24.MPJ"}) {
        {
            const auto guard = analysis.LockGuard();
            ASSERT_EQ(analysis.GetMultiFiberGram()->SetFunction0(CMultiFiberAnalysisGram::kNextGroupRequest), 0);
        }
        // Pressed again while the filter refuses it (a load's file work is
        // pending), until the key took the group flag; the next step past
        // the group's edge as soon as the analysis task took the load's end
        // notice (which resets the group flags), whether or not the notice
        // has reached the menus.
        ASSERT_TRUE(lumidoc::test::menu_keys::PressMenuKeyUntil(kEnterKey, &GroupFlagsClear));
        ASSERT_TRUE(WaitFor([&loaded] { return AnalysisProjectFileName() == loaded; })) << AnalysisProjectFileName();
    }
    EXPECT_TRUE(WaitFor([] { return MenuProjectFileName() == "F_17_24.MPJ"; })) << MenuProjectFileName();
}

TEST(MenuHostStartedTest, QuickSelectKeysLoadTwoAdjacentProjects)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunQuickSelectKeysLoadTwoAdjacentProjects());
}

} // namespace
} // namespace menu_host_started_test
