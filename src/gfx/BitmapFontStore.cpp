/*
 * Loads BDF bitmap fonts and keeps them in two fixed tables, one for small and one for large
 * fonts. A load first tries the cache file beside the BDF; if that is stale or unusable, the BDF
 * is parsed, stored and written out as a new cache. Cached glyphs go to the font manager in bands
 * of pixel rows, while imported glyphs point into a shared staging area. Reader and writer run the
 * same packer over the glyphs in the same order, so the cache file need not store any positions.
 */
#include "gfx/BitmapFontStore.h"

#include "gfx/FontManager.h"
#include "platform/util/ReplacingFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A font-cache file record: the in-memory record's six words (the bitmap and
// cache-position words carry no meaning in the file). Little-endian.
struct FontCacheFileRecord {
    uint32_t code;
    uint32_t bitmap;
    int32_t width;
    int32_t height;
    int32_t cacheX;
    int32_t cacheY;
};
// The cache reader and writer step through the file with this size and these offsets, so a changed
// layout would make existing cache files unreadable.
static_assert(sizeof(FontCacheFileRecord) == 24);
static_assert(offsetof(FontCacheFileRecord, width) == 8);
static_assert(offsetof(FontCacheFileRecord, cacheY) == 20);
// Three words: glyph count, ascent and descent.
constexpr size_t kFontCacheHeaderBytes = 12;

// Longest BDF line taken whole; the rest of a longer line is dropped.
constexpr size_t kBdfLineLimit = 1024;
// The shared staging area of imported glyph bitmaps.
constexpr size_t kBdfStagingBytes = size_t{8} << 20;
constexpr int32_t kBdfBlockBytes = 256;

// A count of 0 marks a free place. FontAt and StoreFont both depend on this, so a font without
// glyphs must not be stored.
struct FontPlace {
    int32_t count = 0;
    int32_t ascent = 0;
    int32_t descent = 0;
    std::vector<GlyphRecord> glyphs;
};

// LoadBdfFont holds the mutex for a whole load. The functions it calls must not lock it again,
// since std::mutex is not recursive.
struct FontStore {
    std::mutex mutex;
    std::array<FontPlace, kSmallFontPlaces> small;
    std::array<FontPlace, kLargeFontPlaces> large;
    std::vector<uint8_t> staging;
};

FontStore& Fonts()
{
    static auto* const store = new FontStore; // fonts stay for the process
    return *store;
}

// One bit of the index picks the table and the rest is the position in it. Negative indexes,
// positions past the table and free places all give null, so a non-null result has at least one
// glyph.
FontPlace* FontAt(int32_t fontIndex)
{
    FontStore& store = Fonts();
    const int32_t position = fontIndex & ~kLargeFontFlag;
    if (fontIndex < 0 || position < 0) {
        return nullptr;
    }
    FontPlace* place = nullptr;
    if ((fontIndex & kLargeFontFlag) != 0) {
        place = position < kLargeFontPlaces ? &store.large[static_cast<size_t>(position)] : nullptr;
    } else {
        place = position < kSmallFontPlaces ? &store.small[static_cast<size_t>(position)] : nullptr;
    }
    return place != nullptr && place->count > 0 ? place : nullptr;
}

// Stores the font in the first free place of its table; its index or -1.
int32_t StoreFont(std::vector<GlyphRecord>&& glyphs, int32_t ascent, int32_t descent)
{
    FontStore& store = Fonts();
    // Taken before the move below, which leaves the vector without its glyphs.
    const auto count = static_cast<int32_t>(glyphs.size());
    // The glyph count alone picks the table. A small font does not move to the large table when
    // its own is full.
    const bool large = count > kSmallFontGlyphs;
    FontPlace* const places = large ? store.large.data() : store.small.data();
    const size_t placeCount = large ? store.large.size() : store.small.size();
    for (size_t position = 0; position < placeCount; ++position) {
        FontPlace& place = places[position];
        if (place.count == 0) {
            place.glyphs = std::move(glyphs);
            place.count = count;
            place.ascent = ascent;
            place.descent = descent;
            // The first small place gives index 0, so callers must test for a negative value, not
            // for zero.
            return static_cast<int32_t>(position) | (large ? kLargeFontFlag : 0);
        }
    }
    return -1;
}

int32_t BdfHexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The n-th (1-based) space-separated field as a number.
int32_t BdfField(const std::string& line, int32_t n)
{
    // The keyword is field 0: in "FONTBOUNDINGBOX 16 24 0 -4" field 1 is 16 and field 2 is 24. A
    // missing field reads as 0.
    size_t at = 0;
    for (int32_t field = 0; field < n; ++field) {
        at = line.find(' ', at);
        if (at == std::string::npos) {
            return 0;
        }
        at = line.find_first_not_of(' ', at);
        if (at == std::string::npos) {
            return 0;
        }
    }
    return static_cast<int32_t>(std::strtol(line.c_str() + at, nullptr, 10));
}

// The skip covers the keyword and one space, as in 12 for "FONT_ASCENT ". A line without anything
// after that gives 0.
int32_t BdfNumberAfter(const std::string& line, size_t skip)
{
    return line.size() > skip ? static_cast<int32_t>(std::strtol(line.c_str() + skip, nullptr, 10)) : 0;
}

bool BdfLineStartsWith(const std::string& line, const char* prefix)
{
    return line.compare(0, std::strlen(prefix), prefix) == 0;
}

// Takes the BDF line by line and builds the glyph list. BITMAP opens a glyph, the lines after it
// that match no keyword become its rows, and ENDCHAR closes it. Width, height and code keep their
// last values until a new line changes them.
class BdfImporter {
public:
    explicit BdfImporter(std::vector<uint8_t>& staging) : staging_(staging) {}

    void Line(const std::string& line)
    {
        if (BdfLineStartsWith(line, "FONTBOUNDINGBOX")) {
            // This width serves glyphs that come before any DWIDTH line. The height holds for
            // every glyph, since the glyphs' own BBX lines are not used.
            width_ = BdfField(line, 1);
            fontHeight_ = BdfField(line, 2);
        } else if (BdfLineStartsWith(line, "STARTCHAR")) {
        } else if (BdfLineStartsWith(line, "ENCODING")) {
            // The number starts after the eight letters and a space. An encoding of -1 becomes the
            // largest 32-bit code and sorts to the end.
            code_ = static_cast<uint32_t>(std::strtoll(line.size() > 9 ? line.c_str() + 9 : "0", nullptr, 10));
        } else if (BdfLineStartsWith(line, "DWIDTH ")) {
            width_ = BdfField(line, 1);
        } else if (BdfLineStartsWith(line, "ENDCHAR")) {
            EndGlyph();
        } else if (BdfLineStartsWith(line, "BITMAP")) {
            // A glyph that does not fit stays closed, so its rows and its ENDCHAR are ignored and
            // the import goes on with the next one.
            open_ = GlyphFits();
            start_ = used_;
            rows_ = 0;
        } else if (BdfLineStartsWith(line, "FONT_ASCENT")) {
            ascent_ = BdfNumberAfter(line, 12);
        } else if (BdfLineStartsWith(line, "FONT_DESCENT")) {
            descent_ = BdfNumberAfter(line, 13);
        } else if (open_ && glyphs_.size() < static_cast<size_t>(kLargeFontGlyphs)) {
            Row(line);
        }
    }

    std::vector<GlyphRecord>& Glyphs() { return glyphs_; }
    int32_t Ascent() const { return ascent_; }
    int32_t Descent() const { return descent_; }

private:
    // A glyph is kept when its size is in range and its rows fit the staging area.
    bool GlyphFits() const
    {
        // The size limits come first, so the byte count is computed from positive numbers only.
        // Checking the full height here lets Row and EndGlyph write without further checks.
        return width_ >= 1 && width_ <= kMaxGlyphWidth && fontHeight_ >= 1 && fontHeight_ <= kMaxGlyphHeight &&
               used_ + RowBytes() * static_cast<size_t>(fontHeight_) <= staging_.size();
    }

    // Rows are padded to whole bytes: 12 pixels take 2 bytes.
    size_t RowBytes() const { return static_cast<size_t>((width_ + 7) / 8); }

    void Row(const std::string& line)
    {
        if (rows_ >= fontHeight_) {
            return; // rows past the font height are not part of the glyph
        }
        uint8_t* row = staging_.data() + used_;
        // The area may still hold rows of an earlier import, and a short line fills only part of
        // the row.
        std::memset(row, 0, RowBytes());
        for (size_t byte = 0; byte < RowBytes(); ++byte) {
            const int32_t high = byte * 2 < line.size() ? BdfHexDigit(line[byte * 2]) : -1;
            const int32_t low = byte * 2 + 1 < line.size() ? BdfHexDigit(line[byte * 2 + 1]) : -1;
            // Parsing stops at the first character that is not a hex digit, such as the carriage
            // return of a CR LF file. The remaining bytes stay blank.
            if (high < 0) {
                break;
            }
            // A lone last digit fills the left half of the byte: "F" becomes 0xF0.
            row[byte] = static_cast<uint8_t>(high << 4 | (low < 0 ? 0 : low));
            if (low < 0) {
                break;
            }
        }
        used_ += RowBytes();
        ++rows_;
    }

    void EndGlyph()
    {
        if (!open_) {
            return;
        }
        open_ = false;
        if (glyphs_.size() >= static_cast<size_t>(kLargeFontGlyphs)) {
            // Gives the glyph's bytes back, because no record will refer to them.
            used_ = start_;
            return;
        }
        // Missing rows count as blank.
        for (; rows_ < fontHeight_; ++rows_) {
            std::memset(staging_.data() + used_, 0, RowBytes());
            used_ += RowBytes();
        }
        // The bitmap points into the staging area, which keeps its size once allocated. Each
        // import starts again at its beginning, so the rows hold this glyph only until the next
        // import, and the cache must be written before that.
        glyphs_.push_back({code_, staging_.data() + start_, width_, fontHeight_, 0, 0});
    }

    std::vector<uint8_t>& staging_;
    std::vector<GlyphRecord> glyphs_;
    size_t used_ = 0;
    size_t start_ = 0;
    uint32_t code_ = 0;
    int32_t width_ = 0;
    int32_t fontHeight_ = 0;
    int32_t rows_ = 0;
    int32_t ascent_ = 0;
    int32_t descent_ = 0;
    bool open_ = false;
};

int32_t ImportBdf(const std::string& bdfPath)
{
    std::FILE* file = std::fopen(bdfPath.c_str(), "rb");
    if (file == nullptr) {
        return -1;
    }
    FontStore& store = Fonts();
    // Allocated once, by the first font that needs importing, and kept for later imports.
    if (store.staging.empty()) {
        store.staging.resize(kBdfStagingBytes);
    }
    BdfImporter importer(store.staging);
    std::string line;
    char block[kBdfBlockBytes];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
        for (size_t i = 0; i < got; ++i) {
            if (block[i] == '\n') {
                importer.Line(line);
                line.clear();
            } else if (line.size() < kBdfLineLimit) {
                line.push_back(block[i]);
            }
        }
    }
    std::fclose(file);
    std::vector<GlyphRecord>& glyphs = importer.Glyphs();
    if (glyphs.empty()) {
        return -1;
    }
    // Glyphs with the same code keep the order of the BDF. The cache file takes over this order as
    // well.
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const GlyphRecord& a, const GlyphRecord& b) { return a.code < b.code; });
    return StoreFont(std::move(glyphs), importer.Ascent(), importer.Descent());
}

// A cache is used when it is not older than its BDF (or the BDF is gone).
bool CacheIsCurrent(const std::string& cachePath, const std::string& bdfPath)
{
    FontFileInformation cache;
    FontFileInformation bdf;
    if (ReadFontFileInformation(cachePath, &cache) != 0) {
        return false;
    }
    // When the BDF is gone the first test already decides, so the unfilled BDF time is not looked
    // at.
    return ReadFontFileInformation(bdfPath, &bdf) != 0 || cache.lastWriteTime >= bdf.lastWriteTime;
}

// Built from single bytes, so the result does not depend on the host's byte order or on alignment.
// The shifts are unsigned to keep the top byte out of the sign bit.
int32_t LittleEndianWord(const uint8_t* bytes)
{
    return static_cast<int32_t>(uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                                uint32_t{bytes[3]} << 24);
}

void PutLittleEndianWord(uint8_t* bytes, int32_t value)
{
    const auto word = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<uint8_t>(word >> (8 * i));
    }
}

} // namespace

// Places glyphs left to right and starts a new band when one would reach the end of the row. A
// glyph that ends exactly at the row end also moves on, unless it is the first in its band. Places
// depend on all widths before, so a changed rule here would misread existing cache files.
GlyphBandPlace GlyphBandPacker::Place(int32_t width)
{
    const int32_t bytes = (width + 7) / 8;
    if (column_ > 0 && column_ + bytes >= kGlyphBandRowBytes) {
        column_ = 0;
        ++band_;
    }
    const GlyphBandPlace place{column_, band_};
    column_ += bytes;
    return place;
}

std::string FontCachePath(const std::string& bdfPath)
{
    // Swaps the last three characters, so "sans.bdf" becomes "sans.mlf". Names under three
    // characters get the ending appended.
    return bdfPath.size() < 3 ? bdfPath + "mlf" : bdfPath.substr(0, bdfPath.size() - 3) + "mlf";
}

int32_t LoadBdfFont(const std::string& bdfPath)
{
    const std::string cachePath = FontCachePath(bdfPath);
    // Held across the check, the read, the import and the cache write, because the font tables and
    // the staging area are shared.
    std::lock_guard lock(Fonts().mutex);
    if (CacheIsCurrent(cachePath, bdfPath)) {
        // A cache that cannot be read is no error; the load falls through to the import, which
        // replaces it.
        if (const int32_t index = ReadFontCache(cachePath); index >= 0) {
            return index;
        }
    }
    const int32_t index = ImportBdf(bdfPath);
    if (index >= 0) {
        WriteFontCache(cachePath, index);
    }
    return index;
}

// Checks header, records and total size before it asks the font manager for space, and stores the
// font as its last step. A damaged file therefore gives -1 without leaving a font behind.
int32_t ReadFontCache(const std::string& cachePath)
{
    std::vector<uint8_t> bytes;
    {
        std::error_code error;
        const auto size = fs::file_size(cachePath, error);
        std::FILE* file = error ? nullptr : std::fopen(cachePath.c_str(), "rb");
        if (file == nullptr) {
            return -1;
        }
        bytes.resize(static_cast<size_t>(size));
        // Shrinks to what was really read, so the size checks below also catch a short read.
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
    }
    if (bytes.size() < kFontCacheHeaderBytes) {
        return -1;
    }
    const int32_t count = LittleEndianWord(bytes.data());
    // The count is limited first, which keeps the size computed from it small.
    if (count < 1 || count > kLargeFontGlyphs ||
        bytes.size() < kFontCacheHeaderBytes + sizeof(FontCacheFileRecord) * static_cast<size_t>(count)) {
        return -1;
    }
    std::vector<GlyphRecord> glyphs(static_cast<size_t>(count));
    GlyphBandPacker packer;
    const uint8_t* record = bytes.data() + kFontCacheHeaderBytes;
    int32_t bandHeight = 0;
    for (GlyphRecord& glyph : glyphs) {
        glyph.code = static_cast<uint32_t>(LittleEndianWord(record));
        glyph.width = LittleEndianWord(record + offsetof(FontCacheFileRecord, width));
        glyph.height = LittleEndianWord(record + offsetof(FontCacheFileRecord, height));
        record += sizeof(FontCacheFileRecord);
        // The first glyph sets the height of all bands, as in WriteFontCache. A taller glyph would
        // reach into the next band, so the file is refused.
        bandHeight = bandHeight == 0 ? glyph.height : bandHeight;
        if (glyph.width < 1 || glyph.width > kMaxGlyphWidth || glyph.height < 1 || glyph.height > kMaxGlyphHeight ||
            glyph.height > bandHeight) {
            return -1;
        }
        // Only the number of bands is needed here, so the place itself is dropped.
        packer.Place(glyph.width);
    }
    const size_t rowsStart = kFontCacheHeaderBytes + sizeof(FontCacheFileRecord) * static_cast<size_t>(count);
    const size_t bandBytes = static_cast<size_t>(bandHeight) * kGlyphBandRowBytes;
    if (bytes.size() < rowsStart + bandBytes * static_cast<size_t>(packer.Bands())) {
        return -1;
    }
    // The digit 0 gives the cell size for the reservation; a font without it uses its first glyph.
    const GlyphRecord* cell = &glyphs[0];
    for (const GlyphRecord& glyph : glyphs) {
        if (glyph.code == '0') {
            cell = &glyph;
        }
    }
    cWMFontManager* const fonts = GetFontManager();
    if (fonts->ReserveCacheSpace(cell->width, cell->height, count) != 0) {
        return -1;
    }
    for (int32_t band = 0; band < packer.Bands(); ++band) {
        fonts->PutCacheRows(bytes.data() + rowsStart + bandBytes * static_cast<size_t>(band), bandHeight);
    }
    const int32_t ascent = LittleEndianWord(bytes.data() + 4);
    const int32_t descent = LittleEndianWord(bytes.data() + 8);
    return StoreFont(std::move(glyphs), ascent, descent);
}

void WriteFontCache(const std::string& cachePath, int32_t fontIndex)
{
    const FontPlace* font = FontAt(fontIndex);
    if (font == nullptr) {
        return;
    }
    // The vector starts zeroed, so the record words not written below are 0 in the file.
    std::vector<uint8_t> header(kFontCacheHeaderBytes + sizeof(FontCacheFileRecord) * static_cast<size_t>(font->count));
    PutLittleEndianWord(header.data(), font->count);
    PutLittleEndianWord(header.data() + 4, font->ascent);
    PutLittleEndianWord(header.data() + 8, font->descent);
    uint8_t* record = header.data() + kFontCacheHeaderBytes;
    for (const GlyphRecord& glyph : font->glyphs) {
        PutLittleEndianWord(record, static_cast<int32_t>(glyph.code));
        PutLittleEndianWord(record + offsetof(FontCacheFileRecord, width), glyph.width);
        PutLittleEndianWord(record + offsetof(FontCacheFileRecord, height), glyph.height);
        record += sizeof(FontCacheFileRecord);
    }
    lumidoc::util::ReplacingFile file;
    if (!file.OpenHost(cachePath) || !file.Write(header.data(), header.size())) {
        return;
    }
    const int32_t bandHeight = font->glyphs[0].height;
    // Sized for the tallest allowed glyph, but only bandBytes of it are written for each band.
    std::vector<uint8_t> band(static_cast<size_t>(kMaxGlyphHeight) * kGlyphBandRowBytes, 0);
    const size_t bandBytes = static_cast<size_t>(bandHeight) * kGlyphBandRowBytes;
    GlyphBandPacker packer;
    int32_t currentBand = 0;
    for (const GlyphRecord& glyph : font->glyphs) {
        const GlyphBandPlace place = packer.Place(glyph.width);
        // A new band number means the previous band is complete. It is written out and the buffer
        // cleared, so that unused space does not repeat old pixels.
        if (place.band != currentBand) {
            file.Write(band.data(), bandBytes);
            std::fill(band.begin(), band.end(), uint8_t{0});
            currentBand = place.band;
        }
        const size_t rowBytes = static_cast<size_t>((glyph.width + 7) / 8);
        // A glyph without a bitmap leaves its cell blank but still takes its place, which keeps
        // the following glyphs where the reader expects them.
        for (int32_t row = 0; glyph.bitmap != nullptr && row < std::min(glyph.height, bandHeight); ++row) {
            // Glyph rows lie packed at rowBytes in the source and kGlyphBandRowBytes apart in the
            // band.
            std::memcpy(band.data() + static_cast<size_t>(row) * kGlyphBandRowBytes + static_cast<size_t>(place.column),
                        glyph.bitmap + static_cast<size_t>(row) * rowBytes, rowBytes);
        }
    }
    // The loop writes a band only when the next one begins, so the last is still in the buffer.
    file.Write(band.data(), bandBytes);
    file.Commit();
}

int32_t ReadFontFileInformation(const std::string& name, FontFileInformation* information)
{
    std::error_code error;
    const fs::file_status status = fs::status(name, error);
    if (information == nullptr || error || !fs::exists(status)) {
        return -1;
    }
    const bool folder = fs::is_directory(status);
    const bool readOnly = (status.permissions() & fs::perms::owner_write) == fs::perms::none;
    // A plain file gives 0x20, or 0x21 when its owner may not write it; a folder gives 0x10 or
    // 0x11.
    information->attributes = (folder ? 0x10u : 0x20u) | (readOnly ? 0x01u : 0u);
    // A raw tick count of the file clock, suited to comparing two files as CacheIsCurrent does.
    information->lastWriteTime = fs::last_write_time(name, error).time_since_epoch().count();
    information->size = folder ? 0 : static_cast<int64_t>(fs::file_size(name, error));
    return error ? -1 : 0;
}

int32_t GetFontGlyphCount(int32_t fontIndex)
{
    const FontPlace* font = FontAt(fontIndex);
    return font != nullptr ? font->count : 0;
}

int32_t GetFontAscent(int32_t fontIndex)
{
    FontPlace* font = FontAt(fontIndex);
    if (font == nullptr) {
        return 0;
    }
    // An ascent of 0 counts as not given. The first glyph's height replaces it and is stored, so
    // later calls return the same value.
    if (font->ascent == 0) {
        font->ascent = font->glyphs[0].height;
    }
    return font->ascent;
}

int32_t GetFontDescent(int32_t fontIndex)
{
    const FontPlace* font = FontAt(fontIndex);
    return font != nullptr ? font->descent : 0;
}

// Returns the store's own array, whose length is GetFontGlyphCount. The caller must not free it,
// and changes made through it affect the stored font.
GlyphRecord* GetFontGlyphs(int32_t fontIndex)
{
    FontPlace* font = FontAt(fontIndex);
    return font != nullptr ? font->glyphs.data() : nullptr;
}
