/*
 * Paints whole widgets, such as buttons, group boxes, lists, text boxes, panels and pop-ups, and
 * reads the result back from the widget plane. A test fills a descriptor with what its widget
 * needs, calls a draw function with a rectangle, then counts painted pixels or looks for the
 * outermost pixels of one colour. Expected positions are worked from glyphs of 8 by 16 pixels that
 * fill their cells. A pixel of 255 counts as unpainted, and a test that draws the same widget
 * again clears the plane in between.
 */
#include "widgets/paint/WidgetPaint.h"

#include "platform/messages/CodePageConverter.h"
#include "support/widgets/WidgetPaintTestSupport.h"
#include "widgets/paint/FrameGlyph.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using namespace lumidoc::widgets::test;

constexpr int32_t kPaintTestAb = kTestMessageFirst + 1; // "AB"

class WidgetPaintTest : public WidgetScreenTest {
protected:
    void SetUp() override
    {
        // The override replaces the base set-up, so that has to be called by hand. The frame style
        // outlives a draw call and can be read back, so the call after it gives each test the same
        // starting style.
        WidgetScreenTest::SetUp();
        DrawFrameGlyph(0, 0, 0, 0, 0);
    }
};

uint8_t StyleForeground(uint16_t type, int32_t state)
{
    // Narrowed to the byte that the pixel helpers compare. The style pointer is used unchecked, so
    // the type needs a style.
    return static_cast<uint8_t>(GetWidgetStyle(type)->GetColorPair(state).foreground);
}

TEST_F(WidgetPaintTest, SelectedButtonWithoutPartsDrawsOnlyItsLabel)
{
    PaintDescriptor button;
    button.typeCode = 6;
    DrawButtonFace(button, {100, 100, 219, 179}, kPaintTestAb, 2);
    const uint8_t ink = StyleForeground(6, 2);
    // Counting over the whole screen is what rules out a face or an outline: 256 pixels are two
    // filled glyphs and nothing more.
    const int32_t painted = WidgetPaintedCount(0, 0, 799, 599);
    EXPECT_EQ(painted, 16 * 16) << "the two glyphs of \"AB\", no face, no outline";
    const PaintedEdges label = FindColour(ink, 0, 0, 799, 599);
    EXPECT_EQ(label.right - label.left + 1, 16);
    EXPECT_EQ(GetFrameStyle(), kFrameStyleNone);
}

TEST_F(WidgetPaintTest, GroupBoxWithoutTitleHasAClosedTopEdge)
{
    PaintDescriptor box;
    box.typeCode = 0x29;
    const uint8_t ink = StyleForeground(0x29, 0);
    DrawStaticBox(box, {100, 100, 299, 199}, 0);
    // Top and bottom edges are two lines each: ink above 86 at y 100 and 101, and again ink above
    // 86 at y 198 and 199.
    EXPECT_EQ(WidgetPaintedCount(100, 100, 298, 100), 199);
    EXPECT_EQ(WidgetPixel(200, 100), ink);
    EXPECT_EQ(WidgetPixel(200, 101), 86);
    EXPECT_EQ(WidgetPixel(200, 199), 86);
    EXPECT_EQ(WidgetPixel(200, 198), ink);
    EXPECT_EQ(WidgetPixel(200, 150), 255);

    WidgetPlane()->ClearRect(0, 0, 799, 599);
    // The title starts at 100 + (199 - 16) / 2 = 191. The top edge drops by half the title's
    // height, from y 100 to 108, so that it meets the title at its middle.
    box.labelId = kPaintTestAb;
    DrawStaticBox(box, {100, 100, 299, 199}, 0);
    // The title is 16 x 16: the top edge at y 108 with a gap of 188 to 208.
    EXPECT_EQ(WidgetPixel(185, 108), ink);
    EXPECT_EQ(WidgetPixel(189, 108), 255);
    EXPECT_EQ(WidgetPixel(208, 108), 255);
    EXPECT_EQ(WidgetPixel(210, 108), ink);
    // The search stops at y 105, above the edge, because the edge has the same ink and reaches
    // further left.
    EXPECT_EQ(FindColour(ink, 150, 100, 250, 105).left, 191) << "the title centred in its band";
}

// A scroll position and the marks it should show: up when first is above 0, down when first +
// visible is below total. With 1 + 5 = 6 of 6 the last row is in view, so there is no down mark.
struct ScrollMarkCase {
    int32_t first;
    int32_t visible;
    int32_t total;
    bool up;
    bool down;
};

TEST_F(WidgetPaintTest, PoppedListScrollMarks)
{
    // There are ten items in each case. The total passed to the call decides the marks, so a total
    // of 5 shows none.
    std::vector<PaintListItem> items(10, PaintListItem{kPaintTestAb, nullptr, 1});
    PaintDescriptor list;
    list.typeCode = 0x1B;
    list.items = items.data();
    list.itemCount = 10;
    const uint8_t mark = SchemeColour(WidgetSchemeColour::ScrollMark);
    for (const ScrollMarkCase& item : std::array<ScrollMarkCase, 4>{{{0, 5, 5, false, false},
                                                                     {1, 5, 10, true, true},
                                                                     {1, 5, 6, true, false},
                                                                     {0, 5, 10, false, true}}}) {
        WidgetPlane()->ClearRect(0, 0, 799, 599);
        DrawPoppedRotaryList(list, {100, 100, 299, 399}, 0, item.first, item.visible, item.total, 0);
        // The marks' apexes: 10 above y 124 and 4 above y 395, at x 199.
        EXPECT_EQ(WidgetPixel(199, 114) == mark, item.up) << item.first << " " << item.total;
        // A point 7 left of the apex and 7 below it lies on the slope, so this checks the shape as
        // well as the place. The down mark is the same upside down.
        EXPECT_EQ(WidgetPixel(192, 121) == mark, item.up) << item.first << " " << item.total;
        EXPECT_EQ(WidgetPixel(199, 391) == mark, item.down) << item.first << " " << item.total;
        EXPECT_EQ(WidgetPixel(192, 384) == mark, item.down) << item.first << " " << item.total;
    }
}

TEST_F(WidgetPaintTest, ListRowsStartBelowTheHeaderAndStopAtTheCount)
{
    std::vector<PaintListItem> items(3, PaintListItem{kPaintTestAb, nullptr, 1});
    PaintDescriptor list;
    list.typeCode = 0x1B;
    list.items = items.data();
    list.itemCount = 3;
    // The rows leave 40 pixels for the header and 20 at the bottom: 100 + 40 = 140 and 399 - 20 =
    // 379.
    const WidgetRect rows = GetListRowsRect({100, 100, 299, 399});
    EXPECT_EQ(rows.top, 140);
    EXPECT_EQ(rows.bottom, 379);
    const WidgetColorPair normal{7, 255};
    const WidgetColorPair selected{9, 3};
    // Row 1 is selected and five rows are asked for, so drawing has to stop at the third item,
    // before the rows run out.
    DrawListRows(list, rows, 1, 0, 5, normal, selected);
    // Rows 24 pixels apart; the selected one boxed in its pair.
    EXPECT_EQ(FindColour(7, 100, 140, 299, 160).left, 191);
    // Row 1 starts at y 140 + 24 = 164. Its text starts at x 191, the box's outline 3 pixels
    // before that and the fill 2 before. A background of 255 gives the other rows no box.
    EXPECT_EQ(FindColour(3, 100, 164, 299, 184).left, 189) << "the selected row's box";
    EXPECT_EQ(FindColour(9, 100, 164, 299, 184).left, 188);
    EXPECT_EQ(FindColour(7, 100, 188, 299, 204).left, 191);
    EXPECT_EQ(WidgetPaintedCount(100, 205, 299, 399), 0) << "three items of five rows";
}

TEST_F(WidgetPaintTest, EditedTextBoxShowsTheCharactersEndingAtTheCursor)
{
    PaintDescriptor box;
    box.typeCode = 0x21;
    box.flags = kPaintNoFace;
    box.maxLength = 20;
    // Visible width: 80 / 8 - 3 = 7 characters, drawn from x 16.
    const char* text = "ABCDEFGHIJ";
    // The cursor and the end are pointers into the same string, so they have to come from this one
    // variable. With the cursor at the end, the window holds E to J and a blank seventh cell. The
    // marked cell does not count as painted, which leaves 6 * 8 * 16 pixels.
    DrawTextBoxContent(box, {0, 100, 80, 140}, text, 1, text + 10, text + 10, 0, 0, 0);
    const int32_t rowTop = 100 + kTestGlyphHeight;
    EXPECT_EQ(WidgetPaintedCount(0, rowTop, 799, rowTop + 15), 7 * 8 * 16 - 8 * 16)
        << "six characters and the cursor on the trailing blank";
    EXPECT_EQ(WidgetPaintedCount(0, rowTop + 16, 799, 599), 0) << "one row";

    WidgetPlane()->ClearRect(0, 0, 799, 599);
    // The cursor stands on I, so the seven visible characters are C to I.
    DrawTextBoxContent(box, {0, 100, 80, 140}, text, 1, text + 8, text + 10, 0, 0, 0);
    EXPECT_EQ(WidgetPaintedCount(0, rowTop, 799, rowTop + 15), 6 * 8 * 16)
        << "seven characters up to the cursor, the last one marked";
    EXPECT_EQ(FindColour(StyleForeground(0x21, 0), 0, rowTop, 799, rowTop).right, 16 + 6 * 8 - 1);

    WidgetPlane()->ClearRect(0, 0, 799, 599);
    // Here the cursor stands on D, within the first seven characters, and the text wraps at 7 into
    // a second row instead of being cut to one.
    DrawTextBoxContent(box, {0, 100, 80, 140}, text, 1, text + 3, text + 10, 0, 0, 0);
    EXPECT_GT(WidgetPaintedCount(0, rowTop + 16, 799, rowTop + 31), 0) << "a cursor inside: rows of 7";
}

TEST_F(WidgetPaintTest, DoubleByteRowsNeverEndOnALeadByte)
{
    const int32_t language = lumidoc::messages::GetCodePageLanguage();
    lumidoc::messages::SetTextCodePageByLanguage(0);
    // Six bytes would end on the lead byte 0x82: the row stops after five.
    DrawTextRows(PackPoint(0, 100), "AAAAA\x82\xA0" "BB", 6, -1, 7, 0, 0);
    // Restored before the second drawing, which relies on the earlier language being a single-byte
    // one.
    lumidoc::messages::SetTextCodePageByLanguage(language);
    EXPECT_EQ(FindColour(7, 0, 100, 799, 115).right, 39);
    EXPECT_GT(WidgetPaintedCount(0, 116, 799, 131), 0);

    WidgetPlane()->ClearRect(0, 0, 799, 599);
    DrawTextRows(PackPoint(0, 100), "AAAAA\x82\xA0" "BB", 6, -1, 7, 0, 0);
    EXPECT_EQ(FindColour(7, 0, 100, 799, 115).right, 47) << "single-byte languages cut at the row length";
}

TEST_F(WidgetPaintTest, RoundedPanelCornersAndSeparators)
{
    PaintDescriptor panel;
    panel.rowCount = 5;
    const WidgetRect rect{680, 62, 799, 462};
    DrawRoundedPanel(panel, rect, "", 0);
    // How far each of the ten corner rows starts from the left edge: row 0 at x 690, row 9 at x
    // 681. The bottom corner has the same steps upside down, counted from y 462.
    constexpr std::array<int32_t, 10> kInsets = {10, 8, 6, 5, 4, 3, 2, 2, 1, 1};
    const uint8_t edge = SchemeColour(WidgetSchemeColour::LightEdge);
    const uint8_t fill = SchemeColour(WidgetSchemeColour::PanelFill);
    for (int32_t row = 0; row < 10; ++row) {
        const int32_t inset = kInsets[static_cast<size_t>(row)];
        // The first painted pixel of a row may be edge or fill, so both are accepted. The
        // unpainted pixel just outside it is what fixes the curve.
        EXPECT_EQ(FindColour(edge, 680, 62 + row, 700, 62 + row).left == 680 + inset ||
                      WidgetPixel(680 + inset, 62 + row) == fill,
                  true)
            << row;
        EXPECT_EQ(WidgetPixel(680 + inset - 1, 62 + row), 255) << row;
        EXPECT_NE(WidgetPixel(680 + inset, 62 + row), 255) << row;
        EXPECT_EQ(WidgetPixel(680 + inset - 1, 462 - row), 255) << row;
        EXPECT_NE(WidgetPixel(680 + inset, 462 - row), 255) << row;
    }
    EXPECT_EQ(WidgetPixel(680, 200), edge);
    EXPECT_EQ(WidgetPixel(720, 200), fill);
    EXPECT_EQ(WidgetPixel(790, 200), SchemeColour(WidgetSchemeColour::PlateRim));
    // The lines are 80 pixels apart and one pixel thick: at y 144 the fill is back.
    for (const int32_t y : {143, 223, 303, 383}) {
        EXPECT_EQ(WidgetPixel(700, y), SchemeColour(WidgetSchemeColour::DarkEdge)) << y;
    }
    EXPECT_EQ(WidgetPixel(700, 144), fill);
}

TEST_F(WidgetPaintTest, PanelRowsPastTheFifthSeparatorGetNone)
{
    PaintDescriptor panel;
    panel.rowCount = 5;
    // The lines keep their screen heights when the panel moves: 303 and 383 again, though this
    // panel starts at y 223 instead of 62. None follows at 463 or 543, so the lower rows are
    // undivided.
    DrawRoundedPanel(panel, {680, 223, 799, 622}, "", 0);
    EXPECT_EQ(WidgetPixel(700, 303), SchemeColour(WidgetSchemeColour::DarkEdge));
    EXPECT_EQ(WidgetPixel(700, 383), SchemeColour(WidgetSchemeColour::DarkEdge));
    EXPECT_EQ(WidgetPixel(700, 463), SchemeColour(WidgetSchemeColour::PanelFill));
    EXPECT_EQ(WidgetPixel(700, 543), SchemeColour(WidgetSchemeColour::PanelFill));
}

TEST_F(WidgetPaintTest, PanelTitleOnAPlateAbove)
{
    PaintDescriptor panel;
    panel.rowCount = 1;
    // The panel's top is y 62 and the plate lies above it, so a titled panel needs free space
    // there. The title starts at 733, where 16 pixels are centred between 683 and 799.
    DrawRoundedPanel(panel, {680, 62, 799, 142}, "AB", 0);
    EXPECT_EQ(WidgetPixel(683, 30), SchemeColour(WidgetSchemeColour::PlateRim));
    EXPECT_EQ(WidgetPixel(682, 30), 255) << "the plate starts 3 pixels right";
    EXPECT_EQ(WidgetPixel(799, 30), SchemeColour(WidgetSchemeColour::PlateRim)) << "the band runs 120 pixels";
    EXPECT_EQ(FindColour(StyleForeground(0, 0), 680, 22, 799, 61).left, 733);
}

TEST_F(WidgetPaintTest, TitleBarSlicesCoverTheWidth)
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    // The picture's place comes from the part lookup, so the test fills exactly the area the bar
    // is drawn from. ASSERT ends the test on failure, as the block below would have no size.
    ASSERT_TRUE(GetPartRect(97, &x, &y, &width, &height));
    ASSERT_GT(width, 40) << "the title bar has a picture of its own";
    PutSheetBlock(x, y, width, height, 44);
    DrawClusterTitleBar({100, 50, 499, 90}, "", 1);
    // One full row of 400 pixels shows that the slices leave no gap. The bar does not fill its
    // rectangle: y 71 is empty although the bottom is 90.
    EXPECT_EQ(WidgetPaintedCount(0, 60, 799, 60), 400);
    EXPECT_EQ(WidgetPaintedCount(0, 71, 799, 71), 0);

    WidgetPlane()->ClearRect(0, 0, 799, 599);
    DrawClusterTitleBar({100, 50, 149, 90}, "AB", 2);
    // The title starts one glyph in, at 100 + 8. Centred, it would start at 116.
    EXPECT_EQ(FindColour(215, 0, 0, 799, 599).left, 108);
}

TEST_F(WidgetPaintTest, CheckButtonMarkPartAndLabel)
{
    PaintDescriptor check;
    check.typeCode = 0x16;
    int32_t markWidth = 0;
    int32_t markHeight = 0;
    // Null leaves out a value the caller does not want: this call asks for the size, the next one
    // for the position.
    ASSERT_TRUE(GetPartRect(12, nullptr, nullptr, &markWidth, &markHeight));
    PutSheetBlock(0, 0, 1, 1, 45);
    int32_t x = 0;
    int32_t y = 0;
    GetPartRect(12, &x, &y, nullptr, nullptr);
    PutSheetBlock(x, y, markWidth, markHeight, 45);
    DrawCheckButton(check, {100, 100, 299, 139}, kPaintTestAb, 1, 0);
    const PaintedEdges mark = FindColour(45, 0, 0, 799, 599);
    EXPECT_EQ(mark.left, 100);
    // The mark is centred on (100 + 139) / 2 = 119. The label follows after one glyph width and
    // takes its top from the mark.
    EXPECT_EQ(mark.top, 119 - markHeight / 2);
    const PaintedEdges label = FindColour(StyleForeground(0x16, 0), 0, 0, 799, 599);
    EXPECT_EQ(label.left, 100 + markWidth + kTestGlyphWidth);
    EXPECT_EQ(label.top, mark.top);
}

} // namespace

namespace {

using namespace lumidoc::widgets::test;

// Unnamed namespaces in one source file are the same namespace, so the fixture and helpers above
// can be used here.
TEST_F(WidgetPaintTest, PopupFaceFillLabelAndValue)
{
    PaintDescriptor popup;
    popup.typeCode = 0x10;
    popup.flags = kPaintNoArrow;
    const WidgetColorPair pair = GetWidgetStyle(0x10)->GetColorPair(0);
    // The value starts at 105 + (189 - 16) / 2 = 191. The searches end at y 138 to leave out the
    // bottom line.
    DrawPopup(popup, {100, 100, 299, 139}, 0, "AB", 0);
    EXPECT_EQ(WidgetPixel(101, 101), pair.background == 255 ? 255 : pair.background);
    EXPECT_EQ(WidgetPixel(150, 139), 86) << "the line along the bottom";
    // No label: the value centred in the whole inner rectangle (105..294).
    EXPECT_EQ(FindColour(static_cast<uint8_t>(pair.foreground), 100, 100, 299, 138).left, 191);

    WidgetPlane()->ClearRect(0, 0, 799, 599);
    // The value now starts at 199 + (95 - 16) / 2 = 238. Searching from 199 keeps the label out,
    // which has the colour of type 41 and not the pop-up's own.
    DrawPopup(popup, {100, 100, 299, 139}, kPaintTestAb, "AB", 0);
    // With a label the value is centred in the right half (199..294).
    EXPECT_EQ(FindColour(static_cast<uint8_t>(pair.foreground), 199, 100, 299, 138).left, 238);
    const uint8_t labelInk = StyleForeground(41, 0);
    EXPECT_LT(FindColour(labelInk, 100, 100, 198, 138).left, 191) << "the label moved a quarter left";
}

// A soft key's pop-up (type 1) with a value of two lines under its label:
// both lines stay inside the face (inset by 5), none runs into the key below.
TEST_F(WidgetPaintTest, SoftKeyPopupKeepsAValueOfTwoLinesInsideItsFace)
{
    PaintDescriptor popup;
    popup.typeCode = 1;
    popup.flags = kPaintNoFace | kPaintNoArrow;
    // The inner face has 50 rows, y 105 to 154, and three lines take 48, so they just fit. The
    // full count also shows that no line covers or cuts another.
    DrawPopup(popup, {100, 100, 219, 159}, kPaintTestAb, "AB\nAB", 0);
    EXPECT_EQ(WidgetPaintedCount(100, 155, 219, 599), 0) << "below the face's inner bottom";
    EXPECT_EQ(WidgetPaintedCount(100, 105, 219, 154), 3 * 16 * 16) << "the label and both lines of the value";
}

TEST_F(WidgetPaintTest, StepRadioButtonBoxAndCells)
{
    std::array<PaintListItem, 2> items{{{kPaintTestAb, nullptr, 1}, {kPaintTestAb, nullptr, 1}}};
    PaintDescriptor step;
    step.typeCode = 0x11;
    step.items = items.data();
    step.itemCount = 2;
    DrawStepRadioButton(step, {100, 100, 299, 179}, 0, 1, 0);
    EXPECT_EQ(WidgetPixel(150, 179), 86) << "the step box's bottom line";
    EXPECT_EQ(WidgetPixel(296, 179), 255) << "5 pixels short of the right edge";
    // Two equal cells of 99 pixels, each item centred in its cell.
    const WidgetColorPair normal = GetWidgetStyle(0x11)->GetColorPair(0);
    // The first item starts at 100 + (99 - 16) / 2 = 141. The search ends at x 198 to keep the
    // second item out.
    EXPECT_EQ(FindColour(static_cast<uint8_t>(normal.foreground), 100, 100, 198, 178).left, 141);
    EXPECT_TRUE(StepItemsNeedCells(step, {100, 100, 299, 179}));
    // Cells are used only when there is room to spare: two items with one blank between them must
    // be narrower than the box, so an exact fit answers false.
    EXPECT_FALSE(StepItemsNeedCells(step, {100, 100, 140, 179})) << "16 + 8 + 16 fills 40 pixels";
}

} // namespace
