#include "AnalysisGramWorld.h"

#include "grams/analysis/FileAnalysisGram.h"
#include "grams/analysis/NotifyAnalysisGram.h"
#include "params/MasterGram.h"
#include "params/TaskContainers.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/LabelBaseGram.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/model/MiscInformation.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "trace/rerouting/ReroutingWaveform.h"
#include "trace/rerouting/ReroutingWaveformOverview.h"
#include "trace/rerouting/ReroutingWaveformViewer.h"
#include "trace/model/SystemInformation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <future>
#include <numeric>
#include <vector>

namespace analysisgramtest {
namespace {

using Noise = CNotifyAnalysisGram::SmoothingNoise;

TEST(NotifyAnalysisNames, TraceFileNamesAreTheOnesWithoutAnOtherFilesExtension)
{
    const struct {
        const char* name;
        bool trace;
    } cases[] = {{"A.SOR", true}, {"B.TRD", true}, {"NOEXT", true}, {"AB", true},   {"", true},
                 {"A.PDF", false}, {"A.CSV", false}, {"a.pdf", true}, {"X.SET", false}, {"C.TXT", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(CNotifyAnalysisGram::IsTraceFileName(c.name), c.trace) << c.name;
    }
}

// The body of a window, its head and its tail over a gently rising trace
// whose steps stay within the allowed difference.
TEST(NotifyAnalysisSmoothing, TenPointsWithAWindowOfFive)
{
    std::vector<uint16_t> d(10);
    for (size_t i = 0; i < d.size(); ++i) {
        d[i] = static_cast<uint16_t>(20000 + 3 * i * i);
    }
    auto mean = [&](int32_t a, int32_t n) {
        return static_cast<int32_t>(std::accumulate(d.begin() + a, d.begin() + a + n, int64_t{0}) / n);
    };
    std::vector<int32_t> out(10, -1);
    const Noise noise{1000, 0, 0.9};
    ASSERT_EQ(CNotifyAnalysisGram::SmoothSamples(d.data(), 10, 5, 5, noise, out.data()), 10);
    EXPECT_EQ(out[0], mean(0, 1));
    EXPECT_EQ(out[1], mean(0, 3));
    for (int32_t p = 2; p <= 7; ++p) {
        EXPECT_EQ(out[static_cast<size_t>(p)], mean(p - 2, 5)) << p;
    }
    EXPECT_EQ(out[8], mean(5, 5));
    EXPECT_EQ(out[9], d[9]);
}

// A window wider than a trace of an odd count never reads past the trace:
// the sample after it (within the allowed difference) would lift the tail.
TEST(NotifyAnalysisSmoothing, AWideWindowStaysInsideAShortTrace)
{
    for (const int32_t count : {3, 5, 7}) {
        std::vector<uint16_t> d(static_cast<size_t>(count) + 1, 30000);
        d.back() = 30020; // beyond the trace
        std::vector<int32_t> out(static_cast<size_t>(count), -1);
        ASSERT_EQ(CNotifyAnalysisGram::SmoothSamples(d.data(), count, 10, 10, Noise{30, 0, 0}, out.data()), count);
        for (int32_t p = 0; p < count; ++p) {
            EXPECT_EQ(out[static_cast<size_t>(p)], 30000) << count << " points, position " << p;
        }
    }
}

// A step larger than the allowed difference is kept: the countdown takes
// the centre's value for the samples beyond it.
TEST(NotifyAnalysisSmoothing, AStepBeyondTheAllowedDifferenceStays)
{
    std::vector<uint16_t> d(10, 20000);
    std::fill(d.begin() + 5, d.end(), 21000);
    std::vector<int32_t> out(10, -1);
    ASSERT_EQ(CNotifyAnalysisGram::SmoothSamples(d.data(), 10, 5, 5, Noise{30, 0, 0}, out.data()), 10);
    EXPECT_EQ(out[4], 20000);
    EXPECT_EQ(out[5], 21000);
    EXPECT_EQ(CNotifyAnalysisGram::AllowedDifference(20500, Noise{30, 0, 0}), 50);
    EXPECT_EQ(CNotifyAnalysisGram::AllowedDifference(20500, Noise{100, 4, 0}), 200);
    EXPECT_EQ(CNotifyAnalysisGram::AllowedDifference(20500, Noise{100, 1, 2.5}), 375);
    EXPECT_EQ(CNotifyAnalysisGram::AllowedDifference(5000, Noise{100, 1, 0}), 0);
}

// No window without a pulse width, step or multiplier; the stride of a long
// trace with a short base window stays 1, so the smoothing ends.
TEST(NotifyAnalysisSmoothing, DegenerateWindowsEnd)
{
    int32_t base = -1;
    EXPECT_EQ(CNotifyAnalysisGram::SmoothingWindow(0, 100, -1, base), 0);
    EXPECT_EQ(CNotifyAnalysisGram::SmoothingWindow(10, 0, -1, base), 0);
    EXPECT_EQ(CNotifyAnalysisGram::SmoothingWindow(10, 100, 0, base), 0);
    EXPECT_EQ(base, 5);
    EXPECT_EQ(CNotifyAnalysisGram::SmoothingWindow(1, 100, -1, base), 3);
    std::vector<uint16_t> d(10, 20000);
    std::vector<int32_t> out(10, -1);
    EXPECT_EQ(CNotifyAnalysisGram::SmoothSamples(d.data(), 10, 0, 0, Noise{}, out.data()), 0);
    EXPECT_EQ(out[0], -1);

    const int32_t count = CNotifyAnalysisGram::kSmoothingCapacity;
    std::vector<uint16_t> longTrace(static_cast<size_t>(count), 20000);
    std::vector<int32_t> smoothed(static_cast<size_t>(count));
    ASSERT_EQ(CNotifyAnalysisGram::SmoothingWindow(2, 50, 12, base), 24);
    auto run = std::async(std::launch::async, [&] {
        return CNotifyAnalysisGram::SmoothSamples(longTrace.data(), count, 24, base, Noise{}, smoothed.data());
    });
    ASSERT_EQ(run.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(run.get(), count);
    EXPECT_EQ(smoothed[static_cast<size_t>(count / 2)], 20000);
}

class NotifyAnalysisGramTest : public AnalysisGramTest {
protected:
    void SetUp() override
    {
        AnalysisGramTest::SetUp();
        notify = static_cast<CNotifyAnalysisGram*>(gram->GetNotifyGram());
    }
    void TearDown() override
    {
        SetTaskContainer(TaskContainer::File, nullptr);
        SetMasterGram(nullptr);
        AnalysisGramTest::TearDown();
    }
    AnalysisSlot& InUse() { return record.Slot(0); }

    CNotifyAnalysisGram* notify = nullptr;
};

// Two launch-fibre events and one receive-fibre event: a distance reference
// is placed and the last event is gone; with only three events nothing
// changes. The request is cleared.
TEST_F(NotifyAnalysisGramTest, LaunchFiberEventsPlaceTheReferenceAndDropTheReceiveFiber)
{
    analysis->CAnalysisBaseGram::SetDummyFiberStart(2);
    analysis->CAnalysisBaseGram::SetDummyFiberEnd(1);
    InUse().PlaceEvents({1000, 2000, 3000});
    InUse().events.SetAnalysed(true);
    notify->ApplyLaunchFiberEvents();
    EXPECT_FALSE(InUse().events.HasReferenceEvent());
    EXPECT_EQ(InUse().EventPoints(), (std::vector<int32_t>{1000, 2000, 3000}));

    InUse().PlaceEvents({1000, 2000, 3000, 4000, 5000, 6000});
    InUse().events.SetAnalysed(true);
    ReanalysisFollowUpPending.store(1);
    EXPECT_EQ(notify->OnAutoEventSearchEnd(0), 0);
    EXPECT_EQ(ReanalysisFollowUpPending.load(), 0);
    EXPECT_TRUE(InUse().events.HasReferenceEvent());
    const std::vector<int32_t> points = InUse().EventPoints();
    EXPECT_EQ(std::count(points.begin(), points.end(), 6000), 0);
}

// Notify 5 answers 0 where the Valid handler asks for another averaging.
TEST_F(NotifyAnalysisGramTest, AnAverageEndWithAnotherAveragingPendingAnswers0)
{
    menu->CMenuBaseGram::SetMenuFunction(13);
    acquisition->CAcquisitionBaseGram::SetStepRun(1);
    SetMeasurementEntries(2);
    acquisition->SetCurrentStep(0);
    ASSERT_EQ(notify->CNotifyValidGram::OnAverageEnd(0), CNotifyValidGram::kAnotherAveraging);
    acquisition->SetCurrentStep(0);
    EXPECT_EQ(notify->OnAverageEnd(0), 0);
}

// A file operation's end takes the file task's Acquisition, Analysis and
// (for a project, code 12) Label blocks; the master copy reads them back.
// Code 4 ends the handler at once.
TEST_F(NotifyAnalysisGramTest, AFileOperationEndTakesTheLoadedBlocks)
{
    CGramOfFile file;
    CGramOfSync master;
    SetTaskContainer(TaskContainer::File, &file);
    SetMasterGram(&master);
    file.GetAcquisitionGram()->SetCounter(7);
    file.GetAnalysisGram()->SetFunction93(5);
    file.GetLabelGram()->SetFunction15(2);

    gram->GetFileGram()->CFileBaseGram::SetFunction23(4);
    ASSERT_EQ(gram->GetFileGram()->GetFunction23(), 4);
    EXPECT_EQ(Dispatch(kAreaNotify, 22, 0), 0);
    EXPECT_NE(gram->GetAcquisitionGram()->GetCounter(), 7);

    // The project's operation code is kept in the multi-fibre menu.
    menu->CMenuBaseGram::SetMenuFunction(7);
    gram->GetFileGram()->CFileBaseGram::SetFunction23(12);
    ASSERT_EQ(gram->GetFileGram()->GetFunction23(), 12);
    EXPECT_EQ(Dispatch(kAreaNotify, 22, 0), 0);
    for (CGram* copy : {static_cast<CGram*>(gram.get()), static_cast<CGram*>(&master)}) {
        EXPECT_EQ(copy->GetAcquisitionGram()->GetCounter(), 7);
        EXPECT_EQ(copy->GetAnalysisGram()->GetFunction93(), 5);
        EXPECT_EQ(copy->GetLabelGram()->GetFunction15(), 2);
    }
}

// The File gram answers File 35 with the name a test gives it.
class NamedFileGram : public CFileAnalysisGram {
public:
    using CFileAnalysisGram::CFileAnalysisGram;
    int32_t GetFunction35(char* buffer, size_t size) override
    {
        std::snprintf(buffer, size, "%s", name.c_str());
        return 0;
    }
    static inline std::string name;
};

class NotifyFileLoadedTest : public NotifyAnalysisGramTest {
protected:
    void SetUp() override
    {
        AnalysisGramTest::SetUp();
        RegisterGramKind(kAreaFile, GramKind::Analysis, &MakeGram<NamedFileGram>);
        BuildContainer();
        notify = static_cast<CNotifyAnalysisGram*>(gram->GetNotifyGram());
    }
    const char* TraceFileName() { return InUse().viewer.GetSystemInformation()->GetFileName(); }
    // A fresh project in the multi-fibre menu, its fibre 1 current, a trace
    // "P.SOR" loaded into the slot given.
    CMulticoreFiberProjectDataBase* OpenProjectWithTraceIn(int32_t slot)
    {
        CMulticoreFiberProjectDataBase* project = record.Get()->GetMulticoreProject();
        record.Get()->GetMulticoreTraceSlot()->SetProjectDataBase(project);
        project->Initialise("");
        RecordingMultiFiberGram::current = 1;
        menu->CMenuBaseGram::SetMenuFunction(7);
        gram->GetMultiFiberGram()->CMultiFiberBaseGram::SetProjectState(1);
        record.normal.SetMasterIndex(slot, true);
        NamedFileGram::name = "P.SOR";
        return project;
    }
};

TEST_F(NotifyFileLoadedTest, ALoadedTraceFileNamesTheTraceInUse)
{
    ASSERT_NE(InUse().viewer.GetSystemInformation(), nullptr);
    NamedFileGram::name = "B.SOR";
    EXPECT_EQ(Dispatch(kAreaNotify, 20, 0), 0);
    EXPECT_STREQ(TraceFileName(), "B.SOR");
    NamedFileGram::name = "B.CSV";
    EXPECT_EQ(Dispatch(kAreaNotify, 20, 0), 0);
    EXPECT_STREQ(TraceFileName(), "B.SOR");
}

// In the multi-fibre menu with a measured project the loaded trace (viewer
// 1) is stored into the current entry: measured, judged 1 with a passing
// analysed table, 0 without an analysis result.
TEST_F(NotifyFileLoadedTest, ALoadedProjectTraceIsStoredInTheEntry)
{
    CMulticoreFiberProjectDataBase* project = OpenProjectWithTraceIn(1);
    CMulticoreFiberTrace* stored = project->GetFiberEntry(1, 0)->GetTrace(1);
    for (const bool analysed : {false, true}) {
        record.Slot(1).events.SetAnalysed(analysed);
        stored->SetDataFlag(0);
        stored->SetJudgement(2);
        EXPECT_EQ(Dispatch(kAreaNotify, 20, 0), 0);
        EXPECT_EQ(stored->GetDataFlag(), 1) << analysed;
        EXPECT_EQ(stored->GetJudgement(), analysed ? 1 : 0) << analysed;
    }
    // An entry not measured yet takes the loaded trace's attenuation.
    record.Slot(1).parameters.SetSearchValue(7000);
    EXPECT_EQ(Dispatch(kAreaNotify, 20, 0), 0);
    EXPECT_EQ(project->GetFiberEntry(2, 0)->GetTrace(0)->GetAcquisitionParameter()->GetSearchValue(), 7000);
}

// A project measures into slot 0: the trace of the current slot is stored
// (its time and its conditions), not the empty trace of another slot.
TEST_F(NotifyFileLoadedTest, TheTraceOfTheCurrentSlotIsStoredWithItsTime)
{
    CMulticoreFiberProjectDataBase* project = OpenProjectWithTraceIn(0);
    record.Slot(0).trace->SetDateTime(1797476928);
    record.Slot(0).trace->SetPulseWidth(500);
    record.Slot(1).trace->SetDateTime(0);
    record.Slot(1).trace->SetPulseWidth(3000);

    EXPECT_EQ(Dispatch(kAreaNotify, 20, 0), 0);
    const CMulticoreFiberTrace* stored = project->GetFiberEntry(1, 0)->GetTrace(0);
    EXPECT_EQ(stored->GetDataFlag(), 1);
    EXPECT_EQ(stored->GetDateTime(), 1797476928u);
    EXPECT_EQ(project->GetFiberEntry(1, 0)->GetLatestDateTime(), 1797476928u);
    EXPECT_EQ(project->GetFiberEntry(2, 0)->GetTrace(0)->GetAcquisitionParameter()->GetPulseWidth(), 500);
}

// The rerouting trace record over the record's data manager (fibres 1 to 10,
// cores 0 to 9, one wavelength) with its trace and overview linked.
class NotifyDifferenceStoredTest : public NotifyAnalysisGramTest {
protected:
    void SetUp() override
    {
        NotifyAnalysisGramTest::SetUp();
        manager->Initialise();
        rerouting->SetDataManager(manager);
        rerouting->SetWaveform(&recordTrace);
        rerouting->SetWaveformOverview(overview.get());
        rerouting->SetMiscInformation(&recordMisc);
        recordTrace.SetReroutingViewer(rerouting);
        overview->SetViewer(rerouting);
        overview->SetReroutingViewer(rerouting);
        ASSERT_TRUE(rerouting->SetSelectedWavelength(0));
    }
    CReroutingFiberTrace* Stored(int32_t fiber, int32_t core, int32_t phase)
    {
        return manager->GetFiberEntry(fiber, core)->GetPhase(phase)->GetTrace(0);
    }

    CReroutingDataManager* manager = record.Get()->GetReroutingManager();
    CReroutingWaveformViewer* rerouting = record.Get()->GetReroutingTraceSlot();
    CReroutingWaveform recordTrace;
    CMiscInformation recordMisc;
    std::unique_ptr<CReroutingWaveformOverview> overview = std::make_unique<CReroutingWaveformOverview>();
    AnalysisSlot& current = record.Slot(4);    // the differential manager's current side
    AnalysisSlot& difference = record.Slot(6); // the difference trace
};

// Notify 34 files the difference with the entry of the record's fibre and
// core in the record's phase (Rerouting functions 0, 1 and 17): stored with
// the difference's time, the current side's conditions and labels and the
// difference's levels; no other entry or phase changes.
TEST_F(NotifyDifferenceStoredTest, TheDifferenceIsStoredInTheReroutingEntry)
{
    ASSERT_TRUE(rerouting->SetSelectedFiber(2));
    ASSERT_TRUE(rerouting->SetSelectedCore(3));
    rerouting->SetSelectedPhase(1);
    current.trace->SetPulseWidth(500);
    current.misc.SetOperator("OPERATOR");
    int32_t result = -1;
    ASSERT_TRUE(record.differential.ComputeDifference(result));
    ASSERT_EQ(result, 0);
    difference.trace->SetDateTime(0x123456789);

    EXPECT_EQ(Dispatch(kAreaNotify, 34, 0), 0);
    CReroutingFiberTrace* stored = Stored(2, 3, 1);
    EXPECT_TRUE(stored->IsMeasured());
    EXPECT_EQ(stored->GetValuePair(), 0x123456789u);
    EXPECT_EQ(stored->GetMeasureParameter()->GetPulseWidth(), 500);
    EXPECT_EQ(stored->GetOverviewPoints()->GetLevelCount(), CReroutingWaveformOverview::kColumnCount);
    EXPECT_FALSE(Stored(2, 3, 0)->IsMeasured());
    EXPECT_FALSE(Stored(2, 2, 1)->IsMeasured());
    EXPECT_STREQ(rerouting->GetMiscInformation()->GetOperator(), "OPERATOR");
}

// Without a difference trace, or without an entry (all fibres selected),
// nothing is stored and the handler still answers 0.
TEST_F(NotifyDifferenceStoredTest, WithoutAnEntryOrADifferenceNothingIsStored)
{
    ASSERT_TRUE(rerouting->SetSelectedFiber(1));
    EXPECT_EQ(Dispatch(kAreaNotify, 34, 0), 0);
    int32_t result = -1;
    ASSERT_TRUE(record.differential.ComputeDifference(result));
    ASSERT_TRUE(rerouting->SetSelectedFiber(0));
    EXPECT_EQ(Dispatch(kAreaNotify, 34, 0), 0);
    for (int32_t phase = 0; phase < CReroutingFiberParameter::kPhaseCount; ++phase) {
        EXPECT_FALSE(Stored(1, 0, phase)->IsMeasured()) << phase;
    }
}

} // namespace
} // namespace analysisgramtest
