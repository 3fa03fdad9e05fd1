#include "support/trace/TraceBuilder.h"

#include "trace/markers/StandardEventMarker.h"
#include "trace/markers/StandardFreeMarker.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <utility>

namespace {

using tracetest::DrawFibre;
using tracetest::MakeTrace;

constexpr int32_t kTwoPoint = 0;
constexpr int32_t kLeastSquares = 1;

// Places points without placement rules, as the analysis does.
void Place(IMarker& marker, std::initializer_list<std::pair<int32_t, int32_t>> points)
{
    marker.SetEditChecking(false);
    for (const auto& [kind, index] : points) {
        ASSERT_TRUE(marker.SetMarkerPoint(kind, index)) << kind;
    }
}

class MarkerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        marker.Initialise();
        marker.AttachWaveform(trace.get());
        trace->AttachMarker(&marker);
    }

    std::unique_ptr<CWaveform> trace = MakeTrace(2000);
    CStandardEventMarker marker;
};

TEST_F(MarkerTest, PeakHeightCountsFromATenthOfADb)
{
    // A one-point spike above a flat trace, at several levels: a height of
    // exactly 100 thousandths must count whatever the level.
    for (int32_t base : {5000, 20000, 51000}) {
        for (int32_t spike : {90, 100}) {
            SCOPED_TRACE(testing::Message() << base << " + " << spike);
            DrawFibre(*trace, base, 0, {});
            trace->SetDataPoint(505, static_cast<uint16_t>(base + spike));
            marker.Initialise();
            Place(marker, {{0, 400}, {3, 500}, {4, 510}, {5, 700}});

            EXPECT_EQ(marker.GetPeakIndex(), 505);
            bool valid = false;
            EXPECT_DOUBLE_EQ(marker.GetBaseLevel(valid), base / 1000.0);
            EXPECT_TRUE(valid);
            EXPECT_NEAR(marker.GetPeakHeight(valid), spike / 1000.0, 1e-9);
            EXPECT_EQ(valid, spike == 100);
            const double reflectance = marker.GetReflectance(valid);
            EXPECT_EQ(valid, spike == 100);
            EXPECT_EQ(reflectance > 0, spike == 100);
        }
    }
}

// A reference at time 0 on the launch has no line before it: its peak
// stands over the backscatter behind it (the line after it, taken back to
// the peak), and without a line before it there is no loss across it.
TEST_F(MarkerTest, WithoutALeftLineTheLaunchPeakStandsOverTheLineAfterIt)
{
    // The launch spike on points 1 .. 3, 3 dB over a fibre falling 2
    // thousandths per point from 30 dB.
    DrawFibre(*trace, 30000, 2, {{0, 0, 3000}});
    Place(marker, {{0, 0}, {3, 0}, {4, 20}, {5, 500}});
    ASSERT_EQ(marker.GetLeftLineStart(), marker.GetLeftLineEnd());

    EXPECT_EQ(marker.GetPeakIndex(), 1);
    bool valid = false;
    EXPECT_NEAR(marker.GetBaseLevel(valid), 29.998, 1e-9) << "the line after it at the peak";
    EXPECT_TRUE(valid);
    EXPECT_NEAR(marker.GetPeakHeight(valid), 3.0, 1e-9);
    EXPECT_TRUE(valid);
    const double reflectance = marker.GetReflectance(valid);
    EXPECT_TRUE(valid);
    EXPECT_GT(reflectance, 0);
    EXPECT_EQ(marker.GetEventLoss(kLeastSquares, valid), 0);
    EXPECT_FALSE(valid) << "no splice across the launch";
}

// A peak is a reflection only where it stands above the backscatter lines
// on both sides by more than five times their noise: not the level after a
// gain step (the highest point of the range lies behind the step), not a
// peak of the noise of a weak trace, but a reflection as weak as 0.3 dB over
// a clean trace.
TEST_F(MarkerTest, AReflectionStandsAboveTheBackscatterOnBothSides)
{
    struct Case {
        const char* name;
        tracetest::FibreEvent event;
        int32_t noise; // alternating, thousandths of a dB
        int32_t bump;  // one point after the event, thousandths of a dB
        bool reflective;
    };
    const Case cases[] = {
        {"a gain of 0.3 dB", {1000, -300}, 0, 0, false},
        {"a gain of 0.3 dB in noise", {1000, -300}, 40, 0, false},
        {"a loss with a noise peak of 0.15 dB", {1000, 100}, 40, 150, false},
        {"a reflection of 0.3 dB over a clean trace", {1000, 100, 300}, 0, 0, true},
        {"a reflection of 1 dB in noise", {1000, 100, 1000}, 40, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawFibre(*trace, 30000, 2, {c.event});
        for (int32_t i = 0; i < trace->GetDataPointCount(); ++i) {
            trace->SetDataPoint(i, static_cast<uint16_t>(trace->GetDataPoints()[i] + (i % 2 == 0 ? c.noise : -c.noise)));
        }
        trace->SetDataPoint(1003, static_cast<uint16_t>(trace->GetDataPoints()[1003] + c.bump));
        marker.Initialise();
        Place(marker, {{0, 500}, {3, 1000}, {4, 1010}, {5, 1500}});
        bool valid = false;
        marker.GetReflectance(valid);
        EXPECT_EQ(valid, c.reflective);
        EXPECT_EQ(marker.ClassifyEvent(kLeastSquares, 0) == 1, c.reflective);
    }
}

TEST_F(MarkerTest, PeakSearchRangeFollowsThePoints)
{
    DrawFibre(*trace, 30000, 2, {{600, 0, 3000}});
    // Kind 4 below kind 3: no range, no peak.
    Place(marker, {{0, 500}, {3, 600}, {4, 590}});
    EXPECT_EQ(marker.GetPeakSearchStart(), -1);
    EXPECT_EQ(marker.GetPeakSearchEnd(), -1);
    EXPECT_EQ(marker.GetPeakIndex(), -1);
    EXPECT_FALSE(marker.IsPeakOverLimit());

    // [kind 3, kind 4] with kind 4; [kind 0, kind 3] without it.
    Place(marker, {{4, 650}});
    EXPECT_EQ(marker.GetPeakSearchStart(), 600);
    EXPECT_EQ(marker.GetPeakSearchEnd(), 650);
    EXPECT_EQ(marker.GetPeakIndex(), 601);
    Place(marker, {{4, -1}});
    EXPECT_EQ(marker.GetPeakSearchStart(), 500);
    EXPECT_EQ(marker.GetPeakSearchEnd(), 600);
    EXPECT_EQ(marker.GetPeakIndex(), 500);
}

TEST_F(MarkerTest, PeakAtTheLevelLimitIsOverLimit)
{
    DrawFibre(*trace, 30000, 2, {{600, 0, 30000}});
    Place(marker, {{0, 500}, {3, 600}, {4, 650}});
    EXPECT_FALSE(marker.IsPeakOverLimit()); // 58.8 dB below the 60 dB limit
    trace->SetLevelLimit(30000 - 2 * 601 + 30000);
    EXPECT_TRUE(marker.IsPeakOverLimit());
}

TEST_F(MarkerTest, EventLossIsTheStepBetweenTheLinesAtTheEventPoint)
{
    DrawFibre(*trace, 30000, 2, {{1000, 500}});
    Place(marker, {{0, 800}, {3, 1000}, {4, 1010}, {5, 1200}});
    for (int32_t method : {kTwoPoint, kLeastSquares}) {
        bool valid = false;
        EXPECT_NEAR(marker.GetEventLoss(method, valid), 0.5, 1e-9) << method;
        EXPECT_TRUE(valid);
    }

    int32_t start = 0;
    int32_t end = 0;
    double startLevel = 0;
    double endLevel = 0;
    ASSERT_TRUE(marker.GetLeftLine(kLeastSquares, start, startLevel, end, endLevel));
    EXPECT_EQ(start, 800); // the left range
    EXPECT_EQ(end, 1000);
    EXPECT_NEAR(startLevel, 28.4, 1e-9);
    EXPECT_NEAR(endLevel, 28.0, 1e-9);
    double drop = 0;
    int32_t points = 0;
    ASSERT_TRUE(marker.GetRightLineSpan(kLeastSquares, drop, points));
    EXPECT_NEAR(drop, 0.4, 1e-9); // the right range starts at the event point
    EXPECT_EQ(points, 200);
    bool valid = false;
    EXPECT_EQ(marker.GetLeftRange(valid), 200);
    EXPECT_TRUE(valid);

    // A line without its points is invalid and so is the loss.
    Place(marker, {{5, -1}});
    EXPECT_FALSE(marker.GetRightLine(kLeastSquares, start, startLevel, end, endLevel));
    EXPECT_EQ(start, -1);
    EXPECT_EQ(endLevel, -1.0);
    EXPECT_EQ(marker.GetEventLoss(kLeastSquares, valid), 0);
    EXPECT_FALSE(valid);
    EXPECT_EQ(marker.GetRightRange(valid), 0);
    EXPECT_FALSE(valid);
}

TEST_F(MarkerTest, AnotherMethodRefitsAndDropsTheEventType)
{
    DrawFibre(*trace, 30000, 2, {{1000, 500}});
    Place(marker, {{0, 800}, {3, 1000}, {4, 1010}, {5, 1200}});
    ASSERT_TRUE(marker.SetEventType(2));
    int32_t start = 0;
    int32_t end = 0;
    double startLevel = 0;
    double endLevel = 0;
    ASSERT_TRUE(marker.GetLeftLine(kLeastSquares, start, startLevel, end, endLevel));
    EXPECT_EQ(marker.GetEventType(), 2) << "same method: nothing recomputed";
    ASSERT_TRUE(marker.GetLeftLine(kTwoPoint, start, startLevel, end, endLevel));
    EXPECT_EQ(marker.GetEventType(), 0);
    EXPECT_EQ(marker.GetApproximationMethod(), kTwoPoint);
}

TEST_F(MarkerTest, EventsWithoutOwnLossOrPeak)
{
    DrawFibre(*trace, 30000, 2, {{1000, 500, 3000}});
    Place(marker, {{0, 800}, {3, 1000}, {4, 1010}, {5, 1200}});
    for (int32_t type : {6, 7}) {
        ASSERT_TRUE(marker.SetEventType(type));
        bool valid = false;
        EXPECT_EQ(marker.GetEventLoss(kLeastSquares, valid), 0) << type;
        EXPECT_TRUE(valid) << type;
    }
    for (int32_t type : {2, 3, 6, 7}) {
        ASSERT_TRUE(marker.SetEventType(type));
        bool valid = true;
        EXPECT_EQ(marker.GetPeakHeight(valid), 0) << type;
        EXPECT_FALSE(valid) << type;
        EXPECT_EQ(marker.GetReflectance(valid), 0) << type;
        EXPECT_FALSE(valid) << type;
    }
    EXPECT_FALSE(marker.SetEventType(8));
    EXPECT_EQ(marker.GetEventType(), 7);
}

TEST_F(MarkerTest, ClassifyEvent)
{
    struct Case {
        const char* name;
        tracetest::FibreEvent event;
        int32_t splitterLimit;
        int32_t type;
    };
    const Case cases[] = {
        {"splitter limit 999 is no limit", {1000, 3200}, 999, 2},
        {"loss at the splitter limit", {1000, 3200}, 3000, 5},
        {"loss below the splitter limit", {1000, 2900}, 3000, 2},
        {"reflection", {1000, 300, 3000}, 3000, 1},
        {"gain", {1000, -100}, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawFibre(*trace, 30000, 2, {c.event});
        marker.Initialise();
        Place(marker, {{0, 800}, {3, 1000}, {4, 1010}, {5, 1200}});
        EXPECT_EQ(marker.ClassifyEvent(kLeastSquares, c.splitterLimit), c.type);
        // Once classified, the type stays.
        EXPECT_EQ(marker.ClassifyEvent(kLeastSquares, 0), c.type);
    }
}

TEST_F(MarkerTest, ThresholdTests)
{
    DrawFibre(*trace, 30000, 2, {{1000, 3200}});
    Place(marker, {{0, 800}, {3, 1000}, {4, 1010}, {5, 1200}});
    // A splitter is judged by the splitter test only, also while it is not
    // yet classified.
    EXPECT_FALSE(marker.IsLossOverThreshold(kLeastSquares, 10, 3000, 10));
    EXPECT_EQ(marker.GetEventType(), 5);
    EXPECT_FALSE(marker.IsLossOverThreshold(kLeastSquares, 10, 3000, 10));
    EXPECT_TRUE(marker.IsSplitterLossOverThreshold(kLeastSquares, 3190));
    EXPECT_FALSE(marker.IsSplitterLossOverThreshold(kLeastSquares, 3210));

    // A loss event: the splice threshold, reached at equality.
    marker.Invalidate();
    EXPECT_TRUE(marker.IsLossOverThreshold(kLeastSquares, 3190, 0, 9990));
    EXPECT_FALSE(marker.IsLossOverThreshold(kLeastSquares, 3210, 0, 10));
    EXPECT_FALSE(marker.IsSplitterLossOverThreshold(kLeastSquares, 1000)) << "not a splitter";
    EXPECT_FALSE(marker.IsReturnLossAtOrBelow(kLeastSquares, 70000)) << "a loss event has no reflectance";

    // A reflection: the reflective-event threshold and the reflectance.
    DrawFibre(*trace, 30000, 2, {{1000, 300, 2000}});
    marker.Invalidate();
    EXPECT_TRUE(marker.IsLossOverThreshold(kLeastSquares, 9990, 0, 290));
    EXPECT_FALSE(marker.IsLossOverThreshold(kLeastSquares, 10, 0, 310));
    bool valid = false;
    const double reflectance = marker.GetReflectance(valid);
    ASSERT_TRUE(valid);
    const int32_t atOrAbove = static_cast<int32_t>(reflectance * 1000) + 1;
    EXPECT_TRUE(marker.IsReturnLossAtOrBelow(kLeastSquares, atOrAbove));
    EXPECT_FALSE(marker.IsReturnLossAtOrBelow(kLeastSquares, atOrAbove - 2));
}

TEST_F(MarkerTest, ListMarkerPointsInListOrder)
{
    Place(marker, {{0, 10}, {2, 30}, {3, 40}, {5, 60}});
    std::array<int32_t, 6> buffer{};
    int32_t count = 0;
    marker.ListMarkerPoints(buffer.data(), 6, count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(buffer, (std::array<int32_t, 6>{30, 60, 10, 40, -1, -1}));

    buffer.fill(7);
    marker.ListMarkerPoints(buffer.data(), 2, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(buffer, (std::array<int32_t, 6>{30, 60, 7, 7, 7, 7}));
    marker.ListMarkerPoints(nullptr, 6, count);
    EXPECT_EQ(count, 0);
}

TEST_F(MarkerTest, CopyFromTakesPointsAndTypeButNotTheTrace)
{
    DrawFibre(*trace, 30000, 2, {{1000, 500}});
    Place(marker, {{0, 800}, {3, 1000}, {4, 1010}, {5, 1200}});
    ASSERT_TRUE(marker.SetEventType(4));
    CStandardEventMarker copy;
    copy.CopyFrom(&marker);
    EXPECT_EQ(copy.GetMarkerPoint(4), 1010);
    EXPECT_EQ(copy.GetEventType(), 4);
    EXPECT_EQ(copy.GetWaveform(), nullptr);
    bool valid = true;
    copy.GetEventLoss(kLeastSquares, valid);
    EXPECT_FALSE(valid) << "no trace, nothing computed";
}

TEST_F(MarkerTest, PointsBeyondTheTraceAreNeverRead)
{
    // Placed before the marker knew its trace, a point may lie past the
    // trace's array; the computations then find nothing instead of reading
    // outside it.
    CStandardEventMarker unbound;
    Place(unbound, {{0, 100}, {3, 200}, {4, 300000}, {5, 400000}});
    unbound.AttachWaveform(trace.get());
    EXPECT_EQ(unbound.GetPeakIndex(), -1);
    bool valid = true;
    unbound.GetEventLoss(kLeastSquares, valid);
    EXPECT_FALSE(valid);
}

} // namespace
