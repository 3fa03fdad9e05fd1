/*
 * Exercises the graph classes, from rounding and coordinate mapping up to plotted curves, marks,
 * grids, the spline, companions and copies. Drawing tests build a graph under a scene root, draw
 * through Redraw or one direct drawing call, and read the pixels back. Conversion tests need no
 * scene and work with a null parent. Two coordinate systems meet in the checks: graph points count
 * from the graph's origin in its chosen directions, while the scene is read in screen pixels, with
 * every drawn graph placed at 100, 100. Clearing the scene between drawings keeps the pixel counts
 * of one step out of the next.
 */
#include "support/gfx/toolkit/GraphToolkitTestSupport.h"

#include "gfx/toolkit/GTGraph.h"
#include "gfx/toolkit/GTSpline.h"
#include "gfx/toolkit/GTTrendGraph.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace lumidoc::gfx::test;

// Redraw does nothing here, so the pixels in a scene come only from the drawing calls the test
// makes itself.
class PlainGraph : public cGTGraph {
public:
    using cGTGraph::cGTGraph;
    void Redraw() override {}
};

// Counts its redraws instead of drawing, which shows whether the accompanied graph passes its own
// Redraw on.
class CountingCompanion : public cGTCompanionGraph {
public:
    using cGTCompanionGraph::cGTCompanionGraph;
    void Redraw() override { ++redraws; }
    int32_t redraws = 0;
};

// A plot-only trend graph: grids hidden (so no background and no frame),
// y from 0 to 100 over 100 rows, y upward from the bottom-left pixel.
struct PlotGraph {
    // The Y maximum equals the height, so one value unit is one row: with height 100, value 50
    // lands on graph row 50. The maximum itself would be row 100 and is held at the last row, 99.
    explicit PlotGraph(cGTContainer* root, int32_t width = 400, int32_t height = 100)
        : graph(1, 100, 100, width, height, root)
    {
        graph.SetGridShown(0, 0);
        graph.SetOriginMode(1);
        graph.SetYDirection(0);
        graph.SetYMinimum(0.0);
        graph.SetYMaximum(static_cast<double>(height));
    }
    // The screen row of a graph row.
    int32_t Row(int32_t graphRow) const { return 100 + graph.GetHeight() - 1 - graphRow; }
    cGTTrendGraph graph;
};

class GTTrendGraphTest : public ::testing::Test {};

TEST_F(GTTrendGraphTest, RoundByTenthsRoundsHalfUpAndSaturates)
{
    // The results fit a value cut to whole tenths, then rounded up from five tenths. So 2.45
    // becomes 24 tenths and gives 2, while -2.6 becomes -26 tenths and still gives -2. Huge values
    // stop at the 32-bit limits while counted in tenths: the upper limit ends in 7 and rounds up,
    // hence the + 1, and the lower one gets no such step. Not-a-number gives 0.
    const struct {
        double value;
        int32_t expected;
    } cases[] = {
        {2.5, 3}, {2.45, 2}, {-2.5, -2}, {-2.6, -2}, {0.45, 0}, {0.5, 1}, {7.0, 7}, {-0.5, 0},
        {1e31, std::numeric_limits<int32_t>::max() / 10 + 1}, {-2e31, std::numeric_limits<int32_t>::min() / 10},
        {std::nan(""), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundByTenths(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(SaturateGtInt32(3e9), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(SaturateGtInt32(-3e9), std::numeric_limits<int32_t>::min());
    // Inside the range the fraction is cut toward zero, not rounded down to -8.
    EXPECT_EQ(SaturateGtInt32(-7.9), -7);
}

TEST_F(GTTrendGraphTest, OriginsAndDirectionsMapGraphPointsToPixels)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        ToolkitScene::Root root;
        PlainGraph graph(1, 100, 100, 50, 40, &root);
        graph.SetOriginMode(1);
        graph.SetYDirection(0);
        // Mode 1 with y upward puts the origin on the bottom row, 40 - 1. Graph point 10, 10 is
        // therefore screen pixel 110, 139 - 10 = 129.
        EXPECT_EQ(graph.GetOriginY(), 39);
        graph.DrawLineIn(0, 0, 10, 10, 9, 0, kGtSolidPattern, 0);
        EXPECT_EQ(ToolkitScene::At(100, 139), 9);
        EXPECT_EQ(ToolkitScene::At(110, 129), 9);
        EXPECT_EQ(ToolkitScene::CountColour(100, 100, 149, 139, 9), 11);
        // An end outside the graph is clamped to the edge.
        scene.Clear();
        graph.DrawLineIn(0, 5, 500, 5, 9, 0, kGtSolidPattern, 0);
        EXPECT_EQ(ToolkitScene::CountColour(0, 134, 799, 134, 9), 50);
        EXPECT_EQ(ToolkitScene::At(149, 134), 9);
        // Screen points back to graph points, clamped to the range.
        int32_t x = 110;
        int32_t y = 129;
        // Both arguments are changed in place. The point 400, 400 lies right of and below the
        // graph, so x stops at 49 and y at 0, the lowest row when y runs upward.
        graph.ToLocalPoint(x, y);
        EXPECT_EQ(x, 10);
        EXPECT_EQ(y, 10);
        x = 400;
        y = 400;
        graph.ToLocalPoint(x, y);
        EXPECT_EQ(x, 49);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(graph.GetYMin(), 0);
        EXPECT_EQ(graph.GetYMax(), 39);

        // Centre origin, x to the left: a rectangle's left edge counts from its right.
        graph.SetOriginMode(2);
        graph.SetXDirection(1);
        // The middle is half the size minus one: 50 / 2 - 1 = 24 across and 40 / 2 - 1 = 19 down.
        // With x running left, pixel 0 is graph x 24 and pixel 49 is -25, which gives the range
        // below.
        EXPECT_EQ(graph.GetOriginX(), 24);
        EXPECT_EQ(graph.GetXMin(), -25);
        EXPECT_EQ(graph.GetXMax(), 24);
        scene.Clear();
        graph.FillRectIn(0, 0, 5, 3, 9, 0);
        // x: 24 - 0 - 5 + 1 = 20 .. 24; y: 19 - 0 - 3 + 1 = 17 .. 19.
        EXPECT_EQ(ToolkitScene::CountColour(120, 117, 124, 119, 9), 15);
        EXPECT_EQ(ToolkitScene::Count(100, 100, 149, 139), 15);
        // Resizing recomputes a mode origin; an explicit origin stays.
        graph.SetHeight(20);
        EXPECT_EQ(graph.GetOriginY(), 9);
        graph.SetOrigin(3, 4);
        graph.SetHeight(40);
        EXPECT_EQ(graph.GetOriginY(), 4);
    });
}

TEST_F(GTTrendGraphTest, GridsFrameAndBackground)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        ToolkitScene::Root root;
        cGTTrendGraph graph(1, 100, 100, 40, 40, &root);
        uint32_t gridColour = 0x10003;
        graph.SetAuxColour(&gridColour);
        graph.SetGridDivisions(0); // stored as 1
        EXPECT_EQ(graph.GetYDivisions(), 1);
        graph.SetGridDivisions(4);
        graph.SetXSpan(41);
        graph.SetXStep(10);
        // The first argument switches on or off, the second picks the lines: 0 both, 1 the
        // vertical ones, 2 the horizontal ones. This call hides only the vertical lines, and the
        // horizontal ones remain at 40 / 4 = 10 pixel steps.
        graph.SetGridShown(0, 1);
        graph.Redraw();
        EXPECT_EQ(ToolkitScene::At(120, 105), kToolkitBlack); // background
        EXPECT_EQ(ToolkitScene::At(100, 105), kToolkitWhite); // frame
        for (const int32_t row : {110, 120, 130}) {
            EXPECT_EQ(ToolkitScene::At(120, row), kToolkitRed) << row;
        }
        // Vertical lines of mode 1 every 10 samples; mode 0 on the divisions.
        scene.Clear();
        // Vertical lines on, then horizontal lines off. A span of 41 samples has 40 intervals over
        // 40 pixels, so a step of 10 samples is 10 pixels. Pixel 115, 120 would be red if the
        // horizontal line at row 120 were still drawn.
        graph.SetGridShown(1, 1);
        graph.SetGridShown(0, 2);
        graph.Redraw();
        for (const int32_t x : {110, 120, 130}) {
            EXPECT_EQ(ToolkitScene::At(x, 120), kToolkitRed) << x;
        }
        EXPECT_EQ(ToolkitScene::At(115, 120), kToolkitBlack);
        scene.Clear();
        // The divisions now place the vertical lines instead of the sample step, and each one
        // falls one pixel further left than before.
        graph.SetXRangeMode(0);
        graph.SetXDivisions(4);
        graph.Redraw();
        for (const int32_t x : {109, 119, 129}) {
            EXPECT_EQ(ToolkitScene::At(x, 120), kToolkitRed) << x;
        }
        // A span below 2 ends the pass before the frame.
        scene.Clear();
        graph.SetXSpan(1);
        graph.Redraw();
        EXPECT_EQ(ToolkitScene::At(100, 105), kToolkitBlack);

        // Both grids hidden: no background, and the frame is gone for good.
        scene.Clear();
        graph.SetXSpan(41);
        graph.SetGridShown(0, 0);
        graph.Redraw();
        EXPECT_EQ(graph.IsFrameShown(), 0);
        EXPECT_EQ(ToolkitScene::Count(100, 100, 139, 139), 0);
        // Showing both grids again brings back the background but not the frame, so the left edge
        // is black where it was white at first.
        graph.SetGridShown(1, 0);
        graph.Redraw();
        EXPECT_EQ(ToolkitScene::At(100, 115), kToolkitBlack);
    });
}

TEST_F(GTTrendGraphTest, DenseDataIsDrawnAsOneStrokePerColumn)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene&) {
        ToolkitScene::Root root;
        PlotGraph plot(&root);
        // 800 samples over 400 columns put two samples in each column. Samples 0 and 1 are drawn
        // in column 1, so column 0 stays empty, and samples 798 and 799 would fall in column 400,
        // one past the last.
        static std::vector<double> samples(800, 50.0);
        samples[2] = 70.0; // column 2 holds samples 2 and 3
        samples[3] = 70.0;
        samples[798] = 90.0; // beyond the last column
        samples[799] = 90.0;
        samples[400] = kGtNoValue; // column 201 holds 400 and 401
        samples[401] = kGtNoValue;
        plot.graph.SetXSpan(800);
        plot.graph.SetData(samples.data(), 800);
        plot.graph.Redraw();
        EXPECT_TRUE(ToolkitScene::RowsInColumn(100, kToolkitGreen).empty());
        EXPECT_EQ(ToolkitScene::RowsInColumn(101, kToolkitGreen), std::vector<int32_t>{plot.Row(50)});
        // Column 2 (70) lies above column 1 (50): its minimum is joined down,
        // and column 3 (50) then meets that joined range without a join.
        EXPECT_EQ(ToolkitScene::RowsInColumn(102, kToolkitGreen).size(), 21u);
        EXPECT_EQ(ToolkitScene::RowsInColumn(103, kToolkitGreen).size(), 1u);
        EXPECT_TRUE(ToolkitScene::RowsInColumn(301, kToolkitGreen).empty());
        // After the empty column the stroke starts anew with one pixel, because nothing is joined
        // across missing values.
        EXPECT_EQ(ToolkitScene::RowsInColumn(302, kToolkitGreen).size(), 1u);
        EXPECT_EQ(ToolkitScene::RowsInColumn(499, kToolkitGreen), std::vector<int32_t>{plot.Row(50)});
        EXPECT_EQ(ToolkitScene::CountColour(100, plot.Row(90), 499, plot.Row(90), kToolkitGreen), 0);
        // The conversions scale by 799 intervals over 400 columns: 2 * 400 / 799 gives 1, and 3 *
        // 799 / 400 = 5.99 gives 6. They do not follow the pairing used by the dense strokes,
        // where sample 2 is drawn in column 2.
        EXPECT_EQ(plot.graph.IndexToColumn(2), 1);
        EXPECT_EQ(plot.graph.ColumnToIndex(3), 6);
    });
}

TEST_F(GTTrendGraphTest, SparseDataIsDrawnPointToPointOrAsASpline)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        ToolkitScene::Root root;
        PlotGraph plot(&root);
        static std::vector<double> samples(100, 50.0);
        samples[50] = kGtNoValue;
        plot.graph.SetXSpan(100);
        plot.graph.SetData(samples.data(), 100);
        // x of sample i: RoundByTenths(i * 400 / 99); 49 -> 198, 50 -> 202, 51 -> 206.
        EXPECT_EQ(plot.graph.IndexToColumn(49), 198);
        EXPECT_EQ(plot.graph.ColumnToIndex(206), 51);
        const int32_t row = plot.Row(50);
        plot.graph.Redraw();
        // The line stops at sample 49, x 198, and starts again at sample 51, x 206. Only these two
        // end pixels are set in the range, and the 7 columns between them are the ones missing
        // from the 400 below.
        EXPECT_EQ(ToolkitScene::CountColour(298, row, 306, row, kToolkitGreen), 2); // a gap
        EXPECT_EQ(ToolkitScene::CountColour(100, row, 499, row, kToolkitGreen), 400 - 7);

        scene.Clear();
        plot.graph.SetPlotStyle(3);
        plot.graph.Redraw();
        EXPECT_EQ(ToolkitScene::CountColour(100, row, 499, row, kToolkitGreen), 400); // bridged

        scene.Clear();
        plot.graph.SetPlotStyle(4); // 100 samples over 400 columns: the spline
        plot.graph.Redraw();
        EXPECT_EQ(ToolkitScene::CountColour(100, row, 499, row, kToolkitGreen), 400);

        scene.Clear();
        static std::vector<double> more(300, 50.0);
        more[150] = kGtNoValue;
        plot.graph.SetXSpan(300);
        // The spline needs at least two columns for each sample. With 300 samples it is not used,
        // and the point method leaves a gap at the missing sample 150, so the row is not full.
        plot.graph.SetData(more.data(), 300); // 400 < 600: the point method
        plot.graph.Redraw();
        EXPECT_LT(ToolkitScene::CountColour(100, row, 499, row, kToolkitGreen), 400);

        // Steps: a horizontal then a vertical line.
        scene.Clear();
        static const double steps[] = {10.0, 30.0, 30.0};
        // Three samples lie at x 0, 200 and 400. The step holds value 10 for columns 0 to 200, 201
        // pixels, and then rises in column 200 from row 10 to row 30, 21 pixels.
        plot.graph.SetXSpan(3);
        plot.graph.SetData(steps, 3);
        plot.graph.SetPlotStyle(2);
        plot.graph.Redraw();
        EXPECT_EQ(ToolkitScene::CountColour(100, plot.Row(10), 499, plot.Row(10), kToolkitGreen), 201);
        EXPECT_EQ(ToolkitScene::RowsInColumn(300, kToolkitGreen).size(), 21u);
    });
}

TEST_F(GTTrendGraphTest, SegmentsLeavingTheRangeRunAlongTheEdgeRows)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        ToolkitScene::Root root;
        cGTTrendGraph graph(1, 100, 100, 100, 50, &root);
        graph.ClipLine(0, 55, 40, -5);
        // Bottom row 49 from 0 to xg = 240 / 60 = 4, across to xt = 2200 / 60 = 36 on row 0, then to 40.
        EXPECT_EQ(ToolkitScene::CountColour(100, 149, 104, 149, kToolkitGreen), 5);
        EXPECT_EQ(ToolkitScene::CountColour(136, 100, 140, 100, kToolkitGreen), 5);
        EXPECT_EQ(ToolkitScene::CountColour(110, 149, 199, 149, kToolkitGreen), 0);
        EXPECT_EQ(ToolkitScene::CountColour(100, 100, 130, 100, kToolkitGreen), 0);
        EXPECT_EQ(ToolkitScene::Count(141, 100, 199, 149), 0);
        // The slanted part covers 49 rows in 32 columns, so it sets a single pixel in a middle
        // row.
        EXPECT_EQ(ToolkitScene::CountColour(100, 125, 199, 125, kToolkitGreen), 1);

        scene.Clear();
        graph.ClipLine(0, 2000000000, 10, 2000000000); // far below: along the bottom row
        EXPECT_EQ(ToolkitScene::CountColour(100, 149, 199, 149, kToolkitGreen), 11);
        scene.Clear();
        // The line leaves the graph a quarter of the way up, 10 of 40 rows, and so at x 20 / 4 =
        // 5. From there it follows row 0 to x 20, 16 pixels.
        graph.ClipLine(0, 10, 20, -30); // inside to above: up to row 0 at x 5
        EXPECT_EQ(ToolkitScene::CountColour(100, 100, 199, 100, kToolkitGreen), 16);
        // ValueToY does not hold its result to the graph's rows. A huge value stays far outside,
        // the kind of coordinate ClipLine takes.
        EXPECT_GT(graph.ValueToY(1e31, 1.0), 1000000);
    });
}

TEST_F(GTTrendGraphTest, FlatRunsOnTheEdgeRowsAreLeftOutOnRequest)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        ToolkitScene::Root root;
        PlotGraph plot(&root);
        // Six samples over 400 columns lie 80 apart. The range counted below, 281 to 419, holds
        // only parts of the two flat segments between samples 2, 3 and 4, so with edge runs drawn
        // all of its 139 pixels are set.
        static std::vector<double> samples = {50.0, 100.0, 100.0, 140.0, 140.0, 50.0};
        plot.graph.SetXSpan(6);
        plot.graph.SetData(samples.data(), 6);
        plot.graph.Redraw();
        const int32_t top = plot.Row(99);
        EXPECT_EQ(top, 100);
        // Samples 1 to 4 lie at x 80, 160, 240 and 320 on (or above) the top row.
        EXPECT_EQ(ToolkitScene::CountColour(281, top, 419, top, kToolkitGreen), 139);
        scene.Clear();
        plot.graph.SetDrawEdgeRuns(0);
        plot.graph.Redraw();
        // Only the single-pixel mark of sample 3 (clamped to the top row) stays.
        EXPECT_EQ(ToolkitScene::CountColour(281, top, 419, top, kToolkitGreen), 1);
        EXPECT_EQ(ToolkitScene::At(340, top), kToolkitGreen);
        // Only runs along the edge are dropped. The segment from value 50 up to 100 is wider than
        // it is high and sets one pixel in a column, as before.
        EXPECT_EQ(ToolkitScene::RowsInColumn(140, kToolkitGreen).size(), 1u); // the rising segment
    });
}

TEST_F(GTTrendGraphTest, MarksAreCutAtTheGraphEdges)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        ToolkitScene::Root root;
        cGTTrendGraph graph(1, 100, 100, 50, 40, &root);
        // A disc of size 5 is a 5 by 5 square without its four corners, 21 pixels. Centred on the
        // graph's corner it keeps columns and rows 0 to 2, nine pixels less the corner at 102,
        // 102.
        graph.SetMarkSize(5);
        graph.SetMarkShape(1);
        graph.DrawMark(0, 0);
        // The disc's lower-right quarter: ### / ### / ##.
        EXPECT_EQ(ToolkitScene::CountColour(95, 95, 110, 110, kToolkitGreen), 8);
        EXPECT_EQ(ToolkitScene::At(102, 102), 255);
        EXPECT_EQ(ToolkitScene::At(101, 102), kToolkitGreen);
        EXPECT_EQ(ToolkitScene::At(102, 101), kToolkitGreen);

        scene.Clear();
        // Without clipping the whole disc is drawn and spills two pixels over the left and top
        // edges.
        graph.SetMarkClipping(0);
        graph.DrawMark(0, 0);
        EXPECT_EQ(ToolkitScene::CountColour(95, 95, 110, 110, kToolkitGreen), 21);
        EXPECT_EQ(ToolkitScene::At(98, 99), kToolkitGreen);

        scene.Clear();
        graph.SetMarkShape(2);
        graph.SetMarkSize(3);
        graph.DrawMark(10, 10); // .#. / .#. / ###
        EXPECT_EQ(ToolkitScene::CountColour(105, 105, 115, 115, kToolkitGreen), 5);
        EXPECT_EQ(ToolkitScene::At(110, 109), kToolkitGreen);
        EXPECT_EQ(ToolkitScene::At(109, 111), kToolkitGreen);
        EXPECT_EQ(ToolkitScene::At(109, 109), 255);

        scene.Clear();
        graph.SetMarkShape(0);
        graph.DrawMark(10, 10);
        EXPECT_EQ(ToolkitScene::CountColour(105, 105, 115, 115, kToolkitGreen), 9);
        scene.Clear();
        // Clipping is still switched off at this point, so a mark whose centre lies outside the
        // graph is left out whatever that setting says.
        graph.DrawMark(60, 10); // outside: nothing
        EXPECT_EQ(ToolkitScene::Count(0, 0, 799, 599), 0);
    });
}

TEST_F(GTTrendGraphTest, ConversionsBetweenValuesIndexesAndColumns)
{
    cGTTrendGraph graph(1, 0, 0, 400, 100, nullptr);
    // No span or no width: nothing divides by zero.
    EXPECT_EQ(graph.IndexToColumn(5), 0);
    EXPECT_EQ(graph.ColumnToIndex(5), 0);
    // One sample has no interval to spread over the width, so the span minus one would be zero.
    // The conversion answers 0 instead of dividing. Plot, called next without data, has to return
    // quietly as well.
    graph.SetXSpan(1);
    EXPECT_EQ(graph.IndexToColumn(5), 0);
    graph.Plot();
    graph.SetXRangeMode(0);
    graph.SetXMinimum(0.0);
    graph.SetXMaximum(40.0);
    // Value 10 is a quarter of the range 0 to 40, hence column 100 of 400. Value 99 lies beyond
    // the range and is held at the last column, 399.
    EXPECT_EQ(graph.XValueToColumn(10.0), 100);
    EXPECT_EQ(graph.XValueToColumn(99.0), 399);
    EXPECT_EQ(graph.XValueToIndex(10.0), 0); // fewer than two samples
    static const double samples[] = {1.0, 2.0, 3.0, 4.0, 5.0};
    graph.SetData(samples, 5);
    EXPECT_EQ(graph.XValueToIndex(10.0), 1);
    EXPECT_EQ(graph.GetSample(4), 5.0);
    // Five samples end at index 4. Reading past them gives the no-value marker rather than memory
    // behind the array.
    EXPECT_EQ(graph.GetSample(5), kGtNoValue);
    graph.SetYMinimum(-10.0);
    graph.SetYMaximum(10.0);
    // A range of 20 over 100 rows makes five rows per unit. The maximum would be row 100 and is
    // held at 99, the middle value 0 is row 50, and RowToValue leads back from 50 to 0.
    EXPECT_EQ(graph.ValueToRow(10.0), 99);
    EXPECT_EQ(graph.ValueToRow(-10.0), 0);
    EXPECT_EQ(graph.ValueToRow(0.0), 50);
    EXPECT_DOUBLE_EQ(graph.RowToValue(50), 0.0);
    // Minimum and maximum are now equal, so there is no range to divide by. Both directions answer
    // 0, and RowToValue gives 0 rather than the minimum of -10.
    graph.SetYMaximum(-10.0);
    EXPECT_EQ(graph.ValueToRow(3.0), 0);
    EXPECT_DOUBLE_EQ(graph.RowToValue(50), 0.0);
    graph.SetXRangeMode(1);
    EXPECT_EQ(graph.XValueToColumn(10.0), 0);
}

TEST_F(GTTrendGraphTest, NaturalSplineThroughThreePoints)
{
    const double xs[] = {0.0, 1.0, 2.0};
    const double ys[] = {0.0, 1.0, 0.0};
    // The first argument counts the intervals, not the points: 2 stands for three points, and 3
    // below for four.
    cGTSpline spline(2, xs, ys);
    EXPECT_DOUBLE_EQ(spline.Evaluate(0.0), 0.0);
    EXPECT_DOUBLE_EQ(spline.Evaluate(1.0), 1.0);
    EXPECT_DOUBLE_EQ(spline.Evaluate(2.0), 0.0);
    // With second derivatives of 0 at the ends, the middle one is -3. Halfway through an interval
    // the curve lies 3 / 16 above the chord's 0.5, which gives 0.6875.
    EXPECT_DOUBLE_EQ(spline.Evaluate(0.5), 0.6875);
    EXPECT_DOUBLE_EQ(spline.Evaluate(1.5), 0.6875);
    const double lineX[] = {0.0, 2.0, 3.0, 7.0};
    const double lineY[] = {1.0, 5.0, 7.0, 15.0};
    // These points lie on 2x + 1 with uneven spacing. A natural spline through a straight line
    // stays that line, inside at 5 and also past the last point, at 8.
    cGTSpline line(3, lineX, lineY);
    EXPECT_NEAR(line.Evaluate(5.0), 11.0, 1e-12);
    EXPECT_NEAR(line.Evaluate(8.0), 17.0, 1e-12);
}

TEST_F(GTTrendGraphTest, CompanionsFollowTheGraphAndCopiesTakeEverySetting)
{
    cGTContainer root(0, 0, 0, 800, 600, nullptr);
    cGTTrendGraph graph(1, 10, 20, 300, 200, &root);
    graph.SetOriginMode(1);
    graph.SetXDirection(1);
    graph.SetGridShown(0, 0);
    CountingCompanion companion(9, 0, 0, 1, 1, nullptr);
    // The companion takes over position, size, origin mode, directions and parent, replacing its
    // own 1 by 1 size. It is not entered among the parent's children, so looking up its id through
    // the root finds nothing.
    graph.AttachCompanion(&companion);
    EXPECT_EQ(companion.GetAccompaniedGraph(), &graph);
    EXPECT_EQ(companion.GetX(), 10);
    EXPECT_EQ(companion.GetHeight(), 200);
    EXPECT_EQ(companion.GetOriginY(), 199);
    EXPECT_EQ(companion.GetXDirection(), 1);
    EXPECT_EQ(companion.GetParent(), &root);
    EXPECT_EQ(root.FindChildById(9), nullptr);
    graph.Redraw(); // no window: nothing drawn, the companion still redrawn
    EXPECT_EQ(companion.redraws, 1);

    static const double samples[] = {1.0, 2.0};
    graph.SetData(samples, 2);
    graph.SetYMaximum(8.0);
    cGTTrendGraph copy(2, 0, 0, 5, 5, nullptr);
    // The copy gives up its own size and null parent for those of the source. It refers to the
    // same companion object and does not make a second one. Its origin row, 200 - 1, fits the
    // height it took over.
    copy.CopyFrom(graph);
    EXPECT_EQ(copy.GetParent(), &root);
    EXPECT_EQ(copy.GetWidth(), 300);
    EXPECT_EQ(copy.GetSampleCount(), 2u);
    EXPECT_EQ(copy.GetYMaximum(), 8.0);
    EXPECT_EQ(copy.GetCompanion(), &companion);
    EXPECT_EQ(copy.GetOriginY(), 199);
}

} // namespace
