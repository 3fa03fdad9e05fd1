#pragma once
// Frame glyphs: the codes that controls draw as their faces and frames, and
// the rounded outline. Codes index the picture-part table; a few of them are
// style codes that set the frame style (0 normal, 1 bold, 2 none) and draw
// nothing, and the outline codes 60, 98 and 111 draw the rounded outline
// unless the style is none. Every other code copies its picture part from
// the background plane onto the widget plane. Called under the widget-drawing
// lock.

#include <cstdint>

// The frame style the style codes set; it persists between calls.
enum FrameStyle : uint16_t {
    kFrameStyleNormal = 0,
    kFrameStyleBold = 1,
    kFrameStyleNone = 2,
};

// Draws the code at (x, y). A part is cut to width x height (0: the part's
// own size) from the sheet at the part's origin, never scaled; pixels of the
// key colour 0 leave the widget plane as it was.
void DrawFrameGlyph(uint16_t code, int32_t x, int32_t y, int32_t width, int32_t height);
// Copies width x height pixels of the part's picture, starting `offset`
// pixels right of its origin, to (x, y), leaving out the key colour 0. Any
// code's picture, the style codes' too; nothing for an empty slice.
void CopyPartSlice(uint16_t code, int32_t offset, int32_t width, int32_t height, int32_t x, int32_t y);
// The frame style that the last style code set (0 at start).
uint16_t GetFrameStyle();

// The rounded outline in scheme colour 24 inside (left + 2, top + 2,
// right - 1, bottom - 2): straight edges 8 pixels short of each corner, the
// corner rows 0 to 7 inset by 8, 6, 4, 3, 2, 2, 1, 1. The plane argument is
// kept for the callers; it is always the widget plane.
void DrawRoundedOutline(int32_t plane, int32_t left, int32_t top, int32_t right, int32_t bottom);

// Code 48 fills the rectangle with scheme colour 9, code 86 with scheme
// colour 8; any other code tiles it with the 24 x 24 block of the sheet at
// the part's origin.
void DrawPartOrFill(uint16_t code, int32_t left, int32_t top, int32_t right, int32_t bottom);
