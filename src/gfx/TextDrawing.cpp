/*
 * Draws strings and copies surface rectangles, testing for a slant first, then a shadow, then a
 * stretch. Each effect does its own part and passes the rest down: a slant cuts an upright result
 * on the scratch surface into shifted bands, a shadow draws everything twice, and a stretch widens
 * pixels first drawn at normal width. Strings end in SurfaceDrawString, which copies glyphs from
 * the font manager's cache surfaces. The scratch surface can serve two stages at once, so its
 * mutex stays held from the clearing to the last copy.
 */
#include "gfx/TextDrawing.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/FontManager.h"
#include "gfx/SurfaceLayer.h"
#include "gfx/SurfacePrimitives.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr int32_t kScratchWidth = kScreenWidth;
constexpr int32_t kScratchHeight = 100;
// A slanted and stretched text uses both halves of the scratch surface: the unstretched pixels lie
// from row 50 down, and the widened ones go back to row 0, where the bands are then cut. That
// leaves 100 - 50 = 50 rows for a stretched source; rows beyond them are cut off.
constexpr int32_t kStretchRowTop = 50;

// The effects' scratch surface (allocated on first use) and its own mutex;
// re-entered when one effect draws through another.
std::recursive_mutex& ScratchMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

int32_t ScratchSurface()
{
    // The static makes sure that a single surface is allocated; its pixels are guarded by
    // ScratchMutex, which callers hold while they use them.
    static const int32_t surface = AllocateSurface(kScratchWidth, kScratchHeight, kByteSurfaceType);
    return surface;
}

// The scratch surface cleared, and the effects without the slant, for the
// upright drawing that an italic one starts from.
int32_t ClearedScratchForItalic(const TextEffects& effects, TextEffects* upright)
{
    const int32_t scratch = ScratchSurface();
    ClearRectRaw(scratch, 0, 0, kScratchWidth - 1, kScratchHeight - 1);
    *upright = effects;
    // Without this the nested drawing call would take the italic branch again and never end.
    upright->italicBands = 0;
    return scratch;
}

int32_t EffectsStretchFactor(const TextEffects& effects)
{
    // Factors of 0 or below count as 1, so callers can multiply a width by the result without a
    // test.
    return effects.widthFactor > 1 ? effects.widthFactor : 1;
}

bool EffectsHaveShadow(const TextEffects& effects)
{
    // With both offsets 0 the shadow would lie exactly under the text, so it counts as none.
    return effects.shadowColour != kTransparentColour && (effects.shadowDx != 0 || effects.shadowDy != 0);
}

// Copies each column of the scratch rows factor times side by side.
int32_t CopyColumnsStretched(int32_t scratch, int32_t destination, int32_t sy, int32_t width, int32_t height,
                             int32_t dx, int32_t dy, int32_t keyed, int32_t colour, int32_t factor)
{
    int32_t result = 0;
    for (int32_t column = 0; column < width; ++column) {
        for (int32_t copy = 0; copy < factor; ++copy) {
            // With factor 3, source column 2 lands on dx + 6, dx + 7 and dx + 8. The result is
            // that of the last copy; a width of 0 copies nothing and gives 0.
            result = SurfaceBlit(scratch, destination, column, sy, 1, height, dx + column * factor + copy, dy, keyed,
                                 colour);
        }
    }
    return result;
}

int32_t CellHeightOf(int32_t font)
{
    int32_t width = 0;
    int32_t height = 0;
    GetFontManager()->GetCellSize(font, &width, &height);
    return height;
}

} // namespace

int32_t SurfaceDrawString(int32_t surface, int32_t x, int32_t y, const char* text, int32_t colour,
                          int32_t background, int32_t font)
{
    if (!IsValidSurfaceId(surface) || text == nullptr) {
        return 1;
    }
    cWMFontManager* const fonts = GetFontManager();
    if (background != kTransparentColour) {
        int32_t width = 0;
        int32_t height = 0;
        fonts->MeasureText(text, font, &width, &height);
        // Corners are inclusive, so a width of 0 would put the right edge at x - 1; an empty
        // measure fills nothing.
        if (width > 0 && height > 0) {
            FillRectClipped(surface, x, y, x + width - 1, y + height - 1, background, 0);
        }
    }
    int32_t penX = x;
    int32_t lineHeight = 0;
    for (const char* at = text; *at != '\0';) {
        if (*at == '\n') {
            penX = x;
            // The next line starts below the tallest glyph drawn on this one, not at a fixed cell
            // height.
            y += lineHeight;
            lineHeight = 0;
            ++at;
            continue;
        }
        uint32_t code = 0;
        // The decoder returns how many bytes to step over, so a character of several bytes is
        // looked up once, as one code.
        at += DecodeTextCharacter(at, &code);
        GlyphRecord glyph;
        const int32_t cache = fonts->FindGlyph(font, code, &glyph);
        // A character without a glyph takes no width: the next one is drawn in its place.
        if (cache < 0) {
            continue;
        }
        CopySurfaceRectTransparent(surface, cache, glyph.cacheX, glyph.cacheY, penX, y, penX + glyph.width - 1,
                                   y + glyph.height - 1, colour);
        penX += glyph.width;
        lineHeight = std::max(lineHeight, glyph.height);
    }
    return 0;
}

int32_t DrawStringStretched(int32_t surface, int32_t x, int32_t y, const char* text, int32_t colour,
                            int32_t background, int32_t font, const TextEffects& effects)
{
    std::lock_guard lock(ScratchMutex());
    const int32_t scratch = ScratchSurface();
    // Only the lower half is cleared. When the target is the scratch surface itself, the upper
    // half may already hold the shadow of the same text.
    ClearRectRaw(scratch, 0, kStretchRowTop, kScratchWidth - 1, kScratchHeight - 1);
    SurfaceDrawString(scratch, 0, kStretchRowTop, text, colour, background, font);
    int32_t width = 0;
    int32_t height = 0;
    GetFontManager()->MeasureText(text, font, &width, &height);
    height = std::min(height, kScratchHeight - kStretchRowTop);
    // keepBackground serves as the keyed flag: when set, the 255 pixels of the scratch rows are
    // left out and the target shows through; at 0 they are copied as well.
    return CopyColumnsStretched(scratch, surface, kStretchRowTop, width, height, x, y, effects.keepBackground, colour,
                                EffectsStretchFactor(effects));
}

int32_t DrawStringWithShadow(int32_t surface, int32_t x, int32_t y, const char* text, int32_t colour,
                             int32_t background, int32_t font, const TextEffects& effects)
{
    int32_t width = 0;
    int32_t height = 0;
    GetFontManager()->MeasureText(text, font, &width, &height);
    // The box covers the stretched text but not the shadow's overhang: 40 pixels at factor 2 make
    // 80, from x to x + 79.
    const int32_t boxWidth = width * EffectsStretchFactor(effects);
    if (background != kTransparentColour) {
        FillRectClipped(surface, x, y, x + boxWidth - 1, y + height - 1, background, 0);
    } else if (effects.keepBackground == 0) {
        ClearRectRaw(surface, x, y, x + boxWidth - 1, y + height - 1);
    }
    if (EffectsStretchFactor(effects) > 1) {
        TextEffects shadowEffects = effects;
        shadowEffects.keepBackground = 1; // the stretched shadow is always keyed
        DrawStringStretched(surface, x + effects.shadowDx, y + effects.shadowDy, text, effects.shadowColour,
                            kTransparentColour, font, shadowEffects);
        return DrawStringStretched(surface, x, y, text, colour, kTransparentColour, font, effects);
    }
    // The shadow goes first so that the text covers it where they overlap. Both are drawn with
    // background 255, since the box is already filled and a second fill would wipe out the shadow.
    SurfaceDrawString(surface, x + effects.shadowDx, y + effects.shadowDy, text, effects.shadowColour,
                      kTransparentColour, font);
    return SurfaceDrawString(surface, x, y, text, colour, kTransparentColour, font);
}

int32_t DrawStringWithEffects(int32_t surface, int32_t x, int32_t y, const char* text, int32_t colour,
                              int32_t background, int32_t font, const TextEffects& effects)
{
    if (text == nullptr) {
        return 1;
    }
    if (effects.italicBands > 0) {
        std::lock_guard lock(ScratchMutex());
        TextEffects upright;
        const int32_t scratch = ClearedScratchForItalic(effects, &upright);
        // Shadow, stretch and background are all applied here, before the slant, so the bands
        // below shift them together with the text.
        DrawStringWithEffects(scratch, 0, 0, text, colour, background, font, upright);
        int32_t width = 0;
        int32_t height = 0;
        GetFontManager()->MeasureText(text, font, &width, &height);
        const int32_t cell = CellHeightOf(font);
        const int32_t bands = effects.italicBands;
        const int32_t copiedWidth = width * EffectsStretchFactor(effects);
        int32_t result = 0;
        // The cell height is tested before it is divided by. Each text line starts its slant anew,
        // and only whole lines are copied.
        for (int32_t line = 0; cell > 0 && line < height / cell; ++line) {
            for (int32_t band = 0; band < bands; ++band) {
                // Both bounds round down the same way, so bands meet without gap or overlap when
                // the cell does not divide evenly: 10 rows in 4 bands give 0-1, 2-4, 5-6 and 7-9.
                const int32_t first = cell * band / bands;
                const int32_t last = cell * (band + 1) / bands - 1;
                // With more bands than rows some bands are empty: a cell of 3 rows in 4 bands
                // gives band 0 the rows 0 to -1.
                if (last < first) {
                    continue;
                }
                const int32_t row = line * cell + first;
                // Upper bands move further right: with 4 bands the top one shifts by 4 pixels and
                // the bottom one by 1.
                result = SurfaceBlit(scratch, surface, 0, row, copiedWidth, last - first + 1, x + bands - band, y + row,
                                     effects.keepBackground, colour);
            }
        }
        return result;
    }
    if (EffectsHaveShadow(effects)) {
        return DrawStringWithShadow(surface, x, y, text, colour, background, font, effects);
    }
    if (EffectsStretchFactor(effects) > 1) {
        return DrawStringStretched(surface, x, y, text, colour, background, font, effects);
    }
    return SurfaceDrawString(surface, x, y, text, colour, background, font);
}

int32_t BlitStretched(int32_t source, int32_t destination, int32_t sx, int32_t sy, int32_t width, int32_t height,
                      int32_t dx, int32_t dy, int32_t keyed, int32_t colour, const TextEffects& effects)
{
    std::lock_guard lock(ScratchMutex());
    const int32_t scratch = ScratchSurface();
    height = std::min(height, kScratchHeight - kStretchRowTop);
    ClearRectRaw(scratch, 0, kStretchRowTop, kScratchWidth - 1, kScratchHeight - 1);
    // This copy is unkeyed; the caller's keyed flag takes effect only when the columns go to the
    // destination. A bit source gets its colour here, as the scratch surface holds bytes.
    SurfaceBlit(source, scratch, sx, sy, width, height, 0, kStretchRowTop, 0, colour);
    return CopyColumnsStretched(scratch, destination, kStretchRowTop, width, height, dx, dy, keyed, colour,
                                EffectsStretchFactor(effects));
}

int32_t BlitWithShadow(int32_t source, int32_t destination, int32_t sx, int32_t sy, int32_t width, int32_t height,
                       int32_t dx, int32_t dy, int32_t keyed, int32_t colour, int32_t background,
                       const TextEffects& effects)
{
    const int32_t boxWidth = width * EffectsStretchFactor(effects);
    if (background != kTransparentColour) {
        SurfaceFillRect(destination, dx, dy, dx + boxWidth - 1, dy + height - 1, background);
    } else if (effects.keepBackground == 0) {
        SurfaceClearRect(destination, dx, dy, dx + boxWidth - 1, dy + height - 1);
    }
    const int32_t sdx = dx + effects.shadowDx;
    const int32_t sdy = dy + effects.shadowDy;
    if (EffectsStretchFactor(effects) > 1) {
        BlitStretched(source, destination, sx, sy, width, height, sdx, sdy, 1, effects.shadowColour, effects);
        return BlitStretched(source, destination, sx, sy, width, height, dx, dy, keyed, colour, effects);
    }
    // The shadow is keyed whatever the caller chose for the picture, which is copied after it and
    // so lies on top.
    SurfaceBlit(source, destination, sx, sy, width, height, sdx, sdy, 1, effects.shadowColour);
    return SurfaceBlit(source, destination, sx, sy, width, height, dx, dy, keyed, colour);
}

int32_t BlitWithEffects(int32_t source, int32_t destination, int32_t sx, int32_t sy, int32_t width, int32_t height,
                        int32_t dx, int32_t dy, int32_t keyed, int32_t colour, int32_t background,
                        const TextEffects& effects)
{
    if (effects.italicBands > 0) {
        std::lock_guard lock(ScratchMutex());
        TextEffects upright;
        const int32_t scratch = ClearedScratchForItalic(effects, &upright);
        BlitWithEffects(source, scratch, sx, sy, width, height, 0, 0, keyed, colour, background, upright);
        // The slant takes in the rows a downward shadow adds, up to the 100 rows of the scratch
        // surface.
        const int32_t totalHeight = std::min(height + effects.shadowDy, kScratchHeight);
        const int32_t totalWidth = width * EffectsStretchFactor(effects) + effects.shadowDx;
        // The band height comes from the cell of font 0, not from the picture. It is at least 1,
        // because 0 would break the division below and keep the loop from advancing.
        const int32_t bandHeight = std::max(1, CellHeightOf(0) / effects.italicBands);
        int32_t shift = totalHeight / bandHeight;
        int32_t result = 0;
        // With a cell of 16, 4 bands and 18 rows, the bands are 4 high and start at rows 0, 4, 8,
        // 12 and 16 with shifts 4, 3, 2, 1 and 0; the last one has only 2 rows. Unlike text, the
        // picture is slanted as one piece.
        for (int32_t row = 0; row < totalHeight; row += bandHeight, --shift) {
            result = SurfaceBlit(scratch, destination, 0, row, totalWidth, std::min(bandHeight, totalHeight - row),
                                 dx + shift, dy + row, effects.keepBackground, 0);
        }
        return result;
    }
    if (EffectsHaveShadow(effects)) {
        return BlitWithShadow(source, destination, sx, sy, width, height, dx, dy, keyed, colour, background, effects);
    }
    // Only pictures without a shadow get here, as BlitWithShadow fills its own box.
    if (background != kTransparentColour) {
        SurfaceFillRect(destination, dx, dy, dx + width * EffectsStretchFactor(effects) - 1, dy + height - 1, background);
    }
    if (EffectsStretchFactor(effects) > 1) {
        return BlitStretched(source, destination, sx, sy, width, height, dx, dy, keyed, colour, effects);
    }
    return SurfaceBlit(source, destination, sx, sy, width, height, dx, dy, keyed, colour);
}
