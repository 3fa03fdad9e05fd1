/*
 * Checks how the end boundaries of three traces joined in one view may be moved. The fixture lists
 * three measurement entries and computes each viewer's columns, so a test can place an end by
 * screen column and read it back from the Analysis gram. The tests then send functions 140, 141
 * and 145 through the container and compare the resulting columns or end indexes.
 */
#include "AnalysisGramWorld.h"

#include <gtest/gtest.h>

namespace analysisgramtest {
namespace {

// The joined view of entries 0 to 2 (slots 4 to 6), each trace drawn over
// the 800 screen columns.
class AnalysisBoundariesTest : public AnalysisGramTest {
protected:
    void SetUp() override
    {
        AnalysisGramTest::SetUp();
        // The qualified call runs the base class's setter even where the gram's kind overrides it.
        menu->CMenuBaseGram::SetMenuFunction(13);
        acquisition->CAcquisitionBaseGram::SetStepRun(1);
        SetMeasurementEntries(3);
        for (int32_t entry = 0; entry < 3; ++entry) {
            IWaveformViewer& viewer = Viewer(entry);
            ASSERT_TRUE(viewer.ZoomWholeTrace());
            ASSERT_TRUE(viewer.ComputeColumns(&record.Slot(entry + 4).marker, &record.Slot(entry + 4).events, 800,
                                              nullptr));
        }
    }
    IWaveformViewer& Viewer(int32_t entry) { return record.Slot(entry + 4).viewer; }
    // Entry n's trace ends at the point drawn in the column.
    void EndAt(int32_t entry, int32_t column)
    {
        record.Slot(entry + 4).trace->SetEndIndex(Viewer(entry).GetColumnPoint(column));
        // With 5000 points over 800 columns, about six points share a column, so the round trip is
        // checked.
        ASSERT_EQ(analysis->GetTraceEndColumn(entry), column);
    }
};

TEST_F(AnalysisBoundariesTest, EarlierBoundaryStaysAfterThePreviousEntrys)
{
    settings.fineSteps = 1;
    EndAt(0, 300);
    EndAt(2, 700);
    struct Case {
        int32_t from;
        int32_t to;
    };
    // One column back from 301 gives 300, level with entry 0's end; from 300 the boundary comes
    // out at 301, not 299.
    for (const Case c : {Case{301, 300}, Case{300, 301}}) {
        EndAt(1, c.from);
        EXPECT_EQ(Dispatch(kAreaAnalysis, 141, 1), 0);
        EXPECT_EQ(analysis->GetTraceEndColumn(1), c.to) << c.from;
    }
}

TEST_F(AnalysisBoundariesTest, LaterBoundaryStopsBeforeTheNextEntrys)
{
    settings.fineSteps = 0;
    EndAt(0, 495);
    EndAt(1, 500);
    EndAt(2, 700);
    // A coarse step from 495 would pass entry 1's end at 500, so it stops at 499, and a repeat
    // stays there.
    EXPECT_EQ(Dispatch(kAreaAnalysis, 140, 0), 0);
    EXPECT_EQ(analysis->GetTraceEndColumn(0), 499);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 140, 0), 0);
    EXPECT_EQ(analysis->GetTraceEndColumn(0), 499);
}

// Entries outside the joined view are not there to move.
TEST_F(AnalysisBoundariesTest, EntryOutsideTheJoinedViewChangesNothing)
{
    EndAt(2, 700);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 140, 3), 0);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 141, 3), 0);
    EXPECT_EQ(analysis->StoreValue196(3, 100), 0);
    EXPECT_EQ(analysis->StoreValue196(-1, 100), 0);
    EXPECT_EQ(analysis->GetTraceEndColumn(2), 700);
}

TEST_F(AnalysisBoundariesTest, ResetRestoresEveryEntrysDefaultEndIndex)
{
    const int32_t defaults[] = {4999, 3000, 2000};
    for (int32_t entry = 0; entry < 3; ++entry) {
        IWaveform& trace = *record.Slot(entry + 4).trace;
        trace.SetEndIndex(defaults[entry]);
        trace.SaveEndIndex();
        // Moved only after the save, so that a reset doing nothing would fail.
        trace.SetEndIndex(100 + entry);
    }
    EXPECT_EQ(Dispatch(kAreaAnalysis, 145, 0), 0);
    for (int32_t entry = 0; entry < 3; ++entry) {
        EXPECT_EQ(record.Slot(entry + 4).trace->GetEndIndex(), defaults[entry]) << entry;
    }
}

} // namespace
} // namespace analysisgramtest
