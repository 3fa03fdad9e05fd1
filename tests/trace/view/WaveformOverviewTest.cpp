/*
 * Checks how a trace is reduced to a strip of 120 columns, how points, cursor and zoom box map to
 * those columns, and how the acquisition window is shifted within the range. Build makes a trace
 * and links trace, viewer and overview; a test may call it again to change the length or the
 * range. Tests of the strip call ComputeColumns before they read columns, while tests of shifting
 * read the trace's acquisition offset.
 */
#include "trace/view/WaveformOverview.h"

#include "support/trace/TraceBuilder.h"
#include "trace/view/NormalWaveformViewer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using tracetest::DrawFibre;
using tracetest::MakeTrace;

class WaveformOverviewTest : public ::testing::Test {
protected:
    // Each point takes 2000 units of range. With 25000 points the window is 50000000 long, which
    // is the whole range for a factor of 1 and a quarter of it for a factor of 4.
    void Build(int32_t count, int32_t rangeFactor = 1)
    {
        trace = MakeTrace(count);
        DrawFibre(*trace, 40000, 1, {{count / 3, 500, 3000}});
        ASSERT_TRUE(trace->SetAcquisitionRange(2000 * count * rangeFactor));
        // On a second Build the assignment above has already destroyed the earlier trace, so the
        // viewer has to be given the new one before it is used again.
        viewer->SetWaveform(trace.get());
        viewer->SetMaster(1);
        viewer->SetWaveformOverview(overview.get());
        overview->SetViewer(viewer.get());
        ASSERT_TRUE(viewer->ZoomWholeTrace());
    }

    std::unique_ptr<CWaveform> trace;
    std::unique_ptr<CNormalWaveformViewer> viewer = std::make_unique<CNormalWaveformViewer>();
    std::unique_ptr<CWaveformOverview> overview = std::make_unique<CWaveformOverview>();
    // Longer than the strip, so that copied has to report the 120 columns written and not the size
    // of the array.
    int32_t levels[250] = {};
    int32_t copied = 0;
};

TEST_F(WaveformOverviewTest, ReducesTheTraceToTheStrip)
{
    Build(25000);
    ASSERT_TRUE(overview->ComputeColumns(levels, 250, &copied));
    EXPECT_EQ(copied, 120);
    EXPECT_EQ(overview->GetFirstDataColumn(), 0);
    const int32_t last = overview->GetLastDataColumn();
    EXPECT_GT(last, 100);
    EXPECT_EQ(overview->FindColumnOfPoint(0), 0);
    EXPECT_EQ(overview->FindColumnOfPoint(24999), last);
    // Points count from 0, so 25000 is the first one past the end.
    EXPECT_EQ(overview->FindColumnOfPoint(25000), -1);
    EXPECT_EQ(overview->FindColumnOfPoint(-1), -1);
    for (int32_t i = 0; i <= last; ++i) {
        ASSERT_GE(levels[i], 0) << i;
    }
    EXPECT_LE(last, 119);
    EXPECT_FALSE(overview->HasCursor());
    ASSERT_TRUE(viewer->SetCursorPoint(12500));
    EXPECT_EQ(overview->GetCursorColumn(), overview->FindColumnOfPoint(12500));
    EXPECT_EQ(overview->GetZoomBoxStartColumn(), 0);
}

TEST_F(WaveformOverviewTest, ZoomBoxNeverPassesTheLastColumn)
{
    Build(25000);
    // Only ten points remain to the right of this start, so the box would run off the strip if its
    // end were not held at column 119.
    ASSERT_TRUE(viewer->SetStartPoint(24990));
    ASSERT_TRUE(overview->ComputeColumns(levels, 250, &copied));
    EXPECT_LE(overview->GetZoomBoxEndColumn(), 119);
    EXPECT_EQ(overview->GetZoomEndColumn(), 119);
    EXPECT_GE(overview->GetZoomBoxEndColumn(), overview->GetZoomBoxStartColumn());
}

// A strip of a given length, which may end before the trace starts.
class CFixedLengthOverview : public CWaveformOverview {
public:
    double GetTotalDistance() const override { return length; }

    double length = 0;
};

TEST_F(WaveformOverviewTest, StripIsClearedWhenNoColumnCanHoldTheData)
{
    // Fewer points than data columns: the points cannot be spread.
    Build(25000);
    // This call has to succeed first: the -1 results below then show that a failed call drops the
    // columns found earlier.
    ASSERT_TRUE(overview->ComputeColumns(levels, 250, &copied));
    Build(60);
    EXPECT_FALSE(overview->ComputeColumns(levels, 250, &copied));
    EXPECT_EQ(overview->GetFirstDataColumn(), -1);
    EXPECT_EQ(overview->GetLastDataColumn(), -1);
    EXPECT_EQ(overview->FindColumnOfPoint(0), -1);
    EXPECT_EQ(overview->GetZoomBoxEndColumn(), -1);

    // Data that starts past the strip's end has no column; data that starts
    // inside the last column gets that column alone.
    Build(25000, 4);
    // The offset is two windows long, so the data run from start to about 1.5 times start.
    ASSERT_TRUE(trace->SetAcquisitionOffset(2000 * 25000 * 2));
    auto fixed = std::make_unique<CFixedLengthOverview>();
    fixed->SetViewer(viewer.get());
    const double start = fixed->GetPointDistance(0);
    ASSERT_GT(start, 0);
    struct Case {
        double length;
        int32_t first;
        int32_t last;
    };
    const Case cases[] = {
        {start * 2.1, 57, 85}, {start * 0.75, -1, -1}, {start * 120 / 119.5, 119, 119}, {start * 0.99, -1, -1},
    };
    // The first column is 120 * start / length rounded down: 120 / 2.1 = 57.1 gives 57, and the
    // end at 180 / 2.1 = 85.7 gives 85. Factors 0.75 and 0.99 put the start at 160 and 121.2, past
    // column 119; 120 / 119.5 puts it at 119.5, inside the last column.
    for (const Case& c : cases) {
        fixed->length = c.length;
        EXPECT_EQ(fixed->ComputeColumns(levels, 250, &copied), c.first >= 0) << c.length;
        EXPECT_EQ(fixed->GetFirstDataColumn(), c.first) << c.length;
        EXPECT_EQ(fixed->GetLastDataColumn(), c.last) << c.length;
        EXPECT_EQ(fixed->FindColumnOfPoint(0), c.first) << c.length;
    }
}

TEST_F(WaveformOverviewTest, ShiftsMoveTheWindowWithinTheRange)
{
    Build(25000, 4);
    struct Case {
        int32_t n;
        bool moved;
    };
    const Case cases[] = {{0, false}, {801, false}, {-801, false}, {-1, false}, {10, true}, {-10, true}};
    // The order of the cases matters: at offset 0 a shift of -1 has nowhere to go, and -10 only
    // moves because +10 came before it. The largest shift accepted is 800 either way.
    for (const Case& c : cases) {
        const int32_t before = trace->GetAcquisitionOffset();
        EXPECT_EQ(overview->ShiftAcquisitionOffset(c.n), c.moved) << c.n;
        EXPECT_EQ(trace->GetAcquisitionOffset() != before, c.moved) << c.n;
    }
    EXPECT_TRUE(overview->ShiftAcquisitionOffset(800));
    // The last offset that still leaves room for a whole window: four windows of range less one.
    EXPECT_EQ(overview->ClampAcquisitionOffset(2000 * 25000 * 4), 2000 * 25000 * 3);

    // A window as long as the range cannot move.
    Build(25000, 1);
    EXPECT_FALSE(overview->ShiftAcquisitionOffset(10));
    EXPECT_FALSE(overview->CentreAcquisitionOnCursor(0));
}

TEST_F(WaveformOverviewTest, CentringKeepsTheCursorOnItsPlace)
{
    Build(25000, 4);
    ASSERT_TRUE(viewer->SetCursorPoint(20000));
    ASSERT_TRUE(overview->CentreAcquisitionOnCursor(2000));
    const int32_t offset = trace->GetAcquisitionOffset();
    // The cursor was 7500 points right of the middle, so the window moves by 7500 points and the
    // cursor becomes point 12500. Its distance is unchanged: 15000000 + 25000000 = 40000000 = 2000
    // * 20000.
    EXPECT_EQ(offset, 2000 * (20000 - 12500));
    EXPECT_EQ(viewer->GetCursorPoint(), 12500);
}

} // namespace
