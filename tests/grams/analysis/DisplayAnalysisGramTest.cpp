#include "AnalysisGramWorld.h"

#include "grams/analysis/DisplayAnalysisGram.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/values/LevelAxis.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace analysisgramtest {
namespace {

TEST(DisplayVerticalScaleTest, NextScaleIsTheFirstListedScaleNotBelowTheValue)
{
    const std::pair<int32_t, int32_t> cases[] = {
        {180, 200},   {200, 200},   {201, 230},   {1050, 1100}, {7499, 7500}, {9000, 7500},
        {-40, 200},   {2001, 2300}, {5001, 5250}, {4125, 4400}, {470, 470},   {7500, 7500},
    };
    for (const auto& [value, scale] : cases) {
        EXPECT_EQ(CDisplayAnalysisGram::NextVerticalScale(value), scale) << value;
    }
}

class DisplayAnalysisGramTest : public AnalysisGramTest {
protected:
    CDisplayAnalysisGram& Display() { return *static_cast<CDisplayAnalysisGram*>(gram->GetDisplayGram()); }
    CNormalWaveformViewer& InUse() { return record.Slot(0).viewer; }
    void ShowEntries(int32_t entries)
    {
        menu->SetMenuFunction(13);
        acquisition->SetStepRun(1);
        SetMeasurementEntries(entries);
    }
};

// The event at 1000 with its marker from 500 to 1200: the trace peaks at
// 50,000 at 1100 over a level of 20,000, a span of 30 dB: (30000 + 2 x 1500) / 8
// = 4125 thousandths per division, shown as the next scale, 4.4 dB.
TEST_F(DisplayAnalysisGramTest, FunctionThirtySixFitsTheScaleToTheCurrentEvent)
{
    AnalysisSlot& slot = record.Slot(0);
    slot.PlaceEvents({1000, 3000});
    slot.trace->SetDataPoint(1100, 50000);
    slot.events.SetAnalysed(true);
    menu->SetFunction121(1);
    analysis->CAnalysisBaseGram::SetCurrentEventIndex(0);
    InUse().SetLevelScale(7500);

    EXPECT_EQ(Dispatch(kAreaDisplay, 36, 0), 0);
    EXPECT_EQ(InUse().GetLevelScale(), 4400);
    EXPECT_EQ(Display().GetDivideDecibel(), 4400);
    // Zoomed onto the event: its point is the cursor.
    EXPECT_EQ(InUse().GetCursorPoint(), 1000);
}

TEST_F(DisplayAnalysisGramTest, LevelShiftsByFineStepsOrDivisionsWithinEightDivisionsAndTheLimit)
{
    InUse().SetLevelScale(1000);
    InUse().SetLevelPosition(30000);
    settings.fineSteps = 1;
    const double fine = 8000.0 / 310;
    EXPECT_EQ(Dispatch(kAreaDisplay, 12, 1), 0);
    EXPECT_EQ(InUse().GetLevelPosition(), static_cast<int32_t>(30000 + fine));
    const int32_t top = InUse().GetLevelPosition();
    Dispatch(kAreaDisplay, 12, -7);
    EXPECT_EQ(InUse().GetLevelPosition(), static_cast<int32_t>(top - 7 * fine));

    // Never below eight divisions, never above 70 dB, whatever the step count.
    Dispatch(kAreaDisplay, 12, -100000);
    EXPECT_EQ(InUse().GetLevelPosition(), 8000);
    Dispatch(kAreaDisplay, 12, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(InUse().GetLevelPosition(), CDisplayAnalysisGram::kTopLevelLimit);
    Dispatch(kAreaDisplay, 12, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(InUse().GetLevelPosition(), 8000);

    // Without fine steps a step is a division.
    settings.fineSteps = 0;
    InUse().SetLevelPosition(30000);
    Dispatch(kAreaDisplay, 12, 2);
    EXPECT_EQ(InUse().GetLevelPosition(), 32000);
}

TEST_F(DisplayAnalysisGramTest, ChangesReachEveryEntryViewerInTheMultiTraceView)
{
    Dispatch(kAreaDisplay, 18, 45000);
    EXPECT_EQ(InUse().GetLevelPosition(), 45000);
    EXPECT_NE(record.Slot(4).viewer.GetLevelPosition(), 45000);

    ShowEntries(2);
    Dispatch(kAreaDisplay, 18, 41000);
    EXPECT_EQ(record.Slot(4).viewer.GetLevelPosition(), 41000);
    EXPECT_EQ(record.Slot(5).viewer.GetLevelPosition(), 41000);
    EXPECT_NE(record.Slot(6).viewer.GetLevelPosition(), 41000);
    EXPECT_EQ(InUse().GetLevelPosition(), 45000);
}

// The top level follows a new vertical scale: the level at the distance
// reference plus four divisions, and the trace's level offset in the
// multi-trace view.
TEST_F(DisplayAnalysisGramTest, NewVerticalScaleMovesTheTopLevelToTheEstimate)
{
    AnalysisSlot& slot = record.Slot(0);
    slot.PlaceEvents({1000, 3000});
    slot.SetReference(1000);
    slot.trace->SetDataPoint(1000, 20000);
    Dispatch(kAreaDisplay, 19, 1000);
    EXPECT_EQ(InUse().GetLevelScale(), 1000);
    EXPECT_EQ(InUse().GetLevelPosition(), lumidoc::values::LevelAxisTopFromLevel(20000, 1000));

    ShowEntries(1);
    AnalysisSlot& entry = record.Slot(4);
    entry.PlaceEvents({1000, 3000});
    entry.SetReference(1000);
    entry.trace->SetDataPoint(1000, 10000);
    entry.trace->SetLevelShift(5000);
    Dispatch(kAreaDisplay, 19, 2000);
    EXPECT_EQ(entry.viewer.GetLevelScale(), 2000);
    EXPECT_EQ(entry.viewer.GetLevelPosition(), lumidoc::values::LevelAxisTopFromLevel(10000, 2000) + 5000);
}

TEST_F(DisplayAnalysisGramTest, InitialScaleShowsTheWholeTraceFromAtLeastSixtyDecibels)
{
    InUse().SetLevelPosition(20000);
    InUse().SetZoomStep(100);
    EXPECT_EQ(Dispatch(kAreaDisplay, 2, 0), 0);
    EXPECT_EQ(InUse().GetLevelPosition(), 60000);
    EXPECT_EQ(InUse().GetStartPoint(), 0);
    const int32_t whole = InUse().GetZoomStep();
    InUse().SetZoomStep(whole - 1);
    Dispatch(kAreaDisplay, 13, 1); // out
    EXPECT_EQ(InUse().GetZoomStep(), whole);
    Dispatch(kAreaDisplay, 13, 0); // in
    EXPECT_LT(InUse().GetZoomStep(), whole);
}

TEST_F(DisplayAnalysisGramTest, DisplayFlagReachesEveryTraceRecord)
{
    EXPECT_EQ(Dispatch(kAreaDisplay, 38, 1), 0);
    for (int32_t n = 0; n < 9; ++n) {
        EXPECT_TRUE(record.Get()->GetTraceSlot(n)->GetDisplayFlag()) << n;
    }
    Dispatch(kAreaDisplay, 38, 0);
    EXPECT_FALSE(record.Get()->GetTraceSlot(3)->GetDisplayFlag());
}

// The left edge goes to the data point of the distance: read back, it lies
// within one data point (about 405 at the step 2000 and group index 1.48).
TEST_F(DisplayAnalysisGramTest, LeftEdgeDistanceAndZoomSpan)
{
    ASSERT_TRUE(InUse().SetZoomSpan(InUse().GetWholeTraceSpan() / 4));
    const int32_t origin = Display().GetDistanceLeft();
    for (int32_t distance : {1000, 5000, 20000}) {
        EXPECT_EQ(Dispatch(kAreaDisplay, 14, distance), 0);
        EXPECT_GT(InUse().GetStartPoint(), 0) << distance;
        EXPECT_NEAR(Display().GetDistanceLeft() - origin, distance, 405) << distance;
    }

    // Every entry viewer takes the span as far as its own zoom steps allow
    // (only the shown one, slot 4, has its columns).
    ShowEntries(2);
    const int32_t half = record.Slot(4).viewer.GetWholeTraceSpan() / 2;
    const int32_t spans[] = {record.Slot(5).viewer.GetZoomSpan(), record.Slot(6).viewer.GetZoomSpan()};
    EXPECT_EQ(Dispatch(kAreaDisplay, 17, half), 0);
    EXPECT_EQ(record.Slot(4).viewer.GetZoomSpan(), half);
    EXPECT_NE(record.Slot(5).viewer.GetZoomSpan(), spans[0]);
    EXPECT_EQ(record.Slot(6).viewer.GetZoomSpan(), spans[1]);
}

} // namespace
} // namespace analysisgramtest
