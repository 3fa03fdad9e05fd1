#include "AnalysisGramWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace analysisgramtest {
namespace {

class AnalysisReferenceTest : public AnalysisGramTest {
protected:
    void SetUp() override
    {
        AnalysisGramTest::SetUp();
        InUse().PlaceEvents({1000, 2000});
        InUse().events.SetAnalysed(true);
    }
    AnalysisSlot& InUse() { return record.Slot(0); }
    // The three entries of the multi-trace view (slots 4 to 6), each with
    // events at 1000 and 4000, the cursor at 2000 in entry 0.
    void ShowThreeEntries()
    {
        menu->CMenuBaseGram::SetMenuFunction(13);
        acquisition->CAcquisitionBaseGram::SetStepRun(1);
        SetMeasurementEntries(3);
        for (int32_t slot = 4; slot < 7; ++slot) {
            record.Slot(slot).PlaceEvents({1000, 4000});
            record.Slot(slot).events.SetAnalysed(true);
        }
        ASSERT_TRUE(record.Slot(4).viewer.SetCursorPoint(2000));
    }
};

// Function 7 is refused while the event fix is on (560) or, for a value of
// 0, while a launch-fibre start is set (564); the table stays as it was.
TEST_F(AnalysisReferenceTest, ReferenceRefusalsChangeNothing)
{
    ASSERT_TRUE(InUse().viewer.SetCursorPoint(500));
    InUse().events.SetEventsFixed(true);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 7, 0), 560);
    InUse().events.SetEventsFixed(false);
    analysis->CAnalysisBaseGram::SetDummyFiberStart(1);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 7, 0), 564);
    EXPECT_FALSE(InUse().events.HasReferenceEvent());
    EXPECT_EQ(InUse().EventPoints(), (std::vector<int32_t>{1000, 2000}));

    analysis->CAnalysisBaseGram::SetDummyFiberStart(0);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 7, 0), 0);
    EXPECT_TRUE(InUse().events.HasReferenceEvent());
    EXPECT_EQ(InUse().EventPoints(), (std::vector<int32_t>{1000, 2000}));
}

// A cursor beyond the last event resets the table before the reference is
// placed there.
TEST_F(AnalysisReferenceTest, CursorBeyondTheLastEventResetsTheTable)
{
    ASSERT_TRUE(InUse().viewer.SetCursorPoint(2500));
    EXPECT_TRUE(analysis->IsCursorBeyondLastEvent());
    EXPECT_EQ(Dispatch(kAreaAnalysis, 7, 0), 0);
    EXPECT_EQ(InUse().events.GetEventCount(), 0);
    EXPECT_TRUE(InUse().events.HasReferenceEvent());

    ASSERT_TRUE(InUse().viewer.SetCursorPoint(AnalysisRecord::kPoints - 1));
    EXPECT_FALSE(analysis->IsCursorBeyondLastEvent());
}

// A table with a reference keeps 100 events: event 99 gives way.
TEST_F(AnalysisReferenceTest, FullTableLosesEventNinetyNine)
{
    std::vector<int32_t> points;
    for (int32_t n = 0; n < 101; ++n) {
        points.push_back(100 + 40 * n);
    }
    InUse().events.Initialise(true);
    InUse().PlaceEvents(points);
    ASSERT_TRUE(InUse().viewer.SetCursorPoint(50));
    EXPECT_EQ(Dispatch(kAreaAnalysis, 8, 0), 0);
    EXPECT_TRUE(InUse().events.HasReferenceEvent());
    std::vector<int32_t> kept = points;
    kept.erase(kept.begin() + 99);
    EXPECT_EQ(InUse().EventPoints(), kept);
}

TEST_F(AnalysisReferenceTest, EveryEntryTakesTheReferenceOrNoneDoes)
{
    ShowThreeEntries();
    analysis->SetReferenceAtCursor();
    for (int32_t slot = 4; slot < 7; ++slot) {
        EXPECT_TRUE(record.Slot(slot).events.HasReferenceEvent()) << slot;
        EXPECT_EQ(record.Slot(slot).EventPoints(), std::vector<int32_t>{4000}) << slot;
    }

    for (int32_t slot = 4; slot < 7; ++slot) {
        record.Slot(slot).events.Initialise(true);
    }
    ShowThreeEntries();
    // The third entry's trace ends before the cursor's position.
    record.Slot(6).trace->SetDataPointCount(1500);
    analysis->SetReferenceAtCursor();
    for (int32_t slot = 4; slot < 7; ++slot) {
        EXPECT_FALSE(record.Slot(slot).events.HasReferenceEvent()) << slot;
    }
}

// Beyond an entry's last event the reference needs an event at the trace's
// last point; the last entry gets none, cannot place it, and takes the
// reference back from every entry.
TEST_F(AnalysisReferenceTest, EntriesBeforeTheLastGainAnEndEventBeyondTheirLastEvent)
{
    ShowThreeEntries();
    ASSERT_TRUE(record.Slot(4).viewer.SetCursorPoint(4500));
    analysis->SetReferenceAtCursor();
    const int32_t last = AnalysisRecord::kPoints - 1;
    for (int32_t slot = 4; slot < 6; ++slot) {
        EXPECT_EQ(record.Slot(slot).EventPoints(), std::vector<int32_t>{last}) << slot;
    }
    EXPECT_EQ(record.Slot(6).EventPoints(), (std::vector<int32_t>{1000, 4000}));
    for (int32_t slot = 4; slot < 7; ++slot) {
        EXPECT_FALSE(record.Slot(slot).events.HasReferenceEvent()) << slot;
    }
}

TEST_F(AnalysisReferenceTest, StartPointAtTheCursorUnlessAReferenceIsSet)
{
    ASSERT_TRUE(InUse().viewer.SetCursorPoint(500));
    EXPECT_EQ(Dispatch(kAreaAnalysis, 10, 0), 0);
    EXPECT_TRUE(InUse().events.HasStartPoint());
    EXPECT_EQ(InUse().events.GetStartPoint(), 500);

    InUse().SetReference(1000);
    ASSERT_TRUE(InUse().viewer.SetCursorPoint(1500));
    EXPECT_EQ(Dispatch(kAreaAnalysis, 10, 0), 0);
    EXPECT_TRUE(InUse().events.HasReferenceEvent());
    EXPECT_NE(InUse().events.GetStartPoint(), 1500);
}

} // namespace
} // namespace analysisgramtest
