#pragma once
// The screen-clamped layer through which drawing windows reach the pixel
// primitives (surface coordinates; the screen is 800 x 600).

#include <cstdint>

// Window line styles 1, 2, 3 are primitive styles 1, 5, 3; others solid.
int32_t MapLineStyle(int32_t windowStyle);

// -1 outside the screen, else PutPixel's result.
int32_t SurfacePutPixel(int32_t id, int32_t x, int32_t y, int32_t colour);
int32_t SurfaceDrawLine(int32_t id, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
                        int32_t windowStyle);
int32_t SurfaceDrawPatternLine(int32_t id, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
                               uint32_t pattern, int32_t length);
// Each coordinate is clamped to the screen first.
int32_t SurfaceDrawRect(int32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour,
                        int32_t windowStyle);
int32_t SurfaceFillRect(int32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour);
int32_t SurfaceClearRect(int32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom);
int32_t SurfacePutImage(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* data);
// Copies width x height pixels from (sx, sy) to (dx, dy): -1 when dx >= 800 or
// dy >= 600; a negative destination moves the source start along; the copy
// ends at the screen's last column and row. Keyed copies skip 255; a bit
// source paints in the colour.
int32_t SurfaceBlit(int32_t source, int32_t destination, int32_t sx, int32_t sy, int32_t width, int32_t height,
                    int32_t dx, int32_t dy, int32_t keyed, int32_t colour);
// Covers the rectangle (clamped to the screen) with the 24 x 24 block at the
// source position, band by band.
int32_t TileRect(int32_t source, int32_t destination, int32_t sx, int32_t sy, int32_t left, int32_t top,
                 int32_t right, int32_t bottom, int32_t keyed);
// Copies the rectangle of the compose surface to the screen and refreshes it.
int32_t PresentRect(int32_t x, int32_t y, int32_t width, int32_t height);
