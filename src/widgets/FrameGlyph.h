#pragma once
// Frame glyphs: the codes that controls draw as their frame. The style codes
// set the frame style (0 normal, 1 bold, 2 none) and draw nothing; the outline
// codes 60, 98 and 111 draw the rounded outline unless the style is none;
// every other code puts a picture part onto the widget plane.
//
// Stand-in until the toolkit's frame glyphs land: the style codes are kept,
// outlines and picture parts draw nothing yet.

#include <cstdint>

void DrawFrameGlyph(uint16_t code, int32_t x, int32_t y, int32_t width, int32_t height);
// The frame style that the last style code set (0 at start).
uint16_t GetFrameStyle();
