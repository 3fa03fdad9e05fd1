/*
 * Checks what the composer puts on the page for the trace section and the overview strip: frames,
 * visibility, scale text, and the record from which the graph is drawn. Each test sets display
 * values and switches, writes one section into a rectangle, and reads the result back from the
 * composer's components. Levels are in thousandths of a dB, and the graph shows eight divisions
 * down from the top level. A composer remembers which sections it has placed, so a test that
 * writes a section again first makes a new one. The parts of the trace section are placed together
 * or not at all.
 */
#include "support/report/compose/ComposeTraceSupport.h"

#include "params/areas/FileBaseGram.h"
#include "report/compose/PdfReportText.h"
#include "report/layout/Pdf10gGraphImage.h"
#include "report/layout/Pdf10gMarkerInfomation.h"
#include "trace/view/IWaveformOverview.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace lumidoc::report::test {
namespace {

using namespace PdfLayoutKey;

// The components that the trace section places as one unit; tests go through this list to show
// that they appear and vanish together.
constexpr int32_t kTraceSectionKeys[] = {kTraceCaption, kTraceGraph,   kMarkerInformation, kLevelScale,
                                         kDistancePerDivision, kLeftDistance, kRightDistance};

// An overview strip with chosen column levels and zoom window.
class TraceSectionOverview final : public IWaveformOverview {
public:
    void Initialise() override {}
    void Reset() override {}
    void Clear() override {}
    void CopyFrom(const IWaveformOverview*) override {}
    bool HasCursor() const override { return false; }
    int32_t GetCursorColumn() override { return -1; }
    int32_t GetFirstDataColumn() override { return 0; }
    int32_t GetLastDataColumn() override { return static_cast<int32_t>(levels.size()) - 1; }
    int32_t GetZoomBoxStartColumn() override { return zoomFirst; }
    int32_t GetZoomBoxEndColumn() override { return zoomLast; }
    // Copies at most count levels and reports the number really copied, so a destination shorter
    // or longer than the strip is handled alike.
    bool ComputeColumns(int32_t* dst, int32_t count, int32_t* copied) override
    {
        const int32_t n = std::min(count, static_cast<int32_t>(levels.size()));
        std::copy_n(levels.begin(), n, dst);
        *copied = n;
        return true;
    }
    bool ShiftAcquisitionOffset(int32_t) override { return false; }
    bool CentreAcquisitionOnCursor(int32_t) override { return false; }
    int32_t FindColumnOfPoint(int32_t) override { return -1; }

    std::vector<int32_t> levels = std::vector<int32_t>(120, 35000);
    // The zoom box covers the whole strip by default. Both ends are inclusive, as 0 to 119 are the
    // indexes of the 120 levels.
    int32_t zoomFirst = 0;
    int32_t zoomLast = 119;
};

class TraceSectionTest : public ComposeTest {
protected:
    void SetUp() override
    {
        ComposeTest::SetUp();
        CFileBaseGram& file = *gram_->GetFileGram();
        file.SetReportWave(1);
        file.SetReportEventList(1);
        file.SetFunction71(1);
        file.SetFunction73(1);
        file.SetReportOverview(1);
        // With 1000 per division the eight divisions span 8000, so the graph shows levels from
        // 32000 up to 40000.
        gram_->GetDisplayGram()->SetDecibelUpper(40000);
        gram_->GetDisplayGram()->SetDivideDecibel(1000);
        gram_->GetDisplayGram()->SetDigitDistance(2);
        Display().distanceLeft = 0;
        Display().distancePerDivision = 100000;
        Display().distanceRight = 1000000;
        LoadComposeTrace(viewer_, {8000, 12000});
        viewer_.GetSystemInformation()->SetFileName("A001.SOR");
    }

    void WriteTrace(float left, float bottom, float right, float top)
    {
        composer_->WriteTraceSection(gram_.get(), &FirstPage(), FirstTable(), left, bottom, right, top);
    }
    void WriteTraceOnCursor()
    {
        const Pdf10gRect c = Cursor(FirstPage());
        WriteTrace(c.left, c.bottom, c.right, c.top);
    }

    template <typename T>
    T* Component(int32_t key)
    {
        return composer_->Component<T>(0, key);
    }
    Pdf10gRect FrameOf(int32_t key)
    {
        Pdf10gRect frame;
        composer_->Component<CPdf10gComponent>(0, key)->GetFrame(frame);
        return frame;
    }
    // Returns the record of the current composer: after composer_ is replaced, the same call reads
    // the new graph.
    const PdfTraceGraphData& Graph() { return Component<CPdf10gGraphImage>(kTraceGraph)->GetGraphData(); }
    std::string TextOf(int32_t key) { return Component<CPdf10gText>(key)->GetText(); }
};

TEST_F(TraceSectionTest, OneTraceReportPlacesA360By200GraphUnderItsCaption)
{
    const Pdf10gRect c = Cursor(FirstPage());
    WriteTrace(c.left, c.bottom, c.right, c.top);

    const Pdf10gRect caption = FrameOf(kTraceCaption);
    const Pdf10gRect graph = FrameOf(kTraceGraph);
    EXPECT_FLOAT_EQ(caption.left, c.left + 10.0F);
    EXPECT_FLOAT_EQ(caption.right - caption.left, 360.0F);
    // The caption stands 4 points above the top of the rectangle, and the graph starts exactly
    // where the caption ends.
    EXPECT_FLOAT_EQ(caption.top, c.top + 4.0F);
    EXPECT_FLOAT_EQ(graph.left, c.left + 10.0F);
    EXPECT_FLOAT_EQ(graph.right - graph.left, 360.0F);
    EXPECT_FLOAT_EQ(graph.top - graph.bottom, 200.0F);
    EXPECT_FLOAT_EQ(graph.top, caption.bottom);
    EXPECT_EQ(TextOf(kTraceCaption), "File Name : A001.SOR");
    EXPECT_EQ(Graph().smallFont, 0);
    EXPECT_EQ(Graph().pointCount, 800);
    EXPECT_EQ(Graph().showGrid, 1);
    EXPECT_EQ(Graph().levelTop, 40000);
    for (const int32_t key : kTraceSectionKeys) {
        EXPECT_TRUE(composer_->IsSectionPlaced(key)) << key;
        EXPECT_TRUE(composer_->Component<CPdf10gComponent>(0, key)->IsVisible()) << key;
    }
}

TEST_F(TraceSectionTest, TwoTraceReportNarrowsTheGraphToItsRectangle)
{
    // The first pass of a two-trace report has to leave room for the second trace, so the
    // rectangle is only 250 points wide. The graph shrinks to 230 by 135 points and changes to the
    // small font.
    composer_->pass_ = ReportPass::kFirstOfTwo;
    const Pdf10gRect c = Cursor(FirstPage());
    WriteTrace(c.left, c.bottom, c.left + 250.0F, c.top);

    const Pdf10gRect graph = FrameOf(kTraceGraph);
    EXPECT_FLOAT_EQ(graph.right - graph.left, 230.0F);
    EXPECT_FLOAT_EQ(graph.top - graph.bottom, 135.0F);
    EXPECT_EQ(Graph().smallFont, 1);
}

TEST_F(TraceSectionTest, LevelScaleTextFollowsTheLevelPerDivision)
{
    struct Case {
        uint16_t perDivision;
        const char* text;
    };
    for (const Case c : {Case{5000, "5dB/div"}, Case{2500, "2.5dB/div"}, Case{250, "0.25dB/div"},
                         Case{500, "0.5dB/div"}}) {
        // A new composer for each case, as the one before has already placed its trace section.
        composer_ = std::make_unique<ComposerProbe>();
        gram_->GetDisplayGram()->SetDivideDecibel(c.perDivision);
        WriteTraceOnCursor();
        EXPECT_EQ(TextOf(kLevelScale), c.text);
        EXPECT_EQ(Graph().levelPerDivision, c.perDivision);
    }
}

// In the PC shell's report runs the window is fitted to the fibre from the
// launch to the end event, whatever the view holds: the fibre's levels there
// lie inside it and span at least half of it; the scale text and the
// overview's highlight follow it. The launch at point 2000 and the end
// event at 12000 leave the levels before and after out.
TEST_F(TraceSectionTest, ReportRunsFitTheLevelWindowToTheFibre)
{
    // Selects the kind of report run in which the level window is fitted instead of taken from the
    // display settings.
    gram_->GetFileGram()->SetFunction23(14);
    gram_->GetDisplayGram()->SetDecibelUpper(65000);
    // Eight divisions of 7500 make a window of 60000, wide enough that a fitted one has to come
    // out narrower.
    gram_->GetDisplayGram()->SetDivideDecibel(7500);
    LoadComposeTrace(viewer_, {2000, 6000, 12000});
    ASSERT_TRUE(viewer_.events.SetReferencePoint(2000));
    ASSERT_TRUE(viewer_.events.SetReferenceEventInUse(true));
    WriteTraceOnCursor();
    const uint16_t* points = viewer_.waveform->GetDataPoints();
    // The end of the range is one past point 12000, so that the end event's own level is included.
    const auto [lowest, highest] = std::minmax_element(points + 2000, points + 12001);
    const PdfTraceGraphData& graph = Graph();
    const int32_t bottom = graph.levelTop - 8 * graph.levelPerDivision;
    EXPECT_GE(graph.levelTop, *highest);
    EXPECT_LE(bottom, *lowest);
    // The fibre's span must fill at least half of the window: with 2500 per division the window is
    // 20000, and the span has to be 10000 or more.
    EXPECT_GE(2 * (*highest - *lowest), 8 * graph.levelPerDivision);
    EXPECT_LT(graph.levelPerDivision, 7500);
    char text[32];
    FormatDbPerDivision(graph.levelPerDivision, text, sizeof text);
    // The expected text is built from the fitted value, not from the 7500 set above, so a scale
    // text still taken from the display settings fails here.
    EXPECT_EQ(TextOf(kLevelScale), text);
}

TEST_F(TraceSectionTest, LevelsAreScaledFromTheBottomWithMinusOneKept)
{
    // 40 dB at the top, 8 dB over the graph: the far part of the fibre shown
    // lies below the scale, and the view runs past the trace's end.
    ASSERT_TRUE(viewer_.SetStartPoint(20000));
    WriteTraceOnCursor();
    const Pdf10gRect graph = FrameOf(kTraceGraph);
    // Points per thousandth of a dB: a graph 200 points high over 8000 gives 0.025, so a level of
    // 36000, which is 4000 above the bottom, is stored as 100.
    const float scale = (graph.top - graph.bottom) / 8000.0F;
    int32_t missing = 0;
    int32_t below = 0;
    for (int32_t c = 0; c < Graph().pointCount; ++c) {
        const int32_t level = viewer_.GetColumnLevel(c);
        const float stored = Graph().levels[c];
        // This has to be tested before the comparison with 32000, as -1 is also below it. A column
        // without data keeps -1, while a real level under the scale is held at 0.
        if (level == -1) {
            ++missing;
            ASSERT_EQ(stored, -1.0F) << c;
        } else if (level < 32000) {
            ++below;
            ASSERT_EQ(stored, 0.0F) << c;
        } else {
            ASSERT_NEAR(stored, static_cast<float>(level - 32000) * scale, 1e-3) << c;
        }
    }
    // Both special cases must really occur in this view, or the loop above would have proved
    // nothing about them.
    EXPECT_GT(below, 0);
    EXPECT_GT(missing, 0);
    // A level exactly 3 dB below the scale lands on the bottom edge too.
    gram_->GetDisplayGram()->SetDecibelUpper(viewer_.GetColumnLevel(10) + 3000 + 8000);
    composer_ = std::make_unique<ComposerProbe>();
    WriteTraceOnCursor();
    EXPECT_EQ(Graph().levels[10], 0.0F);
}

TEST_F(TraceSectionTest, EventListAndMapOffDropTheEventAndStartMarks)
{
    ASSERT_TRUE(viewer_.events.SetStartPoint(6000));
    ASSERT_TRUE(viewer_.events.SetStartPointInUse(true));
    WriteTraceOnCursor();
    EXPECT_GT(Graph().eventPoints[0], 0);
    EXPECT_GE(Graph().startPoint, 0);
    // Copied before the composer is replaced, because Graph() will then read the record of the new
    // one.
    std::vector<float> levels(Graph().levels, Graph().levels + 800);

    composer_ = std::make_unique<ComposerProbe>();
    gram_->GetFileGram()->SetReportEventList(0);
    gram_->GetFileGram()->SetFunction71(0);
    WriteTraceOnCursor();
    for (const int32_t point : Graph().eventPoints) {
        // With both switches off the event entries are all 0 and not -1, so there is no end mark
        // in the list either.
        ASSERT_EQ(point, 0);
    }
    EXPECT_EQ(Graph().startPoint, -1);
    EXPECT_EQ(std::vector<float>(Graph().levels, Graph().levels + 800), levels);
}

TEST_F(TraceSectionTest, AReferenceIsMarkedRAndDropsTheStartMark)
{
    ASSERT_TRUE(viewer_.events.SetReferencePoint(4000));
    ASSERT_TRUE(viewer_.events.SetReferenceEventInUse(true));
    ASSERT_TRUE(viewer_.events.HasReferenceEvent());
    WriteTraceOnCursor();
    // The expected column is worked out from the marker that the reference item holds, not from
    // the 4000 passed in above.
    const int32_t point = viewer_.events.GetReferenceItem()->GetMarker()->GetMarkerPoint(3);
    EXPECT_EQ(Graph().referencePoint, ComposeColumnOf(viewer_, point));
    EXPECT_GE(Graph().referencePoint, 0);
    EXPECT_EQ(Graph().startPoint, -1);
}

TEST_F(TraceSectionTest, FailedEventsAreDrawnFlagged)
{
    ComposeMergedQueries queries;
    queries.failedReturn = {1};
    SetReportAnalysisQueries(&queries);
    WriteTraceOnCursor();
    // Despite its name the array is a flag for each event that is 1 when the event is within its
    // limits and 0 when it failed; only index 1 is on the failed list.
    EXPECT_EQ(Graph().eventNormal[0], 1);
    EXPECT_EQ(Graph().eventNormal[1], 0);
}

TEST_F(TraceSectionTest, MarkerInformationRowsCarryTheirUnits)
{
    // Readings do not go to the rows in index order: reading 0 fills row 6, reading 1 row 7 and
    // reading 3 row 1.
    Analysis().markerReadings[0] = 1234;  // 66, splice loss
    Analysis().markerReadings[1] = 45000; // 67, return loss
    Analysis().markerReadings[3] = 150000; // 69, left distance
    WriteTraceOnCursor();
    auto* marker = Component<CPdf10gMarkerInfomation>(kMarkerInformation);
    // Cells are addressed by a base key for label, value or unit plus the row number. The cast
    // relies on each cell asked for being a text component.
    const auto cell = [marker](int32_t key) {
        return std::string(dynamic_cast<CPdf10gText*>(marker->GetChildByKey(key))->GetText());
    };
    EXPECT_EQ(cell(CPdf10gMarkerInfomation::kLabelKey + 6), "SL");
    EXPECT_EQ(cell(CPdf10gMarkerInfomation::kLabelKey + 7), "RL");
    EXPECT_EQ(cell(CPdf10gMarkerInfomation::kUnitKey + 6), "dB");
    EXPECT_EQ(cell(CPdf10gMarkerInfomation::kUnitKey + 1), "km");
    EXPECT_EQ(cell(CPdf10gMarkerInfomation::kUnitKey + 2), "dB/km");
    char expected[64] = {};
    FormatDistanceFixed(150000, expected, sizeof expected);
    EXPECT_EQ(cell(CPdf10gMarkerInfomation::kValueKey + 1), expected);
    FormatLimitFixed(45000, expected, sizeof expected);
    EXPECT_EQ(cell(CPdf10gMarkerInfomation::kValueKey + 7), expected);
    EXPECT_TRUE(marker->IsRowShown(6));
}

TEST_F(TraceSectionTest, MarkerInformationOffLeavesThePanelEmptyAndTheSectionPlaced)
{
    gram_->GetFileGram()->SetFunction73(0);
    // A reading is there to be shown, so the empty rows can only come from the switch.
    Analysis().markerReadings[0] = 1234;
    WriteTraceOnCursor();
    auto* marker = Component<CPdf10gMarkerInfomation>(kMarkerInformation);
    for (int32_t row = 0; row < CPdf10gMarkerInfomation::kRows; ++row) {
        EXPECT_FALSE(marker->IsRowShown(row)) << row;
    }
    for (const int32_t key : kTraceSectionKeys) {
        EXPECT_TRUE(composer_->IsSectionPlaced(key)) << key;
    }
}

TEST_F(TraceSectionTest, ASectionThatDoesNotFitIsHiddenWholeAndStaysUnplaced)
{
    CPdf10gPage& page = FirstPage();
    // The page is only 126 points high, less than the 200 points of the graph alone. The caption
    // would still fit, yet it must not be left standing without its graph.
    page.SetFrame(15.0F, 700.0F, 580.0F, 826.0F);
    WriteTrace(20.0F, 705.0F, 570.0F, 820.0F);
    for (const int32_t key : kTraceSectionKeys) {
        EXPECT_FALSE(composer_->IsSectionPlaced(key)) << key;
        EXPECT_FALSE(composer_->Component<CPdf10gComponent>(0, key)->IsVisible()) << key;
    }
}

TEST_F(TraceSectionTest, NothingIsWrittenOnAFullPageOrAnEmptyRectangle)
{
    // This rectangle measures 300 by 300 points; the left edge of 0 is what sets it apart from the
    // rectangles that are accepted.
    WriteTrace(0.0F, 100.0F, 300.0F, 400.0F);
    EXPECT_FALSE(composer_->IsSectionPlaced(kTraceGraph));
    // The first call has placed nothing, so the same composer can be used again. The rectangle is
    // now a good one, which leaves the cleared flag as the only reason to write nothing.
    FirstPage().SetFitFlag(false);
    WriteTraceOnCursor();
    EXPECT_FALSE(composer_->IsSectionPlaced(kTraceGraph));
}

class OverviewSectionTest : public TraceSectionTest {
protected:
    void SetUp() override
    {
        TraceSectionTest::SetUp();
        viewer_.SetWaveformOverview(&overview);
    }
    void TearDown() override
    {
        // The viewer belongs to the base fixture and holds only a pointer to the strip, a member
        // of this class that is destroyed first. It has to be detached before the base is torn
        // down.
        viewer_.SetWaveformOverview(nullptr);
        TraceSectionTest::TearDown();
    }
    // A 120-point wide, 70-point high overview: one point per column and per dB.
    void WriteOverview()
    {
        composer_->WriteOverviewSection(gram_.get(), &FirstPage(), FirstTable(), 100.0F, 400.0F, 220.0F, 470.0F);
    }
    const PdfTraceGraphData& Record() { return Component<CPdf10gGraphImage>(kOverviewGraph)->GetGraphData(); }

    TraceSectionOverview overview;
};

TEST_F(OverviewSectionTest, HighlightStandsBelowTheTopByTheGapAndIsTheScaleHigh)
{
    gram_->GetDisplayGram()->SetDecibelUpper(30000);
    gram_->GetDisplayGram()->SetDivideDecibel(5000);
    // Columns 10 to 29 include both ends, so the highlight runs from 110 to 130 points, one column
    // further than the last index.
    overview.zoomFirst = 10;
    overview.zoomLast = 29;
    overview.levels[3] = -1;
    // Negative values are passed on as they are: -20 stays -20 and is not divided by 1000 to
    // become -0.02. The trace section differs here, as it raises a level below its scale to 0.
    overview.levels[4] = -20;
    WriteOverview();
    const PdfTraceGraphData& record = Record();
    EXPECT_EQ(record.showHighlight, 1);
    EXPECT_EQ(record.showGrid, 0);
    EXPECT_EQ(record.eventPoints[0], -1);
    EXPECT_EQ(record.pointCount, 120);
    // The strip is 70 dB high and the window's top is at 30 dB, so the highlight starts 40 points
    // below the strip's top edge.
    EXPECT_NEAR(record.highlight[3], 470.0F - 40.0F, 1e-3);
    // Eight divisions of 5 dB give 40 points, and the stored height is one thousandth of a dB
    // more. The tolerance is the same thousandth.
    EXPECT_NEAR(record.highlight[3] - record.highlight[1], 40.001F, 1e-3);
    EXPECT_NEAR(record.highlight[0], 110.0F, 1e-3);
    EXPECT_NEAR(record.highlight[2], 130.0F, 1e-3);
    EXPECT_NEAR(record.levels[0], 35.0F, 1e-3);
    EXPECT_EQ(record.levels[3], -1.0F);
    EXPECT_EQ(record.levels[4], -20.0F);
    EXPECT_TRUE(composer_->IsSectionPlaced(kOverviewGraph));
}

TEST_F(OverviewSectionTest, ZoomLimitsHoldTheHighlightInsideTheStrip)
{
    struct Case {
        int32_t first;
        int32_t last;
        int32_t levelTop;
        float left;
        float right;
        float top;
    };
    // A start of -5 is held at column 0. An end before the start, 10 and 5, still gives one
    // column, from 110 to 111. A top level of 75 dB lies above the 70 dB strip, so the highlight
    // stops at the strip's edge of 470.
    for (const Case c : {Case{-5, 9, 30000, 100.0F, 110.0F, 430.0F}, Case{10, 5, 30000, 110.0F, 111.0F, 430.0F},
                         Case{0, 9, 75000, 100.0F, 110.0F, 470.0F}}) {
        composer_ = std::make_unique<ComposerProbe>();
        gram_->GetDisplayGram()->SetDecibelUpper(c.levelTop);
        overview.zoomFirst = c.first;
        overview.zoomLast = c.last;
        WriteOverview();
        EXPECT_NEAR(Record().highlight[0], c.left, 1e-3) << c.first;
        EXPECT_NEAR(Record().highlight[2], c.right, 1e-3) << c.first;
        EXPECT_NEAR(Record().highlight[3], c.top, 1e-3) << c.first;
    }
}

TEST_F(OverviewSectionTest, AnOverviewThatDoesNotFitIsHiddenAndUnplaced)
{
    FirstPage().SetFrame(15.0F, 780.0F, 580.0F, 826.0F);
    // The rectangle reaches down to 700 while the page ends at 780, so the strip would stick out
    // at the bottom.
    composer_->WriteOverviewSection(gram_.get(), &FirstPage(), FirstTable(), 100.0F, 700.0F, 220.0F, 800.0F);
    EXPECT_FALSE(Component<CPdf10gGraphImage>(kOverviewGraph)->IsVisible());
    EXPECT_FALSE(composer_->IsSectionPlaced(kOverviewGraph));
}

} // namespace
} // namespace lumidoc::report::test
