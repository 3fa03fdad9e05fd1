/*
 * Maps a glyph code through a compile-time table to one of three effects: changing the shared
 * frame style, drawing an outline, or copying a picture part. The style outlives the call, so the
 * order in which codes are drawn matters: a style code affects the outline codes that come after
 * it. Part pictures are read from the background plane's window and written to the widget plane's,
 * and drawing is skipped when a window it checks is missing.
 */
#include "widgets/paint/FrameGlyph.h"

#include "gfx/DrawingWindow.h"
#include "widgets/core/WidgetDisplay.h"

#include <array>
#include <atomic>

namespace {

// Shared by all callers. Being atomic protects a single read or write, but does not keep a style
// code and the outline that follows it together.
std::atomic<uint16_t> frameGlyphStyle{kFrameStyleNormal};

enum class FrameGlyphAction : uint8_t {
    DrawPart,
    StyleNormal,
    StyleBold,
    StyleNone,
    Outline,
};

constexpr size_t kFrameGlyphActionCodes = 115;

// Starts with every code as a plain part and then overwrites the exceptions, so a new special code
// needs an entry here. The highest index used is 114, which is why the table has 115 entries.
constexpr std::array<FrameGlyphAction, kFrameGlyphActionCodes> MakeFrameGlyphActions()
{
    std::array<FrameGlyphAction, kFrameGlyphActionCodes> actions{};
    actions.fill(FrameGlyphAction::DrawPart);
    for (const size_t code : {0u, 77u, 78u, 97u}) {
        actions[code] = FrameGlyphAction::StyleNormal;
    }
    actions[67] = FrameGlyphAction::StyleBold;
    actions[56] = FrameGlyphAction::StyleNone;
    actions[114] = FrameGlyphAction::StyleNone;
    for (const size_t code : {60u, 98u, 111u}) {
        actions[code] = FrameGlyphAction::Outline;
    }
    return actions;
}

constexpr std::array<FrameGlyphAction, kFrameGlyphActionCodes> kFrameGlyphActions = MakeFrameGlyphActions();

constexpr uint8_t kFrameGlyphKeyColour = 0;
constexpr std::array<int32_t, 8> kRoundedOutlineInsets = {8, 6, 4, 3, 2, 2, 1, 1};
constexpr int32_t kPartFillCode9 = 48;
constexpr int32_t kPartFillCode8 = 86;

void DrawFramePart(uint16_t code, int32_t x, int32_t y, int32_t width, int32_t height)
{
    int32_t partWidth = 0;
    int32_t partHeight = 0;
    if (GetPartRect(code, nullptr, nullptr, &partWidth, &partHeight)) {
        // Width and height fall back separately: for a 16 x 24 part, width 0 and height 10 copy 16
        // x 10 pixels.
        CopyPartSlice(code, 0, width == 0 ? partWidth : width, height == 0 ? partHeight : height, x, y);
    }
}

} // namespace

void DrawFrameGlyph(uint16_t code, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // Codes from 115 up have no table entry and are treated as parts; the bound check keeps them
    // from indexing past the array.
    const FrameGlyphAction action =
        code < kFrameGlyphActionCodes ? kFrameGlyphActions[code] : FrameGlyphAction::DrawPart;
    switch (action) {
    case FrameGlyphAction::StyleNormal:
        frameGlyphStyle = kFrameStyleNormal;
        break;
    case FrameGlyphAction::StyleBold:
        frameGlyphStyle = kFrameStyleBold;
        break;
    case FrameGlyphAction::StyleNone:
        frameGlyphStyle = kFrameStyleNone;
        break;
    case FrameGlyphAction::Outline:
        // Normal and bold give the same outline here; bold is merely recorded for those who ask
        // GetFrameStyle.
        if (frameGlyphStyle.load() != kFrameStyleNone) {
            // Turns a size into inclusive edges: x 10 with width 100 gives right 109, which the
            // outline then narrows to 12 through 108.
            DrawRoundedOutline(GetWidgetPlaneId(), x, y, x + width - 1, y + height - 1);
        }
        break;
    case FrameGlyphAction::DrawPart:
        DrawFramePart(code, x, y, width, height);
        break;
    }
}

void CopyPartSlice(uint16_t code, int32_t offset, int32_t width, int32_t height, int32_t x, int32_t y)
{
    int32_t partX = 0;
    int32_t partY = 0;
    // The size test comes first, so an empty or negative slice returns before the part or the
    // windows are looked up.
    if (width <= 0 || height <= 0 || !GetPartRect(code, &partX, &partY, nullptr, nullptr)) {
        return;
    }
    cWMWindow* const target = GetWidgetPlaneWindow(GetWidgetPlaneId());
    cWMWindow* const sheet = GetWidgetPlaneWindow(GetBackgroundPlaneId());
    if (target != nullptr && sheet != nullptr) {
        // The offset moves the source column alone: for a part at sheet x 118, offset 4 starts
        // reading at 122 while the target stays at x.
        target->CopyFromWindowKeyedBy(sheet, partX + offset, partY, width, height, x, y, kFrameGlyphKeyColour);
    }
}

uint16_t GetFrameStyle()
{
    return frameGlyphStyle.load();
}

void DrawRoundedOutline(int32_t, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    cWMWindow* const window = GetWidgetPlaneWindow(GetWidgetPlaneId());
    if (window == nullptr) {
        return;
    }
    // From here on the four values are the outline's own edges, and the lines and corner points
    // below all count from them.
    left += 2;
    top += 2;
    right -= 1;
    bottom -= 2;
    const auto colour = static_cast<int32_t>(GetSchemeColor(WidgetSchemeColour::RoundedOutline));
    const int32_t corner = kRoundedOutlineInsets[0];
    window->DrawLine(left + corner, top, right - corner, top, colour, 0);
    window->DrawLine(left + corner, bottom, right - corner, bottom, colour, 0);
    window->DrawLine(left, top + corner, left, bottom - corner, colour, 0);
    window->DrawLine(right, top + corner, right, bottom - corner, colour, 0);
    // Row 0 is already covered by the ends of the horizontal edges, and the vertical edges take
    // over at row 8, so rows 1 to 7 close the gap. Each row is mirrored to all four corners.
    for (size_t row = 1; row < kRoundedOutlineInsets.size(); ++row) {
        const int32_t inset = kRoundedOutlineInsets[row];
        const int32_t previous = kRoundedOutlineInsets[row - 1];
        const auto i = static_cast<int32_t>(row);
        // Equal insets (rows 5 and 7) need one pixel per corner. The span formula below would run
        // backwards there, from left + 2 to left + 1 in row 5.
        if (inset == previous) {
            window->DrawPoint(left + inset, top + i, colour);
            window->DrawPoint(right - inset, top + i, colour);
            window->DrawPoint(left + inset, bottom - i, colour);
            window->DrawPoint(right - inset, bottom - i, colour);
            continue;
        }
        // Each span stops one pixel short of the previous row's inset so the curve joins without
        // overlap: row 1 covers left + 6 and left + 7, next to the top edge that starts at left +
        // 8.
        for (const int32_t y : {top + i, bottom - i}) {
            window->DrawLine(left + inset, y, left + previous - 1, y, colour, 0);
            window->DrawLine(right - inset, y, right - previous + 1, y, colour, 0);
        }
    }
}

void DrawPartOrFill(uint16_t code, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    cWMWindow* const window = GetWidgetPlaneWindow(GetWidgetPlaneId());
    if (window == nullptr) {
        return;
    }
    // These two codes are handled before the part lookup, so they need neither a part rectangle
    // nor the sheet.
    if (code == kPartFillCode9 || code == kPartFillCode8) {
        const WidgetSchemeColour fill =
            code == kPartFillCode9 ? WidgetSchemeColour::ListSelectedFill : WidgetSchemeColour::ListFill;
        window->FillRect(left, top, right, bottom, static_cast<int32_t>(GetSchemeColor(fill)));
        return;
    }
    int32_t partX = 0;
    int32_t partY = 0;
    if (!GetPartRect(code, &partX, &partY, nullptr, nullptr)) {
        return;
    }
    // The window manager tiles with 24 x 24 blocks of the sheet.
    cWMWindow* const sheet = GetWidgetPlaneWindow(GetBackgroundPlaneId());
    window->TileFromWindow(sheet, partX, partY, left, top, right, bottom, 1);
}
