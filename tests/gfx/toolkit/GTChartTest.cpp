#include "support/gfx/toolkit/GraphToolkitTestSupport.h"

#include "gfx/toolkit/DivideTrendGraph.h"
#include "gfx/toolkit/GTLineChartPanel.h"
#include "gfx/toolkit/GTScaleBars.h"

#include <string>
#include <vector>

namespace {

using namespace lumidoc::gfx::test;

class ChartMouse : public cGTMouseListener {
public:
    void OnPointer(int32_t, int32_t, int32_t) override { ++calls; }
    int32_t calls = 0;
};

class GTChartTest : public ::testing::Test {};

// The labels of a right-aligned y bar ending at screen x right, one per
// centre row: the longest text that ends exactly there.
std::vector<std::string> RightAlignedLabels(int32_t right, const std::vector<int32_t>& rows, uint8_t colour)
{
    std::vector<std::string> labels;
    for (const int32_t row : rows) {
        std::string text;
        for (int32_t length = 12; length >= 1 && text.empty(); --length) {
            const int32_t start = right - length * kToolkitGlyphWidth;
            if (start < 0) {
                continue;
            }
            const std::string read = ToolkitScene::TextAt(start, row - kToolkitGlyphHeight / 2, colour);
            if (static_cast<int32_t>(read.size()) == length) {
                text = read;
            }
        }
        labels.push_back(text);
    }
    return labels;
}

TEST_F(GTChartTest, YScaleBarShowsDecadesAndNumbers)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        ToolkitScene::Root root;
        cGTYScaleBar bar(1, 100, 100, 80, 80, &root);
        bar.SetLabelMode(3);
        bar.SetYMinimum(0.001);
        bar.SetDivisions(4);
        bar.Redraw();
        EXPECT_EQ(RightAlignedLabels(180, {100, 120, 140, 160, 180}, kToolkitWhite),
                  (std::vector<std::string>{"1.0E-3", "1.0E-2", "1.0E-1", "1.0E+0", "1.0E+1"}));

        scene.Clear();
        bar.SetLabelMode(0);
        bar.SetYMinimum(0.0);
        bar.SetYMaximum(50.0);
        bar.SetDivisions(5);
        bar.SetDecimals(1);
        bar.SetDirection(0); // label 0 at the bottom
        bar.Redraw();
        EXPECT_EQ(RightAlignedLabels(180, {180, 164, 148, 132, 116, 100}, kToolkitWhite),
                  (std::vector<std::string>{"0.0", "10.0", "20.0", "30.0", "40.0", "50.0"}));

        bar.SetDivisions(0); // stored as 1: no division by zero
        EXPECT_EQ(bar.GetDivisions(), 1);
        scene.Clear();
        bar.Redraw();
        EXPECT_EQ(RightAlignedLabels(180, {180, 100}, kToolkitWhite), (std::vector<std::string>{"0.0", "50.0"}));
    });
}

TEST_F(GTChartTest, XScaleBarLabelsStepsAndListedPositions)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        ToolkitScene::Root root;
        cGTXScaleBar bar(1, 100, 300, 400, 20, &root);
        bar.SetXSpan(11);
        bar.SetLabelStep(5);
        static const char* const names[] = {"AA"};
        bar.SetLabelTexts(names, 1);
        bar.Redraw();
        // s = 0, 5, 10 at x 0, 200, 400, centred: "AA" from 92, "5" from 296, "10" from 492.
        EXPECT_EQ(ToolkitScene::TextAt(92, 300, kToolkitWhite), "AA");
        EXPECT_EQ(ToolkitScene::TextAt(296, 300, kToolkitWhite), "5");
        EXPECT_EQ(ToolkitScene::TextAt(492, 300, kToolkitWhite), "10");

        scene.Clear();
        bar.SetXSpan(1); // one sample: nothing, no division by zero
        bar.Redraw();
        EXPECT_EQ(ToolkitScene::Count(0, 280, 799, 340), 0);

        scene.Clear();
        bar.SetXSpan(11);
        bar.SetLabelMode(2);
        static const int32_t positions[] = {40, 900};
        bar.SetListedPositions(positions, 2);
        bar.Redraw();
        EXPECT_EQ(ToolkitScene::TextAt(132, 300, kToolkitWhite), "AA");
        EXPECT_EQ(ToolkitScene::TextAt(495, 300, kToolkitWhite), "2"); // clamped to 399

        scene.Clear();
        bar.SetLabelMode(0);
        bar.SetXMinimum(0.0);
        bar.SetXMaximum(4.0);
        bar.SetDivisions(2);
        bar.Redraw();
        EXPECT_EQ(ToolkitScene::TextAt(96, 300, kToolkitWhite), "0");
        EXPECT_EQ(ToolkitScene::TextAt(296, 300, kToolkitWhite), "2");
        bar.SetRoundedPositions(1);
        scene.Clear();
        bar.Redraw();
        EXPECT_EQ(ToolkitScene::TextAt(295, 300, kToolkitWhite), "2"); // on the grid line x 199
    });
}

TEST_F(GTChartTest, TheChartLaysOutItsParts)
{
    cGTContainer root(0, 0, 0, 800, 600, nullptr);
    cGTLineChartPanel chart(1, 10, 10, 400, 300, &root);
    EXPECT_EQ(chart.FindChildById(0), nullptr);
    EXPECT_EQ(chart.GetChild(0), nullptr);
    EXPECT_EQ(chart.GetGraph()->GetParent(), &chart);
    EXPECT_EQ(chart.GetXScaleBar()->GetRoundedPositions(), 1);
    cGTTrendGraph* graph = chart.GetGraph();
    cGTXScaleBar* x = chart.GetXScaleBar();
    cGTYScaleBar* y = chart.GetYScaleBar();
    // The x scale above the graph, the y scale on the left.
    EXPECT_EQ(graph->GetX(), 30);
    EXPECT_EQ(graph->GetY(), 20);
    EXPECT_EQ(graph->GetWidth(), 370);
    EXPECT_EQ(graph->GetHeight(), 280);
    EXPECT_EQ(x->GetX(), 30);
    EXPECT_EQ(x->GetY(), 0);
    EXPECT_EQ(x->GetHeight(), 20);
    EXPECT_EQ(y->GetX(), 0);
    EXPECT_EQ(y->GetY(), 20);
    EXPECT_EQ(y->GetWidth(), 30);
    EXPECT_EQ(graph->GetAbsoluteX(), 40);

    chart.SetXDirection(1);
    chart.SetYDirection(0);
    chart.Layout();
    EXPECT_EQ(graph->GetX(), 0);
    EXPECT_EQ(graph->GetY(), 0);
    EXPECT_EQ(y->GetX(), 370);
    EXPECT_EQ(x->GetY(), 280);
    EXPECT_EQ(x->GetDirection(), 1);
    EXPECT_EQ(graph->GetXDirection(), 1);
    EXPECT_EQ(y->GetDirection(), 0);

    chart.SetYScaleShown(0);
    chart.SetXScaleShown(0);
    chart.Layout();
    EXPECT_EQ(graph->GetWidth(), 400);
    EXPECT_EQ(graph->GetHeight(), 300);
}

TEST_F(GTChartTest, TheChartOffersEventsToItsPartsOnly)
{
    cGTContainer root(0, 0, 0, 800, 600, nullptr);
    cGTLineChartPanel chart(1, 0, 0, 400, 300, &root);
    ChartMouse panelMouse;
    ChartMouse graphMouse;
    ChartMouse xMouse;
    chart.SetMouseListener(&panelMouse);
    chart.SetPartMouseListener(&graphMouse, 2);
    chart.SetPartMouseListener(&xMouse, 1);
    chart.SetPartMouseListener(&xMouse, 7); // attaches nothing
    cGTComponent* taken = nullptr;
    GtPointerEvent onGraph{200, 200, 1, &taken};
    EXPECT_EQ(root.DispatchPointer(onGraph), 1);
    EXPECT_EQ(graphMouse.calls, 1);
    EXPECT_EQ(taken, chart.GetGraph());
    GtPointerEvent onXScale{200, 5, 1, &taken};
    EXPECT_EQ(chart.DispatchPointer(onXScale), 1);
    EXPECT_EQ(xMouse.calls, 1);
    GtPointerEvent onYScale{5, 200, 1, &taken};
    EXPECT_EQ(chart.DispatchPointer(onYScale), 0); // no listener there; the panel's own is not asked
    EXPECT_EQ(panelMouse.calls, 0);
}

TEST_F(GTChartTest, TheChartDrawsItsScalesAndGraph)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene&) {
        ToolkitScene::Root root;
        cGTLineChartPanel chart(1, 100, 100, 430, 220, &root);
        static std::vector<double> samples(50, 25.0);
        chart.SetXSpan(50);
        chart.SetData(samples.data(), 50);
        chart.SetYMinimum(0.0);
        chart.SetYMaximum(50.0);
        chart.SetYDivisions(2);
        chart.SetGridShown(0, 0);
        chart.SetXAxisMode(3); // no x labels over the first y label
        chart.Redraw();
        // Graph at (130, 120), 400 x 200, y downward: value 25 on graph row 100.
        EXPECT_EQ(ToolkitScene::CountColour(130, 220, 529, 220, kToolkitGreen), 400);
        // y labels 0, 25, 50 top to bottom, right-aligned at x 130.
        EXPECT_EQ(RightAlignedLabels(130, {120, 220, 320}, kToolkitWhite),
                  (std::vector<std::string>{"0", "25", "50"}));
    });
}

// A divide graph of 300 x 100 at (100, 100): rows are graph rows, y upward
// from the bottom-left pixel, grids hidden.
struct DivideScene {
    explicit DivideScene(cGTContainer* root) : graph(1, 100, 100, 300, 100, root)
    {
        graph.SetGridShown(0, 0);
        graph.SetOriginMode(1);
        graph.SetYDirection(0);
    }
    static int32_t Row(int32_t graphRow) { return 199 - graphRow; }
    CDivideTrendGraph graph;
};

TEST_F(GTChartTest, DividedTracesBridgeGapsAndStopAtBreaks)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        ToolkitScene::Root root;
        DivideScene divide(&root);
        static const double bridged[] = {10.0, kGtNoValue, kGtNoValue, 20.0};
        divide.graph.SetData(bridged, 4);
        divide.graph.Redraw();
        EXPECT_EQ(ToolkitScene::At(100, DivideScene::Row(10)), kToolkitGreen);
        EXPECT_EQ(ToolkitScene::At(103, DivideScene::Row(20)), kToolkitGreen);
        EXPECT_FALSE(ToolkitScene::RowsInColumn(101, kToolkitGreen).empty());
        EXPECT_EQ(ToolkitScene::Count(104, 100, 399, 199), 0);

        scene.Clear();
        static const double broken[] = {10.0, kGtBreakValue, 20.0};
        divide.graph.SetData(broken, 3);
        divide.graph.Redraw();
        EXPECT_EQ(ToolkitScene::Count(100, 100, 399, 199), 0);

        scene.Clear();
        static const double trailing[] = {10.0, kGtNoValue, kGtNoValue};
        divide.graph.SetData(trailing, 3);
        divide.graph.Redraw();
        EXPECT_EQ(ToolkitScene::Count(100, 100, 399, 199), 0);

        divide.graph.SetData(bridged, 4);
        divide.graph.SetEnabled(0);
        divide.graph.Redraw();
        EXPECT_EQ(ToolkitScene::Count(100, 100, 399, 199), 0);
    });
}

TEST_F(GTChartTest, AHighlightRangeWithoutSecondColourDrawsOnlyTheRange)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene&) {
        ToolkitScene::Root root;
        DivideScene divide(&root);
        static std::vector<double> rows(300, 40.0);
        divide.graph.SetData(rows.data(), 300);
        divide.graph.SetHighlightRange(100, 200);
        divide.graph.Redraw();
        const int32_t row = DivideScene::Row(40);
        EXPECT_EQ(ToolkitScene::CountColour(100, row, 198, row, kToolkitGreen), 0);
        EXPECT_EQ(ToolkitScene::CountColour(200, row, 300, row, kToolkitGreen), 101);
        EXPECT_EQ(ToolkitScene::CountColour(301, row, 399, row, kToolkitGreen), 0);

        uint32_t scheme[2] = {0x10003, 0x10009};
        divide.graph.SetColours(&scheme[0], &scheme[1]);
        divide.graph.Redraw();
        EXPECT_EQ(ToolkitScene::CountColour(100, row, 399, row, kToolkitRed), 101);
        EXPECT_EQ(ToolkitScene::CountColour(100, row, 399, row, 5), 199);
    });
}

TEST_F(GTChartTest, BandsColourTheTraceAndServiceModeMarksOddBands)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        ToolkitScene::Root root;
        DivideScene divide(&root);
        static const double rows[] = {10.0, 50.0};
        divide.graph.SetData(rows, 2);
        const int32_t boundary[] = {30};
        divide.graph.SetBands(boundary, 1);
        EXPECT_FALSE(AskGtServiceMode());
        divide.graph.Redraw();
        EXPECT_EQ(ToolkitScene::Count(100, 100, 101, 199), ToolkitScene::CountColour(100, 100, 101, 199, kToolkitGreen));

        scene.Clear();
        SetGtServiceModeQuery([] { return true; });
        divide.graph.Redraw();
        // Rows below 30 lie in band 1: orange; rows of at least 30 stay green.
        EXPECT_EQ(ToolkitScene::At(100, DivideScene::Row(10)), 198);
        EXPECT_EQ(ToolkitScene::At(101, DivideScene::Row(50)), kToolkitGreen);
        EXPECT_EQ(divide.graph.BandColour(5, 1), kGtColourOrange);
        divide.graph.SetHighlightRange(100, 200);
        EXPECT_EQ(divide.graph.BandColour(5, 1), kGtColourNone); // outside, second colour none
        EXPECT_EQ(divide.graph.BandColour(5, 0), kGtColourNone);
        EXPECT_EQ(divide.graph.BandColour(150, 1), kGtColourOrange);
        SetGtServiceModeQuery(nullptr);
        EXPECT_EQ(divide.graph.BandColour(150, 1), kGtColourGreen);

        // Six bands: the closing boundary 0 after the sixth takes the lowest rows.
        scene.Clear();
        divide.graph.SetHighlightRange(-1, -1);
        const int32_t six[] = {60, 50, 40, 30, 20, 10};
        divide.graph.SetBands(six, 6);
        static const double low[] = {2.0, 3.0};
        divide.graph.SetData(low, 2);
        divide.graph.Redraw();
        EXPECT_EQ(ToolkitScene::At(100, DivideScene::Row(2)), kToolkitGreen);
        divide.graph.SetBands(nullptr, 0);
        scene.Clear();
        divide.graph.Redraw();
        EXPECT_EQ(ToolkitScene::At(100, DivideScene::Row(2)), kToolkitGreen);
    });
}

} // namespace
