/*
 * Checks how a list panel builds, places, fills and draws its grid of cells, against page
 * coordinates worked out by hand. A test sets the counts and the optional headings, title or
 * graph, calls BuildCells to create the children and, where positions matter, SetFrame and
 * LayoutCells to place them from the top down. Children are then found by key and their frames,
 * colours and texts compared. Three tests go on to Draw, which moves the column borders to suit
 * the measured texts. Page y grows upwards, so a row's bottom is its top minus the row height.
 */
#include "support/report/layout/LayoutTestSupport.h"
#include "report/layout/Pdf10gEventType.h"
#include "report/layout/Pdf10gGraph.h"
#include "report/layout/Pdf10gListPanel.h"
#include "report/layout/Pdf10gText.h"
#include "report/pdf/PdfText.h"

namespace lumidoc::report::test {
namespace {

class Pdf10gListPanelTest : public LayoutTest {
protected:
    // Leaves BuildCells to the test, so that headings, title and graph can be set first. The
    // default iconColumn of -1 gives text columns throughout.
    static std::unique_ptr<CPdf10gListPanel> MakePanel(int32_t rows, int32_t columns, int32_t iconColumn = -1)
    {
        auto panel = std::make_unique<CPdf10gListPanel>();
        panel->SetRowCount(rows);
        panel->SetColumnCount(columns, iconColumn);
        return panel;
    }
    // Null when the key has no child and also when the child is not a text. The pointer refers
    // into the panel, which must outlive it.
    static CPdf10gText* Text(const CPdf10gListPanel& panel, int32_t key)
    {
        return dynamic_cast<CPdf10gText*>(panel.GetChildByKey(key));
    }
    // A missing cell is recorded as a non-fatal failure and an empty rectangle returned, so a
    // calling loop can go on to the remaining cells.
    static Pdf10gRect Cell(const CPdf10gListPanel& panel, int32_t row, int32_t column)
    {
        const CPdf10gComponent* cell = panel.GetChildByKey(CPdf10gListPanel::BodyKey(row, column));
        EXPECT_NE(cell, nullptr) << row << "," << column;
        return cell != nullptr ? FrameOf(*cell) : Pdf10gRect{};
    }
};

// Margins of 10 leave an inner area from x 30 to 290 with its top at 690. Two columns share the
// 260 points and meet at 160; seven rows of 14 end at 690 - 98 = 592. The panel's bottom rises
// from the 500 it was given to 582, one margin below the last row.
TEST_F(Pdf10gListPanelTest, ASevenByTwoPanelEndsTenPointsBelowItsLastRow)
{
    auto panel = MakePanel(7, 2);
    panel->BuildCells();
    EXPECT_EQ(panel->GetChildCount(), 14);
    for (int32_t side = 0; side < 4; ++side) {
        EXPECT_EQ(panel->GetMargin(side), 10.0F);
    }
    panel->SetFrame(20.0F, 500.0F, 300.0F, 700.0F);
    EXPECT_EQ(panel->LayoutCells(), 0);
    EXPECT_EQ(panel->GetRowHeight(), 14.0F);
    // Inner top 690: 7 rows of 14, then 10.
    EXPECT_EQ(FrameOf(*panel).bottom, 690.0F - 7 * 14.0F - 10.0F);
    EXPECT_EQ(FrameOf(*panel).top, 700.0F);
    const Pdf10gRect first = Cell(*panel, 0, 0);
    EXPECT_EQ(first.left, 30.0F);
    EXPECT_EQ(first.right, 160.0F);
    EXPECT_EQ(first.top, 690.0F);
    EXPECT_EQ(first.bottom, 676.0F);
    const Pdf10gRect last = Cell(*panel, 6, 1);
    EXPECT_EQ(last.left, 160.0F);
    EXPECT_EQ(last.right, 290.0F);
    EXPECT_EQ(last.bottom, 592.0F);
    const CPdf10gText* cell = Text(*panel, CPdf10gListPanel::BodyKey(3, 1));
    EXPECT_EQ(cell->GetFontSizeCode(), 2);
    EXPECT_EQ(cell->GetAlignH(), 2);
    EXPECT_EQ(cell->GetBackColor(), 10);
    // A panel takes no space of its own from its cells.
    CountingLeaf big;
    // 2000 points high against a panel of 118, so a check by size would hide this leaf or clear
    // the fit flag.
    big.SetFrame(0.0F, -1000.0F, 10.0F, 1000.0F);
    panel->FitChild(&big);
    EXPECT_TRUE(big.IsVisible());
    EXPECT_TRUE(panel->GetFitFlag());
}

// LayoutCells splits the 300 points into two columns of 150. Draw then moves the border: the label
// column shrinks to its widest text plus 10 points, about 60.02, and the value column gets the
// other 239.98. The border must be the same in all seven rows, including those without text.
TEST_F(Pdf10gListPanelTest, ALabelColumnTakesWhatItNeedsAndTheValueColumnTheRest)
{
    CPdfFile file;
    auto panel = MakePanel(7, 2);
    panel->BuildCells();
    panel->SetFrame(50.0F, 500.0F, 370.0F, 700.0F); // rows span 300 points
    panel->LayoutCells();
    ASSERT_EQ(panel->SetCellText(0, 0, "Wavelength:", 128), 0);
    ASSERT_EQ(panel->SetCellText(1, 0, "Pulse:", 128), 0);
    ASSERT_EQ(panel->SetCellText(0, 1, "1310nm", 128), 0);
    EXPECT_EQ(panel->GetRowWidth(), 300.0F);
    const float need = panel->GetColumnWidth(&file, 0);
    EXPECT_NEAR(need, 9 * 5.558 + 10.0, 0.01); // Helvetica "Wavelength:" at 9 points
    EXPECT_EQ(panel->Draw(&file), 0);
    for (int32_t row = 0; row < 7; ++row) {
        EXPECT_NEAR(Cell(*panel, row, 0).right - Cell(*panel, row, 0).left, need, 1e-3) << row;
        EXPECT_NEAR(Cell(*panel, row, 1).left, 60.0F + need, 1e-3) << row;
        EXPECT_NEAR(Cell(*panel, row, 1).right, 360.0F, 1e-3) << row;
    }
    const std::string path = Save(file);
    // The frame checks above need no external tool, so the skip comes after them.
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(path);
    const Word* label = FindWord(words, "Wavelength:");
    ASSERT_NE(label, nullptr);
    // Right-aligned: 5 points inside the narrowed label column.
    EXPECT_NEAR(label->right, 60.0 + need - 5.0, 0.5);
    const Word* value = FindWord(words, "1310nm");
    ASSERT_NE(value, nullptr);
    EXPECT_NEAR(value->right, 355.0, 0.5);
}

// The row has 250 - 50 - 20 = 180 points, too few for both texts at 9 points. The label still gets
// its full need; the value gets the rest and is drawn smaller. The texts sit in different rows, so
// the widths must be worked out per column and not row by row.
TEST_F(Pdf10gListPanelTest, TextsWiderThanTheRowShareItByWhatTheyNeedAndNoneCrossesItsCell)
{
    CPdfFile file;
    auto panel = MakePanel(2, 2);
    panel->BuildCells();
    panel->SetFrame(50.0F, 500.0F, 250.0F, 700.0F); // 180 points of row
    panel->LayoutCells();
    panel->SetCellText(0, 0, "Label:", 128);
    panel->SetCellText(1, 1, "A value that is far too long for its column", 128);
    const float label = panel->GetColumnWidth(&file, 0);
    panel->Draw(&file);
    // The label keeps what it needs, the value takes the rest of the row.
    EXPECT_NEAR(Cell(*panel, 0, 0).right - Cell(*panel, 0, 0).left, label, 1e-3);
    EXPECT_NEAR(Cell(*panel, 1, 1).right, 240.0F, 1e-3);
    // The value shows whole in its cell, in the smaller size that fits it.
    const std::vector<ShownText> texts = Texts(SavedOps(file));
    // An assert, since index 1 is read below. Two entries also mean that the empty cells write no
    // text and that the value was not split.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "A value that is far too long for its column");
    EXPECT_LT(texts[1].size, 9.0);
    CPdfText measure(&file);
    measure.SetFontSize(static_cast<float>(texts[1].size));
    EXPECT_LE(measure.MeasureWidth(texts[1].text.c_str()), 240.0F - Cell(*panel, 1, 1).left - 10.0F + 0.01F);
}

// With column headings the spare width is split evenly instead of going to the last column: each
// of the three gets its need plus (310 - total) / 3. Headings count towards the need, since
// columns 0 and 1 have no body text here and are still wider than the bare 10 points of padding.
TEST_F(Pdf10gListPanelTest, WithHeadingsEveryColumnGetsItsNeedAndAShareOfTheRest)
{
    CPdfFile file;
    auto panel = MakePanel(2, 3);
    panel->SetColumnHeadings(3, 1);
    panel->BuildCells();
    panel->SetFrame(10.0F, 500.0F, 340.0F, 700.0F); // 310 points of row
    panel->LayoutCells();
    panel->SetColumnHeadingText("No.", 128, 0);
    panel->SetColumnHeadingText("Distance", 128, 1);
    panel->SetCellText(0, 2, "0.123 dB", 128);
    float need[3];
    float total = 0.0F;
    for (int32_t c = 0; c < 3; ++c) {
        need[c] = panel->GetColumnWidth(&file, c);
        total += need[c];
    }
    EXPECT_GT(need[0], 10.0F);
    EXPECT_GT(need[1], need[0]);
    panel->Draw(&file);
    const float extra = (310.0F - total) / 3.0F;
    float left = 20.0F;
    for (int32_t c = 0; c < 3; ++c) {
        const Pdf10gRect cell = Cell(*panel, 1, c);
        EXPECT_NEAR(cell.left, left, 1e-3) << c;
        EXPECT_NEAR(cell.right - cell.left, need[c] + extra, 1e-3) << c;
        const Pdf10gRect heading = FrameOf(*panel->GetChildByKey(CPdf10gListPanel::kColumnHeadingKey + c));
        EXPECT_NEAR(heading.left, cell.left, 1e-3) << c;
        EXPECT_NEAR(heading.right, cell.right, 1e-3) << c;
        left = cell.right;
    }
}

// Column 7 holds icons, which leaves 8 * 50 = 400 text cells; two heading rows of nine add 18 and
// the icons 50, together 468. The total has to stay below kMaxKeys, because BuildCells makes no
// cells beyond that number, as the next test shows.
TEST_F(Pdf10gListPanelTest, TheEventTableHasItsHeadingTextAndIconCellsUnderTheKeyLimit)
{
    auto panel = MakePanel(50, 9, 7);
    panel->SetColumnHeadings(9, 2);
    panel->BuildCells();
    int headings = 0;
    int texts = 0;
    int icons = 0;
    for (int32_t i = 0; i < panel->GetChildCount(); ++i) {
        const CPdf10gComponent* child = panel->GetChild(i);
        if (dynamic_cast<const CPdf10gEventType*>(child) != nullptr) {
            ++icons;
        } else {
            ++texts;
        }
    }
    for (int32_t i = 0; i < 18; ++i) {
        headings += Text(*panel, CPdf10gListPanel::kColumnHeadingKey + i) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(headings, 18);
    EXPECT_EQ(texts - headings, 400);
    EXPECT_EQ(icons, 50);
    EXPECT_EQ(panel->GetKeyCount(), 468);
    EXPECT_LT(panel->GetKeyCount(), CPdf10gComposite::kMaxKeys);
    EXPECT_NE(dynamic_cast<CPdf10gEventType*>(panel->GetChildByKey(CPdf10gListPanel::kIconKey + 49)), nullptr);

    // Each setter accepts its own kind of column: text is refused in column 7 and an icon in
    // column 6. Rows run from 0 to 49.
    EXPECT_EQ(panel->SetCellText(3, 7, "icon", 128), -1);
    EXPECT_EQ(panel->SetIconType(3, 6, 2), -1);
    EXPECT_EQ(panel->SetIconType(3, 7, 2), 0);
    EXPECT_EQ(dynamic_cast<CPdf10gEventType*>(panel->GetChildByKey(CPdf10gListPanel::kIconKey + 3))->GetType(), 2);
    EXPECT_EQ(panel->SetIconType(50, 7, 2), -1);
    EXPECT_EQ(panel->SetCellText(3, 6, "0.25", 128), 0);
    EXPECT_EQ(panel->SetCellText(50, 6, "0.25", 128), -1);
    EXPECT_EQ(panel->SetCellText(-1, 6, "0.25", 128), -1);
    EXPECT_EQ(panel->SetCellText(3, 6, nullptr, 128), -1);
    // Rows from 256 on would reach the next column's keys.
    EXPECT_EQ(panel->SetCellText(256, 5, "x", 128), -1);
    // This cell has the key that row 256 of column 5 would reach. It is still empty, so the
    // refused call wrote nothing.
    EXPECT_STREQ(Text(*panel, CPdf10gListPanel::BodyKey(0, 6))->GetText(), "");
}

// 900 cells are asked for. Counted down the columns, row 79 of column 4 is cell 4 * 100 + 80 = 480
// and exists, while row 80 does not. Cells without a key are left out, so child count and key
// count agree, and LayoutCells has to cope with the gaps.
TEST_F(Pdf10gListPanelTest, APanelLargerThanTheKeyTableMakesOnlyTheCellsItCanAddress)
{
    auto panel = MakePanel(100, 9);
    panel->BuildCells();
    EXPECT_EQ(panel->GetKeyCount(), CPdf10gComposite::kMaxKeys);
    EXPECT_EQ(panel->GetChildCount(), CPdf10gComposite::kMaxKeys);
    EXPECT_NE(panel->GetChildByKey(CPdf10gListPanel::BodyKey(79, 4)), nullptr);
    EXPECT_EQ(panel->GetChildByKey(CPdf10gListPanel::BodyKey(80, 4)), nullptr);
    panel->SetFrame(10.0F, 10.0F, 500.0F, 800.0F);
    EXPECT_EQ(panel->LayoutCells(), 0);
}

// One point follows each heading row. From the inner top at 490 the upper row ends at 476, the
// lower runs from 475 to 461 and the body starts at 460. Three rows of 14 and the margin put the
// panel's bottom at 408.
TEST_F(Pdf10gListPanelTest, TwoHeadingRowsReadAsOneCellAndTheBodyFollowsThem)
{
    auto panel = MakePanel(3, 2);
    panel->SetColumnHeadings(2, 2);
    panel->BuildCells();
    panel->SetFrame(0.0F, 0.0F, 220.0F, 500.0F);
    panel->LayoutCells();
    // Heading keys run along a row first: with two per row, 1 is the right heading of the upper
    // row and 3 the one below it.
    const CPdf10gText* upper = Text(*panel, CPdf10gListPanel::kColumnHeadingKey + 1);
    const CPdf10gText* lower = Text(*panel, CPdf10gListPanel::kColumnHeadingKey + 3);
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    // The edge between the two has no line, which makes the pair look like one box.
    EXPECT_TRUE(upper->GetBorder(CPdf10gComponent::kSideTop));
    EXPECT_FALSE(upper->GetBorder(CPdf10gComponent::kSideBottom));
    EXPECT_FALSE(lower->GetBorder(CPdf10gComponent::kSideTop));
    EXPECT_TRUE(lower->GetBorder(CPdf10gComponent::kSideBottom));
    EXPECT_EQ(upper->GetBackColor(), 3);
    EXPECT_EQ(FrameOf(*upper).left, 110.0F);
    EXPECT_EQ(FrameOf(*upper).top, 490.0F);
    EXPECT_EQ(FrameOf(*lower).left, 110.0F);
    EXPECT_EQ(FrameOf(*lower).top, 490.0F - 14.0F - 1.0F);
    EXPECT_EQ(FrameOf(*lower).bottom, 490.0F - 28.0F - 1.0F);
    EXPECT_EQ(Cell(*panel, 0, 0).top, 490.0F - 28.0F - 2.0F);
    EXPECT_EQ(FrameOf(*panel).bottom, 490.0F - 30.0F - 3 * 14.0F - 10.0F);
}

// The heading count reads 7, one per row, yet just the three requested cells exist, and
// SetRowHeadingText goes by those. They reach from 10 to 110, with one point before the body. That
// leaves 310 - 111 = 199 points, 99.5 for each column.
TEST_F(Pdf10gListPanelTest, RowHeadingsBecomeOnePerRowAndNarrowTheBody)
{
    auto panel = MakePanel(7, 2);
    panel->SetRowHeadingCount(3);
    panel->BuildCells();
    panel->SetFrame(0.0F, 0.0F, 320.0F, 500.0F);
    panel->LayoutCells();
    EXPECT_EQ(panel->GetRowHeadingCount(), 7);
    for (int32_t i = 0; i < 3; ++i) {
        const CPdf10gText* heading = Text(*panel, CPdf10gListPanel::kRowHeadingKey + i);
        ASSERT_NE(heading, nullptr) << i;
        const Pdf10gRect frame = FrameOf(*heading);
        EXPECT_EQ(frame.top, 490.0F - 14.0F * i) << i;
        EXPECT_EQ(frame.bottom, 490.0F - 14.0F * (i + 1)) << i;
        EXPECT_EQ(frame.left, 10.0F);
        EXPECT_EQ(frame.right, 110.0F);
        EXPECT_TRUE(heading->GetBorder(CPdf10gComponent::kSideRight));
        EXPECT_EQ(heading->GetAlignH(), 1);
        EXPECT_EQ(heading->GetAlignV(), 3);
    }
    EXPECT_EQ(panel->GetChildByKey(CPdf10gListPanel::kRowHeadingKey + 3), nullptr);
    EXPECT_EQ(panel->SetRowHeadingText("Row", 128, 2), 0);
    EXPECT_EQ(panel->SetRowHeadingText("Row", 128, 3), -1);
    EXPECT_EQ(panel->SetRowHeadingText("Row", 128, -1), -1);
    // The body starts 101 points further right and shares the rest.
    EXPECT_EQ(Cell(*panel, 0, 0).left, 111.0F);
    EXPECT_EQ(Cell(*panel, 0, 0).right, 111.0F + 99.5F);
    EXPECT_EQ(Cell(*panel, 0, 1).right, 310.0F);

    // One heading beside all rows and the column headings' row.
    auto single = MakePanel(4, 2);
    single->SetRowHeadingCount(1);
    single->SetColumnHeadings(1, 1);
    single->BuildCells();
    single->SetFrame(0.0F, 0.0F, 320.0F, 500.0F);
    single->LayoutCells();
    // Four body rows and one column heading row make 5 * 14 = 70 points, so the heading reaches
    // from 490 down to 420.
    const Pdf10gRect heading = FrameOf(*single->GetChildByKey(CPdf10gListPanel::kRowHeadingKey));
    EXPECT_EQ(heading.top, 490.0F);
    EXPECT_EQ(heading.bottom, 490.0F - 5 * 14.0F);
    const Pdf10gRect columnHeading = FrameOf(*single->GetChildByKey(CPdf10gListPanel::kColumnHeadingKey));
    EXPECT_EQ(columnHeading.left, 111.0F);
    EXPECT_EQ(columnHeading.right, 310.0F);
}

// The title takes 19 points below the inner top at 490, plus one of space, so the body starts at
// 470. The graph shares the body's area: two rows of 14, from 470 to 442. LayoutCells hands the
// panel's font code to the cells, so SetFontCode comes before it.
TEST_F(Pdf10gListPanelTest, TheTitleRowStandsAboveEverythingInWhiteOnBlack)
{
    auto panel = MakePanel(2, 2);
    panel->EnableTitle();
    panel->EnableGraph();
    panel->BuildCells();
    panel->SetFrame(0.0F, 0.0F, 220.0F, 500.0F);
    panel->SetFontCode(5);
    panel->LayoutCells();
    const CPdf10gText* title = Text(*panel, CPdf10gListPanel::kTitleKey);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetBackColor(), 1);
    EXPECT_EQ(title->GetTextColor(), 0);
    EXPECT_EQ(title->GetFontCode(), 5);
    EXPECT_EQ(FrameOf(*title).bottom, 490.0F - 19.0F);
    EXPECT_EQ(Cell(*panel, 0, 0).top, 490.0F - 20.0F);
    EXPECT_EQ(Text(*panel, CPdf10gListPanel::BodyKey(1, 1))->GetFontCode(), 5);
    EXPECT_EQ(panel->SetTitleText("Title", 128), 0);
    EXPECT_EQ(panel->SetTitleText(nullptr, 128), -1);

    Pdf10gRect graphFrame;
    // Just the return value counts here. FrameToInner then gives the graph its place, and the
    // frame is read again.
    EXPECT_EQ(panel->GetGraphFrame(graphFrame), 0);
    panel->FrameToInner(panel->GetChildByKey(CPdf10gListPanel::kGraphKey));
    panel->GetGraphFrame(graphFrame);
    EXPECT_EQ(graphFrame.top, 470.0F);
    EXPECT_EQ(graphFrame.bottom, 470.0F - 28.0F);
    BmpImagePtr picture = SolidPicture(4, 4, 24, 1);
    panel->SetGraphPicture(picture.get());
    EXPECT_EQ(dynamic_cast<CPdf10gGraph*>(panel->GetChildByKey(CPdf10gListPanel::kGraphKey))->GetPicture().width, 4);

    // Codes outside 1 to 7 reset the cells' font code.
    panel->SetFontCode(9);
    panel->LayoutCells();
    EXPECT_EQ(Text(*panel, CPdf10gListPanel::BodyKey(1, 1))->GetFontCode(), 0);
    auto plain = MakePanel(1, 1);
    plain->BuildCells();
    Pdf10gRect none;
    EXPECT_EQ(plain->GetGraphFrame(none), -1);
}

// Count 0 leaves the default 10, count 1 colours the top row and count 2 alternates from the top.
// The odd number of rows matters: a sequence running on from column 0 would start column 1 with 3,
// whereas each column has to start again with 4.
TEST_F(Pdf10gListPanelTest, BackgroundSequencesRunDownEachColumn)
{
    struct Case {
        int32_t count;
        int32_t first;
        int32_t second;
        int32_t expected[5];
    };
    const Case cases[] = {
        {0, 4, 3, {10, 10, 10, 10, 10}},
        {1, 4, 3, {4, 10, 10, 10, 10}},
        {2, 4, 3, {4, 3, 4, 3, 4}},
    };
    for (const Case& c : cases) {
        auto panel = MakePanel(5, 2);
        panel->BuildCells();
        panel->SetBackColorSequence(c.count, c.first, c.second);
        panel->SetFrame(0.0F, 0.0F, 220.0F, 500.0F);
        panel->LayoutCells();
        for (int32_t column = 0; column < 2; ++column) {
            for (int32_t row = 0; row < 5; ++row) {
                EXPECT_EQ(Text(*panel, CPdf10gListPanel::BodyKey(row, column))->GetBackColor(), c.expected[row])
                    << c.count << " row " << row << " column " << column;
            }
        }
    }
}

// Columns pair up as 0 with 1 and 2 with 3. The panel's right border is passed on to columns 1 and
// 3, so no line falls inside a pair.
TEST_F(Pdf10gListPanelTest, RightBordersFollowThePanelsOnTheRightColumnOfEachPair)
{
    auto panel = MakePanel(2, 4);
    panel->BuildCells();
    panel->SetBorder(CPdf10gComponent::kSideRight, true);
    panel->SetFrame(0.0F, 0.0F, 420.0F, 500.0F);
    panel->LayoutCells();
    for (int32_t column = 0; column < 4; ++column) {
        EXPECT_EQ(Text(*panel, CPdf10gListPanel::BodyKey(1, column))->GetBorder(CPdf10gComponent::kSideRight),
                  column % 2 == 1)
            << column;
    }
}

// No LayoutCells runs before the checks, so they see what the setters wrote. The calls for the
// icon column and the missing row find no text cell and have to pass without effect.
TEST_F(Pdf10gListPanelTest, CellSettersReachOnlyExistingTextCells)
{
    auto panel = MakePanel(2, 3, 2);
    panel->BuildCells();
    panel->SetCellTextColor(1, 1, 9);
    panel->SetCellBackColor(1, 1, 4);
    panel->SetCellAlign(1, 1, 1, 3);
    panel->SetCellVisible(0, 0, false);
    panel->SetCellTextColor(1, 2, 9); // icon column: nothing
    panel->SetCellTextColor(5, 0, 9); // no such row
    const CPdf10gText* cell = Text(*panel, CPdf10gListPanel::BodyKey(1, 1));
    EXPECT_EQ(cell->GetTextColor(), 9);
    EXPECT_EQ(cell->GetBackColor(), 4);
    EXPECT_EQ(cell->GetAlignH(), 1);
    EXPECT_EQ(cell->GetAlignV(), 3);
    EXPECT_FALSE(panel->GetChildByKey(CPdf10gListPanel::BodyKey(0, 0))->IsVisible());
}

// Columns are set from left to right, with x passed along. Column 0 starts at its own 10 despite
// the incoming 0 and ends at 60. Column 1, laid out from 110, moves to 60 and ends at 130, and its
// heading moves with it.
TEST_F(Pdf10gListPanelTest, SetColumnWidthMovesTheColumnAndReturnsItsRightEdge)
{
    auto panel = MakePanel(2, 2);
    panel->SetColumnHeadings(2, 1);
    panel->BuildCells();
    panel->SetFrame(0.0F, 0.0F, 220.0F, 500.0F);
    panel->LayoutCells();
    float x = 0.0F;
    panel->SetColumnWidth(50.0F, 0, x);
    EXPECT_EQ(x, 60.0F); // the first column keeps its left edge at 10
    panel->SetColumnWidth(70.0F, 1, x);
    EXPECT_EQ(x, 130.0F);
    EXPECT_EQ(Cell(*panel, 1, 1).left, 60.0F);
    EXPECT_EQ(FrameOf(*panel->GetChildByKey(CPdf10gListPanel::kColumnHeadingKey + 1)).right, 130.0F);
}

// Values are changed on the panel and its children first, so that the checks can tell a reset from
// a default never touched. Reset works in place: the children remain, as do the title text, the
// margins and the frame.
TEST_F(Pdf10gListPanelTest, ResetEmptiesHeadingsAndBodyButKeepsTitleAndFrame)
{
    auto panel = MakePanel(2, 3, 2);
    panel->EnableTitle();
    panel->SetColumnHeadings(3, 1);
    panel->BuildCells();
    panel->SetFrame(0.0F, 0.0F, 220.0F, 500.0F);
    panel->SetBorder(CPdf10gComponent::kSideAll, true);
    panel->SetFontCode(6);
    panel->SetBackColorSequence(1, 4);
    panel->LayoutCells();
    panel->SetTitleText("Title", 128);
    panel->SetColumnHeadingText("Head", 128, 1);
    panel->SetCellText(0, 1, "Body", 128);
    panel->SetCellTextColor(0, 1, 9);
    panel->SetIconType(0, 2, 3);
    const Pdf10gRect frame = FrameOf(*panel);
    panel->Reset();
    const CPdf10gText* heading = Text(*panel, CPdf10gListPanel::kColumnHeadingKey + 1);
    EXPECT_STREQ(heading->GetText(), "");
    EXPECT_EQ(heading->GetBackColor(), 10);
    EXPECT_FALSE(heading->GetBorder(CPdf10gComponent::kSideTop));
    const CPdf10gText* body = Text(*panel, CPdf10gListPanel::BodyKey(0, 1));
    EXPECT_STREQ(body->GetText(), "");
    EXPECT_EQ(body->GetTextColor(), 1);
    EXPECT_EQ(body->GetBackColor(), 10);
    const auto* icon = dynamic_cast<CPdf10gEventType*>(panel->GetChildByKey(CPdf10gListPanel::kIconKey));
    EXPECT_EQ(icon->GetType(), 0);
    EXPECT_EQ(icon->GetBackColor(), 10);
    EXPECT_STREQ(Text(*panel, CPdf10gListPanel::kTitleKey)->GetText(), "Title");
    EXPECT_FALSE(panel->GetBorder(CPdf10gComponent::kSideTop));
    EXPECT_EQ(panel->GetMargin(CPdf10gComponent::kSideTop), 10.0F);
    EXPECT_EQ(FrameOf(*panel).bottom, frame.bottom);
    // The panel's own font code must be cleared too, or this layout would put 6 back on the cells.
    panel->LayoutCells();
    EXPECT_EQ(body->GetFontCode(), 0);
}

} // namespace
} // namespace lumidoc::report::test
