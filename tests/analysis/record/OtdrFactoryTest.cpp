/*
 * Checks how the application record ties its trace slots, display managers and projects together.
 * ConnectTraceModelObjects links and initialises them before each fixture test; after that a slot
 * is reached by its number or by its role in a manager, and several managers share the same slots.
 * The tests follow writes from a slot's objects into the multicore and rerouting projects, and
 * record which viewers the passes over the record visit, reset or clear. An unlinked record serves
 * to show which answers do not depend on the linking.
 */
#include "analysis/record/OtdrFactory.h"
#include "trace/markers/EventDetailRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An application record of the test's own (large: on the heap), linked as
// the start-up links it.
class OtdrFactoryTest : public ::testing::Test {
protected:
    void SetUp() override { ConnectTraceModelObjects(*record, "C:\\DATA\\MPJ"); }

    // Null for a number outside 0 to 8, so tests that dereference the result keep to that range.
    CNormalWaveformViewer* Slot(int32_t n) { return record->GetTraceSlot(n); }

    std::unique_ptr<COtdrFactory> record = std::make_unique<COtdrFactory>();
};

// The slots exist before any linking, so a linked and an unlinked record must answer alike: eight
// different viewers for 0 to 7, the multicore slot for 8, and null for 9 and -1.
TEST_F(OtdrFactoryTest, TraceSlotsByNumber)
{
    auto unlinked = std::make_unique<COtdrFactory>();
    for (COtdrFactory* r : {record.get(), unlinked.get()}) {
        for (int32_t n = 0; n < 8; ++n) {
            ASSERT_NE(r->GetTraceSlot(n), nullptr) << n;
            for (int32_t m = 0; m < n; ++m) {
                EXPECT_NE(r->GetTraceSlot(n), r->GetTraceSlot(m)) << n << " " << m;
            }
        }
        EXPECT_EQ(r->GetTraceSlot(8), r->GetMulticoreTraceSlot());
        EXPECT_EQ(r->GetTraceSlot(9), nullptr);
        EXPECT_EQ(r->GetTraceSlot(-1), nullptr);
    }
}

// Kind 0 follows the master of the first normal manager and falls back on its extra viewer, slot
// 7, when none of its four slots is master. Before linking the answer is null.
TEST_F(OtdrFactoryTest, CurrentTraceSlotOfEachKind)
{
    CNormalWaveformManager& normal = *record->GetNormalManager();
    EXPECT_EQ(record->GetCurrentTraceSlot(0), Slot(0));
    normal.SetMasterIndex(2, true);
    EXPECT_EQ(record->GetCurrentTraceSlot(0), Slot(2));
    for (int32_t n : {0, 1, 2, 3}) {
        Slot(n)->SetMaster(0);
    }
    EXPECT_EQ(record->GetCurrentTraceSlot(0), Slot(7)) << "no master: the extra viewer";

    // Kind 1 is the multicore trace slot whatever the display state, even
    // before the record is linked; other kinds give none.
    auto unlinked = std::make_unique<COtdrFactory>();
    for (COtdrFactory* r : {record.get(), unlinked.get()}) {
        EXPECT_EQ(r->GetCurrentTraceSlot(1), r->GetMulticoreTraceSlot());
        EXPECT_EQ(r->GetCurrentTraceSlot(2), nullptr);
        EXPECT_EQ(r->GetCurrentTraceSlot(-1), nullptr);
    }
    EXPECT_EQ(unlinked->GetCurrentTraceSlot(0), nullptr);
}

TEST_F(OtdrFactoryTest, SlotRolesOfTheDisplayManagers)
{
    CNormalWaveformManager& normal = *record->GetNormalManager();
    CNormalWaveformManager& second = *record->GetSecondNormalManager();
    CFixedWaveformManager& fixed = *record->GetFixedManager();
    CDifferentialWaveformManager& differential = *record->GetDifferentialManager();
    CTwoWaveformMergeManager& merge = *record->GetMergeManager();
    struct Role {
        const char* name;
        CNormalWaveformViewer* viewer;
        int32_t slot;
    };
    // Filled while the merge still shows its second trace directly; after SetShownSide(0) below,
    // GetShownViewer answers the mirror instead. Roles overlap: slot 4 is fixed viewer 1, merge
    // primary, differential side 0 and viewer 2 of the second normal manager, so a change to it
    // under one role is seen under the others.
    const Role roles[] = {
        {"first normal 0", normal.GetViewer(0), 0},
        {"first normal 1", normal.GetViewer(1), 1},
        {"first normal 2", normal.GetViewer(2), 2},
        {"first normal 3", normal.GetViewer(3), 3},
        {"first normal extra", normal.GetViewer(4), 7},
        {"first normal master", normal.GetMasterViewer(0), 0},
        {"fixed 0", fixed.GetFixedViewer(0), 7},
        {"fixed 1", fixed.GetFixedViewer(1), 4},
        {"fixed 2", fixed.GetFixedViewer(2), 5},
        {"fixed 3", fixed.GetFixedViewer(3), 6},
        {"merge primary", merge.GetPrimaryViewer(), 4},
        {"merge second", merge.GetShownViewer(), 5},
        {"differential side 0", differential.GetViewer(0), 4},
        {"differential side 1", differential.GetViewer(1), 5},
        {"differential difference", differential.GetViewer(2), 6},
        {"second normal 0", second.GetViewer(0), 5},
        {"second normal 1", second.GetViewer(1), 6},
        {"second normal 2", second.GetViewer(2), 4},
        {"second normal 3", second.GetViewer(3), 7},
        {"second normal extra", second.GetViewer(4), 7},
        {"second normal master", second.GetMasterViewer(0), 5},
    };
    for (const Role& r : roles) {
        EXPECT_EQ(r.viewer, Slot(r.slot)) << r.name;
    }
    // The merge mirrors the second trace in its own reverse viewer.
    merge.SetShownSide(0);
    auto* reverse = dynamic_cast<CReverseWaveformViewer*>(merge.GetShownViewer());
    ASSERT_NE(reverse, nullptr);
    EXPECT_EQ(reverse->GetSourceViewer(), Slot(5));
    // The mirror refers to slot 5 without being one of the nine numbered slots itself.
    for (int32_t n = 0; n <= 8; ++n) {
        EXPECT_NE(static_cast<CNormalWaveformViewer*>(reverse), Slot(n));
    }
}

// The free marker and event table must refer to the trace of their own slot, not merely to some
// trace, so objects linked across slots would show here.
TEST_F(OtdrFactoryTest, EverySlotIsLinkedAndInitialised)
{
    for (int32_t n = 0; n <= 8; ++n) {
        CNormalWaveformViewer& viewer = *Slot(n);
        IWaveform* trace = viewer.GetWaveform();
        ASSERT_NE(trace, nullptr) << n;
        ASSERT_NE(viewer.GetMarker(), nullptr) << n;
        EXPECT_EQ(viewer.GetMarker()->GetWaveform(), trace) << n;
        auto* events = dynamic_cast<CEventList*>(viewer.GetEventList());
        ASSERT_NE(events, nullptr) << n;
        EXPECT_EQ(events->GetWaveform(), trace) << n;
        EXPECT_NE(viewer.GetAcquisitionParameter(), nullptr) << n;
        EXPECT_NE(viewer.GetMiscInformation(), nullptr) << n;
        EXPECT_NE(viewer.GetSystemInformation(), nullptr) << n;
        EXPECT_NE(viewer.GetWaveformOverview(), nullptr) << n;
        EXPECT_NE(viewer.GetIntervalMarker(), nullptr) << n;
        EXPECT_NE(viewer.GetAutoSearchAdapter(), nullptr) << n;
        // Slot 8 is left out because its trace answers from the multicore project's fibre traces.
        if (n < 8) {
            EXPECT_EQ(trace->GetWavelength(), 1310) << n << ": initialised";
            EXPECT_EQ(trace->GetDataPointCount(), 25000) << n << ": initialised";
        }
    }

    // The project models are initialised and given to their viewers.
    EXPECT_EQ(record->GetMulticoreTraceSlot()->GetProjectDataBase(), record->GetMulticoreProject());
    EXPECT_STREQ(record->GetMulticoreProject()->GetRootPath(), "C:\\DATA\\MPJ");
    EXPECT_EQ(record->GetReroutingTraceSlot()->GetDataManager(), record->GetReroutingManager());
    EXPECT_EQ(record->GetReroutingManager()->GetFiberCount(), 10);
}

// No selection is made here, so the writes go where the viewers point after linking, which takes
// in trace 0 of fibre 1, core 0 in both projects.
TEST_F(OtdrFactoryTest, ProjectSlotsWriteThroughTheirViewers)
{
    // Multicore: each object that learnt the viewer writes the project.
    CMulticoreWaveformViewer& multicore = *record->GetMulticoreTraceSlot();
    CMulticoreFiberProjectDataBase& project = *record->GetMulticoreProject();
    CMulticoreFiberTrace& fibre = *project.GetFiberEntry(1, 0)->GetTrace(0);
    ASSERT_TRUE(multicore.GetWaveform()->SetSamplingInterval(4000));
    ASSERT_TRUE(multicore.GetMarker()->SetApproximationMethod(1, true));
    ASSERT_TRUE(multicore.GetEventList()->SetSpliceLossThreshold(3000));
    ASSERT_TRUE(multicore.GetAcquisitionParameter()->SetSearchValue(11));
    ASSERT_TRUE(multicore.GetAutoSearchAdapter()->SetSplitterLossThreshold(8000));
    EXPECT_EQ(fibre.GetAcquisitionParameter()->GetSamplingInterval(), 4000);
    EXPECT_EQ(fibre.GetAnalysisParameter()->GetApproximationMethod(), 1);
    EXPECT_EQ(fibre.GetAnalysisParameter()->GetSpliceLossThreshold(), 3000);
    EXPECT_EQ(fibre.GetAcquisitionParameter()->GetSearchValue(), 11);
    EXPECT_EQ(fibre.GetAnalysisParameter()->GetSearchSplitterLossThreshold(), 8000);
    fibre.SetDataFlag(1);
    const int32_t levels[2] = {4000, 3000};
    // The count is set before the two levels are handed over. Two columns over two levels give one
    // level each, so column 1 must show 3000.
    ASSERT_TRUE(fibre.GetOverviewDataPoints()->SetLevelCount(2));
    ASSERT_TRUE(fibre.GetOverviewDataPoints()->SetLevels(levels, 2));
    int32_t shown[2] = {};
    int32_t copied = 0;
    ASSERT_TRUE(multicore.GetWaveformOverview()->ComputeColumns(shown, 2, &copied));
    EXPECT_EQ(shown[1], 3000) << "the overview reads the project";

    // Rerouting: the trace, free marker, acquisition parameters and overview.
    CReroutingWaveformViewer& rerouting = *record->GetReroutingTraceSlot();
    CReroutingFiberTrace& measured = *record->GetReroutingManager()->GetFiberEntry(1, 0)->GetPhase(0)->GetTrace(0);
    CReroutingMeasureParameter& settings = *measured.GetMeasureParameter();
    ASSERT_TRUE(rerouting.GetWaveform()->SetPulseWidth(300));
    // The cast reaches a method of the concrete free marker. static_cast does not check the type,
    // so this relies on the rerouting slot holding a CReroutingFreeMarker.
    ASSERT_TRUE(static_cast<CReroutingFreeMarker*>(rerouting.GetMarker())->SetApproximationMethodForSelection(1));
    ASSERT_TRUE(rerouting.GetAcquisitionParameter()->SetFlagG(1));
    EXPECT_EQ(settings.GetPulseWidth(), 300);
    EXPECT_EQ(settings.GetApproximationMethod(), 1);
    EXPECT_EQ(settings.GetFlagG(), 1);
    measured.SetMeasured(true);
    ASSERT_TRUE(measured.GetOverviewPoints()->SetLevelsFromColumns(levels, 2));
    ASSERT_TRUE(rerouting.GetWaveformOverview()->ComputeColumns(shown, 1, &copied));
    EXPECT_EQ(shown[0], 4000);
}

// A new data point makes the markers of its trace lose their event type: in slot 3 the free marker
// and the event's marker both drop from 2 to 0, while slots 2 and 4 keep 2.
TEST_F(OtdrFactoryTest, ADataPointInvalidatesTheMarkersOfItsOwnSlotOnly)
{
    // The free marker and an event of slots 2, 3 and 4 carry an event type.
    for (int32_t n : {2, 3, 4}) {
        CNormalWaveformViewer& viewer = *Slot(n);
        IEventList& events = *viewer.GetEventList();
        EventDetailRecord detail;
        detail.SetEventMarkerPoint(3, 100);
        ASSERT_TRUE(events.InsertEvent(0, detail)) << n;
        ASSERT_TRUE(viewer.GetMarker()->SetEventType(2)) << n;
        ASSERT_TRUE(events.GetEvent(0)->GetMarker()->SetEventType(2)) << n;
    }
    ASSERT_TRUE(Slot(3)->GetWaveform()->SetDataPoint(50, 12000));
    for (int32_t n : {2, 3, 4}) {
        CNormalWaveformViewer& viewer = *Slot(n);
        const int32_t expected = n == 3 ? 0 : 2;
        EXPECT_EQ(dynamic_cast<CMarker&>(*viewer.GetMarker()).GetEventType(), expected) << n;
        EXPECT_EQ(viewer.GetEventList()->GetEvent(0)->GetMarker()->GetEventType(), expected) << n;
    }
}

// Names the objects the viewer passes visit.
class PassRecorder final : public IViewerPassVisitor {
public:
    // Keeps a reference, so the record must outlive the recorder.
    explicit PassRecorder(COtdrFactory& record) : record_(record) {}

    void Visit(IWaveformViewer& viewer) override
    {
        // Viewers are told apart by address, with both sides brought to IWaveformViewer* first,
        // since the address of a base part may differ from that of the whole object. Slot 8 is not
        // in the loop because it is the multicore slot, named below.
        for (int32_t n = 0; n < 8; ++n) {
            if (&viewer == static_cast<IWaveformViewer*>(record_.GetTraceSlot(n))) {
                names.push_back("slot " + std::to_string(n));
                return;
            }
        }
        if (&viewer == static_cast<IWaveformViewer*>(record_.GetMulticoreTraceSlot())) {
            names.emplace_back("multicore");
        } else if (&viewer == static_cast<IWaveformViewer*>(record_.GetReroutingTraceSlot())) {
            names.emplace_back("rerouting");
        } else {
            names.emplace_back("another viewer");
        }
    }
    void Visit(INormalWaveformManager& manager) override
    {
        names.emplace_back(&manager == record_.GetNormalManager() ? "normal" : "second normal");
    }
    void Visit(ITwoWaveformMergeManager&) override { names.emplace_back("merge"); }
    void Visit(IDifferentialWaveformManager&) override { names.emplace_back("differential"); }
    void Visit(IFixedWaveformManager&) override { names.emplace_back("fixed"); }

    // Grows in visiting order and is not emptied between passes, so a second pass needs a new
    // recorder.
    std::vector<std::string> names;

private:
    COtdrFactory& record_;
};

// The first normal manager's master viewer is visited before its manager, the second one's after
// it.
TEST_F(OtdrFactoryTest, ViewerPassesVisitInTheirOrder)
{
    // Moves the second manager's master away from slot 5, where linking puts it, to show that the
    // pass asks for the current master.
    record->GetSecondNormalManager()->SetMasterIndex(1, true); // slot 6
    PassRecorder recorder(*record);
    VisitViewerPassObjects(*record, recorder);
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"slot 0", "normal", "merge", "differential", "fixed",
                                                        "multicore", "rerouting", "second normal", "slot 6"}));

    // A manager without a master viewer: none of its viewers.
    for (int32_t n : {0, 1, 2, 3, 7}) {
        // Slots 0 to 3 and the extra viewer, slot 7, are what the first manager could offer, so
        // "slot 0" drops out of the list. Slot 6 is untouched and stays.
        Slot(n)->SetMaster(0);
    }
    PassRecorder withoutMaster(*record);
    VisitViewerPassObjects(*record, withoutMaster);
    EXPECT_EQ(withoutMaster.names, (std::vector<std::string>{"normal", "merge", "differential", "fixed",
                                                             "multicore", "rerouting", "second normal", "slot 6"}));
}

// Slots 0 and 5 are the masters of the two normal managers. Slot 1 holds data too but is no
// master, so it must come through both passes unchanged.
TEST_F(OtdrFactoryTest, ResetAndClearReachTheMastersAndNotTheOtherSlots)
{
    CTwoWaveformMergeManager& merge = *record->GetMergeManager();
    for (int32_t n : {0, 1, 5}) {
        ASSERT_TRUE(Slot(n)->GetWaveform()->SetDataPoint(10, 5000)) << n;
    }
    merge.SetShownSide(0);
    ResetAllViewers(*record);
    EXPECT_FALSE(Slot(0)->GetWaveform()->HasData()) << "the first manager's master";
    EXPECT_FALSE(Slot(5)->GetWaveform()->HasData()) << "the second manager's master";
    EXPECT_TRUE(Slot(1)->GetWaveform()->HasData());
    EXPECT_EQ(merge.GetShownSide(), 1);

    // The reset has emptied slot 0 and put the merge back to side 1. Both are changed again, as
    // otherwise the checks after ClearAllViewers would hold even if it did nothing.
    ASSERT_TRUE(Slot(0)->GetWaveform()->SetDataPoint(10, 5000));
    merge.SetShownSide(0);
    ClearAllViewers(*record);
    EXPECT_FALSE(Slot(0)->GetWaveform()->HasData());
    EXPECT_TRUE(Slot(1)->GetWaveform()->HasData());
    EXPECT_EQ(merge.GetShownSide(), 1);
}

TEST_F(OtdrFactoryTest, LinkingTheManagersAgainStartsTheirViewersAfresh)
{
    // The extra viewer is reset and the fixed manager initialises the viewers
    // it still holds (slots 4 to 6); the first manager's slots stay.
    for (int32_t n : {1, 4, 6, 7}) {
        ASSERT_TRUE(Slot(n)->GetWaveform()->SetDataPoint(10, 5000)) << n;
    }
    // Index 3 is slot 7. Linking again has to bring the master back to viewer 0 of this manager,
    // which is slot 5.
    record->GetSecondNormalManager()->SetMasterIndex(3, true);
    ConnectDisplayManagersAgain(*record);
    EXPECT_TRUE(Slot(1)->GetWaveform()->HasData());
    for (int32_t n : {4, 6, 7}) {
        EXPECT_FALSE(Slot(n)->GetWaveform()->HasData()) << n;
    }
    EXPECT_EQ(record->GetSecondNormalManager()->GetMasterViewer(0), Slot(5));
    EXPECT_EQ(record->GetFixedManager()->GetFixedViewer(0), Slot(7));
}

// Repeated calls must give the same object, so a change made through one reference is seen through
// the next.
TEST(ApplicationRecordTest, OneRecordForTheRun)
{
    COtdrFactory& record = GetApplicationRecord();
    EXPECT_EQ(&GetApplicationRecord(), &record);
    EXPECT_NE(record.GetTraceSlot(0), nullptr);
}

} // namespace
