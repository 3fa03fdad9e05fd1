#include "support/params/FakeGrams.h"

#include "analysis/record/OtdrFactory.h"
#include "params/TraceSelectors.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/LabelBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/ReroutingBaseGram.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/util/DirectoryTable.h"
#include "trace/markers/EventDetailRecord.h"
#include "trace/managers/DifferentialWaveformManager.h"
#include "trace/markers/EventList.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/rerouting/ReroutingWaveformViewer.h"
#include "trace/view/ReverseWaveformViewer.h"
#include "trace/managers/TwoWaveformMergeManager.h"
#include "trace/model/TraceDataLock.h"
#include "trace/model/Waveform.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace lumidoc::test {
namespace {

// ---- The trace model ----

// Distinct addresses for the objects the selectors only hand on.
template <typename T>
T* Tag(const void* owner, int n)
{
    return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(owner) + 16 * static_cast<uintptr_t>(n));
}

// A real viewer whose refresh, reset and clear are logged ("refresh 3",
// "reset 3", "clear 3" for viewer 3) and whose second update passes are
// counted; the objects the selectors only hand on are distinct tags.
class FakeViewer : public CNormalWaveformViewer {
public:
    FakeViewer()
    {
        SetEventList(&eventList);
        SetWaveformOverview(Tag<IWaveformOverview>(this, 1));
        SetIntervalMarker(Tag<CIntervalAnalysisMarker>(this, 2));
        SetAutoSearchAdapter(Tag<IAutoSearchAdapter>(this, 3));
        SetLabelText("label");
    }
    void SetTrace(IWaveform* trace) { SetWaveform(trace); }
    void Reset() override { Log("reset"); }
    void Clear() override { Log("clear"); }
    void Refresh() override { Log("refresh"); }
    void RunSecondUpdatePass() override { ++secondPasses; }

    CEventList eventList;
    int secondPasses = 0;
    int number = 0;
    std::vector<std::string>* log = nullptr;

private:
    void Log(const char* what)
    {
        if (log != nullptr) {
            log->push_back(std::string(what) + " " + std::to_string(number));
        }
    }
};

// The application record (on the heap: it is large), linked as the start-up
// links it, with its display managers then pointed at eight logging viewers
// so that each manager has a different current viewer: the first normal
// manager viewer 0, the second normal manager viewer 5, the merge manager
// viewer 4 (its primary) and the differential manager viewer 6 (its side 0).
// The multicore and rerouting trace records, and the viewers of the record's
// own slots, are the record's.
class FakeRecord {
public:
    FakeRecord()
    {
        ConnectTraceModelObjects(*record_, "");
        for (int32_t n = 0; n < 8; ++n) {
            slots[n].number = n;
            slots[n].log = &log;
        }
        for (int32_t n = 0; n < 4; ++n) {
            normal.SetViewer(n, &slots[n]);
        }
        normal.SetExtraViewer(&slots[7]);
        normal.SetMasterIndex(0, true);
        merge.SetPrimaryViewer(&slots[4]);
        merge.SetReverseViewer(&reverse);
        merge.SetSecondViewer(&slots[5]);
        differential.SetSideViewer(0, &slots[6]);
        differential.SetSideViewer(1, &slots[5]);
        differential.SetDifferenceViewer(&slots[4]);
        const int32_t secondViewers[] = {5, 6, 4, 7};
        for (int32_t n = 0; n < 4; ++n) {
            second.SetViewer(n, &slots[secondViewers[n]]);
        }
        second.SetExtraViewer(&slots[7]);
        second.SetMasterIndex(0, true);
        log.clear();
    }

    COtdrFactory* Get() { return record_.get(); }
    CMulticoreWaveformViewer* Multicore() { return record_->GetMulticoreTraceSlot(); }
    CReroutingWaveformViewer* Rerouting() { return record_->GetReroutingTraceSlot(); }

    // Leaves the first normal manager without a master viewer.
    void ClearNormalMaster()
    {
        for (int n : {0, 1, 2, 3, 7}) {
            slots[n].SetMaster(0);
        }
    }

private:
    std::unique_ptr<COtdrFactory> record_ = std::make_unique<COtdrFactory>();

public:
    std::array<FakeViewer, 8> slots;
    CReverseWaveformViewer reverse;
    CNormalWaveformManager& normal = *record_->GetNormalManager();
    CNormalWaveformManager& second = *record_->GetSecondNormalManager();
    CTwoWaveformMergeManager& merge = *record_->GetMergeManager();
    CDifferentialWaveformManager& differential = *record_->GetDifferentialManager();
    std::vector<std::string> log;
};

// ---- Settings ----

// The MultiFiber area answers function 13 (project state).
class FakeMultiFiberGram : public FakeBlockGram<kAreaMultiFiber, 580> {
public:
    using FakeBlockGram::FakeBlockGram;
    int32_t Dispatch(GramFunctionRequest* request) override
    {
        if (request->Function16() == 13 && request->Operation16() == kOperationGet) {
            request->SetValue16(projectState);
        }
        return 0;
    }
    static inline uint16_t projectState = 0;
};

// Acquisition function 31 (data points) as the measurement side answers it.
class PointsAcquisitionGram : public CAcquisitionBaseGram {
public:
    using CAcquisitionBaseGram::CAcquisitionBaseGram;
    int32_t GetFunction31() override { return points; }
    static inline int32_t points = 0;
};

// Analysis function 55 (current trace) as the analysis side answers it.
class CurrentTraceAnalysisGram : public CAnalysisBaseGram {
public:
    using CAnalysisBaseGram::CAnalysisBaseGram;
    uint16_t GetFunction55() override { return currentTrace; }
    static inline uint16_t currentTrace = 0;
};

constexpr GramSlotFill kAllSettings[] = {
    {kAreaMenu, GramKind::Valid},      {kAreaAnalysis, GramKind::Valid},
    {kAreaAcquisition, GramKind::Valid}, {kAreaLabel, GramKind::Valid},
    {kAreaRerouting, GramKind::Valid}, {kAreaMultiFiber, GramKind::Valid},
};

class TraceSelectorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearGramKinds();
        RegisterMenuBaseGram();
        RegisterLabelBaseGram();
        RegisterReroutingBaseGram();
        RegisterGramKind(kAreaAnalysis, GramKind::Valid, &MakeGram<CurrentTraceAnalysisGram>);
        RegisterGramKind(kAreaAcquisition, GramKind::Valid, &MakeGram<PointsAcquisitionGram>);
        RegisterGramKind(kAreaMultiFiber, GramKind::Valid, &MakeGram<FakeMultiFiberGram>);
        FakeMultiFiberGram::projectState = 0;
        PointsAcquisitionGram::points = 0;
        CurrentTraceAnalysisGram::currentTrace = 0;
        gram_ = std::make_unique<TestContainer>(kAllSettings);
        gram_->BindApplicationObjects(record_.Get());
    }
    void TearDown() override
    {
        GetInstrumentStatus().SetRealtimeRunning(false);
        GetInstrumentStatus().SetAveragingRunning(false);
        TraceOverride = kNoTraceOverride;
        SetTraceResetServices(nullptr);
        ClearGramKinds();
    }

    void Set(int32_t area, uint32_t function, uint32_t value)
    {
        GramFunctionRequest request{};
        request.operation = kOperationSet;
        request.area = area;
        request.function = function;
        request.SetValue32(value);
        gram_->Dispatch(&request);
    }

    FakeRecord record_;
    std::unique_ptr<TestContainer> gram_;
};

TEST_F(TraceSelectorsTest, ViewerInUseFollowsTheSettings)
{
    // Each manager's current viewer is a different slot.
    FakeRecord& r = record_;
    struct Case {
        const char* name;
        uint16_t menu;
        uint16_t projectState; // MultiFiber 13
        uint16_t rerouting18;
        uint16_t rerouting19;
        bool realtime;
        bool averaging;
        uint16_t view;     // Analysis 56
        uint16_t stepRun;  // Acquisition 96
        IWaveformViewer* expected;
    };
    const Case cases[] = {
        {"normal", 1, 0, 0, 0, false, false, 0, 0, &r.slots[0]},
        {"multi-fibre record", 7, 0, 0, 0, false, false, 3, 1, r.Multicore()},
        {"multi-fibre project open", 7, 2, 0, 0, false, false, 0, 0, &r.slots[0]},
        {"multi-fibre project open, merge", 7, 1, 0, 0, false, false, 3, 0, &r.slots[4]},
        {"rerouting record", 10, 0, 0, 0, false, false, 3, 0, r.Rerouting()},
        {"rerouting 18 set", 10, 0, 1, 0, false, false, 0, 0, &r.slots[6]},
        {"rerouting 19 set", 10, 0, 0, 1, false, false, 0, 0, &r.slots[6]},
        {"rerouting real time", 10, 0, 0, 0, true, false, 0, 0, &r.slots[6]},
        {"rerouting averaging", 10, 0, 0, 0, false, true, 0, 0, &r.slots[6]},
        {"merge", 0, 0, 0, 0, false, false, 3, 1, &r.slots[4]},
        {"differential", 0, 0, 0, 0, false, false, 2, 1, &r.slots[6]},
        {"second normal by view 1", 0, 0, 0, 0, false, false, 1, 0, &r.slots[5]},
        {"second normal by view 6", 0, 0, 0, 0, false, false, 6, 0, &r.slots[5]},
        {"second normal by step run", 0, 0, 0, 0, false, false, 0, 1, &r.slots[5]},
        {"section view", 0, 0, 0, 0, false, false, 4, 0, &r.slots[0]},
    };
    for (const Case& c : cases) {
        Set(kAreaMenu, 21, c.menu);
        FakeMultiFiberGram::projectState = c.projectState;
        Set(kAreaRerouting, 18, c.rerouting18);
        Set(kAreaRerouting, 19, c.rerouting19);
        GetInstrumentStatus().SetRealtimeRunning(c.realtime);
        GetInstrumentStatus().SetAveragingRunning(c.averaging);
        Set(kAreaAnalysis, 56, c.view);
        Set(kAreaAcquisition, 96, c.stepRun);
        EXPECT_EQ(gram_->GetCurrentWaveformViewer(), c.expected) << c.name;
    }
}

TEST_F(TraceSelectorsTest, TheLinkedRecordGivesEachModeItsSlot)
{
    // The record as the start-up links it, with no viewer of the test's.
    auto record = std::make_unique<COtdrFactory>();
    ConnectTraceModelObjects(*record, "");
    TestContainer gram(kAllSettings);
    gram.BindApplicationObjects(record.get());
    const auto set = [&gram](int32_t area, uint32_t function, uint32_t value) {
        GramFunctionRequest request{};
        request.operation = kOperationSet;
        request.area = area;
        request.function = function;
        request.SetValue32(value);
        gram.Dispatch(&request);
    };
    const auto slot = [&record](int32_t n) -> IWaveformViewer* { return record->GetTraceSlot(n); };

    EXPECT_EQ(gram.GetCurrentWaveformViewer(), slot(0));
    EXPECT_EQ(gram.GetWaveformViewerAt(3), slot(3));
    EXPECT_EQ(gram.GetWaveformViewerAt(4), slot(7)) << "the extra viewer";
    set(kAreaAnalysis, 56, 3); // merge: the primary trace
    EXPECT_EQ(gram.GetCurrentWaveformViewer(), slot(4));
    EXPECT_EQ(gram.GetWaveformViewerAt(1), slot(5));
    set(kAreaAnalysis, 56, 2); // differential: the current side, then the other
    EXPECT_EQ(gram.GetCurrentWaveformViewer(), slot(4));
    ASSERT_TRUE(record->GetDifferentialManager()->SelectViewer(1));
    EXPECT_EQ(gram.GetCurrentWaveformViewer(), slot(5));
    EXPECT_EQ(gram.GetWaveformViewerAt(2), slot(6)) << "the difference";
    set(kAreaAnalysis, 56, 1); // the second normal manager
    EXPECT_EQ(gram.GetCurrentWaveformViewer(), slot(5));
    EXPECT_EQ(gram.GetWaveformViewerAt(1), slot(6));
    set(kAreaAnalysis, 56, 0);
    set(kAreaMenu, 21, 7);
    EXPECT_EQ(gram.GetCurrentWaveformViewer(), slot(8)) << "the multicore record";
    set(kAreaMenu, 21, 10);
    EXPECT_EQ(gram.GetCurrentWaveformViewer(), record->GetReroutingTraceSlot());
    set(kAreaMenu, 21, 0);

    // The trace slots a loaded file goes to: the first empty one, or the one
    // holding a trace of the file's wavelength.
    EXPECT_EQ(gram.FindTraceSlotById(1550), 0);
    for (int32_t n : {0, 1}) {
        IWaveform* trace = slot(n)->GetWaveform();
        ASSERT_TRUE(trace->SetWavelength(n == 0 ? 1310 : 1550));
        ASSERT_TRUE(trace->SetDataPoint(0, 100));
    }
    EXPECT_EQ(gram.FindTraceSlotById(1550), 1);
    EXPECT_EQ(gram.FindTraceSlotById(1625), 2);
}

TEST_F(TraceSelectorsTest, ContainersWithoutTheDecidingAreas)
{
    // Without a MultiFiber or Rerouting gram the fixed records are not chosen.
    constexpr GramSlotFill slots[] = {{kAreaMenu, GramKind::Valid}};
    TestContainer gram(slots);
    gram.BindApplicationObjects(record_.Get());
    ASSERT_TRUE(record_.differential.SelectViewer(1));
    GramFunctionRequest request{};
    request.operation = kOperationSet;
    request.area = kAreaMenu;
    request.function = 21;
    request.SetValue16(7);
    gram.Dispatch(&request);
    EXPECT_EQ(gram.GetCurrentWaveformViewer(), &record_.slots[0]);
    request.SetValue16(10);
    gram.Dispatch(&request);
    EXPECT_EQ(gram.GetCurrentWaveformViewer(), &record_.slots[5]);

    // Without bound objects there is no trace in use.
    TestContainer unbound(kAllSettings);
    EXPECT_EQ(unbound.GetCurrentWaveformViewer(), nullptr);
    EXPECT_EQ(unbound.GetWaveformViewerAt(2), nullptr);
    EXPECT_EQ(unbound.GetCurrentWaveform(), nullptr);
    EXPECT_EQ(unbound.GetCurrentEventItem(-1), nullptr);
    EXPECT_EQ(unbound.FindTraceSlotById(1310), 5);
    unbound.RefreshCurrentTrace();
    unbound.RefreshTracesAfterMeasurement();
    unbound.UpdateOtherNormalViewers();
    unbound.SetViewerFlagForAllTraces(1);
    unbound.SetMarkerModeForAllTraces(1);
    unbound.ResetTraceData();
}

TEST_F(TraceSelectorsTest, NormalManagerFallsBackToItsSpareViewer)
{
    record_.ClearNormalMaster();
    EXPECT_EQ(gram_->GetCurrentWaveformViewer(), &record_.slots[7]);
    // The merge manager has no spare viewer to fall back on.
    Set(kAreaAnalysis, 56, 3);
    record_.merge.SetPrimaryViewer(nullptr);
    EXPECT_EQ(gram_->GetCurrentWaveformViewer(), nullptr);
}

TEST_F(TraceSelectorsTest, NumberedSelectorsTakeViewerNOfTheManagerInUse)
{
    FakeRecord& r = record_;
    EXPECT_EQ(gram_->GetWaveformViewerAt(2), &r.slots[2]);
    EXPECT_EQ(gram_->GetWaveformViewerAt(-3), &r.slots[0]);
    EXPECT_EQ(gram_->GetWaveformViewerAt(9), &r.slots[7]);
    EXPECT_EQ(gram_->GetEventListAt(3), &r.slots[3].eventList);
    EXPECT_EQ(gram_->GetAutoSearchAdapterAt(1), r.slots[1].GetAutoSearchAdapter());
    // The differential manager: its sides 0 and 1, the difference as 2.
    Set(kAreaAnalysis, 56, 2);
    EXPECT_EQ(gram_->GetWaveformViewerAt(0), &r.slots[6]);
    EXPECT_EQ(gram_->GetWaveformViewerAt(1), &r.slots[5]);
    EXPECT_EQ(gram_->GetWaveformViewerAt(2), &r.slots[4]);
    EXPECT_EQ(gram_->GetWaveformViewerAt(7), &r.slots[6]);
    // The merge manager: its primary for the swap flag, else the trace shown
    // beside it (the second trace until a merge shows the mirrored one).
    Set(kAreaAnalysis, 56, 3);
    EXPECT_EQ(gram_->GetWaveformViewerAt(0), &r.slots[4]);
    EXPECT_EQ(gram_->GetWaveformViewerAt(1), &r.slots[5]);
    r.merge.SetShownSide(0);
    EXPECT_EQ(gram_->GetWaveformViewerAt(1), &r.reverse);
    Set(kAreaAnalysis, 56, 0);

    // Multi-fibre work: every number gives the multicore record's objects.
    Set(kAreaMenu, 21, 7);
    for (int32_t n : {-1, 0, 2, 4}) {
        EXPECT_EQ(gram_->GetWaveformViewerAt(n), r.Multicore()) << n;
        EXPECT_EQ(gram_->GetEventListAt(n), r.Multicore()->GetEventList()) << n;
        EXPECT_EQ(gram_->GetAutoSearchAdapterAt(n), r.Multicore()->GetAutoSearchAdapter()) << n;
    }
    // Rerouting with a measurement running: the differential manager's
    // current viewer, whatever the number.
    Set(kAreaMenu, 21, 10);
    ASSERT_TRUE(r.differential.SelectViewer(1));
    GetInstrumentStatus().SetRealtimeRunning(true);
    EXPECT_EQ(gram_->GetWaveformViewerAt(3), &r.slots[5]);
    EXPECT_EQ(gram_->GetCurrentWaveformViewer(), &r.slots[5]);
}

TEST_F(TraceSelectorsTest, PartsOfTheViewerInUse)
{
    FakeRecord& r = record_;
    r.normal.SetMasterIndex(2, true);
    auto trace = std::make_unique<CWaveform>();
    r.slots[2].SetTrace(trace.get());
    EXPECT_EQ(gram_->GetCurrentWaveform(), trace.get());
    EXPECT_EQ(gram_->GetWaveformAt(2), trace.get());
    EXPECT_EQ(gram_->GetWaveformAt(1), nullptr);
    EXPECT_EQ(gram_->GetCurrentEventList(), &r.slots[2].eventList);
    EXPECT_EQ(gram_->GetCurrentWaveformOverview(), r.slots[2].GetWaveformOverview());
    EXPECT_EQ(gram_->GetCurrentIntervalMarker(), r.slots[2].GetIntervalMarker());
    EXPECT_EQ(gram_->GetCurrentAutoSearchAdapter(), r.slots[2].GetAutoSearchAdapter());

    r.ClearNormalMaster();
    r.normal.SetExtraViewer(nullptr);
    EXPECT_EQ(gram_->GetCurrentWaveform(), nullptr);
    EXPECT_EQ(gram_->GetCurrentEventList(), nullptr);
    EXPECT_EQ(gram_->GetCurrentWaveformOverview(), nullptr);
    EXPECT_EQ(gram_->GetCurrentEventItem(-1), nullptr);
    EXPECT_EQ(gram_->GetCurrentAnalysisEventMarker(), nullptr);
}

// Fills a list with events at 100, 200, 300 and 400.
void FillEvents(CEventList& list)
{
    for (int32_t n = 0; n < 4; ++n) {
        EventDetailRecord record;
        record.SetEventMarkerPoint(3, 100 * (n + 1));
        ASSERT_TRUE(list.InsertEvent(n, record));
    }
}

TEST_F(TraceSelectorsTest, EventItemsAndTheTraceOverride)
{
    FakeRecord& r = record_;
    CEventList& current = r.slots[0].eventList;
    FillEvents(current);
    // n = -1 names the list's reference event.
    EXPECT_EQ(gram_->GetCurrentEventItem(-1), current.GetReferenceItem());
    EXPECT_EQ(gram_->GetCurrentEventItem(3), current.GetEvent(3));
    EXPECT_EQ(gram_->GetCurrentEventItem(3)->GetMarker()->GetEventPoint(), 400);
    EXPECT_EQ(gram_->GetCurrentEventItem(4), nullptr);
    EXPECT_EQ(gram_->GetEventMarkerAt(3), current.GetEvent(3)->GetMarker());
    EXPECT_EQ(gram_->GetEventMarkerAt(4), nullptr);

    // The current event of the Analysis area (function 44).
    Set(kAreaAnalysis, 44, 2);
    EXPECT_EQ(gram_->GetCurrentAnalysisEventItem(), current.GetEvent(2));
    EXPECT_EQ(gram_->GetCurrentAnalysisEventMarker(), current.GetEvent(2)->GetMarker());
    Set(kAreaAnalysis, 44, static_cast<uint32_t>(-1));
    EXPECT_EQ(gram_->GetCurrentAnalysisEventItem(), current.GetReferenceItem());

    // While a trace is overridden, its viewer's list is used, on the
    // overriding thread only.
    {
        const ScopedTraceOverride onTrace2(2);
        EXPECT_EQ(gram_->GetCurrentEventItem(-1), r.slots[2].eventList.GetReferenceItem());
        EXPECT_EQ(gram_->GetCurrentAnalysisEventItem(), r.slots[2].eventList.GetReferenceItem());
        CEventItem* seenElsewhere = nullptr;
        std::thread other([&] { seenElsewhere = gram_->GetCurrentEventItem(-1); });
        other.join();
        EXPECT_EQ(seenElsewhere, current.GetReferenceItem());
    }
    EXPECT_EQ(TraceOverride, kNoTraceOverride);
    EXPECT_EQ(gram_->GetCurrentEventItem(-1), current.GetReferenceItem());

    // No Analysis gram: no analysis event.
    constexpr GramSlotFill slots[] = {{kAreaMenu, GramKind::Valid}};
    TestContainer withoutAnalysis(slots);
    withoutAnalysis.BindApplicationObjects(record_.Get());
    EXPECT_EQ(withoutAnalysis.GetCurrentAnalysisEventItem(), nullptr);
    EXPECT_EQ(withoutAnalysis.GetCurrentEventItem(-1), current.GetReferenceItem());
}

TEST_F(TraceSelectorsTest, FindTraceSlotByIdTakesTheMatchOrTheFirstEmptySlot)
{
    FakeRecord& r = record_;
    std::array<std::unique_ptr<CWaveform>, 4> traces;
    const auto fill = [&](int slot, int32_t wavelength) {
        traces[slot] = std::make_unique<CWaveform>();
        traces[slot]->Initialise();
        traces[slot]->SetWavelength(wavelength);
        traces[slot]->SetDataPoint(0, 100);
        r.slots[slot].SetTrace(traces[slot].get());
    };
    EXPECT_EQ(gram_->FindTraceSlotById(1310), 0); // no traces at all

    fill(0, 1310);
    fill(1, 1550);
    EXPECT_EQ(gram_->FindTraceSlotById(1550), 1);
    EXPECT_EQ(gram_->FindTraceSlotById(1625), 2);

    // A trace without data leaves its slot empty.
    auto noData = std::make_unique<CWaveform>();
    noData->Initialise();
    noData->SetWavelength(1490);
    r.slots[2].SetTrace(noData.get());
    EXPECT_EQ(gram_->FindTraceSlotById(1625), 2);

    fill(2, 1490);
    fill(3, 1650);
    EXPECT_EQ(gram_->FindTraceSlotById(1650), 3);
    EXPECT_EQ(gram_->FindTraceSlotById(1625), 5) << "all four slots hold other traces";

    // A slot without a viewer counts as empty.
    r.normal.SetViewer(1, nullptr);
    EXPECT_EQ(gram_->FindTraceSlotById(1625), 1);
}

TEST_F(TraceSelectorsTest, FindTraceSlotByIdPrefersTheSlotOfTheWavelengthBeforeAnEmptyOne)
{
    // Start-up gives each offered wavelength a slot; no trace holds data yet.
    std::array<std::unique_ptr<CWaveform>, 2> traces;
    for (int slot : {0, 1}) {
        traces[slot] = std::make_unique<CWaveform>();
        traces[slot]->Initialise();
        traces[slot]->SetWavelength(slot == 0 ? 1310 : 1550);
        record_.slots[slot].SetTrace(traces[slot].get());
    }
    EXPECT_EQ(gram_->FindTraceSlotById(1550), 1);
    EXPECT_EQ(gram_->FindTraceSlotById(1310), 0);
    EXPECT_EQ(gram_->FindTraceSlotById(1625), 0) << "no slot of its own: the first empty one";
}

TEST_F(TraceSelectorsTest, RefreshCurrentTrace)
{
    FakeRecord& r = record_;
    auto trace = std::make_unique<CWaveform>();
    r.second.SetMasterIndex(2, true); // slot 4
    r.slots[4].SetTrace(trace.get());
    Set(kAreaAcquisition, 96, 1); // the second normal manager is in use
    PointsAcquisitionGram::points = 5000;

    gram_->RefreshCurrentTrace();
    // The record's viewers are reset first (of these viewers the two
    // normal managers' masters), then the viewer in use and the first
    // normal manager's current viewer are refreshed.
    EXPECT_EQ(r.log, (std::vector<std::string>{"reset 0", "reset 4", "refresh 4", "refresh 0"}));
    EXPECT_EQ(trace->GetDataPointCount(), 5000);
    EXPECT_STREQ(r.slots[4].GetLabelText(), "label");
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(r.slots[n].secondPasses, 0) << n; // one trace at a time
    }

    // A count the trace refuses leaves it unchanged.
    PointsAcquisitionGram::points = 0;
    gram_->RefreshCurrentTrace();
    EXPECT_EQ(trace->GetDataPointCount(), 5000);
}

TEST_F(TraceSelectorsTest, LabelTextIsClearedInLabelModes1And2)
{
    for (uint16_t mode : {0, 1, 2, 3}) {
        record_.slots[0].SetLabelText("label");
        Set(kAreaLabel, 15, mode);
        gram_->RefreshTracesAfterMeasurement();
        EXPECT_STREQ(record_.slots[0].GetLabelText(), mode == 1 || mode == 2 ? "" : "label") << mode;
    }
    // Each run first clears the record's viewers: of these, the two normal
    // managers' masters.
    std::vector<std::string> expected;
    for (int run = 0; run < 4; ++run) {
        expected.insert(expected.end(), {"clear 0", "clear 5"});
    }
    EXPECT_EQ(record_.log, expected);
}

TEST_F(TraceSelectorsTest, SeveralTracesUpdateTheFourSlots)
{
    FakeRecord& r = record_;
    struct Case {
        const char* name;
        uint16_t setting; // Acquisition 15
        bool averaging;
        int expectedPasses;
    };
    const Case cases[] = {
        {"one trace", 0, false, 0},
        {"several wavelengths", 3, false, 1},
        {"several wavelengths while averaging", 3, true, 0},
    };
    for (const Case& c : cases) {
        for (auto& slot : r.slots) {
            slot.secondPasses = 0;
        }
        Set(kAreaAcquisition, 15, c.setting);
        GetInstrumentStatus().SetAveragingRunning(c.averaging);
        gram_->RefreshCurrentTrace();
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(r.slots[n].secondPasses, c.expectedPasses) << c.name << " slot " << n;
        }
        EXPECT_EQ(r.slots[7].secondPasses, 0) << c.name; // the spare viewer is not a slot

        for (auto& slot : r.slots) {
            slot.secondPasses = 0;
        }
        gram_->RefreshTracesAfterMeasurement();
        EXPECT_EQ(r.slots[3].secondPasses, c.expectedPasses) << c.name;
    }
}

TEST_F(TraceSelectorsTest, UpdateOtherNormalViewersSkipsTheCurrentTrace)
{
    FakeRecord& r = record_;
    r.normal.SetExtraViewer(&r.slots[6]); // a spare viewer of its own
    CurrentTraceAnalysisGram::currentTrace = 2;
    gram_->UpdateOtherNormalViewers();
    const int expected[] = {1, 1, 0, 1};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(r.slots[n].secondPasses, expected[n]) << n;
    }
    EXPECT_EQ(r.slots[6].secondPasses, 1);
}

TEST_F(TraceSelectorsTest, AllTraceViewersTakeTheFlagAndTheMarkerMode)
{
    // The record's nine trace viewers: its eight slots and the multicore record.
    COtdrFactory& record = *record_.Get();
    gram_->SetViewerFlagForAllTraces(1);
    gram_->SetMarkerModeForAllTraces(1);
    for (int32_t n = 0; n <= 8; ++n) {
        CNormalWaveformViewer* viewer = record.GetTraceSlot(n);
        EXPECT_TRUE(viewer->GetDisplayFlag()) << n;
        EXPECT_EQ(viewer->GetEventList()->GetPlacementMode(), 1) << n;
        EXPECT_TRUE(viewer->GetMarker()->CanSetMarkerPoint(0, 10)) << n;
    }
    EXPECT_FALSE(record.GetReroutingTraceSlot()->GetDisplayFlag()) << "not one of the nine trace viewers";

    gram_->SetViewerFlagForAllTraces(2);
    gram_->SetMarkerModeForAllTraces(5);
    EXPECT_FALSE(record.GetTraceSlot(3)->GetDisplayFlag());
    EXPECT_EQ(record.GetTraceSlot(8)->GetEventList()->GetPlacementMode(), 1) << "the list ignores modes above 1";
    EXPECT_FALSE(record.GetTraceSlot(8)->GetMarker()->CanSetMarkerPoint(0, 10)) << "mode 5 takes no point";
}

// *RST re-links the record and a marker mode goes to every trace on one task
// while drawing reads the viewers on another: a bound container's lock holds
// the trace-data lock, so the reader sees the record linked and one mode.
TEST_F(TraceSelectorsTest, DrawingBesideReLinksAndMarkerModesSeesThemWhole)
{
    COtdrFactory& record = *record_.Get();
    {
        const auto held = gram_->LockGuard();
        gram_->ResetTraceData();
    }
    std::atomic<bool> writing{true};
    std::thread task([&] {
        for (uint16_t n = 0; n < 200; ++n) {
            // As the Misc and Menu grams run them, inside a dispatch.
            const auto held = gram_->LockGuard();
            gram_->ResetTraceData();
            gram_->SetMarkerModeForAllTraces(n % 2);
        }
        writing.store(false);
    });
    int32_t reads = 0;
    int32_t broken = 0;
    while (writing.load()) {
        const std::lock_guard drawing(GetTraceDataLock());
        bool whole = record.GetNormalManager()->GetMasterViewer(0) != nullptr;
        const int32_t mode = record.GetTraceSlot(0)->GetEventList()->GetPlacementMode();
        for (int32_t n = 0; n < 4; ++n) {
            whole = whole && record.GetNormalManager()->GetViewer(n) == record.GetTraceSlot(n);
        }
        for (int32_t n = 0; n <= 8; ++n) {
            whole = whole && record.GetTraceSlot(n)->GetEventList()->GetPlacementMode() == mode;
        }
        broken += whole ? 0 : 1;
        ++reads;
    }
    task.join();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
}

std::vector<std::string> resetSteps;

TEST_F(TraceSelectorsTest, ResetTraceDataReconnectsThenRefreshesTheScreen)
{
    COtdrFactory& record = *record_.Get();
    resetSteps.clear();
    lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::ProjectFolder, "C:\\DATA\\MPJ");
    gram_->ResetTraceData(); // no refresher installed: the record is linked again all the same
    EXPECT_STREQ(record.GetMulticoreProject()->GetRootPath(), "C:\\DATA\\MPJ");
    EXPECT_EQ(record.GetNormalManager()->GetViewer(0), record.GetTraceSlot(0)) << "the test's viewers are gone";

    static COtdrFactory* refreshedRecord = nullptr;
    refreshedRecord = &record;
    SetTraceResetServices([] {
        // The record is linked again before the screen is refreshed.
        resetSteps.push_back(refreshedRecord->GetNormalManager()->GetViewer(1) == refreshedRecord->GetTraceSlot(1)
                                 ? "refresh after connect"
                                 : "refresh before connect");
    });
    record_.normal.SetViewer(1, &record_.slots[1]);
    gram_->ResetTraceData();
    lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::ProjectFolder, nullptr);
    EXPECT_EQ(resetSteps, (std::vector<std::string>{"refresh after connect"}));
}

} // namespace
} // namespace lumidoc::test
