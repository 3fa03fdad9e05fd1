// The schedule screen's condition panel (rows, arrows, where a touch goes
// while the schedule is off) and the overview graph's points.

#include "support/screens/tools/LauncherTestSupport.h"

#include "support/grams/sync/EnglishScreenTexts.h"
#include "params/GramAreaId.h"
#include "screens/otdr/schedule/ScheduleConditionContainer.h"
#include "screens/otdr/schedule/ScheduleMeasurementOverviewGraph.h"
#include "screens/otdr/schedule/ScheduleMeasurementRootContainer.h"
#include "screens/otdr/schedule/ScheduleTouchSelectors.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace lumidoc::screens::test;

// Checks the schedule condition panel and the overview graph by what they draw and open. The panel
// is subclassed so that its text and line calls land in lists instead of on a screen. Each panel
// test writes settings and a status bit, redraws, compares the lists, then sends releases and
// looks at how often the recording selectors were opened. The graph test needs no fixture: it
// fills a root container with results, hands it to the graph and reads the computed points back
// after a redraw.
class RecordingConditionPanel : public CScheduleConditionContainer {
public:
    RecordingConditionPanel() : CScheduleConditionContainer(60, 323, 429, 347, 150, nullptr, nullptr, nullptr) {}
    int32_t DrawTextIn(int32_t x, int32_t y, const char* text, int32_t, int32_t, uint32_t, uint32_t,
                       int32_t) override
    {
        texts.push_back(std::to_string(x) + "," + std::to_string(y) + " " + text);
        return 0;
    }
    int32_t DrawLineIn(int32_t x0, int32_t y0, int32_t x1, int32_t, uint32_t, int32_t, uint32_t, int32_t) override
    {
        // The arrows' lines end at x 335 and start 8 to the left.
        if (x0 == 327 && x1 >= 327) {
            // Rows are 30 pixels high, so dividing the line's y by 30 gives the row it belongs to:
            // y 75 falls in row 2.
            arrowRows.push_back(y0 / 30);
        }
        return 0;
    }
    std::vector<std::string> texts;
    std::vector<int32_t> arrowRows;
};

class ScheduleConditionTest : public LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        // The window manager sets up its texts at its first lookup; the
        // English texts go in after that.
        char probe[8];
        GetMessageTextById(1, probe, sizeof probe);
        texts_.emplace();
        // Read before the next line replaces them, or TearDown would put back pointers to this
        // fixture's own views after they are gone.
        keptSelectors_ = GetScheduleTouchSelectors();
        SetScheduleTouchSelectors({&interval, &duration, &drive, &startTime});
        // Bit 52 is the one the running-schedule test sets, so each test begins with it clear and
        // TearDown clears it again.
        GetInstrumentStatus().ClearBit(52);
        ToolSettings()[{kAreaSchedule, 12}] = 15;
        ToolSettings()[{kAreaSchedule, 13}] = 7;
        ToolSettings()[{kAreaFile, 37}] = 1;
    }
    void TearDown() override
    {
        texts_.reset();
        // The selectors a screen build installed come back.
        SetScheduleTouchSelectors(keptSelectors_);
        GetInstrumentStatus().ClearBit(52);
        LauncherTest::TearDown();
    }
    ScheduleTouchSelectors keptSelectors_{};
    // Releases at each row's value in turn.
    void ReleaseOnEveryRow()
    {
        for (const int32_t y : {15, 45, 75, 105}) {
            cGTComponent* receiver = nullptr;
            GtPointerEvent event{panel.GetAbsoluteX() + 250, panel.GetAbsoluteY() + y, kRootPointerRelease,
                                 &receiver};
            panel.DispatchPointer(event);
        }
    }

    // Optional, so that the English texts can begin after the first lookup in SetUp and end in
    // TearDown before the base class cleans up.
    std::optional<lumidoc::test::EnglishScreenTextRange> texts_;
    ToolRecordingView interval;
    ToolRecordingView duration;
    ToolRecordingView drive;
    ToolRecordingView startTime;
    RecordingConditionPanel panel;
};

TEST_F(ScheduleConditionTest, RowsShowTheScheduleAndOpenTheirSelectorsWhileOff)
{
    // With entry 14 at 0 the start time row reads "Immediate"; the next test sets it to 1 and gets
    // the date of entries 0 to 5.
    ToolSettings()[{kAreaSchedule, 14}] = 0;
    panel.Redraw();
    const std::vector<std::string> expected = {
        "10,15 Interval(min)", "276,15  15", "281,15 min", "10,45 Duration(days)", "276,45   7", "281,45 day",
        "10,75 Start Time Set", "316,75 Immediate", "10,105 Drive", "316,105 SD Card"};
    EXPECT_EQ(panel.texts, expected);
    // One arrow is drawn as 16 lines, so four rows with an arrow leave 64 entries.
    EXPECT_EQ(panel.arrowRows.size(), 4u * 16u);

    ReleaseOnEveryRow();
    // Exactly 1 for each view also shows that no release reached a second selector.
    EXPECT_EQ(interval.opened, 1);
    EXPECT_EQ(interval.topLeft, PackPoint(323 + 201, 429));
    EXPECT_EQ(duration.opened, 1);
    EXPECT_EQ(startTime.opened, 1);
    EXPECT_EQ(drive.opened, 1);
    // A selector opens 201 right of the panel's left edge, at 524. The interval one starts level
    // with the panel's top at 429, while the one for the last row starts 91 lower, at 520.
    EXPECT_EQ(drive.topLeft, PackPoint(323 + 201, 429 + 91));
}

TEST_F(ScheduleConditionTest, WhileTheScheduleRunsTouchesDoNothingAndTwoArrowsGo)
{
    GetInstrumentStatus().SetBit(52);
    ToolSettings()[{kAreaSchedule, 14}] = 1;
    const int32_t start[] = {2024, 5, 6, 23, 58, 0};
    for (uint16_t f = 0; f < 6; ++f) {
        ToolSettings()[{kAreaSchedule, f}] = start[f];
    }
    panel.Redraw();
    // Index 7 is the value of the start time row: three texts each for interval and duration come
    // first, then this row's caption at index 6. One-digit months and days are padded to two
    // digits.
    EXPECT_EQ(panel.texts[7], "316,75 2024/05/06 23:58:00");
    EXPECT_EQ(panel.arrowRows.size(), 2u * 16u);
    ReleaseOnEveryRow();
    EXPECT_EQ(interval.opened + duration.opened + startTime.opened + drive.opened, 0);
}

TEST(ScheduleOverviewGraphTest, ManyResultsBecomeMaximumMinimumPairs)
{
    CScheduleMeasurementRootContainer root(58, 0, 0, 800, 600, nullptr, nullptr, nullptr);
    root.ResetSeries();
    // 300 results: 0, 10, 20 ... with a missing value at 5.
    for (int32_t m = 0; m < 300; ++m) {
        root.SetValue(0, m, m == 5 ? CScheduleMeasurementRootContainer::kNoValue : m * 10);
    }
    root.SetPointCount(300);
    CScheduleMeasurementOverviewGraph graph(61, 680, 489, 120, 91, nullptr, nullptr, nullptr);
    graph.SetScheduleRoot(&root);
    graph.Redraw();
    EXPECT_EQ(graph.GetXCount(), 500);
    ASSERT_EQ(graph.GetPointCount(), CScheduleMeasurementOverviewGraph::kPoints);
    const double* points = graph.GetPoints();
    // 500 x 256 / 240 = 533: the first group ends before index 4, the
    // second before 8 (missing value skipped), the third before 12.
    EXPECT_EQ(points[0], 30.0);
    // The first group holds results 0 to 3, which are 0, 10, 20 and 30, so its maximum 30 comes
    // first and its minimum 0 second. The second holds 40, a missing value, 60 and 70 and gives 70
    // and 40.
    EXPECT_EQ(points[1], 0.0);
    EXPECT_EQ(points[2], 70.0);
    EXPECT_EQ(points[3], 40.0);
    EXPECT_EQ(points[4], 110.0);
    EXPECT_EQ(points[5], 80.0);
    // Groups past the stored count have no value.
    EXPECT_EQ(points[239], kGtNoValue);

    root.ResetSeries();
    for (int32_t m = 0; m < 12; ++m) {
        root.SetValue(0, m, m);
    }
    root.SetPointCount(12);
    graph.Redraw();
    // Twelve results fit without grouping: one point each, on an axis of 20.
    EXPECT_EQ(graph.GetXCount(), 20);
    EXPECT_EQ(graph.GetPointCount(), 12);
}

} // namespace
