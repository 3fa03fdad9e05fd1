/*
 * Draws frame glyphs, outlines and boxes on the widget plane and reads single pixels or colour
 * extents back. Glyph parts are copied from a sheet, so the fixture paints known colours over one
 * part to make the copied area recognisable. DrawFrameGlyph also keeps a frame style between
 * calls, which decides whether later outlines appear; the fixture resets it before each test.
 * Corner coordinates are inclusive, and 255 is what an untouched pixel reads.
 */
#include "widgets/paint/FrameGlyph.h"

#include "support/widgets/WidgetPaintTestSupport.h"
#include "widgets/paint/WidgetBoxes.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace lumidoc::widgets::test;

// These two colours must differ from each other, from the key colour 0 and from the 255 of an
// empty plane, or the extents below could not be told apart.
constexpr uint8_t kGlyphTestPart = 40;
constexpr uint8_t kGlyphTestRightOfPart = 41;

class FrameGlyphTest : public WidgetScreenTest {
protected:
    void SetUp() override
    {
        WidgetScreenTest::SetUp();
        // Code 0 draws nothing but sets the frame style back to 0, so a style left by an earlier
        // test cannot hide an outline.
        DrawFrameGlyph(0, 0, 0, 0, 0);
        // Part 5 is 60 x 60 at (720, 300); the sheet right of it another colour.
        GetPartRect(5, &partX, &partY, &partWidth, &partHeight);
        PutSheetBlock(partX, partY, partWidth, partHeight, kGlyphTestPart);
        // Ten columns are enough for the test that draws the part 70 wide, 10 more than its own
        // 60.
        PutSheetBlock(partX + partWidth, partY, 10, partHeight, kGlyphTestRightOfPart);
    }
    int32_t partX = 0;
    int32_t partY = 0;
    int32_t partWidth = 0;
    int32_t partHeight = 0;
};

TEST_F(FrameGlyphTest, PartAtItsOwnSizeAndCutWider)
{
    ASSERT_EQ(partWidth, 60);
    // Zero for width and height stands for the part's own size: 60 pixels from 100 end at 159.
    DrawFrameGlyph(5, 100, 100, 0, 0);
    const PaintedEdges own = FindColour(kGlyphTestPart, 0, 0, 799, 599);
    EXPECT_EQ(own.left, 100);
    EXPECT_EQ(own.top, 100);
    EXPECT_EQ(own.right, 159);
    EXPECT_EQ(own.bottom, 159);
    EXPECT_EQ(WidgetPaintedCount(0, 0, 799, 599), 60 * 60);

    WidgetPlane()->ClearRect(0, 0, 799, 599);
    // The size given here cuts, it does not scale. Columns 100 to 159 come from the part, 160 to
    // 169 from the sheet beside it, and the height of 20 ends at row 319.
    DrawFrameGlyph(5, 100, 300, 70, 20);
    EXPECT_EQ(FindColour(kGlyphTestPart, 0, 0, 799, 599).right, 159);
    const PaintedEdges beyond = FindColour(kGlyphTestRightOfPart, 0, 0, 799, 599);
    EXPECT_EQ(beyond.left, 160) << "the sheet's pixels right of the part, not a scaled part";
    EXPECT_EQ(beyond.right, 169);
    EXPECT_EQ(beyond.bottom, 319);
}

TEST_F(FrameGlyphTest, KeyColourZeroLeavesThePlaneAsItWas)
{
    // A hole of colour 0 at offsets 10 to 14 of the part lands on 110 to 114 of the plane. The
    // pixel at 112 therefore keeps the 33 drawn before, while 109 shows the part.
    PutSheetBlock(partX + 10, partY + 10, 5, 5, 0);
    WidgetPlane()->FillRect(100, 100, 200, 200, 33);
    DrawFrameGlyph(5, 100, 100, 0, 0);
    EXPECT_EQ(WidgetPixel(112, 112), 33);
    EXPECT_EQ(WidgetPixel(109, 112), kGlyphTestPart);
    PutSheetBlock(partX + 10, partY + 10, 5, 5, kGlyphTestPart);
}

TEST_F(FrameGlyphTest, StyleCodesDrawNothingAndDecideTheOutline)
{
    DrawFrameGlyph(114, 10, 10, 0, 0);
    EXPECT_EQ(GetFrameStyle(), kFrameStyleNone);
    EXPECT_EQ(WidgetPaintedCount(0, 0, 799, 599), 0) << "114 is a style code, not the one-pixel part";

    // Under the style chosen by code 56 the outline codes paint nothing, even with a full size.
    DrawFrameGlyph(56, 10, 10, 0, 0);
    for (const uint16_t outline : {60, 98, 111}) {
        DrawFrameGlyph(outline, 100, 100, 100, 100);
    }
    EXPECT_EQ(WidgetPaintedCount(0, 0, 799, 599), 0);

    struct StyleCase {
        uint16_t code;
        uint16_t style;
    };
    for (const StyleCase& item : std::array<StyleCase, 5>{{{0, 0}, {77, 0}, {78, 0}, {97, 0}, {67, 1}}}) {
        WidgetPlane()->ClearRect(0, 0, 799, 599);
        // Back to the style that hides outlines, so that the outline below can appear only if the
        // code under test changed the style itself.
        DrawFrameGlyph(56, 0, 0, 0, 0);
        DrawFrameGlyph(item.code, 300, 300, 50, 50);
        EXPECT_EQ(GetFrameStyle(), item.style) << item.code;
        EXPECT_EQ(WidgetPaintedCount(0, 0, 799, 599), 0) << item.code;
        // Whether this outline shows is the real check: both style 0 and style 1 let it through.
        DrawFrameGlyph(60, 100, 100, 100, 100);
        // The outline's top edge: (left + 2) + 8 .. at y top + 2.
        EXPECT_EQ(WidgetPixel(150, 102), SchemeColour(WidgetSchemeColour::RoundedOutline)) << item.code;
    }
}

TEST_F(FrameGlyphTest, RoundedOutlineCornerRowsFollowTheInsets)
{
    // The corners passed are not the edge of the drawing: left and top move in by two, right by
    // one and bottom by two.
    DrawRoundedOutline(GetWidgetPlaneId(), 100, 100, 199, 199);
    const uint8_t colour = SchemeColour(WidgetSchemeColour::RoundedOutline);
    // Inset to (102, 102, 198, 197).
    constexpr std::array<int32_t, 8> kInsets = {8, 6, 4, 3, 2, 2, 1, 1};
    // The first row is shortened most, from 102 + 8 = 110 to 198 - 8 = 190, and the eighth by one
    // pixel. The bottom rows mirror this, counted upwards from 197.
    for (int32_t row = 0; row < 8; ++row) {
        const PaintedEdges top = FindColour(colour, 0, 102 + row, 799, 102 + row);
        EXPECT_EQ(top.left, 102 + kInsets[static_cast<size_t>(row)]) << row;
        EXPECT_EQ(top.right, 198 - kInsets[static_cast<size_t>(row)]) << row;
        const PaintedEdges bottom = FindColour(colour, 0, 197 - row, 799, 197 - row);
        EXPECT_EQ(bottom.left, 102 + kInsets[static_cast<size_t>(row)]) << row;
    }
    // Eight rows down the corner is over and the side runs straight at 102.
    EXPECT_EQ(FindColour(colour, 0, 110, 799, 110).left, 102);
    EXPECT_EQ(FindColour(colour, 0, 150, 799, 150).right, 198);
    // The middle stays untouched: an outline, not a filled box.
    EXPECT_EQ(WidgetPixel(150, 150), 255);
    EXPECT_EQ(FindColour(colour, 0, 0, 799, 599).bottom, 197);
}

TEST_F(FrameGlyphTest, PartOrFill)
{
    // Codes 48 and 86 fill the rectangle with a scheme colour and copy nothing from the sheet.
    DrawPartOrFill(48, 10, 10, 19, 19);
    EXPECT_EQ(WidgetPixel(15, 15), SchemeColour(WidgetSchemeColour::ListSelectedFill));
    DrawPartOrFill(86, 30, 10, 39, 19);
    EXPECT_EQ(WidgetPixel(35, 15), SchemeColour(WidgetSchemeColour::ListFill));
    // The area of 60 x 30 is larger than the block, so the block is repeated, and the last copies
    // stop at the inclusive corner 159, 129.
    DrawPartOrFill(5, 100, 100, 159, 129);
    EXPECT_EQ(WidgetPixel(100, 100), kGlyphTestPart);
    EXPECT_EQ(WidgetPixel(159, 129), kGlyphTestPart) << "tiled from the 24 x 24 block";
    EXPECT_EQ(WidgetPixel(160, 129), 255);
}

// The box functions take each corner as one packed 32-bit value.
uint32_t GlyphCorner(int32_t x, int32_t y)
{
    return PackPoint(x, y);
}

TEST_F(FrameGlyphTest, ListBoxIsFilledWithNineInStateTwo)
{
    DrawListBox(GetWidgetPlaneId(), 0, GlyphCorner(10, 10), GlyphCorner(59, 59));
    DrawListBox(GetWidgetPlaneId(), 2, GlyphCorner(100, 10), GlyphCorner(159, 59));
    EXPECT_EQ(WidgetPixel(30, 30), SchemeColour(WidgetSchemeColour::ListFill));
    EXPECT_EQ(WidgetPixel(130, 30), SchemeColour(WidgetSchemeColour::ListSelectedFill));
    // Opposite corners have the same edge colour, unlike the sunken box, whose right and bottom
    // edges are dark.
    EXPECT_EQ(WidgetPixel(100, 10), SchemeColour(WidgetSchemeColour::LightEdge));
    EXPECT_EQ(WidgetPixel(159, 59), SchemeColour(WidgetSchemeColour::LightEdge));
}

TEST_F(FrameGlyphTest, BevelBoxesAndTheirFills)
{
    DrawSunkenBox(0, GlyphCorner(10, 10), GlyphCorner(59, 59));
    EXPECT_EQ(WidgetPixel(30, 30), SchemeColour(WidgetSchemeColour::SunkenFill));
    // The light edge is two pixels wide, at 10 and 11, and the dark one also two, at 58 and 59.
    EXPECT_EQ(WidgetPixel(10, 30), SchemeColour(WidgetSchemeColour::LightEdge));
    EXPECT_EQ(WidgetPixel(11, 30), SchemeColour(WidgetSchemeColour::LightEdge));
    EXPECT_EQ(WidgetPixel(59, 30), SchemeColour(WidgetSchemeColour::DarkEdge));
    EXPECT_EQ(WidgetPixel(58, 58), SchemeColour(WidgetSchemeColour::DarkEdge));
    // State 2 selects the highlighted fill, while state 1 gets the normal one.
    DrawRaisedBox(0, 2, GlyphCorner(100, 10), GlyphCorner(159, 59));
    EXPECT_EQ(WidgetPixel(130, 30), SchemeColour(WidgetSchemeColour::RaisedSelectedFill));
    DrawRaisedBox(0, 1, GlyphCorner(200, 10), GlyphCorner(259, 59));
    EXPECT_EQ(WidgetPixel(230, 30), SchemeColour(WidgetSchemeColour::RaisedFill));
    // In state 3 the dark edge lies on the bottom row itself, whereas state 2 stops short, at 159
    // - 3 = 156.
    DrawTabBevel(0, 3, GlyphCorner(10, 100), GlyphCorner(59, 159));
    EXPECT_EQ(WidgetPixel(30, 159), SchemeColour(WidgetSchemeColour::DarkEdge));
    DrawTabBevel(0, 2, GlyphCorner(100, 100), GlyphCorner(159, 159));
    EXPECT_EQ(WidgetPixel(130, 130), SchemeColour(WidgetSchemeColour::SelectedTabFill));
    EXPECT_EQ(WidgetPixel(130, 156), SchemeColour(WidgetSchemeColour::DarkEdge));
    EXPECT_EQ(WidgetPixel(130, 157), 255) << "ends 3 pixels above the bottom";
    DrawTabBevel(0, 1, GlyphCorner(200, 100), GlyphCorner(259, 159));
    EXPECT_EQ(WidgetPixel(230, 130), SchemeColour(WidgetSchemeColour::TabFill));
    DrawLabelPlate(0, 0, GlyphCorner(10, 200), GlyphCorner(59, 259));
    // The rim still covers the third pixel from the left, and the fill starts at the fourth.
    EXPECT_EQ(WidgetPixel(12, 230), SchemeColour(WidgetSchemeColour::PlateRim));
    EXPECT_EQ(WidgetPixel(13, 230), SchemeColour(WidgetSchemeColour::PlateFill));
}

TEST_F(FrameGlyphTest, ButtonAndStepOutlines)
{
    DrawButtonBox(0, 3, GlyphCorner(10, 10), GlyphCorner(109, 59));
    EXPECT_EQ(WidgetPixel(10, 30), 86);
    // The button ends five pixels before the right corner it is given, 109 - 5 = 104, and leaves
    // the rest of the rectangle alone.
    EXPECT_EQ(WidgetPixel(104, 30), 86);
    EXPECT_EQ(WidgetPixel(105, 30), 255);
    EXPECT_EQ(WidgetPixel(11, 30), 129);
    // The focus outline is two pixels wide and lies inside the two border pixels. State 3 has it,
    // state 0 does not.
    EXPECT_EQ(WidgetPixel(12, 30), SchemeColour(WidgetSchemeColour::FocusOutline));
    EXPECT_EQ(WidgetPixel(13, 30), SchemeColour(WidgetSchemeColour::FocusOutline));
    DrawButtonBox(0, 0, GlyphCorner(200, 10), GlyphCorner(299, 59));
    EXPECT_EQ(WidgetPixel(202, 30), 255) << "no focus outline";
    DrawStepBox(0, 3, GlyphCorner(10, 100), GlyphCorner(109, 159));
    // Here the focus outline takes the outermost two pixels, with no border outside it as on the
    // button.
    EXPECT_EQ(WidgetPixel(10, 130), SchemeColour(WidgetSchemeColour::FocusOutline));
    EXPECT_EQ(WidgetPixel(11, 130), SchemeColour(WidgetSchemeColour::FocusOutline));
    EXPECT_EQ(WidgetPixel(50, 159), 86);
    // The step box leaves the same five columns free on the right as the button does.
    EXPECT_EQ(WidgetPixel(105, 159), 255);
}

} // namespace
