/*
 * Checks the marker that measures loss, return loss and length between a start and an end index on
 * a trace. The indexes are set by hand or derived from the event table, which the marker reaches
 * through the viewer it is attached to. Setting an index or placing it from the table ends
 * automatic mode; a failed placement or a newly attached viewer brings it back.
 */
#include "support/trace/TraceBuilder.h"

#include "trace/markers/EventDetailRecord.h"
#include "trace/markers/EventList.h"
#include "trace/view/NormalWaveformViewer.h"
#include "trace/markers/IntervalAnalysisMarker.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class IntervalAnalysisMarkerTest : public ::testing::Test {
protected:
    // The viewer gets its trace and event list before the marker is attached. Attaching resets the
    // marker, so indexes have to be set afterwards.
    void SetUp() override
    {
        tracetest::DrawFibre(*trace, 60000, 2, {});
        events->AttachWaveform(trace.get());
        events->Initialise(true);
        viewer.SetWaveform(trace.get());
        viewer.SetEventList(events.get());
        marker.Initialise();
        marker.AttachViewer(&viewer);
    }

    // Sets only the event point and leaves the line points unset. Events are appended, so calls go
    // in ascending order.
    void AddEvent(int32_t at)
    {
        EventDetailRecord record;
        record.SetEventMarkerPoint(3, at);
        ASSERT_TRUE(events->InsertEvent(events->GetEventCount(), record));
    }

    // Destruction runs from the last member up: the marker goes before the viewer, and both before
    // the list and the trace they were given.
    std::unique_ptr<CWaveform> trace = tracetest::MakeTrace(20000);
    std::unique_ptr<CEventList> events = std::make_unique<CEventList>();
    CNormalWaveformViewer viewer;
    CIntervalAnalysisMarker marker;
};

TEST_F(IntervalAnalysisMarkerTest, ManualIndexesKeepTheirOrder)
{
    EXPECT_TRUE(marker.IsAutomatic());
    ASSERT_TRUE(marker.SetEnd(5000));
    EXPECT_FALSE(marker.IsAutomatic());
    // Start and end may meet but not cross, so with the end at 5000 a start of 5001 is refused and
    // 5000 is taken. -1 unsets an index; -2 is no index at all.
    EXPECT_FALSE(marker.SetStart(5001));
    EXPECT_TRUE(marker.SetStart(5000));
    EXPECT_FALSE(marker.SetEnd(4999));
    EXPECT_FALSE(marker.SetStart(-2));
    EXPECT_FALSE(marker.SetEnd(20000)) << "past the trace";
    EXPECT_EQ(marker.GetLength(), -1) << "start and end meet";
    ASSERT_TRUE(marker.SetStart(1000));
    EXPECT_EQ(marker.GetLength(), 4000);
    ASSERT_TRUE(marker.SetStart(-1));
    EXPECT_EQ(marker.GetLength(), -1);

    EXPECT_FALSE(marker.HasOrigin());
    EXPECT_EQ(marker.GetOrigin(), -1) << "the start stands in";
    EXPECT_FALSE(marker.SetOrigin(20000));
    ASSERT_TRUE(marker.SetOrigin(900));
    EXPECT_EQ(marker.GetOrigin(), 900);
}

TEST_F(IntervalAnalysisMarkerTest, LossAndReturnLossBetweenTheIndexes)
{
    bool valid = true;
    // Without indexes the loss is 0 as well, so only the flag tells a missing result from a real
    // zero.
    EXPECT_EQ(marker.GetLoss(valid), 0);
    EXPECT_FALSE(valid);
    ASSERT_TRUE(marker.SetStart(1000));
    ASSERT_TRUE(marker.SetEnd(3000));
    for (int32_t method : {0, 1}) {
        marker.SetApproximationMethod(method);
        // The trace starts at 60000 and falls by 2 per point: 2000 points make 4000, reported as
        // 4.0. The line is straight, so both methods agree.
        EXPECT_NEAR(marker.GetLoss(valid), 4.0, 1e-9) << method;
        EXPECT_TRUE(valid);
    }
    double loss = 0;
    int32_t length = 0;
    ASSERT_TRUE(marker.GetLossAndLength(loss, length));
    EXPECT_NEAR(loss, 4.0, 1e-9);
    EXPECT_EQ(length, 2000);
    bool overLimit = true;
    EXPECT_GT(marker.GetReturnLoss(valid, overLimit), 0);
    EXPECT_TRUE(valid);
    EXPECT_FALSE(overLimit);
    // 60000 - 2 * 1000 = 58000, so a level equal to the limit already counts as over it.
    trace->SetLevelLimit(58000); // the level at the start
    marker.GetReturnLoss(valid, overLimit);
    EXPECT_TRUE(overLimit);
}

TEST_F(IntervalAnalysisMarkerTest, PlacedFromTheEventTable)
{
    AddEvent(3000);
    AddEvent(10000);
    EXPECT_FALSE(marker.PlaceFromEventTable()) << "the table is not analysed";
    EXPECT_TRUE(marker.IsAutomatic());
    EXPECT_EQ(marker.GetStart(), -1);

    events->SetAnalysed(true);
    ASSERT_TRUE(marker.PlaceFromEventTable());
    EXPECT_FALSE(marker.IsAutomatic());
    EXPECT_EQ(marker.GetStart(), 0);
    // 100 ns at interval 2000: half a pulse is 3 points, then 20 more.
    EXPECT_EQ(marker.GetEnd(), 10023);
    EXPECT_EQ(marker.GetOrigin(), 0);

    // From the start point; from the reference event with its origin backed
    // off by the pulse margin.
    ASSERT_TRUE(events->SetStartPoint(500));
    ASSERT_TRUE(events->SetStartPointInUse(true));
    ASSERT_TRUE(marker.PlaceFromEventTable());
    // The start follows the list's origin, which was 0 before and is now the start point.
    EXPECT_EQ(marker.GetStart(), 500);
    EXPECT_EQ(marker.GetOrigin(), 500);
    ASSERT_TRUE(events->SetReferencePoint(600));
    ASSERT_TRUE(events->SetReferenceEventInUse(true));
    ASSERT_TRUE(marker.PlaceFromEventTable());
    EXPECT_EQ(marker.GetStart(), 600);
    EXPECT_EQ(marker.GetOrigin(), 599);

    // The end stops at the last point; an empty table places nothing.
    AddEvent(19990);
    ASSERT_TRUE(marker.PlaceFromEventTable());
    // 19990 + 23 would be 20013, past the last index of 19999.
    EXPECT_EQ(marker.GetEnd(), 19999);
    events->ClearEvents();
    // A failed placement also wipes the indexes of the earlier one, so no stale interval is left
    // to measure.
    EXPECT_FALSE(marker.PlaceFromEventTable());
    EXPECT_TRUE(marker.IsAutomatic());
    EXPECT_EQ(marker.GetStart(), -1);
    EXPECT_EQ(marker.GetEnd(), -1);
    EXPECT_FALSE(marker.HasOrigin());
}

TEST_F(IntervalAnalysisMarkerTest, CopyFromAndReset)
{
    ASSERT_TRUE(marker.SetStart(100));
    ASSERT_TRUE(marker.SetEnd(200));
    marker.SetApproximationMethod(1);
    CIntervalAnalysisMarker copy;
    copy.CopyFrom(&marker);
    // The copy was neither initialised nor given a viewer, so these values all come from CopyFrom.
    EXPECT_EQ(copy.GetStart(), 100);
    EXPECT_EQ(copy.GetEnd(), 200);
    EXPECT_FALSE(copy.HasOrigin());
    EXPECT_FALSE(copy.IsAutomatic());
    EXPECT_EQ(copy.GetApproximationMethod(), 1);

    marker.AttachViewer(&viewer);
    EXPECT_TRUE(marker.IsAutomatic());
    EXPECT_EQ(marker.GetStart(), -1);
    marker.ClearApproximationMethod();
    EXPECT_EQ(marker.GetApproximationMethod(), 0);
}

} // namespace
