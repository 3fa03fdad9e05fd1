/*
 * Checks which linked objects a viewer's operations reach and which they leave alone. Slot builds
 * a viewer with a trace and the other objects linked to it, and Fill moves them all to a known
 * state away from the defaults. Observe reads that state back into one Observed value, so
 * comparing it with an expected row catches changes that should not have happened as well as those
 * that are missing. The tests run a reset, a clear or a copy between filling and observing.
 */
#include "trace/view/NormalWaveformViewer.h"

#include "support/trace/TraceBuilder.h"
#include "analysis/adapter/AutoSearchAdapter.h"
#include "trace/markers/EventDetailRecord.h"
#include "trace/markers/EventList.h"
#include "trace/markers/IntervalAnalysisMarker.h"
#include "trace/markers/StandardFreeMarker.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/model/MiscInformation.h"
#include "trace/model/SystemInformation.h"
#include "trace/view/WaveformOverview.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

// What each linked object shows of the operations that reach it.
struct Observed {
    // Filled, Observe and the expected rows list their values in this order without names. Two
    // neighbouring int32_t values could be swapped without a compile error, so a new field has to
    // go to the same place in every list.
    int32_t wavelength;
    bool hasData;
    int32_t events;
    int32_t spliceThreshold;
    int32_t markerPoint;
    int32_t markerMethod;
    int32_t searchValue;
    // A std::string, not the pointer the getter returns, so that equality compares the text and
    // the value survives later changes to the slot.
    std::string operatorName;
    std::string fileName;
    int32_t overviewFirstColumn;
    int32_t intervalStart;
    int32_t intervalMethod;
    int32_t adapterSpliceThreshold;
    std::string unitCode;
    int32_t zoomStep;

    bool operator==(const Observed&) const = default;

    // gtest finds this operator by argument-dependent lookup and uses it to print both sides of a
    // failed comparison in readable form.
    friend std::ostream& operator<<(std::ostream& out, const Observed& o)
    {
        return out << "{trace " << o.wavelength << " " << o.hasData << ", events " << o.events << " "
                   << o.spliceThreshold << ", marker " << o.markerPoint << " " << o.markerMethod << ", acquisition "
                   << o.searchValue << ", misc '" << o.operatorName << "', system '" << o.fileName << "', overview "
                   << o.overviewFirstColumn << ", interval " << o.intervalStart << " " << o.intervalMethod
                   << ", adapter " << o.adapterSpliceThreshold << " '" << o.unitCode << "', zoom " << o.zoomStep
                   << "}";
    }
};

// One trace slot with every object its viewer links, wired as the
// application record wires a slot.
struct Slot {
    Slot()
    {
        viewer->SetWaveform(trace.get());
        marker->AttachWaveform(trace.get());
        trace->AttachMarker(marker.get());
        viewer->SetMarker(marker.get());
        events->AttachWaveform(trace.get());
        trace->AttachEventList(events.get());
        viewer->SetEventList(events.get());
        viewer->SetAcquisitionParameter(acquisition.get());
        viewer->SetMiscInformation(misc.get());
        viewer->SetSystemInformation(system.get());
        overview->SetViewer(viewer.get());
        viewer->SetWaveformOverview(overview.get());
        interval->AttachViewer(viewer.get());
        viewer->SetIntervalMarker(interval.get());
        adapter->AttachWaveform(trace.get());
        adapter->AttachAcquisitionParameter(acquisition.get());
        viewer->SetAutoSearchAdapter(adapter.get());
        // Comes after all the links, so that the call reaches every linked object and each starts
        // from the defaults in the "Initialise" row below.
        viewer->Initialise();
    }

    // Moves every object away from the state the viewer's operations give it.
    void Fill()
    {
        // The ASSERT macros need a function that returns void, which is why Fill reports nothing
        // itself.
        ASSERT_TRUE(trace->SetWavelength(1550));
        tracetest::DrawFibre(*trace, 40000, 1, {{5000, 500}});
        ASSERT_TRUE(events->SetSpliceLossThreshold(500));
        // One record is enough: the event count then tells an emptied table (0) from an untouched
        // one (1).
        EventDetailRecord record;
        ASSERT_TRUE(record.SetEventMarkerPoint(3, 5000));
        ASSERT_TRUE(events->InsertEvent(0, record));
        ASSERT_TRUE(marker->SetApproximationMethod(1, true));
        ASSERT_TRUE(marker->SetMarkerPoint(3, 100));
        ASSERT_TRUE(acquisition->SetSearchValue(7));
        ASSERT_TRUE(misc->SetOperator("Ann"));
        ASSERT_TRUE(system->SetFileName("A.SOR"));
        ASSERT_TRUE(viewer->ZoomWholeTrace());
        int32_t levels[CWaveformOverview::kMaxColumns] = {};
        int32_t copied = 0;
        // Gives the overview a first data column of 0. Without it the column would stay at -1, and
        // an operation that clears the overview would look the same as one that does not.
        ASSERT_TRUE(overview->ComputeColumns(levels, CWaveformOverview::kMaxColumns, &copied));
        ASSERT_TRUE(interval->SetApproximationMethod(1));
        ASSERT_TRUE(interval->SetStart(100));
        ASSERT_TRUE(adapter->SetSpliceLossThreshold(500));
        ASSERT_TRUE(adapter->SetUnitCode("km"));
        // Catches a setter that disturbs a value set earlier, so that a later mismatch can be put
        // down to the operation under test.
        ASSERT_EQ(Observe(), Filled());
    }

    // Every value differs from its default in the "Initialise" row, so no reset can go unnoticed.
    // The zoom step of 210 is the result of ZoomWholeTrace in Fill, not a value set directly.
    static Observed Filled() { return {1550, true, 1, 500, 100, 1, 7, "Ann", "A.SOR", 0, 100, 1, 500, "km", 210}; }

    Observed Observe() const
    {
        return {trace->GetWavelength(),
                trace->HasData(),
                events->GetEventCount(),
                events->GetSpliceLossThreshold(),
                marker->GetMarkerPoint(3),
                marker->GetApproximationMethod(),
                acquisition->GetSearchValue(),
                misc->GetOperator(),
                system->GetFileName(),
                overview->GetFirstDataColumn(),
                interval->GetStart(),
                interval->GetApproximationMethod(),
                adapter->GetSpliceLossThreshold(),
                adapter->GetUnitCode(),
                viewer->GetZoomStep()};
    }

    // Declared first and so destroyed last: the overview and the interval marker, which were given
    // this viewer, go before it.
    std::unique_ptr<CNormalWaveformViewer> viewer = std::make_unique<CNormalWaveformViewer>();
    std::unique_ptr<CWaveform> trace = std::make_unique<CWaveform>();
    std::unique_ptr<CStandardFreeMarker> marker = std::make_unique<CStandardFreeMarker>();
    std::unique_ptr<CEventList> events = std::make_unique<CEventList>();
    std::unique_ptr<CAcquisitionParameter> acquisition = std::make_unique<CAcquisitionParameter>();
    std::unique_ptr<CMiscInformation> misc = std::make_unique<CMiscInformation>();
    std::unique_ptr<CSystemInformation> system = std::make_unique<CSystemInformation>();
    std::unique_ptr<CWaveformOverview> overview = std::make_unique<CWaveformOverview>();
    std::unique_ptr<CIntervalAnalysisMarker> interval = std::make_unique<CIntervalAnalysisMarker>();
    std::unique_ptr<CAutoSearchAdapter> adapter = std::make_unique<CAutoSearchAdapter>();
};

TEST(WaveformViewerLinksTest, EveryOperationReachesEveryLinkedObject)
{
    struct Case {
        const char* name;
        // A lambda without captures converts to this plain function pointer. The parameter is the
        // interface, so the operations are called the way a caller without the concrete type would
        // call them.
        void (*run)(IWaveformViewer&);
        Observed expected;
    };
    // Initialise: defaults everywhere (wavelength 1310, splice thresholds
    // 1000 and 100, the free marker's two-point method) and no zoom. Reset:
    // the data go, the settings, acquisition codes and misc texts stay.
    // Clear: the same, and the zoom stays too. The analysis
    // reset: threshold defaults of the table, marker, interval and adapter
    // emptied, trace and records untouched.
    const Case cases[] = {
        {"Initialise", [](IWaveformViewer& v) { v.Initialise(); },
         {1310, false, 0, 1000, -1, 0, -1, "", "", -1, -1, 0, 100, "", 0}},
        {"Reset", [](IWaveformViewer& v) { v.Reset(); },
         {1550, false, 0, 500, -1, 1, 7, "Ann", "", -1, -1, 1, 500, "", 0}},
        {"Clear", [](IWaveformViewer& v) { v.Clear(); },
         {1550, false, 0, 500, -1, 1, 7, "Ann", "", -1, -1, 1, 500, "", 210}},
        {"ResetAnalysisObjects", [](IWaveformViewer& v) { v.ResetAnalysisObjects(); },
         {1550, true, 1, 1000, -1, 1, 7, "Ann", "A.SOR", 0, -1, 1, 500, "", 210}},
    };
    // The "Reset" and "Clear" rows differ only in the last value, the zoom step. In both, the
    // system file name goes with the data while the operator text stays. "ResetAnalysisObjects"
    // puts the table's splice threshold back to 1000, but the adapter keeps its 500 and loses only
    // its unit code.
    for (const Case& c : cases) {
        // A new slot for each case, so that no operation starts from what the one before it left.
        Slot slot;
        slot.Fill();
        c.run(*slot.viewer);
        EXPECT_EQ(slot.Observe(), c.expected) << c.name;
    }
}

TEST(WaveformViewerLinksTest, ClearKeepsTheViewButDropsTheColumns)
{
    Slot slot;
    slot.Fill();
    slot.viewer->SetMaster(1);
    // Passes no output buffers: the call is made for the column points it leaves in the viewer,
    // which GetColumnPoint reads.
    ASSERT_TRUE(slot.viewer->ComputeColumns(nullptr, nullptr, 800, nullptr));
    ASSERT_GE(slot.viewer->GetColumnPoint(0), 0);
    slot.viewer->Clear();
    EXPECT_TRUE(slot.viewer->IsRecomputeNeeded());
    EXPECT_EQ(slot.viewer->GetColumnPoint(0), -1);
    EXPECT_EQ(slot.viewer->GetZoomStep(), 210);
    // Runs on the viewer just cleared, so the zoom step of 210 that Clear kept is what Reset has
    // to take back to 0.
    slot.viewer->Reset();
    EXPECT_EQ(slot.viewer->GetZoomStep(), 0);
    EXPECT_EQ(slot.viewer->GetStartPoint(), 0);
}

TEST(WaveformViewerLinksTest, CopyTakesTheLinkedObjectsButNotTheMasterRole)
{
    Slot source;
    source.Fill();
    source.viewer->SetMaster(1);
    for (const bool withEvents : {false, true}) {
        Slot copy;
        copy.viewer->CopyFrom(source.viewer.get(), withEvents);
        Observed expected = Slot::Filled();
        // The flag governs the event records only. The table's splice threshold of 500 is expected
        // in the copy either way.
        expected.events = withEvents ? 1 : 0;
        EXPECT_EQ(copy.Observe(), expected) << withEvents;
        EXPECT_FALSE(copy.viewer->IsMaster());
    }

    // Only the objects linked on both sides are copied.
    Slot filled;
    filled.Fill();
    auto bare = std::make_unique<CNormalWaveformViewer>();
    auto bareTrace = tracetest::MakeTrace(1000);
    bare->SetWaveform(bareTrace.get());
    // The bare viewer links only a trace, so the trace and the zoom step are all that change here.
    // The event count stays 1 although events are asked for, because the source has no event list
    // to copy.
    filled.viewer->CopyFrom(bare.get(), true);
    Observed expected = Slot::Filled();
    expected.wavelength = bareTrace->GetWavelength();
    // The bare trace has 1000 points but nothing drawn on it, so the data that Fill drew are
    // replaced by none.
    expected.hasData = false;
    expected.zoomStep = 0;
    EXPECT_EQ(filled.Observe(), expected);

    // Copying from itself or from nothing changes nothing.
    Slot self;
    self.Fill();
    self.viewer->CopyFrom(self.viewer.get(), true);
    self.viewer->CopyFrom(nullptr, true);
    EXPECT_EQ(self.Observe(), Slot::Filled());
}

TEST(WaveformViewerLinksTest, MiscInformationIsCopiedFromAnotherViewerOnly)
{
    Slot source;
    ASSERT_TRUE(source.misc->SetOperator("Ann"));
    Slot target;
    ASSERT_TRUE(target.misc->SetOperator("Bo"));
    auto bare = std::make_unique<CNormalWaveformViewer>();

    // No source, the viewer itself, and a source without a misc record: each has to leave "Bo" in
    // place.
    target.viewer->CopyMiscInformationFrom(nullptr);
    target.viewer->CopyMiscInformationFrom(target.viewer.get());
    target.viewer->CopyMiscInformationFrom(bare.get());
    EXPECT_STREQ(target.misc->GetOperator(), "Bo");
    // The reverse case: here the target has no record to write to, and the source must come out
    // unchanged.
    bare->CopyMiscInformationFrom(source.viewer.get());
    EXPECT_STREQ(source.misc->GetOperator(), "Ann");

    target.viewer->CopyMiscInformationFrom(source.viewer.get());
    EXPECT_STREQ(target.misc->GetOperator(), "Ann");
    // Changing the target after the copy would also change the source if both viewers now shared
    // one record.
    EXPECT_TRUE(target.misc->SetOperator("Cy"));
    EXPECT_STREQ(source.misc->GetOperator(), "Ann") << "a copy, not a shared record";
}

} // namespace
