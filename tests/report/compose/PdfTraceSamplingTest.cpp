/*
 * Checks how the composer turns a trace view into arrays with one level per column, event columns,
 * trace boundaries and a start column. Event entries have their own code: 0 is an event without a
 * mark, a positive number is the column plus one, and -1 ends the list. The start column counts
 * from 0 instead, with -1 for none. A viewer has to be loaded and sampled before its columns can
 * be compared, as sampling lays the view out. The same arrays are used again for further samples,
 * so several tests fill them with stale values first.
 */
#include "support/report/compose/ComposeTraceSupport.h"

#include "params/areas/FileBaseGram.h"
#include "report/draw/PdfTraceGraphData.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace lumidoc::report::test {
namespace {

// The sampled arrays, on the heap as the composer's callers keep them.
struct SampledView {
    CPdfPageManager::ColumnLevels levels = {};
    CPdfPageManager::EventColumns events = {};
    CPdfPageManager::BoundaryColumns boundaries = {};
    // Neither a column nor the -1 for "no start", so a test that expects -1 also proves that the
    // sampling wrote the field.
    int32_t start = -2;
};

class TraceSamplingTest : public ComposeTest {
protected:
    void SetUp() override
    {
        ComposeTest::SetUp();
        SetSwitches(1, 1, 1);
    }

    // The report wave switch stays on whatever the arguments are; only the event list, the map and
    // the marker information vary.
    void SetSwitches(uint16_t eventList, uint16_t map, uint16_t markerInformation)
    {
        CFileBaseGram& file = *gram_->GetFileGram();
        file.SetReportWave(1);
        file.SetReportEventList(eventList);
        file.SetFunction71(map);
        file.SetFunction73(markerInformation);
    }

    int32_t Sample()
    {
        return composer_->SampleTraceView(gram_.get(), view->levels, view->events, view->start);
    }

    std::unique_ptr<SampledView> view = std::make_unique<SampledView>();
};

TEST_F(TraceSamplingTest, LeadingEventsLeftOfTheViewStayZeroThenOneBasedColumns)
{
    LoadComposeTrace(viewer_, {1000, 2000, 3000, 8000, 12000, 20000});
    // Moves the left edge of the view to point 5000, which leaves the first three events outside
    // and the other three inside.
    ASSERT_TRUE(viewer_.SetStartPoint(5000));

    EXPECT_EQ(Sample(), 800);

    EXPECT_EQ(view->events[0], 0);
    EXPECT_EQ(view->events[1], 0);
    EXPECT_EQ(view->events[2], 0);
    const int32_t points[] = {8000, 12000, 20000};
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t column = ComposeColumnOf(viewer_, points[i]);
        ASSERT_GE(column, 0) << points[i];
        // Stored one higher than the column, because 0 already stands for an event without a mark;
        // an event in column 0 is stored as 1.
        EXPECT_EQ(view->events[3 + i], column + 1) << points[i];
    }
    EXPECT_EQ(view->events[6], -1);
    for (int32_t c = 0; c < 800; ++c) {
        ASSERT_EQ(view->levels[c], viewer_.GetColumnLevel(c)) << c;
    }
    EXPECT_EQ(viewer_.laidOutColumns, 800);
    EXPECT_EQ(viewer_.GetDrawMode(), 1U);
}

TEST_F(TraceSamplingTest, AnEventInAPassedColumnEndsTheMarking)
{
    LoadComposeTrace(viewer_, {8000, 8001, 12000});
    Sample();
    const int32_t column = ComposeColumnOf(viewer_, 8000);
    // The case depends on two events one point apart falling in the same column, so this is
    // asserted before the results.
    ASSERT_EQ(ComposeColumnOf(viewer_, 8001), column) << "both events share a column";
    EXPECT_EQ(view->events[0], column + 1);
    // The first event has used up the column that the second one needs, and marking stops there.
    // The event at 12000 gets 0 too, although it lies in the view.
    EXPECT_EQ(view->events[1], 0);
    EXPECT_EQ(view->events[2], 0);
    EXPECT_EQ(view->events[3], -1);
}

TEST_F(TraceSamplingTest, EveryEntryOfAHundredAndOneEventsIsWrittenAfresh)
{
    std::vector<int32_t> points;
    for (int32_t i = 0; i < 100; ++i) {
        points.push_back(5000 + 100 * i);
    }
    LoadComposeTrace(viewer_, {});
    for (const int32_t at : points) {
        // Events are inserted at the current count, that is at the end, and their points rise from
        // 5000 to 14900, so the list stays in order.
        ASSERT_TRUE(viewer_.events.InsertEvent(viewer_.events.GetEventCount(), ComposeEventAt(at)));
    }
    // The 101st event lies right of the view.
    ASSERT_TRUE(viewer_.events.InsertEvent(100, ComposeEventAt(24500)));
    // Zoomed in until the view ends between the 100th and the 101st event.
    Sample();
    // Each zoom step sets the start to 4000 again, to keep the hundred events from sliding out on
    // the left. Sampling inside the loop refreshes the column layout that the loop condition looks
    // at. The limit of 20 steps keeps the loop from running on if zooming stops having an effect.
    for (int32_t step = 0; step < 20 && ComposeColumnOf(viewer_, 24500) >= 0; ++step) {
        ASSERT_TRUE(viewer_.ZoomIn());
        ASSERT_TRUE(viewer_.SetStartPoint(4000));
        Sample();
    }
    ASSERT_GE(ComposeColumnOf(viewer_, 14900), 0);
    // An earlier report's columns are still in the arrays.
    std::fill(std::begin(view->events), std::end(view->events), 999);

    Sample();

    ASSERT_LT(ComposeColumnOf(viewer_, 24500), 0);
    EXPECT_EQ(view->events[100], 0) << "no stale column for the 101st event";
    EXPECT_EQ(view->events[101], -1);
    for (int32_t i = 0; i < 100; ++i) {
        EXPECT_NE(view->events[i], 999) << i;
    }
    EXPECT_GT(view->events[0], 0);
}

TEST_F(TraceSamplingTest, EventListAndMapOffLayOutWithoutTheEventTable)
{
    LoadComposeTrace(viewer_, {8000, 12000});
    Sample();
    EXPECT_EQ(viewer_.laidOutEvents, &viewer_.events);
    // Copied out, because the next sampling writes to the same arrays.
    const std::vector<int32_t> withTable(std::begin(view->levels), std::end(view->levels));

    SetSwitches(0, 0, 0);
    Sample();
    EXPECT_EQ(viewer_.laidOutEvents, nullptr);
    EXPECT_EQ(viewer_.laidOutMarker, nullptr);
    // The switches decide what is laid out beside the trace; the levels of the trace must not
    // change with them.
    EXPECT_EQ(std::vector<int32_t>(std::begin(view->levels), std::end(view->levels)), withTable);
    EXPECT_GT(view->events[0], 0) << "the events are still sampled; the section drops them";
}

TEST_F(TraceSamplingTest, TheStartPointOfTheTableGivesTheStartColumn)
{
    LoadComposeTrace(viewer_, {8000, 12000});
    Sample();
    EXPECT_EQ(view->start, -1) << "no start point set";
    ASSERT_TRUE(viewer_.events.SetStartPoint(6000));
    Sample();
    EXPECT_EQ(view->start, -1) << "a start point not in use draws no mark";
    ASSERT_TRUE(viewer_.events.SetStartPointInUse(true));
    Sample();
    ASSERT_GE(view->start, 0);
    // Unlike the event entries, the start column is stored without the added one, so 0 is a valid
    // position.
    EXPECT_EQ(view->start, ComposeColumnOf(viewer_, viewer_.events.GetStartPoint()));
}

TEST_F(TraceSamplingTest, MarkerStyleAboveTwoIsStoredAsZero)
{
    LoadComposeTrace(viewer_, {});
    struct Case {
        uint16_t style;
        int32_t stored;
    };
    // Styles 1 and 2 are kept; 3 and 7 lie above the range and are stored as 0.
    for (const Case c : {Case{3, 0}, Case{2, 2}, Case{1, 1}, Case{7, 0}}) {
        Menu().markerMode = c.style;
        auto record = std::make_unique<PdfTraceGraphData>();
        // A leftover value, which the collecting must replace with -1, the end of the list.
        record->specialPoints[0] = 55;
        composer_->CollectSpecialMarks(gram_.get(), *record);
        EXPECT_EQ(record->markStyle, c.stored) << c.style;
        EXPECT_EQ(record->specialPoints[0], -1);
        EXPECT_EQ(composer_->sectionPlaced_[PdfLayoutKey::kMarkerInformation], 1);
    }
}

// Two traces of a multi-trace set in the second normal manager.
class MultiTraceSamplingTest : public TraceSamplingTest {
protected:
    void SetUp() override
    {
        TraceSamplingTest::SetUp();
        LoadComposeTrace(*first, {5000, 9000}, 40000);
        LoadComposeTrace(*second, {20000}, 30000);
        // Raises the levels of the second trace by 2 dB in the joined view, which tells its
        // columns apart from those of the first.
        second->waveform->SetLevelShift(2000);
        CNormalWaveformManager& manager = *record_.Get()->GetSecondNormalManager();
        // The manager gets plain pointers; the fixture keeps the ownership of both viewers.
        manager.SetViewer(0, first.get());
        manager.SetViewer(1, second.get());
        manager.SetMasterIndex(0, true);
        // The menu function, the step run and the pulse widths together turn the report into a
        // multi-trace view; the test on the join asserts this before it samples.
        Menu().SetMenuFunction(13);
        Acquisition().stepRun = 1;
        Acquisition().stepPulseWidths = {1, 2};
        // The first trace supplies columns 0 to 299 and the second one takes over at 300.
        queries.endColumns = {300};
        // The joined event list has two entries, event 0 of either trace. The first trace's event
        // at 9000 is not in it and so gets no mark.
        queries.positions.count = 2;
        queries.positions.traces[0] = 0;
        queries.positions.events[0] = 0;
        queries.positions.traces[1] = 1;
        queries.positions.events[1] = 0;
        SetReportAnalysisQueries(&queries);
    }

    int32_t SampleJoined()
    {
        return composer_->SampleMultiTraceView(gram_.get(), view->levels, view->events, view->boundaries,
                                               view->start);
    }

    std::unique_ptr<ComposeViewer> first = std::make_unique<ComposeViewer>();
    std::unique_ptr<ComposeViewer> second = std::make_unique<ComposeViewer>();
    ComposeMergedQueries queries;
};

TEST_F(MultiTraceSamplingTest, TwoTracesJoinAtTheFirstTracesEndColumn)
{
    ASSERT_TRUE(IsReportMultiTraceView(gram_.get()));
    std::fill(std::begin(view->events), std::end(view->events), 999);

    EXPECT_EQ(SampleJoined(), 650);

    EXPECT_EQ(view->boundaries[0], 300);
    EXPECT_EQ(view->boundaries[1], -1);
    EXPECT_EQ(view->boundaries[2], -1);
    EXPECT_EQ(view->boundaries[3], -1);
    EXPECT_EQ(first->laidOutColumns, 650);
    EXPECT_EQ(second->laidOutColumns, 650);
    int32_t secondLevels = 0;
    for (int32_t c = 0; c < 650; ++c) {
        const int32_t own = c < 300 ? first->GetColumnLevel(c) : second->GetColumnLevel(c);
        const int32_t shift = c < 300 ? 0 : 2000;
        // The shift is added only to real levels. A column without data keeps its -1, which would
        // otherwise become 1999 and be drawn as a level.
        ASSERT_EQ(view->levels[c], own == -1 ? -1 : own + shift) << c;
        secondLevels += c >= 300 && own != -1 ? 1 : 0;
    }
    // Without this the loop would also pass if the second trace had no data at all in its columns.
    EXPECT_GT(secondLevels, 0);
    for (int32_t c = 650; c < 800; ++c) {
        ASSERT_EQ(view->levels[c], -1) << c;
    }

    EXPECT_EQ(view->events[0], ComposeColumnOf(*first, 5000) + 1);
    // The column comes from the layout of the trace that owns the event, not from that of the
    // master trace.
    EXPECT_EQ(view->events[1], ComposeColumnOf(*second, 20000) + 1);
    EXPECT_EQ(view->events[2], -1);
    EXPECT_EQ(view->events[3], -1) << "the entries after the end are cleared too";
    EXPECT_EQ(view->events[101], -1);
}

TEST_F(MultiTraceSamplingTest, NoSpecialMarksInTheMultiTraceView)
{
    auto record = std::make_unique<PdfTraceGraphData>();
    composer_->CollectSpecialMarks(gram_.get(), *record);
    for (const int32_t point : record->specialPoints) {
        EXPECT_EQ(point, -1);
    }
    // The section counts as placed even though it has nothing to mark.
    EXPECT_EQ(composer_->sectionPlaced_[PdfLayoutKey::kMarkerInformation], 1);
}

} // namespace
} // namespace lumidoc::report::test
