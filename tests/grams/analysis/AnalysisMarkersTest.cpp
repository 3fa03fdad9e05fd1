#include "AnalysisMarkersFixture.h"

#include "grams/analysis/AnalysisKindSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace analysisgramtest {
namespace {

TEST_F(AnalysisMarkersTest, SectionFromMarkerPointsZeroAndThreeInEitherOrder)
{
    InUse().marker.SetEditChecking(false);
    SetMarker({{3, 800}, {0, 1200}});
    EXPECT_EQ(Dispatch(kAreaAnalysis, 30, 0), 0);
    EXPECT_EQ(InUse().section.GetStart(), 800);
    EXPECT_EQ(InUse().section.GetEnd(), 1200);
}

TEST_F(AnalysisMarkersTest, SectionWithoutMarkerPointZeroIsRefusedAndLeftAlone)
{
    SetMarker({{3, 800}});
    InUse().section.SetStart(100);
    InUse().section.SetEnd(300);
    struct Case {
        uint16_t naming;
        int32_t result;
    };
    for (const Case& c : {Case{0, 561}, Case{2, 561}, Case{1, 562}}) {
        SectionNamingMenuGram::naming = c.naming;
        EXPECT_EQ(Dispatch(kAreaAnalysis, 30, 0), c.result) << c.naming;
        EXPECT_EQ(InUse().section.GetStart(), 100);
        EXPECT_EQ(InUse().section.GetEnd(), 300);
    }
}

TEST_F(AnalysisMarkersTest, SectionPointsFollowTheCursorOrTheTouchedColumn)
{
    AnalysisSlot& slot = InUse();
    // No cursor: nothing changes.
    slot.viewer.ClearCursor();
    EXPECT_EQ(Dispatch(kAreaAnalysis, 29, 0), 0);
    EXPECT_EQ(slot.section.GetStart(), -1);

    slot.viewer.SetCursorPoint(1500);
    Dispatch(kAreaAnalysis, 29, 0);
    Dispatch(kAreaAnalysis, 27, 0);
    EXPECT_EQ(slot.section.GetStart(), 1500);
    EXPECT_EQ(slot.section.GetOrigin(), 1500);

    ShowColumns(slot);
    TouchedColumn.store(400);
    const int32_t touched = slot.viewer.GetColumnPoint(400);
    ASSERT_GT(touched, 1500);
    Dispatch(kAreaAnalysis, 29, 1);
    EXPECT_EQ(slot.section.GetEnd(), touched);
    EXPECT_EQ(slot.section.GetStart(), 1500);

    Dispatch(kAreaAnalysis, 33, 2);
    EXPECT_EQ(slot.section.GetApproximationMethod(), 2);
    Dispatch(kAreaAnalysis, 28, 0);
    EXPECT_EQ(slot.section.GetStart(), -1);
    EXPECT_EQ(slot.section.GetEnd(), -1);
}

TEST_F(AnalysisMarkersTest, MarkerModeClearsItsPoints)
{
    struct Case {
        uint16_t mode;
        std::vector<int32_t> cleared;
    };
    const int32_t points[] = {1000, 1100, 1190, 1200, 1210, 1400};
    for (const Case& c : {Case{1, {1, 2}}, Case{0, {1, 2, 4, 5}}, Case{2, {}}}) {
        for (int32_t kind = 0; kind < 6; ++kind) {
            ASSERT_TRUE(InUse().marker.SetMarkerPoint(kind, points[kind]));
        }
        EXPECT_EQ(Dispatch(kAreaAnalysis, 35, c.mode), 0);
        for (int32_t kind = 0; kind < 6; ++kind) {
            const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), kind) != c.cleared.end();
            EXPECT_EQ(InUse().marker.GetMarkerPoint(kind), cleared ? -1 : points[kind])
                << "mode " << c.mode << " point " << kind;
        }
    }
}

TEST_F(AnalysisMarkersTest, CursorAtADistanceOnTheTraceOnly)
{
    AnalysisSlot& slot = InUse();
    slot.viewer.SetCursorPoint(10);
    const int32_t inside = DistanceToTracePoint(*gram, 1000000);
    ASSERT_GT(inside, 10);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 3, 1000000), 0);
    EXPECT_EQ(slot.viewer.GetCursorPoint(), inside);

    ASSERT_EQ(DistanceToTracePoint(*gram, -1000000), -1);
    Dispatch(kAreaAnalysis, 3, -1000000);
    EXPECT_EQ(slot.viewer.GetCursorPoint(), inside);
}

TEST_F(AnalysisMarkersTest, CursorAndFreeMarkerAreRemoved)
{
    InUse().viewer.SetCursorPoint(1500);
    SetMarker({{3, 1500}});
    Dispatch(kAreaAnalysis, 16, 0);
    EXPECT_FALSE(InUse().marker.IsMarkerPointSet(3));
    Dispatch(kAreaAnalysis, 6, 0);
    EXPECT_EQ(InUse().viewer.GetCursorPoint(), -1);
}

TEST_F(AnalysisMarkersTest, FreeMarkerPointsAtTheCursorOrTouchedColumnAndTheCursorBack)
{
    AnalysisSlot& slot = InUse();
    slot.viewer.SetCursorPoint(1500);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 12, 3), 0);
    EXPECT_EQ(slot.marker.GetMarkerPoint(3), 1500);

    ShowColumns(slot);
    TouchedColumn.store(400);
    const int32_t touched = slot.viewer.GetColumnPoint(400);
    ASSERT_GT(touched, 1500);
    Dispatch(kAreaAnalysis, 12, 4);
    EXPECT_EQ(slot.marker.GetMarkerPoint(4), touched);
    TouchedColumn.store(kNoTouchedColumn);

    // Function 11 takes the cursor to the point of its kind; kind 1 to none.
    slot.viewer.SetCursorPoint(100);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 11, 3), 0);
    EXPECT_EQ(slot.viewer.GetCursorPoint(), 1500);
    slot.viewer.SetCursorPoint(100);
    Dispatch(kAreaAnalysis, 11, 1);
    EXPECT_EQ(slot.viewer.GetCursorPoint(), 100);

    // Without a cursor nothing is placed.
    slot.viewer.ClearCursor();
    Dispatch(kAreaAnalysis, 12, 0);
    EXPECT_FALSE(slot.marker.IsMarkerPointSet(0));
}

TEST_F(AnalysisMarkersTest, PlacingAMarkerPointNeedsMarkerModeOneAndAPointKind)
{
    IMarker& marker = InUse().marker;
    marker.SetEditChecking(false);
    SectionNamingMenuGram::markerMode = 0;
    analysis->PlaceMarkerPoint(marker, 1200, 3);
    EXPECT_FALSE(marker.IsMarkerPointSet(3));
    SectionNamingMenuGram::markerMode = 1;
    analysis->PlaceMarkerPoint(marker, 1200, 1);
    EXPECT_FALSE(marker.IsMarkerPointSet(1));
    analysis->PlaceMarkerPoint(marker, 1200, 3);
    EXPECT_EQ(marker.GetMarkerPoint(3), 1200);
}

TEST_F(AnalysisMarkersTest, CurrentEventMarkerPointsAtTheCursorAndTheCursorBack)
{
    AnalysisSlot& slot = InUse();
    slot.PlaceEvents({1000, 2000});
    slot.events.SetAnalysed(true);
    analysis->CAnalysisBaseGram::SetCurrentEventIndex(1);
    IMarker& event = *slot.events.GetEvent(1)->GetMarker();

    slot.viewer.SetCursorPoint(2003);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 23, 4), 0);
    EXPECT_EQ(event.GetMarkerPoint(4), 2003);

    EXPECT_EQ(Dispatch(kAreaAnalysis, 22, 5), 0);
    EXPECT_EQ(slot.viewer.GetCursorPoint(), event.GetMarkerPoint(5));
}

} // namespace
} // namespace analysisgramtest
