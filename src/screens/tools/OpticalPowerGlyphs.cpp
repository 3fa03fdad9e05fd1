/*
 * Draws digit, sign and unit pictures into byte-per-pixel buffers from segment masks and dot rows,
 * then hands out references to them. Each glyph starts wholly transparent and gets its ink as
 * filled rectangles, so strokes, the decimal point and letter dots share one fill routine. The two
 * lookup functions build their sets in function-local statics on first use; later calls only index
 * them, and the images they return point into that static storage.
 */
#include "screens/tools/OpticalPowerGlyphs.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/toolkit/GTComponent.h"

#include <array>
#include <cstddef>
#include <vector>

namespace {

// Digits 0-9 over the segments a (bit 0, top) to g (bit 6, middle), clockwise.
constexpr uint8_t kPowerSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
// The small set has narrower cells for the point and the minus; in the large set both take the
// full digit width.
constexpr int32_t kPowerSmallDigitWidth = 24;
constexpr int32_t kPowerSmallPointWidth = 12;
constexpr int32_t kPowerSmallMinusWidth = 20;

// Owns the pixels that image.pixels points to; that pointer stays null until BuildPowerGlyphs has
// put the buffer into its array slot.
struct PowerGlyphBuffer {
    PowerGlyphImage image{};
    std::vector<uint8_t> pixels;
};

uint8_t PowerGlyphInk()
{
    return static_cast<uint8_t>(cGTComponent::ResolveColour(kGtColourBlack));
}

// Clips at the right and bottom edges only, so x and y must be zero or more. Pixels lie row by
// row: x 3, y 2 in a glyph 32 wide is byte 67.
void FillPowerGlyphRect(PowerGlyphBuffer& glyph, int32_t x, int32_t y, int32_t w, int32_t h)
{
    for (int32_t row = y; row < y + h && row < glyph.image.height; ++row) {
        for (int32_t col = x; col < x + w && col < glyph.image.width; ++col) {
            glyph.pixels[static_cast<size_t>(row * glyph.image.width + col)] = PowerGlyphInk();
        }
    }
}

void StartPowerGlyph(PowerGlyphBuffer& glyph, int32_t width, int32_t height)
{
    glyph.pixels.assign(static_cast<size_t>(width * height), kTransparentColour);
    // The size must be set before drawing, since FillPowerGlyphRect takes both its clipping and
    // its row stride from it.
    glyph.image = {width, height, nullptr};
}

// Segments bit by bit inside a margin of 2 with strokes width / 8 thick.
void DrawPowerSegments(PowerGlyphBuffer& glyph, uint8_t segments)
{
    const int32_t w = glyph.image.width;
    const int32_t h = glyph.image.height;
    // For 32 x 48 t is 4, mid 22, across 20, and upper and lower are both 16. For 24 x 40 they are
    // 3, 19, 14, 14 and 13: lower is measured from the bottom edge and takes up the rounding, so
    // the strokes still meet.
    const int32_t t = w / 8;
    const int32_t m = 2;
    const int32_t mid = h / 2 - t / 2;
    const int32_t across = w - 2 * m - 2 * t;
    const int32_t upper = mid - m - t;
    const int32_t lower = h - m - t - (mid + t);
    const std::array<std::array<int32_t, 4>, 7> rects = {{
        {m + t, m, across, t},              // a
        {w - m - t, m + t, t, upper},       // b
        {w - m - t, mid + t, t, lower},     // c
        {m + t, h - m - t, across, t},      // d
        {m, mid + t, t, lower},             // e
        {m, m + t, t, upper},               // f
        {m + t, mid, across, t},            // g
    }};
    // Bit s selects rects[s], so the rectangles must stay in the bit order of the masks: 0x06 for
    // the digit 1 fills b and c.
    for (size_t s = 0; s < rects.size(); ++s) {
        if ((segments & (1u << s)) != 0) {
            FillPowerGlyphRect(glyph, rects[s][0], rects[s][1], rects[s][2], rects[s][3]);
        }
    }
}

// An index that is neither digit, minus nor point keeps the transparent fill, which is how the
// blank comes about.
PowerGlyphBuffer MakePowerDigitGlyph(int32_t index, bool small)
{
    PowerGlyphBuffer glyph;
    int32_t width = small ? kPowerSmallDigitWidth : kPowerLargeGlyphWidth;
    if (small && index == kPowerGlyphPoint) {
        width = kPowerSmallPointWidth;
    } else if (small && index == kPowerGlyphMinus) {
        width = kPowerSmallMinusWidth;
    }
    const int32_t height = small ? kPowerSmallGlyphHeight : kPowerLargeGlyphHeight;
    StartPowerGlyph(glyph, width, height);
    if (index >= 0 && index <= 9) {
        DrawPowerSegments(glyph, kPowerSegments[index]);
    } else if (index == kPowerGlyphMinus) {
        // Segment g alone, the middle bar.
        DrawPowerSegments(glyph, 0x40);
    } else if (index == kPowerGlyphPoint) {
        // A square a third of the cell wide, ending 2 above the bottom edge: 10 x 10 at (11, 36)
        // in the large size.
        const int32_t dot = width / 3;
        FillPowerGlyphRect(glyph, (width - dot) / 2, height - 2 - dot, dot, dot);
    }
    return glyph;
}

// Letters d, B, m, W, micro, n, p, f as 5 x 7 dot rows, scaled by 3.
constexpr uint8_t kPowerLetterRows[8][7] = {
    {0x01, 0x01, 0x0F, 0x11, 0x11, 0x11, 0x0F}, // d
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}, // B
    {0x00, 0x00, 0x1A, 0x15, 0x15, 0x15, 0x15}, // m
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, // W
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x1E, 0x10}, // micro
    {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11}, // n
    {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10}, // p
    {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08}, // f
};
// The values index kPowerLetterRows, so both must keep the same order.
enum PowerLetter : int32_t { kLetterD, kLetterB, kLetterM, kLetterW, kLetterMicro, kLetterN, kLetterP, kLetterF };

PowerGlyphBuffer MakePowerLetterGlyph(int32_t letter)
{
    PowerGlyphBuffer glyph;
    StartPowerGlyph(glyph, kPowerUnitGlyphWidth, kPowerUnitGlyphHeight);
    constexpr int32_t kScale = 3;
    for (int32_t row = 0; row < 7; ++row) {
        for (int32_t col = 0; col < 5; ++col) {
            // Bit 4 is the leftmost of the five dots.
            if ((kPowerLetterRows[letter][row] & (0x10 >> col)) != 0) {
                FillPowerGlyphRect(glyph, col * kScale, 2 + row * kScale, kScale, kScale);
            }
        }
    }
    return glyph;
}

template <size_t N, typename Make>
const std::array<PowerGlyphBuffer, N>& BuildPowerGlyphs(std::array<PowerGlyphBuffer, N>& set, Make make)
{
    for (size_t i = 0; i < N; ++i) {
        set[i] = make(static_cast<int32_t>(i));
        // Taken only once the buffer is in its slot, so the pointer refers to the pixels the array
        // itself holds.
        set[i].image.pixels = set[i].pixels.data();
    }
    return set;
}

} // namespace

const PowerGlyphImage& PowerDigitGlyph(int32_t index, bool small)
{
    // Both sizes are built on the first call, whichever is asked for.
    static std::array<PowerGlyphBuffer, kPowerGlyphCount> largeSet;
    static std::array<PowerGlyphBuffer, kPowerGlyphCount> smallSet;
    static const auto& large = BuildPowerGlyphs(largeSet, [](int32_t i) { return MakePowerDigitGlyph(i, false); });
    static const auto& smallGlyphs =
        BuildPowerGlyphs(smallSet, [](int32_t i) { return MakePowerDigitGlyph(i, true); });
    if (index < 0 || index >= kPowerGlyphCount) {
        index = kPowerGlyphBlank;
    }
    return (small ? smallGlyphs : large)[static_cast<size_t>(index)].image;
}

int32_t PowerUnitGlyphs(int32_t unit, const PowerGlyphImage* (&glyphs)[3])
{
    static std::array<PowerGlyphBuffer, 8> letterSet;
    static const auto& letters = BuildPowerGlyphs(letterSet, MakePowerLetterGlyph);
    // Each row is a count and then letter indices. The zero padding equals kLetterD, so only the
    // count tells where a unit ends.
    static constexpr int32_t kUnitLetters[8][4] = {
        {2, kLetterD, kLetterB, 0},         {3, kLetterD, kLetterB, kLetterM}, {1, kLetterW, 0, 0},
        {2, kLetterM, kLetterW, 0},         {2, kLetterMicro, kLetterW, 0},    {2, kLetterN, kLetterW, 0},
        {2, kLetterP, kLetterW, 0},         {2, kLetterF, kLetterW, 0},
    };
    if (unit < 0 || unit > 7) {
        return 0;
    }
    const int32_t* row = kUnitLetters[unit];
    // Slots past the returned count are left as the caller had them.
    for (int32_t i = 0; i < row[0]; ++i) {
        glyphs[i] = &letters[static_cast<size_t>(row[i + 1])].image;
    }
    return row[0];
}
