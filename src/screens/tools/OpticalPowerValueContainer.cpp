/*
 * Turns a stored power reading into a row of glyph pictures followed by its unit. Redraw converts
 * the reading to the chosen unit, rounds it to the decimals of the style, has ComposePowerDigits
 * lay out the positions and puts the pictures side by side. The setters only store, but Redraw
 * itself can replace the stored reading with kNoPowerValue.
 */
#include "screens/tools/OpticalPowerValueContainer.h"

#include "measure/PowerMeterData.h"
#include "screens/tools/OpticalPowerGlyphs.h"

namespace {

constexpr int32_t kPowerPointPosition = 4;
constexpr int32_t kPowerRoundedNoValue = -99940;
constexpr int32_t kPowerGlyphLeft = 10;
constexpr int32_t kPowerLargeTop = 4;
constexpr int32_t kPowerSmallTop = 8;
constexpr int32_t kPowerUnitGap = 10;
constexpr int32_t kPowerUnitTopLarge = 28;
constexpr int32_t kPowerUnitTopSmall = 24;

} // namespace

// Walks the positions from the left with a falling divisor, so positions 0 to 3 hold whole units
// and 5 and 6 the tenths and hundredths; the rest is cut off. With 6 positions, -12395 gives
// blank, minus, 1, 2, point, 3. positions must not exceed 7, the size of glyphs.
void ComposePowerDigits(int32_t rounded, int32_t positions, int32_t (&glyphs)[7])
{
    for (int32_t& glyph : glyphs) {
        glyph = kPowerGlyphBlank;
    }
    if (rounded == kNoPowerValue) {
        for (int32_t p = 2; p < positions; ++p) {
            glyphs[p] = kPowerGlyphMinus;
        }
        return;
    }
    const bool negative = rounded < -4;
    int64_t magnitude = rounded < 0 ? -static_cast<int64_t>(rounded) : rounded;
    int64_t divisor = 1000000;
    int32_t firstDigit = -1;
    for (int32_t p = 0; p < positions; ++p) {
        if (p == kPowerPointPosition) {
            glyphs[p] = kPowerGlyphPoint;
            // No whole digit was found, so a 0 goes before the point: 450 becomes 0.4.
            if (firstDigit < 0) {
                glyphs[p - 1] = 0;
                firstDigit = p - 1;
            }
            continue;
        }
        const auto digit = static_cast<int32_t>(magnitude / divisor);
        magnitude %= divisor;
        divisor /= 10;
        if (digit != 0 || firstDigit >= 0) {
            glyphs[p] = digit;
            if (firstDigit < 0) {
                firstDigit = p;
            }
        }
    }
    // The sign goes directly left of the first digit, which needs firstDigit above 0 to stay
    // inside the array.
    if (negative && firstDigit > 0) {
        glyphs[firstDigit - 1] = kPowerGlyphMinus;
    }
}

COpticalPowerValueContainer::COpticalPowerValueContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                         int32_t height, int32_t style, LabelSet* labels,
                                                         ColourScheme* scheme, cGTContainer* parent,
                                                         uint8_t smallGlyphs)
    : cGTContainer(id, x, y, width, height, parent),
      labels_(labels),
      scheme_(scheme),
      style_(static_cast<int16_t>(style)),
      positions_(static_cast<int16_t>(style == 2 ? 7 : 6)),
      smallGlyphs_(smallGlyphs)
{
}

COpticalPowerValueContainer* COpticalPowerValueContainer::SetPowerValue(int32_t value)
{
    powerValue_ = value;
    return this;
}

COpticalPowerValueContainer* COpticalPowerValueContainer::SetPowerUnit(uint16_t unit)
{
    unit_ = unit;
    return this;
}

COpticalPowerValueContainer* COpticalPowerValueContainer::SetReferenceLevel(int32_t level)
{
    reference_ = level;
    return this;
}

void COpticalPowerValueContainer::Redraw()
{
    cGTContainer::Redraw();
    uint16_t unit = unit_;
    int32_t rounded = CPowerMeterData::GetPowerInUnit(powerValue_, unit, reference_);
    if (rounded != kNoPowerValue) {
        const int32_t half = style_ == 2 ? 5 : 50;
        // Rounds half away from zero at the last decimal shown, because ComposePowerDigits only
        // cuts off: -12350 in style 0 becomes -12400 and shows as -12.4.
        rounded += rounded < 0 ? -half : half;
        // A result below the limit counts as no reading. The stored value is overwritten too, so
        // GetPowerValue reports no reading until the next SetPowerValue.
        if (rounded < kPowerRoundedNoValue) {
            rounded = kNoPowerValue;
            powerValue_ = kNoPowerValue;
        }
    }
    int32_t glyphs[7];
    ComposePowerDigits(rounded, positions_, glyphs);
    const bool small = style_ == 0 || smallGlyphs_ == 1;
    int32_t x = kPowerGlyphLeft;
    for (int32_t p = 0; p < positions_; ++p) {
        const PowerGlyphImage& glyph = PowerDigitGlyph(glyphs[p], small);
        PutImageIn(x, small ? kPowerSmallTop : kPowerLargeTop, glyph.width, glyph.height, glyph.pixels);
        x += glyph.width;
    }
    int32_t unitTop = kPowerUnitTopSmall;
    // The gap and height of the unit follow smallGlyphs_ alone, not the style that can also select
    // small digits.
    if (smallGlyphs_ == 0) {
        x += kPowerUnitGap;
        unitTop = kPowerUnitTopLarge;
    }
    const PowerGlyphImage* letters[3] = {};
    const int32_t count = PowerUnitGlyphs(unit, letters);
    for (int32_t i = 0; i < count; ++i) {
        PutImageIn(x, unitTop, letters[i]->width, letters[i]->height, letters[i]->pixels);
        x += letters[i]->width;
    }
}
