// The event-table, marker and merge values of the Analysis Valid gram.

#include "support/grams/sync/EventGramWorld.h"

#include "support/trace/TraceBuilder.h"
#include "trace/view/ReverseWaveformViewer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace lumidoc::test {
namespace {

// Read as a signed value this is -268435457, so it cannot be mistaken for the -1 that other
// queries here give for a missing distance or index. Getters that return int32_t are cast to
// uint32_t before they are compared with it.
constexpr uint32_t kNoValue = 0xEFFFFFFF;

class AnalysisValidValuesTest : public EventGramWorld {};

TEST_F(AnalysisValidValuesTest, LossRoundingFollowsTheLevelDigits)
{
    // The expected results are in thousandths. They fit half a unit of the last shown decimal
    // being added away from zero, then a cut to thousandths: with 0 digits 0.375 + 0.05 gives 425,
    // with 1 digit 0.375 + 0.005 gives 380, and with 2 digits 0.3755 is cut to 375. The negative
    // case mirrors the first.
    struct RoundCase {
        double loss;
        uint16_t digits;
        int32_t expected;
    };
    const std::vector<RoundCase> cases = {
        {0.375, 0, 425}, {0.375, 1, 380}, {0.375, 2, 375}, {0.375, 3, 375}, {0.375, 4, 375}, {-0.375, 0, -425},
    };
    EventWorldMarker marker;
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.digits);
        marker.loss = c.loss;
        SetLevelDigits(c.digits);
        EXPECT_EQ(Analysis().GetMarkerLoss(&marker, 0), c.expected);
    }
    marker.type = 7;
    EXPECT_EQ(static_cast<uint32_t>(Analysis().GetMarkerLoss(&marker, 0)), kNoValue);
    // The type moves off 7 before the flag is cleared, so this no-value answer does not merely
    // repeat the previous case.
    marker.type = 2;
    marker.lossValid = false;
    EXPECT_EQ(static_cast<uint32_t>(Analysis().GetMarkerLoss(&marker, 0)), kNoValue);
    EXPECT_EQ(static_cast<uint32_t>(Analysis().GetMarkerLoss(nullptr, 0)), kNoValue);
}

TEST_F(AnalysisValidValuesTest, AReturnLossAtTheLevelLimitCarriesTheSaturatedFlag)
{
    SetLevelDigits(2);
    EventWorldMarker marker;
    marker.reflectance = 40.0;
    EXPECT_EQ(Analysis().GetMarkerReturnLoss(&marker), 40000);
    // The flag is bit 20 (1048576), added on top of the thousandths. 40000 lies far below that
    // bit, so a reader can still separate the two parts of 1088576. The marker's overLimit field
    // raises it here, as the reflectance is the same 40.0 in both checks.
    marker.overLimit = true;
    EXPECT_EQ(Analysis().GetMarkerReturnLoss(&marker), 40000 + 0x100000);
    // overLimit is still set here, so this also shows that an invalid reflectance wins over the
    // saturated flag and gives the bare no-value word.
    marker.reflectanceValid = false;
    EXPECT_EQ(static_cast<uint32_t>(Analysis().GetMarkerReturnLoss(&marker)), kNoValue);
}

TEST_F(AnalysisValidValuesTest, TheReferenceLossIsSuppressedByFunction93)
{
    tracetest::DrawFibre(*current_->trace, 40000, 2, {{100, 2000}, {500, 100}, {2000, 900}});
    current_->PlaceEvents({100, 500, 2000});
    current_->SetReference(100);
    Analysis().SetFunction93(1);
    // The two functions react differently to the same setting: 103 answers with the no-value word,
    // while 105 answers with a plain 0.
    EXPECT_EQ(GetThrough(kAreaAnalysis, 103), kNoValue);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 105), 0U);
}

TEST_F(AnalysisValidValuesTest, EventDistances)
{
    current_->PlaceEvents({100, 200, 400});
    const int32_t first = static_cast<int32_t>(GetThrough(kAreaAnalysis, 102, 0));
    const int32_t second = static_cast<int32_t>(GetThrough(kAreaAnalysis, 102, 1));
    // These two stop the test on failure because the section lengths below are differences of the
    // same distances.
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);
    // Function 132 gives the length of the section that ends at the event. The first event is
    // measured from the start, so it equals function 102, and each later one is its own distance
    // less the previous event's.
    EXPECT_EQ(static_cast<int32_t>(GetThrough(kAreaAnalysis, 132, 0)), first);
    EXPECT_EQ(static_cast<int32_t>(GetThrough(kAreaAnalysis, 132, 1)), second - first);
    for (uint16_t n = 0; n < 3; ++n) {
        EXPECT_GE(static_cast<int32_t>(GetThrough(kAreaAnalysis, 132, n)), 0);
    }
    // Function 45 reads the current event's distance; 0 for the reference.
    SetThrough(kAreaAnalysis, 44, 1);
    EXPECT_EQ(static_cast<int32_t>(GetThrough(kAreaAnalysis, 45)), second);
    // The events stay in place. Clearing the analysed state alone is enough to make function 102
    // answer -1.
    Current().SetAnalysed(false);
    EXPECT_EQ(static_cast<int32_t>(GetThrough(kAreaAnalysis, 102, 0)), -1);
}

TEST_F(AnalysisValidValuesTest, GroupIndexFromADistance)
{
    current_->PlaceEvents({100, 200, 400});
    // Function 44 makes event 1 the current event, and a write to function 45 then states the
    // distance that this event should have.
    SetThrough(kAreaAnalysis, 44, 1);
    const int32_t start = static_cast<int32_t>(GetThrough(kAreaAnalysis, 102, 0));
    const int32_t here = static_cast<int32_t>(GetThrough(kAreaAnalysis, 102, 1));

    // The distance the event already has gives back the group index in use.
    SetThrough(kAreaAnalysis, 45, static_cast<uint32_t>(here));
    // The write to function 45 is turned into a group index that goes out through function 51, and
    // Last(51) reads back what was passed there. It is an optional, so it is checked before it is
    // dereferenced.
    ASSERT_TRUE(Analysis().Last(51).has_value());
    // The distance was read as a whole number, so the index worked out from it need not match the
    // original exactly.
    EXPECT_NEAR(*Analysis().Last(51), kEventWorldGroupIndex, 200);
    // A distance equal to, or below, the start distance gives 179999.
    SetThrough(kAreaAnalysis, 45, static_cast<uint32_t>(start));
    // Comparing the optional itself also fails when nothing was passed on, so no separate
    // has_value check is needed.
    EXPECT_EQ(Analysis().Last(51), 179999);
    SetThrough(kAreaAnalysis, 45, static_cast<uint32_t>(start - 10));
    EXPECT_EQ(Analysis().Last(51), 179999);
}

TEST_F(AnalysisValidValuesTest, CommentCopiesKeep37Characters)
{
    current_->PlaceEvents({100, 200});
    const std::string comment(60, 'c');
    Current().GetEvent(0)->SetComment(comment.c_str());
    char buffer[64];
    EXPECT_EQ(Analysis().CopyEventComment(0, buffer, sizeof buffer), 37);
    EXPECT_EQ(std::strlen(buffer), 37U);
    // The size counts the terminator: a buffer of 10 takes 9 characters, and the return value is
    // the number of characters copied.
    EXPECT_EQ(Analysis().CopyEventComment(0, buffer, 10), 9);
    // Index 5 is past the two events. The copy returns 0 and still writes an empty string, so the
    // earlier text does not remain in the buffer.
    EXPECT_EQ(Analysis().CopyEventComment(5, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    // This call takes no size, so the caller must provide room for 37 characters and the
    // terminator.
    Analysis().QueryFunction109(0, buffer);
    EXPECT_EQ(std::strlen(buffer), 37U);
    SetThrough(kAreaAnalysis, 44, 0);
    // Takes no event index: it uses the current event that function 44 selected on the line
    // before.
    Analysis().GetFunction53Text(buffer, 5);
    EXPECT_STREQ(buffer, "cccc");
}

TEST_F(AnalysisValidValuesTest, MergeValuesWithoutAMergedList)
{
    EXPECT_EQ(GetThrough(kAreaAnalysis, 120, 0), 0U);
    EXPECT_EQ(static_cast<int32_t>(GetThrough(kAreaAnalysis, 121, 0)), -1);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 122, 0), kNoValue);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 125, 255), kNoValue);
    EXPECT_EQ(static_cast<int32_t>(GetThrough(kAreaAnalysis, 126, 0)), -1);
    // With no merged list the write still reports success, but the index stays at 0 instead of
    // becoming 4.
    EXPECT_EQ(SetThrough(kAreaAnalysis, 79, 4), 0);
    // The qualified name calls the base class version directly, past any override, so the check
    // sees the index that the base holds.
    EXPECT_EQ(Analysis().CAnalysisBaseGram::GetFunction79(), 0);
}

// The same fibre from both ends, merged by the record's merge manager: the
// merged list answers in every display mode.
TEST_F(AnalysisValidValuesTest, MergeValuesReadTheMergedListInEveryMode)
{
    auto nearEnd = NewSlot(9999, 10000);
    auto farEnd = NewSlot(9999, 10000);
    CAutoSearchAdapter nearAdapter;
    CAutoSearchAdapter farAdapter;
    nearEnd->viewer.SetAutoSearchAdapter(&nearAdapter);
    farEnd->viewer.SetAutoSearchAdapter(&farAdapter);
    // The far end sees the same fibre mirrored about its length of 8000 points: the near event at
    // 5000 appears at 3000, and the one at 2000 appears at 6000. The end is at 8000 from both
    // sides.
    tracetest::DrawFibre(*nearEnd->trace, 40000, 1, {{2000, 500}, {5000, 300, 3000}, {8000, 20000}});
    nearEnd->PlaceEvents({2000, 5000, 8000});
    tracetest::DrawFibre(*farEnd->trace, 40000, 1, {{3000, 300, 3000}, {6000, 500}, {8000, 20000}});
    farEnd->PlaceEvents({3000, 6000, 8000});
    auto reverse = std::make_unique<CReverseWaveformViewer>();
    CTwoWaveformMergeManager* merge = record_.Get()->GetMergeManager();
    merge->SetReverseViewer(reverse.get());
    merge->SetPrimaryViewer(&nearEnd->viewer);
    ASSERT_TRUE(merge->SetSecondViewer(&farEnd->viewer));
    ASSERT_TRUE(nearEnd->viewer.ZoomWholeTrace());
    int32_t result = -1;
    ASSERT_TRUE(merge->Merge(0, result)) << result;
    // Rules out mode 3, so the merged values below are shown to be available outside that mode as
    // well.
    ASSERT_NE(AnalysisDisplayMode.load(), 3);

    SetLevelDigits(2);
    // Both ends draw a loss of 500 at this event, so the merged loss is 500 too.
    EXPECT_EQ(GetThrough(kAreaAnalysis, 122, 0), 500U);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 122, 2), kNoValue); // none for the last event
    EXPECT_EQ(GetThrough(kAreaAnalysis, 126, 1), 1U);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 120, 0), 1U);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 120, 2), 0U);
    // Index 255 is no event row. Function 120 answers 101 for it and function 121 answers 0, while
    // real rows give 1 or 0 and a rising distance.
    EXPECT_EQ(GetThrough(kAreaAnalysis, 120, 255), 101U);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 121, 255), 0U);
    EXPECT_GT(static_cast<int32_t>(GetThrough(kAreaAnalysis, 121, 1)),
              static_cast<int32_t>(GetThrough(kAreaAnalysis, 121, 0)));
    EXPECT_EQ(GetThrough(kAreaAnalysis, 91), GetThrough(kAreaAnalysis, 124, 2));
    // Function 79 keeps the index within the merged list.
    SetThrough(kAreaAnalysis, 79, 50);
    // Three merged events allow the indexes 0 to 2, so 50 becomes 2. The -3 below travels as a
    // large unsigned word and must be taken as signed again to end at 0 and not at 2.
    EXPECT_EQ(Analysis().CAnalysisBaseGram::GetFunction79(), 2);
    SetThrough(kAreaAnalysis, 79, static_cast<uint32_t>(-3));
    EXPECT_EQ(Analysis().CAnalysisBaseGram::GetFunction79(), 0);
}

TEST_F(AnalysisValidValuesTest, TraceEndColumn)
{
    UseMultiTrace({1000, 2000});
    EXPECT_EQ(Analysis().GetTraceEndColumn(0), 650); // no data
    tracetest::DrawFibre(*traces_[0]->trace, 40000, 2, {});
    traces_[0]->viewer.ZoomWholeTrace();
    const int32_t none[] = {0};
    // The view is laid out 800 columns wide, so a valid end column lies between 0 and 799.
    ASSERT_TRUE(traces_[0]->viewer.ComputeColumns(&traces_[0]->marker, &traces_[0]->events, 800, none));
    const int32_t column = Analysis().GetTraceEndColumn(0);
    EXPECT_GE(column, 0);
    EXPECT_LT(column, 800);
}

TEST_F(AnalysisValidValuesTest, TheSelectedTraceIsPerThread)
{
    UseMultiTrace({1000, 2000});
    PlaceEventsWithEnds(*traces_[0], {100, 200}, 5);
    PlaceEventsWithEnds(*traces_[1], {1100, 1200}, 5);
    // Type 2 marks the events of the first trace and type 5 those of the second, so a returned
    // type tells which trace answered.
    for (int32_t i = 0; i < 2; ++i) {
        TraceEvents(0).GetEvent(i)->SetEventType(2);
        TraceEvents(1).GetEvent(i)->SetEventType(5);
    }
    EXPECT_EQ(Analysis().GetEventType(0), 2);
    // Starts at a value that neither trace returns, so a thread that never stored its answer would
    // be noticed.
    int32_t seenElsewhere = -2;
    {
        // The override lasts until the end of this block. It must affect this thread alone: the
        // second thread, started while it is active, still reads the first trace.
        const ScopedTraceOverride onTrace1(1);
        EXPECT_EQ(Analysis().GetEventType(0), 5);
        std::thread other([&] { seenElsewhere = Analysis().GetEventType(0); });
        // Joining before the variable is read makes the plain int32_t safe to share between the
        // two threads.
        other.join();
        EXPECT_EQ(Analysis().GetEventType(0), 5);
    }
    EXPECT_EQ(seenElsewhere, 2);
    EXPECT_EQ(Analysis().GetEventType(0), 2);
}

TEST_F(AnalysisValidValuesTest, CursorValues)
{
    tracetest::DrawFibre(*current_->trace, 40000, 2, {{500, 600}});
    current_->PlaceEvents({200, 500, 2000});
    // No cursor is set yet: the distance and event index answer -1, while the level uses the
    // no-value word.
    EXPECT_EQ(static_cast<int32_t>(GetThrough(kAreaAnalysis, 3)), -1);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 5), kNoValue);
    EXPECT_EQ(static_cast<int32_t>(GetThrough(kAreaAnalysis, 131)), -1);

    // Point 500 is also the position of event 1, so the cursor's distance can be checked against
    // that event's distance from function 102.
    current_->viewer.SetCursorPoint(500);
    SetLevelDigits(2);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 131), 1U);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 3), GetThrough(kAreaAnalysis, 102, 1));
    EXPECT_EQ(GetThrough(kAreaAnalysis, 4), GetThrough(kAreaAnalysis, 102, 1));
    EXPECT_EQ(Analysis().GetCursorPlainDistance(), static_cast<int32_t>(GetThrough(kAreaAnalysis, 3)));
    EXPECT_EQ(GetThrough(kAreaAnalysis, 5), static_cast<uint32_t>(current_->trace->GetDataPoint(500)));
}

TEST_F(AnalysisValidValuesTest, InsertionInTheViewSelectsTheMergedIndex)
{
    UseMultiTrace({1000, 2000});
    PlaceEventsWithEnds(*traces_[0], {300, 600}, 5);
    PlaceEventsWithEnds(*traces_[1], {400, 1200, 1500}, 5); // 400 lies in the first trace's stretch
    traces_[0]->events.SetAnalysed(true);
    // The first trace supplies 300 and 600, the second 1200 and 1500. Its event at 400 lies before
    // the boundary at 1000 and is left out, so 1500 becomes row 3.
    ASSERT_EQ(Analysis().CountMergedEventPositions(), 4);
    // The viewer in use shows the first trace; its cursor at point 1500 lies
    // in the second trace's stretch, whose event there is merged row 3.
    traces_[0]->viewer.SetCursorPoint(1500);
    SetThrough(kAreaAnalysis, 20, 0);
    EXPECT_EQ(Analysis().CAnalysisBaseGram::GetCurrentEventIndex(), 3);
}

} // namespace
} // namespace lumidoc::test
