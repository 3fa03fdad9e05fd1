/*
 * Checks the rules by which free and event markers accept, move or refuse points of the kinds 0 to
 * 5. Placement mode 0 refuses a point that breaks the order, while mode 1 moves an event marker's
 * point to where it fits. An event marker also looks at its linked neighbours and may change their
 * points, so those tests check three markers together. With edit checking off these rules are
 * skipped and the index is stored as given.
 */
#include "support/trace/TraceBuilder.h"

#include "trace/markers/StandardEventMarker.h"
#include "trace/markers/StandardFreeMarker.h"

#include <gtest/gtest.h>

namespace {

// ---- Free marker ----

class FreeMarkerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        marker.Initialise();
        marker.AttachWaveform(trace.get());
    }

    std::unique_ptr<CWaveform> trace = tracetest::MakeTrace(1000);
    CStandardFreeMarker marker;
};

TEST_F(FreeMarkerTest, ModeZeroKeepsThePointsInKindOrder)
{
    ASSERT_TRUE(marker.SetMarkerPoint(3, 500));
    // CanSetMarkerPoint asks without changing anything. Equal indexes are in order: 499 fails
    // against the event point at 500, while 500 passes on either side.
    EXPECT_FALSE(marker.CanSetMarkerPoint(4, 499));
    EXPECT_FALSE(marker.SetMarkerPoint(4, 499));
    EXPECT_FALSE(marker.IsMarkerPointSet(4));
    EXPECT_TRUE(marker.SetMarkerPoint(4, 500));
    EXPECT_FALSE(marker.SetMarkerPoint(0, 501));
    EXPECT_TRUE(marker.SetMarkerPoint(0, 500));

    // Without edit checking the order is not looked at.
    marker.SetEditChecking(false);
    EXPECT_TRUE(marker.SetMarkerPoint(4, 499));
    EXPECT_EQ(marker.GetMarkerPoint(4), 499);
}

TEST_F(FreeMarkerTest, IndexesOutsideTheTraceAreRefusedInEveryMode)
{
    for (int32_t mode : {0, 1}) {
        marker.SetPlacementMode(mode);
        EXPECT_FALSE(marker.SetMarkerPoint(3, 1000)) << mode; // the trace has 1000 points
        EXPECT_FALSE(marker.SetMarkerPoint(3, -2)) << mode;
        EXPECT_TRUE(marker.SetMarkerPoint(3, 999)) << mode;
        // -1 is accepted as the way to unset a point, which also leaves kind 3 empty for the next
        // mode. Valid indexes run from 0 to 999.
        EXPECT_TRUE(marker.SetMarkerPoint(3, -1)) << mode;
        EXPECT_FALSE(marker.IsMarkerPointSet(3)) << mode;
        EXPECT_FALSE(marker.SetMarkerPoint(6, 10)) << mode;
        EXPECT_EQ(marker.GetMarkerPoint(6), -1) << mode;
    }
}

TEST_F(FreeMarkerTest, ModeOneTakesAnyIndexAndNoKindOnePoint)
{
    ASSERT_TRUE(marker.SetMarkerPoint(1, 100));
    marker.SetPlacementMode(1);
    EXPECT_FALSE(marker.IsMarkerPointSet(1)) << "a new mode starts without points";
    ASSERT_TRUE(marker.SetMarkerPoint(3, 500));
    EXPECT_TRUE(marker.SetMarkerPoint(4, 100));
    // The call returns true but stores nothing, so in mode 1 the result doesn't prove that a kind
    // 1 point is set.
    EXPECT_TRUE(marker.SetMarkerPoint(1, 200));
    EXPECT_FALSE(marker.IsMarkerPointSet(1));
    EXPECT_EQ(marker.GetMarkerPoint(1), -1);
}

TEST_F(FreeMarkerTest, OtherModesRefuseEveryPoint)
{
    // The mode itself is taken, but no kind can be placed under it until edit checking is off.
    marker.SetPlacementMode(2);
    for (int32_t kind = 0; kind < 6; ++kind) {
        EXPECT_FALSE(marker.SetMarkerPoint(kind, 100)) << kind;
    }
    marker.SetEditChecking(false);
    EXPECT_TRUE(marker.SetMarkerPoint(3, 100));
    EXPECT_FALSE(marker.SetMarkerPoint(1, 100)) << "kind 1 only in modes 0 and 1";
}

TEST_F(FreeMarkerTest, FreeMarkerDrawsTwoPointLines)
{
    EXPECT_EQ(marker.GetApproximationMethod(), 0);
    marker.SetApproximationMethod(1, true);
    marker.ResetApproximationMethod();
    EXPECT_EQ(marker.GetApproximationMethod(), 0);
}

// ---- Event marker ----

// An event marker between two neighbours.
class EventMarkerTest : public ::testing::Test {
protected:
    // No trace is attached, so the limits in these tests come from the neighbours at 100 and 300
    // alone.
    void SetUp() override
    {
        for (CStandardEventMarker* m : {&previous, &marker, &next}) {
            m->Initialise();
        }
        Place(previous, 3, 100);
        Place(next, 3, 300);
        Link();
    }

    // Sets the links in both directions: the marker reads its limits from the neighbours and also
    // writes to their points.
    void Link()
    {
        marker.SetPreviousMarker(&previous);
        marker.SetNextMarker(&next);
        previous.SetNextMarker(&marker);
        next.SetPreviousMarker(&marker);
    }

    // Writes with edit checking off, so a test can build layouts that the rules would refuse or
    // adjust, and without touching linked markers.
    static void Place(CStandardEventMarker& m, int32_t kind, int32_t index)
    {
        m.SetEditChecking(false);
        ASSERT_TRUE(m.SetMarkerPoint(kind, index));
        m.SetEditChecking(true);
    }

    CStandardEventMarker previous;
    CStandardEventMarker marker;
    CStandardEventMarker next;
};

TEST_F(EventMarkerTest, ModeZeroKeepsTheEventBetweenItsNeighbours)
{
    struct Case {
        int32_t kind;
        int32_t index;
        bool accepted;
    };
    // The event point must lie strictly between the neighbours, from 101 to 299. The right line
    // may reach the next event at 300 and the left line may start on the previous one at 100. Kind
    // 1 is refused even where there is room.
    const Case cases[] = {
        {3, 100, false}, {3, 101, true}, {3, 299, true}, {3, 300, false},
        {4, 300, true},  {4, 301, false}, {5, 300, true}, {5, 301, false},
        {0, 100, true},  {0, 99, false},  {0, 300, false}, {1, 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.index);
        // A point accepted in the row before would otherwise still be set and could affect this
        // one.
        marker.Initialise();
        Link();
        EXPECT_EQ(marker.CanSetMarkerPoint(c.kind, c.index), c.accepted);
        EXPECT_EQ(marker.SetMarkerPoint(c.kind, c.index), c.accepted);
        EXPECT_EQ(marker.GetMarkerPoint(c.kind), c.accepted ? c.index : -1);
    }
}

TEST_F(EventMarkerTest, ModeZeroEventPointEndsTheLeftLineAndTrimsTheNeighbours)
{
    Place(previous, 4, 180);
    Place(previous, 5, 250);
    Place(next, 0, 150);
    // The previous marker's right line is cut from 250 to 200 and the next marker's left line
    // start raised from 150 to 200. Kind 4 at 180 already lies before the event and stays.
    ASSERT_TRUE(marker.SetMarkerPoint(3, 200));
    EXPECT_EQ(marker.GetMarkerPoint(2), 200);
    EXPECT_EQ(previous.GetMarkerPoint(4), 180);
    EXPECT_EQ(previous.GetMarkerPoint(5), 200);
    EXPECT_EQ(next.GetMarkerPoint(0), 200);
    EXPECT_EQ(next.GetMarkerPoint(2), -1) << "an unset point is not pushed";

    // A neighbour without its event point refuses.
    next.Initialise();
    EXPECT_FALSE(marker.SetMarkerPoint(3, 210));
    // The refusal leaves the earlier event point as it was.
    EXPECT_EQ(marker.GetMarkerPoint(3), 200);
}

TEST_F(EventMarkerTest, ModeOneMovesThePointIntoPlace)
{
    marker.SetNextMarker(nullptr);
    marker.SetPlacementMode(1);
    ASSERT_TRUE(marker.SetMarkerPoint(0, 120));
    // 50 lies before the previous event at 100, so the point goes to 100 + 1 = 101. The left line
    // start at 120 would then lie behind the event and is pulled down to 101.
    ASSERT_TRUE(marker.SetMarkerPoint(3, 50));
    EXPECT_EQ(marker.GetMarkerPoint(3), 101) << "past the previous event";
    EXPECT_EQ(marker.GetMarkerPoint(0), 101) << "pulled down with the event point";

    // Kind 0 below the previous event goes up to it.
    ASSERT_TRUE(marker.SetMarkerPoint(0, 10));
    EXPECT_EQ(marker.GetMarkerPoint(0), 100);
}

TEST_F(EventMarkerTest, ModeOnePushesTheNeighbours)
{
    marker.SetPlacementMode(1);
    Place(previous, 4, 180);
    Place(next, 0, 150);
    Place(next, 2, 160);
    // 170 lies before the previous marker's kind 4 at 180, which is pulled back, and behind the
    // next marker's 150 and 160, which are pushed forward.
    ASSERT_TRUE(marker.SetMarkerPoint(3, 170));
    EXPECT_EQ(previous.GetMarkerPoint(4), 170);
    EXPECT_EQ(next.GetMarkerPoint(0), 170);
    EXPECT_EQ(next.GetMarkerPoint(2), 170);

    // Past the next event the point stops just before it.
    ASSERT_TRUE(marker.SetMarkerPoint(3, 400));
    EXPECT_EQ(marker.GetMarkerPoint(3), 299);
    // The right line end is capped at the next event and pulls the event
    // point down with it.
    ASSERT_TRUE(marker.SetMarkerPoint(5, 250));
    EXPECT_EQ(marker.GetMarkerPoint(3), 250);
    // Mode 0 would refuse 500, as it refuses 301. Here it is cut to the next event at 300.
    ASSERT_TRUE(marker.SetMarkerPoint(5, 500));
    EXPECT_EQ(marker.GetMarkerPoint(5), 300);
}

TEST_F(EventMarkerTest, ModeOneRefusesWithoutNeighbourPointsOrRoom)
{
    marker.SetPlacementMode(1);
    next.Initialise(); // the next event lost its point
    // Mode 1 can't work out a place when a linked neighbour has no event point, so it refuses even
    // an index that would fit. No neighbour at all is fine.
    for (int32_t kind : {0, 3, 4, 5}) {
        EXPECT_FALSE(marker.SetMarkerPoint(kind, 200)) << kind;
    }

    // After the previous event no point is left inside the trace.
    auto trace = tracetest::MakeTrace(1000);
    marker.AttachWaveform(trace.get());
    marker.SetNextMarker(nullptr);
    // 999 is the last index of the trace, so the first place after it would be 1000. The call then
    // fails instead of settling on a point that breaks the order.
    Place(previous, 3, 999);
    EXPECT_FALSE(marker.SetMarkerPoint(3, 10));
    EXPECT_FALSE(marker.IsMarkerPointSet(3));
}

TEST_F(EventMarkerTest, LastEventRightLineEndsWhereItStarts)
{
    marker.SetNextMarker(nullptr);
    ASSERT_TRUE(marker.SetMarkerPoint(3, 200));
    // With no next event to run to, kinds 4 and 5 share one index: setting either moves the other.
    ASSERT_TRUE(marker.SetMarkerPoint(4, 800));
    EXPECT_EQ(marker.GetMarkerPoint(5), 800);
    ASSERT_TRUE(marker.SetMarkerPoint(5, 900));
    EXPECT_EQ(marker.GetMarkerPoint(4), 900);
}

TEST_F(EventMarkerTest, WithoutEditCheckingOnlyThePointMoves)
{
    Place(previous, 4, 180);
    Place(marker, 3, 50); // before the previous event: no rule applies
    // The left line end doesn't follow to 50, and the previous marker's 180 stays although it now
    // lies behind this event.
    EXPECT_EQ(marker.GetMarkerPoint(3), 50);
    EXPECT_EQ(marker.GetMarkerPoint(2), -1);
    EXPECT_EQ(previous.GetMarkerPoint(4), 180);
}

TEST_F(EventMarkerTest, ModeChangesResetTheLeftLineEnd)
{
    marker.SetPlacementMode(1);
    ASSERT_TRUE(marker.SetMarkerPoint(3, 200));
    // In mode 1 the left line may end apart from the event, here 50 points before it.
    ASSERT_TRUE(marker.SetMarkerPoint(2, 150));
    ASSERT_TRUE(marker.SetEventType(2));
    marker.SetPlacementMode(1);
    EXPECT_EQ(marker.GetEventType(), 2) << "the same mode changes nothing";
    marker.SetPlacementMode(0);
    // The change to mode 0 joins the left line end to the event point again and clears the event
    // type, but the event keeps its place at 200.
    EXPECT_EQ(marker.GetMarkerPoint(2), 200);
    EXPECT_EQ(marker.GetEventType(), 0);

    // Mode 0 stores no separate left-line end.
    EXPECT_TRUE(marker.SetMarkerPoint(2, 180));
    // The call reports success, yet the value read back is still the event point and not 180.
    EXPECT_EQ(marker.GetMarkerPoint(2), 200);
}

} // namespace
