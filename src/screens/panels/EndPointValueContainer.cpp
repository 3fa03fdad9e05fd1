#include "screens/panels/EndPointValueContainer.h"

#include "gfx/DisplaySurfaces.h"

#include <mutex>

namespace {

constexpr int32_t kEndPointDigitPixels = CEndPointValueContainer::kDigitWidth * CEndPointValueContainer::kDigitHeight;
constexpr int32_t kEndPointUnitPixels = CEndPointValueContainer::kUnitWidth * CEndPointValueContainer::kUnitHeight;
constexpr int32_t kEndPointFirstDivisor = 10000000;
constexpr int32_t kEndPointPointPosition = 3;
constexpr int32_t kEndPointOneKm = 100000;
constexpr int32_t kEndPointMetrePositions = 6;
constexpr uint8_t kEndPointInk = 215;
constexpr int32_t kEndPointNoLetter = -1;
constexpr int32_t kEndPointLetterK = 0;
constexpr int32_t kEndPointLetterM = 1;
constexpr int32_t kEndPointLetterF = 2;

// Unit glyph pairs by mode: metres, mi, kf, km.
constexpr int32_t kEndPointUnitPairs[4][2] = {
    {kEndPointNoLetter, kEndPointLetterM},
    {kEndPointNoLetter, kEndPointLetterM},
    {kEndPointLetterK, kEndPointLetterF},
    {kEndPointLetterK, kEndPointLetterM},
};

// Segments a-g of the digits 0-9 and of the dash (bit 0 = a ... bit 6 = g).
constexpr uint8_t kEndPointSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr uint8_t kEndPointDashSegments = 0x40;

struct EndPointGlyphs {
    std::array<std::array<uint8_t, kEndPointDigitPixels>, 13> digits{};
    std::array<std::array<uint8_t, kEndPointUnitPixels>, 3> units{};
};

void DrawEndPointSegments(std::array<uint8_t, kEndPointDigitPixels>& glyph, uint8_t segments)
{
    constexpr int32_t w = CEndPointValueContainer::kDigitWidth;
    constexpr int32_t h = CEndPointValueContainer::kDigitHeight;
    glyph.fill(kTransparentColour);
    auto fill = [&glyph](int32_t left, int32_t top, int32_t right, int32_t bottom) {
        for (int32_t y = top; y <= bottom; ++y) {
            for (int32_t x = left; x <= right; ++x) {
                glyph[static_cast<size_t>(y * w + x)] = kEndPointInk;
            }
        }
    };
    const int32_t mid = h / 2;
    if (segments & 0x01) fill(6, 2, w - 7, 5);           // a
    if (segments & 0x02) fill(w - 7, 4, w - 4, mid - 2);  // b
    if (segments & 0x04) fill(w - 7, mid + 2, w - 4, h - 5); // c
    if (segments & 0x08) fill(6, h - 6, w - 7, h - 3);    // d
    if (segments & 0x10) fill(3, mid + 2, 6, h - 5);      // e
    if (segments & 0x20) fill(3, 4, 6, mid - 2);          // f
    if (segments & 0x40) fill(6, mid - 2, w - 7, mid + 1); // g
}

// Letters resting on the glyph's bottom edge: k, m and f.
void DrawEndPointLetter(std::array<uint8_t, kEndPointUnitPixels>& glyph, int32_t letter)
{
    constexpr int32_t w = CEndPointValueContainer::kUnitWidth;
    constexpr int32_t h = CEndPointValueContainer::kUnitHeight;
    glyph.fill(kTransparentColour);
    auto put = [&glyph](int32_t x, int32_t y) { glyph[static_cast<size_t>(y * w + x)] = kEndPointInk; };
    for (int32_t y = 8; y < h; ++y) {
        switch (letter) {
        case kEndPointLetterK:
            put(2, y - 6);
            put(3, y - 6);
            if (y >= 14) {
                const int32_t reach = y < 18 ? 18 - y : y - 18;
                put(4 + reach * 2 < w ? 4 + reach * 2 : w - 1, y);
            }
            break;
        case kEndPointLetterM:
            if (y >= 12) {
                put(1, y);
                put(7, y);
                put(13, y);
            } else if (y == 11) {
                for (int32_t x = 1; x <= 13; ++x) {
                    put(x, y);
                }
            }
            break;
        default:
            put(5, y - 6);
            put(6, y - 6);
            if (y == 14) {
                for (int32_t x = 2; x <= 10; ++x) {
                    put(x, y);
                }
            }
            break;
        }
    }
}

const EndPointGlyphs& GetEndPointGlyphs()
{
    static EndPointGlyphs glyphs;
    static std::once_flag once;
    std::call_once(once, [] {
        for (int32_t digit = 0; digit < 10; ++digit) {
            DrawEndPointSegments(glyphs.digits[static_cast<size_t>(digit)], kEndPointSegments[digit]);
        }
        auto& point = glyphs.digits[kEndPointPointGlyph];
        point.fill(kTransparentColour);
        for (int32_t y = CEndPointValueContainer::kDigitHeight - 8; y < CEndPointValueContainer::kDigitHeight - 2; ++y) {
            for (int32_t x = 13; x < 19; ++x) {
                point[static_cast<size_t>(y * CEndPointValueContainer::kDigitWidth + x)] = kEndPointInk;
            }
        }
        DrawEndPointSegments(glyphs.digits[kEndPointDashGlyph], kEndPointDashSegments);
        glyphs.digits[kEndPointBlankGlyph].fill(kTransparentColour);
        for (int32_t letter = 0; letter < 3; ++letter) {
            DrawEndPointLetter(glyphs.units[static_cast<size_t>(letter)], letter);
        }
    });
    return glyphs;
}

} // namespace

EndPointDigits MakeEndPointDigits(int32_t value, int32_t unit)
{
    EndPointDigits digits;
    digits.mode = unit;
    digits.positions = kEndPointMaxPositions;
    if (unit == 0 && value < kEndPointOneKm) {
        digits.positions = kEndPointMetrePositions;
        if (value != -1) {
            value *= 1000;
        }
    } else if (unit == 0) {
        digits.mode = 3;
    }
    // Three digits before the point: anything from 1000 units on (or a
    // negative value) cannot be shown and reads as no value.
    const bool none = value < 0 || value / kEndPointFirstDivisor >= 10;
    int32_t divisor = kEndPointFirstDivisor;
    bool significant = false;
    for (int32_t p = 0; p < digits.positions; ++p) {
        uint8_t& glyph = digits.glyphs[static_cast<size_t>(p)];
        if (none) {
            glyph = kEndPointDashGlyph;
            continue;
        }
        if (p == kEndPointPointPosition) {
            glyph = kEndPointPointGlyph;
            if (!significant) {
                digits.glyphs[kEndPointPointPosition - 1] = 0;
            }
            significant = true;
            continue;
        }
        const int32_t digit = value / divisor;
        value %= divisor;
        divisor /= 10;
        significant = significant || digit != 0;
        glyph = digit == 0 && !significant ? kEndPointBlankGlyph : static_cast<uint8_t>(digit);
    }
    return digits;
}

CEndPointValueContainer::CEndPointValueContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                                 LabelSet* /*labels*/, ColourScheme* /*scheme*/, cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent)
{
}

const uint8_t* CEndPointValueContainer::GetDigitGlyph(uint8_t glyph)
{
    return glyph <= kEndPointBlankGlyph ? GetEndPointGlyphs().digits[glyph].data() : nullptr;
}

const uint8_t* CEndPointValueContainer::GetUnitGlyph(int32_t letter)
{
    return letter >= 0 && letter < 3 ? GetEndPointGlyphs().units[static_cast<size_t>(letter)].data() : nullptr;
}

void CEndPointValueContainer::Redraw()
{
    cGTContainer::Redraw();
    const EndPointDigits digits = MakeEndPointDigits(value_, unit_ <= 2 ? unit_ : 0);
    int32_t x = GetWidth() - (kDigitWidth + 1) * digits.positions - 46;
    for (int32_t p = 0; p < digits.positions; ++p) {
        PutImageIn(x, 13, kDigitWidth, kDigitHeight, GetDigitGlyph(digits.glyphs[static_cast<size_t>(p)]));
        x += kDigitWidth + 1;
    }
    for (const int32_t letter : kEndPointUnitPairs[digits.mode]) {
        if (letter != kEndPointNoLetter) {
            PutImageIn(x, 28, kUnitWidth, kUnitHeight, GetUnitGlyph(letter));
        }
        x += kUnitWidth;
    }
}
