// The pop-up lists of the rotary selectors.
#include "widgets/paint/WidgetPaint.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "gfx/toolkit/GTComponent.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRoutines.h"
#include "widgets/paint/FrameGlyph.h"
#include "widgets/paint/WidgetBoxes.h"

#include <algorithm>

namespace {

constexpr uint16_t kListHeaderPart = 32;
constexpr uint16_t kListPlusPart = 8;
constexpr uint16_t kListMarkPart = 36;
// Added to the font height to give the distance from one stacked row to the next.
constexpr int32_t kListRowGap = 8;
constexpr int32_t kListBottomSpace = 16;
constexpr int32_t kListMarkRows = 8;
constexpr int32_t kListUpMarkLift = 10;
constexpr int32_t kListDownMarkLift = 4;

int32_t ListPartWidth(uint16_t code)
{
    // Starting at 0 makes a part for which GetPartRect writes nothing count as having no width.
    int32_t width = 0;
    GetPartRect(code, nullptr, nullptr, &width, nullptr);
    return width;
}

int32_t ListPartHeight(uint16_t code)
{
    int32_t height = 0;
    GetPartRect(code, nullptr, nullptr, nullptr, &height);
    return height;
}

// The rectangle of the row-th visible row of `count` rows.
WidgetRect ListRowRect(const PaintDescriptor& descriptor, const WidgetRect& list, int32_t row, int32_t count)
{
    const int32_t fontHeight = GetFontHeight(0);
    // The count divides the width below, so a count of 0 falls through to the stacked layout.
    if ((descriptor.flags & kPaintListColumns) != 0 && count > 0) {
        const int32_t cell = GetFontWidth(0);
        // Two character widths stay free at the left. For a list from 0 to 200, a character width
        // of 10 and 3 rows, each cell is (200 - 20) / 3 = 60 wide and row 1 runs from 80 to 140. A
        // remainder of the division stays free at the right.
        const int32_t cellWidth = (list.right - list.left - 2 * cell) / count;
        const int32_t left = list.left + 2 * cell + row * cellWidth;
        const int32_t top = list.top + fontHeight;
        return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + cellWidth),
                static_cast<int16_t>(top + fontHeight)};
    }
    // With a font height of 16 the rows are 24 apart, so row 2 covers list.top + 48 to + 64. The
    // list's bottom is not consulted; the caller's count has to fit.
    const int32_t top = list.top + row * (fontHeight + kListRowGap);
    return {list.left, static_cast<int16_t>(top), list.right, static_cast<int16_t>(top + fontHeight)};
}

void ListPaintItem(cWMWindow* window, const PaintListItem& item, const WidgetRect& row, int32_t colour,
                  int32_t background)
{
    // An item with neither a message nor a text paints nothing, but its row keeps its place.
    if (item.messageId != 0) {
        DrawMessageInBox(window, row, item.messageId, colour, background, 0, nullptr);
    } else if (item.text != nullptr) {
        DrawTextInBox(window, row, item.text, colour, background, 0, nullptr);
    }
}

// One mark: 8 rows in scheme colour 102, each one pixel wider on each side
// than the one before, from the apex down (step 1) or up (step -1).
void ListPaintMark(cWMWindow* window, int32_t centre, int32_t apex, int32_t step)
{
    const auto colour = static_cast<int32_t>(GetSchemeColor(WidgetSchemeColour::ScrollMark));
    for (int32_t row = 0; row < kListMarkRows; ++row) {
        const int32_t y = apex + step * row;
        // Row 0 starts and ends at the centre, and row 7 reaches from centre - 7 to centre + 7. An
        // apex at y 50 puts the last row at 57 with step 1, or at 43 with step -1.
        window->DrawLine(centre - row, y, centre + row, y, colour, 0);
    }
}

} // namespace

int32_t GetListMarkHeight()
{
    return ListPartHeight(kListMarkPart);
}

int32_t GetPopupRowHeight()
{
    // Both header parts count even if the plus part, or the whole header, is not drawn:
    // GetListRowsRect reserves this height whatever the flags are, so the rows start at the same
    // offset.
    return std::max(ListPartHeight(kListHeaderPart), ListPartHeight(kListPlusPart)) + kListMargin;
}

void DrawRotaryListFrame(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t state)
{
    WidgetColorPair text{};
    WidgetColorPair frame{};
    GetStateColours(*GetWidgetStyle(descriptor.typeCode), state, &text, &frame);
    DrawRotaryListFrameColours(descriptor, rect, state, text);
}

void DrawRotaryListFrameColours(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t state,
                                const WidgetColorPair& text)
{
    // Clearing comes first, since it would wipe out the box and header drawn after it.
    ClearMenuRect(rect);
    DrawListBox(GetWidgetPlaneId(), state, PackPoint(rect.left, rect.top), PackPoint(rect.right, rect.bottom));
    if ((descriptor.flags & kPaintNoArrow) == 0 && state != 2) {
        DrawListHeader(descriptor, rect, text.foreground);
    }
}

void DrawListHeader(const PaintDescriptor& descriptor, const WidgetRect& rect, uint32_t foreground)
{
    DrawFrameGlyph(kListHeaderPart, rect.left + kListMargin, rect.top + kListMargin, 0, 0);
    if ((descriptor.flags & kPaintHeaderPlus) == 0) {
        return;
    }
    cWMWindow* const window = WidgetPlaneWindow();
    const int32_t width = ListPartWidth(kListHeaderPart);
    if (window != nullptr) {
        // The header part is drawn 4 pixels in, so this x is its right edge. With a part 20 wide,
        // the "+" starts at left + 24 and the plus part follows at left + 32.
        window->DrawText(rect.left + width + kListMargin, rect.top + kListMargin, "+", static_cast<int32_t>(foreground),
                         kTransparentColour, 0);
    }
    DrawFrameGlyph(kListPlusPart, rect.left + width + 12, rect.top + kListMargin, 0, 0);
}

WidgetRect GetListRowsRect(const WidgetRect& frame)
{
    WidgetRect list = frame;
    // From the top come the header row, the space for the upward mark and a margin. With a popup
    // row height of 24, a mark height of 10 and a frame from 100 to 300, the rows get 138 to 280.
    // Left and right stay those of the frame.
    list.top = static_cast<int16_t>(frame.top + GetPopupRowHeight() + GetListMarkHeight() + kListMargin);
    list.bottom = static_cast<int16_t>(frame.bottom - kListBottomSpace - kListMargin);
    return list;
}

void DrawListRows(const PaintDescriptor& descriptor, const WidgetRect& list, int32_t selected, int32_t first,
                  int32_t count, const WidgetColorPair& normal, const WidgetColorPair& selectedPair)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr || descriptor.items == nullptr) {
        return;
    }
    const WidgetColorPair disabled = GetWidgetStyle(descriptor.typeCode)->GetColorPair(4);
    // With first 3, count 5 and 6 items, items 3 to 5 are drawn in rows 0 to 2. In the column
    // layout the cells are still sized for 5.
    const int32_t last = std::min(first + count, descriptor.itemCount);
    // A negative first skips the missing items without moving the others: with first -1, item 0 is
    // painted in row 1.
    for (int32_t index = std::max(first, 0); index < last; ++index) {
        const PaintListItem& item = descriptor.items[index];
        const WidgetRect row = ListRowRect(descriptor, list, index - first, count);
        // Tested before the enabled flag, so a disabled item that is selected shows the selected
        // pair.
        if (index == selected) {
            ListPaintItem(window, item, row, static_cast<int32_t>(selectedPair.foreground),
                         static_cast<int32_t>(selectedPair.background));
        } else if (item.enabled == 0) {
            ListPaintItem(window, item, row, static_cast<int32_t>(disabled.foreground),
                         static_cast<int32_t>(disabled.background));
        } else {
            // Normal rows have no background of their own, so the list box shows through.
            ListPaintItem(window, item, row, static_cast<int32_t>(normal.foreground), kTransparentColour);
        }
    }
}

void DrawListScrollMarks(const WidgetRect& frame, int32_t first, int32_t visible, int32_t total)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr) {
        return;
    }
    // With the frame from 100 to 300 and a popup row height of 24, top is 128 and the upward mark
    // covers y 118 to 125. The downward mark has its apex at 292 and its base at 285. Both lie
    // outside the rows that GetListRowsRect gives for a mark height of 10, 138 to 280.
    const int32_t top = frame.top + GetPopupRowHeight() + kListMargin;
    const int32_t bottom = frame.bottom - kListMargin;
    const int32_t centre = (frame.left + frame.right) / 2;
    if (first > 0) {
        ListPaintMark(window, centre, top - kListUpMarkLift, 1);
    }
    // With first 2 and 5 visible rows, a total of 7 shows no downward mark and a total of 8 does.
    if (first + visible < total) {
        ListPaintMark(window, centre, bottom - kListDownMarkLift, -1);
    }
}

void DrawPoppedRotaryList(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t selected,
                          int32_t first, int32_t visible, int32_t total, int32_t state)
{
    const WidgetStyle& style = *GetWidgetStyle(descriptor.typeCode);
    WidgetColorPair text{};
    WidgetColorPair frame{};
    GetStateColours(style, state, &text, &frame);
    DrawRotaryListFrameColours(descriptor, rect, state, text);
    // The selected row takes the pair of state 2 whatever state the list itself is in. Rows are
    // limited by the descriptor's item count, but the marks by total, so the caller must keep the
    // two in step.
    DrawListRows(descriptor, GetListRowsRect(rect), selected, first, visible, text, style.GetColorPair(2));
    DrawListScrollMarks(rect, first, visible, total);
}

void DrawRotaryListAll(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t selected, int32_t state)
{
    const WidgetStyle& style = *GetWidgetStyle(descriptor.typeCode);
    WidgetColorPair text{};
    WidgetColorPair frame{};
    GetStateColours(style, state, &text, &frame);
    DrawRotaryListFrameColours(descriptor, rect, state, text);
    // All items are passed as visible from item 0 on, so there is nothing to scroll to and no
    // marks are drawn.
    DrawListRows(descriptor, GetListRowsRect(rect), selected, 0, descriptor.itemCount, text, style.GetColorPair(2));
}

void DrawTextRotaryList(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t selected,
                        int32_t first, int32_t visible, int32_t total, const char* const* texts, int32_t state)
{
    WidgetColorPair text{};
    WidgetColorPair frame{};
    GetStateColours(*GetWidgetStyle(descriptor.typeCode), state, &text, &frame);
    DrawRotaryListFrameColours(descriptor, rect, state, text);
    cWMWindow* const window = WidgetPlaneWindow();
    // Rows come from the text array and total, not from the descriptor's items, so no row is drawn
    // as disabled. The array must hold at least as many entries as the last index reached.
    if (window != nullptr && texts != nullptr) {
        const WidgetRect list = GetListRowsRect(rect);
        const int32_t last = std::min(first + visible, total);
        for (int32_t index = std::max(first, 0); index < last; ++index) {
            // A null entry leaves its row blank; later texts keep their positions.
            if (texts[index] == nullptr) {
                continue;
            }
            const WidgetRect row = ListRowRect(descriptor, list, index - first, visible);
            const uint32_t origin = GetCentredTextOrigin(row, texts[index], 0);
            // Unlike the item lists, the selected row uses the second pair from GetStateColours:
            // in state 0 that is the pair of state 1, and in state 2 it has a transparent
            // background.
            const WidgetColorPair& pair = index == selected ? frame : text;
            DrawTextAt(window, PointX(origin), PointY(origin), texts[index], static_cast<int32_t>(pair.foreground),
                       index == selected ? static_cast<int32_t>(pair.background) : kTransparentColour, 0, nullptr);
        }
    }
    DrawListScrollMarks(rect, first, visible, total);
}
