/*
 * Draws small 8-bit pictures pixel by pixel and hands out read-only pointers to their bytes. Each
 * builder fills a MapPicture with one value, paints shapes over it in order, so later shapes cover
 * earlier ones, and returns it by value. The getters keep the results in function-local statics:
 * the first call draws, later calls return the same pointer. The bytes run row by row without
 * padding, and the pointer carries no size, so the caller must use the matching width and height
 * constants. Pictograms and cell frames share one lookup formula, which the order of building has
 * to follow.
 */
#include "screens/panels/EventMappingPictures.h"

#include "gfx/DisplaySurfaces.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr uint8_t kMapPicInk = 215;
constexpr uint8_t kMapPicFibre = 40;
constexpr uint8_t kMapPicConnector = 120;
constexpr uint8_t kMapPicSplice = 170;
constexpr uint8_t kMapPicLight = 200;
constexpr uint8_t kMapPicPaper = 86;
constexpr uint8_t kMapPicFrameOff = 150;
constexpr uint8_t kMapPicFramePassed = 60;
constexpr uint8_t kMapPicFrameFailed = 20;

// An 8-bit picture being drawn; coordinates outside it are left out.
class MapPicture {
public:
    // The product is formed in 32 bits before the cast, so neither size may be negative. The
    // largest picture made here is 240 x 168, which is 40320 bytes.
    MapPicture(int32_t width, int32_t height, uint8_t fill)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), fill)
    {
    }
    void Set(int32_t x, int32_t y, uint8_t c)
    {
        // Every shape ends in this test, so builders may let lines run over the edge. The bend's
        // rays in the 56-pixel cell, for example, aim at row 28 - 40 = -12 and simply stop at the
        // top.
        if (x >= 0 && y >= 0 && x < width_ && y < height_) {
            pixels_[static_cast<size_t>(y * width_ + x)] = c;
        }
    }
    void Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t c)
    {
        // The right and bottom limits are excluded, so a width or height of zero or less paints
        // nothing.
        for (int32_t j = y; j < y + h; ++j) {
            for (int32_t i = x; i < x + w; ++i) {
                Set(i, j, c);
            }
        }
    }
    void Outline(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t c)
    {
        // Line includes both of its end points, hence the -1 on the far sides; the outline stays
        // inside the same w x h area that Fill would cover.
        Line(x, y, x + w - 1, y, c);
        Line(x, y + h - 1, x + w - 1, y + h - 1, c);
        Line(x, y, x, y + h - 1, c);
        Line(x + w - 1, y, x + w - 1, y + h - 1, c);
    }
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c)
    {
        // One step per pixel along the longer axis leaves no gaps. From (7, 12) to (13, 5) there
        // are 7 steps; step 2 gives x = 7 + 12 / 7 = 8 and y = 12 - 14 / 7 = 10.
        const int32_t steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int32_t s = 0; s <= steps; ++s) {
            // A line of a single point has zero steps, and the test keeps it from dividing by
            // zero.
            const int32_t x = steps == 0 ? x0 : x0 + (x1 - x0) * s / steps;
            const int32_t y = steps == 0 ? y0 : y0 + (y1 - y0) * s / steps;
            Set(x, y, c);
        }
    }
    // Letters of the 3 x 5 font, each pixel `scale` wide.
    void Text(int32_t x, int32_t y, const char* text, int32_t scale, uint8_t c);
    const uint8_t* Data() const { return pixels_.data(); }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

private:
    int32_t width_;
    int32_t height_;
    std::vector<uint8_t> pixels_;
};

struct MapPicGlyph {
    char letter;
    std::array<uint8_t, 5> rows; // three bits a row, high bit left
};
// Holds just the letters that "ESC", "MENU" and "PC" need. A new caption with another letter needs
// a new entry here, or Text leaves a gap in its place.
constexpr MapPicGlyph kMapPicGlyphs[] = {
    {'E', {7, 4, 6, 4, 7}}, {'S', {7, 4, 7, 1, 7}}, {'C', {7, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}},
    {'N', {7, 5, 5, 5, 5}}, {'U', {5, 5, 5, 5, 7}}, {'P', {7, 5, 7, 4, 4}},
};

void MapPicture::Text(int32_t x, int32_t y, const char* text, int32_t scale, uint8_t c)
{
    // The advance is three columns plus one blank column, also for a character without a glyph.
    // The text must be non-null and end with a zero.
    for (; *text != '\0'; ++text, x += 4 * scale) {
        for (const MapPicGlyph& glyph : kMapPicGlyphs) {
            if (glyph.letter != *text) {
                continue;
            }
            for (int32_t row = 0; row < 5; ++row) {
                for (int32_t col = 0; col < 3; ++col) {
                    // Bit 2 is the left column. Row 1 of 'E' is 4, binary 100, so only column 0 is
                    // painted.
                    if ((glyph.rows[static_cast<size_t>(row)] >> (2 - col) & 1) != 0) {
                        Fill(x + col * scale, y + row * scale, scale, scale, c);
                    }
                }
            }
        }
    }
}

// The fibre at mid-height from x0 to x1.
void MapPicFibre(MapPicture& p, int32_t x0, int32_t x1, int32_t u, uint8_t c)
{
    // x1 itself is not painted. With u = 2 in a 56-pixel cell the fibre covers rows 27 and 28;
    // with u = 3 in an 84-pixel cell, rows 41 to 43.
    p.Fill(x0, p.Height() / 2 - u / 2, x1 - x0, u, c);
}

MapPicture MakeMapPictogram(int32_t kind, int32_t size, bool outlined)
{
    MapPicture p(size, size, kTransparentColour);
    // All measures below are multiples of u, which keeps the proportions equal in both cell sizes.
    const int32_t u = size / 28; // 2 pixels in the small cell, 3 in the large one
    const int32_t mid = size / 2;
    const uint8_t fibre = outlined ? kMapPicInk : kMapPicFibre;
    const uint8_t part = outlined ? kMapPicInk : kMapPicConnector;
    // x is the left edge; the body is 6u wide and 10u high around the middle, 12 x 20 pixels in
    // the small cell. The outlined form adds the letters below it, at a scale of at least 1.
    const auto connector = [&](int32_t x) {
        if (outlined) {
            p.Outline(x, mid - 5 * u, 6 * u, 10 * u, part);
            p.Text(x, mid + 7 * u, "PC", u / 2 > 0 ? u / 2 : 1, kMapPicInk);
        } else {
            p.Fill(x, mid - 5 * u, 6 * u, 10 * u, part);
        }
    };
    switch (kind) {
    case 0: // start: connector on the left, fibre leaving right
        // The fibre starts where the connector ends, at 4u + 6u, so it does not show inside an
        // outlined connector.
        MapPicFibre(p, 4 * u + 6 * u, size, u, fibre);
        connector(4 * u);
        break;
    case 1: // end: fibre running into a connector on the right
        MapPicFibre(p, 0, size - 10 * u, u, fibre);
        connector(size - 10 * u);
        break;
    case 2: // two mated connectors
        // The fibre goes first: filled connectors then cover it, while outlined ones let it show
        // through. The two bodies meet at mid without overlapping.
        MapPicFibre(p, 0, size, u, fibre);
        connector(mid - 6 * u);
        connector(mid);
        break;
    case 3:
    case 4: // splice sleeve
        MapPicFibre(p, 0, size, u, fibre);
        if (outlined) {
            p.Outline(mid - 8 * u, mid - 3 * u, 16 * u, 6 * u, part);
        } else {
            p.Fill(mid - 8 * u, mid - 3 * u, 16 * u, 6 * u, kMapPicSplice);
        }
        break;
    case 5: // bend: the fibre rises to a peak with light escaping there
        p.Line(0, mid, mid, mid - 10 * u, fibre);
        p.Line(mid, mid - 10 * u, size - 1, mid, fibre);
        for (int32_t ray = -1; ray <= 1; ++ray) {
            // The rays start 2u above the peak and spread by 6u to either side.
            p.Line(mid, mid - 12 * u, mid + ray * 6 * u, mid - 20 * u, outlined ? kMapPicInk : kMapPicLight);
        }
        break;
    default: { // 6 and 7: a splitter, several fibres on one side and one on the other
        const bool mirrored = kind == 7;
        const int32_t narrow = 4 * u;
        const int32_t wide = 10 * u;
        // The body's upper and lower edges are interpolated over 12u columns. In the small cell,
        // unmirrored, half runs from 20 at t = 0 to 20 - 12 * 23 / 24 = 9 at t = 23; the vertical
        // line drawn afterwards closes that end at the full 8.
        for (int32_t x = mid - 6 * u; x < mid + 6 * u; ++x) {
            const int32_t t = x - (mid - 6 * u);
            const int32_t half = mirrored ? narrow + (wide - narrow) * t / (12 * u)
                                          : wide - (wide - narrow) * t / (12 * u);
            p.Set(x, mid - half, part);
            p.Set(x, mid + half, part);
        }
        p.Line(mid - 6 * u, mid - (mirrored ? narrow : wide), mid - 6 * u, mid + (mirrored ? narrow : wide), part);
        p.Line(mid + 6 * u - 1, mid - (mirrored ? wide : narrow), mid + 6 * u - 1, mid + (mirrored ? wide : narrow),
               part);
        // The three fibres lie on the wide side, which is the right one when mirrored. There the
        // end x = size is one past the last column, and Set drops it.
        const int32_t manyFrom = mirrored ? mid + 6 * u : 0;
        const int32_t manyTo = mirrored ? size : mid - 6 * u;
        for (int32_t f = -1; f <= 1; ++f) {
            p.Line(manyFrom, mid + f * 6 * u, manyTo, mid + f * 6 * u, fibre);
        }
        MapPicFibre(p, mirrored ? 0 : mid + 6 * u, mirrored ? mid - 6 * u : size, u, fibre);
        break;
    }
    }
    return p;
}

MapPicture MakeMapCellFrame(EventMapJudgement judgement, int32_t size, bool outlined)
{
    MapPicture p(size, size, kTransparentColour);
    uint8_t colour = kMapPicInk;
    if (!outlined) {
        // Only the coloured style tells the judgement by colour. The outlined style keeps one ink
        // and uses the marks below instead.
        colour = judgement == EventMapJudgement::Failed
                     ? kMapPicFrameFailed
                     : (judgement == EventMapJudgement::Passed ? kMapPicFramePassed : kMapPicFrameOff);
    }
    // A frame two pixels wide with soft (cut) corners.
    for (int32_t inset = 0; inset < 2; ++inset) {
        // The second pass repeats the frame one pixel further in. Straight sides stop 3 pixels
        // short of the corners and diagonals join them: at size 56, last is 55 and then 54.
        const int32_t last = size - 1 - inset;
        p.Line(inset + 3, inset, last - 3, inset, colour);
        p.Line(inset + 3, last, last - 3, last, colour);
        p.Line(inset, inset + 3, inset, last - 3, colour);
        p.Line(last, inset + 3, last, last - 3, colour);
        p.Line(inset, inset + 3, inset + 3, inset, colour);
        p.Line(last - 3, inset, last, inset + 3, colour);
        p.Line(inset, last - 3, inset + 3, last, colour);
        p.Line(last - 3, last, last, last - 3, colour);
    }
    // A tick at the top left stands for passed, a cross at the top right for failed; Off gets no
    // mark. The cross is measured from the right edge, columns 43 to 51 in the small cell.
    if (outlined && judgement == EventMapJudgement::Passed) {
        p.Line(4, 9, 7, 12, kMapPicInk);
        p.Line(7, 12, 13, 5, kMapPicInk);
    }
    if (outlined && judgement == EventMapJudgement::Failed) {
        p.Line(size - 13, 4, size - 5, 12, kMapPicInk);
        p.Line(size - 5, 4, size - 13, 12, kMapPicInk);
    }
    return p;
}

// The instrument's front: a case, its screen and a column of keys on the
// right; `keys` gives the key rows.
void MapPicInstrument(MapPicture& p, int32_t x, int32_t y, int32_t w, int32_t h, int32_t keys)
{
    p.Fill(x, y, w, h, kMapPicPaper);
    p.Outline(x, y, w, h, kMapPicInk);
    // screenW includes the left margin, which is why w / 12 is taken off again. For 48 x 29 the
    // screen starts at x = 4, is 32 wide and 21 high, and the keys start at x = 36 + 3 = 39.
    const int32_t screenW = w * 3 / 4;
    p.Fill(x + w / 12, y + h / 8, screenW - w / 12, h * 3 / 4, kMapPicFibre);
    p.Outline(x + w / 12, y + h / 8, screenW - w / 12, h * 3 / 4, kMapPicInk);
    for (int32_t k = 0; k < keys; ++k) {
        // Multiplying by k before dividing keeps rounding errors from adding up. Four keys over 21
        // rows start at offsets 0, 5, 10 and 15, each 4 high.
        p.Outline(x + screenW + w / 16, y + h / 8 + k * (h * 3 / 4) / keys, w / 8, (h * 3 / 4) / keys - 1,
                  kMapPicInk);
    }
}

MapPicture MakeMapStripPicture()
{
    MapPicture p(kEventMapStripPictureWidth, kEventMapStripPictureHeight, kTransparentColour);
    MapPicInstrument(p, 0, 0, kEventMapStripPictureWidth, kEventMapStripPictureHeight, 4);
    return p;
}

MapPicture MakeMapMeasuringPicture()
{
    MapPicture p(kEventMapMeasuringWidth, kEventMapMeasuringHeight, kTransparentColour);
    const int32_t mid = kEventMapMeasuringHeight / 2;
    // The dx and dy tables are read in step, one direction per index. Diagonal rays use 11, about
    // 16 divided by the square root of two, so all rays look equally long.
    for (int32_t ray = 0; ray < 8; ++ray) {
        const int32_t dx = std::array<int32_t, 8>{16, 11, 0, -11, -16, -11, 0, 11}[static_cast<size_t>(ray)];
        const int32_t dy = std::array<int32_t, 8>{0, 11, 16, 11, 0, -11, -16, -11}[static_cast<size_t>(ray)];
        p.Line(24, mid, 24 + dx, mid + dy, kMapPicLight);
    }
    p.Fill(20, mid - 4, 9, 9, kMapPicLight);
    p.Fill(44, mid - 2, kEventMapMeasuringWidth - 50, 4, kMapPicLight);
    // Each column of the arrow head is one pixel shorter at both ends than the one before, from 17
    // rows down to 3. The last column, 177, is also where the shaft ends.
    for (int32_t head = 0; head < 8; ++head) {
        p.Line(kEventMapMeasuringWidth - 14 + head, mid - 8 + head, kEventMapMeasuringWidth - 14 + head,
               mid + 8 - head, kMapPicLight);
    }
    return p;
}

MapPicture MakeMapGuidancePicture()
{
    MapPicture p(kEventMapGuidanceWidth, kEventMapGuidanceHeight, kTransparentColour);
    MapPicInstrument(p, 0, 0, kEventMapGuidanceWidth, kEventMapGuidanceHeight, 6);
    return p;
}

MapPicture MakeMapKeyPicture(int32_t width, const char* text)
{
    MapPicture p(width, kEventMapKeyHeight, kMapPicPaper);
    p.Outline(0, 0, width, kEventMapKeyHeight, kMapPicInk);
    // At scale 2 a letter takes 6 pixels plus a gap of 2, and the last gap is dropped. "ESC" is 22
    // wide and starts at (32 - 22) / 2 = 5. The 8 and 2 must change with the scale passed below.
    const int32_t textWidth = static_cast<int32_t>(std::strlen(text)) * 8 - 2;
    p.Text((width - textWidth) / 2, 5, text, 2, kMapPicInk);
    return p;
}

// The pictograms and frames in their order: outlined, size, kind/judgement.
struct MapPicSets {
    std::vector<MapPicture> pictograms;
    std::vector<MapPicture> frames;
};
size_t MapPicSlot(bool outlined, int32_t size, int32_t entry, int32_t entries)
{
    // Outlined, size 84, kind 5 of 8 gives (2 + 1) * 8 + 5 = 29 in the list of 32 pictograms.
    return static_cast<size_t>(((outlined ? 1 : 0) * 2 + (size == kEventMapLargeCell ? 1 : 0)) * entries + entry);
}

const MapPicSets& EventMapPictureSets()
{
    // The language runs this initialiser once even if several tasks call at the same time. The
    // vectors do not change afterwards, so the pointers given out stay valid.
    static const MapPicSets sets = [] {
        MapPicSets made;
        // The nesting must follow MapPicSlot: style outermost, then size with the small cell
        // first, then the entry.
        for (const bool outlined : {false, true}) {
            for (const int32_t size : {kEventMapSmallCell, kEventMapLargeCell}) {
                for (int32_t kind = 0; kind < kEventMapIconKinds; ++kind) {
                    made.pictograms.push_back(MakeMapPictogram(kind, size, outlined));
                }
                // This list must keep the numeric order of EventMapJudgement, because the getter
                // uses the value as an index.
                for (const EventMapJudgement j :
                     {EventMapJudgement::Off, EventMapJudgement::Passed, EventMapJudgement::Failed}) {
                    made.frames.push_back(MakeMapCellFrame(j, size, outlined));
                }
            }
        }
        return made;
    }();
    return sets;
}

} // namespace

const uint8_t* GetEventMapPictogram(int32_t kind, int32_t size, bool outlined)
{
    const int32_t k = kind >= 0 && kind < kEventMapIconKinds ? kind : 0;
    return EventMapPictureSets().pictograms[MapPicSlot(outlined, size, k, kEventMapIconKinds)].Data();
}

const uint8_t* GetEventMapCellFrame(EventMapJudgement judgement, int32_t size, bool outlined)
{
    // The judgement indexes directly, so it must be one of the three enumerators; the 3 must match
    // the number of frames pushed for each size.
    return EventMapPictureSets().frames[MapPicSlot(outlined, size, static_cast<int32_t>(judgement), 3)].Data();
}

const uint8_t* GetEventMapStripPicture()
{
    static const MapPicture picture = MakeMapStripPicture();
    return picture.Data();
}

const uint8_t* GetEventMapMeasuringPicture()
{
    static const MapPicture picture = MakeMapMeasuringPicture();
    return picture.Data();
}

const uint8_t* GetEventMapGuidancePicture()
{
    static const MapPicture picture = MakeMapGuidancePicture();
    return picture.Data();
}

const uint8_t* GetEventMapEscKeyPicture()
{
    static const MapPicture picture = MakeMapKeyPicture(kEventMapEscKeyWidth, "ESC");
    return picture.Data();
}

const uint8_t* GetEventMapMenuKeyPicture()
{
    static const MapPicture picture = MakeMapKeyPicture(kEventMapMenuKeyWidth, "MENU");
    return picture.Data();
}
