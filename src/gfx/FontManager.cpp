#include "gfx/FontManager.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/SurfacePrimitives.h"
#include "gfx/WindowManager.h"
#include "platform/messages/TextBytes.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Packs the bytes with the first one highest, so C3 A9 becomes 0xC3A9. Glyph records must carry
// codes packed the same way, or Lookup will not find them.
int32_t DecodeTextCharacter(const char* text, uint32_t* code)
{
    const auto lead = static_cast<uint8_t>(text[0]);
    if (lead == 0) {
        *code = 0;
        return 0;
    }
    // A UTF-8 three-byte character, else one byte or a two-byte code (UTF-8
    // or a local double-byte code alike).
    const size_t sequence = lumidoc::messages::Utf8SequenceLength(lead);
    // Any sequence length other than 1 or 3 is read as two bytes.
    const int32_t length = sequence == 3 ? 3 : (sequence == 1 ? 1 : 2);
    uint32_t packed = lead;
    for (int32_t i = 1; i < length; ++i) {
        if (text[i] == '\0') {
            *code = kFallbackGlyphCode;
            // Answers the bytes before the terminator, at least 1, so the caller moves on and
            // never steps past the end.
            return i;
        }
        packed = packed << 8 | static_cast<uint8_t>(text[i]);
    }
    *code = packed;
    return length;
}

bool IsImageEscape(const char* text)
{
    return text[0] == '@' && text[1] == '@';
}

// The text must start with "@@", since two bytes are skipped unchecked. Characters other than
// digits are passed over, so "@@1a2@@" gives 12, and "@@@@" gives 0.
const char* ParseImageEscape(const char* text, int32_t* id)
{
    const char* digits = text + 2;
    const char* close = std::strstr(digits, "@@");
    if (close == nullptr) {
        *id = -1;
        return digits + std::strlen(digits);
    }
    int64_t value = 0;
    for (const char* at = digits; at < close; ++at) {
        // The bound stops the value at nine digits, 999999999 at most, which fits the 32-bit id;
        // further digits are ignored.
        if (*at >= '0' && *at <= '9' && value < 100000000) {
            value = value * 10 + (*at - '0');
        }
    }
    *id = static_cast<int32_t>(value);
    return close + 2;
}

cWMFontManager::cWMFontManager()
{
    OpenDisplay();
    // -1 marks a surface not allocated yet. Only the first is made here; ReserveCacheSpace makes
    // the others when it reaches them.
    cacheSurfaces_.fill(-1);
    cacheSurfaces_[0] = AllocateSurface(kBitSurfaceWidth, kBitSurfaceHeight, kBitSurfaceType);
    if (cacheSurfaces_[0] == kNoSurface) {
        cacheSurfaces_[0] = -1;
        // A non-zero status makes RegisterFont refuse every font.
        status_ = -1;
    }
}

// A count of 0 marks a free slot, so an unregistered font and a number out of range both give
// null.
const cWMFontManager::FontSlot* cWMFontManager::SlotOf(int32_t font) const
{
    if (font < 0 || font >= kFontSlots || slots_[static_cast<size_t>(font)].count == 0) {
        return nullptr;
    }
    return &slots_[static_cast<size_t>(font)];
}

// The binary search needs the records in ascending order of code. Only an exact match counts;
// falling back to "?" is left to FindGlyph.
const GlyphRecord* cWMFontManager::Lookup(const FontSlot& slot, uint32_t code) const
{
    const GlyphRecord* end = slot.glyphs + slot.count;
    const GlyphRecord* found = std::lower_bound(
        slot.glyphs, end, code, [](const GlyphRecord& glyph, uint32_t value) { return glyph.code < value; });
    return found != end && found->code == code ? found : nullptr;
}

// Estimates from one cell size whether the font fits below bandTop_. It takes no lock itself,
// because RegisterFont calls it with the non-recursive mutex_ held. Rows from a cache file must be
// put after room was reserved: a later move to another surface would leave them behind on the old
// one.
int32_t cWMFontManager::ReserveCacheSpace(int32_t cellWidth, int32_t cellHeight, int32_t count)
{
    // Rounds twice the cell width up to a multiple of 8: a width of 12 gives 24, a width of 8
    // gives 16.
    const int32_t cell = (2 * std::max(cellWidth, 1) - 1) / 8 * 8 + 8;
    const int32_t perRow = (kBitSurfaceWidth - 1) / cell + 1;
    const int32_t rows = (std::max(count, 1) - 1) / perRow + 1;
    if (rows * cellHeight <= kBitSurfaceHeight - bandTop_) {
        return 0;
    }
    if (current_ + 1 >= kGlyphCacheSurfaces) {
        return -1; // the glyph cache is full
    }
    ++current_;
    int32_t& surface = cacheSurfaces_[static_cast<size_t>(current_)];
    if (surface < 0) {
        surface = AllocateSurface(kBitSurfaceWidth, kBitSurfaceHeight, kBitSurfaceType);
        if (surface == kNoSurface) {
            surface = -1;
            return -1;
        }
    }
    // A new surface starts empty, so both the band position and the count of rows put are reset.
    bandTop_ = 0;
    cacheRows_ = 0;
    return 0;
}

// Rows are stacked from bandTop_ down, but bandTop_ itself stays put until LayOutCachedRows claims
// them. The flag set here steers the next successful reservation in RegisterFont to that function
// instead of PackGlyphs.
void cWMFontManager::PutCacheRows(const uint8_t* rows, int32_t rowCount)
{
    std::lock_guard lock(mutex_);
    PutPixels(cacheSurfaces_[static_cast<size_t>(current_)], 0, bandTop_ + cacheRows_, kBitSurfaceWidth, rowCount,
              rows);
    cacheRows_ += rowCount;
    rowsFromCacheFile_ = true;
}

// Copies no pixels: it replays the packer over the widths in record order to find where each glyph
// already lies. The places are right only if the rows were laid out by the same packing, with
// every band as high as the first glyph. Needs count of at least 1, which RegisterFont checks.
void cWMFontManager::LayOutCachedRows(GlyphRecord* glyphs, int32_t count)
{
    const int32_t bandHeight = glyphs[0].height;
    GlyphBandPacker packer;
    for (int32_t i = 0; i < count; ++i) {
        const GlyphBandPlace place = packer.Place(glyphs[i].width);
        // The packer counts columns in bytes; eight pixels of a bit surface make one byte.
        glyphs[i].cacheX = place.column * 8;
        glyphs[i].cacheY = bandTop_ + place.band * bandHeight;
    }
    bandTop_ += packer.Bands() * bandHeight;
    // Cleared so that the next font is packed from its bitmaps unless new rows are put first.
    rowsFromCacheFile_ = false;
    cacheRows_ = 0;
}

// Collects one band of glyphs at a time in a staging buffer and writes it to the surface in a
// single call. Each band is as high as its tallest glyph.
int32_t cWMFontManager::PackGlyphs(GlyphRecord* glyphs, int32_t count)
{
    const int32_t surface = cacheSurfaces_[static_cast<size_t>(current_)];
    std::vector<uint8_t> staging(static_cast<size_t>(kMaxGlyphHeight) * kGlyphBandRowBytes, 0);
    GlyphBandPacker packer;
    int32_t band = 0;
    int32_t bandHeight = 0;
    const auto putBand = [&] {
        if (bandHeight > 0) {
            PutPixels(surface, 0, bandTop_, kBitSurfaceWidth, bandHeight, staging.data());
            bandTop_ += bandHeight;
        }
        // Cleared after each band, or bits of the previous glyphs would show below shorter ones
        // and in the gaps.
        std::fill(staging.begin(), staging.end(), uint8_t{0});
        bandHeight = 0;
    };
    for (int32_t i = 0; i < count; ++i) {
        GlyphRecord& glyph = glyphs[i];
        // Glyphs without pixels or too tall for the staging buffer take no place in the cache;
        // their cacheX and cacheY stay as they were.
        if (glyph.width <= 0 || glyph.height > kMaxGlyphHeight || glyph.bitmap == nullptr) {
            continue;
        }
        const GlyphBandPlace place = packer.Place(glyph.width);
        // The finished band must be written before this glyph is placed, as that advances
        // bandTop_, which becomes the glyph's cacheY.
        if (place.band != band) {
            putBand();
            band = place.band;
        }
        // Bitmap rows are padded to whole bytes: a width of 12 takes 2.
        const size_t rowBytes = static_cast<size_t>((glyph.width + 7) / 8);
        for (int32_t row = 0; row < glyph.height; ++row) {
            std::memcpy(staging.data() + static_cast<size_t>(row) * kGlyphBandRowBytes + static_cast<size_t>(place.column),
                        glyph.bitmap + static_cast<size_t>(row) * rowBytes, rowBytes);
        }
        glyph.cacheX = place.column * 8;
        glyph.cacheY = bandTop_;
        bandHeight = std::max(bandHeight, glyph.height);
    }
    // The last band has no following glyph to trigger its writing.
    putBand();
    return 0;
}

// The record array is kept by pointer and its cache positions are filled in place, so it must stay
// alive and sorted by code for as long as the font is used. A slot can be filled only once.
int32_t cWMFontManager::RegisterFont(int32_t font, GlyphRecord* glyphs, int32_t count, int32_t ascent,
                                     int32_t descent)
{
    std::lock_guard lock(mutex_);
    if (font < 0 || font >= kFontSlots || glyphs == nullptr || count < 1 || status_ != 0 ||
        slots_[static_cast<size_t>(font)].count != 0) {
        return -1;
    }
    FontSlot candidate{count, ascent, descent, -1, glyphs};
    // The digit "0" stands for the typical cell, the first record if the font has none.
    const GlyphRecord* cell = Lookup(candidate, '0');
    cell = cell != nullptr ? cell : &glyphs[0];
    if (ReserveCacheSpace(cell->width, cell->height, count) != 0) {
        return -1;
    }
    candidate.surfaceId = cacheSurfaces_[static_cast<size_t>(current_)];
    if (rowsFromCacheFile_) {
        LayOutCachedRows(glyphs, count);
    } else {
        PackGlyphs(glyphs, count);
    }
    // Stored last, so a font that failed on the way leaves its slot free.
    slots_[static_cast<size_t>(font)] = candidate;
    return 0;
}

// Answers a copy of the record; with neither the code nor "?" in the font, its size is zero and
// callers can add it up without harm.
int32_t cWMFontManager::FindGlyph(int32_t font, uint32_t code, GlyphRecord* glyph) const
{
    const FontSlot* slot = SlotOf(font);
    const GlyphRecord* found = nullptr;
    if (slot != nullptr) {
        found = Lookup(*slot, code);
        found = found != nullptr ? found : Lookup(*slot, kFallbackGlyphCode);
    }
    if (found == nullptr) {
        *glyph = GlyphRecord{};
        return -1;
    }
    *glyph = *found;
    return slot->surfaceId;
}

int32_t cWMFontManager::GetGlyphSize(int32_t font, uint32_t code, int32_t* width, int32_t* height) const
{
    GlyphRecord glyph;
    const int32_t surface = FindGlyph(font, code, &glyph);
    *width = glyph.width;
    *height = glyph.height;
    return surface < 0 ? -1 : 0;
}

// Goes through FindGlyph, so a font without "0" answers with the size of "?".
int32_t cWMFontManager::GetCellSize(int32_t font, int32_t* width, int32_t* height) const
{
    GlyphRecord glyph;
    FindGlyph(font, '0', &glyph);
    *width = glyph.width;
    *height = glyph.height;
    return glyph.width != 0 ? 0 : -1;
}

int32_t cWMFontManager::GetGlyphWidth(int32_t font, uint32_t code) const
{
    GlyphRecord glyph;
    FindGlyph(font, code, &glyph);
    return glyph.width;
}

int32_t cWMFontManager::GetFontAscent(int32_t font) const
{
    const FontSlot* slot = SlotOf(font);
    return slot != nullptr ? slot->ascent : 0;
}

// Width is that of the widest line, height the sum of the lines. With 8 x 16 glyphs, "AB", an
// empty line and "C" measure 16 x 48.
int32_t cWMFontManager::MeasureText(const char* text, int32_t font, int32_t* width, int32_t* height) const
{
    *width = 0;
    *height = 0;
    if (text == nullptr) {
        return -1;
    }
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    GetCellSize(font, &cellWidth, &cellHeight);
    int32_t lineWidth = 0;
    int32_t lineHeight = 0;
    bool lineUsed = false;
    const auto closeLine = [&] {
        *width = std::max(*width, lineWidth);
        *height += lineUsed ? lineHeight : cellHeight;
        lineWidth = 0;
        lineHeight = 0;
        lineUsed = false;
    };
    const char* at = text;
    while (*at != '\0') {
        if (*at == '\n') {
            closeLine();
            ++at;
            continue;
        }
        int32_t w = 0;
        int32_t h = 0;
        if (IsImageEscape(at)) {
            int32_t id = -1;
            at = ParseImageEscape(at, &id);
            ImageRect rect{};
            int32_t surface = -1;
            cWMWindowManager* const manager = GetWindowManager();
            if (id >= 0 && manager != nullptr && manager->FindImage(id, &rect, &surface) == 0) {
                w = rect.width;
                h = rect.height;
            } else {
                // An image that cannot be found takes the room of "?".
                GetGlyphSize(font, kFallbackGlyphCode, &w, &h);
            }
        } else {
            uint32_t code = 0;
            at += DecodeTextCharacter(at, &code);
            // A character with no glyph, not even "?", adds nothing and does not make the line
            // count as used.
            if (GetGlyphSize(font, code, &w, &h) != 0) {
                continue;
            }
        }
        lineWidth += w;
        lineHeight = std::max(lineHeight, h);
        lineUsed = true;
    }
    // Closes a last line that has no line feed; a text ending in one gets no extra empty line.
    if (lineUsed) {
        closeLine();
    }
    return 0;
}

// The first call builds the manager, which opens the display and allocates the first surface; C++
// runs that initialisation once even when threads race to it.
cWMFontManager* GetFontManager()
{
    static auto* const manager = new cWMFontManager; // the glyph cache stays for the process
    return manager;
}
