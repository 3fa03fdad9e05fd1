/*
 * Checks the functions that place and paint a rotary control's label, value and turn arrow, partly
 * through returned numbers and partly through pixels read back from the widget plane. Most cases
 * use the rectangle 100..299 by 100..139 with inclusive edges; the paint functions shrink the
 * caller's copy by 5 on each side, to 105..294 by 105..134, and later positions are worked out
 * from that inset face. Helpers that compare pixels clear the plane before each painting, since
 * leftovers of an earlier case would be found as well.
 */
#include "widgets/rotary/RotaryFaces.h"

#include "gfx/toolkit/GTComponent.h"
#include "support/widgets/RadioTestSupport.h"
#include "support/widgets/WidgetPaintTestSupport.h"
#include "support/widgets/WidgetTestSupport.h"
#include "widgets/core/WidgetDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

using namespace lumidoc::widgets::test;

class RotaryFacesTest : public WidgetScreenTest {};

RadioButtonDescriptor RotaryFaceDescriptor(uint32_t type, uint32_t flags, uint32_t label, WidgetRect rect)
{
    // Static because the returned descriptor keeps a pointer to the items; a local vector would be
    // gone when the caller uses it. A label of 0 means the control has none.
    static std::vector<RadioItem> items = MakeRadioItems(2);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(type, 0xF00, flags, items, rect);
    descriptor.common.labelId = label;
    return descriptor;
}

TEST_F(RotaryFacesTest, LabelledFortyPixelControlUsesTheQuarterLines)
{
    const WidgetRect rect{100, 100, 299, 139};
    const RadioButtonDescriptor descriptor = RotaryFaceDescriptor(0x0B, 0, kTestMessageFirst + 1, rect);
    // Value: centred at 100 + (39 - 16) / 2 = 111, moved to the lower quarter
    // line: (100 + 3 * 139) / 4 - (119 - 111) = 121.
    EXPECT_EQ(PointY(GetRotaryValueOrigin(descriptor, rect, "AB", 0)), 121);
    // Label: on the upper quarter line of the inset face, (3 * 105 + 134) / 4 - 8.
    PaintRotaryLabel(descriptor, rect, kTestMessageFirst + 1, 0, 0);
    const uint8_t foreground = static_cast<uint8_t>(GetWidgetStyle(0x0B)->GetColorPair(0).foreground);
    const PaintedEdges label = FindColour(foreground, 100, 100, 299, 139);
    // (315 + 134) / 4 is 112, and half of a 16-pixel cell less gives 104, one row above the inset
    // face.
    EXPECT_EQ(label.top, (3 * 105 + 134) / 4 - GetFontHeight(0) / 2);
    EXPECT_EQ(label.bottom, label.top + GetFontHeight(0) - 1);
    // Without a label the value stays centred.
    const RadioButtonDescriptor unlabelled = RotaryFaceDescriptor(0x0B, 0, 0, rect);
    EXPECT_EQ(PointY(GetRotaryValueOrigin(unlabelled, rect, "AB", 0)), 111);
}

TEST_F(RotaryFacesTest, OneCellHighControlKeepsItsValueWhereItIs)
{
    const int32_t cell = GetFontHeight(0);
    const RadioButtonDescriptor descriptor =
        RotaryFaceDescriptor(0x0B, 0, kTestMessageFirst, {100, 100, 299, static_cast<int16_t>(100 + cell)});
    // With a 16-pixel cell the bottom is 116 and the lower quarter line (100 + 3 * 116) / 4 = 112.
    // A text at 100 has its middle 8 further down, so it moves to 104 and its last row is 119.
    const WidgetRect exact{100, 100, 299, static_cast<int16_t>(100 + cell)};
    // Moved down by 4 it reaches past the bottom, yet stays.
    EXPECT_EQ(PointY(PlaceRotaryValueOrigin(descriptor, exact, PackPoint(150, 100))), 104);
    // One pixel taller, the same text goes a cell up.
    const WidgetRect taller{100, 100, 299, static_cast<int16_t>(101 + cell)};
    // The quarter line is still 112 after rounding down, so the text again comes to 104 before the
    // cell is taken off, ending at 88. The descriptor keeps the smaller rectangle, so the height
    // that counts is the argument's.
    EXPECT_EQ(PointY(PlaceRotaryValueOrigin(descriptor, taller, PackPoint(150, 100))), 104 - cell);
}

TEST_F(RotaryFacesTest, StateColoursAndTheMarkedDigit)
{
    const WidgetStyle& style = *GetWidgetStyle(0x14);
    struct ColourCase {
        uint32_t type;
        int32_t state;
        int32_t pairState;
    };
    // Type 20 uses pair 0 for states 0 and 1, while type 11 uses pair 1 for state 0. States 2, 3
    // and 4 give the same pairs for both types.
    const ColourCase cases[] = {{20, 2, 2}, {20, 3, 1}, {20, 4, 4}, {20, 0, 0}, {20, 1, 0},
                                {11, 2, 2}, {11, 3, 1}, {11, 4, 4}, {11, 0, 1}};
    for (const ColourCase& colour : cases) {
        const RadioButtonDescriptor descriptor = RotaryFaceDescriptor(colour.type, 0, 0, {0, 0, 9, 9});
        WidgetColorPair pair{};
        // Starts at a real digit, so that state 4 clearing it can be told from the other states
        // leaving it alone.
        int32_t marked = 2;
        GetRotaryStateColours(descriptor, style, colour.state, &pair, &marked);
        const WidgetColorPair expected = style.GetColorPair(colour.pairState);
        EXPECT_EQ(pair.foreground, expected.foreground) << colour.type << " " << colour.state;
        EXPECT_EQ(pair.background, expected.background) << colour.type << " " << colour.state;
        EXPECT_EQ(marked, colour.state == 4 ? kRadioNoItem : 2);
    }
}

TEST_F(RotaryFacesTest, ValueInsetsTheCallersRectangleAndLeavesUtf8)
{
    for (const uint32_t type : {0x1Bu, 0x0Bu}) {
        const WidgetRect given{100, 100, 299, 139};
        const RadioButtonDescriptor descriptor = RotaryFaceDescriptor(type, 0, kTestMessageFirst, given);
        WidgetRect rect = given;
        std::array<char, 16> text{};
        // One Latin-1 byte for the accented letter becomes the two UTF-8 bytes C3 A9 in the same
        // buffer. The text grows from 2 bytes to 3 plus the terminator, which is why the capacity
        // is passed along.
        std::strcpy(text.data(), "A\xE9");
        PaintRotaryValue(descriptor, &rect, text.data(), text.size(), kRadioNoItem, 0);
        EXPECT_EQ(rect.left, 105);
        EXPECT_EQ(rect.top, 105);
        EXPECT_EQ(rect.right, 294);
        EXPECT_EQ(rect.bottom, 134);
        EXPECT_STREQ(text.data(), "A\xC3\xA9") << type;
    }
}

TEST_F(RotaryFacesTest, DisabledValueDrawsNoMarkedDigit)
{
    // Face type 11 in state 3 draws the marked digit in the pair's foreground
    // box; state 4 draws the plain text only.
    const WidgetRect given{100, 100, 299, 139};
    // Without the frame, the pixel count depends on the text alone.
    const RadioButtonDescriptor descriptor = RotaryFaceDescriptor(0x0B, kRotaryNoFrame, 0, given);
    const auto painted = [&](int32_t state, int32_t marked) {
        WidgetPlane()->ClearRect(0, 0, 799, 599);
        WidgetRect rect = given;
        std::array<char, 16> text{};
        std::strcpy(text.data(), "12.5");
        PaintRotaryValue(descriptor, &rect, text.data(), text.size(), marked, state);
        return WidgetPaintedCount(100, 100, 299, 139);
    };
    // Equal counts mean that state 4 ignores the marked digit it is given.
    EXPECT_EQ(painted(4, 1), painted(4, kRadioNoItem));
}

TEST_F(RotaryFacesTest, DeltaColoursByFlag)
{
    const WidgetStyle& style = *GetWidgetStyle(0x0B);
    struct DeltaCase {
        uint32_t flags;
        int32_t state;
        int32_t pairState;
    };
    // Without kRotaryDeltaColours, states 2 and 4 use their own pair and states 0 and 3 share pair
    // 1. With it, state 2 changes to pair 0 and state 4 keeps pair 4.
    const DeltaCase cases[] = {{0, 2, 2},
                               {0, 4, 4},
                               {0, 0, 1},
                               {0, 3, 1},
                               {kRotaryDeltaColours, 3, 1},
                               {kRotaryDeltaColours | kRotaryNoFrame, 3, 3},
                               {kRotaryDeltaColours, 4, 4},
                               {kRotaryDeltaColours, 2, 0}};
    for (const DeltaCase& delta : cases) {
        WidgetPlane()->ClearRect(0, 0, 799, 599);
        const RadioButtonDescriptor descriptor =
            RotaryFaceDescriptor(0x0B, delta.flags | kRotaryNoFrame, 0, {100, 100, 299, 139});
        WidgetRect rect{100, 100, 299, 139};
        PaintDeltaRotaryValue(descriptor, &rect, "AB", delta.state);
        const auto expected = static_cast<uint8_t>(style.GetColorPair(delta.pairState).foreground);
        // A top of 0 or more means the colour was found somewhere in the rectangle; its place and
        // extent are not checked.
        EXPECT_GE(FindColour(expected, 100, 100, 299, 139).top, 0) << delta.flags << " " << delta.state;
        EXPECT_EQ(rect.left, 105);
    }
}

TEST_F(RotaryFacesTest, ListSizesFollowTheGlyphs)
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width32 = 0;
    int32_t height32 = 0;
    int32_t width8 = 0;
    int32_t height8 = 0;
    int32_t width36 = 0;
    int32_t height36 = 0;
    // The sizes are read from the glyph sheet, so the expected results follow it when the glyphs
    // change.
    ASSERT_TRUE(GetPartRect(32, &x, &y, &width32, &height32));
    ASSERT_TRUE(GetPartRect(8, &x, &y, &width8, &height8));
    ASSERT_TRUE(GetPartRect(36, &x, &y, &width36, &height36));
    const int32_t row = std::max(height32, height8) + 4;
    EXPECT_EQ(GetPopupRowHeight(), row);
    EXPECT_EQ(GetListArrowHeight(), height36);
    // Another 8 pixels are added when part 8 has a size in both directions.
    const int32_t cell = width8 != 0 && height8 != 0 ? 8 : 0;
    EXPECT_EQ(GetRotaryFaceExtraWidth(), 10 + width32 + width8 + cell);
    // 5 * 16 + 40 is 5 * 24: a row takes 16 pixels and a gap of 8, and the gap after the last row
    // is taken off again, which leaves 112 before the fixed parts.
    EXPECT_EQ(GetPopupListHeight(5, 0), 5 * 16 + 40 - 8 + row + 16);
    // A nonzero second argument makes room for two arrows, one glyph height each.
    EXPECT_EQ(GetPopupListHeight(5, 1), 5 * 16 + 40 - 8 + row + 16 + 2 * height36);
    // The height is narrowed to 16 bits: 48008 + row no longer fits and comes out as -17528 + row.
    EXPECT_EQ(GetPopupListHeight(2000, 0), static_cast<int16_t>(2000 * 24 - 8 + row + 16));
}

TEST_F(RotaryFacesTest, TurnArrowSitsOnTheUpperQuarterOrThirdLine)
{
    struct ArrowCase {
        uint32_t label;
        int32_t state;
        int32_t popped;
        uint16_t code;
    };
    // The active glyph belongs to state 3 while closed but to state 1 while popped up.
    const ArrowCase cases[] = {{kTestMessageFirst, 0, 0, kRotaryArrowGlyph},
                               {0, 3, 0, kRotaryArrowActiveGlyph},
                               {kTestMessageFirst, 1, 1, kRotaryPoppedArrowActiveGlyph},
                               {0, 2, 1, kRotaryPoppedArrowGlyph}};
    constexpr uint8_t kArrowColour = 77;
    for (const ArrowCase& arrow : cases) {
        WidgetPlane()->ClearRect(0, 0, 799, 599);
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        ASSERT_TRUE(GetPartRect(arrow.code, &x, &y, &width, &height));
        ASSERT_GT(width * height, 0);
        // Fills the expected glyph with a colour of its own, so finding that colour shows both
        // that this code was drawn and where.
        PutSheetBlock(x, y, width, height, kArrowColour);
        const RadioButtonDescriptor descriptor = RotaryFaceDescriptor(0x0B, 0, arrow.label, {100, 100, 299, 139});
        WidgetRect rect{100, 100, 299, 139};
        PaintRotaryFrame(descriptor, &rect, arrow.label != 0 ? 1 : 0, arrow.state, arrow.popped);
        // The lines are 449 / 4 = 112 with a label and 344 / 3 = 114 without.
        const int32_t line = arrow.label != 0 ? (3 * 105 + 134) / 4 : (134 + 2 * 105) / 3;
        const PaintedEdges painted = FindColour(kArrowColour, 100, 100, 299, 139);
        EXPECT_EQ(painted.left, 105) << arrow.code;
        // A tall arrow is held at the inset top: with height 20 and a label, 112 - 10 = 102
        // becomes 105.
        EXPECT_EQ(painted.top, std::max(105, line - height / 2)) << arrow.code;
        EXPECT_EQ(rect.top, 105);
        // Blanked again, or a later case could find the colour through the wrong glyph.
        PutSheetBlock(x, y, width, height, 0);
    }
    // Flag 0x40: no arrow at all.
    WidgetPlane()->ClearRect(0, 0, 799, 599);
    // The frame is switched off as well, so that not a single painted pixel is expected.
    const RadioButtonDescriptor plain = RotaryFaceDescriptor(0x0B, kRotaryNoArrow | kRotaryNoFrame, 0, {100, 100, 299, 139});
    WidgetRect rect{100, 100, 299, 139};
    PaintRotaryFrame(plain, &rect, 0, 0, 0);
    EXPECT_EQ(WidgetPaintedCount(100, 100, 299, 139), 0);
}

} // namespace
