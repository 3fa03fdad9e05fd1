// Text boxes, static texts and group boxes.
#include "widgets/paint/WidgetPaint.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "gfx/toolkit/GTComponent.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/messages/TextBytes.h"
#include "widgets/controls/TextBox.h"
#include "widgets/core/WidgetDescriptor.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRoutines.h"
#include "widgets/paint/WidgetBoxes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

// Paints texts held in the local code page, with or without a cursor, along with the boxes and
// frames around them. Strings are copied into zeroed local buffers of bounded size, which also
// ends pieces cut from the middle of a longer text. DrawTextBoxContent decides which bytes are
// shown and where the cursor falls, and passes them on as one scrolled row or to DrawTextRows for
// splitting. Lengths and cursor positions count bytes, so each cut has to respect two-byte
// characters. Static texts and group boxes share one alignment helper, which keeps a group title
// inside the gap left for it.
constexpr int32_t kTextPaintIndent = 16;
// These columns come off the row length of a box without a fixed length: 200 pixels at a font
// width of 10 leave 17 of 20.
constexpr int32_t kTextBoxHiddenColumns = 3;
// The longest text a text box paints, without its terminator.
constexpr size_t kTextBoxPaintedBytes = kWidgetTextBytes - 1;

using TextPaintBuffer = std::array<char, kWidgetTextBytes + 2>;

// The prefix of the text within `limit` bytes that never ends on the lead
// byte of a two-byte character.
size_t TextPaintCutBeforeLead(std::string_view text, size_t limit)
{
    // Which bytes count as lead bytes depends on the language of the current code page, so the
    // rule is fetched on each call.
    const auto rule = lumidoc::messages::LeadByteRuleOfLanguage(lumidoc::messages::GetCodePageLanguage());
    return lumidoc::messages::CutLocalText(text, limit, rule);
}

// Draws a local-code text converted to UTF-8.
void TextPaintLocal(cWMWindow* window, int32_t x, int32_t y, const char* text, size_t length, int32_t colour,
                   int32_t background, int32_t font)
{
    TextPaintBuffer local{};
    // The piece may be followed by more text instead of a terminator. Copying at most one byte
    // less than the buffer keeps a zero at its end for the conversion.
    std::memcpy(local.data(), text, std::min(length, local.size() - 1));
    TextPaintBuffer converted{};
    LocalTextToUtf8ByLanguage(local.data(), converted.data(), converted.size());
    window->DrawText(x, y, converted.data(), colour, background, font);
}

// The cursor is a byte index within this row, not within the whole text. The row is handed on
// unconverted, so that index still matches its bytes.
void TextPaintMarkedRow(uint32_t origin, const char* text, size_t length, int32_t cursor, int32_t colour,
                   int32_t options, int32_t font)
{
    TextPaintBuffer row{};
    std::memcpy(row.data(), text, std::min(length, row.size() - 1));
    DrawTextWithCursor(origin, row.data(), cursor, colour, kTransparentColour, colour, options, font);
}

int32_t TextPaintAlignedX(const WidgetRect& rect, int32_t alignment, int32_t width)
{
    if (alignment == static_cast<int32_t>(kTextAlignLeft)) {
        return rect.left;
    }
    if (alignment == static_cast<int32_t>(kTextAlignRight)) {
        return rect.right - width;
    }
    // A text wider than the rectangle starts left of it: width 140 in 10 to 110 gives x = -10.
    // Callers that can't allow this must clip.
    return rect.left + (rect.right - rect.left - width) / 2;
}

} // namespace

// Three fields are filled from the widget. Parts, items, mark codes, alignment, row count and
// maximum length are left for the caller to set before using a painter that reads them.
PaintDescriptor MakePaintDescriptor(const WidgetDescriptor& descriptor)
{
    PaintDescriptor paint;
    paint.typeCode = GetDescriptorTypeWord(&descriptor);
    paint.flags = GetDescriptorOptionFlags(descriptor);
    paint.labelId = static_cast<int32_t>(descriptor.labelId);
    return paint;
}

void DrawEditingText(const PaintDescriptor& descriptor, const WidgetRect& rect, const char* text,
                     int32_t highlight, const char* mark, const char* end, int32_t index, int32_t perRow,
                     int32_t font)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr || text == nullptr) {
        return;
    }
    const WidgetStyle& style = *GetWidgetStyle(descriptor.typeCode);
    const WidgetColorPair normal = style.GetColorPair(0);
    const WidgetColorPair selected = style.GetColorPair(2);
    // The marked colours are the plain ones swapped, built from the background of pair 0 and the
    // foreground of pair 2.
    const auto markedText = static_cast<int32_t>(normal.background);
    const auto markedBack = static_cast<int32_t>(selected.foreground);
    const auto plainText = static_cast<int32_t>(selected.foreground);
    const auto plainBack = static_cast<int32_t>(normal.background);

    const int32_t height = GetFontHeight(font);
    int32_t x = rect.left + kTextPaintIndent;
    int32_t y = rect.top + height;
    // The text starts at cell index of a grid with perRow columns: index 25 with 10 per row is
    // column 5 of row 2. Zero means there is no grid and also avoids the division.
    if (perRow != 0) {
        x += (index % perRow) * GetFontWidth(font);
        y += (index / perRow) * height;
    }
    const size_t length = strnlen(text, kTextBoxPaintedBytes);
    // Without a usable mark the whole text is painted in the marked colours. The range test must
    // come before the subtraction below, which turns the mark into a byte count and would go wrong
    // for a pointer outside the text.
    if (highlight == 0 || mark == nullptr || mark == end || mark < text || mark > text + length) {
        TextPaintLocal(window, x, y, text, length, markedText, markedBack, font);
        return;
    }
    // The bytes before the mark take the marked colours and the rest the plain ones.
    const auto marked = static_cast<size_t>(mark - text);
    TextPaintLocal(window, x, y, text, marked, markedText, markedBack, font);
    TextPaintLocal(window, x + static_cast<int32_t>(marked) * GetFontWidth(0), y, mark, length - marked, plainText,
                  plainBack, font);
}

void DrawTextRows(uint32_t origin, const char* text, int32_t rowLength, int32_t cursor, int32_t colour,
                  int32_t options, int32_t font)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr || text == nullptr) {
        return;
    }
    const size_t length = strnlen(text, kTextBoxPaintedBytes);
    const int32_t x = PointX(origin);
    int32_t y = PointY(origin);
    const int32_t height = GetFontHeight(font);
    size_t start = 0;
    size_t rowBytes = 0;
    while (true) {
        rowBytes = length - start;
        // A row length of 0 or less switches splitting off, and the text stays on one row.
        const bool cut = rowLength > 0 && rowBytes > static_cast<size_t>(rowLength);
        if (cut) {
            // The row may end up a byte shorter than asked, so that a two-byte character moves
            // whole to the next row.
            rowBytes = TextPaintCutBeforeLead({text + start, length - start}, static_cast<size_t>(rowLength));
        }
        // The cursor is made relative to the row: at 12, with rows of 10, it is position 2 of the
        // second row. A negative cursor or one past the text matches no row and isn't drawn.
        const int32_t cursorInRow = cursor - static_cast<int32_t>(start);
        if (cursorInRow >= 0 && cursorInRow < static_cast<int32_t>(rowBytes)) {
            TextPaintMarkedRow(PackPoint(x, y), text + start, rowBytes, cursorInRow, colour, options, font);
        } else {
            TextPaintLocal(window, x, y, text + start, rowBytes, colour, kTransparentColour, font);
        }
        start += rowBytes;
        // A row of zero bytes has to end the loop as well. It occurs with an empty text, or when
        // the first character needs two bytes and the row has room for one, and would repeat
        // forever.
        if (start >= length || rowBytes == 0) {
            break;
        }
        y += height;
    }
    // A text that fills its last row exactly gets one more, empty row.
    if (rowLength > 0 && length > 0 && rowBytes == static_cast<size_t>(rowLength)) {
        y += height;
        // A cursor behind the last byte matched none of the rows above. With 20 bytes in rows of
        // 10 and the cursor at 20, a blank on the third row carries it.
        if (cursor == static_cast<int32_t>(length)) {
            TextPaintMarkedRow(PackPoint(x, y), " ", 1, 0, colour, options, font);
        }
    }
}

void DrawAlignedTextClipped(const PaintDescriptor& descriptor, const WidgetRect& rect, const char* text,
                            int32_t alignment, int32_t state)
{
    cWMWindow* const window = WidgetPlaneWindow();
    // A rectangle whose left and right are both 0 counts as having no place, and nothing is drawn.
    if (window == nullptr || (rect.left == 0 && rect.right == 0) || text == nullptr || text[0] == '\0') {
        return;
    }
    const WidgetStyle& style = *GetWidgetStyle(descriptor.typeCode);
    const WidgetColorPair pair = style.GetColorPair(state);
    // With the flag set the background comes from pair 1 whatever the state, while the text colour
    // still follows the state.
    const int32_t background = (descriptor.flags & kPaintActiveBackground) != 0
                                   ? static_cast<int32_t>(style.GetColorPair(1).background)
                                   : kTransparentColour;
    int32_t width = 0;
    int32_t height = 0;
    MeasureTextSize(text, &width, &height, 0);
    const int32_t x = TextPaintAlignedX(rect, alignment, width);
    const int32_t y = rect.top + (rect.bottom - rect.top - height) / 2;
    // The clip stays on the window after this call, so the reset after the text must be reached on
    // every path, or later drawing would be cut to this rectangle.
    window->SetClipRect(1, rect.left, rect.top, rect.right, rect.bottom);
    window->DrawText(x, y, text, static_cast<int32_t>(pair.foreground), background, 0);
    window->SetClipRect(0, -1, -1, -1, -1);
}

void DrawStaticLabel(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t state)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr || descriptor.labelId == 0) {
        return;
    }
    TextPaintBuffer label{};
    LoadMessageText(descriptor.labelId, label.data(), label.size());
    int32_t width = 0;
    int32_t height = 0;
    MeasureTextSize(label.data(), &width, &height, 0);
    const WidgetColorPair pair = GetWidgetStyle(descriptor.typeCode)->GetColorPair(state);
    // The text is centred between top and bottom. For the title band of DrawStaticBox, which is as
    // high as the text, this gives the band's own top row.
    window->DrawText(TextPaintAlignedX(rect, descriptor.alignment, width), (rect.top + rect.bottom - height) / 2, label.data(),
                     static_cast<int32_t>(pair.foreground), kTransparentColour, 0);
}

void DrawTextBoxFrame(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t state)
{
    // An empty or inverted rectangle is rejected here, before either kind of frame sees it.
    if ((descriptor.flags & kPaintNoFace) != 0 || rect.right <= rect.left || rect.bottom <= rect.top) {
        return;
    }
    if ((descriptor.typeCode & 0xFFu) == kTextBoxFramedType) {
        DrawStateGlyphFrame(descriptor.parts, rect, state);
        return;
    }
    // The sunken box looks the same in every state; the state matters just for the framed type.
    DrawSunkenBox(GetWidgetPlaneId(), PackPoint(rect.left, rect.top), PackPoint(rect.right, rect.bottom));
}

void DrawTextBoxOutline(const PaintDescriptor& descriptor, const WidgetRect& rect)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr || (descriptor.flags & kPaintNoFace) != 0) {
        return;
    }
    // The rectangle goes on top of the frame along the same edges, so the frame has to be painted
    // first.
    DrawTextBoxFrame(descriptor, rect, 0);
    window->DrawRect(rect.left, rect.top, rect.right, rect.bottom, 0, 0);
}

void DrawTextBoxContent(const PaintDescriptor& descriptor, const WidgetRect& rect, const char* text,
                        int32_t editing, const char* cursor, const char* end, int32_t state, int32_t fixedLength,
                        int32_t font)
{
    DrawTextBoxFrame(descriptor, rect, 0);
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr) {
        return;
    }
    TextPaintBuffer buffer{};
    // From here on the copy is used, and it may be shorter than the text passed in, so positions
    // taken from the original must be limited to this length.
    const size_t length = CopyWidgetText(buffer.data(), kTextBoxPaintedBytes + 1, text);
    const int32_t x = rect.left + kTextPaintIndent;
    const int32_t y = rect.top + GetFontHeight(font);
    const WidgetStyle& style = *GetWidgetStyle(descriptor.typeCode);
    if (editing == 0) {
        TextPaintLocal(window, x, y, buffer.data(), length, static_cast<int32_t>(style.GetColorPair(0).foreground),
                      kTransparentColour, font);
        return;
    }
    const auto colour = static_cast<int32_t>(style.GetColorPair(state == 1 ? 2 : 0).foreground);
    // The lower limit of 1 protects the division below from a font without a width.
    const int32_t cellWidth = std::max(GetFontWidth(font), 1);
    const int32_t visible = fixedLength != 0 ? descriptor.maxLength
                                             : (rect.right - rect.left) / cellWidth - kTextBoxHiddenColumns;
    // A cursor that is null or outside the text counts as standing at the end.
    size_t at = length;
    if (cursor != nullptr && text != nullptr && cursor >= text && end != nullptr && cursor <= end) {
        at = std::min(static_cast<size_t>(cursor - text), length);
    }
    // Boxes without a fixed length scroll once the cursor no longer fits in the row. With 17
    // visible columns and the cursor at the end of 20 bytes, the row starts at byte 4 and shows 16
    // bytes plus a blank.
    if (fixedLength == 0 && visible > 0 && at >= static_cast<size_t>(visible)) {
        // The visible width ends at the cursor; a blank stands for the end.
        size_t first = at + 1 - static_cast<size_t>(visible);
        // If the start falls in the middle of a two-byte character, it moves one byte on. The row
        // then begins with a whole character and is one byte shorter.
        first = TextPaintCutBeforeLead({buffer.data(), length}, first) == first ? first : first + 1;
        TextPaintBuffer shown{};
        const size_t taken = std::min(at + 1, length) - std::min(first, length);
        std::memcpy(shown.data(), buffer.data() + first, taken);
        if (at == length) {
            shown[taken] = ' ';
        }
        // The cursor sits on the last byte shown, so its index follows from the row's real length,
        // not from the visible width.
        const auto shownLength = static_cast<int32_t>(strnlen(shown.data(), shown.size()));
        TextPaintMarkedRow(PackPoint(x, y), shown.data(), static_cast<size_t>(shownLength), shownLength - 1, colour, 0,
                      font);
        return;
    }
    auto cursorIndex = static_cast<int32_t>(at);
    if (at == length) {
        // A maximum length of 0 means no limit, so such a text is not treated as full.
        const bool full = descriptor.maxLength > 0 && length >= static_cast<size_t>(descriptor.maxLength);
        if (!full && length < kTextBoxPaintedBytes) {
            // The cursor needs a character to stand on, so a blank is added behind the text. The
            // test above keeps room for it and the new terminator.
            buffer[length] = ' ';
            buffer[length + 1] = '\0';
        } else if (length > 0) {
            // Full: the cursor sits on the last character.
            const bool twoByteEnd =
                length >= 2 && TextPaintCutBeforeLead({buffer.data(), length}, length - 1) == length - 2;
            cursorIndex = static_cast<int32_t>(length) - (twoByteEnd ? 2 : 1);
        }
    }
    // In a very narrow box the visible width can be negative; 0 then means a single unsplit row.
    DrawTextRows(PackPoint(x, y), buffer.data(), std::max(visible, 0), cursorIndex, colour, 0, font);
}

void DrawStaticBox(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t state)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr) {
        return;
    }
    TextPaintBuffer title{};
    if (descriptor.labelId != 0) {
        LoadMessageText(descriptor.labelId, title.data(), title.size());
    }
    const bool hasTitle = title[0] != '\0';
    int32_t width = 0;
    int32_t height = 0;
    if (hasTitle) {
        MeasureTextSize(title.data(), &width, &height, 0);
    }
    const auto colour = static_cast<int32_t>(GetWidgetStyle(descriptor.typeCode)->GetColorPair(state).foreground);
    const int32_t left = rect.left;
    const int32_t right = rect.right;
    const int32_t bottom = rect.bottom;
    // The top edge is lowered by half the title's height, so the line runs through the middle of
    // the text. Without a title the height is 0 and the edge stays at the top.
    const int32_t top = rect.top + height / 2;
    WidgetRect band{rect.left, rect.top, rect.right, static_cast<int16_t>(rect.top + height)};
    // These values describe no gap: the left part of the edge then reaches the right side and the
    // right part is skipped.
    int32_t gapFrom = right + 1;
    int32_t gapTo = right;
    if (hasTitle) {
        const int32_t cell = GetFontWidth(0);
        if (descriptor.alignment == static_cast<int32_t>(kTextAlignRight)) {
            band.right = static_cast<int16_t>(band.right - cell);
            gapFrom = band.right - width - 3;
            gapTo = band.right + 1;
        } else if (descriptor.alignment == static_cast<int32_t>(kTextAlignLeft)) {
            // The title moves in by one character cell and the gap gets a small margin. From 0 to
            // 200, with a cell of 10 and a title 60 wide, the text starts at 10 and the gap spans
            // 7 to 71, leaving lines from 0 to 6 and 72 to 200.
            band.left = static_cast<int16_t>(band.left + cell);
            gapFrom = band.left - 3;
            gapTo = band.left + width + 1;
        } else {
            // Centred titles keep the full band. With the same sizes the text starts at 70 and the
            // gap spans 67 to 131.
            gapFrom = (left + right - width) / 2 - 3;
            gapTo = (left + right + width) / 2 + 1;
        }
    }
    const auto topEdge = [&](int32_t y, int32_t lineColour) {
        // Each side is drawn if something of it remains, so a title wider than the box removes the
        // top edge instead of producing reversed lines.
        if (gapFrom > left) {
            window->DrawLine(left, y, std::min(gapFrom - 1, right), y, lineColour, 0);
        }
        if (gapTo < right) {
            window->DrawLine(std::max(gapTo + 1, left), y, right, y, lineColour, 0);
        }
    };
    topEdge(top, colour);
    // Each edge is a coloured line with a dark grey one beside it, one pixel right or below. The
    // grey lines on the right and bottom come after the coloured ones and take the shared corners.
    topEdge(top + 1, kPaletteDarkGrey);
    window->DrawLine(left, top, left, bottom, colour, 0);
    window->DrawLine(left + 1, top + 1, left + 1, bottom - 2, kPaletteDarkGrey, 0);
    window->DrawLine(right - 1, top, right - 1, bottom - 1, colour, 0);
    window->DrawLine(right, top, right, bottom, kPaletteDarkGrey, 0);
    window->DrawLine(left, bottom - 1, right - 1, bottom - 1, colour, 0);
    window->DrawLine(left, bottom, right, bottom, kPaletteDarkGrey, 0);
    if (hasTitle) {
        // The title has a transparent background, so the gap is what keeps the edge from showing
        // through. The same descriptor is passed on, because its alignment must be the one the gap
        // was computed for.
        DrawStaticLabel(descriptor, band, state);
    }
}
