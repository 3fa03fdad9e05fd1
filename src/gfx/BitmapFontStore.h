#pragma once
// The font store: fonts imported from BDF files or read from their font-cache
// files (".mlf", beside the BDF). A font index is a position in the small
// table (up to 1,024 glyphs a font), or a position in the large table (up to
// 15,800 glyphs, three places) with bit 0x4000 set.
//
// A glyph code is the bytes of one character of the text packed big-endian
// (U+3042 is 0xE38182); the BDF ENCODING values are these packed values.

#include <cstdint>
#include <string>

struct GlyphRecord {
    uint32_t code = 0;
    const uint8_t* bitmap = nullptr; // rows of (width + 7) / 8 bytes, MSB leftmost
    int32_t width = 0;               // the advance in pixels
    int32_t height = 0;              // rows
    int32_t cacheX = 0;              // position in the glyph-cache surface (x a multiple of 8)
    int32_t cacheY = 0;
};

inline constexpr int32_t kLargeFontFlag = 0x4000;
inline constexpr int32_t kSmallFontGlyphs = 1024;
inline constexpr int32_t kLargeFontGlyphs = 15800;
inline constexpr int32_t kSmallFontPlaces = 16;
// The screen fonts the build makes carry the CJK glyphs of every language,
// so each of the five a display language loads (its three, the keyboard's
// and the 14-pixel one) is a large font.
inline constexpr int32_t kLargeFontPlaces = 5;
inline constexpr int32_t kMaxGlyphWidth = 256;
inline constexpr int32_t kMaxGlyphHeight = 64;
// Rows of the glyph-cache bands: 12,800 one-bit pixels.
inline constexpr int32_t kGlyphBandRowBytes = 1600;

// The cache path: the BDF path with its last three characters made "mlf".
std::string FontCachePath(const std::string& bdfPath);
// A current cache file beside the BDF is read; else the BDF is imported and
// its cache written. The font index, or -1 when neither can be read.
int32_t LoadBdfFont(const std::string& bdfPath);
// The font index, or -1 for a missing or malformed cache file.
int32_t ReadFontCache(const std::string& cachePath);
// Writes the font's cache file (nothing when it cannot be written).
void WriteFontCache(const std::string& cachePath, int32_t fontIndex);

// What the font reader knows of a file: attributes (0x10 a folder, 0x20 a
// file, 0x01 read-only), its last-write time (file-clock ticks) and size.
struct FontFileInformation {
    uint32_t attributes = 0;
    int64_t lastWriteTime = 0;
    int64_t size = 0;
};
// 0, or -1 when the output is missing or the file is not found.
int32_t ReadFontFileInformation(const std::string& name, FontFileInformation* information);

int32_t GetFontGlyphCount(int32_t fontIndex);
int32_t GetFontAscent(int32_t fontIndex);
int32_t GetFontDescent(int32_t fontIndex);
GlyphRecord* GetFontGlyphs(int32_t fontIndex);

// Where glyph i of a band-packed font lies: byte column and band number. The
// cache file and the glyph cache share this rule.
struct GlyphBandPlace {
    int32_t column;
    int32_t band;
};
class GlyphBandPacker {
public:
    GlyphBandPlace Place(int32_t width);
    int32_t Bands() const { return band_ + (column_ > 0 ? 1 : 0); }

private:
    int32_t column_ = 0;
    int32_t band_ = 0;
};
