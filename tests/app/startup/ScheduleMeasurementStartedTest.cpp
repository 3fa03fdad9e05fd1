// A schedule measurement of the started application, run from its menu by
// keys as a user runs it (Schedule Measurement, Start, OK): each measurement
// keeps its trace in the hour folder of the drive's schedule folder, named by
// its wavelength and minute; the run's CSV is written at its stop and reads
// back; a save that fails is shown on the instrument's screen and leaves the
// schedule on. The shortest interval is one minute, so these tests take up
// to two minutes of wall time.

#include "MenuKeyDriving.h"
#include "support/FreshProcess.h"
#include "support/platform/util/UtilTestSupport.h"

#include "app/startup/StaticObjects.h"
#include "app/tasks/TaskOfFile.h"
#include "app/tasks/TaskOfSeq.h"
#include "app/tasks/TaskOfSync.h"
#include "grams/file/FileFileGram.h"
#include "grams/seq/ScheduleSeqGram.h"
#include "measure/OtdrUnitCapabilities.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramContainers.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "params/areas/ScheduleFunction.h"
#include "platform/messages/MessageIds.h"
#include "platform/os/HostPath.h"
#include "platform/os/Os.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/CodeTables.h"
#include "platform/values/ScheduleFileNames.h"
#include "platform/values/UnitTypes.h"
#include "screens/display/DisplayManager.h"
#include "screens/otdr/schedule/ScheduleMeasurementRootContainer.h"
#include "widgets/dialogs/ErrorDialogView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace schedule_measurement_started_test {
namespace {

namespace menu_keys = lumidoc::test::menu_keys;
using lumidoc::message_ids::kMsgDuplicateFileName;

constexpr uint16_t kMenuKey = 20;
constexpr uint16_t kScheduleKey = 12; // F3 of the top menu's first page
constexpr uint16_t kStartStopKey = 14; // F5: start, or stop while it runs
constexpr uint16_t kEnterKey = 19;
constexpr uint16_t kFiveSecondsCode = 3;
constexpr int64_t kMinute = 60;
// A measurement of five seconds and its save end well within this.
constexpr int64_t kSaveMarginSeconds = 40;

// Waits for the condition until the calendar time passes the deadline.
template <typename Condition>
bool WaitUntilTime(int64_t deadline, Condition condition)
{
    while (!condition()) {
        if (lumidoc::os::WallClockSeconds() > deadline) {
            return condition();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

using menu_keys::ShownErrorCode;
constexpr auto IsRoleActive = &menu_keys::IsMenuRoleActive;

bool ScheduleOn()
{
    return GetInstrumentStatus().IsScheduleMeasurement();
}

CFileFileGram* FileGram()
{
    CGramOfFile* container = GetFileTask().GetContainer();
    return container != nullptr ? dynamic_cast<CFileFileGram*>(container->GetFileGram()) : nullptr;
}

// The schedule folder of the file task's drive, as an instrument path.
std::string ScheduleFolder()
{
    char folder[CFileFileGram::kPathBufferSize] = {};
    CFileFileGram* file = FileGram();
    return file != nullptr && file->GetScheduleFolder(folder, sizeof folder) ? folder : "";
}

std::string HostPath(const std::string& instrumentPath)
{
    std::string host;
    return lumidoc::os::ToHostPath(instrumentPath, host) ? host : std::string();
}

// The trace of a measurement at the time, as the schedule names it.
std::string TracePath(int64_t time, int32_t nm)
{
    const lumidoc::os::BrokenDownTime t = lumidoc::os::LocalTime(time);
    char hour[CFileFileGram::kPathBufferSize];
    char name[64];
    if (!lumidoc::values::FormatScheduleHourFolder(hour, sizeof hour, ScheduleFolder().c_str(), t.year + 1900,
                                                   t.month + 1, t.day, t.hour) ||
        !lumidoc::values::FormatScheduleTraceName(name, sizeof name, nm, t.minute, "SOR")) {
        return {};
    }
    return HostPath(std::string(hour) + "/" + name);
}

// Five seconds of averaging, as the schedule's Setup sets it.
void PresetFiveSecondAveraging()
{
    PresetSetting(kAreaAcquisition, AcquisitionFunction::AverageTime, kFiveSecondsCode);
}

int64_t gTimedStart = 0;

// A start at the set time, as the schedule's condition panel sets it.
void PresetTimedStart()
{
    const lumidoc::os::BrokenDownTime t = lumidoc::os::LocalTime(gTimedStart);
    const int32_t fields[] = {t.year + 1900, t.month + 1, t.day, t.hour, t.minute, t.second};
    for (int32_t i = 0; i < 6; ++i) {
        PresetSetting(kAreaSchedule, ScheduleFunction::StartYear + i, fields[i]);
    }
    PresetSetting(kAreaSchedule, ScheduleFunction::StartTimeSet, 1);
}

// The master copy's schedule start and the current wavelength in nm.
void ReadStart(int64_t& start, int32_t& nm)
{
    CGramOfSync* master = GetSyncTask().GetContainer();
    ASSERT_NE(master, nullptr);
    const auto lock = master->LockGuard();
    start = master->GetScheduleGram()->GetStartTime();
    nm = lumidoc::values::WavelengthIndexToNm(master->GetAcquisitionGram()->GetWavelength());
}

// The application with its menus up, five seconds of averaging and the
// schedule's menu open.
void OpenScheduleWithShortMeasurements()
{
    menu_keys::StartInstrument();
    ASSERT_TRUE(menu_keys::PressMenuKeyUntil(kMenuKey, [] { return GetMenuManager().GetActiveView() != nullptr; }));
    ASSERT_TRUE(menu_keys::RunOnMenuTask(&PresetFiveSecondAveraging));
    ASSERT_TRUE(menu_keys::PressMenuKeyUntil(kScheduleKey, [] { return IsRoleActive(MenuViewRole::ScheduleMenu); }));
    // The sequence container runs the Schedule area's own sequence gram.
    CGramOfSeq* sequence = GetSeqTask().GetContainer();
    ASSERT_NE(sequence, nullptr);
    EXPECT_NE(dynamic_cast<CScheduleSeqGram*>(sequence->GetScheduleGram()), nullptr);
}

void StartSchedule()
{
    ASSERT_TRUE(
        menu_keys::PressMenuKeyUntil(kStartStopKey, [] { return IsRoleActive(MenuViewRole::ScheduleStartDialog); }));
    ASSERT_TRUE(menu_keys::PressMenuKeyUntil(kEnterKey, &ScheduleOn));
}

void StopSchedule()
{
    ASSERT_TRUE(
        menu_keys::PressMenuKeyUntil(kStartStopKey, [] { return IsRoleActive(MenuViewRole::ScheduleStopDialog); }));
    ASSERT_TRUE(menu_keys::PressMenuKeyUntil(kEnterKey, [] { return !ScheduleOn(); }));
}

void RunTwoMeasurementsKeepTheirTracesAndTheCsvReadsBack()
{
    lumidoc::util::test::TempFolder folder;
    OpenScheduleWithShortMeasurements();
    StartSchedule();
    // A start refused before the averaging setting reached the menus shows
    // its note; nothing after the start may show another message.
    const uint32_t shownAtStart = ShownErrorCode();
    int64_t start = 0;
    int32_t nm = 0;
    ReadStart(start, nm);
    // Started at once: the first measurement is at the next whole minute.
    const int64_t now = lumidoc::os::WallClockSeconds();
    EXPECT_EQ(start % kMinute, 0);
    EXPECT_GT(start, now - 5);
    EXPECT_LE(start, now + kMinute);

    const std::string first = TracePath(start, nm);
    const std::string second = TracePath(start + kMinute, nm);
    ASSERT_FALSE(first.empty());
    ASSERT_NE(first, second);
    EXPECT_TRUE(WaitUntilTime(start + kSaveMarginSeconds, [&] { return std::filesystem::exists(first); })) << first;
    EXPECT_TRUE(WaitUntilTime(start + kMinute + kSaveMarginSeconds, [&] { return std::filesystem::exists(second); }))
        << second;
    // The second save leaves the one-day schedule on, and nothing else was
    // saved beside the traces.
    EXPECT_TRUE(ScheduleOn());
    EXPECT_EQ(ShownErrorCode(), shownAtStart);
    ASSERT_TRUE(WaitUntilTime(lumidoc::os::WallClockSeconds() + kSaveMarginSeconds, [] {
        return !GetInstrumentStatus().IsAveragingRunning() &&
               !GetInstrumentStatus().IsFileAccessOrOperationPending();
    }));
    StopSchedule();
    // Off, the schedule has no next measurement.
    {
        CGramOfSync* master = GetSyncTask().GetContainer();
        const auto lock = master->LockGuard();
        EXPECT_EQ(master->GetScheduleGram()->GetScheduleRemain(), 0);
    }

    // The CSV of the run is named by its start and lies in the schedule folder.
    const lumidoc::os::BrokenDownTime t = lumidoc::os::LocalTime(start);
    char name[64];
    std::snprintf(name, sizeof name, "%04d%02d%02d%02d%02d.CSV", t.year + 1900, t.month + 1, t.day, t.hour,
                  t.minute);
    const std::string csv = ScheduleFolder() + "/" + name;
    ASSERT_TRUE(WaitUntilTime(lumidoc::os::WallClockSeconds() + kSaveMarginSeconds, [&] {
        return std::filesystem::exists(HostPath(csv)) && !GetInstrumentStatus().IsFileAccessOrOperationPending();
    })) << csv;
    std::ifstream text(HostPath(csv));
    const std::string contents{std::istreambuf_iterator<char>(text), std::istreambuf_iterator<char>()};
    EXPECT_NE(contents.find("MeasureCount,2\n"), std::string::npos) << contents;
    // The model line names the installed unit (its type's model name, as
    // far as the unit's memory keeps it).
    uint16_t type = 0;
    GetApplicationUnitSpec().GetUnitType(&type);
    char model[lumidoc::values::kUnitModelNameSize] = {};
    lumidoc::values::FormatUnitModelName(type, model, sizeof model);
    model[CCalibrateOTDRBaseGram::kModelTextLimit] = '\0';
    ASSERT_NE(model[0], '\0');
    EXPECT_NE(contents.find(std::string("Model,") + model + "\n"), std::string::npos) << contents;

    // Read back, with the traces it names, into the schedule screen.
    CFileFileGram* file = FileGram();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->ReadScheduleFile(csv.c_str()), 0);
    CScheduleMeasurementRootContainer* root = GetDisplayManager().GetScheduleMeasurementRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetPointCount(), 2);
}

TEST(ScheduleMeasurementStartedTest, TwoMeasurementsKeepTheirTracesAndTheCsvReadsBack)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunTwoMeasurementsKeepTheirTracesAndTheCsvReadsBack());
}

void RunAFailedSaveIsShownAndTheScheduleGoesOn()
{
    lumidoc::util::test::TempFolder folder;
    OpenScheduleWithShortMeasurements();
    // A start at a set time, half a minute ahead.
    gTimedStart = lumidoc::os::WallClockSeconds() + 30;
    ASSERT_TRUE(menu_keys::RunOnMenuTask(&PresetTimedStart));
    StartSchedule();
    int64_t start = 0;
    int32_t nm = 0;
    ReadStart(start, nm);
    EXPECT_EQ(start, gTimedStart);
    // The names of the first two measurements are taken already.
    for (const int64_t time : {start, start + kMinute}) {
        const std::string taken = TracePath(time, nm);
        ASSERT_FALSE(taken.empty());
        std::filesystem::create_directories(std::filesystem::path(taken).parent_path());
        std::ofstream(taken) << "not a trace";
    }
    ASSERT_GT(start, lumidoc::os::WallClockSeconds()) << "the start passed before its trace name was taken";

    EXPECT_TRUE(WaitUntilTime(start + kSaveMarginSeconds, [] { return ShownErrorCode() == kMsgDuplicateFileName; }))
        << ShownErrorCode();
    // The one-day schedule goes on to its next measurement; the file that
    // was there is kept.
    EXPECT_TRUE(ScheduleOn());
    std::ifstream kept(TracePath(start, nm));
    const std::string contents{std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()};
    EXPECT_EQ(contents, "not a trace");
    ASSERT_TRUE(WaitUntilTime(lumidoc::os::WallClockSeconds() + kSaveMarginSeconds, [] {
        return !GetInstrumentStatus().IsAveragingRunning() &&
               !GetInstrumentStatus().IsFileAccessOrOperationPending();
    }));
    StopSchedule();
}

TEST(ScheduleMeasurementStartedTest, AFailedSaveIsShownAndTheScheduleGoesOn)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunAFailedSaveIsShownAndTheScheduleGoesOn());
}

} // namespace
} // namespace schedule_measurement_started_test
