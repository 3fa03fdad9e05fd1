// The file task's multi-fibre project passes with the instrument application
// started: an open project of two fibres whose traces are the public
// samples, saved all at once (MultiFiber 55) and re-evaluated after an
// analysis setting changed.

#include "support/FreshProcess.h"
#include "support/app/tasks/WorkerTaskTestSupport.h"
#include "support/platform/util/UtilTestSupport.h"

#include "app/startup/MenuTaskReady.h"
#include "app/startup/StartFirmware.h"
#include "app/tasks/TaskOfFile.h"
#include "fileio/sor/SorSupParams.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "params/Gram.h"
#include "grams/file/FileFileGram.h"
#include "params/areas/MenuBaseGram.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/markers/IAutoSearchAdapter.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/IMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/model/SystemInformation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lumidoc::test {
namespace {

constexpr int32_t kPassWaitMs = 20000;
constexpr int32_t kPassFibers = 2;
constexpr int32_t kPassTracePoints = 400;

// A measured trace of this instrument in the viewer: a straight fall with a
// step half-way, the conditions of a measurement set.
void FillMeasuredTrace(IWaveformViewer& viewer)
{
    IWaveform& trace = *viewer.GetWaveform();
    trace.SetWavelength(1310);
    trace.SetAcquisitionRange(500000);
    trace.SetPulseWidth(100);
    trace.SetGroupIndex(146800);
    trace.SetBackscatterCoefficient(-80000);
    trace.SetFiberType(1);
    trace.SetSamplingInterval(1000);
    trace.SetAcquisitionMode(1);
    trace.SetDataPointCount(kPassTracePoints);
    for (int32_t i = 0; i < kPassTracePoints; ++i) {
        trace.SetDataPoint(i, static_cast<uint16_t>(60000 - i * 5 - (i >= kPassTracePoints / 2 ? 3000 : 0)));
    }
    CAcquisitionParameter& conditions = *viewer.GetAcquisitionParameter();
    conditions.SetSettingCode(1);
    conditions.SetMeasurementMode(1);
    conditions.SetSearchValue(5000);
    conditions.SetAveragingUnit(1);
    conditions.SetAverageCountCode(7);
    conditions.SetAveragingTimeCode(4);
    CSystemInformation& system = *viewer.GetSystemInformation();
    system.SetSupplierName(kSorMakerCompanyName);
    system.SetMainframeId(kSorMakerModelName);
}

// Starts the application and opens project "P" in the folder: fibres 1 and
// 2, one trace each, both measured, in the multi-fibre function.
bool StartWithOpenProject(const util::test::TempFolder& folder)
{
    UseQuickStartUp();
    StartFirmware();
    if (!WaitMenuTaskReady(kPassWaitMs)) {
        ADD_FAILURE() << "the menu task never got ready";
        return false;
    }
    CGramOfFile& file = *GetFileTask().GetContainer();
    CMulticoreFiberProjectDataBase& project = *file.GetMulticoreProjectDataBase();
    project.SetRootPath("");
    project.SetFolder(folder.Path().c_str());
    project.SetProjectName("P");
    project.SetProjectFileName("P.MPJ");
    project.SetFirstFiberNumber(1);
    project.SetFiberCount(kPassFibers);
    project.SetMaxCoreIndex(0);
    project.SetWavelengthCount(1);
    std::filesystem::create_directories(folder.Host("P"));
    for (int32_t fiber = 1; fiber <= kPassFibers; ++fiber) {
        CMulticoreFiberTrace& trace = *project.GetFiberEntry(fiber, 0)->GetTrace(0);
        const std::string name = "F" + std::to_string(fiber) + ".SOR";
        trace.SetFileName(name.c_str());
        trace.SetDataFlag(1);
        trace.SetJudgement(0);
    }
    // The traces as a measurement wrote them, through the instrument's writer.
    file.GetNormalWaveformManager()->SetMasterIndex(0, true);
    FillMeasuredTrace(*file.GetWaveformViewerAt(0));
    auto& files = dynamic_cast<CFileFileGram&>(*file.GetFileGram());
    for (int32_t fiber = 1; fiber <= kPassFibers; ++fiber) {
        file.GetMulticoreTraceRecord()->SetSelectedFiber(fiber);
        EXPECT_EQ(files.SaveEntryTrace(0), 0) << "fibre " << fiber;
    }
    file.GetMulticoreTraceRecord()->SetSelectedFiber(1);
    file.GetMulticoreTraceRecord()->SetSelectedCore(0);
    EXPECT_EQ(file.GetMenuGram()->SetMenuFunction(kMenuFunctionMultiFiber), 0);
    return true;
}

// Posts the request to the file task as the sequence task does and waits
// until the task has served it, passes included.
void ServeOnFileTask(int32_t area, uint16_t function)
{
    GramFunctionRequest request{};
    request.area = static_cast<uint32_t>(area);
    request.function = function;
    request.operation = kOperationSet;
    request.valueType = kValueType16;
    PostAsSequence(AppQueue::FileQ, request);
    ASSERT_TRUE(GetFileTask().RunOnFileTask({}, kPassWaitMs));
}

// The write time of each fibre's trace file.
std::vector<std::filesystem::file_time_type> TraceWriteTimes(const util::test::TempFolder& folder)
{
    std::vector<std::filesystem::file_time_type> times;
    for (int32_t fiber = 1; fiber <= kPassFibers; ++fiber) {
        times.push_back(std::filesystem::last_write_time(folder.Host("P/F" + std::to_string(fiber) + ".SOR")));
    }
    return times;
}

void RunSaveAllWritesEveryMeasuredTrace()
{
    util::test::TempFolder folder;
    if (!StartWithOpenProject(folder)) {
        return;
    }
    const auto before = TraceWriteTimes(folder);
    ServeOnFileTask(kAreaMultiFiber, 55);
    const auto after = TraceWriteTimes(folder);
    for (size_t n = 0; n < before.size(); ++n) {
        EXPECT_NE(after[n], before[n]) << "fibre " << n + 1 << " written again";
    }
    EXPECT_TRUE(std::filesystem::exists(folder.Host("P.MPJ")));
    EXPECT_EQ(MultiFiberProgressTotal.load(), kPassFibers);
    EXPECT_EQ(MultiFiberProgressDone.load(), kPassFibers);
}

TEST(ProjectPassesStartedTest, SaveAllWritesEveryMeasuredTrace)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunSaveAllWritesEveryMeasuredTrace());
}

void RunAnalysisSettingJudgesEveryMeasuredTrace()
{
    util::test::TempFolder folder;
    if (!StartWithOpenProject(folder)) {
        return;
    }
    const auto before = TraceWriteTimes(folder);
    // The last fibre's stored analysis settings, all apart from the defaults.
    CMulticoreFiberAnalysisParameter& stored =
        *GetFileTask().GetContainer()->GetMulticoreProjectDataBase()->GetFiberEntry(kPassFibers, 0)->GetTrace(0)
             ->GetAnalysisParameter();
    stored.SetApproximationMethod(1);
    stored.SetEventTableMethod(0);
    stored.SetSearchSpliceLossThreshold(200);
    stored.SetSearchReturnLossThreshold(60000);
    stored.SetSearchEndOfFiberThreshold(5000);
    stored.SetSearchSplitterLossThreshold(4000);
    stored.SetFixedMaximumFlag(1);
    stored.SetOptionFlag(1);
    stored.SetSpliceLossThreshold(500);
    stored.SetReturnLossThreshold(35000);
    stored.SetSplitterLossThreshold(15000);
    stored.SetSectionLossThreshold(800);
    stored.SetTotalLossThreshold(9000);
    stored.SetReflectiveLossThreshold(700);
    // Analysis 31 re-judges: the traces hold no results yet, so their
    // stored settings are applied and they stay unjudged.
    ServeOnFileTask(kAreaAnalysis, 31);
    CMulticoreFiberProjectDataBase& project = *GetFileTask().GetContainer()->GetMulticoreProjectDataBase();
    EXPECT_EQ(project.GetFiberEntry(kPassFibers, 0)->GetTrace(0)->GetJudgement(), 0);
    // The pass's trace in use, slot 0 of the normal manager, held the last
    // fibre's trace: its stored settings reached the marker, the search
    // adapter and the event table.
    const IWaveformViewer& viewer = *GetFileTask().GetContainer()->GetNormalWaveformManager()->GetViewer(0);
    EXPECT_EQ(viewer.GetMarker()->GetApproximationMethod(), 1);
    const IAutoSearchAdapter& adapter = *viewer.GetAutoSearchAdapter();
    EXPECT_EQ(adapter.GetSpliceLossThreshold(), 200);
    EXPECT_EQ(adapter.GetReturnLossThreshold(), 60000);
    EXPECT_EQ(adapter.GetSplitterLossThreshold(), 4000);
    EXPECT_EQ(adapter.GetFixedMaximumFlag(), 1);
    const IEventList& table = *viewer.GetEventList();
    EXPECT_EQ(table.GetApproximationMethod(), 0);
    EXPECT_TRUE(table.GetOptionFlag());
    EXPECT_EQ(table.GetSpliceLossThreshold(), 500);
    EXPECT_EQ(table.GetReturnLossThreshold(), 35000);
    EXPECT_EQ(table.GetSplitterLossThreshold(), 15000);
    EXPECT_EQ(table.GetSectionLossThreshold(), 800);
    EXPECT_EQ(table.GetTotalLossThreshold(), 9000);
    EXPECT_EQ(table.GetReflectiveLossThreshold(), 700);

    // Analysis 32 re-analyses every trace of the project, which judges it.
    ServeOnFileTask(kAreaAnalysis, 32);
    for (int32_t fiber = 1; fiber <= kPassFibers; ++fiber) {
        const int32_t judgement = project.GetFiberEntry(fiber, 0)->GetTrace(0)->GetJudgement();
        EXPECT_TRUE(judgement == 1 || judgement == 2) << "fibre " << fiber << " judged " << judgement;
    }
    EXPECT_EQ(MultiFiberProgressDone.load(), kPassFibers);
    EXPECT_NE(TraceWriteTimes(folder)[1], before[1]) << "written again";
    const CMulticoreWaveformViewer& record = *GetFileTask().GetContainer()->GetMulticoreTraceRecord();
    EXPECT_EQ(record.GetSelectedFiber(), 1) << "the position comes back";
}

TEST(ProjectPassesStartedTest, AnalysisSettingJudgesEveryMeasuredTrace)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunAnalysisSettingJudgesEveryMeasuredTrace());
}

void RunConditionChangeVoidsTheMeasurements()
{
    util::test::TempFolder folder;
    if (!StartWithOpenProject(folder)) {
        return;
    }
    CMulticoreFiberProjectDataBase& project = *GetFileTask().GetContainer()->GetMulticoreProjectDataBase();
    project.SetProjectFileName("OTHER.MPJ");
    // What the project-condition setters call once the change is confirmed.
    GetMenuCallbackHost().ReleaseProjectTraceRecord();
    for (int32_t fiber = 1; fiber <= kPassFibers; ++fiber) {
        EXPECT_EQ(project.GetFiberEntry(fiber, 0)->GetTrace(0)->GetDataFlag(), 0) << "fibre " << fiber;
        EXPECT_EQ(project.GetFiberEntry(fiber, 0)->GetMeasured(), 0) << "fibre " << fiber;
    }
    EXPECT_STREQ(project.GetProjectFileName(), "P.MPJ");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Host("P")));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Host("P"))) << "the measured traces are deleted";
    // Nothing is left for a save of every trace.
    ServeOnFileTask(kAreaMultiFiber, 55);
    EXPECT_EQ(MultiFiberProgressTotal.load(), 0);
}

TEST(ProjectPassesStartedTest, ConditionChangeVoidsTheMeasurements)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunConditionChangeVoidsTheMeasurements());
}

} // namespace
} // namespace lumidoc::test
