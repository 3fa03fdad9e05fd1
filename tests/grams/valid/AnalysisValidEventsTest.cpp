// The merged event table of the multi-trace view, the judgement of events,
// the current event index and the matching of events.

#include "support/grams/sync/EventGramWorld.h"

#include "support/trace/TraceBuilder.h"
#include "report/compose/ReportAnalysisQueries.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace lumidoc::test {
namespace {

using EventRows = std::vector<std::pair<int32_t, int32_t>>;

// Fixture that reads the merged table as rows of (trace, event). The second number is the event's
// index inside its own trace, not a position.
class AnalysisValidEventsTest : public EventGramWorld {
protected:
    // Takes the count first and then fills both arrays, keeping only the first count entries of
    // each. The arrays hold kMaxMergedRows entries, so this relies on the count staying within
    // that limit.
    EventRows MergedRows()
    {
        int32_t traces[CAnalysisValidGram::kMaxMergedRows] = {};
        int32_t events[CAnalysisValidGram::kMaxMergedRows] = {};
        const int32_t count = Analysis().CountMergedEventPositions();
        Analysis().ListMergedEventPositions(traces, events);
        EventRows rows;
        for (int32_t i = 0; i < count; ++i) {
            rows.emplace_back(traces[i], events[i]);
        }
        return rows;
    }
    // The qualified call goes past the derived getter, which clamps what it returns, and so shows
    // the raw stored value. A stored -7, for example, is seen here as -7 while the derived getter
    // gives -1.
    int32_t StoredIndex() { return Analysis().CAnalysisBaseGram::GetCurrentEventIndex(); }
};

// One layout of traces: ends holds the end position of each trace, starts one list of event starts
// per trace, and length the distance from each start to its event's end.
struct MergedCase {
    std::string name;
    std::vector<int32_t> ends;
    std::vector<std::vector<int32_t>> starts;
    int32_t length;
    EventRows rows;
};

// A trace contributes only events in its own stretch. In the joint case trace 1's event at 500 is
// left out because trace 0 runs to 1000, and 990 + 20 = 1010 reaches past 1005, so row (0, 1) is
// missing. With equal starts at 1000 both events stay, and an event at 1200 is dropped from a
// trace ending at 1000.
TEST_F(AnalysisValidEventsTest, MergedTableOfSmallFixtures)
{
    const std::vector<MergedCase> cases = {
        // The earlier trace's event reaching past its end (990-1010) gives way
        // to the later trace's event starting before that (1005).
        {"joint", {1000, 2000}, {{300, 990}, {500, 1005, 1500}}, 20, {{0, 0}, {1, 1}, {1, 2}}},
        {"equal starts", {1000, 2000}, {{300, 1000}, {1000, 1500}}, 5, {{0, 0}, {0, 1}, {1, 1}}},
        {"beyond the trace end", {1000, 2000}, {{300, 1200}, {1200}}, 5, {{0, 0}, {1, 0}}},
    };
    for (const MergedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own traces, so those of the case before must go first; traces_[t]
        // below has to be the new one.
        traces_.clear();
        UseMultiTrace(c.ends);
        for (size_t t = 0; t < c.starts.size(); ++t) {
            PlaceEventsWithEnds(*traces_[t], c.starts[t], c.length);
        }
        EXPECT_EQ(Analysis().CountMergedEventPositions(), static_cast<int32_t>(c.rows.size()));
        EXPECT_EQ(MergedRows(), c.rows);
    }
}

// The table is filled trace by trace and stops when full. The traces offer 404 events in all, but
// the 101 of the first trace use up the rows, so the last row is (0, 100).
TEST_F(AnalysisValidEventsTest, FourTracesOf101EventsStopAt101Rows)
{
    UseMultiTrace({700, 1400, 2100, 2800});
    for (size_t t = 0; t < 4; ++t) {
        std::vector<int32_t> starts;
        for (int32_t k = 0; k < 101; ++k) {
            // Every start stays inside its own trace, so position alone rules out no event. For t
            // = 1 and k = 100 this gives 700 + 1 + 600 = 1301, below that trace's end of 1400.
            starts.push_back(static_cast<int32_t>(t) * 700 + 1 + 6 * k);
        }
        PlaceEventsWithEnds(*traces_[t], starts, 2);
    }
    const EventRows rows = MergedRows();
    ASSERT_EQ(rows.size(), 101U);
    EXPECT_EQ(rows.back(), std::make_pair(0, 100));
}

TEST_F(AnalysisValidEventsTest, OutsideTheViewEverythingActsOnTheCurrentList)
{
    current_->PlaceEvents({100, 200, 300});
    Menu().SetMenuFunction(13); // without the step run (Acquisition 96) no view
    EXPECT_EQ(Analysis().CountMergedEventPositions(), 0);
    int32_t index = 0;
    // With no view there is nothing to translate: row 2 comes back as event 2 of the list passed
    // in. The index starts at 0 so that the write can be seen.
    EXPECT_EQ(Analysis().ResolveMergedEvent(index, &Current(), 2, true), &Current());
    EXPECT_EQ(index, 2);
    EXPECT_EQ(Analysis().SetCurrentEventIndex(2), 0);
    EXPECT_EQ(StoredIndex(), 2);
    EXPECT_FALSE(Analysis().IsEventJudgedFailed(0));
}

// Trace 1's event at 985 starts before trace 0 ends at 1000, so it has no row of its own. It can
// be reached only through the follow-on from row 1, which the last argument switches on.
TEST_F(AnalysisValidEventsTest, ResolvingMergedIndexes)
{
    UseMultiTrace({1000, 2000});
    PlaceEventsWithEnds(*traces_[0], {300, 990}, 20);
    PlaceEventsWithEnds(*traces_[1], {985, 1500}, 40); // 985-1025 covers the joint
    ASSERT_EQ(MergedRows(), (EventRows{{0, 0}, {0, 1}, {1, 1}}));
    IEventList* current = &Current();

    int32_t index = 0;
    EXPECT_EQ(Analysis().ResolveMergedEvent(index, current, 1, false), &TraceEvents(0));
    EXPECT_EQ(index, 1);
    // Row 1 reaches its trace's end: the follow-on moves it to the event of
    // the next trace that covers the joint.
    EXPECT_EQ(Analysis().ResolveMergedEvent(index, current, 1, true), &TraceEvents(1));
    // Event 0 of trace 1 is the one at 985, although row 1 itself names event 1 of trace 0.
    EXPECT_EQ(index, 0);
    // Row 2 ends at 1540, well before its trace's end at 2000, so the follow-on leaves it alone.
    EXPECT_EQ(Analysis().ResolveMergedEvent(index, current, 2, true), &TraceEvents(1));
    EXPECT_EQ(index, 1);
    // The merged count and -1 resolve to the current list.
    EXPECT_EQ(Analysis().ResolveMergedEvent(index, current, 3, false), current);
    // The index is overwritten as well, so a row past the table never comes back as a usable event
    // number.
    EXPECT_EQ(index, -1);
    EXPECT_EQ(Analysis().ResolveMergedEvent(index, current, -1, false), current);
    EXPECT_EQ(index, -1);
}

// Losses are in thousandths of a dB, so event 0 with 600 fails the splice threshold of 300 and
// event 1 with 100 passes. The option flag switches the judgement on. The number code is the index
// plus 1, with 256 added for a failed event; the last event gives 0 and index -1 gives 101.
TEST_F(AnalysisValidEventsTest, JudgementFollowsDetectionAndThresholds)
{
    tracetest::DrawFibre(*current_->trace, 40000, 2, {{500, 600}, {1200, 100}, {2000, 900}});
    current_->PlaceEvents({500, 1200, 2000});
    Current().SetSpliceLossThreshold(300);
    Current().SetSectionLossThreshold(9990);
    Current().SetReturnLossThreshold(20000);

    Current().SetOptionFlag(false);
    // Starts at -1 because that index is judged too; it stands for the distance reference.
    for (int32_t n = -1; n < 3; ++n) {
        EXPECT_FALSE(Analysis().IsEventJudgedFailed(n)) << n;
    }
    EXPECT_EQ(Analysis().GetEventNumberCode(-1), 101);
    EXPECT_EQ(Analysis().GetEventNumberCode(0), 1);
    EXPECT_EQ(Analysis().GetEventNumberCode(1), 2);
    EXPECT_EQ(Analysis().GetEventNumberCode(2), 0);

    Current().SetOptionFlag(true);
    EXPECT_TRUE(Analysis().IsEventFailedByThresholds(0)); // 0.6 dB >= 0.3 dB
    EXPECT_FALSE(Analysis().IsEventFailedByThresholds(1));
    EXPECT_FALSE(Analysis().IsEventFailedByThresholds(2)); // the last event never
    EXPECT_EQ(Analysis().GetEventNumberCode(0), 1 + 256);
    EXPECT_EQ(Analysis().GetEventNumberCode(1), 2);
    EXPECT_EQ(Analysis().GetEventNumberCode(2), 0);
    // Function 101 returns the same code for event 0, 1 + 256 = 257, and function 94 reads 1 with
    // one event failing.
    EXPECT_EQ(GetThrough(kAreaAnalysis, 101, 0), 257U);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 94), 1U);

    // Without an analysis result nothing is judged.
    Current().SetAnalysed(false);
    EXPECT_FALSE(Analysis().IsEventFailedByThresholds(0));
    // The number is lost along with the failure mark: event 0 drops from 257 to 0, the value
    // otherwise given for the last event.
    EXPECT_EQ(Analysis().GetEventNumberCode(0), 0);
    EXPECT_EQ(Analysis().CountFailedEvents(), 0);
}

// Events 0 and 1 have the same loss of 600, but only event 0 is drawn with a reflection. It is
// measured against 900 and passes, while event 1 is measured against the splice threshold of 300
// and fails.
TEST_F(AnalysisValidEventsTest, AReflectiveEventIsJudgedByTheConnectorThreshold)
{
    tracetest::DrawFibre(*current_->trace, 40000, 2, {{500, 600, 8000}, {1200, 600}, {2000, 900}});
    current_->PlaceEvents({500, 1200, 2000});
    Current().SetOptionFlag(true);
    Current().SetSpliceLossThreshold(300);
    Current().SetReflectiveLossThreshold(900);
    Current().SetSectionLossThreshold(9990);
    // The checks below mean something only if event 0 is really classified as reflective, hence
    // the fatal assertion.
    ASSERT_EQ(Analysis().ClassifyEventItem(Current().GetEvent(0)), IMarker::kTypeReflective);
    EXPECT_FALSE(Analysis().IsEventFailedByThresholds(0)); // 0.6 dB below the connector's 0.9 dB
    EXPECT_TRUE(Analysis().IsEventFailedByThresholds(1));
    Current().SetReflectiveLossThreshold(500);
    EXPECT_TRUE(Analysis().IsEventFailedByThresholds(0));
}

TEST_F(AnalysisValidEventsTest, TheReferenceLossTestPassesWhileFunction93IsSet)
{
    tracetest::DrawFibre(*current_->trace, 40000, 2, {{100, 2000}, {500, 100}, {2000, 900}});
    current_->PlaceEvents({100, 500, 2000});
    current_->SetReference(100);
    Current().SetOptionFlag(true);
    Current().SetSpliceLossThreshold(300);
    Current().SetSectionLossThreshold(9990);
    // The list itself reports the failure here, so the later pass can come only from function 93
    // and not from a loss within the threshold.
    ASSERT_TRUE(Current().IsSpliceLossFailed(-1, 0));
    EXPECT_TRUE(Analysis().IsEventFailedByThresholds(-1));
    EXPECT_EQ(Analysis().GetEventNumberCode(-1), 101 + 256);
    Analysis().SetFunction93(1);
    EXPECT_FALSE(Analysis().IsEventFailedByThresholds(-1));
}

// Twelve events allow the indexes 0 to 11, so 500 becomes 11 and -5 becomes 0. With a reference
// the lower limit moves to -1.
TEST_F(AnalysisValidEventsTest, CurrentIndexIsClamped)
{
    std::vector<int32_t> at;
    for (int32_t k = 1; k <= 12; ++k) {
        at.push_back(100 * k);
    }
    current_->PlaceEvents(at);
    EXPECT_EQ(SetThrough(kAreaAnalysis, 44, 500), 0);
    EXPECT_EQ(StoredIndex(), 11);
    // The setter takes an unsigned value; a negative index travels as its wrapped bit pattern and
    // is read back as signed.
    SetThrough(kAreaAnalysis, 44, static_cast<uint32_t>(-5));
    EXPECT_EQ(StoredIndex(), 0);

    // A deletion re-clamps the stored index.
    SetThrough(kAreaAnalysis, 44, 11);
    // Deletes from the top down so that the second index still names an existing event. Ten events
    // remain, which makes 9 the highest index.
    ASSERT_TRUE(Current().DeleteEvent(11));
    ASSERT_TRUE(Current().DeleteEvent(10));
    EXPECT_EQ(static_cast<int32_t>(GetThrough(kAreaAnalysis, 44)), 9);
    SetThrough(kAreaAnalysis, 21, 0);
    EXPECT_EQ(StoredIndex(), 9);

    // With a distance reference a negative index names it.
    current_->SetReference(50);
    SetThrough(kAreaAnalysis, 44, static_cast<uint32_t>(-5));
    EXPECT_EQ(StoredIndex(), -1);
    // The base setter stores -7 unclamped, which shows that the derived getter clamps on reading
    // as well.
    Analysis().CAnalysisBaseGram::SetCurrentEventIndex(-7);
    EXPECT_EQ(Analysis().GetCurrentEventIndex(), -1);

    // Without an analysis result nothing is stored and the index reads 0.
    Current().SetAnalysed(false);
    SetThrough(kAreaAnalysis, 44, 3);
    // Still the -7 stored above: the 3 was discarded, not clamped.
    EXPECT_EQ(StoredIndex(), -7);
    EXPECT_EQ(Analysis().GetCurrentEventIndex(), 0);
}

// In display mode 3 function 44 passes its value on to function 79 and leaves the stored index at
// 0.
TEST_F(AnalysisValidEventsTest, InTwoTraceMergeModeTheIndexGoesToFunction79)
{
    current_->PlaceEvents({100, 200});
    AnalysisDisplayMode.store(3);
    SetThrough(kAreaAnalysis, 44, 1);
    EXPECT_EQ(Analysis().Last(79), 1);
    EXPECT_EQ(StoredIndex(), 0);
}

TEST_F(AnalysisValidEventsTest, InsertionSelectsTheEventAtTheCursor)
{
    current_->PlaceEvents({100, 200, 300});
    current_->viewer.SetCursorPoint(200);
    SetThrough(kAreaAnalysis, 20, 0);
    EXPECT_EQ(StoredIndex(), 1);
}

// The search is around 1000 with a distance of 20. The nearest event wins and a tie goes to the
// earlier one. In the third case types 1, 3, 6 and 7 are skipped, even the one exactly at 1000, so
// the type 5 event at 1010 is found. The extra event at 2000 keeps the real candidates from being
// last in the list.
TEST_F(AnalysisValidEventsTest, NearestEventCandidates)
{
    struct NearCase {
        std::string name;
        std::vector<int32_t> at;
        std::vector<int32_t> types;
        int32_t found;
    };
    const std::vector<NearCase> cases = {
        {"10 before and 4 after: the later", {990, 1004, 2000}, {2, 2, 2}, 1},
        {"5 before and 5 after: the earlier", {995, 1005, 2000}, {2, 2, 2}, 0},
        {"types 1, 3, 6, 7 never", {996, 998, 1000, 1002, 1010, 2000}, {1, 3, 6, 7, 5, 2}, 4},
        {"the last event never", {1000}, {2}, -1},
    };
    for (const NearCase& c : cases) {
        SCOPED_TRACE(c.name);
        Current().ClearEvents();
        PlaceEventsWithEnds(*current_, c.at, 1);
        for (size_t i = 0; i < c.types.size(); ++i) {
            Current().GetEvent(static_cast<int32_t>(i))->SetEventType(c.types[i]);
        }
        // Starts at 0 so that the -1 written when nothing is found can be told from an untouched
        // index.
        int32_t index = 0;
        EXPECT_EQ(Analysis().FindEventNearPosition(1000, 20, &Current(), index), c.found != -1);
        EXPECT_EQ(index, c.found);
    }
}

TEST_F(AnalysisValidEventsTest, SearchWindowAndMatchingAcrossLists)
{
    current_->PlaceEvents({1000, 1200, 1450, 2500});
    // The window for event 1 at 1200 is 27. In the other list 1190 lies 10 away and matches, while
    // 1230 lies 30 away and falls outside.
    EXPECT_EQ(Analysis().GetNeighbourEventPositions(&Current(), 1), 27);

    auto other = NewSlot(2999);
    other->PlaceEvents({1190, 1230, 2600});
    for (int32_t i = 0; i < 3; ++i) {
        other->events.GetEvent(i)->SetEventType(2);
    }
    EXPECT_EQ(Analysis().MatchEventInOtherList(&Current(), 1, &other->events), other->events.GetEvent(0));
    // Index 7 is past the four events of the list, which gives a null result.
    EXPECT_EQ(Analysis().MatchEventInOtherList(&Current(), 7, &other->events), nullptr);
}

TEST_F(AnalysisValidEventsTest, TraceAtDistanceAndTheLastEventAtTheDataEnd)
{
    UseMultiTrace({1000, 2000});
    EXPECT_EQ(Analysis().FindTraceAtDistance(0), 0);
    EXPECT_EQ(Analysis().FindTraceAtDistance(500 * kEventWorldStep), 0);
    EXPECT_EQ(Analysis().FindTraceAtDistance(1500 * kEventWorldStep), 1);
    // A distance past the last trace gives 2, the number of traces, so a caller must check the
    // result before using it as an index.
    EXPECT_EQ(Analysis().FindTraceAtDistance(2500 * kEventWorldStep), 2);

    // Leaves the multi-trace view, so that the checks below concern the current list alone.
    Acquisition().CAcquisitionBaseGram::SetStepRun(0);
    // This event runs from 2998 to 2999, and an end that touches 2999 is not enough. The event
    // placed next starts at 2999 and counts.
    PlaceEventsWithEnds(*current_, {100, 2998}, 1);
    EXPECT_FALSE(Analysis().IsLastEventAtDataEnd());
    Current().ClearEvents();
    PlaceEventsWithEnds(*current_, {100, 2999}, 0);
    EXPECT_TRUE(Analysis().IsLastEventAtDataEnd());
    Current().DeleteEvent(1);
    EXPECT_FALSE(Analysis().IsLastEventAtDataEnd());
}

// Same layout as the joint case above: row 1 is event 1 of trace 1, because the event at 1005
// replaced the one at 990.
TEST_F(AnalysisValidEventsTest, TheReportReadsTheMergedPositions)
{
    UseMultiTrace({1000, 2000});
    PlaceEventsWithEnds(*traces_[0], {300, 990}, 20);
    PlaceEventsWithEnds(*traces_[1], {500, 1005, 1500}, 20);
    MergedEventPositions positions;
    GetReportAnalysisQueries().ListMergedEventPositions(Analysis(), positions);
    ASSERT_EQ(positions.count, 3);
    EXPECT_EQ(positions.traces[1], 1);
    EXPECT_EQ(positions.events[1], 1);
}

} // namespace
} // namespace lumidoc::test
