#include "AnalysisGramWorld.h"

#include "trace/markers/EventItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace analysisgramtest {
namespace {

// The multi-trace view of two entries (slots 4 and 5) on one distance
// scale. Entry 0's trace ends at point 2500; its event at 2495 reaches to
// 2505, beyond that end, and entry 1's event at 2502 continues it.
class AnalysisMergedEventsTest : public AnalysisGramTest {
protected:
    void SetUp() override
    {
        AnalysisGramTest::SetUp();
        menu->CMenuBaseGram::SetMenuFunction(13);
        acquisition->CAcquisitionBaseGram::SetStepRun(1);
        SetMeasurementEntries(2);
        Entry(0).trace->SetEndIndex(2500);
        Entry(0).PlaceEvents({1000, 2000, 2495, 4000});
        Entry(1).PlaceEvents({2502, 3500, 4500});
        for (int32_t entry = 0; entry < 2; ++entry) {
            Entry(entry).events.SetAnalysed(true);
        }
    }
    AnalysisSlot& Entry(int32_t n) { return record.Slot(n + 4); }
    CAnalysisAnalysisGram::MergedEventSelection Walk(int32_t target) { return analysis->WalkMergedEvents(target); }
};

TEST_F(AnalysisMergedEventsTest, EventContinuedAcrossTheBorderIsCountedOnce)
{
    struct Case {
        int32_t target;
        int32_t entry;
        int32_t event;
    };
    const Case cases[] = {
        {0, 0, 0}, {1, 0, 1},
        // Index 2 moves on to the event that continues it in entry 1.
        {2, 1, 0}, {3, 1, 1}, {4, 1, 2}, {5, -1, -1},
    };
    for (const Case& c : cases) {
        const CAnalysisAnalysisGram::MergedEventSelection selection = Walk(c.target);
        EXPECT_EQ(selection.counted, 5) << c.target;
        EXPECT_EQ(selection.entry, c.entry) << c.target;
        EXPECT_EQ(selection.event, c.event) << c.target;
    }
}

TEST_F(AnalysisMergedEventsTest, CurrentEventSelectsItsEntryAndTheCursor)
{
    EXPECT_EQ(Dispatch(kAreaAnalysis, 44, 3), 0);
    EXPECT_EQ(analysis->GetFunction55(), 1);
    EXPECT_EQ(Entry(1).viewer.GetCursorPoint(), 3500);

    EXPECT_EQ(Dispatch(kAreaAnalysis, 44, 1), 0);
    EXPECT_EQ(analysis->GetFunction55(), 0);
    EXPECT_EQ(Entry(0).viewer.GetCursorPoint(), 2000);
}

// A cursor moved past entry 0's end lies in entry 1's trace, which becomes
// current with the cursor at the same position.
TEST_F(AnalysisMergedEventsTest, CursorMovedIntoTheNextEntrysTraceSelectsIt)
{
    settings.fineSteps = 1;
    IWaveformViewer& viewer = Entry(0).viewer;
    ASSERT_TRUE(viewer.ZoomWholeTrace());
    ASSERT_TRUE(viewer.ComputeColumns(&Entry(0).marker, &Entry(0).events, 800, nullptr));
    ASSERT_TRUE(viewer.SetCursorPoint(2495));
    EXPECT_EQ(Dispatch(kAreaAnalysis, 1, 5), 0);
    const int32_t point = viewer.GetCursorPoint();
    ASSERT_GT(point, 2500);
    EXPECT_EQ(analysis->GetFunction55(), 1);
    EXPECT_EQ(Entry(1).viewer.GetCursorPoint(), point);
}

TEST_F(AnalysisMergedEventsTest, TypeAndDeletionReachTheSelectedEntrysEvent)
{
    Dispatch(kAreaAnalysis, 44, 3);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 54, 5), 0);
    EXPECT_EQ(analysis->ClassifyEventItem(Entry(1).events.GetEvent(1)), 5);

    EXPECT_EQ(Dispatch(kAreaAnalysis, 21, 0), 0);
    EXPECT_EQ(Entry(1).EventPoints(), (std::vector<int32_t>{2502, 4500}));
    EXPECT_EQ(Entry(0).EventPoints(), (std::vector<int32_t>{1000, 2000, 2495, 4000}));
}

TEST_F(AnalysisMergedEventsTest, LastCountedEventIsNotDeleted)
{
    SetMeasurementEntries(1);
    Entry(0).events.Initialise(true);
    Entry(0).PlaceEvents({1000});
    Entry(0).events.SetAnalysed(true);
    analysis->CAnalysisBaseGram::SetCurrentEventIndex(0);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 21, 0), 0);
    EXPECT_EQ(Entry(0).EventPoints(), std::vector<int32_t>{1000});
}

// Outside the multi-trace view: an event at the cursor becomes the current
// event; a table with a reference and 100 events takes no more.
TEST_F(AnalysisMergedEventsTest, InsertedEventBecomesCurrent)
{
    menu->CMenuBaseGram::SetMenuFunction(1);
    AnalysisSlot& slot = record.Slot(0);
    slot.PlaceEvents({1000, 2000});
    slot.events.SetAnalysed(true);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 20, 0), 0); // no cursor
    EXPECT_EQ(slot.events.GetEventCount(), 2);

    ASSERT_TRUE(slot.viewer.SetCursorPoint(1500));
    EXPECT_EQ(Dispatch(kAreaAnalysis, 20, 0), 0);
    EXPECT_EQ(slot.EventPoints(), (std::vector<int32_t>{1000, 1500, 2000}));
    EXPECT_EQ(analysis->GetCurrentEventIndex(), 1);

    std::vector<int32_t> points;
    for (int32_t n = 0; n < 101; ++n) {
        points.push_back(100 + 40 * n);
    }
    slot.events.Initialise(true);
    slot.PlaceEvents(points);
    slot.SetReference(100);
    ASSERT_EQ(slot.events.GetEventCount(), 100);
    ASSERT_TRUE(slot.viewer.SetCursorPoint(1010));
    Dispatch(kAreaAnalysis, 20, 0);
    EXPECT_EQ(slot.events.GetEventCount(), 100);
}

} // namespace
} // namespace analysisgramtest
