/*
 * Checks where event markers and the event summary are placed over the trace, and how they are
 * coloured and labelled. The first four tests pass plain numbers to free functions and need no
 * panel. The others use a fixture whose panel_ has both marker drawers and the summary as
 * children: they change a panel setting or the view type, then ask those children for the outcome.
 * Steps within such a test build on the settings made before them, so their order matters.
 */
#include "screens/otdr/trace/MergeEventMarkerManager.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "screens/panels/EventSummaryContainer.h"
#include "screens/panels/NormalEventMarkerManager.h"

#include "support/screens/otdr/trace/TracePanelTestSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lumidoc::screens::test::SetTracePanelTestSetting;

TEST(EventMarkerDrawingTest, LabelAndPointerBesideTheTracePoint)
{
    // y is the row of the trace point; the other fields are expected results. Row 280 puts the
    // label at 280 - 25 = 255 with the up image, row 275 at 275 + 9 = 284 with the down image. 276
    // and 275 straddle the limit 300 - 25, and 275 itself still gets its label below.
    struct Case {
        int32_t y;
        int32_t labelY;
        int32_t image;
        int32_t align;
    };
    // Height 300: the bottom 25 pixels put the label above.
    const Case cases[] = {{280, 255, kEventMarkerUpImage, 2},
                          {276, 251, kEventMarkerUpImage, 2},
                          {275, 284, kEventMarkerDownImage, 0},
                          {40, 49, kEventMarkerDownImage, 0}};
    for (const Case& c : cases) {
        const EventMarkerPlace place = PlaceEventMarkerDrawing(100, c.y, 300, 9, 4);
        EXPECT_EQ(place.labelY, c.labelY) << c.y;
        EXPECT_EQ(place.image, c.image) << c.y;
        EXPECT_EQ(place.pointerAlign, c.align) << c.y;
        // The columns and the pointer's row do not depend on the side the label takes: the pointer
        // stands at 100 - 4 = 96 and the label one pixel further right.
        EXPECT_EQ(place.labelX, 100 - 4 + 1) << c.y;
        EXPECT_EQ(place.pointerX, 96) << c.y;
        EXPECT_EQ(place.pointerY, c.y) << c.y;
    }
}

TEST(EventMarkerDrawingTest, ColoursAndStartRoom)
{
    EXPECT_EQ(EventMarkerColourEntry("3", 0), SchemeEntry::PanelText);
    EXPECT_EQ(EventMarkerColourEntry("3", 1), SchemeEntry::CurrentItem);
    // A failed current event keeps the failure colour.
    EXPECT_EQ(EventMarkerColourEntry("*3", 1), SchemeEntry::FailedItem);
    // The star is enough for the failure colour; the event need not be current, nor its label a
    // number.
    EXPECT_EQ(EventMarkerColourEntry("*E", 0), SchemeEntry::FailedItem);
    EXPECT_FALSE(StartMarkerFits(270, 300)); // 30 pixels above the bottom
    // 36 pixels above the bottom is enough where 30 was not, and a row above the panel's top is
    // refused as well.
    EXPECT_TRUE(StartMarkerFits(264, 300));
    EXPECT_FALSE(StartMarkerFits(-1, 300));
}

TEST(EventMarkerDrawingTest, MergedLabelsRunAlongTheMergedList)
{
    // k counts from 1 along the merged list. The label's own number gives way to k, the last place
    // becomes E and a leading star survives: "*5" at place 3 turns into "*3", "*2" at place 4 of 4
    // into "*E". An R keeps its text.
    struct Case {
        const char* label;
        int32_t k;
        const char* text;
    };
    // Four merged markers.
    const Case cases[] = {{"E", 2, "2"}, {"E", 4, "E"},  {"3", 1, "1"},  {"7", 4, "E"},
                          {"*5", 3, "*3"}, {"*2", 4, "*E"}, {"*E", 2, "*2"}, {"R", 2, "R"}};
    for (const Case& c : cases) {
        char text[kEventMarkerLabelSize] = {};
        RenumberMergedEventLabel(c.label, c.k, 4, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.label << " " << c.k;
    }
    // Cut to the label's 5 bytes.
    char text[kEventMarkerLabelSize] = {};
    // Uncut, the text would be "*10000"; four characters and the terminator fill the buffer.
    RenumberMergedEventLabel("*9", 10000, 20000, text, sizeof text);
    EXPECT_STREQ(text, "*100");
}

TEST(EventSummaryTest, JudgementColoursAndTitle)
{
    // The arguments are the fault count and whether the total loss failed. Either one fails the
    // frame and the title, but the loss text takes the failure entry only for a failed loss, so
    // two faults leave it in PanelText.
    const EventSummaryJudgement pass = JudgeEventSummary(0, false);
    EXPECT_EQ(pass.frameEntry, SchemeEntry::PassText);
    EXPECT_EQ(pass.lossEntry, SchemeEntry::PanelText);
    EXPECT_EQ(pass.titleMessage, 3392);
    const EventSummaryJudgement faults = JudgeEventSummary(2, false);
    EXPECT_EQ(faults.frameEntry, SchemeEntry::FailText);
    EXPECT_EQ(faults.lossEntry, SchemeEntry::PanelText);
    EXPECT_EQ(faults.titleMessage, 3393);
    const EventSummaryJudgement loss = JudgeEventSummary(0, true);
    EXPECT_EQ(loss.frameEntry, SchemeEntry::FailText);
    EXPECT_EQ(loss.lossEntry, SchemeEntry::FailText);
    EXPECT_EQ(loss.titleMessage, 3393);
}

using EventOverlaysOnThePanelTest = lumidoc::screens::test::TracePanelOverlayTest;

TEST_F(EventOverlaysOnThePanelTest, BothDrawersAndTheSummaryAreChildren)
{
    EXPECT_EQ(panel_.FindChildById(105), panel_.GetNormalEventMarkers());
    EXPECT_EQ(panel_.FindChildById(106), panel_.GetMergeEventMarkers());
    EXPECT_EQ(panel_.FindChildById(107), panel_.GetEventSummary());
    CEventSummaryContainer& summary = *panel_.GetEventSummary();
    EXPECT_EQ(summary.GetY(), 310 - 85);
    for (int32_t row = 0; row < kEventSummaryRows; ++row) {
        // A missing row must end the test here, because the next lines dereference it.
        ASSERT_NE(summary.GetRow(row), nullptr);
        EXPECT_EQ(summary.GetRow(row)->GetY(), 21 + 20 * row);
        EXPECT_STREQ(summary.GetRow(row)->GetItem(1)->GetText(), " : ");
    }
}

TEST_F(EventOverlaysOnThePanelTest, OnlyTheDrawerOfTheSubViewIsShown)
{
    struct Case {
        int32_t viewType;
        int32_t normal;
        int32_t merged;
        int32_t summary;
    };
    // One panel runs through the cases in turn, so each step also checks that the drawer of the
    // previous view is hidden again. View type 10 shows the normal markers without the summary.
    const Case cases[] = {{1, 1, 0, 1}, {5, 0, 1, 0}, {0, 0, 0, 0}, {10, 1, 0, 0}};
    for (const Case& c : cases) {
        panel_.SetViewType(c.viewType);
        EXPECT_EQ(panel_.GetNormalEventMarkers()->IsVisible(), c.normal) << c.viewType;
        EXPECT_EQ(panel_.GetMergeEventMarkers()->IsVisible(), c.merged) << c.viewType;
        EXPECT_EQ(panel_.GetEventSummary()->IsVisible(), c.summary) << c.viewType;
    }
}

TEST_F(EventOverlaysOnThePanelTest, SummaryNeedsDetectionAndItsSwitch)
{
    CEventSummaryContainer& summary = *panel_.GetEventSummary();
    SetTracePanelTestSetting(TracePanelSetting::FaultEventDetection, 1);
    // Detection alone is not enough; the summary's own switch is still off.
    EXPECT_FALSE(summary.IsShownBySettings());
    SetTracePanelTestSetting(TracePanelSetting::EventSummary, 1);
    EXPECT_TRUE(summary.IsShownBySettings());
    SetTracePanelTestSetting(TracePanelSetting::FaultEventDetection, 0);
    EXPECT_FALSE(summary.IsShownBySettings());
}

TEST_F(EventOverlaysOnThePanelTest, MultiTraceViewJudgesTheTotalLossByItsThreshold)
{
    CEventSummaryContainer& summary = *panel_.GetEventSummary();
    SetTracePanelTestSetting(TracePanelSetting::MenuFunction, 13);
    SetTracePanelTestSetting(TracePanelSetting::StepFlag, 1);
    // Menu function 13 and the step flag together make a stepped measurement, which the loss
    // checks below rely on.
    ASSERT_TRUE(panel_.IsSteppedMeasurement());
    SetTracePanelTestSetting(TracePanelSetting::TotalLoss, 12000);
    SetTracePanelTestSetting(TracePanelSetting::TotalLossThreshold, 11999);
    EXPECT_TRUE(summary.IsTotalLossFailed());
    // A loss equal to the threshold passes; 12000 failed against 11999 because it was greater.
    SetTracePanelTestSetting(TracePanelSetting::TotalLossThreshold, 12000);
    EXPECT_FALSE(summary.IsTotalLossFailed());
    SetTracePanelTestSetting(TracePanelSetting::StepFlag, 0);
    EXPECT_FALSE(panel_.IsSteppedMeasurement());
}

TEST_F(EventOverlaysOnThePanelTest, NoTablePlacesNothing)
{
    CNormalEventMarkerManager& markers = *panel_.GetNormalEventMarkers();
    markers.LayOutEventMarkers();
    EXPECT_EQ(markers.GetPlacedCount(), 0);
    EXPECT_EQ(markers.IsStartShown(), 0);
    // -1 stands for a place that holds no marker, so callers must test for it before using the
    // result as an index.
    EXPECT_EQ(markers.GetPlacedMarker(0), -1);
    CMergeEventMarkerManager& merged = *panel_.GetMergeEventMarkers();
    merged.LayOutEventMarkers();
    EXPECT_EQ(merged.GetPlacedCount(), 0);
}

} // namespace
