#include "AnalysisMarkersFixture.h"

#include "support/trace/TraceBuilder.h"

#include "grams/analysis/AnalysisKindSupport.h"
#include "params/areas/DisplayBaseGram.h"
#include "trace/markers/EventItem.h"

#include <gtest/gtest.h>

#include <array>

namespace analysisgramtest {
namespace {

class AnalysisCursorTest : public AnalysisMarkersTest {
protected:
    void SetUp() override
    {
        AnalysisMarkersTest::SetUp();
        ShowColumns(InUse());
        InUse().marker.SetEditChecking(false);
    }
    IWaveformViewer& Viewer() { return InUse().viewer; }
};

// Function 1 moves the cursor by tens of columns (by columns with Display
// function 6 at 1); the free-marker point of function 11 follows it.
TEST_F(AnalysisCursorTest, CursorStepsByColumnsAndTheMarkerPointFollows)
{
    SectionNamingMenuGram::markerMode = 1;
    analysis->CAnalysisBaseGram::SetFunction11(3);
    struct Case {
        uint16_t fineSteps;
        int32_t columns;
    };
    for (const Case c : {Case{0, 20}, Case{1, 2}}) {
        settings.fineSteps = c.fineSteps;
        ASSERT_TRUE(Viewer().SetCursorPoint(1000));
        const int32_t column = Viewer().GetCursorColumn();
        EXPECT_EQ(Dispatch(kAreaAnalysis, 1, 2), 0);
        EXPECT_EQ(Viewer().GetCursorColumn(), column + c.columns) << c.fineSteps;
        EXPECT_EQ(InUse().marker.GetMarkerPoint(3), Viewer().GetCursorPoint()) << c.fineSteps;
    }
}

TEST_F(AnalysisCursorTest, CursorOntoAColumnTakesTheMarkerPointAlong)
{
    SectionNamingMenuGram::markerMode = 1;
    analysis->CAnalysisBaseGram::SetFunction11(5);
    EXPECT_EQ(analysis->SetCursorColumn(300), 0);
    EXPECT_EQ(Viewer().GetCursorColumn(), 300);
    EXPECT_EQ(InUse().marker.GetMarkerPoint(5), Viewer().GetColumnPoint(300));
}

// With function 36 at 1 the whole free marker moves with the cursor; a point
// that would fall before the trace is dropped.
TEST_F(AnalysisCursorTest, LinkedMarkerShiftsWithTheCursor)
{
    analysis->CAnalysisBaseGram::SetCursorLink(1);
    settings.fineSteps = 1;
    ASSERT_TRUE(Viewer().SetCursorPoint(1000));
    SetMarker({{0, 900}, {3, 1000}, {5, 1100}});
    EXPECT_EQ(Dispatch(kAreaAnalysis, 1, 3), 0);
    const int32_t shift = Viewer().GetCursorPoint() - 1000;
    ASSERT_GT(shift, 0);
    EXPECT_EQ(InUse().marker.GetMarkerPoint(0), 900 + shift);
    EXPECT_EQ(InUse().marker.GetMarkerPoint(3), 1000 + shift);
    EXPECT_EQ(InUse().marker.GetMarkerPoint(5), 1100 + shift);
    EXPECT_FALSE(InUse().marker.IsMarkerPointSet(4));

    analysis->ShiftMarkerPoints(InUse().marker, 0, 950);
    EXPECT_FALSE(InUse().marker.IsMarkerPointSet(0));
    EXPECT_EQ(InUse().marker.GetMarkerPoint(3), 50 + shift);
}

// Function 2 moves the cursor and the current event's marker point of the
// kind of function 22 follows.
TEST_F(AnalysisCursorTest, CurrentEventPointFollowsTheSecondCursorMove)
{
    SectionNamingMenuGram::markerMode = 1;
    settings.fineSteps = 1;
    InUse().PlaceEvents({1000, 2000});
    InUse().events.SetAnalysed(true);
    analysis->CAnalysisBaseGram::SetCurrentEventIndex(1);
    analysis->CAnalysisBaseGram::SetFunction22(4);
    ASSERT_TRUE(Viewer().SetCursorPoint(2003));
    const int32_t column = Viewer().GetCursorColumn();
    EXPECT_EQ(Dispatch(kAreaAnalysis, 2, 1), 0);
    EXPECT_EQ(Viewer().GetCursorColumn(), column + 1);
    EXPECT_EQ(InUse().events.GetEvent(1)->GetMarker()->GetMarkerPoint(4), Viewer().GetCursorPoint());
}

// Only a viewer that scales automatically takes the median level as the
// top of its level axis.
TEST_F(AnalysisCursorTest, AutomaticScaleFollowsTheViewerFlag)
{
    CDisplayBaseGram& display = *gram->GetDisplayGram();
    tracetest::DrawFibre(*InUse().trace, 30000, 2, {});
    ShowColumns(InUse());
    int32_t level = 0;
    ASSERT_TRUE(EstimateMedianLevelTop(*gram, level));
    display.SetDecibelUpper(1000);
    const int32_t before = Viewer().GetLevelPosition();
    ASSERT_NE(before, level);

    Viewer().SetDisplayFlag(false);
    analysis->AutoScaleAfterMove();
    EXPECT_EQ(Viewer().GetLevelPosition(), before);
    Viewer().SetDisplayFlag(true);
    analysis->AutoScaleAfterMove();
    EXPECT_EQ(Viewer().GetLevelPosition(), level);
}

// Pressing function 13 again at one cursor widens the search window; a new
// cursor point starts over.
TEST_F(AnalysisCursorTest, AutomaticPlacementWidensAtTheSameCursor)
{
    ASSERT_TRUE(Viewer().SetCursorPoint(2000));
    int32_t outer = -1;
    int32_t inner = -1;
    for (int32_t press = 0; press < 3; ++press) {
        EXPECT_EQ(Dispatch(kAreaAnalysis, 13, 0), 0);
        EXPECT_EQ(analysis->GetFreeMarkerRepeatCount(), press);
        const IMarker& marker = InUse().marker;
        EXPECT_EQ(marker.GetMarkerPoint(3), 2000);
        ASSERT_GT(marker.GetMarkerPoint(4), 2000);
        ASSERT_TRUE(marker.IsMarkerPointSet(0));
        ASSERT_TRUE(marker.IsMarkerPointSet(5));
        if (press > 0) {
            EXPECT_LT(marker.GetMarkerPoint(0), inner) << press;
            EXPECT_GT(marker.GetMarkerPoint(5), outer) << press;
        }
        inner = marker.GetMarkerPoint(0);
        outer = marker.GetMarkerPoint(5);
    }
    ASSERT_TRUE(Viewer().SetCursorPoint(2500));
    Dispatch(kAreaAnalysis, 14, 0);
    EXPECT_EQ(analysis->GetFreeMarkerRepeatCount(), 0);
    EXPECT_EQ(InUse().marker.GetMarkerPoint(3), 2500);
}

// A stored set comes back point by point through the cursor, which stays
// on point 3; a set whose event point lies beyond the trace leaves the
// cursor on its column.
TEST_F(AnalysisCursorTest, StoredMarkerSetIsRecalledThroughTheCursor)
{
    const std::array<int32_t, 6> points = {800, 900, 950, 1000, 1050, 1200};
    for (int32_t kind = 0; kind < 6; ++kind) {
        SetMarker({{kind, points[static_cast<size_t>(kind)]}});
    }
    ASSERT_EQ(Dispatch(kAreaAnalysis, 166, 0), 0);
    // The points the stored distances name.
    std::array<int32_t, 6> recalled{};
    for (uint16_t kind = 0; kind < 6; ++kind) {
        recalled[kind] = DistanceToTracePoint(*gram, analysis->GetSavedFreeMarker0(kind));
        ASSERT_NEAR(recalled[kind], points[kind], 20) << kind;
    }
    InUse().marker.ResetPoints();
    ASSERT_TRUE(Viewer().SetCursorPoint(3000));

    EXPECT_EQ(Dispatch(kAreaAnalysis, 168, 0), 0);
    for (int32_t kind = 0; kind < 6; ++kind) {
        EXPECT_EQ(InUse().marker.GetMarkerPoint(kind), recalled[static_cast<size_t>(kind)]) << kind;
    }
    EXPECT_EQ(Viewer().GetCursorPoint(), recalled[3]);

    // A set number beyond the stored sets changes nothing.
    EXPECT_EQ(Dispatch(kAreaAnalysis, 168, 2), 0);
    EXPECT_EQ(Viewer().GetCursorPoint(), recalled[3]);
    EXPECT_EQ(InUse().marker.GetMarkerPoint(0), recalled[0]);

    ASSERT_TRUE(Viewer().SetCursorPoint(500));
    const int32_t column = Viewer().GetCursorColumn();
    InUse().trace->SetDataPointCount(990);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 168, 0), 0);
    EXPECT_EQ(InUse().marker.GetMarkerPoint(2), recalled[2]);
    EXPECT_FALSE(InUse().marker.IsMarkerPointSet(3));
    EXPECT_EQ(Viewer().GetCursorColumn(), column);
}

TEST_F(AnalysisCursorTest, FreeMarkerTechniqueReachesTheMarkerOfTheTraceInUse)
{
    for (const uint16_t technique : {0, 1}) {
        EXPECT_EQ(Dispatch(kAreaAnalysis, 31, technique), 0);
        EXPECT_EQ(InUse().marker.GetApproximationMethod(), technique);
    }
}

} // namespace
} // namespace analysisgramtest
