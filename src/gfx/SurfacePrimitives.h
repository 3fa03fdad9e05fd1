#pragma once
// Pixel primitives on one display surface (DisplaySurfaces.h). Every one
// checks the id first; all answer 0 on success and 1 on failure. Colour 255 is
// the transparent key: fills and outlines in it draw nothing, cleared pixels
// are 255 and keyed copies skip it.
//
// Line styles: 0 solid, 1 one on four off, 2 one on five off, 3 one on one off,
// 4 dash and dot (7 on, 7 off, a dot every 14 pixels from pixel 10), 5 five on
// two off, 6 ten on two off; others solid.

#include <cstdint>

int32_t PutPixel(int32_t id, int32_t x, int32_t y, int32_t colour);
// Horizontal or vertical lines only; the first pixel tests bit (length - 1),
// the next ones the lower bits in turn, repeating.
int32_t DrawPatternLineRaw(int32_t id, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
                           uint32_t pattern, int32_t length);
int32_t DrawStyledLine(int32_t id, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
                       int32_t style);
int32_t DrawRectOutline(int32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom,
                        int32_t colour, int32_t style);
int32_t FillRectClipped(int32_t id, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
                        int32_t style);
// Sets columns left to right of rows top to bottom (already inside the surface).
void FillRows(uint8_t* pixels, int32_t stride, int32_t left, int32_t top, int32_t right, int32_t bottom,
              uint8_t colour);
int32_t ClearRectRaw(int32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom);
// 8-bit surfaces: width bytes a row, 255 keyed. Bit surfaces: x in whole
// bytes, rows of (width + 7) / 8 bytes copied as they are.
int32_t PutPixels(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* data);

// Rectangle copies (corners inclusive). Only the destination's corners and
// the source's start matter; the copy is cut to the destination, its clip and
// the source. A bit source paints its set bits in the colour, keyed or not
// (its x is taken in whole bytes); a bit surface is never a destination.
int32_t CopySurfaceRect(int32_t destination, int32_t source, int32_t sx1, int32_t sy1, int32_t dx1,
                        int32_t dy1, int32_t dx2, int32_t dy2, int32_t colour = 0);
int32_t CopySurfaceRectTransparent(int32_t destination, int32_t source, int32_t sx1, int32_t sy1,
                                   int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2, int32_t colour);
// An 8-bit copy that leaves out the source pixels of the key colour.
int32_t CopySurfaceRectKeyedBy(int32_t destination, int32_t source, int32_t sx1, int32_t sy1, int32_t dx1,
                               int32_t dy1, int32_t dx2, int32_t dy2, uint8_t key);
int32_t BlitSurface(int32_t destination, int32_t source, int32_t sx1, int32_t sy1, int32_t sx2, int32_t sy2,
                    int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2, int32_t colour = 0);
int32_t BlitSurfaceTransparent(int32_t destination, int32_t source, int32_t sx1, int32_t sy1, int32_t sx2,
                               int32_t sy2, int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2,
                               int32_t colour);
