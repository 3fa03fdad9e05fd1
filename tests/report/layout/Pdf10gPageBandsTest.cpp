/*
 * Checks the parts stacked on a report page: header, footer, marker table and event map. Header
 * and footer each keep one fixed edge and derive the other from their height, then tell the page
 * or their children how much room is left. The marker table decides during Draw which rows appear
 * and moves them together into consecutive lines. The event map lowers its draw count to what its
 * frame can hold. Positions are compared as frames and, for several tests, again in the operators
 * or words of the saved file.
 */
#include "support/report/layout/LayoutTestSupport.h"
#include "report/draw/PdfDrawEventMapping.h"
#include "report/layout/Pdf10gEventMapping.h"
#include "report/layout/Pdf10gMarkerInfomation.h"
#include "report/layout/Pdf10gPage.h"
#include "report/layout/Pdf10gPageFooter.h"
#include "report/layout/Pdf10gPageHeader.h"
#include "report/layout/Pdf10gQntrLogo.h"
#include "report/layout/Pdf10gText.h"

#include <cstdio>
#include <cstring>

namespace lumidoc::report::test {
namespace {

class Pdf10gPageBandsTest : public LayoutTest {};

// The header hangs from its top and ignores the bottom it is given, even 830, which lies above the
// top: 823 - 30 = 793 each time. A new height of 40 is followed by another SetFrame before the
// bottom is checked at 783.
TEST_F(Pdf10gPageBandsTest, AHeaderIsThirtyPointsFromItsTopAndStaysWhenTheBodyShifts)
{
    CPdf10gPageHeader header;
    for (int32_t side = 0; side < 4; ++side) {
        EXPECT_EQ(header.GetMargin(side), 2.0F);
    }
    EXPECT_EQ(header.GetLineWidth(), 1.0F);
    for (const float bottom : {15.0F, 500.0F, 830.0F}) {
        header.SetFrame(15.0F, bottom, 580.0F, 823.0F);
        EXPECT_EQ(FrameOf(header).bottom, 793.0F) << bottom;
        EXPECT_EQ(FrameOf(header).top, 823.0F);
    }
    header.SetHeight(40.0F);
    EXPECT_EQ(header.GetHeight(), 40.0F);
    header.SetFrame(15.0F, 0.0F, 580.0F, 823.0F);
    EXPECT_EQ(FrameOf(header).bottom, 783.0F);
    header.ShiftByHalf(100.0F);
    EXPECT_EQ(FrameOf(header).top, 823.0F);

    CPdf10gQntrLogo logo;
    header.AddChild(&logo);
    logo.SetBackColor(4);
    header.SetBorder(CPdf10gComponent::kSideBottom, true);
    // Reset also reaches the children, here the logo's colour. The height returns to 30, while the
    // top edge stays where it was.
    header.Reset();
    EXPECT_EQ(header.GetHeight(), 30.0F);
    EXPECT_FALSE(header.GetBorder(CPdf10gComponent::kSideBottom));
    EXPECT_EQ(header.GetMargin(CPdf10gComponent::kSideLeft), 2.0F);
    EXPECT_EQ(logo.GetBackColor(), 0);
    EXPECT_EQ(FrameOf(header).top, 823.0F);
}

// The free width starts as 15 to 580. The logo at 450 to 580 touches the right end, so the
// cursor's right moves to 450; the second child touches the left end and moves the left to 100.
// Height plays no part in whether a child fits.
TEST_F(Pdf10gPageBandsTest, HeaderChildrenTakeTheEndOfTheFreeWidthNearerToThem)
{
    CPdf10gPageHeader header;
    header.SetFrame(15.0F, 0.0F, 580.0F, 826.0F);
    CountingLeaf logo;
    logo.SetFrame(450.0F, 799.0F, 580.0F, 819.0F);
    header.FitChild(&logo);
    Pdf10gRect cursor;
    header.GetLayoutCursor(cursor, 0);
    EXPECT_EQ(cursor.left, 15.0F);
    EXPECT_EQ(cursor.right, 450.0F);
    CountingLeaf left;
    left.SetFrame(15.0F, 0.0F, 100.0F, 1000.0F); // higher than the band: still fits
    header.FitChild(&left);
    header.GetLayoutCursor(cursor, 0);
    EXPECT_EQ(cursor.left, 100.0F);
    EXPECT_EQ(cursor.right, 450.0F);
    EXPECT_TRUE(left.IsVisible());
    EXPECT_TRUE(header.GetFitFlag());
}

// The footer is the header's mirror image: it stands on its bottom edge and ignores the top it is
// given, so 15 + 20 = 35. Once fitted, it raises the page cursor's bottom to 35. The number cell
// is 50 wide at the right end and 12 high, centred with 4 points above and below, hence 19 to 31.
TEST_F(Pdf10gPageBandsTest, TheFooterStandsOnTheCursorBottomAndShowsThePageNumber)
{
    CPdf10gPage page;
    page.SetFrame(15.0F, 15.0F, 580.0F, 826.0F);
    CPdf10gPageFooter footer;
    EXPECT_TRUE(footer.GetBorder(CPdf10gComponent::kSideTop));
    Pdf10gRect cursor;
    page.GetLayoutCursor(cursor, 1);
    footer.SetFrame(cursor.left, cursor.bottom, cursor.right, cursor.top);
    EXPECT_EQ(FrameOf(footer).bottom, 15.0F);
    EXPECT_EQ(FrameOf(footer).top, 35.0F);
    // Needs the frame set above, since the number cell is placed relative to it.
    footer.LayoutFooter();
    page.AddChild(&footer);
    page.FitChild(&footer);
    page.GetLayoutCursor(cursor, 0);
    EXPECT_EQ(cursor.bottom, 35.0F);
    EXPECT_EQ(cursor.top, 823.0F);

    const CPdf10gComponent* number = footer.GetChildByKey(CPdf10gPageFooter::kPageNumberKey);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(FrameOf(*number).left, 530.0F);
    EXPECT_EQ(FrameOf(*number).right, 580.0F);
    EXPECT_EQ(FrameOf(*number).bottom, 19.0F);
    EXPECT_EQ(FrameOf(*number).top, 31.0F);

    footer.SetPageNumber(2, 5);
    EXPECT_STREQ(dynamic_cast<const CPdf10gText*>(number)->GetText(), "2/5");
    CPdfFile file;
    EXPECT_EQ(page.Draw(&file), 0);
    const std::string path = Save(file);
    const std::vector<ContentOp> ops = ParseContent(PageContent(path));
    const std::vector<ShownText> texts = Texts(ops);
    const ShownText* shown = FindText(texts, "2/5");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->size, 7.0);
    const std::vector<Segment> rules = Segments(ops);
    // A single line, the footer's top border, so the page and the number cell draw no lines of
    // their own.
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].x0, 15.0);
    EXPECT_EQ(rules[0].y0, 35.0);
    EXPECT_EQ(rules[0].x1, 580.0);
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(path);
    const Word* word = FindWord(words, "2/5");
    ASSERT_NE(word, nullptr);
    EXPECT_NEAR((word->left + word->right) / 2.0, 555.0, 0.5);
    EXPECT_GT(word->bottom, 15.0);
    EXPECT_LT(word->top, 35.0);
    EXPECT_NEAR((word->bottom + word->top) / 2.0, 25.0, 2.0);
}

// With a height of 30 the top is 15 + 30 = 45, and Reset leaves that frame alone. The default
// height of 20 shows at the next SetFrame, which gives 35. Border and line width return to their
// defaults at once, but the number keeps its text and font code.
TEST_F(Pdf10gPageBandsTest, AFooterResetKeepsItsTextAndFrameAndIgnoresShifts)
{
    CPdf10gPageFooter footer;
    footer.SetHeight(30.0F);
    footer.SetFrame(15.0F, 15.0F, 580.0F, 999.0F);
    EXPECT_EQ(FrameOf(footer).top, 45.0F);
    footer.SetFontCode(5);
    footer.LayoutFooter();
    footer.SetPageNumber(12, 34);
    footer.SetBorder(CPdf10gComponent::kSideTop, false);
    footer.SetLineWidth(3.0F);
    footer.ShiftByHalf(50.0F);
    EXPECT_EQ(FrameOf(footer).bottom, 15.0F);
    footer.Reset();
    EXPECT_TRUE(footer.GetBorder(CPdf10gComponent::kSideTop));
    EXPECT_EQ(footer.GetLineWidth(), 1.0F);
    EXPECT_EQ(FrameOf(footer).top, 45.0F);
    const auto* number = dynamic_cast<const CPdf10gText*>(footer.GetChildByKey(0));
    ASSERT_NE(number, nullptr);
    EXPECT_STREQ(number->GetText(), "12/34");
    EXPECT_EQ(number->GetFontCode(), 5);
    footer.SetFrame(15.0F, 15.0F, 580.0F, 999.0F);
    EXPECT_EQ(FrameOf(footer).top, 35.0F);
}

class MarkerInformationTest : public LayoutTest {
protected:
    // The table starts out empty, with its top at 600 and its right edge at 400; the expected
    // positions in the tests below count from these two.
    void SetUp() override
    {
        LayoutTest::SetUp();
        marker_.BuildCells();
        marker_.Reset();
        marker_.SetFrame(100.0F, 0.0F, 400.0F, 600.0F);
    }
    // The upper part of a key selects the column, 0x10000 for labels, 0x20000 for values and
    // 0x40000 for units; the lower part is the row, 0 to 7.
    const CPdf10gText* CellAt(int32_t key) const
    {
        return dynamic_cast<const CPdf10gText*>(marker_.GetChildByKey(key));
    }

    CPdf10gMarkerInfomation marker_;
};

// Three columns of eight rows make 24 keys. With no row shown the frame is 10 points high,
// whatever bottom it was given. A row becomes shown when a non-empty value is stored in it; a
// successful call with an empty text, a length of 0 or just a unit does not do that.
TEST_F(MarkerInformationTest, CellsAndFrame)
{
    EXPECT_EQ(marker_.GetKeyCount(), 24);
    for (const int32_t key : {0x10000, 0x10007, 0x20000, 0x20007, 0x40000, 0x40007}) {
        EXPECT_NE(CellAt(key), nullptr) << std::hex << key;
    }
    EXPECT_EQ(FrameOf(marker_).bottom, 590.0F);
    EXPECT_EQ(FrameOf(marker_).top, 600.0F);
    EXPECT_EQ(marker_.SetMarkerText(nullptr, 16, 0x20001), -1);
    EXPECT_EQ(marker_.SetMarkerText("x", 16, 0x20008), -1);
    EXPECT_EQ(marker_.SetMarkerText("", 16, 0x20002), 0);
    EXPECT_FALSE(marker_.IsRowShown(2));
    EXPECT_EQ(marker_.SetMarkerText("0.5", 0, 0x20002), 0); // nothing copied
    EXPECT_FALSE(marker_.IsRowShown(2));
    EXPECT_EQ(marker_.SetMarkerText("km", 16, 0x40002), 0);
    EXPECT_FALSE(marker_.IsRowShown(2));
    marker_.SetCellsFontCode(6);
    EXPECT_EQ(CellAt(0x40007)->GetFontCode(), 6);
    EXPECT_EQ(marker_.Draw(nullptr), -1);
}

// A value in row 1 makes Draw show rows 0 and 2 as well, while row 6 appears alone. Draw also
// empties the labels of rows that stay hidden, such as "Hidden" in row 4 and "Seven" in row 7.
TEST_F(MarkerInformationTest, ValuesInRowsOneAndSixDrawFourLinesEightPointsApart)
{
    marker_.SetMarkerText("A-B", 16, 0x10001);
    marker_.SetMarkerText("1.234", 16, 0x20001);
    marker_.SetMarkerText("km", 16, 0x40001);
    marker_.SetMarkerText("LossA", 16, 0x10000); // a label alone shows nothing
    EXPECT_FALSE(marker_.IsRowShown(0));
    marker_.SetMarkerText("Hidden", 16, 0x10004); // no value in row 4
    marker_.SetMarkerText("Six", 16, 0x10006);
    marker_.SetMarkerText("6.5", 16, 0x20006);
    marker_.SetMarkerText("dB", 16, 0x40006);
    marker_.SetMarkerText("Seven", 16, 0x10007);
    EXPECT_TRUE(marker_.IsRowShown(1));
    EXPECT_TRUE(marker_.IsRowShown(6));

    CPdfFile file;
    EXPECT_EQ(marker_.Draw(&file), 0);
    for (int32_t row : {0, 1, 2, 6}) {
        EXPECT_TRUE(marker_.IsRowShown(row)) << row;
    }
    for (int32_t row : {3, 4, 5, 7}) {
        EXPECT_FALSE(marker_.IsRowShown(row)) << row;
        EXPECT_STREQ(CellAt(0x10000 + row)->GetText(), "") << row;
    }
    // Lines 1 to 4 from the top: rows 0, 1, 2 and 6.
    const int32_t lines[][2] = {{0, 1}, {1, 2}, {2, 3}, {6, 4}};
    for (const auto& [row, line] : lines) {
        EXPECT_EQ(FrameOf(*CellAt(0x20000 + row)).bottom, 600.0F - 8.0F * line - 5.0F) << row;
        EXPECT_EQ(FrameOf(*CellAt(0x10000 + row)).right, 400.0F - 55.0F) << row;
        EXPECT_EQ(FrameOf(*CellAt(0x40000 + row)).right, 400.0F) << row;
    }
    // Row 6 leaves 25 points for its unit, row 1 just 18.
    EXPECT_EQ(FrameOf(*CellAt(0x20001)).right, 400.0F - 18.0F);
    EXPECT_EQ(FrameOf(*CellAt(0x20006)).right, 400.0F - 25.0F);
    EXPECT_EQ(CellAt(0x20006)->GetAlignH(), 2);
    EXPECT_EQ(CellAt(0x20006)->GetAlignV(), 4);
    // Rows 0 and 2 were shown by emptying their unit.
    EXPECT_STREQ(CellAt(0x40000)->GetText(), "");

    const std::vector<ContentOp> ops = SavedOps(file);
    const std::vector<ShownText> texts = Texts(ops);
    const ShownText* value = FindText(texts, "1.234");
    ASSERT_NE(value, nullptr);
    EXPECT_NEAR(value->y, 600.0 - 16.0, 1e-3);
    EXPECT_EQ(value->size, 7.0);
    const ShownText* six = FindText(texts, "6.5");
    ASSERT_NE(six, nullptr);
    EXPECT_NEAR(six->y, 600.0 - 32.0, 1e-3);
    const ShownText* pairLabel = FindText(texts, "LossA"); // row 0, shown with row 1
    ASSERT_NE(pairLabel, nullptr);
    EXPECT_NEAR(pairLabel->y, 600.0 - 8.0, 1e-3);
    EXPECT_EQ(FindText(texts, "Hidden"), nullptr);
    EXPECT_EQ(FindText(texts, "Seven"), nullptr);
    // One pair picture: the first pair's, 1.5 x 12 wide and 0.6 x 12 high.
    std::vector<std::vector<double>> pictures;
    for (size_t i = 0; i + 1 < ops.size(); ++i) {
        // A picture appears as a matrix directly followed by Do. The matrix holds width and height
        // at 0 and 3 and the lower left corner at 4 and 5. That corner is 6 points clear of the
        // label column's right edge at 345, and 4 above the bottom of row 0's cell at 587.
        if (ops[i].op == "cm" && ops[i + 1].op == "Do") {
            pictures.push_back(ops[i].numbers);
        }
    }
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NEAR(pictures[0][0], 18.0, 1e-3);
    EXPECT_NEAR(pictures[0][3], 7.2, 1e-3);
    EXPECT_NEAR(pictures[0][4], 345.0 - 18.0 - 6.0, 1e-3);
    EXPECT_NEAR(pictures[0][5], 600.0 - 13.0 + 4.0, 1e-3);
}

TEST_F(MarkerInformationTest, TheWideLayoutPlacesLinesTenPointsApart)
{
    marker_.SetFontSizeCode(2);
    marker_.SetMarkerText("1", 16, 0x20004);
    marker_.SetMarkerText("2", 16, 0x20007);
    marker_.SetMarkStyle(7); // no such style: the first is used
    CPdfFile file;
    marker_.Draw(&file);
    for (const auto& [row, line] : {std::pair{3, 1}, std::pair{4, 2}, std::pair{5, 3}, std::pair{7, 4}}) {
        EXPECT_EQ(FrameOf(*CellAt(0x20000 + row)).bottom, 600.0F - 10.0F * line - 5.0F) << row;
    }
    EXPECT_EQ(FrameOf(*CellAt(0x10003)).right, 400.0F - 70.0F);
    EXPECT_EQ(FrameOf(*CellAt(0x20004)).right, 400.0F - 26.0F);
    EXPECT_EQ(FrameOf(*CellAt(0x20005)).right, 400.0F - 35.0F);
    EXPECT_EQ(CellAt(0x20007)->GetFontSizeCode(), 2);
    const std::vector<ShownText> texts = Texts(SavedOps(file));
    const ShownText* value = FindText(texts, "1");
    ASSERT_NE(value, nullptr);
    EXPECT_NEAR(value->y, 600.0 - 20.0, 1e-3);
    EXPECT_EQ(value->size, 9.0);
}

// Draw itself turns on rows 3 and 5 next to row 4, so Reset has to hide those too and not just the
// row that was given a value.
TEST_F(MarkerInformationTest, ResetHidesEveryRowAndEmptiesTheCells)
{
    marker_.SetMarkerText("1", 16, 0x20004);
    marker_.SetMarkerText("label", 16, 0x10004);
    CPdfFile file;
    marker_.Draw(&file);
    marker_.Reset();
    for (int32_t row = 0; row < CPdf10gMarkerInfomation::kRows; ++row) {
        EXPECT_FALSE(marker_.IsRowShown(row));
    }
    EXPECT_STREQ(CellAt(0x10004)->GetText(), "");
    EXPECT_EQ(CellAt(0x10004)->GetBackColor(), 10);
    EXPECT_EQ(CellAt(0x10004)->GetTextColor(), 1);
    // Nothing of the last report is drawn again, not even a background.
    CPdfFile next;
    marker_.Draw(&next);
    const std::vector<ContentOp> ops = SavedOps(next, "next.pdf");
    EXPECT_TRUE(OpsNamed(ops, "re").empty());
    EXPECT_TRUE(Texts(ops).empty());
}

// 40 * 16 pixels of three bytes give 640 pixels. Black and white together must reach that number,
// so no pixel may have another colour. An unknown style yields null here, whereas SetMarkStyle
// falls back to the first style.
TEST_F(MarkerInformationTest, PairPicturesAreBlackOnWhiteAndDifferByStyle)
{
    constexpr size_t kBytes = 40 * 16 * 3;
    for (int32_t style = 0; style < 2; ++style) {
        for (int32_t pair = 0; pair < 2; ++pair) {
            const uint8_t* pixels = CPdf10gMarkerInfomation::PairPicture(style, pair);
            ASSERT_NE(pixels, nullptr);
            size_t black = 0;
            size_t white = 0;
            for (size_t i = 0; i < kBytes; i += 3) {
                black += pixels[i] == 0 && pixels[i + 1] == 0 && pixels[i + 2] == 0 ? 1 : 0;
                white += pixels[i] == 255 && pixels[i + 1] == 255 && pixels[i + 2] == 255 ? 1 : 0;
            }
            EXPECT_GT(black, 40u) << style << pair;
            EXPECT_EQ(black + white, kBytes / 3) << style << pair;
        }
        EXPECT_NE(std::memcmp(CPdf10gMarkerInfomation::PairPicture(style, 0),
                              CPdf10gMarkerInfomation::PairPicture(style, 1), kBytes),
                  0);
    }
    EXPECT_NE(std::memcmp(CPdf10gMarkerInfomation::PairPicture(0, 0), CPdf10gMarkerInfomation::PairPicture(1, 0),
                          kBytes),
              0);
    EXPECT_EQ(CPdf10gMarkerInfomation::PairPicture(2, 0), nullptr);
}

// Fills one entry more than there are events, 0 to events inclusive, so count is events + 1 while
// drawCount is events. There is no bounds check, so events + 1 must not exceed the arrays of
// PdfEventMapData.
std::unique_ptr<PdfEventMapData> MapOf(int32_t events, bool compact, int32_t firstIndex)
{
    auto data = std::make_unique<PdfEventMapData>();
    data->count = events + 1;
    for (int32_t i = 0; i <= events; ++i) {
        data->distances[i] = i * 100000;
        data->iconKinds[i] = i % 8;
        data->judgements[i] = i % 3;
        std::snprintf(data->distanceTexts[i], sizeof data->distanceTexts[i], "%d.000km", i);
        std::snprintf(data->labels[i], sizeof data->labels[i], "%d", i);
    }
    data->fibreLength = events * 100000;
    data->firstIndex = firstIndex;
    data->drawCount = events;
    data->compact = compact ? 1 : 0;
    return data;
}

// The draw count goes down with a small frame and does not come back: 12 events become 10 in a
// 60-point frame and stay 10 in one of 545. The frame shrinks to the 44 points used. The compact
// map falls to 5 in the same way, yet its data still counts 13 entries.
TEST_F(Pdf10gPageBandsTest, AnEventMapKeepsTheCountThatFitsWhenFramedLargerLater)
{
    CPdf10gEventMapping map;
    map.BuildCells();
    EXPECT_EQ(map.GetChildCount(), 0);
    // The temporary from MapOf dies at the end of this statement, and the map is still asked about
    // its data later, so it has to hold a copy.
    map.SetEventMapData(*MapOf(12, false, 1));
    EXPECT_EQ(map.GetDrawCount(), 12);
    // Room for one row of ten.
    map.SetFrame(20.0F, 500.0F, 575.0F, 560.0F);
    EXPECT_EQ(map.GetDrawCount(), 10);
    EXPECT_EQ(FrameOf(map).top, 560.0F);
    EXPECT_EQ(FrameOf(map).bottom, 560.0F - 44.0F);
    map.SetFrame(20.0F, 15.0F, 575.0F, 560.0F);
    EXPECT_EQ(map.GetDrawCount(), 10);

    CPdf10gEventMapping compact;
    compact.SetEventMapData(*MapOf(12, true, 0));
    compact.SetFrame(20.0F, 400.0F, 575.0F, 500.0F); // 70 points for rows after the overview: one row of five
    EXPECT_EQ(compact.GetDrawCount(), 5);
    EXPECT_EQ(FrameOf(compact).bottom, 500.0F - 74.0F);
    compact.SetFrame(20.0F, 15.0F, 575.0F, 800.0F);
    EXPECT_EQ(compact.GetDrawCount(), 5);
    EXPECT_EQ(compact.GetEventMapData().count, 13);

    CPdfFile file;
    EXPECT_EQ(compact.Draw(nullptr), -1);
    EXPECT_EQ(compact.Draw(&file), 0);
    const std::vector<ContentOp> ops = SavedOps(file);
    EXPECT_FALSE(OpsNamed(ops, "Do").empty());
    for (const ContentOp& op : OpsNamed(ops, "cm")) {
        EXPECT_GE(op.numbers[5], 500.0 - 74.0 - 1.0);
        EXPECT_LE(op.numbers[5], 800.0);
    }
    // The map has no keyed children, so setting a text fails for a valid string too, and setting a
    // font code has to pass without effect.
    EXPECT_EQ(compact.SetChildTextByKey(nullptr, 16, 0), -1);
    EXPECT_EQ(compact.SetChildTextByKey("x", 16, 0), -1);
    compact.SetChildFontCode(5, 0);
    compact.Reset();
    EXPECT_TRUE(compact.IsVisible());
}

} // namespace
} // namespace lumidoc::report::test
