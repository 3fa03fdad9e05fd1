/*
 * Checks the large power value panel and the range bar by what they draw. Two recording subclasses
 * override the drawing calls and store position, image or colour, so no display is needed. A test
 * sets values through the chained setters, calls Redraw once and compares the records in drawing
 * order: digits before unit letters, the bar before its threshold marks.
 */
#include "screens/display/ColourScheme.h"
#include "screens/tools/OpticalPowerGlyphs.h"
#include "screens/tools/OpticalPowerRangeBarContainer.h"
#include "screens/tools/OpticalPowerValueContainer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PowerGlyphPut {
    int32_t x;
    int32_t y;
    int32_t w;
    const uint8_t* pixels;
};

// Stores the image pointer of each glyph drawn, so a digit is recognised by comparing it with the
// pointer that PowerDigitGlyph returns.
class RecordingValuePanel : public COpticalPowerValueContainer {
public:
    RecordingValuePanel(int32_t style, uint8_t smallGlyphs)
        : COpticalPowerValueContainer(30, 20, 40, 320, 60, style, nullptr, nullptr, nullptr, smallGlyphs)
    {
    }
    int32_t PutImageIn(int32_t x, int32_t y, int32_t w, int32_t, const uint8_t* pixels) override
    {
        puts.push_back({x, y, w, pixels});
        return 0;
    }
    std::vector<PowerGlyphPut> puts;
};

constexpr int32_t kGlyphB = kPowerGlyphBlank;
constexpr int32_t kGlyphM = kPowerGlyphMinus;
constexpr int32_t kGlyphP = kPowerGlyphPoint;

struct PowerValueCase {
    const char* name;
    int32_t style;
    int32_t value;
    uint16_t unit;
    int32_t reference;
    // The expected glyph at each position from the left: style 2 has seven positions with two
    // decimals, style 1 six positions with one.
    std::vector<int32_t> digits;
    int32_t shownUnit;
};

TEST(OpticalPowerValueContainerTest, DigitsAndUnitOfLargeStyle2AndStyle1)
{
    // In watts the prefix follows the size: -45 dBm is 31.62 nW, -33.01 dBm is 500.03 nW and -95
    // dBm is 316.23 fW, hence shown units 5 and 7. Unit 0 shows value minus reference; -3 rounds
    // to zero but keeps its minus sign here. In style 1, 3249 gives 3.2, so it is rounded once;
    // going through 3.25 would end at 3.3.
    const PowerValueCase cases[] = {
        {"-12.345 dBm", 2, -12345, 1, 0, {kGlyphB, kGlyphM, 1, 2, kGlyphP, 3, 5}, 1},
        {"3.2 dBm", 2, 3200, 1, 0, {kGlyphB, kGlyphB, kGlyphB, 3, kGlyphP, 2, 0}, 1},
        {"-45 dBm in W", 2, -45000, 2, 0, {kGlyphB, kGlyphB, 3, 1, kGlyphP, 6, 2}, 5},
        {"-33.01 dBm in W", 2, -33010, 2, 0, {kGlyphB, 5, 0, 0, kGlyphP, 0, 3}, 5},
        {"-95 dBm in W", 2, -95000, 2, 0, {kGlyphB, 3, 1, 6, kGlyphP, 2, 3}, 7},
        {"at the reference", 2, -10000, 0, -10000, {kGlyphB, kGlyphB, kGlyphB, 0, kGlyphP, 0, 0}, 0},
        {"0.003 dB below", 2, -10003, 0, -10000, {kGlyphB, kGlyphB, kGlyphM, 0, kGlyphP, 0, 0}, 0},
        {"no value", 2, kNoPowerValue, 2, 0, {kGlyphB, kGlyphB, kGlyphM, kGlyphM, kGlyphM, kGlyphM, kGlyphM}, 2},
        {"style 1", 1, 3249, 1, 0, {kGlyphB, kGlyphB, kGlyphB, 3, kGlyphP, 2}, 1},
        {"style 1 negative", 1, -7960, 1, 0, {kGlyphB, kGlyphB, kGlyphM, 8, kGlyphP, 0}, 1},
    };
    for (const PowerValueCase& c : cases) {
        RecordingValuePanel panel(c.style, 0);
        EXPECT_EQ(panel.SetPowerValue(c.value)->SetPowerUnit(c.unit)->SetReferenceLevel(c.reference), &panel);
        panel.Redraw();
        const PowerGlyphImage* letters[3] = {};
        const int32_t letterCount = PowerUnitGlyphs(c.shownUnit, letters);
        ASSERT_EQ(panel.puts.size(), c.digits.size() + static_cast<size_t>(letterCount)) << c.name;
        for (size_t p = 0; p < c.digits.size(); ++p) {
            EXPECT_EQ(panel.puts[p].pixels, PowerDigitGlyph(c.digits[p], false).pixels) << c.name << " position " << p;
            EXPECT_EQ(panel.puts[p].x, 10 + 32 * static_cast<int32_t>(p)) << c.name;
            EXPECT_EQ(panel.puts[p].y, 4) << c.name;
        }
        // The letters start 10 pixels after the last digit cell: seven digits give 10 + 7 x 32 +
        // 10 = 244. Each letter then advances by 16.
        int32_t x = 10 + 32 * static_cast<int32_t>(c.digits.size()) + 10;
        for (int32_t i = 0; i < letterCount; ++i) {
            const PowerGlyphPut& put = panel.puts[c.digits.size() + static_cast<size_t>(i)];
            EXPECT_EQ(put.pixels, letters[i]->pixels) << c.name;
            EXPECT_EQ(put.x, x) << c.name;
            EXPECT_EQ(put.y, 28) << c.name;
            x += 16;
        }
    }
}

TEST(OpticalPowerValueContainerTest, SmallGlyphsAdvanceByTheirOwnWidthAndTheUnitFollowsAtY24)
{
    RecordingValuePanel panel(2, 1);
    panel.SetPowerValue(-12345)->SetPowerUnit(1);
    panel.Redraw();
    // Seven digit positions and the three letters of dBm.
    ASSERT_EQ(panel.puts.size(), 10u);
    int32_t x = 10;
    for (size_t p = 0; p < 7; ++p) {
        EXPECT_EQ(panel.puts[p].x, x);
        EXPECT_EQ(panel.puts[p].y, 8);
        x += panel.puts[p].w;
    }
    // With small glyphs the unit follows the last digit directly, without the gap of 10 that the
    // large ones have.
    EXPECT_EQ(panel.puts[7].x, x);
    EXPECT_EQ(panel.puts[7].y, 24);
    EXPECT_LT(PowerDigitGlyph(kGlyphP, true).width, PowerDigitGlyph(8, true).width);
}

TEST(OpticalPowerValueContainerTest, ARoundedValueBelowTheLimitBecomesNoValue)
{
    RecordingValuePanel panel(2, 0);
    // -99936 rounds to -99.94. The drawing then replaces the stored value itself by kNoPowerValue,
    // so GetPowerValue changes across Redraw, and position 2 shows the same minus as the "no
    // value" row above.
    panel.SetPowerValue(-99936)->SetPowerUnit(0)->SetReferenceLevel(0);
    panel.Redraw();
    EXPECT_EQ(panel.GetPowerValue(), kNoPowerValue);
    EXPECT_EQ(panel.puts[2].pixels, PowerDigitGlyph(kGlyphM, false).pixels);
}

struct RangeBarFill {
    int32_t w;
    uint32_t colour;
};
struct RangeBarLine {
    int32_t x;
    uint32_t colour;
};

// Keeps the solid part of the bar and the mark lines. Both records are filled only through Redraw,
// so a fresh bar is used for each case.
class RecordingRangeBar : public COpticalPowerRangeBarContainer {
public:
    explicit RecordingRangeBar(ColourScheme& scheme)
        : COpticalPowerRangeBarContainer(4, 20, 125, 200, 16, nullptr, &scheme, nullptr)
    {
        SetInsideBarImage(SchemeEntry::BarInside)
            ->SetOutsideBarImage(SchemeEntry::BarOutside)
            ->SetThresholdMarkImage(SchemeEntry::BarMark);
    }
    int32_t FillRectIn(int32_t, int32_t, int32_t w, int32_t, uint32_t colour, int32_t style) override
    {
        // Fills with another style are not part of the bar and are left out of the record.
        if (style == 1) {
            fills.push_back({w, colour});
        }
        return 0;
    }
    int32_t DrawLineIn(int32_t x, int32_t, int32_t, int32_t, uint32_t colour, int32_t, uint32_t, int32_t) override
    {
        lines.push_back({x, colour});
        return 0;
    }
    std::vector<RangeBarFill> fills;
    std::vector<RangeBarLine> lines;
};

TEST(OpticalPowerRangeBarContainerTest, BarColourAndMarks)
{
    ColourScheme scheme;
    scheme.Load(0);
    const uint32_t inside = scheme.GetWord(SchemeEntry::BarInside);
    const uint32_t outside = scheme.GetWord(SchemeEntry::BarOutside);
    const uint32_t mark = scheme.GetWord(SchemeEntry::BarMark);
    struct Case {
        const char* name;
        int32_t value, minimum, maximum, upper, lower;
        std::vector<RangeBarFill> fills;
        std::vector<RangeBarLine> lines;
    };
    // The bar is 200 pixels wide, so over a range of 50000 a pixel is worth 250. The upper
    // threshold -10000 lies 40000 above the minimum, at 160, and the lower one at 40; a mark is a
    // line there and a second one in 0x10002 a pixel to its left. A threshold outside the range
    // has no mark but still decides the colour. A value equal to the threshold counts as inside,
    // and one past the maximum is held at 200. An empty range draws nothing.
    const Case cases[] = {
        {"at the minimum", -50000, -50000, 0, -10000, -40000, {}, {{160, mark}, {159, 0x10002}, {40, mark}, {39, 0x10002}}},
        {"at a threshold", -10000, -50000, 0, -10000, -40000, {{160, inside}}, {{160, mark}, {159, 0x10002}, {40, mark}, {39, 0x10002}}},
        {"thresholds off the range", -20000, -50000, 0, -60000, -70000, {{120, outside}}, {}},
        {"past the maximum", 9000, -50000, 0, 5000, -70000, {{200, outside}}, {}},
        {"no value", kNoPowerValue, -50000, 0, -10000, -70000, {}, {{160, mark}, {159, 0x10002}}},
        {"a 0.1 dB range", 50, 0, 100, 200, -100, {{100, inside}}, {}},
        {"an empty range", 50, 100, 100, 200, -100, {}, {}},
    };
    // If the two colours were equal, the cases could not tell a bar inside the thresholds from one
    // outside.
    ASSERT_NE(inside, outside);
    for (const Case& c : cases) {
        RecordingRangeBar bar(scheme);
        bar.SetValue(c.value)->SetRangeMinimum(c.minimum)->SetRangeMaximum(c.maximum);
        bar.SetUpperThreshold(c.upper)->SetLowerThreshold(c.lower);
        bar.Redraw();
        ASSERT_EQ(bar.fills.size(), c.fills.size()) << c.name;
        for (size_t i = 0; i < c.fills.size(); ++i) {
            EXPECT_EQ(bar.fills[i].w, c.fills[i].w) << c.name;
            EXPECT_EQ(bar.fills[i].colour, c.fills[i].colour) << c.name;
        }
        ASSERT_EQ(bar.lines.size(), c.lines.size()) << c.name;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(bar.lines[i].x, c.lines[i].x) << c.name;
            EXPECT_EQ(bar.lines[i].colour, c.lines[i].colour) << c.name;
        }
    }
}

} // namespace
