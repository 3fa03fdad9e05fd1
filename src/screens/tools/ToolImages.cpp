/*
 * Draws the tool screens' pictures in code, one byte per pixel, and hands them out by id. The
 * first GetToolImage call builds a single ToolImageStore, whose constructor runs DrawToolImage for
 * each id and lets ToolCanvas::Finish copy the pixels into the store. Later calls only look up the
 * finished entry, so the returned references stay valid as long as that store lives. Colours are
 * resolved during that one build and are not looked up again.
 */
#include "screens/tools/ToolImages.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/toolkit/GTComponent.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

constexpr uint32_t kToolImageRed = 0x10003;

// A scratch bitmap that starts out wholly kTransparentColour, so whatever no shape touches keeps
// that value. Fill, Frame and Line write through Dot, which drops points outside the bitmap, so a
// shape may run over an edge.
class ToolCanvas {
public:
    ToolCanvas(int32_t width, int32_t height)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), kTransparentColour)
    {
    }
    void Dot(int32_t x, int32_t y, uint8_t ink)
    {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) {
            pixels_[static_cast<size_t>(y * width_ + x)] = ink;
        }
    }
    void Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t ink)
    {
        for (int32_t row = y; row < y + h; ++row) {
            for (int32_t col = x; col < x + w; ++col) {
                Dot(col, row, ink);
            }
        }
    }
    void Frame(int32_t x, int32_t y, int32_t w, int32_t h, int32_t thickness, uint8_t ink)
    {
        Fill(x, y, w, thickness, ink);
        Fill(x, y + h - thickness, w, thickness, ink);
        Fill(x, y, thickness, h, ink);
        Fill(x + w - thickness, y, thickness, h, ink);
    }
    // Straight or diagonal steps from one end to the other.
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t ink)
    {
        // The longer axis sets the step count, so the line has no gaps. From (16, 21) to (28, 1)
        // there are 20 steps, and step 10 lands on x 16 + 12 * 10 / 20 = 22, y 11. Equal ends give
        // 0 steps, which must not reach the division.
        const int32_t steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int32_t i = 0; i <= steps; ++i) {
            const int32_t x = steps == 0 ? x0 : x0 + (x1 - x0) * i / steps;
            const int32_t y = steps == 0 ? y0 : y0 + (y1 - y0) * i / steps;
            Dot(x, y, ink);
        }
    }
    // The returned picture points into store, not into the canvas. The canvas may go away, but
    // store must not be resized or destroyed while the picture is in use.
    ToolImage Finish(std::vector<uint8_t>& store) const
    {
        store = pixels_;
        return {width_, height_, store.data()};
    }

private:
    int32_t width_;
    int32_t height_;
    std::vector<uint8_t> pixels_;
};

uint8_t ToolInk(uint32_t colourWord)
{
    return static_cast<uint8_t>(cGTComponent::ResolveColour(colourWord));
}

// Seven segments (bit 0 top, then clockwise, bit 6 middle) of each digit.
constexpr uint8_t kToolDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// The digit must be 0 to 9, as it indexes the ten-entry table directly. The rectangles stand in
// bit order, because the loop pairs each bit with the entry of the same index.
ToolCanvas DrawToolDigit(int32_t digit, uint8_t ink)
{
    struct Segment {
        int32_t x, y, w, h;
    };
    constexpr Segment kSegments[7] = {{6, 2, 20, 5},  {25, 6, 5, 18}, {25, 24, 5, 18}, {6, 41, 20, 5},
                                      {2, 24, 5, 18}, {2, 6, 5, 18},  {6, 21, 20, 5}};
    ToolCanvas canvas(32, 48);
    for (int32_t bit = 0; bit < 7; ++bit) {
        if ((kToolDigitSegments[digit] >> bit & 1) != 0) {
            const Segment& s = kSegments[bit];
            canvas.Fill(s.x, s.y, s.w, s.h, ink);
        }
    }
    return canvas;
}

// Marks 0 to count - 1 spread over the picture: the numbered icons differ
// by their number of bars.
void DrawToolBars(ToolCanvas& canvas, int32_t width, int32_t height, int32_t count, uint8_t ink)
{
    // Width 24 with three bars gives a pitch of 20 / 4 = 5, so the bars, each 2 wide, start at x
    // 7, 12 and 17.
    const int32_t pitch = (width - 4) / (count + 1);
    for (int32_t i = 1; i <= count; ++i) {
        canvas.Fill(2 + pitch * i, 3, 2, height - 6, ink);
    }
}

// Single pictures are settled in the switch. Ids of a numbered family leave it through default and
// reach the range tests, which turn the distance from the family's first id into a digit or a
// number of bars.
ToolCanvas DrawToolImage(ToolImageId id)
{
    const uint8_t black = ToolInk(kGtColourBlack);
    const uint8_t white = ToolInk(kGtColourWhite);
    const uint8_t grey = ToolInk(kGtColourDarkGrey);
    const uint8_t orange = ToolInk(kGtColourOrange);
    const auto n = static_cast<int32_t>(id);
    switch (id) {
    case ToolImageId::ButtonFrame:
    case ToolImageId::ButtonFrameLight: {
        ToolCanvas canvas(40, 40);
        canvas.Frame(1, 1, 38, 38, 2, id == ToolImageId::ButtonFrame ? grey : white);
        return canvas;
    }
    case ToolImageId::SelectionFrame: {
        ToolCanvas canvas(40, 40);
        canvas.Frame(0, 0, 40, 40, 3, orange);
        return canvas;
    }
    case ToolImageId::LayoutCompact:
    case ToolImageId::LayoutFull: {
        ToolCanvas canvas(24, 16);
        canvas.Frame(0, 0, 24, 16, 1, white);
        if (id == ToolImageId::LayoutCompact) {
            canvas.Fill(11, 0, 2, 16, white);
            canvas.Fill(0, 7, 24, 2, white);
        } else {
            canvas.Fill(0, 0, 24, 3, white);
        }
        return canvas;
    }
    case ToolImageId::Close: {
        ToolCanvas canvas(16, 16);
        canvas.Frame(0, 0, 16, 16, 1, black);
        // The second pass is shifted one pixel right, which makes each diagonal two pixels wide.
        for (int32_t d = 0; d < 2; ++d) {
            canvas.Line(3 + d, 3, 12 + d, 12, black);
            canvas.Line(12 + d, 3, 3 + d, 12, black);
        }
        return canvas;
    }
    case ToolImageId::LaserWarning: {
        ToolCanvas canvas(56, 23);
        canvas.Fill(0, 0, 56, 23, orange);
        canvas.Line(16, 21, 28, 1, black);
        canvas.Line(28, 1, 40, 21, black);
        canvas.Line(16, 21, 40, 21, black);
        canvas.Fill(27, 7, 2, 9, black);
        canvas.Fill(27, 18, 2, 2, black);
        return canvas;
    }
    case ToolImageId::MenuKey:
    case ToolImageId::FunctionKey: {
        const int32_t width = id == ToolImageId::MenuKey ? 32 : 40;
        ToolCanvas canvas(width, 20);
        canvas.Fill(0, 0, width, 20, grey);
        canvas.Frame(0, 0, width, 20, 1, white);
        if (id == ToolImageId::MenuKey) {
            for (int32_t bar = 0; bar < 3; ++bar) {
                canvas.Fill(8, 5 + bar * 4, 16, 2, white);
            }
        } else {
            canvas.Frame(8, 5, 24, 10, 1, white);
            canvas.Fill(12, 9, 16, 2, white);
        }
        return canvas;
    }
    case ToolImageId::VisibleLight: {
        ToolCanvas canvas(112, 48);
        canvas.Frame(0, 0, 112, 48, 2, white);
        canvas.Fill(8, 18, 40, 12, white);
        for (int32_t ray = 0; ray < 5; ++ray) {
            canvas.Line(52, 24, 104, 4 + ray * 10, white);
        }
        return canvas;
    }
    case ToolImageId::Emission:
    case ToolImageId::EmissionScheme3: {
        ToolCanvas canvas(184, 73);
        const uint8_t ink = id == ToolImageId::Emission ? ToolInk(kGtColourGreen) : orange;
        // Each ray is two lines, one above the other; the lowest ends at y 2 + 6 * 11 + 1 = 69,
        // inside the height of 73.
        for (int32_t ray = 0; ray < 7; ++ray) {
            for (int32_t d = 0; d < 2; ++d) {
                canvas.Line(0, 34 + d, 183, 2 + ray * 11 + d, ink);
            }
        }
        return canvas;
    }
    case ToolImageId::UnitN:
    case ToolImageId::UnitM: {
        ToolCanvas canvas(16, 24);
        // Lower-case letters on the digits' baseline: stems joined by an arch.
        const int32_t stems = id == ToolImageId::UnitN ? 2 : 3;
        // Two stems stand at x 1 and 11, three at 1, 7 and 13, so with stems 3 wide both letters
        // fit into 16 pixels.
        const int32_t pitch = id == ToolImageId::UnitN ? 10 : 6;
        for (int32_t stem = 0; stem < stems; ++stem) {
            canvas.Fill(1 + stem * pitch, 10, 3, 13, black);
        }
        canvas.Fill(1, 8, 3 + (stems - 1) * pitch, 3, black);
        return canvas;
    }
    case ToolImageId::CheckMark:
    case ToolImageId::Cross: {
        ToolCanvas canvas(32, 32);
        // Five shifted passes thicken the strokes. The check mark shifts in y, and its two strokes
        // share the point (12, 24 + d) so that they join; the cross shifts in x.
        for (int32_t d = -2; d <= 2; ++d) {
            if (id == ToolImageId::CheckMark) {
                const uint8_t green = ToolInk(kGtColourGreen);
                canvas.Line(4, 16 + d, 12, 24 + d, green);
                canvas.Line(12, 24 + d, 27, 6 + d, green);
            } else {
                const uint8_t red = ToolInk(kToolImageRed);
                canvas.Line(5 + d, 5, 26 + d, 26, red);
                canvas.Line(26 + d, 5, 5 + d, 26, red);
            }
        }
        return canvas;
    }
    default:
        break;
    }
    // The distance from Digit0 is the digit itself, so the ids from there up to UnitN must be the
    // ten digits in order.
    if (n >= static_cast<int32_t>(ToolImageId::Digit0) && n < static_cast<int32_t>(ToolImageId::UnitN)) {
        return DrawToolDigit(n - static_cast<int32_t>(ToolImageId::Digit0), black);
    }
    if (n >= static_cast<int32_t>(ToolImageId::Modulation0) && n <= static_cast<int32_t>(ToolImageId::Modulation3)) {
        ToolCanvas canvas(80, 24);
        canvas.Frame(0, 0, 80, 24, 1, white);
        DrawToolBars(canvas, 80, 24, 1 + n - static_cast<int32_t>(ToolImageId::Modulation0), white);
        return canvas;
    }
    if (n == static_cast<int32_t>(ToolImageId::ToolBarRunning)) {
        ToolCanvas canvas(24, 17);
        canvas.Fill(6, 3, 12, 11, orange);
        return canvas;
    }
    // Takes any id from CursorBarIcon0 upwards that got this far, so the tests for the other
    // families must stay above it.
    if (n >= static_cast<int32_t>(ToolImageId::CursorBarIcon0)) {
        ToolCanvas canvas(16, 16);
        canvas.Frame(0, 0, 16, 16, 1, black);
        DrawToolBars(canvas, 16, 16, 1 + n - static_cast<int32_t>(ToolImageId::CursorBarIcon0), black);
        return canvas;
    }
    // What remains is counted from ToolBarIcon0, which gets one bar, the next id two.
    ToolCanvas canvas(24, 16);
    canvas.Frame(0, 0, 24, 16, 1, black);
    DrawToolBars(canvas, 24, 16, 1 + n - static_cast<int32_t>(ToolImageId::ToolBarIcon0), black);
    return canvas;
}

// Each entry of images points into the vector at the same index of pixels, so a copy of the store
// would have pictures that still point at the original's pixels.
struct ToolImageStore {
    std::array<std::vector<uint8_t>, static_cast<size_t>(ToolImageId::Count)> pixels;
    std::array<ToolImage, static_cast<size_t>(ToolImageId::Count)> images{};

    ToolImageStore()
    {
        for (size_t i = 0; i < images.size(); ++i) {
            images[i] = DrawToolImage(static_cast<ToolImageId>(i)).Finish(pixels[i]);
        }
    }
};

} // namespace

const ToolImage& GetToolImage(ToolImageId id)
{
    static const ToolImageStore store;
    auto index = static_cast<size_t>(id);
    // An id outside the table, including a negative one that wraps to a huge index, gets the Close
    // picture instead of a read past the array.
    if (index >= store.images.size()) {
        index = static_cast<size_t>(ToolImageId::Close);
    }
    return store.images[index];
}

// The offset counts in enum order, so Digit0 with 7 gives the digit 7. Only the whole table is
// bounds-checked, so callers must keep the offset within the family they mean.
const ToolImage& GetToolImage(ToolImageId first, int32_t offset)
{
    return GetToolImage(static_cast<ToolImageId>(static_cast<int32_t>(first) + offset));
}
