// The report, file-list and PON structure previews, read on the widget plane.

#include "screens/menus/report/ReportPreviews.h"
#include "widgets/previews/FileListPreview.h"
#include "widgets/previews/PONStructurePreview.h"

#include "params/GramAreaId.h"
#include "support/widgets/KeyedGramTestSupport.h"
#include "support/widgets/WidgetPaintTestSupport.h"
#include "widgets/dialogs/RoutePictureArt.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace lumidoc::widgets::test;

constexpr uint8_t kPreviewPaper = 215;
constexpr uint8_t kPreviewBand = 172;
constexpr uint8_t kPreviewInk = 0;
constexpr uint8_t kPreviewArrowColour = 91;

StaticTextDescriptor MakePreviewDescriptor(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    return StaticTextDescriptor{41, left, top, right, bottom, 0, 0, 2};
}

class PreviewsTest : public WidgetScreenTest {
protected:
    // The preview rectangle (100, 100)-(400, 400).
    StaticTextDescriptor descriptor = MakePreviewDescriptor(100, 100, 400, 400);
    KeyedGramScope grams;

    static int32_t Painted() { return WidgetPaintedCount(100, 100, 400, 400); }
    static void Clear() { WidgetPlane()->ClearRect(0, 0, 799, 599); }
    // Rows of the column (from top to bottom inclusive) painted in the colour.
    static std::vector<int32_t> RowsOf(uint8_t colour, int32_t x, int32_t top, int32_t bottom)
    {
        std::vector<int32_t> rows;
        for (int32_t y = top; y <= bottom; ++y) {
            if (WidgetPixel(x, y) == colour) {
                rows.push_back(y);
            }
        }
        return rows;
    }
    // Puts a block of the colour on the sort arrow's picture part.
    static void MarkArrowPart(int32_t part)
    {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        ASSERT_TRUE(GetPartRect(part, &x, &y, &width, &height));
        PutSheetBlock(x, y, width, height, kPreviewArrowColour);
    }
};

TEST_F(PreviewsTest, TracesPerPageChoosesBetweenTheLayoutAndTheThreeFormatPreviews)
{
    for (uint32_t column = 0; column < 9; ++column) {
        KeyedGrams().Put(kAreaFile, 81, 1, column);
    }
    KeyedGrams().Put(kAreaFile, 77, 1); // section 1
    TPdfReportFormatPreview layout(&descriptor, nullptr);
    TPdfFormatPreview format(&descriptor, nullptr);
    TPdfEventListPreview events(&descriptor, nullptr);
    TPdfFileListPreview files(&descriptor, nullptr);
    const std::vector<std::function<void()>> threeFormatPreviews = {
        [&format] { format.Draw(); }, [&events] { events.Draw(); }, [&files] { files.Draw(); }};
    for (const uint16_t tracesPerPage : {0, 1}) {
        SCOPED_TRACE(tracesPerPage);
        KeyedGrams().Put(kAreaFile, 78, tracesPerPage);
        Clear();
        layout.Draw();
        EXPECT_EQ(Painted() > 0, tracesPerPage == 0) << "the layout shows for one trace";
        for (const auto& draw : threeFormatPreviews) {
            Clear();
            draw();
            EXPECT_EQ(Painted() > 0, tracesPerPage == 1);
        }
    }
}

TEST_F(PreviewsTest, EventTableHeadsShareTheWidthAndNoColumnDrawsNothing)
{
    KeyedGrams().Put(kAreaFile, 78, 1);
    TPdfEventListPreview events(&descriptor, nullptr);
    events.Draw();
    EXPECT_EQ(Painted(), 0) << "all nine columns off";

    for (const uint32_t column : {0u, 4u, 8u}) {
        KeyedGrams().Put(kAreaFile, 81, 1, column);
    }
    events.Draw();
    EXPECT_EQ(WidgetPixel(150, 105), kPreviewBand);
    EXPECT_EQ(WidgetPixel(150, 118), kPreviewInk) << "line below the header band";
    EXPECT_EQ(WidgetPixel(150, 300), kPreviewPaper);
    // Three columns of 100: the box edges at 100, 200, 300 and 400.
    std::vector<int32_t> edges;
    for (int32_t x = 100; x <= 400; ++x) {
        if (WidgetPixel(x, 300) == kPreviewInk) {
            edges.push_back(x);
        }
    }
    EXPECT_EQ(edges, (std::vector<int32_t>{100, 200, 300, 400}));

    events.Close();
    EXPECT_EQ(Painted(), 0) << "Close clears the rectangle";
}

TEST_F(PreviewsTest, ReportLayoutPutsConditionSevenBesideTheTraceAndNineAndTenBelow)
{
    StaticTextDescriptor tall = MakePreviewDescriptor(100, 100, 400, 500);
    for (const int32_t function : {72, 74, 65, 64}) { // sections 5, 7, 9, 10
        KeyedGrams().Put(kAreaFile, static_cast<uint32_t>(function), 1);
    }
    TPdfReportPreview report(&tall, nullptr);
    report.DrawSelected();
    EXPECT_EQ(WidgetPixel(100, 100), kPreviewPaper);
    // Inside the 15-pixel inset: the trace box 115..300 x 115..195, section 7
    // at 305..385 x 115..150, the judgement row at 200..240 split at 250.
    EXPECT_EQ(WidgetPixel(115, 150), kPreviewInk);
    EXPECT_EQ(WidgetPixel(300, 150), kPreviewInk);
    EXPECT_EQ(WidgetPixel(385, 130), kPreviewInk);
    EXPECT_EQ(WidgetPixel(340, 150), kPreviewInk) << "bottom of section 7's box";
    EXPECT_EQ(WidgetPixel(340, 175), kPreviewPaper) << "no lower box with 8 off";
    EXPECT_EQ(RowsOf(kPreviewInk, 200, 196, 260), (std::vector<int32_t>{200, 240}));
    EXPECT_EQ(WidgetPixel(245, 220), kPreviewInk);
    EXPECT_EQ(WidgetPixel(250, 220), kPreviewInk);
    EXPECT_EQ(WidgetPixel(248, 220), kPreviewPaper);
}

// The file-list settings and where the list draws its columns and arrow.
struct FileListCase {
    uint16_t display;
    uint16_t showSize;
    uint16_t showDate;
    uint16_t byName;
    uint16_t descending;
    std::vector<int32_t> columnLines; // x of the column lines
    int32_t arrowX;                   // -1: no arrow
};

TEST_F(PreviewsTest, FileListColumnsAndArrowFollowTheListSettings)
{
    const FileListCase cases[] = {
        {0, 0, 0, 0, 0, {260, 330}, 380},   // default: size and date, arrow at the edge
        {1, 1, 1, 1, 0, {}, -1},            // file list: names only, no arrow
        {2, 0, 0, 1, 0, {}, 380},           // customised by name without columns: arrow at the edge
        {2, 1, 0, 1, 1, {330}, 310},        // size moves to right - 70, arrow 20 left of it
        {2, 1, 1, 1, 0, {260, 330}, 240},   // by name: 20 left of the size column
        {2, 1, 0, 0, 0, {330}, -1},         // by date without the date column: no arrow
    };
    TFileListPreview list(&descriptor, nullptr);
    for (const FileListCase& c : cases) {
        SCOPED_TRACE(c.display * 10000 + c.showSize * 1000 + c.showDate * 100 + c.byName * 10 + c.descending);
        for (const auto& [function, value] : {std::pair{48, c.display}, std::pair{49, c.showSize},
                                              std::pair{50, c.showDate}, std::pair{52, c.byName},
                                              std::pair{53, c.descending}}) {
            KeyedGrams().Put(kAreaMenu, static_cast<uint32_t>(function), value);
        }
        // The default list sorts descending.
        MarkArrowPart(c.display == 0 || c.descending == 1 ? 14 : 17);
        Clear();
        list.Draw();
        std::vector<int32_t> lines;
        for (int32_t x = 101; x < 400; ++x) {
            if (WidgetPixel(x, 395) == kPreviewInk) {
                lines.push_back(x);
            }
        }
        EXPECT_EQ(lines, c.columnLines);
        const PaintedEdges arrow = FindColour(kPreviewArrowColour, 100, 100, 400, 118);
        EXPECT_EQ(arrow.left, c.arrowX);
        if (c.arrowX >= 0) {
            EXPECT_EQ(arrow.top, 101);
        }
    }
}

TEST_F(PreviewsTest, SplitCountOutsideTheTableDrawsTheFirstRecordsTwoBranches)
{
    EXPECT_EQ(FindSplitRatioRecord(5).splitCount, 2);
    EXPECT_EQ(FindSplitRatioRecord(16).firstOffset, 2);
    StaticTextDescriptor wide = MakePreviewDescriptor(100, 100, 500, 300);
    TPONStructurePreview pon(&wide, nullptr);
    KeyedGrams().Put(kAreaAcquisition, 80, 1); // one stage: the splitter at (320, 120)
    struct Case {
        uint16_t split;
        std::vector<int32_t> branchRows;
    };
    for (const Case& c : {Case{5, {136, 168}}, Case{4, {128, 144, 160, 176}}}) {
        SCOPED_TRACE(c.split);
        KeyedGrams().Put(kAreaAcquisition, 82, c.split);
        Clear();
        pon.Draw();
        EXPECT_EQ(RowsOf(kPreviewPaper, 380, 100, 300), c.branchRows);
        std::vector<int32_t> ink;
        for (const int32_t row : c.branchRows) {
            ink.push_back(row + 1);
        }
        EXPECT_EQ(RowsOf(kPreviewInk, 380, 100, 300), ink);
    }
    // The symbol: its centre line from 320 to 352 on row 152, its tip rows narrowing.
    EXPECT_EQ(WidgetPixel(321, 152), kPreviewPaper);
    EXPECT_EQ(WidgetPixel(321, 121), 255);
    EXPECT_EQ(WidgetPixel(352, 121), kPreviewPaper);
    // The input fibre, 3 rows from 70 to 1 pixels left of the splitter.
    EXPECT_EQ(RowsOf(kPreviewPaper, 300, 100, 300), (std::vector<int32_t>{151, 152, 153}));
    pon.Close();
    EXPECT_EQ(WidgetPaintedCount(100, 100, 500, 300), 0);
}

TEST_F(PreviewsTest, PonTwoStagesAndTheMirroredLayout)
{
    StaticTextDescriptor wide = MakePreviewDescriptor(100, 100, 500, 300);
    TPONStructurePreview pon(&wide, nullptr);
    KeyedGrams().Put(kAreaAcquisition, 82, 2);
    KeyedGrams().Put(kAreaAcquisition, 83, 2);
    // Two stages: the first splitter at (220, 120), the second at (380, 104),
    // joined on the first's feeding branch, row 136.
    KeyedGrams().Put(kAreaAcquisition, 80, 2);
    pon.Draw();
    EXPECT_EQ(WidgetPixel(300, 136), kPreviewPaper);
    EXPECT_EQ(WidgetPixel(300, 137), kPreviewInk);
    EXPECT_EQ(WidgetPixel(381, 136), kPreviewPaper) << "the second splitter's centre line";
    EXPECT_EQ(RowsOf(kPreviewPaper, 440, 100, 300), (std::vector<int32_t>{120, 152})) << "its branches";
    EXPECT_EQ(RowsOf(kPreviewPaper, 200, 100, 300), (std::vector<int32_t>{151, 152, 153})) << "the input fibre";

    // One stage mirrored: the splitter at (352, 120), its branches to the left,
    // the input from 33 to 100 pixels right of it, the first branch extended.
    KeyedGrams().Put(kAreaAcquisition, 80, 1);
    KeyedGrams().Put(kAreaAcquisition, 81, 1);
    Clear();
    pon.Draw();
    EXPECT_EQ(RowsOf(kPreviewPaper, 320, 100, 300), (std::vector<int32_t>{136, 168}));
    EXPECT_EQ(RowsOf(kPreviewPaper, 270, 100, 300), (std::vector<int32_t>{136})) << "the extension";
    EXPECT_EQ(RowsOf(kPreviewPaper, 420, 100, 300), (std::vector<int32_t>{151, 152, 153}));
    EXPECT_EQ(WidgetPixel(353, 121), kPreviewPaper) << "the mirrored symbol widens to the right";
    EXPECT_EQ(WidgetPixel(384, 121), 255);
}

TEST_F(PreviewsTest, PonLineColourAndTheFibreWithoutSplitters)
{
    RegisterRoutePictures();
    StaticTextDescriptor wide = MakePreviewDescriptor(100, 100, 500, 300);
    TPONStructurePreview pon(&wide, nullptr);
    KeyedGrams().Put(kAreaDisplay, 32, 3);
    pon.Draw();
    EXPECT_EQ(RowsOf(kPreviewBand, 300, 100, 300), (std::vector<int32_t>{151, 152, 153}));
    EXPECT_EQ(WidgetPixel(300, 154), kPreviewInk);
    EXPECT_EQ(WidgetPaintedCount(100, 100, 171, 127), 0);
    EXPECT_GT(WidgetPaintedCount(100, 128, 175, 175), 0) << "the OTDR icon at (l, t + 28)";
}

} // namespace
