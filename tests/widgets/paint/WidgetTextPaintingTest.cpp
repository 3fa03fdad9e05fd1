/*
 * Draws single texts and messages in boxes, with a marked character, as a ticker and in error
 * bodies, and compares pixels with positions worked out by hand. Centring uses right - left as the
 * width and divides towards zero, so "AB" between 100 and 299 starts at 191 throughout. A colour
 * of 255 means that no background or highlight is drawn. The drawing tests share the screen
 * fixture and use separate areas for several drawings in one test. Character offsets, frame styles
 * and font numbers are checked without a screen.
 */
#include "widgets/paint/WidgetTextPainting.h"

#include "support/widgets/WidgetTestSupport.h"
#include "widgets/paint/FrameGlyph.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace lumidoc::widgets::test;

// Three different values, none of them 255, so a pixel tells which colour argument it came from.
constexpr uint8_t kPaintTestInk = 7;
constexpr uint8_t kPaintTestPaper = 3;
constexpr uint8_t kPaintTestMark = 9;

class WidgetTextPaintingTest : public WidgetScreenTest {};

TEST_F(WidgetTextPaintingTest, BoxLinesAreTrimmedAndCentredOnTheirOwnWidth)
{
    // The test font draws blanks as solid blocks: a blank drawn would show.
    DrawTextInBox(WidgetPlane(), {100, 100, 299, 199}, "AB\n  C  ", kPaintTestInk, 255, 0, nullptr);
    // Measured together the text is 40 x 32: the first line starts at y 133.
    const PaintedEdges first = FindColour(kPaintTestInk, 0, 100, 799, 148);
    EXPECT_EQ(first.left, 191);
    EXPECT_EQ(first.right, 206);
    EXPECT_EQ(first.top, 133);
    const PaintedEdges second = FindColour(kPaintTestInk, 0, 149, 799, 199);
    // C alone starts at 100 + (199 - 8) / 2 = 195. With its blanks drawn, the line would start at
    // 179. Only the vertical start uses the height of both lines: 100 + (99 - 32) / 2 = 133.
    EXPECT_EQ(second.left, 195);
    EXPECT_EQ(second.right, 202);
    EXPECT_EQ(second.bottom, 164);
}

TEST_F(WidgetTextPaintingTest, BoxBackgroundIsFilledAndOutlined)
{
    DrawTextInBox(WidgetPlane(), {100, 100, 299, 199}, "AB", kPaintTestInk, kPaintTestPaper, 0, nullptr);
    // Origin (191, 141); the box (188, 140) to (210, 157).
    EXPECT_EQ(WidgetPixel(189, 145), kPaintTestPaper);
    // The box reaches 3 pixels past the text at either side: 191 - 3 = 188 and 191 + 16 + 3 = 210.
    // Its outline takes the text colour.
    EXPECT_EQ(WidgetPixel(188, 145), kPaintTestInk) << "outline";
    EXPECT_EQ(WidgetPixel(210, 157), kPaintTestInk);
    EXPECT_EQ(WidgetPixel(210, 158), 255);
    EXPECT_EQ(WidgetPixel(195, 150), kPaintTestInk);
    EXPECT_EQ(WidgetPixel(211, 150), 255);
    EXPECT_EQ(WidgetPaintedCount(0, 0, 799, 99), 0);

    // An empty or null text draws no box either, although a background is given.
    DrawTextInBox(WidgetPlane(), {100, 300, 299, 399}, "", kPaintTestInk, kPaintTestPaper, 0, nullptr);
    DrawTextInBox(WidgetPlane(), {100, 300, 299, 399}, nullptr, kPaintTestInk, kPaintTestPaper, 0, nullptr);
    EXPECT_EQ(WidgetPaintedCount(0, 300, 799, 399), 0);
}

TEST_F(WidgetTextPaintingTest, ImageEscapeAloneIsCentredVertically)
{
    DrawMessageInBox(WidgetPlane(), {100, 100, 299, 299}, kTestMessageFirst + 2, kPaintTestInk, 255, 0, nullptr);
    const PaintedEdges image = FindColour(kTestImageColour, 0, 0, 799, 599);
    // The image is 40 pixels high and is placed as a text would be: 100 + (199 - 40) / 2 = 179.
    EXPECT_EQ(image.top, 179);
    EXPECT_EQ(image.bottom, 218);
    EXPECT_EQ(image.left, 187);
}

TEST_F(WidgetTextPaintingTest, StyledBoxesAlignByTheTextWidth)
{
    const TextStyle right{0, kTextAlignRight, 0, 0};
    // Side alignment keeps 5 pixels from the edge: 299 - 5 - 16 = 278 here and 100 + 5 = 105 for
    // the left. Without a style the text is centred.
    DrawStyledTextInBox(WidgetPlane(), {100, 100, 299, 120}, "AB", kPaintTestInk, 255, &right);
    EXPECT_EQ(FindColour(kPaintTestInk, 0, 100, 799, 120).left, 278);
    const TextStyle left{0, kTextAlignLeft, 0, 0};
    DrawStyledMessageInBox(WidgetPlane(), {100, 200, 299, 220}, kTestMessageFirst + 1, kPaintTestInk, 255, &left);
    EXPECT_EQ(FindColour(kPaintTestInk, 0, 200, 799, 220).left, 105);
    DrawStyledTextInBox(WidgetPlane(), {100, 300, 299, 320}, "AB", kPaintTestInk, 255, nullptr);
    EXPECT_EQ(FindColour(kPaintTestInk, 0, 300, 799, 320).left, 191);
}

TEST(WidgetMarkedCharacterTest, WalkSkipsDecimalPointAndExponentMarker)
{
    // The index counts characters that can be marked, the offset counts from the start of the
    // text. A skip value of 2 passes over the exponent letter and its sign, 3 the decimal point as
    // well. With 3 the digits of "1.5E+03" are at 0, 2, 5 and 6, so index 2 gives 5. An index past
    // the end goes on counting, so the offset may lie outside the text, as 5 does for "12".
    struct {
        const char* text;
        int32_t index;
        int32_t skip;
        int32_t offset;
    } const cases[] = {{"1.5E+03", 0, 3, 0}, {"1.5E+03", 1, 3, 2}, {"1.5E+03", 2, 3, 5}, {"1.5E+03", 3, 3, 6},
                       {"1.5E+03", 2, 0, 2}, {"1.5E-03", 2, 2, 2},  {"1.5E-03", 3, 2, 5},  {"12", 5, 3, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(FindMarkedCharacterOffset(c.text, c.index, c.skip), c.offset) << c.text << " " << c.index;
    }
    const std::string longText(300, '1');
    // The text has 300 characters, so the limit between 254 and 255 is the walk's own and not the
    // end of the text.
    EXPECT_EQ(FindMarkedCharacterOffset(longText.c_str(), 254, 0), 254);
    EXPECT_EQ(FindMarkedCharacterOffset(longText.c_str(), 255, 0), -1);
}

TEST_F(WidgetTextPaintingTest, MarkedCharacterIsDrawnInverted)
{
    // Index 1 with skip 3 is offset 2, so the marked cell covers x 116 to 123. Its glyph fills the
    // cell and is drawn in the paper colour.
    EXPECT_EQ(DrawTextWithMarkedCharacter(PackPoint(100, 300), "1.5E+03", 1, kPaintTestInk, kPaintTestPaper,
                                          kPaintTestMark, 3, 0),
              0);
    EXPECT_EQ(WidgetPixel(98, 298), kPaintTestPaper) << "the background fill";
    EXPECT_EQ(WidgetPixel(105, 305), kPaintTestInk);
    EXPECT_EQ(WidgetPixel(117, 305), kPaintTestPaper) << "the marked digit at offset 2";
    EXPECT_EQ(WidgetPixel(125, 305), kPaintTestInk);

    const std::string longText(300, '1');
    // The failure comes before any painting: not even the background is filled.
    EXPECT_EQ(DrawTextWithCursor(PackPoint(100, 400), longText.c_str(), 255, kPaintTestInk, kPaintTestPaper,
                                 kPaintTestMark, 0, 0),
              -1);
    EXPECT_EQ(WidgetPaintedCount(0, 380, 799, 599), 0);
}

TEST_F(WidgetTextPaintingTest, BoxedMarkedCharacterWithAndWithoutHighlight)
{
    // "12" centred in (100, 100)-(299, 199): origin (191, 141), text box (188, 140)-(210, 157).
    EXPECT_EQ(DrawTextBoxWithMarkedCharacter(WidgetPlane(), {100, 100, 299, 199}, "12", 1, kPaintTestInk, 255, 0,
                                             nullptr),
              0);
    // With 255 as the highlight the outline stays, but there is no fill, and the second digit,
    // from x 199, keeps the ink.
    EXPECT_EQ(WidgetPixel(188, 140), kPaintTestInk) << "outline";
    EXPECT_EQ(WidgetPixel(189, 141), 255);
    EXPECT_EQ(WidgetPixel(200, 150), kPaintTestInk) << "the marked digit like the rest";

    EXPECT_EQ(DrawTextBoxWithMarkedCharacter(WidgetPlane(), {100, 300, 299, 399}, "12", 1, kPaintTestInk,
                                             kPaintTestMark, 0, nullptr),
              0);
    EXPECT_EQ(WidgetPixel(188, 340), kPaintTestInk) << "outline drawn again over the fill";
    EXPECT_EQ(WidgetPixel(189, 341), kPaintTestMark);
    // The unmarked digit keeps its ink over the fill, while the marked one takes the colour of the
    // fill.
    EXPECT_EQ(WidgetPixel(195, 350), kPaintTestInk);
    EXPECT_EQ(WidgetPixel(200, 350), kPaintTestMark) << "the marked digit in the highlight colour";

    const std::string longText(300, '1');
    EXPECT_EQ(DrawTextBoxWithMarkedCharacter(WidgetPlane(), {100, 500, 299, 599}, longText.c_str(), 300,
                                             kPaintTestInk, kPaintTestMark, 0, nullptr),
              -1);
    EXPECT_EQ(WidgetPaintedCount(0, 500, 799, 599), 0);
}

TEST_F(WidgetTextPaintingTest, TickerShowsASecondCopy)
{
    // Narrower than its box: the second copy enters from the right edge.
    DrawTickerText(GetWidgetPlaneId(), {100, 100, 299, 115}, "AB", kPaintTestInk, 255, 0, 10, nullptr);
    // An offset of 10 puts the first copy at x 90 to 105, so its left part is cut off. The second
    // copy follows one box width later, at 290 to 305, and is cut after 299.
    EXPECT_EQ(WidgetPixel(100, 105), kPaintTestInk);
    EXPECT_EQ(WidgetPixel(99, 105), 255) << "clipped to the box";
    EXPECT_EQ(WidgetPixel(200, 105), 255);
    EXPECT_EQ(WidgetPixel(290, 105), kPaintTestInk);
    EXPECT_EQ(WidgetPixel(299, 105), kPaintTestInk);
    EXPECT_EQ(WidgetPixel(300, 105), 255);

    // Wider than its box: the copy follows after a gap of 30 pixels.
    const std::string wide(30, 'A');
    DrawTickerText(GetWidgetPlaneId(), {100, 200, 299, 215}, wide.c_str(), kPaintTestInk, 255, 0, 100, nullptr);
    // Thirty glyphs are 240 pixels wide and start at 100 - 100 = 0, so they end at 239 and the
    // copy starts at 240 + 30 = 270. The copies are thus a box width apart for the short text, and
    // text width plus gap for the long one.
    EXPECT_EQ(WidgetPixel(239, 205), kPaintTestInk);
    EXPECT_EQ(WidgetPixel(240, 205), 255);
    EXPECT_EQ(WidgetPixel(269, 205), 255);
    EXPECT_EQ(WidgetPixel(270, 205), kPaintTestInk);
    DrawTickerMessage(GetWidgetPlaneId(), {100, 300, 299, 315}, kTestMessageFirst + 1, kPaintTestInk, 255, 0, 0,
                      nullptr);
    // At offset 0 the second copy would start at 100 + 200 = 300, the first column outside the
    // box.
    EXPECT_EQ(WidgetPixel(100, 305), kPaintTestInk);
    EXPECT_EQ(WidgetPaintedCount(116, 300, 799, 315), 0) << "the second copy waits right of the box";
    DrawTickerText(5, {100, 400, 299, 415}, "AB", kPaintTestInk, 255, 0, 0, nullptr);
    EXPECT_EQ(WidgetPaintedCount(0, 400, 799, 415), 0) << "not a widget plane";
}

TEST_F(WidgetTextPaintingTest, ErrorBodyLinesFramesAndErasing)
{
    // Equal left and right, or equal top and bottom, count as an empty box and draw nothing.
    DrawErrorBodyText(0, {100, 100, 100, 199}, "AB", kPaintTestInk, 0, 1);
    DrawErrorBodyText(0, {100, 100, 299, 100}, "AB", kPaintTestInk, 0, 1);
    EXPECT_EQ(WidgetPaintedCount(0, 0, 799, 599), 0);
    DrawErrorBodyText(0, {100, 100, 299, 199}, "AB", kPaintTestInk, 0, 0);
    // Error text starts 16 pixels inside the left edge. A last argument of 0 keeps it at the top;
    // the 1 used below centres it vertically, at 300 + (99 - 16) / 2 = 341.
    EXPECT_EQ(FindColour(kPaintTestInk, 0, 0, 799, 599).left, 116);
    EXPECT_EQ(FindColour(kPaintTestInk, 0, 0, 799, 599).top, 100);
    DrawErrorBodyMessage(0, {100, 300, 299, 399}, kTestMessageFirst + 1, kPaintTestInk, 0, 1);
    EXPECT_EQ(FindColour(kPaintTestInk, 0, 300, 799, 599).top, 341);

    EraseWidgetRectAlt({0, 0, 799, 599});
    EXPECT_EQ(WidgetPaintedCount(0, 0, 799, 599), 0);

    DrawTripleFrame({10, 10, 50, 50});
    // Three frames of one pixel lie inside each other at insets 0, 1 and 2, so x 13 is the first
    // column left unpainted.
    for (int32_t inset = 0; inset < 3; ++inset) {
        EXPECT_EQ(WidgetPixel(10 + inset, 30), 95);
        EXPECT_EQ(WidgetPixel(50 - inset, 30), 95);
        EXPECT_EQ(WidgetPixel(30, 10 + inset), 95);
    }
    EXPECT_EQ(WidgetPixel(13, 30), 255);
}

TEST(WidgetFrameGlyphTest, StateGlyphFrameSetsTheFrameStyle)
{
    DrawStateGlyphFrame(nullptr, {0, 0, 9, 9}, 1);
    EXPECT_EQ(GetFrameStyle(), 1);
    DrawStateGlyphFrame(nullptr, {0, 0, 9, 9}, 2);
    EXPECT_EQ(GetFrameStyle(), 2);
    const FrameGlyphRecord record{{114, 0, 0, 0, 0}};
    // A given record replaces the defaults even where its entry is 0: state 1 gave style 1 without
    // a record and gives 0 with this one.
    DrawStateGlyphFrame(&record, {0, 0, 9, 9}, 1);
    EXPECT_EQ(GetFrameStyle(), 0);
    DrawStateGlyphFrame(&record, {0, 0, 9, 9}, 0);
    EXPECT_EQ(GetFrameStyle(), 2);
    // The style was 2 before this call, so 0 shows that an unknown state resets it and does not
    // leave it alone.
    DrawStateGlyphFrame(nullptr, {0, 0, 9, 9}, 7);
    EXPECT_EQ(GetFrameStyle(), 0);
}

TEST(WidgetFrameGlyphTest, FontNumbers)
{
    // The two arrays are read in step and must stay the same length. 1, 2, 6 and 7 are kept, and
    // the other numbers listed, -1 among them, fall back to font 0.
    const int32_t fonts[] = {0, 1, 2, 3, 5, 6, 7, 8, -1};
    const int32_t chosen[] = {0, 1, 2, 0, 0, 6, 7, 0, 0};
    for (size_t index = 0; index < std::size(fonts); ++index) {
        EXPECT_EQ(SelectFontNumber(fonts[index]), chosen[index]) << fonts[index];
    }
}

} // namespace
