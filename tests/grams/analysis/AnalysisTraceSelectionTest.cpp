#include "AnalysisGramWorld.h"

#include "params/areas/FileBaseGram.h"
#include "trace/markers/IMarker.h"

#include <gtest/gtest.h>

namespace analysisgramtest {
namespace {

class AnalysisTraceSelectionTest : public AnalysisGramTest {};

TEST_F(AnalysisTraceSelectionTest, MergeModeWithoutACurrentTraceIsStoredButNotPrepared)
{
    record.Slot(4).trace->SetWavelength(1625);
    record.normal.SetViewer(0, nullptr); // no current viewer in the first manager
    EXPECT_EQ(Dispatch(kAreaAnalysis, 56, 3), 0);
    EXPECT_EQ(AnalysisDisplayMode.load(), 3);
    EXPECT_EQ(analysis->GetFunction56(), 3);
    EXPECT_EQ(record.Slot(4).trace->GetWavelength(), 1625);

    // With a current trace the merged viewer takes it.
    AnalysisDisplayMode.store(0);
    record.normal.SetViewer(0, &record.Slot(0).viewer);
    record.normal.SetMasterIndex(0, true);
    record.Slot(0).trace->SetWavelength(1310);
    Dispatch(kAreaAnalysis, 56, 3);
    EXPECT_EQ(record.Slot(4).trace->GetWavelength(), 1310);
    EXPECT_TRUE(record.Slot(4).viewer.IsMaster());
}

// Slot 2 holds no trace while slot 0 is current: slot 2 takes slot 0's
// conditions and view but keeps its own wavelength, fibre constants and
// per-wavelength thresholds, and becomes current.
TEST_F(AnalysisTraceSelectionTest, SelectingAnEmptySlotPreparesItFromTheCurrentOne)
{
    AnalysisSlot& current = record.Slot(0);
    AnalysisSlot& target = record.Slot(2);
    current.trace->SetWavelength(1310);
    current.trace->SetPulseWidth(500);
    current.trace->SetGroupIndex(146500);
    current.events.SetSectionLossThreshold(350);
    current.events.SetTotalLossThreshold(9000);
    current.viewer.SetCursorPoint(1500);
    current.viewer.SetLevelPosition(31000);
    current.viewer.SetLevelScale(1500);
    current.marker.SetMarkerPoint(3, 1400);
    target.trace->Clear();
    target.trace->SetWavelength(1550);
    target.trace->SetGroupIndex(147000);
    target.trace->SetBackscatterCoefficient(-51000);
    target.events.SetSectionLossThreshold(220);
    target.events.SetTotalLossThreshold(7000);

    EXPECT_EQ(Dispatch(kAreaAnalysis, 55, 2), 0);
    EXPECT_EQ(record.normal.GetMasterIndex(), 2);
    EXPECT_EQ(analysis->GetFunction55(), 2);
    EXPECT_FALSE(target.trace->HasData());
    EXPECT_EQ(target.trace->GetPulseWidth(), 500);
    EXPECT_EQ(target.trace->GetWavelength(), 1550);
    EXPECT_EQ(target.trace->GetGroupIndex(), 147000);
    EXPECT_EQ(target.trace->GetBackscatterCoefficient(), -51000);
    EXPECT_EQ(target.events.GetSectionLossThreshold(), 220);
    EXPECT_EQ(target.events.GetTotalLossThreshold(), 7000);
    EXPECT_EQ(target.viewer.GetCursorPoint(), 1500);
    EXPECT_EQ(target.viewer.GetLevelPosition(), 31000);
    EXPECT_EQ(target.viewer.GetLevelScale(), 1500);
    EXPECT_EQ(target.marker.GetMarkerPoint(3), 1400);

    // A slot with data is selected with the view of the current one (80 and
    // 84 select as 55 does).
    EXPECT_EQ(Dispatch(kAreaAnalysis, 80, 1), 0);
    EXPECT_EQ(record.normal.GetMasterIndex(), 1);
    EXPECT_EQ(record.Slot(1).viewer.GetCursorPoint(), 1500);
    Dispatch(kAreaAnalysis, 84, 3);
    EXPECT_EQ(record.normal.GetMasterIndex(), 3);
}

TEST_F(AnalysisTraceSelectionTest, ModeOneSelectsOnlySlotsWithDataBesideSlotZero)
{
    EXPECT_EQ(Dispatch(kAreaAnalysis, 56, 1), 0);
    EXPECT_EQ(record.second.GetMasterIndex(), 0);
    // The second manager's viewer 0 took the current trace of the first.
    EXPECT_TRUE(record.Slot(4).trace->HasData());
    EXPECT_FALSE(record.Slot(5).trace->HasData());
    Dispatch(kAreaAnalysis, 55, 1);
    EXPECT_EQ(record.second.GetMasterIndex(), 0);

    record.Slot(6).trace->SetDataPoint(10, 20000);
    Dispatch(kAreaAnalysis, 55, 2);
    EXPECT_EQ(record.second.GetMasterIndex(), 2);
    Dispatch(kAreaAnalysis, 55, 0);
    EXPECT_EQ(record.second.GetMasterIndex(), 0);

    // The multi-fibre menu presents the project's trace instead.
    menu->SetMenuFunction(7);
    Dispatch(kAreaAnalysis, 55, 3);
    EXPECT_EQ(RecordingMultiFiberGram::presented, std::vector<int32_t>{3});
}

TEST_F(AnalysisTraceSelectionTest, TwoWayMergeOfTwoWavelengthsIsRefused)
{
    record.Slot(4).trace->SetWavelength(1310);
    record.Slot(5).trace->SetWavelength(1550);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 59, 0), 554);
    EXPECT_FALSE(record.merge.IsMerged());
    // Traces without events give 550.
    record.Slot(5).trace->SetWavelength(1310);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 59, 0), 550);

    // Function 60 chooses the mirrored (0) or plain (1) second trace.
    Dispatch(kAreaAnalysis, 60, 0);
    EXPECT_EQ(record.merge.GetShownSide(), 1);
    Dispatch(kAreaAnalysis, 60, 1);
    EXPECT_EQ(record.merge.GetShownSide(), 0);
}

TEST_F(AnalysisTraceSelectionTest, DifferenceOfTracesAtTwoSamplingsIsRefused)
{
    for (int32_t n : {4, 5}) {
        record.Slot(n).trace->SetAcquisitionRange(5000000);
        record.Slot(n).trace->SetSamplingInterval(n == 4 ? 250 : 500);
    }
    EXPECT_EQ(Dispatch(kAreaAnalysis, 81, 0), 557);
    EXPECT_EQ(record.differential.GetDifferenceViewer(), nullptr);
}

TEST_F(AnalysisTraceSelectionTest, FixedTraceFollowsFunctionSixtyFive)
{
    EXPECT_EQ(Dispatch(kAreaAnalysis, 65, 1), 0);
    EXPECT_TRUE(record.fixed.IsFixedMode());
    EXPECT_EQ(analysis->GetFunction65(), 1);
    Dispatch(kAreaAnalysis, 65, 0);
    EXPECT_FALSE(record.fixed.IsFixedMode());

    // Leaving the normal mode switches it off.
    Dispatch(kAreaAnalysis, 65, 1);
    Dispatch(kAreaAnalysis, 56, 2);
    EXPECT_FALSE(record.fixed.IsFixedMode());
}

// Two traces of one fibre merge; function 79 then puts the cursor of the
// trace in use on a merged event and the top level on the estimate.
TEST_F(AnalysisTraceSelectionTest, MergedEventBecomesTheCursor)
{
    for (int32_t n : {4, 5}) {
        AnalysisSlot& slot = record.Slot(n);
        slot.trace->SetWavelength(1550);
        slot.trace->SetAcquisitionOffset(0);
        slot.PlaceEvents({1000, 3000});
        slot.events.SetAnalysed(true);
    }
    AnalysisDisplayMode.store(3);
    ASSERT_EQ(Dispatch(kAreaAnalysis, 59, 0), 0);
    EXPECT_TRUE(record.merge.IsMerged());
    EXPECT_EQ(record.merge.GetShownSide(), 0);

    record.Slot(4).viewer.SetLevelPosition(1000);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 79, 0), 0);
    EXPECT_EQ(record.Slot(4).viewer.GetCursorPoint(), 1000);
    EXPECT_NE(record.Slot(4).viewer.GetLevelPosition(), 1000);

    // 83 (and 137) drop the merge.
    Dispatch(kAreaAnalysis, 83, 0);
    EXPECT_FALSE(record.merge.IsMerged());
}

TEST_F(AnalysisTraceSelectionTest, ClearingASlotAndTheDifference)
{
    CFileBaseGram* file = gram->GetFileGram();
    file->SetFunction39(2);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 57, 0), 0);
    EXPECT_FALSE(record.Slot(2).trace->HasData());
    EXPECT_TRUE(record.Slot(1).trace->HasData());

    // Equal sides give a difference, shown as viewer 2; 82 drops it.
    for (int32_t n : {4, 5}) {
        record.Slot(n).trace->SetAcquisitionRange(5000000);
        record.Slot(n).trace->SetSamplingInterval(250);
    }
    ASSERT_EQ(Dispatch(kAreaAnalysis, 81, 0), 0);
    EXPECT_NE(record.differential.GetDifferenceViewer(), nullptr);
    EXPECT_EQ(record.differential.GetCurrentIndex(), 2);
    Dispatch(kAreaAnalysis, 82, 0);
    EXPECT_EQ(record.differential.GetDifferenceViewer(), nullptr);
}

// In the differential mode an empty side other than 0 is not selected; in
// the rerouting menu the viewer selected takes the view of the one before.
TEST_F(AnalysisTraceSelectionTest, DifferentialSelectionNeedsDataAndReroutingCarriesTheView)
{
    AnalysisDisplayMode.store(2);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 55, 0), 0);
    EXPECT_EQ(record.differential.GetCurrentIndex(), 0);
    record.Slot(5).trace->Clear();
    Dispatch(kAreaAnalysis, 55, 1);
    EXPECT_EQ(record.differential.GetCurrentIndex(), 0);
    record.Slot(5).trace->SetDataPoint(10, 20000);
    Dispatch(kAreaAnalysis, 55, 1);
    EXPECT_EQ(record.differential.GetCurrentIndex(), 1);

    menu->SetMenuFunction(10);
    record.Slot(5).viewer.SetLevelPosition(37000);
    Dispatch(kAreaAnalysis, 55, 0);
    EXPECT_EQ(record.differential.GetCurrentIndex(), 0);
    EXPECT_EQ(record.Slot(4).viewer.GetLevelPosition(), 37000);
}

} // namespace
} // namespace analysisgramtest
