#pragma once
// String and rectangle drawing with effects (background fill, shadow,
// horizontal stretch, italic slant) on display surfaces. The effect drawers
// share one 800 x 100 scratch surface under a mutex of its own.

#include "gfx/TextAttributes.h"

#include <cstdint>

// Message texts are read through buffers of this size.
inline constexpr int32_t kMessageTextBytes = 768;
// Longest text segment drawn in one call; longer runs continue as another.
inline constexpr int32_t kTextSegmentBytes = 767;

// Plain text: a background other than 255 fills the measured box first; set
// glyph bits are painted in the colour. 0, or 1 when the surface is refused.
int32_t SurfaceDrawString(int32_t surface, int32_t x, int32_t y, const char* text, int32_t colour,
                          int32_t background, int32_t font);
int32_t DrawStringWithEffects(int32_t surface, int32_t x, int32_t y, const char* text, int32_t colour,
                              int32_t background, int32_t font, const TextEffects& effects);
int32_t DrawStringWithShadow(int32_t surface, int32_t x, int32_t y, const char* text, int32_t colour,
                             int32_t background, int32_t font, const TextEffects& effects);
int32_t DrawStringStretched(int32_t surface, int32_t x, int32_t y, const char* text, int32_t colour,
                            int32_t background, int32_t font, const TextEffects& effects);
// With the default effects and background 255 a plain SurfaceBlit.
int32_t BlitWithEffects(int32_t source, int32_t destination, int32_t sx, int32_t sy, int32_t width, int32_t height,
                        int32_t dx, int32_t dy, int32_t keyed, int32_t colour, int32_t background,
                        const TextEffects& effects);
int32_t BlitWithShadow(int32_t source, int32_t destination, int32_t sx, int32_t sy, int32_t width, int32_t height,
                       int32_t dx, int32_t dy, int32_t keyed, int32_t colour, int32_t background,
                       const TextEffects& effects);
int32_t BlitStretched(int32_t source, int32_t destination, int32_t sx, int32_t sy, int32_t width, int32_t height,
                      int32_t dx, int32_t dy, int32_t keyed, int32_t colour, const TextEffects& effects);
