#pragma once
// The pictures of the optical power readouts, drawn by code once per process:
// seven-segment digit glyphs in two sizes (0-9, 10 the point, 11 the minus or
// dash, 12 a blank) and 16 x 24 unit letters. Ink is the toolkit's black,
// everything else index 255 (transparent).

#include <cstdint>

struct PowerGlyphImage {
    int32_t width;
    int32_t height;
    const uint8_t* pixels;
};

inline constexpr int32_t kPowerGlyphPoint = 10;
inline constexpr int32_t kPowerGlyphMinus = 11;
inline constexpr int32_t kPowerGlyphBlank = 12;
inline constexpr int32_t kPowerGlyphCount = 13;
inline constexpr int32_t kPowerLargeGlyphWidth = 32;
inline constexpr int32_t kPowerLargeGlyphHeight = 48;
inline constexpr int32_t kPowerSmallGlyphHeight = 40;
inline constexpr int32_t kPowerUnitGlyphWidth = 16;
inline constexpr int32_t kPowerUnitGlyphHeight = 24;

// Index 0-12; any other index gives the blank.
const PowerGlyphImage& PowerDigitGlyph(int32_t index, bool small);

// The unit letters of a power unit code (0 "dB", 1 "dBm", 2 "W", 3 "mW",
// 4 micro-watt, 5 "nW", 6 "pW", 7 "fW"): up to three glyphs, the count
// returned (0 for another code).
int32_t PowerUnitGlyphs(int32_t unit, const PowerGlyphImage* (&glyphs)[3]);
