// Buttons, check buttons, bitmaps, icons, cluster title bars, the rounded
// soft-key panel and file-dialog cells.
#include "widgets/paint/WidgetPaint.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "gfx/WindowManager.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRoutines.h"
#include "widgets/paint/FrameGlyph.h"
#include "widgets/paint/WidgetBoxes.h"

#include <algorithm>
#include <array>

namespace {

// Paints widget faces onto the shared widget plane, choosing parts, boxes and colours from the
// descriptor's type word, flags and a numeric state. Painters that draw through the plane window
// fetch it first and draw nothing when it is null. Faces go down before outlines, labels and
// titles, because text is mostly drawn with a transparent background and would be covered
// otherwise. The variants that take a message number load the text into a local buffer and pass it
// to the text variant, so both share one layout. Rectangles are treated as inclusive, hence the
// added or subtracted ones in widths.
constexpr uint16_t kPanelButtonBoxType = 23;
constexpr uint16_t kPanelOutlineActive = 60;
constexpr uint16_t kPanelOutline = 111;
constexpr uint16_t kPanelIconPart = 5;
constexpr uint16_t kPanelIconActivePart = 6;
constexpr uint16_t kPanelTitleBarPart = 97;
constexpr int32_t kPanelTitleBarHeight = 21;
constexpr int32_t kPanelTitleSlice = 120;
constexpr int32_t kPanelTitleSliceCut = 20;
constexpr int32_t kPanelTitleIndent = 8;
constexpr int32_t kPanelTitleBand = 40;
constexpr int32_t kPanelTitleWidth = 120;
constexpr int32_t kPanelCorner = 10;
// Entry i is how far the left edge is pulled in on row i, counted from the top and mirrored from
// the bottom. The table must hold kPanelCorner entries, since the plain middle fill starts on the
// row after the last one.
constexpr std::array<int32_t, 10> kPanelCornerInsets = {10, 8, 6, 5, 4, 3, 2, 2, 1, 1};
constexpr int32_t kPanelStripWidth = 26;
// These are y positions on the plane, not offsets from the panel, and their spacing is uneven (81
// rows, then 80), so they can't be computed from a single step.
constexpr std::array<int32_t, 5> kPanelSeparatorRows = {62, 143, 223, 303, 383};
constexpr int32_t kPanelSeparatorInset = 5;

using PanelText = std::array<char, kWidgetTextBytes>;

int32_t PanelColour(WidgetSchemeColour colour)
{
    return static_cast<int32_t>(GetSchemeColor(colour));
}

// Mark codes 0 become the default check marks of their set.
uint16_t PanelCheckMarkCode(const PaintDescriptor& descriptor, int32_t checked, int32_t state)
{
    // States 2 and 4 share the second pair of marks and all other states use the first. Unchecked
    // in state 0 defaults to part 11, checked in state 2 to part 10.
    const size_t set = state == 2 || state == 4 ? 1 : 0;
    const size_t which = checked != 0 ? 1 : 0;
    const uint16_t code = descriptor.markCodes[set][which];
    if (code != 0) {
        return code;
    }
    constexpr std::array<std::array<uint16_t, 2>, 2> kDefaultMarks = {{{11, 12}, {9, 10}}};
    return kDefaultMarks[set][which];
}

void PanelSeparators(cWMWindow* window, const PaintDescriptor& descriptor, const WidgetRect& rect)
{
    // The panel's top left corner tells which soft key it starts at, and row counting begins at 1,
    // so the first index equals the slot. A panel of three rows at slot 0 uses indexes 0 and 1 and
    // gets lines at 62 and 143; a panel of one row gets none.
    const int32_t slot = SoftKeyPositionAt(PackPoint(rect.left, rect.top));
    const auto colour = PanelColour(WidgetSchemeColour::DarkEdge);
    for (int32_t row = 1; row < descriptor.rowCount; ++row) {
        // Rows past the table's fifth have no separator.
        const int32_t index = slot - 1 + row;
        if (index < 0 || index >= static_cast<int32_t>(kPanelSeparatorRows.size())) {
            continue;
        }
        const int32_t y = kPanelSeparatorRows[static_cast<size_t>(index)];
        window->DrawLine(rect.left + kPanelSeparatorInset, y, rect.right - kPanelSeparatorInset, y, colour, 0);
    }
}

void PanelTitle(cWMWindow* window, const PaintDescriptor& descriptor, const WidgetRect& rect, const char* title,
                    int32_t state, int32_t colour)
{
    // The title lies outside the panel, in the 40 rows directly above it. With a panel top of 100
    // the band runs from 60 to 99.
    WidgetRect band{rect.left, static_cast<int16_t>(rect.top - kPanelTitleBand), rect.right,
                    static_cast<int16_t>(rect.top - 1)};
    if ((descriptor.flags & kPaintPanelFullTitle) == 0) {
        band.right = static_cast<int16_t>(rect.left + kPanelTitleWidth - 1);
    }
    // A plain title is written over whatever is already there; the band is neither cleared nor
    // given a plate.
    if ((descriptor.flags & kPaintPanelPlainTitle) != 0) {
        window->DrawText(band.left, band.top, title, colour, kTransparentColour, 0);
        return;
    }
    // Clearing comes before the left edge moves in by 3, so the columns beside the plate are wiped
    // too. The text is then centred on the narrowed band, which keeps it in the middle of the
    // plate.
    ClearMenuRect(band);
    band.left = static_cast<int16_t>(band.left + 3);
    DrawLabelPlate(GetWidgetPlaneId(), state, PackPoint(band.left, band.top), PackPoint(band.right, band.bottom));
    const uint32_t origin = GetCentredTextOrigin(band, title, 0);
    window->DrawText(PointX(origin), PointY(origin), title, colour, kTransparentColour, 0);
}

} // namespace

void DrawStateOutline(const WidgetRect& rect, int32_t state)
{
    // State 4 has no outline at all; state 1 has its own part and the remaining states share one.
    if (state == 4) {
        return;
    }
    DrawFrameGlyph(state == 1 ? kPanelOutlineActive : kPanelOutline, rect.left, rect.top,
                   rect.right - rect.left + 1, rect.bottom - rect.top + 1);
}

void DrawButtonFace(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t labelId, int32_t state)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr) {
        return;
    }
    // Just the low byte of the type word picks the kind of box, while the style lookup below takes
    // the whole word.
    const bool boxType = (descriptor.typeCode & 0xFFu) == kPanelButtonBoxType;
    // The flag is tested before the type, so it also suppresses the outline that types other than
    // the box type would get after their face.
    if ((descriptor.flags & kPaintFacePartOnly) != 0) {
        DrawStateGlyphFrame(descriptor.parts, rect, state);
    } else if (boxType) {
        if (descriptor.parts != nullptr) {
            DrawStateGlyphFrame(descriptor.parts, rect, state);
        } else {
            DrawButtonBox(GetWidgetPlaneId(), state, PackPoint(rect.left, rect.top),
                          PackPoint(rect.right, rect.bottom));
        }
    } else {
        DrawStateGlyphFrame(descriptor.parts, rect, state);
        DrawStateOutline(rect, state);
    }
    if (labelId == 0) {
        return;
    }
    const auto colour = static_cast<int32_t>(GetWidgetStyle(descriptor.typeCode)->GetColorPair(state).foreground);
    if (boxType) {
        DrawMessageInBox(window, rect, labelId, colour, kTransparentColour, 0, nullptr);
    } else {
        DrawStyledMessageInBox(window, rect, labelId, colour, kTransparentColour, &kDefaultTextStyle);
    }
}

void DrawCheckButton(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t labelId, int32_t checked,
                     int32_t state)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr) {
        return;
    }
    const WidgetColorPair pair = GetWidgetStyle(descriptor.typeCode)->GetColorPair(state);
    // State 3 puts the pair's own background behind the label; in other states the plane shows
    // through.
    const int32_t background = state == 3 ? static_cast<int32_t>(pair.background) : kTransparentColour;
    const uint16_t mark = PanelCheckMarkCode(descriptor, checked, state);
    const int32_t middle = (rect.top + rect.bottom) / 2;
    int32_t markWidth = 0;
    int32_t markTop = middle;
    constexpr uint16_t kFirstMarkPart = 9;
    constexpr uint16_t kLastMarkPart = 12;
    // Codes 9 to 12 are parts, and their measured width moves the label to the right. Other codes
    // are looked up as images.
    if (mark >= kFirstMarkPart && mark <= kLastMarkPart) {
        int32_t height = 0;
        GetPartRect(mark, nullptr, nullptr, &markWidth, &height);
        // Half the height is taken off the middle row: a rectangle from 10 to 30 with a mark 12
        // high puts the top at 14. The label starts on this same row.
        markTop = middle - height / 2;
        DrawFrameGlyph(mark, rect.left, markTop, 0, 0);
    } else {
        ImageRect image{};
        int32_t surface = -1;
        if (GetWindowManager()->FindImage(mark, &image, &surface) == 0) {
            markTop = middle - image.height / 2;
        }
        window->DrawImage(mark, rect.left, markTop, PictureBox{rect.left, rect.top, rect.right, rect.bottom}, 0,
                          kTransparentColour);
    }
    if (labelId != 0) {
        window->DrawMessageText(rect.left + markWidth + GetFontWidth(0), markTop, labelId,
                                static_cast<int32_t>(pair.foreground), background, 0);
    }
}

void DrawBitmapControl(int32_t imageId, const WidgetRect& rect)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (window != nullptr) {
        window->DrawImage(imageId, rect.left, rect.top, PictureBox{rect.left, rect.top, rect.right, rect.bottom}, 0,
                          kTransparentColour);
    }
}

// The descriptor is not used: the state alone selects the part, and the position arrives packed in
// one value.
void DrawIconControl(const PaintDescriptor&, uint32_t point, int32_t state)
{
    DrawFrameGlyph(state == 1 ? kPanelIconActivePart : kPanelIconPart, PointX(point), PointY(point), 0, 0);
}

void DrawClusterTitleBar(const WidgetRect& rect, const char* label, int32_t alignment)
{
    cWMWindow* const window = WidgetPlaneWindow();
    int32_t partWidth = 0;
    // Without the title bar part the whole call ends here, so the label is not drawn either.
    if (window == nullptr || !GetPartRect(kPanelTitleBarPart, nullptr, nullptr, &partWidth, nullptr)) {
        return;
    }
    const int32_t width = rect.right - rect.left + 1;
    const int32_t slice = std::min(partWidth, kPanelTitleSlice);
    if (slice > 0) {
        // The bar is built from a left piece, repeated middles and a right piece. With a part 120
        // wide and a bar 360 wide, the left piece covers columns 0 to 119, two middles of 80 cover
        // 100 to 259, and the last piece of 100 covers 260 to 359.
        const int32_t middleWidth = slice - 2 * kPanelTitleSliceCut;
        CopyPartSlice(kPanelTitleBarPart, 0, slice, kPanelTitleBarHeight, rect.left, rect.top);
        // Each middle starts 20 columns before the end of what precedes it or directly after the
        // previous tile, hiding the left piece's right end. A slice of 40 or less leaves no
        // middle, and the loop is skipped.
        for (int32_t tile = 0; tile < width / slice - 1 && middleWidth > 0; ++tile) {
            CopyPartSlice(kPanelTitleBarPart, kPanelTitleSliceCut, middleWidth, kPanelTitleBarHeight,
                          rect.left + slice - kPanelTitleSliceCut + tile * middleWidth, rect.top);
        }
        const int32_t lastWidth = partWidth - kPanelTitleSliceCut;
        CopyPartSlice(kPanelTitleBarPart, kPanelTitleSliceCut, lastWidth, kPanelTitleBarHeight,
                      rect.right - lastWidth + 1, rect.top);
    }
    if (label == nullptr || label[0] == '\0') {
        return;
    }
    int32_t textWidth = 0;
    int32_t textHeight = 0;
    MeasureTextSize(label, &textWidth, &textHeight, 0);
    // Centred is the fallback for alignments other than left and right. In a bar from 0 to 359, a
    // text 100 wide starts at 130 when centred, 8 when left and 251 when right.
    int32_t x = rect.left + (width - textWidth) / 2;
    if (alignment == static_cast<int32_t>(kTextAlignLeft)) {
        x = rect.left + kPanelTitleIndent;
    } else if (alignment == static_cast<int32_t>(kTextAlignRight)) {
        x = rect.right - textWidth - kPanelTitleIndent;
    }
    window->DrawText(x, rect.top, label, kPaletteWhite, kTransparentColour, 0);
}

void DrawClusterTitleBarWithMessage(const WidgetRect& rect, int32_t labelId, int32_t alignment)
{
    // The buffer starts zeroed, so a label number of 0 gives an empty string and a bar without
    // text.
    PanelText label{};
    if (labelId != 0) {
        LoadMessageText(labelId, label.data(), label.size());
    }
    DrawClusterTitleBar(rect, label.data(), alignment);
}

void ClearClusterTitleBand(const WidgetRect& rect)
{
    // The top lies one row above the band PanelTitle uses, and the full panel width is taken
    // because a title may span it.
    ClearMenuRect({rect.left, static_cast<int16_t>(rect.top - 41), rect.right, static_cast<int16_t>(rect.top - 1)});
}

void DrawRoundedPanel(const PaintDescriptor& descriptor, const WidgetRect& rect, const char* title, int32_t state)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr) {
        return;
    }
    const bool selected = state == 2;
    // Text, fill and edge treat every state but 2 alike. The title plate still receives the
    // unreduced state.
    const WidgetColorPair text = GetWidgetStyle(descriptor.typeCode)->GetColorPair(selected ? 2 : 0);
    const int32_t fill = PanelColour(selected ? WidgetSchemeColour::PanelSelectedFill : WidgetSchemeColour::PanelFill);
    const int32_t edge = PanelColour(selected ? WidgetSchemeColour::DarkEdge : WidgetSchemeColour::LightEdge);
    const int32_t left = rect.left;
    const int32_t top = rect.top;
    const int32_t right = rect.right;
    const int32_t bottom = rect.bottom;
    // This covers the rows between the rounded corners, so the panel needs at least 20 rows
    // between top and bottom for it to have any height.
    window->FillRect(left, top + kPanelCorner, right, bottom - kPanelCorner, fill);
    for (size_t row = 0; row < kPanelCornerInsets.size(); ++row) {
        const int32_t inset = kPanelCornerInsets[row];
        const auto i = static_cast<int32_t>(row);
        // Rounding affects the left side alone; on the right each row runs to the edge.
        window->FillRect(left + inset, top + i, right, top + i, fill);
        window->FillRect(left + inset, bottom - i, right, bottom - i, fill);
        // Row 0 has no row before it to join to, and its edge is part of the full top and bottom
        // lines drawn later.
        if (row == 0) {
            continue;
        }
        const int32_t previous = kPanelCornerInsets[row - 1];
        for (const int32_t y : {top + i, bottom - i}) {
            // The edge bridges the step from the previous inset: from 10 to 8 it covers columns 8
            // and 9. With equal insets that span would run backwards, so one point is set instead.
            if (inset == previous) {
                window->DrawPoint(left + inset, y, edge);
            } else {
                window->DrawLine(left + inset, y, left + previous - 1, y, edge, 0);
            }
        }
    }
    // The strip overpaints the fill in the 26 rightmost columns. The edges and separators come
    // after it, or it would cut them off.
    window->FillRect(right - kPanelStripWidth + 1, top, right, bottom, PanelColour(WidgetSchemeColour::PlateRim));
    window->DrawLine(left + kPanelCorner, top, right, top, edge, 0);
    window->DrawLine(left + kPanelCorner, bottom, right, bottom, edge, 0);
    window->DrawLine(left, top + kPanelCorner, left, bottom - kPanelCorner, edge, 0);
    window->DrawLine(right, top, right, bottom, PanelColour(WidgetSchemeColour::DarkEdge), 0);
    PanelSeparators(window, descriptor, rect);
    if (title != nullptr && title[0] != '\0') {
        PanelTitle(window, descriptor, rect, title, state, static_cast<int32_t>(text.foreground));
    }
}

void DrawRoundedPanelWithMessage(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t titleId,
                                 int32_t state)
{
    PanelText title{};
    if (titleId != 0) {
        LoadMessageText(titleId, title.data(), title.size());
    }
    DrawRoundedPanel(descriptor, rect, title.data(), state);
}

void DrawFileDialogCell(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t state)
{
    if ((descriptor.flags & kPaintNoFace) == 0) {
        DrawStateGlyphFrame(descriptor.parts, rect, state);
    }
}
