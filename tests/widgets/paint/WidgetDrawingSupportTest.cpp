/*
 * Pins the arithmetic beneath widget painting: where text is centred, how rectangles are inset,
 * which colours and glyph codes a state selects, and how text is cut to fit a buffer. Tests that
 * measure or paint run on the fixture's screen, where the test font gives glyphs of 8 by 16
 * pixels. The others call plain functions with hand-made structures. The code page is shared
 * state, so the test that changes it puts the old one back.
 */
#include "widgets/paint/WidgetDrawingSupport.h"

#include "gfx/toolkit/GTComponent.h"
#include "platform/messages/CodePageConverter.h"
#include "support/widgets/WidgetTestSupport.h"
#include "widgets/core/WidgetRoutines.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

using namespace lumidoc::widgets::test;

// Adds nothing to the base fixture but a suite name. Tests that need no screen use a second name,
// as GoogleTest does not let TEST and TEST_F share one suite.
class WidgetDrawingSupportTest : public WidgetScreenTest {};

TEST_F(WidgetDrawingSupportTest, CentringTruncatesAndClamps)
{
    // Positions follow left + (width - text width) / 2, with width as right - left and division
    // towards zero: the second case gives (37 - 40) / 2 = -1, so x is 99, where rounding down
    // would give 98. The axes clamp differently: x stops at the screen's 0 and may leave the box,
    // y stops at the box's top.
    struct {
        WidgetRect box;
        const char* text;
        int32_t x;
        int32_t y;
    } const cases[] = {
        {{100, 50, 140, 70}, "AAAAA", 100, 52},   // as wide as the box: at left
        {{100, 50, 137, 70}, "AAAAA", 99, 52},    // 3 px wider: 1 px left of the box
        {{0, 50, 20, 70}, "AAAAA", 0, 52},        // never left of x 0
        {{10, 100, 50, 110}, "A", 26, 100},       // taller than the box: at its top
        {{10, 0, 50, 4}, "A", 26, 0},             // never above y 0
        {{10, 100, 50, 200}, "A\nA\nA", 26, 126}, // three lines measured together
    };
    for (const auto& c : cases) {
        const uint32_t origin = GetCentredTextOrigin(c.box, c.text, 0);
        EXPECT_EQ(PointX(origin), c.x) << c.text << " " << c.box.left << "," << c.box.right;
        EXPECT_EQ(PointY(origin), c.y) << c.text << " " << c.box.top << "," << c.box.bottom;
    }
    const uint32_t message = GetCentredMessageOrigin({100, 50, 137, 70}, kTestMessageFirst, 0);
    EXPECT_EQ(PointX(message), 99);
    int32_t width = 0;
    int32_t height = 0;
    EXPECT_EQ(MeasureMessageText(kTestMessageFirst + 1, &width, &height, 0), 0);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
    EXPECT_EQ(GetFontWidth(0), kTestGlyphWidth);
    EXPECT_EQ(GetFontHeight(0), kTestGlyphHeight);
    EXPECT_EQ(GetFontWidth(9), 0) << "no font registered";
}

TEST_F(WidgetDrawingSupportTest, MessageTextsAreBoundedByTheGivenSize)
{
    std::array<char, 4> small{};
    LoadMessageText(kTestMessageFirst, small.data(), small.size());
    EXPECT_STREQ(small.data(), "AAA");
    std::array<char, kWidgetTextBytes> text{};
    // A failed lookup returns -1 but still leaves a terminated text, so a caller that ignores the
    // result has something to draw.
    EXPECT_EQ(LoadMessageText(1, text.data(), text.size()), -1);
    EXPECT_STREQ(text.data(), "?");
}

TEST(WidgetDrawingSupportPlainTest, InsetsStateColoursAndGlyphCodes)
{
    // The text inset is uneven: 5 at either side, 1 above and 3 below.
    const WidgetRect inset = InsetRectForText({10, 20, 110, 60});
    EXPECT_EQ(inset.left, 15);
    EXPECT_EQ(inset.top, 21);
    EXPECT_EQ(inset.right, 105);
    EXPECT_EQ(inset.bottom, 57);
    const WidgetRect by5 = InsetRectBy5({10, 20, 110, 60});
    EXPECT_EQ(by5.top, 25);
    EXPECT_EQ(by5.bottom, 55);

    WidgetStyle style{};
    for (uint32_t slot = 0; slot < 5; ++slot) {
        // Each slot gets numbers of its own, so a result shows its source: foreground 4 can only
        // be slot 3.
        style.states[slot].pair = {slot + 1, 20 + slot}; // normal, focused, active, selected, disabled
    }
    WidgetColorPair a{};
    WidgetColorPair b{};
    // State 2 reads slot 3, not slot 2, and the second pair gets background 255, the value an
    // unpainted pixel has.
    GetStateColours(style, 2, &a, &b);
    EXPECT_EQ(a.foreground, 4u);
    EXPECT_EQ(a.background, 23u);
    EXPECT_EQ(b.foreground, 4u);
    EXPECT_EQ(b.background, 255u);
    WidgetColorPair a0{};
    WidgetColorPair b0{};
    GetStateColours(style, 0, &a0, &b0);
    // State 3 takes the same foregrounds as state 0: slot 0 for the first pair and slot 2 for the
    // second.
    GetStateColours(style, 3, &a, &b);
    EXPECT_EQ(a.foreground, a0.foreground);
    EXPECT_EQ(b.foreground, b0.foreground);
    EXPECT_EQ(a0.foreground, 1u);
    EXPECT_EQ(b0.foreground, 3u);
    GetStateColours(style, 4, &a, &b);
    EXPECT_EQ(a.foreground, 5u);
    EXPECT_EQ(b.background, 24u);

    const uint16_t defaults[] = {97, 67, 56, 77, 78};
    for (int32_t state = 0; state < 5; ++state) {
        EXPECT_EQ(SelectShortField(state, nullptr), defaults[state]);
    }
    // States 5 and -1 fall back to 97 with a record too, rather than indexing outside its five
    // fields.
    EXPECT_EQ(SelectShortField(5, nullptr), 97);
    const FrameGlyphRecord record{{1, 2, 3, 4, 5}};
    EXPECT_EQ(SelectShortField(3, &record), 4);
    EXPECT_EQ(SelectShortField(5, &record), 97);
    EXPECT_EQ(SelectShortField(-1, &record), 97);
}

TEST(WidgetDrawingSupportPlainTest, TextAttributesFromColourAndStyle)
{
    TextAttributes attributes;
    // A stale value shows that the call resets the effects instead of adding to them.
    attributes.effects.shadowDx = 4;
    EXPECT_EQ(MakeTextAttributes(&attributes, 0, nullptr), &attributes);
    EXPECT_EQ(attributes.effects.shadowColour, 215);
    EXPECT_EQ(attributes.effects.shadowDx, 0);
    EXPECT_EQ(attributes.effects.keepBackground, 1);
    EXPECT_EQ(attributes.effects.widthFactor, 1);
    EXPECT_EQ(attributes.hidden, 0);
    MakeTextAttributes(&attributes, 7, nullptr);
    EXPECT_EQ(attributes.effects.shadowColour, 86);
    EXPECT_EQ(attributes.effects.italicBands, 0);
    // The third field of a style decides the shadow and the fourth the slant: 0 and 1 here turn
    // the shadow colour 86 into 255 and give 5 bands.
    const TextStyle plain{0, 1, 0, 1};
    MakeTextAttributes(&attributes, 7, &plain);
    EXPECT_EQ(attributes.effects.shadowColour, 255);
    EXPECT_EQ(attributes.effects.italicBands, 5);
    const TextStyle shadowed{0, 1, 1, 0};
    MakeTextAttributes(&attributes, 0, &shadowed);
    EXPECT_EQ(attributes.effects.shadowColour, 215);
    EXPECT_EQ(attributes.effects.italicBands, 0);
}

TEST_F(WidgetDrawingSupportTest, ClearMenuRectSkipsAnEmptyRectangle)
{
    WidgetPlane()->FillRect(0, 0, 799, 599, 3);
    ClearMenuRect({10, 10, 10, 50});
    ClearMenuRect({10, 10, 50, 10});
    EXPECT_EQ(WidgetPaintedCount(0, 0, 99, 99), 100 * 100);
    // Both edges count, so 10 to 20 clears 11 x 11 = 121 pixels. Equal edges are skipped, not
    // taken as one pixel wide.
    ClearMenuRect({10, 10, 20, 20});
    EXPECT_EQ(WidgetPaintedCount(0, 0, 99, 99), 100 * 100 - 121);
}

TEST(WidgetDrawingSupportPlainTest, CopiesAndConversionsCutBetweenCharactersAndTerminate)
{
    std::array<char, 5> small{};
    // The filler leaves no zero byte in the buffer, so a missing terminator would show.
    small.fill('z');
    EXPECT_EQ(PrepareBoxText("ab\xE2\x82\xAC", small.data(), small.size(), {}, 0, 0), 1);
    EXPECT_STREQ(small.data(), "ab") << "the euro sign does not fit whole";
    EXPECT_EQ(CopyWidgetText(small.data(), small.size(), nullptr), 0u);
    EXPECT_STREQ(small.data(), "");

    using namespace lumidoc::messages;
    // A failed EXPECT does not end the test, so the restoring call at the end is still reached.
    const TextCodeKind saved = GetTextCodePageKind();
    SetTextCodePageKind(kTextCodeCp1252);
    std::array<char, 16> text{};
    text.fill('z');
    LocalTextToUtf8ByLanguage(nullptr, text.data(), text.size());
    EXPECT_STREQ(text.data(), "");
    LocalTextToUtf8ByLanguage("caf\xE9", text.data(), text.size());
    EXPECT_STREQ(text.data(), "caf\xC3\xA9");
    // The accented letter takes two bytes in UTF-8, so the text needs 3 + 2 + 1 = 6 bytes and
    // loses the whole letter in 5.
    std::array<char, 5> cut{};
    LocalTextToUtf8ByLanguage("caf\xE9", cut.data(), cut.size());
    EXPECT_STREQ(cut.data(), "caf");
    Utf8ToLocalTextByLanguage("caf\xC3\xA9", text.data(), text.size());
    EXPECT_STREQ(text.data(), "caf\xE9");

    SetTextCodePageKind(kTextCodeShiftJis);
    LocalTextToUtf8ByLanguage("\x82\xA0", text.data(), text.size()); // hiragana a
    EXPECT_STREQ(text.data(), "\xE3\x81\x82");
    Utf8ToLocalTextByLanguage("\xE3\x81\x82", text.data(), text.size());
    EXPECT_STREQ(text.data(), "\x82\xA0");
    SetTextCodePageKind(saved);
}

} // namespace
