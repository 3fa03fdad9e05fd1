#pragma once
// The text console's font: the glyphs of the VGA 8 x 16 text mode for the
// codes 0 to 127.

#include <cstdint>

inline constexpr int32_t kConsoleFontCodes = 128;
inline constexpr int32_t kConsoleGlyphWidth = 8;
inline constexpr int32_t kConsoleGlyphHeight = 16;

// 16 rows per code, the top row first, the leftmost pixel in the top bit.
extern const uint8_t kConsoleFont[kConsoleFontCodes][kConsoleGlyphHeight];
