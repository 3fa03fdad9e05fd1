/*
 * Makes the small pictures that name a section between two marker points: two symbols in 16-pixel
 * cells joined by a dash. The variants are drawn pixel by pixel from 5 x 7 bit glyphs at the first
 * request and kept; later requests only pick one by mode, section and colouring. The circled
 * variants take their ring from MarkerPointIcon, so they match the symbols on the trace.
 */
#include "screens/panels/MarkerSectionIcons.h"

#include "gfx/DisplaySurfaces.h"
#include "screens/panels/MarkerManager.h"

#include <array>
#include <cstddef>

namespace {

// Equal to the two indexes that colour the ring in MarkerManager.cpp; if one side changes alone,
// glyph and ring come out in different colours.
constexpr uint8_t kSectionIconIndex = 215;
constexpr uint8_t kSectionIconAlternateIndex = 0;
constexpr int32_t kSectionGlyphWidth = 5;
constexpr int32_t kSectionGlyphHeight = 7;
constexpr int32_t kSectionCell = 16;
constexpr int32_t kSectionRightCell = 24;

using SectionIcon = std::array<uint8_t, kMarkerSectionIconWidth * kMarkerSectionIconHeight>;
using SectionGlyph = std::array<uint8_t, kSectionGlyphHeight>; // 5 bits a row, bit 4 leftmost

constexpr SectionGlyph kSectionGlyphOne = {0x04, 0x0c, 0x04, 0x04, 0x04, 0x04, 0x0e};
constexpr SectionGlyph kSectionGlyphTwo = {0x0e, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1f};
constexpr SectionGlyph kSectionGlyphThree = {0x1e, 0x01, 0x01, 0x0e, 0x01, 0x01, 0x1e};
constexpr SectionGlyph kSectionGlyphN = {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11};
constexpr SectionGlyph kSectionGlyphE = {0x1f, 0x10, 0x10, 0x1e, 0x10, 0x10, 0x1f};
constexpr SectionGlyph kSectionGlyphF = {0x06, 0x09, 0x08, 0x1c, 0x08, 0x08, 0x08};

// Pixels outside the icon are dropped, so the drawing code need not check the icon's size.
void SetSectionPixel(SectionIcon& icon, int32_t x, int32_t y, uint8_t index)
{
    if (x >= 0 && x < kMarkerSectionIconWidth && y >= 0 && y < kMarkerSectionIconHeight) {
        icon[static_cast<size_t>(y * kMarkerSectionIconWidth + x)] = index;
    }
}

// A glyph in a 16 x 16 cell at left: circled (the glyph as is inside a
// ring) or plain (the glyph doubled).
void DrawSectionCell(SectionIcon& icon, int32_t left, const SectionGlyph& glyph, bool circled, uint8_t index)
{
    const int32_t scale = circled ? 1 : 2;
    // Centres the glyph: circled, it starts (16 - 5) / 2 = 5 pixels in and (16 - 7) / 2 = 4 down;
    // doubled to 10 x 14, it starts at 3 and 1.
    const int32_t x0 = left + (kSectionCell - kSectionGlyphWidth * scale) / 2;
    const int32_t y0 = (kSectionCell - kSectionGlyphHeight * scale) / 2;
    for (int32_t gy = 0; gy < kSectionGlyphHeight * scale; ++gy) {
        for (int32_t gx = 0; gx < kSectionGlyphWidth * scale; ++gx) {
            const uint8_t bits = glyph[static_cast<size_t>(gy / scale)];
            // Dividing by the scale repeats the source pixels: at scale 2, gx 2 and 3 both read
            // bit 3.
            if ((bits >> (kSectionGlyphWidth - 1 - gx / scale) & 1) != 0) {
                SetSectionPixel(icon, x0 + gx, y0 + gy, index);
            }
        }
    }
    if (!circled) {
        return;
    }
    // The ring of the marker point icon in the same colouring.
    const uint8_t* ring = MarkerPointIcon(index == kSectionIconAlternateIndex);
    for (int32_t y = 0; y < kSectionCell; ++y) {
        for (int32_t x = 0; x < kSectionCell; ++x) {
            const uint8_t pixel = ring[static_cast<size_t>(y * kSectionCell + x)];
            // Transparent ring pixels are skipped, as copying them would wipe out the glyph
            // inside.
            if (pixel != kTransparentColour) {
                SetSectionPixel(icon, left + x, y, pixel);
            }
        }
    }
}

SectionIcon MakeSectionIcon(const SectionGlyph& left, const SectionGlyph& right, bool circled, uint8_t index)
{
    SectionIcon icon;
    icon.fill(kTransparentColour);
    DrawSectionCell(icon, 0, left, circled, index);
    // The dash fills columns 18 to 21 on rows 7 and 8, two pixels clear of each cell.
    for (int32_t x = kSectionCell + 2; x < kSectionRightCell - 2; ++x) {
        SetSectionPixel(icon, x, kSectionCell / 2 - 1, index);
        SetSectionPixel(icon, x, kSectionCell / 2, index);
    }
    DrawSectionCell(icon, kSectionRightCell, right, circled, index);
    return icon;
}

} // namespace

// A section other than 1 gives the first one. The icons live in static storage, so the pointer
// stays valid and must not be freed.
const uint8_t* MarkerSectionIcon(int32_t markerMode, int32_t section, bool alternate)
{
    // Mode, section, colouring.
    static const std::array<std::array<std::array<SectionIcon, 2>, 2>, 2> kIcons = [] {
        std::array<std::array<std::array<SectionIcon, 2>, 2>, 2> icons{};
        const uint8_t indexes[2] = {kSectionIconIndex, kSectionIconAlternateIndex};
        for (size_t c = 0; c < 2; ++c) {
            icons[0][0][c] = MakeSectionIcon(kSectionGlyphOne, kSectionGlyphTwo, true, indexes[c]);
            icons[0][1][c] = MakeSectionIcon(kSectionGlyphTwo, kSectionGlyphThree, true, indexes[c]);
            icons[1][0][c] = MakeSectionIcon(kSectionGlyphN, kSectionGlyphE, false, indexes[c]);
            icons[1][1][c] = MakeSectionIcon(kSectionGlyphE, kSectionGlyphF, false, indexes[c]);
        }
        return icons;
    }();
    // The two-point mode shows the circled numbers as well.
    const size_t mode = markerMode == 1 ? 1 : 0;
    const size_t which = section == 1 ? 1 : 0;
    return kIcons[mode][which][alternate ? 1 : 0].data();
}
