/*
 * Checks the power log panel: the length of the time axis, the reduction of long windows to few
 * points, zoom fitting, scrolling, cursor handling and statistics. The tests change the settings
 * and samples of FakeLogPanel directly and then call the method that has to notice, such as
 * RebuildTraces, UpdateView or UpdateStatistics. Cursor writes during a touch go back into the
 * same settings, while the value posted at the release arrives in Requests.
 */
#include "support/screens/tools/LauncherTestSupport.h"

#include "screens/tools/OpticalPowerLogPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace lumidoc::screens::test;

// The panel over settings and samples the test holds; the immediate cursor
// writes land in the settings.
class FakeLogPanel : public COpticalPowerLogPanel {
public:
    FakeLogPanel() : COpticalPowerLogPanel(37, 0, 22, 800, 578, nullptr, nullptr, nullptr) {}

    PowerLogSettings settings;
    std::vector<int32_t> samples;
    std::vector<std::pair<int32_t, int32_t>> writes; // function, value

protected:
    PowerLogSettings ReadSettings() const override { return settings; }
    PowerLogSamples ReadSamples() const override
    {
        return {samples.data(), static_cast<int32_t>(samples.size()), 0};
    }
    void WriteCursorSetting(uint16_t function, int32_t cursor, int32_t position) override
    {
        // Function 101 carries the number of the cursor that becomes active, and 103 a new
        // position for the given cursor; the record keeps only the value that belongs to the
        // function.
        if (function == 101) {
            settings.activeCursor = cursor;
            writes.emplace_back(101, cursor);
        } else {
            settings.cursor[cursor] = position;
            writes.emplace_back(103, position);
        }
    }
};

// Kind 3 serves for the press and for each move after it, and 4 for the release, so a gesture is a
// series of calls with changing x. The height stays at 100 below the panel's top.
int32_t PointOnPanel(cGTComponent& panel, int32_t x, int32_t kind)
{
    cGTComponent* receiver = nullptr;
    GtPointerEvent event{panel.GetAbsoluteX() + x, panel.GetAbsoluteY() + 100, kind, &receiver};
    return panel.DispatchPointer(event);
}

class OpticalPowerLogPanelTest : public LauncherTest {
protected:
    // Fills the log to its capacity with -20 dBm inside a range of 0 to -80 dBm. Settings a test
    // makes before this call survive unless they are among those set here. CentreTimeAxis comes
    // last because it works from the new settings.
    void UseLog(int32_t capacity, int32_t timeStep, double interval = 1.0)
    {
        panel.settings.capacity = capacity;
        panel.settings.timeStep = timeStep;
        panel.settings.intervalSeconds = interval;
        panel.settings.rangeMaximum = 0;
        panel.settings.rangeMinimum = -80000;
        panel.samples.assign(static_cast<size_t>(capacity), -20000);
        panel.CentreTimeAxis();
    }
    const char* Text(int32_t id) { return panel.GetLabel(id)->GetText(); }

    FakeLogPanel panel;
};

TEST_F(OpticalPowerLogPanelTest, TimeAxisLength)
{
    struct Case {
        int32_t capacity;
        double interval;
        int32_t length;
    };
    // The span is (capacity - 1) x interval, cut to whole seconds and rounded up to a round time;
    // the length is that time divided by the interval, plus one. For 5 samples at 2 s, 8 s becomes
    // 10 s and gives 10 / 2 + 1 = 6.
    const Case cases[] = {
        {100, 0.5, 101}, // 49.5 s counts as 49 s, rounds up to 50 s
        {102, 0.5, 101}, // 50.5 s counts as 50 s
        {5, 2.0, 6},     {5, 0.5, 21},
        {11, 10.0, 11},  // 100 s at 10 s
        {12, 10.0, 21},  // 110 s rounds up to 200 s at 10 s
    };
    for (const Case& c : cases) {
        EXPECT_EQ(COpticalPowerLogPanel::GetTimeAxisLength(c.capacity, c.interval), c.length) << c.capacity;
    }
}

TEST_F(OpticalPowerLogPanelTest, WindowIsAtLeastElevenSamples)
{
    UseLog(5, 1, 2.0);
    EXPECT_EQ(panel.GetViewLength(), 11);
    UseLog(5, 1, 0.5);
    EXPECT_EQ(panel.GetViewLength(), 21);
}

TEST_F(OpticalPowerLogPanelTest, LongWindowsBecomeMaximumMinimumPairs)
{
    // At time step 2 the window is capacity / 2 + 1 samples, so 2598 gives exactly the 1300 points
    // that are still drawn one by one, and 2600 is the first even capacity beyond that.
    UseLog(2598, 2); // a window of 1300 samples
    EXPECT_EQ(panel.GetViewLength(), 1300);
    EXPECT_EQ(panel.GetMainPointCount(), 1300);

    UseLog(2600, 2); // 1301 samples
    // Sample 1 falls in the first bucket together with samples at -20000, so that bucket has a
    // maximum and a minimum that differ.
    panel.samples[1] = -10000;
    panel.RebuildTraces();
    EXPECT_EQ(panel.GetViewLength(), 1301);
    EXPECT_LE(panel.GetMainPointCount(), 1300);
    EXPECT_EQ(panel.GetMainPoints()[0], -10000.0); // the first bucket's maximum
    EXPECT_EQ(panel.GetMainPoints()[1], -20000.0); // and its minimum

    UseLog(36000, 1); // the whole log
    EXPECT_LE(panel.GetMainPointCount(), 1300);
    EXPECT_LE(panel.GetOverviewPointCount(), 240);
}

TEST_F(OpticalPowerLogPanelTest, FitLevelAxisFindsTheFirstTallEnoughStep)
{
    UseLog(100, 1);
    for (size_t i = 0; i < panel.samples.size(); ++i) {
        panel.samples[i] = i % 2 == 0 ? -10000 : -40000; // 30 dB within the 80 dB range
    }
    panel.RebuildTraces();
    // The samples span 30000, which fits into the 40000 that step 2 shows of the 80000 range.
    EXPECT_EQ(panel.FitLevelAxis(), 2);
    EXPECT_EQ(panel.GetLevelTop() - panel.GetLevelBottom(), 40000);
}

TEST_F(OpticalPowerLogPanelTest, FitLevelAxisKeepsTheZoomWithoutSamples)
{
    UseLog(100, 1);
    panel.samples.clear();
    panel.settings.levelStep = 5;
    panel.RebuildTraces();
    EXPECT_EQ(panel.FitLevelAxis(), 5);
}

TEST_F(OpticalPowerLogPanelTest, DragScrollsOnlyPastTenPixels)
{
    panel.settings.cursor[0] = 250; // the active cursor, away from the touch
    UseLog(1000, 2);                // a window of 501 samples from 0
    const int32_t start = panel.GetViewStart();
    PointOnPanel(panel, 420, 3);
    PointOnPanel(panel, 411, 3); // 9 pixels
    EXPECT_EQ(panel.GetViewStart(), start);
    EXPECT_FALSE(panel.IsDragging());
    // The distance counts from the press at 420 and not from the previous move, which was only 2
    // pixels away. Moving left brings later samples into view.
    PointOnPanel(panel, 409, 3); // 11 pixels
    EXPECT_GT(panel.GetViewStart(), start);
    EXPECT_TRUE(panel.IsDragging());
    PointOnPanel(panel, 409, 4);
    EXPECT_TRUE(Requests().empty()); // a drag posts nothing
}

TEST_F(OpticalPowerLogPanelTest, GrabbedCursorIsPostedOnRelease)
{
    UseLog(1000, 2);
    panel.settings.cursor[1] = 250; // column 250 x 650 / 501
    // Integer division gives 324, and the plot begins 20 pixels into the panel, so the press at
    // 344 lands on the cursor.
    const int32_t column = 250 * 650 / 501;
    PointOnPanel(panel, 20 + column, 3);
    ASSERT_FALSE(panel.writes.empty());
    EXPECT_EQ(panel.writes[0], std::make_pair(101, 1)); // C2 becomes active at once
    PointOnPanel(panel, 20 + column + 40, 3);
    PointOnPanel(panel, 20 + column + 40, 4);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(std::get<1>(Requests()[0]), 103);
    // The fake has already stored the moved position in the settings, so the posted value must
    // match the place where the drag left the cursor.
    EXPECT_EQ(std::get<2>(Requests()[0]), panel.settings.cursor[1]);
}

TEST_F(OpticalPowerLogPanelTest, ActiveCursorStaysInView)
{
    UseLog(1000, 2);
    panel.settings.cursor[1] = 800;
    panel.UpdateView();
    EXPECT_EQ(panel.GetViewStart(), 0);
    // Each step starts from the view the previous one left. Centring 800 in 501 samples would
    // start at 800 - 250 = 550, but the last start that fits is 1000 - 501 = 499.
    panel.settings.activeCursor = 1; // C2 outside the window: centred, held within the log
    panel.UpdateView();
    EXPECT_EQ(panel.GetViewStart(), 1000 - 501);
    panel.settings.cursor[1] = 10; // the same cursor before the window
    panel.UpdateView();
    EXPECT_EQ(panel.GetViewStart(), 10);
    // The window from 10 shows samples 10 to 510, so 511 needs a scroll of one.
    panel.settings.cursor[1] = 10 + 501; // just past the right edge: the minimum scroll
    panel.UpdateView();
    EXPECT_EQ(panel.GetViewStart(), 11);
}

TEST_F(OpticalPowerLogPanelTest, StatisticsWaitForRestingCursors)
{
    UseLog(100, 1);
    panel.settings.cursor[1] = 10;
    EXPECT_EQ(panel.UpdateStatistics(), 0);
    panel.settings.cursor[1] = 20; // still moving
    EXPECT_EQ(panel.UpdateStatistics(), 0);
    int32_t answers = 0;
    // The recomputation may come on either of these two calls, but it has to come only once.
    for (int32_t call = 0; call < 2; ++call) {
        answers += panel.UpdateStatistics();
    }
    EXPECT_EQ(answers, 1); // once resting: recomputed one time
    EXPECT_EQ(panel.UpdateStatistics(), 0);
    panel.samples.push_back(-20000); // a new sample recomputes
    panel.settings.capacity = 101;
    EXPECT_EQ(panel.UpdateStatistics(), 1);
    EXPECT_STREQ(Text(19), " -20.00dBm");
}

TEST_F(OpticalPowerLogPanelTest, MissingSamplesAreLeftOutOfTheAverages)
{
    UseLog(10, 1);
    // -1 marks a missing sample. The mean is (-1000 - 3000) / 2 = -2000; with -1 counted it would
    // be about -1334, and the maximum would be -1 instead of -1000.
    panel.samples = {-1000, -1, -3000};
    panel.settings.cursor[0] = 0;
    panel.settings.cursor[1] = 5; // beyond the log
    panel.RebuildTraces();
    // Calls until the statistics are recomputed, because a call that finds moved cursors answers 0
    // first.
    while (panel.UpdateStatistics() == 0) {
    }
    EXPECT_STREQ(Text(25), "  -2.00dBm");
    EXPECT_STREQ(Text(26), "  -2.00dBm");
    EXPECT_STREQ(Text(20), "  -1.00dBm");
    EXPECT_STREQ(Text(23), "  -3.00dBm");

    panel.settings.cursor[0] = 7; // both cursors beyond the log
    panel.settings.cursor[1] = 8;
    while (panel.UpdateStatistics() == 0) {
    }
    // Label 26 covers the stretch between the cursors, which now holds no sample, while label 25
    // averages the whole log and keeps its value.
    EXPECT_STREQ(Text(26), "****.**dBm");
    EXPECT_STREQ(Text(25), "  -2.00dBm");
}

TEST_F(OpticalPowerLogPanelTest, NoSamplesShowStarsAndNoDate)
{
    UseLog(10, 1);
    panel.samples.clear();
    panel.settings.cursor[1] = 3;
    while (panel.UpdateStatistics() == 0) {
    }
    panel.UpdateView();
    for (const int32_t id : {4, 7, 10, 19, 20, 22, 23, 25, 26}) {
        EXPECT_STREQ(Text(id), "****.**dBm") << id;
    }
    EXPECT_STREQ(Text(28), "");
    // The cursor times come from position x interval, here 0 and 3 at 1 s, and so need no samples.
    EXPECT_STREQ(Text(3), "  0.0s");
    EXPECT_STREQ(Text(6), "  3.0s");
}

} // namespace
