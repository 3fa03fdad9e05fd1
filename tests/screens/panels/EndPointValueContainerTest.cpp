/*
 * Checks how an end point distance becomes a row of glyphs and how such a row is painted.
 * MakeEndPointDigits picks the mode and the glyph codes from a value and a unit, and the first
 * test reads those codes directly. The second gives the panel a value and a unit, redraws it and
 * compares the painted pixels with the glyph's own bitmap.
 */
#include "support/gfx/toolkit/GraphToolkitTestSupport.h"

#include "screens/panels/EndPointValueContainer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace lumidoc::gfx::test;

constexpr uint8_t P = kEndPointPointGlyph;
constexpr uint8_t D = kEndPointDashGlyph;
constexpr uint8_t B = kEndPointBlankGlyph;

TEST(EndPointValueContainerTest, DigitsAndUnitModeByValueAndUnit)
{
    struct Case {
        const char* name;
        int32_t value;
        int32_t unit;
        int32_t mode;
        std::vector<uint8_t> glyphs;
    };
    // Values count hundred-thousandths of the unit, so 123456 is 1.23456 km. In unit 0 a value of
    // 50000 reads as 500.00 m in mode 0, with six positions in place of nine. Three places stand
    // before the point: 999.99999 still fits, while 1000 km and 1680 kf become dashes, as does -1.
    const Case kCases[] = {
        {"1.23456 km", 123456, 0, 3, {B, B, 1, P, 2, 3, 4, 5, 6}},
        {"0.5 km in metres", 50000, 0, 0, {5, 0, 0, P, 0, 0}},
        {"5 m", 500, 0, 0, {B, B, 5, P, 0, 0}},
        {"no value", -1, 0, 0, {D, D, D, D, D, D}},
        {"no value in mi", -1, 1, 1, {D, D, D, D, D, D, D, D, D}},
        {"318 mi", 31800000, 1, 1, {3, 1, 8, P, 0, 0, 0, 0, 0}},
        {"0.5 mi", 50000, 1, 1, {B, B, 0, P, 5, 0, 0, 0, 0}},
        {"1680 kf does not fit", 168000000, 2, 2, {D, D, D, D, D, D, D, D, D}},
        {"999.99999 kf", 99999999, 2, 2, {9, 9, 9, P, 9, 9, 9, 9, 9}},
        {"1000 km does not fit", 100000000, 0, 3, {D, D, D, D, D, D, D, D, D}},
    };
    for (const Case& c : kCases) {
        const EndPointDigits digits = MakeEndPointDigits(c.value, c.unit);
        EXPECT_EQ(digits.mode, c.mode) << c.name;
        ASSERT_EQ(digits.positions, static_cast<int32_t>(c.glyphs.size())) << c.name;
        EXPECT_EQ(std::vector<uint8_t>(digits.glyphs.begin(), digits.glyphs.begin() + digits.positions), c.glyphs)
            << c.name;
    }
}

TEST(EndPointValueContainerTest, DrawsTheGlyphsFromTheRightEnd)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene&) {
        ToolkitScene::Root root;
        CEndPointValueContainer panel(30, 0, 0, 400, 70, nullptr, nullptr, &root);
        panel.SetValue(123456);
        panel.SetUnit(0);
        panel.Redraw();
        // Nine positions of 33 pixels from 400 - 297 - 46 = 57; glyph p at
        // (57 + 33 p, 13); then k at (354, 28) and m at (370, 28).
        const uint8_t* one = CEndPointValueContainer::GetDigitGlyph(1);
        int32_t ink = 0;
        int32_t drawn = 0;
        for (int32_t y = 0; y < CEndPointValueContainer::kDigitHeight; ++y) {
            for (int32_t x = 0; x < CEndPointValueContainer::kDigitWidth; ++x) {
                if (one[y * CEndPointValueContainer::kDigitWidth + x] == kToolkitWhite) {
                    ++ink;
                    // Digit 1 is the third glyph, after two blanks, so it starts 2 * 33 = 66
                    // pixels into the row.
                    drawn += ToolkitScene::At(57 + 66 + x, 13 + y) == kToolkitWhite ? 1 : 0;
                }
            }
        }
        // An empty bitmap would make ink and drawn both 0, and the equality alone would pass.
        EXPECT_GT(ink, 0);
        EXPECT_EQ(drawn, ink);
        // The blanks, and the unit letters k and m after the digits.
        EXPECT_EQ(ToolkitScene::CountColour(57, 13, 57 + 65, 60, kToolkitWhite), 0);
        EXPECT_GT(ToolkitScene::CountColour(354, 28, 369, 51, kToolkitWhite), 0);
        EXPECT_GT(ToolkitScene::CountColour(370, 28, 385, 51, kToolkitWhite), 0);
    });
}

} // namespace
