/*
 * Drives the waveform viewers over a generated fibre trace and checks the map from screen columns
 * to trace points that ComputeColumns builds. A typical test chooses a zoom step, then a start
 * point, computes, and reads the map back by column or by point; a column without a point holds
 * -1. A master works from its own zoom and start, a follower lines up with its master, and a
 * mirrored viewer lays a source's trace out backwards from the master's far end. The fixtures own
 * the traces, event lists and viewers, which are wired to each other by plain pointers.
 */
#include "trace/view/NormalWaveformViewer.h"
#include "trace/view/ReverseWaveformViewer.h"

#include "support/trace/TraceBuilder.h"
#include "trace/markers/EventList.h"
#include "trace/model/SystemInformation.h"
#include "trace/view/ZoomTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using tracetest::DrawFibre;
using tracetest::MakeTrace;

// With a whole-trace span of 1,000,000 one point takes about 40 span units, and 25,000 points over
// 800 columns give about 31 points per column. The point numbers and tolerances in the tests
// follow from these two ratios.
constexpr int32_t kViewerTracePoints = 25000;

// A master viewer over a fibre trace of 25,000 points (interval 2000: the
// whole trace is zoom step 210), with an event table and system information.
class WaveformViewerTest : public ::testing::Test {
protected:
    // The trace is drawn first, so the event list and the viewer are attached to finished data.
    // The master role is needed as well: a viewer that is neither master nor follower refuses to
    // compute.
    void SetUp() override
    {
        DrawFibre(*trace, 40000, 1, {{5000, 500, 3000}, {12000, 800}});
        list->AttachWaveform(trace.get());
        list->Initialise(true);
        viewer->SetWaveform(trace.get());
        viewer->SetEventList(list.get());
        viewer->SetSystemInformation(&system);
        viewer->SetMaster(1);
    }

    // Returns what ComputeColumns returns, so a test can assert on refusal too. A second call on
    // an unchanged view is preceded by SetRecomputeNeeded(1) wherever a test needs a new map.
    bool Compute(int32_t columns = 800, const int32_t* extra = nullptr)
    {
        return viewer->ComputeColumns(nullptr, nullptr, columns, extra);
    }

    // The order of these members matters: they are destroyed from the bottom up, so the viewer
    // goes before the system information, the list and the trace it was given pointers to.
    std::unique_ptr<CWaveform> trace = MakeTrace(kViewerTracePoints);
    std::unique_ptr<CEventList> list = std::make_unique<CEventList>();
    CSystemInformation system;
    std::unique_ptr<CNormalWaveformViewer> viewer = std::make_unique<CNormalWaveformViewer>();
};

// After ResetView the zoom step is 0, which is no valid step, so there is no scale to map with.
// Compute must fail and leave -1 in both arrays, so that a drawing loop finds no old point or
// level.
TEST_F(WaveformViewerTest, NoZoomStepLeavesEveryColumnEmpty)
{
    viewer->ResetView();
    EXPECT_EQ(viewer->GetZoomStep(), 0);
    EXPECT_FALSE(Compute());
    for (int32_t i = 0; i < 800; ++i) {
        ASSERT_EQ(viewer->GetColumnPoint(i), -1);
        ASSERT_EQ(viewer->GetColumnLevel(i), -1);
    }
}

TEST_F(WaveformViewerTest, MissingStoredZoomShowsTheWholeTrace)
{
    for (int32_t span : {0, -1}) {
        // Resetting inside the loop puts the step back to 0, so the second span cannot pass on the
        // step left by the first.
        viewer->ResetView();
        EXPECT_TRUE(viewer->SetZoomSpan(span));
        // A plain table lookup would turn 0 or -1 into step 1, the closest zoom. The viewer must
        // take such a span as "nothing stored" and show everything instead.
        EXPECT_EQ(viewer->GetZoomStep(), 210) << span;
        EXPECT_TRUE(Compute());
    }
    // A span beyond the table takes the last step, then the whole-trace clamp.
    EXPECT_TRUE(viewer->SetZoomSpan(6000000));
    EXPECT_EQ(viewer->GetZoomStep(), 210);
}

// The report's sequence: 800 columns, a level per column, a column per event.
TEST_F(WaveformViewerTest, WholeTraceMapsDenselyOntoEightHundredColumns)
{
    ASSERT_TRUE(viewer->ZoomWholeTrace());
    ASSERT_TRUE(Compute());
    // Marking the map as out of date must not wipe it: the checks below still read the columns
    // just computed.
    viewer->SetRecomputeNeeded(1);
    ASSERT_EQ(viewer->GetColumnCount(), 800);
    int32_t previous = -1;
    for (int32_t i = 0; i < 800; ++i) {
        const int32_t point = viewer->GetColumnPoint(i);
        // Strictly rising points mean that no point is drawn twice and no column is empty, since
        // an empty one would read -1.
        ASSERT_GT(point, previous) << i;
        ASSERT_EQ(viewer->GetColumnLevel(i), trace->GetDataPoint(point)) << i;
        previous = point;
    }
    // The code in where tells why a point has a column or not: 1 means it is on the screen, 0 that
    // it lies outside the trace. The valid points run from 0 to 24,999, so 25,000 and -1 both give
    // 0.
    struct Case {
        int32_t point;
        int32_t where;
    };
    const Case cases[] = {{0, 1}, {5001, 1}, {12000, 1}, {24000, 1}, {kViewerTracePoints, 0}, {-1, 0}};
    for (const Case& c : cases) {
        // The start value is none of the codes, so a call that leaves where unwritten is caught.
        int32_t where = -5;
        const int32_t column = viewer->FindColumnOfPoint(c.point, where);
        EXPECT_EQ(where, c.where) << c.point;
        EXPECT_EQ(column >= 0, c.where == 1) << c.point;
    }
    // The spike after 5000 is a local maximum: the column holding it draws it.
    int32_t where = 0;
    const int32_t column = viewer->FindColumnOfPoint(5002, where);
    EXPECT_GE(viewer->GetColumnLevel(column), trace->GetDataPoint(5002) - 1000);
}

// At about 31 points per column, the 10 points left from 24,990 on fit into column 0, and column 1
// must stay empty rather than read past the trace. SetStartPoint accepts such a start as it is;
// filling the view again is left to CentreAndClampStart.
TEST_F(WaveformViewerTest, ShortViewStopsAtTheLastPoint)
{
    ASSERT_TRUE(viewer->ZoomWholeTrace());
    ASSERT_TRUE(viewer->SetStartPoint(kViewerTracePoints - 10));
    ASSERT_TRUE(Compute());
    EXPECT_EQ(viewer->GetColumnPoint(0) >= kViewerTracePoints - 10, true);
    EXPECT_EQ(viewer->GetColumnPoint(1), -1);
    int32_t where = 0;
    EXPECT_EQ(viewer->FindColumnOfPoint(kViewerTracePoints - 1, where), 0);
    EXPECT_EQ(where, 1);
    // Point 24,980 is on the trace but left of the start at 24,990. That gives code 2 and column
    // -1, which differs from the 0 of a point outside the trace.
    EXPECT_EQ(viewer->FindColumnOfPoint(kViewerTracePoints - 20, where), -1);
    EXPECT_EQ(where, 2);
    // Clamping moves the start back so that the view is full.
    EXPECT_TRUE(viewer->CentreAndClampStart());
    EXPECT_LT(viewer->GetStartPoint(), kViewerTracePoints - 10);
}

TEST_F(WaveformViewerTest, KeyPointInsideAColumnGetsAColumnOfItsOwn)
{
    ASSERT_TRUE(viewer->ZoomWholeTrace());
    ASSERT_TRUE(Compute());
    int32_t where = 0;
    const int32_t column = viewer->FindColumnOfPoint(7003, where);
    ASSERT_EQ(where, 1);
    // The first map must not already show 7003 in its column; otherwise the key point would change
    // nothing and the checks below would prove nothing.
    ASSERT_NE(viewer->GetColumnPoint(column), 7003);
    const int32_t extra[] = {7003, 0};
    // The view itself has not changed since the first map, so the flag is raised to have the key
    // point taken in.
    viewer->SetRecomputeNeeded(1);
    ASSERT_TRUE(Compute(800, extra));
    const int32_t own = viewer->FindColumnOfPoint(7003, where);
    EXPECT_EQ(viewer->GetColumnPoint(own), 7003);
    EXPECT_EQ(viewer->GetColumnLevel(own), trace->GetDataPoint(7003));
    // The column ends at the key point: 7004, which would normally share a column with 7003, opens
    // the next one.
    EXPECT_EQ(viewer->FindColumnOfPoint(7004, where), own + 1);
}

// At the minimum step the span is about 2000, or some 50 points at 40 units each, so neighbouring
// points lie about 16 columns apart. The columns between them hold -1, and the bounds of 10 and
// 100 only check that order of size.
TEST_F(WaveformViewerTest, SparseViewPlacesSinglePoints)
{
    ASSERT_TRUE(viewer->ZoomWholeTrace());
    ASSERT_TRUE(viewer->SetZoomStep(CZoomTable::GetMinimumZoomStep(2000)));
    ASSERT_TRUE(viewer->SetStartPoint(1000));
    ASSERT_TRUE(Compute());
    int32_t placed = 0;
    for (int32_t i = 0; i < 800; ++i) {
        const int32_t point = viewer->GetColumnPoint(i);
        if (point >= 0) {
            ++placed;
            int32_t where = 0;
            // The search must lead back to the very column that holds the point, although most
            // columns around it are empty.
            EXPECT_EQ(viewer->FindColumnOfPoint(point, where), i);
            EXPECT_EQ(viewer->GetColumnLevel(i), trace->GetDataPoint(point));
        }
    }
    EXPECT_GT(placed, 10);
    EXPECT_LT(placed, 100);
}

// MoveCursor returns 0 when the move is refused or does nothing, 1 when the cursor moved and 2
// when the view had to scroll.
TEST_F(WaveformViewerTest, CursorMoves)
{
    ASSERT_TRUE(viewer->ZoomWholeTrace());
    ASSERT_TRUE(Compute());
    struct Case {
        int32_t n;
        int32_t result;
        int32_t column;
    };
    // The rows build on each other, each starting where the last one left the cursor. With no
    // cursor (-1), a step of 1 enters at column 0 while a step of -1 is refused; then 5 leads to
    // column 5, 0 keeps it there and -5 brings it back to 0. Moves of 801 columns either way are
    // refused.
    const Case cases[] = {
        {0, 0, -1}, {801, 0, -1}, {-801, 0, -1}, {-1, 0, -1}, {1, 1, 0}, {5, 1, 5}, {0, 0, 5}, {-5, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(viewer->MoveCursor(c.n), c.result) << c.n;
        EXPECT_EQ(viewer->GetCursorColumn(), c.column) << c.n;
    }
    // Stepping left off column 0 with the start at 0 clears the cursor.
    EXPECT_EQ(viewer->MoveCursor(-1), 1);
    EXPECT_EQ(viewer->GetCursorState(), CWaveformViewer::kCursorNone);

    // At the right edge the view scrolls and the cursor stays on the trace.
    ASSERT_EQ(viewer->MoveCursor(1), 1);
    ASSERT_EQ(viewer->MoveCursor(799), 1);
    EXPECT_EQ(viewer->MoveCursor(10), 2);
    EXPECT_GT(viewer->GetStartPoint(), 0);
    // Scrolling changes the start point, so the map has to be computed again before the cursor's
    // column is known.
    ASSERT_TRUE(Compute());
    EXPECT_EQ(viewer->GetCursorState(), CWaveformViewer::kCursorOnColumn);

    // A follower never resolves its cursor itself.
    viewer->SetMaster(0);
    EXPECT_EQ(viewer->MoveCursor(1), 0);
    EXPECT_EQ(viewer->GetCursorState(), CWaveformViewer::kCursorUnresolved);
}

// The limit needs four things together: a reference point, the reference in use, system flag 1 and
// the part before it hidden. The last call makes it active, and it moves the start up to 3000 at
// once.
TEST_F(WaveformViewerTest, ReferenceLimitKeepsTheViewFromTheReferenceOn)
{
    ASSERT_TRUE(viewer->ZoomWholeTrace());
    ASSERT_TRUE(list->SetReferencePoint(3000));
    ASSERT_TRUE(list->SetReferenceEventInUse(true));
    // The cursor is placed while the limit is still off. Once the limit holds, point 2000 is out
    // of reach, so the cursor is dropped rather than moved to the reference.
    ASSERT_TRUE(viewer->SetCursorPoint(2000));
    ASSERT_TRUE(system.SetSystemFlag(1));
    ASSERT_TRUE(viewer->SetShowBeforeReference(0));
    EXPECT_EQ(viewer->GetStartPoint(), 3000);
    EXPECT_EQ(viewer->GetCursorPoint(), -1);
    EXPECT_EQ(viewer->GetCursorState(), CWaveformViewer::kCursorNone);

    ASSERT_TRUE(viewer->SetCursorPoint(4000));
    // The call succeeds although 100 is before the reference: the start is raised to 3000 instead
    // of being refused. The cursor at 4000 lies behind the limit and survives.
    ASSERT_TRUE(viewer->SetStartPoint(100));
    EXPECT_EQ(viewer->GetStartPoint(), 3000);
    EXPECT_EQ(viewer->GetCursorPoint(), 4000);
    // A value of 2 is refused and leaves the setting as it was; 1 then lifts the limit, and start
    // 100 is taken unchanged.
    EXPECT_FALSE(viewer->SetShowBeforeReference(2));
    ASSERT_TRUE(viewer->SetShowBeforeReference(1));
    ASSERT_TRUE(viewer->SetStartPoint(100));
    EXPECT_EQ(viewer->GetStartPoint(), 100);
}

TEST_F(WaveformViewerTest, ZoomStepsStayWithinTheTrace)
{
    ASSERT_TRUE(viewer->ZoomWholeTrace());
    // Either answer from ZoomOut is accepted at the whole trace, as long as the step does not
    // leave 210.
    EXPECT_FALSE(viewer->ZoomOut() && viewer->GetZoomStep() != 210);
    EXPECT_EQ(viewer->GetZoomStep(), 210);
    EXPECT_TRUE(viewer->ZoomIn());
    EXPECT_EQ(viewer->GetZoomStep(), 209);
    // Step 211 exists in the zoom table but reaches beyond this trace, and 0 is no step; both are
    // refused, unlike SetZoomSpan, which clamps.
    EXPECT_FALSE(viewer->SetZoomStep(211));
    EXPECT_FALSE(viewer->SetZoomStep(0));
    EXPECT_EQ(viewer->GetWholeTraceSpan(), 1000000);
    bool valid = false;
    EXPECT_EQ(viewer->GetStartDistance(valid), 0);
    EXPECT_TRUE(valid);
}

// The copy is always as wide as the full map, even when the original used only 500 columns, and it
// does not inherit the master role. Column 499, the last one in use, shows that the map itself
// came across.
TEST_F(WaveformViewerTest, CopyLeavesEightHundredColumns)
{
    ASSERT_TRUE(viewer->ZoomWholeTrace());
    ASSERT_TRUE(Compute(500));
    EXPECT_EQ(viewer->GetColumnCount(), 500);
    auto copy = std::make_unique<CNormalWaveformViewer>();
    copy->CopyFrom(viewer.get(), true);
    EXPECT_EQ(copy->GetColumnCount(), 800);
    EXPECT_FALSE(copy->IsMaster());
    EXPECT_EQ(copy->GetColumnPoint(499), viewer->GetColumnPoint(499));
    EXPECT_EQ(copy->GetZoomStep(), 210);
}

// Column distance is worked out per group of ten columns. Five columns would give zero groups, so
// they count as one; at the other end, 801 is more than the map holds and is refused.
TEST_F(WaveformViewerTest, NarrowViewsMapWithoutDividingByZero)
{
    ASSERT_TRUE(viewer->ZoomWholeTrace());
    EXPECT_TRUE(Compute(5));
    EXPECT_EQ(viewer->GetColumnCount(), 5);
    EXPECT_FALSE(Compute(801));
}

} // namespace

namespace {

// A follower over the same trace lines up with its master, dense or sparse.
TEST_F(WaveformViewerTest, FollowerOfTheSameTraceMatchesItsMaster)
{
    auto follower = std::make_unique<CNormalWaveformViewer>();
    follower->SetWaveform(trace.get());
    EXPECT_FALSE(follower->ComputeColumns(nullptr, nullptr, 800, nullptr)) << "neither master nor follower";
    follower->SetMasterViewer(viewer.get());

    struct Case {
        int32_t step;
        int32_t start;
    };
    // Two dense views, one from the trace start and one from within it, and a sparse view, where
    // single points are placed and most columns are empty.
    const Case cases[] = {{210, 0}, {210, 3000}, {CZoomTable::GetMinimumZoomStep(2000), 1000}};
    for (const Case& c : cases) {
        ASSERT_TRUE(viewer->ZoomWholeTrace());
        ASSERT_TRUE(viewer->SetZoomStep(c.step));
        ASSERT_TRUE(viewer->SetStartPoint(c.start));
        ASSERT_TRUE(Compute());
        ASSERT_TRUE(follower->ComputeColumns(nullptr, nullptr, 800, nullptr));
        EXPECT_FALSE(follower->IsRecomputeNeeded());
        for (int32_t i = 0; i < 800; ++i) {
            // One point of rounding is allowed between the two. In the sparse case the points
            // start near 1000, so a -1 can only match another -1 and the empty columns must agree
            // as well.
            ASSERT_NEAR(follower->GetColumnPoint(i), viewer->GetColumnPoint(i), 1) << c.step << " column " << i;
        }
        EXPECT_NEAR(follower->GetStartPoint(), c.start, 1);
        // Only the master is marked here; the follower's own state was up to date a few lines
        // above.
        viewer->SetRecomputeNeeded(1);
        EXPECT_TRUE(follower->IsRecomputeNeeded()) << "asks its master";
    }
}

} // namespace

namespace {

// The source's start lands on the column of the master's far end, its far
// part on the master's near side.
TEST_F(WaveformViewerTest, MirroredViewPutsTheReferenceOnTheFarEnd)
{
    ASSERT_TRUE(viewer->ZoomWholeTrace());
    // From 10,000 on 15,000 points remain, which fill about 480 of the 800 columns. The far end
    // therefore falls inside the screen, where its column can be compared with the mirror's.
    ASSERT_TRUE(viewer->SetStartPoint(10000));
    ASSERT_TRUE(Compute());
    int32_t where = 0;
    const int32_t farColumn = viewer->FindColumnOfPoint(kViewerTracePoints - 1, where);
    ASSERT_EQ(where, 1);

    // The source is given just its trace; the scale and the place of the far end come from the
    // master.
    auto source = std::make_unique<CNormalWaveformViewer>();
    source->SetWaveform(trace.get());
    auto mirror = std::make_unique<CReverseWaveformViewer>();
    mirror->SetWaveform(trace.get());
    EXPECT_FALSE(mirror->SetSourceViewer(nullptr));
    EXPECT_FALSE(mirror->ComputeColumns(nullptr, nullptr, 800, nullptr)) << "no master yet";
    mirror->SetMasterViewer(viewer.get());
    ASSERT_TRUE(mirror->SetSourceViewer(source.get()));
    viewer->SetRecomputeNeeded(1);
    ASSERT_TRUE(mirror->ComputeColumns(nullptr, nullptr, 800, nullptr));

    int32_t nearestColumn = -1;
    int32_t previous = kViewerTracePoints;
    for (int32_t i = 0; i < 800; ++i) {
        const int32_t point = mirror->GetColumnPoint(i);
        // Columns right of the far end may be empty, because the source has nothing before its
        // first point. They are skipped, so nearestColumn ends as the rightmost column in use.
        if (point < 0) {
            continue;
        }
        ASSERT_LT(point, previous) << "points fall from left to right, column " << i;
        previous = point;
        nearestColumn = i;
    }
    EXPECT_NEAR(nearestColumn, farColumn, 1);
    // The last point seen belongs to the source's first column of about 31 points, so it must be
    // small. Column 0 shows the source about 15,000 points out, which is the length from the
    // master's start to its end.
    EXPECT_LT(previous, 40);
    EXPECT_GT(mirror->GetColumnPoint(0), 14000);
}

} // namespace

namespace {

// Without a cursor there is no place to zoom onto, so the call is refused. With one at 5000 the
// view must become narrower than the whole trace and still contain that point.
TEST_F(WaveformViewerTest, ZoomsOntoTheAnalysisRangeAtTheCursor)
{
    ASSERT_TRUE(viewer->ZoomWholeTrace());
    EXPECT_FALSE(viewer->ZoomToAnalysisRange(nullptr)) << "needs a cursor";
    ASSERT_TRUE(viewer->SetCursorPoint(5000));
    ASSERT_TRUE(viewer->ZoomToAnalysisRange(nullptr));
    EXPECT_LT(viewer->GetZoomStep(), 210);
    EXPECT_GT(viewer->GetZoomStep(), 0);
    EXPECT_EQ(viewer->GetCursorPoint(), 5000);
    ASSERT_TRUE(Compute());
    EXPECT_EQ(viewer->GetCursorState(), CWaveformViewer::kCursorOnColumn);
}

} // namespace

namespace {

// A follower whose points lie far apart under a master zoomed in on a finely
// sampled trace: no point falls on the screen, and the two neighbours carry
// the line across it.
TEST_F(WaveformViewerTest, FollowerBetweenTwoPointsDrawsTheLineAcrossTheScreen)
{
    auto fineTrace = MakeTrace(kViewerTracePoints);
    // Intervals of 100 and 32,000 make one follower step about as long as 320 master points. The
    // screen holds about 50 master points from 100 on, so it lies between follower point 0 and
    // follower point 1, at about master point 320.
    ASSERT_TRUE(fineTrace->SetSamplingInterval(100));
    auto master = std::make_unique<CNormalWaveformViewer>();
    master->SetWaveform(fineTrace.get());
    master->SetMaster(1);
    ASSERT_TRUE(master->ZoomWholeTrace());
    ASSERT_TRUE(master->SetZoomStep(CZoomTable::GetMinimumZoomStep(100)));
    constexpr int32_t kStart = 100;
    ASSERT_TRUE(master->SetStartPoint(kStart));

    auto coarseTrace = MakeTrace(100);
    ASSERT_TRUE(coarseTrace->SetSamplingInterval(32000));
    auto follower = std::make_unique<CNormalWaveformViewer>();
    follower->SetWaveform(coarseTrace.get());
    follower->SetMasterViewer(master.get());
    ASSERT_TRUE(follower->ComputeColumns(nullptr, nullptr, 800, nullptr));

    const double c = CZoomTable::GetColumnDistance(master->GetZoomSpan(), 800);
    // The rest of the test depends on this: with a shorter step a follower point could fall on the
    // screen.
    ASSERT_GT(follower->GetDistancePerPoint(), 800 * c) << "one step of the follower spans the screen";
    EXPECT_TRUE(follower->IsBetweenPoints());
    EXPECT_EQ(follower->GetFirstUsedColumn(), -1);
    EXPECT_EQ(follower->GetLeftNeighbourPoint(), 0);
    EXPECT_EQ(follower->GetRightNeighbourPoint(), 1);
    bool leftExists = false;
    bool rightExists = false;
    // Neighbour columns are positions off the screen, negative on the left and beyond 799 on the
    // right. They must not be clamped to the edges, or the line between them would get the wrong
    // slope.
    const int32_t left = follower->GetLeftNeighbourColumn(leftExists);
    const int32_t right = follower->GetRightNeighbourColumn(rightExists);
    EXPECT_TRUE(leftExists);
    EXPECT_TRUE(rightExists);
    // Point 0 lies where the master's point 0 does, kStart master points left
    // of the screen; point 1 one follower step to the right of it.
    EXPECT_NEAR(left, -kStart * master->GetDistancePerPoint() / c, 1);
    EXPECT_NEAR(right - left, follower->GetDistancePerPoint() / c, 1);
    EXPECT_LT(left, 0);
    EXPECT_GT(right, 799);
}

// The mirrored view of a source whose part before the reference is hidden:
// the columns that would show that part stay empty.
class MirroredCutTest : public WaveformViewerTest {
protected:
    static constexpr int32_t kReference = 3000;

    void SetUp() override
    {
        // The base set-up draws the trace and makes viewer a master, which the mirror needs. The
        // reference goes into the source's own event list and system information, so the master's
        // view is not limited by it.
        WaveformViewerTest::SetUp();
        sourceEvents->AttachWaveform(trace.get());
        sourceEvents->Initialise(true);
        ASSERT_TRUE(sourceEvents->SetReferencePoint(kReference));
        ASSERT_TRUE(sourceEvents->SetReferenceEventInUse(true));
        source->SetWaveform(trace.get());
        source->SetEventList(sourceEvents.get());
        source->SetSystemInformation(&sourceSystem);
        mirror->SetWaveform(trace.get());
        mirror->SetMasterViewer(viewer.get());
        ASSERT_TRUE(mirror->SetSourceViewer(source.get()));
        // Plain per-column maxima: a column's point does not depend on its neighbours.
        mirror->SetDrawMode(1);
    }

    // A copy of one result, needed because the next computation overwrites the mirror's map and
    // the tests compare several of them.
    struct Columns {
        std::vector<int32_t> points;
        int32_t rightNeighbour;
    };

    // Computes the mirror under one setting of the source. The settings change on the source and
    // the master stays the same, so the mirror is marked by hand.
    Columns Mirror(int32_t systemFlag, uint8_t showBeforeReference)
    {
        sourceSystem.SetSystemFlag(systemFlag);
        source->SetShowBeforeReference(showBeforeReference);
        mirror->SetRecomputeNeeded(1);
        Columns columns{std::vector<int32_t>(800), -1};
        // EXPECT is used because ASSERT cannot appear in a function that returns a value.
        EXPECT_TRUE(mirror->ComputeColumns(nullptr, nullptr, 800, nullptr));
        for (int32_t i = 0; i < 800; ++i) {
            columns.points[static_cast<size_t>(i)] = mirror->GetColumnPoint(i);
        }
        columns.rightNeighbour = mirror->GetRightNeighbourPoint();
        return columns;
    }

    // The limit is active only with the system flag 1 and the part before
    // the reference hidden; then everything right of keptColumn goes.
    void ExpectCutAfter(int32_t keptColumn)
    {
        // Flag 1 with the part shown gives the uncut view that the others are measured against.
        const Columns whole = Mirror(1, 1);
        EXPECT_EQ(Mirror(0, 0).points, whole.points) << "system flag 0";
        const Columns cut = Mirror(1, 0);
        for (int32_t i = 0; i < 800; ++i) {
            const auto k = static_cast<size_t>(i);
            ASSERT_EQ(cut.points[k], i <= keptColumn ? whole.points[k] : -1) << "column " << i;
        }
        // What went were points before the reference.
        int32_t cutPoints = 0;
        for (int32_t i = keptColumn + 1; i < 800; ++i) {
            const int32_t point = whole.points[static_cast<size_t>(i)];
            if (point >= 0) {
                ++cutPoints;
                EXPECT_LT(point, kReference) << "column " << i;
            }
        }
        // Without this the test would also pass when there was nothing to cut.
        EXPECT_GT(cutPoints, 0);
        // A neighbour left over here would let a line run from the last kept point into the hidden
        // part.
        EXPECT_EQ(cut.rightNeighbour, -1);
    }

    std::unique_ptr<CEventList> sourceEvents = std::make_unique<CEventList>();
    CSystemInformation sourceSystem;
    std::unique_ptr<CNormalWaveformViewer> source = std::make_unique<CNormalWaveformViewer>();
    std::unique_ptr<CReverseWaveformViewer> mirror = std::make_unique<CReverseWaveformViewer>();
};

TEST_F(MirroredCutTest, DenseViewKeepsTheColumnHoldingTheReference)
{
    ASSERT_TRUE(viewer->ZoomWholeTrace());
    ASSERT_TRUE(viewer->SetStartPoint(10000));
    const Columns cut = Mirror(1, 0);
    // Finds the last column in use from the cut view itself. ExpectCutAfter then shows that every
    // column up to it equals the uncut view, so nothing was removed too early.
    int32_t last = -1;
    for (int32_t i = 0; i < 800; ++i) {
        if (cut.points[static_cast<size_t>(i)] >= 0) {
            last = i;
        }
    }
    ASSERT_GT(last, 0);
    // The kept column's range holds the reference: its neighbours in the
    // whole view lie on either side of it.
    const Columns whole = Mirror(1, 1);
    EXPECT_LT(whole.points[static_cast<size_t>(last + 1)], kReference);
    EXPECT_GT(whole.points[static_cast<size_t>(last - 1)], kReference);
    ExpectCutAfter(last);
}

TEST_F(MirroredCutTest, SparseViewEndsAtTheFarEndColumn)
{
    ASSERT_TRUE(viewer->ZoomWholeTrace());
    ASSERT_TRUE(viewer->SetZoomStep(CZoomTable::GetMinimumZoomStep(2000)));
    // Starting at 24,979 puts the far end, 24,999, exactly 20 points to the right. At about 16
    // columns per point that is near column 320, well inside the screen.
    ASSERT_TRUE(viewer->SetStartPoint(kViewerTracePoints - 21));
    // The source's reference lands on the column of the master's far end.
    const double c = CZoomTable::GetColumnDistance(viewer->GetZoomSpan(), 800);
    const int32_t farColumn = CZoomTable::NearestInteger(20 * viewer->GetDistancePerPoint() / c);
    const Columns whole = Mirror(1, 1);
    ASSERT_EQ(whole.points[static_cast<size_t>(farColumn)], kReference);
    // Uncut, the source runs on past the right edge, so a neighbour exists there; this makes its
    // absence after the cut meaningful.
    EXPECT_GE(whole.rightNeighbour, 0);
    ExpectCutAfter(farColumn);
}

} // namespace
