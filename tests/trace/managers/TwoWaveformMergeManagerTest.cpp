#include "trace/managers/TwoWaveformMergeManager.h"

#include "support/trace/ManagerSlot.h"

#include "analysis/adapter/AutoSearchAdapter.h"
#include "platform/values/MeasurementMath.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/view/ReverseWaveformViewer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <tuple>
#include <vector>

namespace {

using managertest::MakeSlot;
using managertest::ManagerSlot;
using tracetest::FibreEvent;

constexpr int32_t kMergeInterval = 2000;
constexpr int32_t kCount = 10000;

// Draws a fibre (1 thousandth of a dB per point from 40 dB) with its events
// and places them in the slot's event table; the event at reference, when
// there is one, becomes the table's reference event.
void Measure(ManagerSlot& slot, std::initializer_list<FibreEvent> events, int32_t reference = -1)
{
    tracetest::DrawFibre(*slot.trace, 40000, 1, events);
    std::vector<int32_t> points;
    for (const FibreEvent& e : events) {
        points.push_back(e.at);
    }
    slot.events.Initialise(true);
    slot.PlaceEvents(points);
    if (reference >= 0) {
        slot.SetReference(reference);
    }
}

// Events at the points of a fibre without losses.
void PlaceOnFlatFibre(ManagerSlot& slot, const std::vector<int32_t>& points, int32_t reference = -1)
{
    tracetest::DrawFibre(*slot.trace, 40000, 1, {});
    slot.events.Initialise(true);
    slot.PlaceEvents(points);
    if (reference >= 0) {
        slot.SetReference(reference);
    }
}

// The merge manager linked as the application record links it: the primary
// trace in one slot, the second in another, and the record's reverse
// viewer. Both slots have an analysis adapter.
class TwoWaveformMergeManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        primary->viewer.SetAutoSearchAdapter(&primaryAdapter);
        second->viewer.SetAutoSearchAdapter(&secondAdapter);
        merge.Initialise();
        merge.SetNormalManager(&normal);
        merge.SetPrimaryViewer(&primary->viewer);
        merge.SetReverseViewer(reverse.get());
        ASSERT_TRUE(merge.SetSecondViewer(&second->viewer));
    }

    // The same fibre from both ends: a loss of 0.5 dB at 2000 and a
    // reflection at 5000 seen from the near end, at 6000 and 3000 from the
    // far end; the fibre ends at 8000.
    void MeasureBothEnds(int32_t farEnd = 8000)
    {
        Measure(*primary, {{2000, 500}, {5000, 300, 3000}, {8000, 20000}});
        Measure(*second, {{farEnd - 5000, 300, 3000}, {farEnd - 2000, 500}, {farEnd, 20000}});
    }

    int32_t MergeResult(int32_t unit = 0)
    {
        int32_t result = -1;
        const bool done = merge.Merge(unit, result);
        EXPECT_EQ(done, result == 0);
        return result;
    }

    static double EventLoss(ManagerSlot& slot, int32_t n)
    {
        bool valid = false;
        return slot.events.GetEvent(n)->GetMarker()->GetEventLoss(slot.events.GetApproximationMethod(), valid);
    }

    std::unique_ptr<ManagerSlot> primary = MakeSlot(kCount);
    std::unique_ptr<ManagerSlot> second = MakeSlot(kCount);
    std::unique_ptr<CReverseWaveformViewer> reverse = std::make_unique<CReverseWaveformViewer>();
    CAutoSearchAdapter primaryAdapter;
    CAutoSearchAdapter secondAdapter;
    CNormalWaveformManager normal;
    CTwoWaveformMergeManager merge;
};

TEST_F(TwoWaveformMergeManagerTest, ConnectMirrorsTheSecondTraceOnThePrimaryAxis)
{
    EXPECT_EQ(reverse->GetSourceViewer(), &second->viewer);
    EXPECT_EQ(reverse->GetWaveform(), second->trace.get());
    EXPECT_EQ(reverse->GetEventList(), &second->events);
    EXPECT_EQ(reverse->GetMarker(), &second->marker);
    EXPECT_EQ(reverse->GetAcquisitionParameter(), &second->parameters);
    EXPECT_EQ(reverse->GetMiscInformation(), &second->misc);
    EXPECT_EQ(reverse->GetSystemInformation(), &second->system);
    EXPECT_TRUE(primary->viewer.IsMaster());
    EXPECT_EQ(primary->viewer.GetMasterViewer(), nullptr);
    EXPECT_EQ(reverse->GetMasterViewer(), &primary->viewer);
    EXPECT_EQ(second->viewer.GetMasterViewer(), &primary->viewer);

    EXPECT_EQ(merge.GetSwapFlag(), 0);
    EXPECT_EQ(merge.GetShownSide(), 1);
    EXPECT_EQ(merge.GetViewerForFlag(0), &primary->viewer);
    EXPECT_EQ(merge.GetViewerForFlag(1), &second->viewer);
    merge.SetShownSide(0);
    EXPECT_EQ(merge.GetViewerForFlag(1), reverse.get());

    auto unlinked = std::make_unique<CTwoWaveformMergeManager>();
    EXPECT_FALSE(unlinked->Connect());
    EXPECT_FALSE(unlinked->SetSecondViewer(&second->viewer));
}

TEST_F(TwoWaveformMergeManagerTest, MergeBuildsTheMergedTableAndShowsTheMirroredTrace)
{
    MeasureBothEnds();
    ASSERT_TRUE(primary->viewer.ZoomWholeTrace());
    ASSERT_EQ(MergeResult(), 0);
    EXPECT_TRUE(merge.IsMerged());
    EXPECT_EQ(merge.GetShownSide(), 0);
    EXPECT_EQ(merge.GetShownViewer(), reverse.get());

    // The reverse viewer holds its 800 mirrored columns: the second trace's
    // start on the column of the primary's far end (8000 of 10,000 points),
    // its far part towards the primary's start.
    EXPECT_EQ(reverse->GetColumnCount(), 800);
    int32_t mapped = 0;
    for (int32_t column = 0; column < 800; ++column) {
        mapped += reverse->GetColumnPoint(column) >= 0 ? 1 : 0;
    }
    EXPECT_NEAR(mapped, 640, 12);
    EXPECT_GE(reverse->GetColumnPoint(0), 0);
    EXPECT_EQ(reverse->GetColumnPoint(799), -1);

    const CMergeEventList* table = merge.GetMergedEventList();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetRowCount(), 3);
    bool valid = false;
    const int32_t positions[] = {2000 * kMergeInterval, 5000 * kMergeInterval, 8000 * kMergeInterval};
    for (int32_t row = 0; row < 3; ++row) {
        EXPECT_EQ(table->GetPosition(row, valid), positions[row]) << row;
        EXPECT_EQ(table->GetRowSource(row, valid), CMergeEventList::kSourceBoth) << row;
    }
    EXPECT_DOUBLE_EQ(table->GetLoss(0, valid), (EventLoss(*primary, 0) + EventLoss(*second, 1)) / 2);
    EXPECT_NEAR(table->GetLoss(0, valid), 0.5, 1e-6);
    EXPECT_EQ(table->GetType(0, valid), 2);
    EXPECT_EQ(table->GetType(1, valid), 1) << "the reflection both traces saw";
    EXPECT_EQ(table->GetLoss(2, valid), 0);
    // The fibre before the first event: 1 thousandth of a dB per point.
    EXPECT_NEAR(table->GetCumulativeLoss(0, valid), 2.0, 1e-6);
    EXPECT_FALSE(table->HasStartRow());

    // Once refreshed, the merge is gone; the next refresh has nothing to do.
    merge.CompletePendingRefresh();
    EXPECT_FALSE(merge.IsMerged());
    EXPECT_EQ(merge.GetMergedEventList(), nullptr);
    EXPECT_EQ(merge.GetShownSide(), 1);
    merge.SetShownSide(0);
    merge.CompletePendingRefresh();
    EXPECT_EQ(merge.GetShownSide(), 0);
}

TEST_F(TwoWaveformMergeManagerTest, SectionAttenuationInTheDistanceUnit)
{
    MeasureBothEnds();
    // 1 thousandth of a dB per point of 2000 time units.
    const double perKm = 0.001 / (lumidoc::values::PositionSpanToLength(0, kMergeInterval, 148000) / 1e6);
    struct Case {
        int32_t unit;
        double attenuation;
    };
    for (const Case& c : {Case{0, perKm}, Case{2, perKm}, Case{4, perKm / 0.621371192},
                          Case{3, perKm / 3.280839895}}) {
        SCOPED_TRACE(c.unit);
        ASSERT_EQ(MergeResult(c.unit), 0);
        bool valid = false;
        for (int32_t row = 0; row < 3; ++row) {
            EXPECT_NEAR(merge.GetMergedEventList()->GetAttenuation(row, valid), c.attenuation, 1e-6) << row;
        }
        EXPECT_NEAR(merge.GetMergedEventList()->GetCumulativeLoss(0, valid), 2.0, 1e-6);
    }
}

TEST_F(TwoWaveformMergeManagerTest, StartRowTakesTheAdaptersSplitterThreshold)
{
    // Both traces start at a reference event of 1.2 dB; from 1 dB on the
    // adapter's threshold makes it a splitter.
    primaryAdapter.SetSplitterLossThreshold(1000);
    secondAdapter.SetSplitterLossThreshold(1000);
    Measure(*primary, {{500, 1200}, {2000, 500}, {8500, 20000}}, 500);
    Measure(*second, {{500, 1200}, {7000, 500}, {8500, 20000}}, 500);
    ASSERT_EQ(MergeResult(), 0);
    const CMergeEventList& table = *merge.GetMergedEventList();
    ASSERT_TRUE(table.HasStartRow());
    bool valid = false;
    EXPECT_EQ(table.GetStartPosition(valid), 500 * kMergeInterval);
    EXPECT_NEAR(table.GetStartLoss(valid), 1.2, 1e-6);
    EXPECT_EQ(table.GetStartType(valid), 5);
    ASSERT_EQ(table.GetRowCount(), 2);
    EXPECT_EQ(table.GetPosition(0, valid), 2000 * kMergeInterval);
    // The fibre from the reference to the first event, then its loss.
    EXPECT_NEAR(table.GetCumulativeLoss(0, valid), 1.5 + 1.2, 1e-6);
}

TEST_F(TwoWaveformMergeManagerTest, TheSecondTableKeepsItsApproximationMethod)
{
    MeasureBothEnds();
    ASSERT_TRUE(primary->events.SetApproximationMethod(1, true));
    ASSERT_TRUE(second->events.SetApproximationMethod(0, true));
    ASSERT_EQ(MergeResult(), 0);
    EXPECT_EQ(second->events.GetApproximationMethod(), 0);
    EXPECT_EQ(second->events.GetEvent(0)->GetMarker()->GetApproximationMethod(), 0);
}

TEST_F(TwoWaveformMergeManagerTest, ResultCodes)
{
    struct Case {
        const char* name;
        void (*prepare)(ManagerSlot& primary, ManagerSlot& second);
        int32_t result;
    };
    const Case cases[] = {
        {"wavelengths differ", [](ManagerSlot&, ManagerSlot& s) { s.trace->SetWavelength(1550); }, 5},
        {"no events in the second table", [](ManagerSlot&, ManagerSlot& s) { s.events.ClearEvents(); }, 1},
        {"no events in the primary table", [](ManagerSlot& p, ManagerSlot&) { p.events.ClearEvents(); }, 1},
        {"an offset", [](ManagerSlot& p, ManagerSlot&) { p.trace->SetAcquisitionOffset(2000); }, 2},
        {"lengths 4 % apart", [](ManagerSlot&, ManagerSlot& s) {
             Measure(s, {{3320, 300, 3000}, {6320, 500}, {8320, 20000}});
         }, 3},
        // 101 events in each table, none paired: 201 merged rows.
        {"too many merged rows", [](ManagerSlot& p, ManagerSlot& s) {
             std::vector<int32_t> near;
             std::vector<int32_t> far;
             for (int32_t i = 0; i < 101; ++i) {
                 near.push_back(60 * (i + 1));
             }
             for (int32_t j = 0; j < 100; ++j) {
                 far.push_back(90 + 60 * j);
             }
             far.push_back(6060);
             PlaceOnFlatFibre(p, near);
             PlaceOnFlatFibre(s, far);
         }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeasureBothEnds();
        primary->trace->SetAcquisitionOffset(0);
        second->trace->SetWavelength(primary->trace->GetWavelength());
        c.prepare(*primary, *second);
        EXPECT_EQ(MergeResult(), c.result);
        EXPECT_FALSE(merge.IsMerged());
        EXPECT_EQ(merge.GetMergedEventList(), nullptr);
    }

    // Without a primary viewer the result is left alone.
    merge.SetPrimaryViewer(nullptr);
    int32_t result = -7;
    EXPECT_FALSE(merge.Merge(0, result));
    EXPECT_EQ(result, -7);
}

TEST_F(TwoWaveformMergeManagerTest, LengthsWithinThreePercentAreCompatible)
{
    // Interval 100: an event at point p lies at position 100 p.
    struct Case {
        int32_t primaryReference;
        int32_t primaryEnd;
        int32_t secondReference;
        int32_t secondEnd;
        bool compatible;
    };
    const Case cases[] = {
        {-1, 100, -1, 103, true},  // 10,000 >= 9,991
        {-1, 100, -1, 104, false}, // 10,000 < 10,088
        {-1, 104, -1, 100, false},
        {4, 104, -1, 100, true},   // from the reference: 10,000
        {-1, 100, 4, 104, true},
        {-1, 104, 4, 104, false},  // without a reference from position 0: 10,400
        {-1, 100, 3, 104, true},   // 10,100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.primaryReference << " " << c.primaryEnd << " " << c.secondReference
                                        << " " << c.secondEnd);
        for (auto [slot, reference, end] : {std::tuple{primary.get(), c.primaryReference, c.primaryEnd},
                                            std::tuple{second.get(), c.secondReference, c.secondEnd}}) {
            slot->trace->SetSamplingInterval(100);
            PlaceOnFlatFibre(*slot, reference >= 0 ? std::vector<int32_t>{reference, end} : std::vector<int32_t>{end},
                             reference);
        }
        EXPECT_EQ(merge.IsMergeCompatible(), c.compatible);
    }
    // A table without events fails the test.
    primary->events.ClearEvents();
    EXPECT_FALSE(merge.IsMergeCompatible());
}

TEST_F(TwoWaveformMergeManagerTest, SwapTracesExchangesTheRoles)
{
    ASSERT_TRUE(merge.SwapTraces());
    EXPECT_EQ(merge.GetSwapFlag(), 1);
    EXPECT_EQ(merge.GetPrimaryViewer(), &second->viewer);
    EXPECT_TRUE(second->viewer.IsMaster());
    EXPECT_FALSE(primary->viewer.IsMaster());
    EXPECT_EQ(primary->viewer.GetMasterViewer(), &second->viewer);
    EXPECT_EQ(reverse->GetSourceViewer(), &primary->viewer);
    EXPECT_EQ(reverse->GetWaveform(), primary->trace.get());
    EXPECT_EQ(reverse->GetMasterViewer(), &second->viewer);
    EXPECT_EQ(merge.GetViewerForFlag(1), &second->viewer);
    EXPECT_EQ(merge.GetViewerForFlag(0), &primary->viewer);

    ASSERT_TRUE(merge.SwapTraces());
    EXPECT_EQ(merge.GetSwapFlag(), 0);
    EXPECT_EQ(merge.GetPrimaryViewer(), &primary->viewer);
    EXPECT_EQ(reverse->GetSourceViewer(), &second->viewer);

    merge.Initialise();
    EXPECT_EQ(merge.GetSwapFlag(), 0);
    auto unlinked = std::make_unique<CTwoWaveformMergeManager>();
    EXPECT_FALSE(unlinked->SwapTraces());
}

} // namespace
