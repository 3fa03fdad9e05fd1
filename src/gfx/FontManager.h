#pragma once
// The font manager: 15 font slots and the one-bit glyph cache (up to five bit
// surfaces of 12,800 x 600) into which every glyph of a registered font is
// packed once, so that drawing a character is a binary search and one keyed
// copy.

#include "gfx/BitmapFontStore.h"

#include <array>
#include <cstdint>
#include <mutex>

inline constexpr int32_t kFontSlots = 15;
inline constexpr int32_t kGlyphCacheSurfaces = 5;
inline constexpr uint32_t kFallbackGlyphCode = '?';

// Decodes one character: its packed code and the bytes it takes. A lead byte
// whose character runs past the end gives "?" and takes the rest of the text.
int32_t DecodeTextCharacter(const char* text, uint32_t* code);
// True when the position starts "@@".
bool IsImageEscape(const char* text);
// Skips "@@", reads the decimal id up to the next "@@" and answers the
// position after it; an escape without its closing "@@" gives id -1 and the
// end of the text.
const char* ParseImageEscape(const char* text, int32_t* id);

class cWMFontManager {
public:
    cWMFontManager();

    int32_t GetStatus() const { return status_; }
    // 0, or -1 for a font number of 15 or more, missing records or a taken slot.
    int32_t RegisterFont(int32_t font, GlyphRecord* glyphs, int32_t count, int32_t ascent, int32_t descent);
    // The glyph's cache surface id (the code, else "?"), or -1 with the record zeroed.
    int32_t FindGlyph(int32_t font, uint32_t code, GlyphRecord* glyph) const;
    int32_t GetGlyphSize(int32_t font, uint32_t code, int32_t* width, int32_t* height) const;
    // The size of the glyph "0"; 0 when its width is not 0, else -1.
    int32_t GetCellSize(int32_t font, int32_t* width, int32_t* height) const;
    // The width of the glyph, else of "?", else 0.
    int32_t GetGlyphWidth(int32_t font, uint32_t code) const;
    // 0, or -1 for a missing text. Lines end at line feeds; "@@id@@" counts
    // the image's size.
    int32_t MeasureText(const char* text, int32_t font, int32_t* width, int32_t* height) const;
    int32_t GetFontAscent(int32_t font) const;

    // Makes room for n glyphs of cell w x h in the current cache surface
    // (moving to the next when they do not fit); -1 when all five are used.
    int32_t ReserveCacheSpace(int32_t cellWidth, int32_t cellHeight, int32_t count);
    // Puts rows of a font-cache file below those already put.
    void PutCacheRows(const uint8_t* rows, int32_t rowCount);

private:
    struct FontSlot {
        int32_t count = 0;
        int32_t ascent = 0;
        int32_t descent = 0;
        int32_t surfaceId = -1;
        const GlyphRecord* glyphs = nullptr;
    };

    const GlyphRecord* Lookup(const FontSlot& slot, uint32_t code) const;
    const FontSlot* SlotOf(int32_t font) const;
    void LayOutCachedRows(GlyphRecord* glyphs, int32_t count);
    int32_t PackGlyphs(GlyphRecord* glyphs, int32_t count);

    int32_t status_ = 0;
    std::array<FontSlot, kFontSlots> slots_{};
    std::array<int32_t, kGlyphCacheSurfaces> cacheSurfaces_{};
    int32_t current_ = 0;
    int32_t bandTop_ = 0;
    bool rowsFromCacheFile_ = false;
    int32_t cacheRows_ = 0;
    mutable std::mutex mutex_;
};

cWMFontManager* GetFontManager();
