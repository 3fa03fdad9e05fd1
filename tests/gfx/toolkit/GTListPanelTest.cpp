/*
 * Exercises the list panel's defaults, its cell colour table and its drawing. The colour test uses
 * setters and getters over a record array owned by the test. The drawing tests put a panel under a
 * scene root, set rows, columns, selection and top row, call Redraw, and then read single pixels
 * or count a colour inside a region. Expected positions follow from the panel size: 17 pixels of
 * the width go to the scroll bar, and the visible rows share the height.
 */
#include "support/gfx/toolkit/GraphToolkitTestSupport.h"

#include "gfx/toolkit/GTListPanel.h"

#include <array>
#include <string>

namespace {

using namespace lumidoc::gfx::test;

// Pixel values as they are read back from the scene. The header shade is also used by the scroll
// bar, so counting it at the right edge tells whether the bar was drawn.
constexpr uint8_t kListPanelLine = 86;       // 666666
constexpr uint8_t kListPanelHeader = 172;    // CCCCCC
constexpr uint8_t kListPanelSelection = 210; // FFFF00
constexpr uint8_t kListPanelThumb = 129;

// Ten rows "R0" to "R9" of one column.
struct ListPanelRows {
    // Three linked levels: texts owns the strings, each cell points to one string, and each entry
    // of rows points to one cell, which makes a row of one column. The pointers lead into this
    // same object, so a copy would still refer to the original's strings. Keep the object in place
    // while its rows are in use.
    std::array<std::string, 10> texts;
    std::array<const char*, 10> cells{};
    std::array<const char* const*, 10> rows{};
    ListPanelRows()
    {
        for (size_t r = 0; r < texts.size(); ++r) {
            texts[r] = "R" + std::to_string(r);
            cells[r] = texts[r].c_str();
            rows[r] = &cells[r];
        }
    }
};

TEST(GTListPanelTest, DefaultsAndTheDivisorsStayAboveZero)
{
    cGTListPanel panel(1, 0, 0, 100, 100, nullptr);
    EXPECT_EQ(panel.GetVisibleRowCount(), 1);
    EXPECT_EQ(panel.GetColumnCount(), 1);
    EXPECT_EQ(panel.GetRowCount(), 0);
    EXPECT_EQ(panel.GetLineColour(), kGtColourDarkGrey);
    EXPECT_EQ(panel.IsFrameShown(), 1);
    EXPECT_EQ(panel.GetFrameColour(), kGtColourDarkGrey);
    EXPECT_EQ(panel.GetFillColour(), kGtColourWhite);
    // Zero is stored as 1 for both counts. Each setter returns the panel, which is what lets calls
    // be chained here and further down.
    EXPECT_EQ(panel.SetVisibleRowCount(0)->GetVisibleRowCount(), 1);
    EXPECT_EQ(panel.SetColumnCount(0)->GetColumnCount(), 1);
}

TEST(GTListPanelTest, CellColoursKeepToTheCapacity)
{
    cGTListPanel panel(1, 0, 0, 100, 100, nullptr);
    EXPECT_EQ(panel.SetCellFillColour(0, 0, 30), 0xFFFF); // no table
    std::array<GtCellColour, 1> records{};
    panel.SetCellColourTable(records.data(), 0);
    EXPECT_EQ(panel.SetCellFillColour(0, 0, 30), 0xFFFF); // capacity 0
    panel.SetCellColourTable(records.data(), 1);
    panel.SetSelectionShown(0);
    // This takes the only record, for row 3, column 1, and 0 is the success result. With the table
    // full, another cell is refused with 0xFFFF, while the known cell can still be changed from 30
    // to 50.
    EXPECT_EQ(panel.SetCellFillColour(3, 1, 30), 0);
    EXPECT_EQ(panel.SetCellFillColour(4, 1, 40), 0xFFFF); // full, new cell
    EXPECT_EQ(panel.SetCellFillColour(3, 1, 50), 0);      // full, existing record
    EXPECT_EQ(panel.GetCellFillColour(3, 1), 50u);
    EXPECT_EQ(panel.GetCellFillColour(4, 1), kGtColourNone);
    EXPECT_EQ(panel.GetCellTextColour(3, 1), kGtColourBlack); // text flag not set
    panel.SetSelectionShown(1);
    panel.SetSelectedRow(3);
    EXPECT_EQ(panel.GetCellFillColour(3, 1), kGtColourNone); // the bar shows through
    panel.ClearCells();
    // While the selection is shown, the getter already answers "none" for the selected row 3.
    // Switching it off makes the next check prove that ClearCells emptied the record.
    panel.SetSelectionShown(0);
    EXPECT_EQ(panel.GetCellFillColour(3, 1), kGtColourNone);
    EXPECT_EQ(records[0].fillColour, kGtColourNone);
    // The cleared record can be taken again, now by the cell that was refused while the table was
    // full.
    EXPECT_EQ(panel.SetCellFillColour(4, 1, 40), 0);
}

TEST(GTListPanelTest, OnlyTheRowsLeftAreDrawnButEveryRowLine)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene&) {
        ToolkitScene::Root root;
        static ListPanelRows rows;
        // 417 x 80: 400 usable pixels beside the scroll bar, four 20-pixel rows.
        cGTListPanel panel(1, 100, 100, 417, 80, &root);
        panel.SetVisibleRowCount(4);
        panel.SetCellTexts(rows.rows.data(), 10, 1);
        panel.SetSelectionShown(0);
        // Rows 8 and 9 are the only ones left from here, so the last two of the four places, from
        // y 140 down, stay without text.
        panel.SetTopRow(8);
        panel.Redraw();
        // Centred in the 400-pixel column: x 100 + 200 - 8, y 100 + 10 - 8.
        EXPECT_EQ(ToolkitScene::TextAt(292, 102, kToolkitBlack), "R8");
        EXPECT_EQ(ToolkitScene::TextAt(292, 122, kToolkitBlack), "R9");
        EXPECT_EQ(ToolkitScene::CountColour(101, 141, 499, 178, kToolkitBlack), 0);
        for (const int32_t y : {120, 140, 160}) {
            EXPECT_EQ(ToolkitScene::At(150, y), kListPanelLine) << y;
        }
    });
}

TEST(GTListPanelTest, ASelectionAboveTheViewIsDrawnOnTheFirstRow)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene&) {
        ToolkitScene::Root root;
        static ListPanelRows rows;
        // 417 x 80: 400 usable pixels beside the scroll bar, four 20-pixel rows.
        cGTListPanel panel(1, 100, 100, 417, 80, &root);
        panel.SetVisibleRowCount(4);
        panel.SetCellTexts(rows.rows.data(), 10, 1);
        panel.SetTopRow(5);
        // Row 2 lies three rows above the top row 5. Its bar is not left out but moved to the
        // first place, y 100 to 119, and the other places stay free of it.
        panel.SetSelectedRow(2);
        panel.Redraw();
        EXPECT_EQ(ToolkitScene::At(110, 110), kListPanelSelection);
        EXPECT_EQ(ToolkitScene::CountColour(101, 121, 499, 178, kListPanelSelection), 0);
    });
}

TEST(GTListPanelTest, TheScrollBarHidesOnlyWhenAskedAndEveryRowFits)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        ToolkitScene::Root root;
        static ListPanelRows rows;
        static constexpr std::array<int32_t, 2> kEqual = {1, 1};
        // 417 x 80: 400 usable pixels beside the scroll bar, four 20-pixel rows.
        cGTListPanel panel(1, 100, 100, 417, 80, &root);
        panel.SetVisibleRowCount(4);
        panel.SetCellTexts(rows.rows.data(), 3, 1);
        panel.SetColumnCount(2);
        panel.SetSelectionShown(0);
        // Lets the panel drop the scroll bar when nothing needs scrolling. Three rows fit four
        // places, so the columns share all 417 pixels instead of 400.
        panel.SetAllRowsFit(1);
        panel.SetColumnWeights(kEqual.data());
        panel.Redraw();
        // Full width: the second column starts at 208 or 209 (417 / 2).
        EXPECT_EQ(ToolkitScene::CountColour(400, 101, 516, 178, kListPanelHeader), 0);
        EXPECT_EQ(ToolkitScene::At(100 + 209, 110), kListPanelLine);

        scene.Clear();
        panel.SetAllRowsFit(0);
        panel.Redraw();
        EXPECT_EQ(ToolkitScene::At(100 + 200, 110), kListPanelLine);
        EXPECT_GT(ToolkitScene::CountColour(500, 100, 516, 116, kListPanelHeader), 0);
        EXPECT_EQ(ToolkitScene::CountColour(501, 117, 515, 162, kListPanelThumb), 0); // all rows fit: no thumb

        scene.Clear();
        // Ten rows no longer fit four places, so a thumb appears. Raising the count alone stays
        // within the row array, which holds ten entries from the start.
        panel.SetRowCount(10);
        panel.Redraw();
        EXPECT_GT(ToolkitScene::CountColour(501, 117, 515, 162, kListPanelThumb), 0);
    });
}

TEST(GTListPanelTest, WeightsShareTheUsableWidthAndALongListHasAThinThumb)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene&) {
        ToolkitScene::Root root;
        static constexpr std::array<int32_t, 3> kWeights = {1, 2, 1};
        // 417 x 80: 400 usable pixels beside the scroll bar, four 20-pixel rows.
        cGTListPanel panel(1, 100, 100, 417, 80, &root);
        panel.SetVisibleRowCount(4);
        // The weights add up to 4 over 400 pixels, giving widths of 100, 200 and 100 and
        // separators at x 200 and 400, each one pixel wide. No cell texts are set; the row count
        // of 1000 matters for the thumb alone.
        panel.SetColumnCount(3)->SetColumnWeights(kWeights.data())->SetRowCount(1000);
        panel.SetSelectionShown(0);
        panel.Redraw();
        EXPECT_EQ(ToolkitScene::RowsInColumn(110, kListPanelLine, 101, 118).size(), 0u);
        for (const int32_t x : {200, 400}) {
            EXPECT_EQ(ToolkitScene::RowsInColumn(x, kListPanelLine, 101, 119).size(), 19u) << x;
            EXPECT_EQ(ToolkitScene::RowsInColumn(x + 1, kListPanelLine, 101, 119).size(), 0u) << x;
        }
        // Thumb: (80 - 34) / 1000 * 4 - 2 is below 3, so 3 rows from 100 + 18.
        EXPECT_EQ(ToolkitScene::RowsInColumn(508, kListPanelThumb, 117, 162), (std::vector<int32_t>{118, 119, 120}));
    });
}

TEST(GTListPanelTest, HeaderAndSelectionColoursAndMessageTextCells)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene&) {
        static const char* const texts[] = {"OK", "LOSS"};
        // The texts get consecutive numbers from 7000: "OK" is 7000 and "LOSS" is 7001. The id
        // rows below use them in reverse order, so a panel that ignored the ids would show the
        // wrong text. A failed registration ends the scene here.
        ASSERT_EQ(GetWindowManager()->RegisterMessageTexts(texts, 2, 7000), 0);
        static constexpr std::array<int32_t, 1> kRow0 = {7001};
        static constexpr std::array<int32_t, 1> kRow1 = {7000};
        static const std::array<const int32_t*, 2> ids = {kRow0.data(), kRow1.data()};
        static const char* const header[] = {"N"};
        ToolkitScene::Root root;
        cGTListPanel panel(1, 100, 100, 417, 100, &root);
        // The header takes one more place besides the four rows, so the height of 100 splits into
        // five bands of 20: header from y 100, row 0 from 120, row 1 from 140.
        panel.SetVisibleRowCount(4)->SetRowCount(2)->SetHeaderTexts(header);
        panel.SetCellMessageIds(ids.data());
        panel.SetSelectedRow(1);
        panel.Redraw();
        EXPECT_EQ(ToolkitScene::At(110, 110), kListPanelHeader);
        EXPECT_EQ(ToolkitScene::At(110, 119), kListPanelLine);
        EXPECT_EQ(ToolkitScene::At(110, 150), kListPanelSelection);
        // Row 0: "LOSS" (32 px) centred at x 300, y 120 + 10 - 8.
        EXPECT_EQ(ToolkitScene::TextAt(284, 122, kToolkitBlack), "LOSS");
        EXPECT_EQ(ToolkitScene::TextAt(292, 142, kToolkitBlack), "OK");
    });
}

} // namespace
