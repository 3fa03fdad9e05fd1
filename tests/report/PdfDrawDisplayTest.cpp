#include "support/report/PdfTestSupport.h"

#include "report/draw/PdfDrawDisplay.h"
#include "report/draw/PdfTraceGraphData.h"
#include "report/pdf/PdfFile.h"
#include "report/pdf/PdfFontCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace lumidoc::report::test {
namespace {

// The graph's rectangle: left 50, bottom 400, right 550, top 600.
constexpr float kGraphLeft = 50.0F;
constexpr float kGraphBottom = 400.0F;
constexpr float kGraphWidth = 500.0F;
constexpr float kGraphHeight = 200.0F;
constexpr double kGraphTop = kGraphBottom + kGraphHeight;

class PdfDrawDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPdfFontCode(0);
        data_ = std::make_unique<PdfTraceGraphData>();
        std::fill(std::begin(data_->eventPoints), std::end(data_->eventPoints), -1);
        std::fill(std::begin(data_->cursorPoints), std::end(data_->cursorPoints), -1);
    }

    // The grid with its scale labels, the left edge at `start` and the level
    // scale as given.
    void ShowScales(int32_t start, int32_t levelTop, int32_t levelPerDivision)
    {
        data_->showGrid = 1;
        data_->showScaleLabels = 1;
        data_->distanceStart = start;
        data_->levelTop = levelTop;
        data_->levelPerDivision = levelPerDivision;
    }

    // Draws the graph into a new document and saves it; returns the path.
    std::string Draw(const char* name = "graph.pdf")
    {
        CPdfFile file;
        CPdfDrawDisplay graph(&file);
        graph.SetRect(kGraphLeft, kGraphBottom, kGraphWidth, kGraphHeight);
        graph.SetData(data_.get());
        graph.Paint();
        const std::string path = folder_.Path(name);
        EXPECT_EQ(file.SaveToFile(path.c_str()), 0u);
        content_ = PageContent(path);
        ops_ = ParseContent(content_);
        return path;
    }

    // Segments stroked with the given line width.
    std::vector<Segment> SegmentsOfWidth(double width) const
    {
        std::vector<Segment> found;
        double current = 1.0;
        double x = 0;
        double y = 0;
        for (const ContentOp& op : ops_) {
            if (op.op == "w") {
                current = op.numbers[0];
            } else if (op.op == "m") {
                x = op.numbers[0];
                y = op.numbers[1];
            } else if (op.op == "l" && std::abs(current - width) < 1e-6) {
                found.push_back(Segment{x, y, op.numbers[0], op.numbers[1]});
            }
        }
        return found;
    }

    static void ExpectSegment(const Segment& actual, const Segment& expected)
    {
        EXPECT_NEAR(actual.x0, expected.x0, 1e-3);
        EXPECT_NEAR(actual.y0, expected.y0, 1e-3);
        EXPECT_NEAR(actual.x1, expected.x1, 1e-3);
        EXPECT_NEAR(actual.y1, expected.y1, 1e-3);
    }

    TempFolder folder_;
    std::unique_ptr<PdfTraceGraphData> data_;
    std::string content_;
    std::vector<ContentOp> ops_;
};

struct LabelCase {
    int32_t distancePerDivision;
    const char* labels[4];
};

TEST_F(PdfDrawDisplayTest, DistanceLabelsTakeTheirFormatFromTheAxisSpan)
{
    const LabelCase cases[] = {
        {100, {"0.0020", "0.0040", "0.0060", "0.0080"}},     // span 0.01
        {1000, {"0.020", "0.040", "0.060", "0.080"}},         // span 0.1
        {10000000, {"200", "400", "600", "800"}},             // span 1000
        {20000000, {"400.000000", "800.000000", "1200.000000", "1600.000000"}},
    };
    for (const LabelCase& c : cases) {
        data_->showGrid = 1;
        data_->showScaleLabels = 1;
        data_->distancePerDivision = c.distancePerDivision;
        data_->levelTop = 0;
        data_->levelPerDivision = 5000;
        const std::string path = Draw();
        std::vector<std::string> distances;
        for (const ShownText& shown : ShownTexts(ops_)) {
            if (shown.y == kGraphBottom + 3.0) {
                distances.push_back(shown.text);
            }
        }
        ASSERT_EQ(distances.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(distances[i], c.labels[i]);
        }
        LUMIDOC_SKIP_WITHOUT("pdftotext");
        const std::vector<Word> words = Words(path);
        for (int i = 0; i < 4; ++i) {
            const Word* word = FindWord(words, c.labels[i]);
            ASSERT_NE(word, nullptr) << c.labels[i];
            // Longer labels start 6 points left of their grid line.
            EXPECT_NEAR(word->left, kGraphLeft + (2 * i + 2) * kGraphWidth / 10 - 6.0, 0.5) << c.labels[i];
        }
    }
}

// A left edge off the whole divisions (a reference 0.547 km right of the
// trace's start): the lines fall on whole divisions of the axis and every
// second one states its value, so no label is rounded away from its line.
TEST_F(PdfDrawDisplayTest, DistanceLabelsStateTheValuesOfTheirLines)
{
    ShowScales(-54708, 56250, 1250);
    data_->distancePerDivision = 60000;
    const std::string path = Draw();
    // Ten vertical lines (0 to 5.4 km) and seven horizontal ones.
    const std::vector<Segment> grid = SegmentsOfWidth(0.25);
    ASSERT_EQ(grid.size(), 17u);
    for (int k = 0; k < 10; ++k) {
        EXPECT_NEAR(grid[k].x0, kGraphLeft + (k * 0.6 + 0.54708) / 6.0 * kGraphWidth, 1e-3) << k;
    }
    std::vector<ShownText> distances;
    std::vector<std::string> levels;
    for (const ShownText& shown : ShownTexts(ops_)) {
        if (shown.y == kGraphBottom + 3.0) {
            distances.push_back(shown);
        } else {
            levels.push_back(shown.text);
        }
    }
    const char* const expected[] = {"0.0", "1.2", "2.4", "3.6", "4.8"};
    ASSERT_EQ(distances.size(), std::size(expected));
    for (size_t i = 0; i < distances.size(); ++i) {
        EXPECT_EQ(distances[i].text, expected[i]);
        const double line = kGraphLeft + (std::stod(expected[i]) + 0.54708) / 6.0 * kGraphWidth;
        EXPECT_NEAR(distances[i].x, line - 6.0, 1e-3) << expected[i];
    }
    // 1.25 dB a division: two decimals state the levels.
    EXPECT_EQ(levels, (std::vector<std::string>{"48.75", "51.25", "53.75"}));
}

TEST_F(PdfDrawDisplayTest, LevelLabelsAndTheGridLines)
{
    data_->showGrid = 1;
    data_->showScaleLabels = 1;
    data_->distancePerDivision = 100000;
    data_->levelTop = 5000;
    data_->levelPerDivision = 5000;
    Draw();
    EXPECT_NE(content_.find("[3 ] 1 d"), std::string::npos);
    EXPECT_EQ(SegmentsOfWidth(0.25).size(), 16u); // 9 vertical and 7 horizontal lines
    std::vector<ShownText> levels;
    for (const ShownText& shown : ShownTexts(ops_)) {
        if (shown.x == kGraphLeft + 2.0) {
            levels.push_back(shown);
        }
    }
    ASSERT_EQ(levels.size(), 3u);
    const char* const expected[] = {"-25.0", "-15.0", "-5.0"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(levels[k].text, expected[k]);
        EXPECT_DOUBLE_EQ(levels[k].y, kGraphBottom + 50.0 * (k + 1) - 2.5);
        EXPECT_EQ(levels[k].size, 7.0);
        EXPECT_NEAR(levels[k].blue, 0.6, 1e-6);
    }
}

TEST_F(PdfDrawDisplayTest, NoGridMeansNoLabels)
{
    data_->showGrid = 0;
    data_->showScaleLabels = 1;
    data_->distancePerDivision = 100;
    Draw();
    EXPECT_TRUE(ShownTexts(ops_).empty());
    EXPECT_EQ(content_.find("[3 ] 1 d"), std::string::npos);
    // The frame alone.
    const std::vector<ContentOp> rects = OpsNamed(ops_, "re");
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].numbers, (std::vector<double>{kGraphLeft, kGraphBottom, kGraphWidth, kGraphHeight}));
}

TEST_F(PdfDrawDisplayTest, TraceIsClippedToTheFrameAndBridgesGaps)
{
    // Ten points, 50 points apart; -1 is "no value".
    const float levels[] = {-1.0F, -1.0F, 100.0F, 250.0F, 300.0F, -1.0F, -1.0F, -50.0F, -80.0F, 150.0F};
    std::copy(std::begin(levels), std::end(levels), data_->levels);
    data_->pointCount = 10;
    Draw();
    const std::vector<Segment> trace = SegmentsOfWidth(0.2);
    ASSERT_EQ(trace.size(), 3u);
    // The first valid point at its own place, up to where the line leaves
    // the top; nothing along the top edge.
    ExpectSegment(trace[0], {150, 500, 150 + 50.0 * 100 / 150, kGraphTop});
    // Over the gap: from where it comes back under the top to where it
    // leaves at the bottom; nothing along the bottom edge.
    ExpectSegment(trace[1], {250 + 150.0 * 100 / 350, kGraphTop, 250 + 150.0 * 300 / 350, kGraphBottom});
    ExpectSegment(trace[2], {450 + 50.0 * 80 / 230, kGraphBottom, 500, 550});
}

TEST_F(PdfDrawDisplayTest, SegmentFromAboveTheTopToBelowTheBottomKeepsItsPartInside)
{
    data_->levels[0] = 300.0F;
    data_->levels[1] = -50.0F;
    data_->pointCount = 2;
    Draw();
    const std::vector<Segment> trace = SegmentsOfWidth(0.2);
    ASSERT_EQ(trace.size(), 1u);
    ExpectSegment(trace[0], {kGraphLeft + 250.0 * 100 / 350, kGraphTop, kGraphLeft + 250.0 * 300 / 350, kGraphBottom});
}

TEST_F(PdfDrawDisplayTest, EventMarksAreNumberedAndFlaggedOnesAreRed)
{
    data_->pointCount = 100;
    std::fill(data_->levels, data_->levels + 100, 100.0F);
    const int32_t events[] = {11, 41, 81};
    std::copy(std::begin(events), std::end(events), data_->eventPoints);
    data_->eventNormal[0] = 1;
    data_->eventNormal[1] = 0;
    data_->eventNormal[2] = 1;
    const std::string path = Draw();
    const std::vector<ShownText> shown = ShownTexts(ops_);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "1");
    EXPECT_EQ(shown[1].text, "*2");
    EXPECT_EQ(shown[2].text, "E");
    EXPECT_EQ(shown[0].red, 0.0);
    EXPECT_EQ(shown[1].red, 1.0);
    EXPECT_EQ(shown[2].red, 0.0);
    EXPECT_NE(content_.find("1 0 0 RG"), std::string::npos);
    // Point 10 of 100 at x = 100; a two-character label starts 6 points left of it.
    EXPECT_NEAR(shown[1].x, kGraphLeft + 40 * 5.0 - 6.0, 1e-3);
    EXPECT_NEAR(shown[0].x, kGraphLeft + 10 * 5.0 - 3.0, 1e-3);
    EXPECT_EQ(shown[0].size, 10.0);
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(path);
    for (const char* label : {"1", "*2", "E"}) {
        EXPECT_NE(FindWord(words, label), nullptr) << label;
    }
}

// 37 events a few points apart and the "R" at the left edge: every label is
// written (a crowded one in the next free row beside its mark), inside the
// frame and never on another or on the scale labels.
TEST_F(PdfDrawDisplayTest, CrowdedLabelsAreAllPlacedInsideTheFrame)
{
    data_->pointCount = 800;
    std::fill(data_->levels, data_->levels + 800, 100.0F);
    data_->showGrid = 1;
    data_->showScaleLabels = 1;
    data_->distancePerDivision = 100000;
    data_->levelTop = 20000;
    data_->levelPerDivision = 2500;
    data_->levels[0] = 150.0F; // "1" at the left edge, level with a level label
    constexpr int kEvents = 37;
    for (int k = 0; k < kEvents; ++k) {
        data_->eventPoints[k] = 1 + k * 6;
        data_->eventNormal[k] = 1;
    }
    data_->referencePoint = 0;
    const std::string path = Draw();
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(path);
    ASSERT_NE(FindWord(words, "E"), nullptr);
    ASSERT_NE(FindWord(words, "R"), nullptr);
    int numbers = 0;
    for (const Word& word : words) {
        numbers += std::all_of(word.text.begin(), word.text.end(), [](char c) { return std::isdigit(c) != 0; }) ? 1 : 0;
        EXPECT_GE(word.left, kGraphLeft) << word.text;
        EXPECT_LE(word.right, kGraphLeft + kGraphWidth) << word.text;
        EXPECT_GE(word.bottom, kGraphBottom) << word.text;
        EXPECT_LE(word.top, kGraphTop) << word.text;
        for (const Word& other : words) {
            if (&other == &word) {
                continue;
            }
            const bool apart = word.right <= other.left || other.right <= word.left || word.top <= other.bottom ||
                               other.top <= word.bottom;
            EXPECT_TRUE(apart) << word.text << " on " << other.text;
        }
    }
    EXPECT_EQ(numbers, kEvents - 1); // every event's number; the last is "E"
    // Each label stands beside its own mark: a two-digit label starts 6
    // points left of it (one of the first ten 3 points), moved only as far
    // as the frame needs.
    for (int k = 0; k + 1 < kEvents; ++k) {
        const Word* label = FindWord(words, std::to_string(k + 1));
        ASSERT_NE(label, nullptr) << k + 1;
        const double x = kGraphLeft + k * 6 * kGraphWidth / 800.0;
        EXPECT_NEAR(label->left, std::max(x - (k + 1 >= 10 ? 6.0 : 3.0), kGraphLeft + 1.0), 0.5) << k + 1;
    }
}

// A window fitted to a fibre (its edges at -0.18672 and 4.01328 km, apart
// by no whole number of divisions) with its grid every 0.5 km: the lines
// stand on the multiples of 0.5 km inside it, every second labelled; with a
// 2 km grid (three lines) every line is labelled.
TEST_F(PdfDrawDisplayTest, AFittedWindowHasItsGridOnRoundDistances)
{
    ShowScales(-18672, 56250, 1250);
    data_->distanceEnd = 401328;
    const struct {
        int32_t perDivision;
        std::vector<std::string> labels;
        size_t lines;
    } cases[] = {
        {50000, {"0.0", "1.0", "2.0", "3.0", "4.0"}, 9},
        {200000, {"0.0", "2.0", "4.0"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.perDivision);
        data_->distancePerDivision = c.perDivision;
        Draw();
        const std::vector<Segment> grid = SegmentsOfWidth(0.25);
        ASSERT_EQ(grid.size(), c.lines + 7);
        for (size_t k = 0; k < c.lines; ++k) {
            const double km = static_cast<double>(k) * c.perDivision / 100000.0; // from 0 km
            EXPECT_NEAR(grid[k].x0, kGraphLeft + (km + 0.18672) / 4.2 * kGraphWidth, 1e-3) << k;
        }
        std::vector<std::string> distances;
        for (const ShownText& shown : ShownTexts(ops_)) {
            if (shown.y == kGraphBottom + 3.0) {
                distances.push_back(shown.text);
            }
        }
        EXPECT_EQ(distances, c.labels);
    }
}

TEST_F(PdfDrawDisplayTest, MarkNearTheBottomGoesAboveThePoint)
{
    data_->pointCount = 100;
    data_->levels[20] = 10.0F; // 10 points above the bottom edge: above
    data_->levels[60] = 30.0F; // 30 points above: below
    data_->eventPoints[0] = 21;
    data_->eventPoints[1] = 61;
    data_->eventNormal[0] = data_->eventNormal[1] = 1;
    data_->smallFont = 1;
    const std::string path = Draw();
    const std::vector<ShownText> shown = ShownTexts(ops_);
    ASSERT_EQ(shown.size(), 2u);
    const double h = 3.0 * 1.4142135;
    EXPECT_NEAR(shown[0].y, kGraphBottom + 10.0 + h + 2.0, 1e-3);
    EXPECT_NEAR(shown[1].y, kGraphBottom + 30.0 - (h + 9.0), 1e-3);
    EXPECT_EQ(shown[0].size, 7.0);
    // The triangle's base lies above the first point and below the second.
    // The trace's 99 segments come first, then three lines per mark.
    const std::vector<Segment> lines = SegmentsOfWidth(0.2);
    ASSERT_EQ(lines.size(), 99u + 6u);
    EXPECT_NEAR(lines[99 + 1].y0, kGraphBottom + 10.0 + h, 1e-3);
    EXPECT_NEAR(lines[99 + 4].y0, kGraphBottom + 30.0 - h, 1e-3);
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(path);
    const Word* above = FindWord(words, "1");
    const Word* below = FindWord(words, "E");
    ASSERT_NE(above, nullptr);
    ASSERT_NE(below, nullptr);
    EXPECT_NEAR(above->left, kGraphLeft + 20 * 5.0 - 3.0, 0.5);
    EXPECT_GT(above->bottom, kGraphBottom + 10.0);
    EXPECT_LT(below->top, kGraphBottom + 30.0);
}

TEST_F(PdfDrawDisplayTest, EmptyTraceDrawsFrameGridAndHighlightOnly)
{
    data_->pointCount = 0;
    data_->showGrid = 1;
    data_->showHighlight = 1;
    const float highlight[] = {100.0F, 420.0F, 200.0F, 580.0F};
    std::copy(std::begin(highlight), std::end(highlight), data_->highlight);
    data_->eventPoints[0] = 1;
    data_->cursorPoints[0] = 0;
    data_->referencePoint = 0;
    Draw();
    EXPECT_TRUE(ShownTexts(ops_).empty());
    EXPECT_EQ(SegmentsOfWidth(0.25).size(), 16u);
    EXPECT_TRUE(SegmentsOfWidth(0.2).empty());
    EXPECT_TRUE(SegmentsOfWidth(1.0).empty());
    const std::vector<ContentOp> rects = OpsNamed(ops_, "re");
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[1].numbers, (std::vector<double>{100.0, 420.0, 100.0, 160.0}));
    EXPECT_NE(content_.find("0 0.63 0.9 RG"), std::string::npos);
}

TEST_F(PdfDrawDisplayTest, CursorsReferenceAndStartMarks)
{
    data_->pointCount = 100;
    std::fill(data_->levels, data_->levels + 100, 100.0F);
    const int32_t cursors[] = {0, 50, -1, 100};
    std::copy(std::begin(cursors), std::end(cursors), data_->cursorPoints);
    data_->referencePoint = 20;
    data_->startPoint = 30;
    const std::string path = Draw();
    std::vector<Segment> cursorLines;
    for (const Segment& segment : SegmentsOfWidth(1.0)) {
        cursorLines.push_back(segment);
    }
    ASSERT_EQ(cursorLines.size(), 2u);
    ExpectSegment(cursorLines[0], {kGraphLeft, kGraphTop, kGraphLeft, kGraphBottom});
    ExpectSegment(cursorLines[1], {kGraphLeft + 250, kGraphTop, kGraphLeft + 250, kGraphBottom});
    const std::vector<ShownText> shown = ShownTexts(ops_);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "R");
    EXPECT_EQ(shown[1].text, "S");
    // "R" hangs from the top edge, centred on its line (its width measured in
    // the font last used on the page, here none yet).
    EXPECT_NEAR(shown[0].y, kGraphTop - 10.0, 1e-3);
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(path);
    EXPECT_NE(FindWord(words, "R"), nullptr);
    EXPECT_NE(FindWord(words, "S"), nullptr);
}

TEST_F(PdfDrawDisplayTest, SpecialMarksByStyle)
{
    data_->pointCount = 100;
    std::fill(data_->levels, data_->levels + 100, 100.0F);
    const int32_t points[] = {10, 20, 30, 40, 50, 60};
    std::copy(std::begin(points), std::end(points), data_->specialPoints);

    data_->markStyle = 0;
    const std::string pictures = Draw("pictures.pdf");
    const std::vector<ContentOp> matrices = OpsNamed(ops_, "cm");
    ASSERT_EQ(matrices.size(), 6u);
    EXPECT_EQ(matrices[0].numbers, (std::vector<double>{8.0, 0.0, 0.0, 8.0, kGraphLeft + 50 - 4.0, kGraphBottom + 105.0}));
    EXPECT_TRUE(ShownTexts(ops_).empty());

    data_->markStyle = 1;
    data_->smallFont = 1;
    Draw("letters.pdf");
    std::string letters;
    for (const ShownText& shown : ShownTexts(ops_)) {
        letters += shown.text;
        EXPECT_EQ(shown.size, 7.0);
    }
    EXPECT_EQ(letters, "nEfFN");
    EXPECT_TRUE(OpsNamed(ops_, "cm").empty());

    data_->markStyle = 2;
    Draw("none.pdf");
    EXPECT_TRUE(ShownTexts(ops_).empty());
    EXPECT_TRUE(OpsNamed(ops_, "cm").empty());
}

TEST_F(PdfDrawDisplayTest, RectangleWithANonPositiveEdgeDrawsNothing)
{
    data_->pointCount = 10;
    CPdfFile file;
    CPdfDrawDisplay graph(&file);
    graph.SetRect(0.0F, kGraphBottom, kGraphWidth, kGraphHeight);
    graph.SetData(data_.get());
    graph.Paint();
    const std::string path = folder_.Path("nothing.pdf");
    ASSERT_EQ(file.SaveToFile(path.c_str()), 0u);
    EXPECT_TRUE(OpsNamed(ParseContent(PageContent(path)), "re").empty());
}

} // namespace
} // namespace lumidoc::report::test
