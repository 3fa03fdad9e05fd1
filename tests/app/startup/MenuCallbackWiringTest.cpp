// The application's answers to the menu callbacks' host queries, read from
// the tasks' containers and the bound trace model.

#include "support/app/tasks/ControlTaskTestSupport.h"
#include "support/app/power/PowerTestSupport.h"

#include "analysis/record/OtdrFactory.h"
#include "app/startup/MenuCallbackWiring.h"
#include "app/startup/SupportTasks.h"
#include "app/state/SystemManager.h"
#include "app/tasks/TaskOfDisplay.h"
#include "app/tasks/TaskOfMenu.h"
#include "app/tasks/TaskOfSync.h"
#include "measure/OtdrUnitCapabilities.h"
#include "menus/callbacks/ConditionItemLists.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "menus/engine/LossTestMenuSwitch.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/CodeTables.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreFiberTrace.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace lumidoc::test {
namespace {

constexpr const char* kWiringFileName = "TRACE001.SOR";

// The menu container's File gram (validation kind) names the current file.
class WiringNamedFileGram : public CFileBaseGram {
public:
    using CFileBaseGram::CFileBaseGram;
    // The answer ignores whatever file setting is stored, so a test that reads this name back
    // knows it came through the menu container's gram. The copy is bounded by the caller's size.
    int32_t GetFunction35(char* buffer, size_t size) override
    {
        values::CopyStringBounded(buffer, kWiringFileName, size);
        return 0;
    }
};

// The containers of the menu, synchronisation and display tasks, the latter
// two bound to one trace model, and the application's host installed.
std::unique_ptr<COtdrFactory> PrepareWiredContainers()
{
    RegisterRecordingGrams();
    // Registered before any container is made, because the containers are filled from the
    // registered makers. It comes after the general registration so that this kind of the File
    // area ends up with the test's gram.
    RegisterGramKind(kAreaFile, GramKind::Valid, &MakeGram<WiringNamedFileGram>);
    PrepareSupportContainers(false);
    auto record = std::make_unique<COtdrFactory>();
    // The trace model's objects are connected before either container is bound to the record, so
    // both bind to a complete model.
    ConnectTraceModelObjects(*record, "");
    // Both tasks receive a plain pointer to the same record, while ownership goes back to the
    // caller. Each test therefore keeps the returned pointer in a local until its last check, even
    // where it never uses it by name.
    GetSyncTask().EnsureContainer().BindApplicationObjects(record.get());
    GetDisplayTask().GetContainer()->BindApplicationObjects(record.get());
    GetMenuTask().EnsureContainer();
    InstallMenuCallbackHooks();
    return record;
}

void RunGramStateReachesTheCallbacks()
{
    auto record = PrepareWiredContainers();
    IMenuCallbackHost& host = GetMenuCallbackHost();
    CGramOfMenu& menu = GetMenuTask().EnsureContainer();

    ASSERT_NE(menu.GetScheduleGram(), nullptr);
    // Set on the menu container's gram and read through the host, which shows that the two are
    // connected.
    menu.GetScheduleGram()->SetScheduleViewMode(2);
    EXPECT_EQ(host.GetScheduleDisplay(), 2);

    CAcquisitionBaseGram* acquisition = menu.GetAcquisitionGram();
    ASSERT_NE(acquisition, nullptr);
    // Both settings are cleared first to give a known single-wavelength start. Below, only the
    // setting changes to 3 while the request stays 0, so the setting alone must turn the answer
    // true.
    acquisition->SetSetting(0);
    acquisition->SetAllWavelengthsRequest(0);
    EXPECT_FALSE(host.IsMultiWavelengthMeasurement());
    acquisition->SetSetting(3);
    EXPECT_TRUE(host.IsMultiWavelengthMeasurement());

    // Filled beforehand so that a host call that leaves the buffer untouched fails the comparison.
    char name[64] = "stale";
    host.GetCurrentFileName(name, sizeof name);
    EXPECT_STREQ(name, kWiringFileName);

    // Both states are tried, so a host that gives a fixed answer cannot pass.
    GetSystemManager().SetMonitorState(0);
    EXPECT_EQ(host.GetSystemInfoFlag(), 0);
    GetSystemManager().SetMonitorState(1);
    EXPECT_EQ(host.GetSystemInfoFlag(), 1);
}

TEST(MenuCallbackWiringTest, GramStateReachesTheCallbacks)
{
    // The gram registrations, the installed host and the system manager's values are shared by the
    // whole process, so each test body runs in a process of its own.
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunGramStateReachesTheCallbacks());
}

void RunProjectAndViewerReachTheCallbacks()
{
    auto record = PrepareWiredContainers();
    IMenuCallbackHost& host = GetMenuCallbackHost();
    std::array<RadioItem, 8> items{};

    // The project's wavelengths are those of its first fibre, in trace order.
    CMulticoreFiberProjectDataBase* project = record->GetMulticoreProject();
    project->Initialise("");
    // Two wavelengths are needed before traces 0 and 1 of the first fibre are used below.
    ASSERT_TRUE(project->SetWavelengthCount(2));
    CMulticoreFiber* first = project->GetFiberEntry(project->GetFirstFiberNumber(), 0);
    ASSERT_NE(first, nullptr);
    // The longer wavelength goes first on purpose: a list sorted upwards would give 1310 before
    // 1550 and fail the order checks below.
    first->GetTrace(0)->GetAcquisitionParameter()->SetWavelength(1550);
    first->GetTrace(1)->GetAcquisitionParameter()->SetWavelength(1310);
    WavelengthCodeList wavelengths;
    host.GetProjectWavelengths(&wavelengths);
    ASSERT_EQ(wavelengths.count, 2);
    EXPECT_EQ(wavelengths.codes[0], values::WavelengthToIndex(1550));
    EXPECT_EQ(wavelengths.codes[1], values::WavelengthToIndex(1310));
    EXPECT_EQ(ListProjectWavelengths(items.data()), 2);

    // Letters name the cores only when a fibre has several.
    EXPECT_FALSE(host.HasMulticoreTraceLetters());
    // The highest core index becomes 2, which also makes core 1 a valid choice for the selection
    // below.
    ASSERT_TRUE(project->SetMaxCoreIndex(2));
    EXPECT_TRUE(host.HasMulticoreTraceLetters());
    CMulticoreWaveformViewer* traceRecord = GetDisplayTask().GetContainer()->GetMulticoreTraceRecord();
    ASSERT_NE(traceRecord, nullptr);
    ASSERT_TRUE(traceRecord->SetSelectedFiber(project->GetFirstFiberNumber()));
    ASSERT_TRUE(traceRecord->SetSelectedCore(1));
    EXPECT_EQ(host.GetMulticoreCurrentTrace(), 1);

    // Following the first fibre: every fibre takes its settings and the
    // individual-settings mark is cleared.
    CMulticoreFiber* second = project->GetFiberEntry(project->GetFirstFiberNumber() + 1, 0);
    ASSERT_NE(second, nullptr);
    // Differs from the first fibre's 1550, so reading 1550 after the call shows that the setting
    // was really copied.
    second->GetTrace(0)->GetAcquisitionParameter()->SetWavelength(1625);
    project->SetSettingsDiffer(1);
    host.ApplyFirstFiberSettingsToAll();
    EXPECT_FALSE(host.HasIndividualFiberSettings());
    EXPECT_EQ(second->GetTrace(0)->GetAcquisitionParameter()->GetWavelength(), 1550);

    // A reset project is empty again and the trace record shows every fibre
    // and wavelength, core 0.
    ASSERT_TRUE(project->SetFiberCount(20));
    project->SetSettingsDiffer(1);
    ASSERT_TRUE(traceRecord->SetSelectedWavelength(1));
    host.ResetProjectDatabase();
    EXPECT_EQ(project->GetMaxCoreIndex(), 0);
    EXPECT_FALSE(host.HasIndividualFiberSettings());
    // Only a change from 20 is required; the count that a reset project starts with is not fixed
    // here.
    EXPECT_NE(project->GetFiberCount(), 20);
    EXPECT_EQ(traceRecord->GetSelectedFiber(), 0);
    EXPECT_EQ(traceRecord->GetSelectedCore(), 0);
    EXPECT_EQ(traceRecord->GetSelectedWavelength(), 4);

    // The division limits follow the synchronisation container's viewer.
    IWaveformViewer* viewer = GetSyncTask().EnsureContainer().GetCurrentWaveformViewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer->GetWaveform(), nullptr);
    // No trace file is loaded, so the waveform gets its interval and point count by hand. The
    // spans compared below depend on them.
    ASSERT_TRUE(viewer->GetWaveform()->SetSamplingInterval(2000));
    ASSERT_TRUE(viewer->GetWaveform()->SetDataPointCount(3000));
    int32_t largest = 0;
    int32_t smallest = 0;
    ASSERT_TRUE(host.GetViewerDivisionLimits(&largest, &smallest));
    // The expected limits are asked of the viewer itself, so the check covers the host's choice of
    // viewer and the order of the two outputs, not the span arithmetic.
    EXPECT_EQ(largest, viewer->GetWholeTraceSpan());
    EXPECT_EQ(smallest, viewer->GetMinimumSpan());
    EXPECT_LT(smallest, largest);
    EXPECT_GT(ListDistancePerDivision(items.data()), 0);
}

TEST(MenuCallbackWiringTest, ProjectAndViewerReachTheCallbacks)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunProjectAndViewerReachTheCallbacks());
}

void RunStoredCodesAndSwitchReachTheCallbacks()
{
    auto record = PrepareWiredContainers();
    IMenuCallbackHost& host = GetMenuCallbackHost();

    // The administrator PIN and the operation-lock code (the [SECURITY] PIN).
    GetSystemManager().SetAdminPin("1234");
    char code[50] = "stale";
    host.GetStoredAdminPin(code, sizeof code);
    EXPECT_STREQ(code, "1234");
    host.SetStoredLockCode("0042");
    EXPECT_STREQ(GetSystemManager().GetPin(), "0042");
    // The size counts the terminator: with 3, only two characters of "0042" fit, giving "00". The
    // buffer still holds "1234" from the call before, so the result also shows that the shortened
    // text is terminated.
    host.GetStoredLockCode(code, 3);
    EXPECT_STREQ(code, "00");

    // The multi-core loss test's "Previous\nProject" is the installed switch.
    EXPECT_TRUE(RunLossTestMenuSwitch());

    // The knob's division width is the current viewer's zoom span.
    IWaveformViewer* viewer = GetSyncTask().EnsureContainer().GetCurrentWaveformViewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->GetWaveform()->SetSamplingInterval(2000));
    ASSERT_TRUE(viewer->GetWaveform()->SetDataPointCount(3000));
    int32_t width = 0;
    // The host's result tells whether there is a width at all. With a zoom span of 500 it returns
    // true and the width is 500; with 0 or a negative span it returns false and the width stays 0,
    // which is why the expected value below is clamped at 0.
    ASSERT_EQ(host.GetViewerDivision(&width), viewer->GetZoomSpan() > 0);
    EXPECT_EQ(width, std::max(viewer->GetZoomSpan(), 0));
}

TEST(MenuCallbackWiringTest, StoredCodesAndSwitchReachTheCallbacks)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunStoredCodesAndSwitchReachTheCallbacks());
}

} // namespace
} // namespace lumidoc::test
