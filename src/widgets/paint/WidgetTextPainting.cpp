/*
 * Paints widget texts, frames and glyphs into drawing windows and keeps no state of its own
 * between calls. The message forms of the box, ticker and error-body painters load the text by id
 * into a local buffer and hand it to the matching text form; the styled forms first narrow the box
 * for the alignment. The marked-character painters find a byte offset in the local-code text,
 * convert the text and that one character to UTF-8 separately, then draw the character over the
 * text. A painter that sets a clip rectangle has to remove it before returning, because the window
 * outlives the call.
 */
#include "widgets/paint/WidgetTextPainting.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "gfx/WindowManager.h"
#include "gfx/toolkit/GTComponent.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/messages/TextBytes.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRoutines.h"
#include "widgets/paint/FrameGlyph.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {

using PaintTextBuffer = std::array<char, kWidgetTextBytes>;

constexpr int32_t kPaintSolidLine = 0;
// The highest offset still accepted: a step that reaches 255 makes the search fail.
constexpr int32_t kPaintLastMarkedOffset = 254;
constexpr int32_t kPaintTickerGap = 30;
constexpr int32_t kPaintErrorBodyIndent = 16;
constexpr int32_t kPaintTripleFrameColour = 95;
// Added once to the text width. Centring then splits it, which leaves 5 pixels on each side of the
// text.
constexpr int32_t kPaintAlignMargin = 10;

// True when the whole text is one image escape: "@@", an id, "@@" at its end.
bool PaintIsImageEscapeAlone(std::string_view text)
{
    // Four characters are the two "@@" pairs with nothing between them, so "@@@@" passes with an
    // empty id.
    if (text.size() < 4 || text.substr(0, 2) != "@@") {
        return false;
    }
    // The search starts at 2 so that the opening pair cannot match as the closing one. "@@12@@"
    // closes at 4 and 4 + 2 is its size, so it is an image alone; "@@12@@ km" also closes at 4 but
    // goes on, so it is not.
    const size_t close = text.find("@@", 2);
    return close != std::string_view::npos && close + 2 == text.size();
}

// The box narrowed for right (0) or left (2) alignment of a text `width` wide.
WidgetRect PaintAlignedBox(const WidgetRect& box, uint32_t alignment, int32_t width)
{
    // Only one edge moves, and the text is later centred in what is left. With left 100, right 300
    // and a width of 60, right alignment gives 230 to 300 and left alignment 100 to 170. Another
    // alignment value returns the box unchanged.
    WidgetRect aligned = box;
    if (alignment == kTextAlignRight) {
        aligned.left = static_cast<int16_t>(box.right - (width + kPaintAlignMargin));
    } else if (alignment == kTextAlignLeft) {
        aligned.right = static_cast<int16_t>(box.left + kPaintAlignMargin + width);
    }
    return aligned;
}

// The marked character's bytes (1, or 2 for a lead byte under the rule)
// converted to UTF-8.
void PaintMarkedCharacter(const char* text, size_t length, int32_t offset, lumidoc::messages::LeadByteRule rule,
                          char* out, size_t size)
{
    // Room for two bytes and a terminator. The zero fill supplies the terminator, and when no
    // character is found at the offset it leaves an empty string to convert.
    std::array<char, 3> local{};
    const auto at = static_cast<size_t>(offset);
    const size_t bytes = lumidoc::messages::LocalCharacterLength({text, length}, at, rule);
    if (bytes > 0) {
        std::memcpy(local.data(), text + at, bytes);
    }
    LocalTextToUtf8ByLanguage(local.data(), out, size);
}

void PaintRemoveClip(cWMWindow* window)
{
    // To be called after the last clipped drawing; passes -1 for each edge in place of a box.
    window->SetClipRect(1, -1, -1, -1, -1);
}

} // namespace

// Measures the prepared text as one block for the background and outline, then places each line by
// itself. The order matters: the fill has to precede the text, and the outline follows once the
// clip is gone.
void DrawTextInBox(cWMWindow* window, const WidgetRect& box, const char* text, int32_t colour, int32_t background,
                   int32_t font, const TextAttributes* attributes)
{
    if (window == nullptr || text == nullptr || text[0] == '\0') {
        return;
    }
    // The attributes are first made from the text colour, then the caller's are assigned over
    // them. The caller's pointer may be null and is passed on as it is.
    TextAttributes effective;
    MakeTextAttributes(&effective, static_cast<uint16_t>(colour), nullptr);
    effective.Assign(attributes);

    PaintTextBuffer prepared{};
    PrepareBoxText(text, prepared.data(), prepared.size(), box, font, 0);
    const uint32_t origin = GetCentredTextOrigin(box, prepared.data(), font);
    const int32_t originX = PointX(origin);
    const int32_t originY = PointY(origin);
    int32_t width = 0;
    int32_t height = 0;
    MeasureTextSize(prepared.data(), &width, &height, font);

    // The clip uses the box's left, right and bottom edges but 0 for the top, so a block taller
    // than the box is not cut off at box.top.
    window->SetClipRect(1, box.left, 0, box.right, box.bottom);
    if (background != kTransparentColour) {
        // The block is padded by 3 pixels at the sides and 1 above. An origin of (50, 20) and a
        // size of 40 by 16 fill 47, 19 to 93, 36. The outline below uses the same corners, so both
        // must change together.
        window->FillRect(originX - 3, originY - 1, originX + width + 3, originY + height, background);
    }
    const int32_t cellHeight = GetFontHeight(font);
    int32_t y = originY;
    const std::string_view whole(prepared.data());
    // An image taller than the font cell would give a y meant for its full height. The single line
    // is placed by the cell instead: a box from 0 to 60 with a cell of 16 gives y = 22.
    if (PaintIsImageEscapeAlone(whole) && cellHeight < height) {
        y = (box.top + box.bottom - cellHeight) / 2;
    }

    PaintTextBuffer line{};
    size_t start = 0;
    // The comparison includes the size, so a new-line at the end still yields a last empty line.
    // For "AB\nC" start runs 0, 3, 5 and stops at 5, past the size of 4, before substr could be
    // given a start out of range.
    while (start <= whole.size()) {
        size_t end = whole.find('\n', start);
        if (end == std::string_view::npos) {
            end = whole.size();
        }
        std::string_view part = whole.substr(start, end - start);
        // Blanks are dropped before measuring, since they would count in the width and shift the
        // visible text off centre. The empty test comes first because front and back need at least
        // one character.
        while (!part.empty() && part.front() == ' ') {
            part.remove_prefix(1);
        }
        while (!part.empty() && part.back() == ' ') {
            part.remove_suffix(1);
        }
        // The measuring and drawing calls take terminated strings, which a view into the middle of
        // the text is not. The line buffer is as large as the prepared one, so the longest line
        // fits with its terminator.
        std::memcpy(line.data(), part.data(), part.size());
        line[part.size()] = '\0';
        int32_t lineWidth = 0;
        int32_t lineHeight = 0;
        MeasureTextSize(line.data(), &lineWidth, &lineHeight, font);
        // Half of what the line leaves free goes to its left: edges 10 and 110 with a line width
        // of 40 give x = 40.
        const int32_t x = (box.left + box.right - lineWidth) / 2;
        if (!part.empty()) {
            window->DrawTextWithAttributes(x, y, line.data(), colour, kTransparentColour, font, effective);
        }
        // Also advances for an empty line, so blank lines keep their height although nothing is
        // drawn for them.
        y += cellHeight;
        start = end + 1;
    }

    // Removed before the outline, whose padding can reach beyond the box and would otherwise be
    // cut.
    PaintRemoveClip(window);
    if (background != kTransparentColour) {
        window->DrawRect(originX - 3, originY - 1, originX + width + 3, originY + height, colour, kPaintSolidLine);
    }
}

void DrawMessageInBox(cWMWindow* window, const WidgetRect& box, int32_t messageId, int32_t colour,
                      int32_t background, int32_t font, const TextAttributes* attributes)
{
    // The buffer starts zeroed, so if loading writes nothing the text is empty and DrawTextInBox
    // returns without drawing.
    PaintTextBuffer text{};
    LoadMessageText(messageId, text.data(), text.size());
    DrawTextInBox(window, box, text.data(), colour, background, font, attributes);
}

// Sets no clip and does no trimming or line splitting; the background colour goes to the window's
// text call rather than to a separate fill.
void DrawTextAt(cWMWindow* window, int32_t x, int32_t y, const char* text, int32_t colour, int32_t background,
                int32_t font, const TextAttributes* attributes)
{
    if (window == nullptr || text == nullptr) {
        return;
    }
    TextAttributes effective;
    MakeTextAttributes(&effective, static_cast<uint16_t>(colour), nullptr);
    effective.Assign(attributes);
    window->DrawTextWithAttributes(x, y, text, colour, background, font, effective);
}

void DrawMessageAt(cWMWindow* window, int32_t x, int32_t y, int32_t messageId, int32_t colour, int32_t background,
                   int32_t font, const TextAttributes* attributes)
{
    if (window == nullptr) {
        return;
    }
    TextAttributes effective;
    MakeTextAttributes(&effective, static_cast<uint16_t>(colour), nullptr);
    effective.Assign(attributes);
    // The window receives the message id itself here, so no text buffer is needed.
    window->DrawMessageTextWithAttributes(x, y, messageId, colour, background, font, effective);
}

void DrawStyledTextInBox(cWMWindow* window, const WidgetRect& box, const char* text, int32_t colour,
                         int32_t background, const TextStyle* style)
{
    // The default style stands in only for the alignment and font read here; MakeTextAttributes
    // still gets the caller's pointer, null included.
    const TextStyle& used = style != nullptr ? *style : kDefaultTextStyle;
    int32_t width = 0;
    int32_t height = 0;
    MeasureTextSize(text, &width, &height, 0);
    TextAttributes attributes;
    MakeTextAttributes(&attributes, static_cast<uint16_t>(colour), style);
    // Only the low 16 bits of the style's font field are the font number: 0x00020006 selects font
    // 6.
    DrawTextInBox(window, PaintAlignedBox(box, used.alignment, width), text, colour, background,
                  static_cast<int32_t>(used.font & 0xFFFFu), &attributes);
}

void DrawStyledMessageInBox(cWMWindow* window, const WidgetRect& box, int32_t messageId, int32_t colour,
                            int32_t background, const TextStyle* style)
{
    const TextStyle& used = style != nullptr ? *style : kDefaultTextStyle;
    int32_t width = 0;
    int32_t height = 0;
    MeasureMessageText(messageId, &width, &height, 0);
    TextAttributes attributes;
    MakeTextAttributes(&attributes, static_cast<uint16_t>(colour), style);
    // The id is passed on, not the text, so DrawMessageInBox loads the message for drawing.
    DrawMessageInBox(window, PaintAlignedBox(box, used.alignment, width), messageId, colour, background,
                     static_cast<int32_t>(used.font & 0xFFFFu), &attributes);
}

// Each step moves one byte and then over the skipped characters that follow. In "1.25E+03" with
// both flags, indexes 0 to 4 give offsets 0, 2, 3, 6 and 7. The offset is not held to the text's
// length, an index of zero or below gives 0, and a null text is stepped through as if empty.
int32_t FindMarkedCharacterOffset(const char* text, int32_t index, int32_t skipFlags)
{
    const size_t length = text != nullptr ? strnlen(text, kWidgetTextBytes) : 0;
    // Reads beyond the text give a zero byte, so looking ahead for the exponent's sign never
    // leaves the string.
    const auto byteAt = [&](int32_t at) {
        return static_cast<size_t>(at) < length ? text[at] : '\0';
    };
    int32_t offset = 0;
    for (int32_t step = 0; step < index; ++step) {
        ++offset;
        if ((skipFlags & kMarkSkipDecimalPoint) != 0 && byteAt(offset) == '.') {
            ++offset;
        }
        if ((skipFlags & kMarkSkipExponent) != 0 && byteAt(offset) == 'E' &&
            (byteAt(offset + 1) == '+' || byteAt(offset + 1) == '-')) {
            offset += 2;
        }
        // Tested after the skips of each step, because one step can advance by more than one byte.
        if (offset > kPaintLastMarkedOffset) {
            return -1;
        }
    }
    return offset;
}

int32_t DrawTextWithMarkedCharacter(uint32_t topLeft, const char* text, int32_t index, int32_t colour,
                                    int32_t background, int32_t markedBackground, int32_t skipFlags, int32_t font)
{
    // The index is checked before the window and the text, so an index out of range returns -1
    // even when there is nothing to draw on. A missing window or text returns 0, as a finished
    // drawing does.
    const int32_t offset = FindMarkedCharacterOffset(text, index, skipFlags);
    if (offset < 0) {
        return -1;
    }
    cWMWindow* const window = GetWidgetPlaneWindow(GetWidgetPlaneId());
    if (window == nullptr || text == nullptr) {
        return 0;
    }
    // The current text code page decides whether the marked character takes one byte or two, so a
    // two-byte character is converted whole.
    const auto rule = lumidoc::messages::LeadByteRuleOfTextKind(lumidoc::messages::GetTextCodePageKind());
    PaintTextBuffer converted{};
    LocalTextToUtf8ByLanguage(text, converted.data(), converted.size());
    std::array<char, 8> marked{};
    PaintMarkedCharacter(text, strnlen(text, kWidgetTextBytes), offset, rule, marked.data(), marked.size());

    const int32_t x = PointX(topLeft);
    const int32_t y = PointY(topLeft);
    if (background != kTransparentColour) {
        int32_t width = 0;
        int32_t height = 0;
        MeasureTextSize(converted.data(), &width, &height, font);
        window->FillRect(x - 2, y - 2, x + 1 + width, y + 1 + height, background);
    }
    window->DrawText(x, y, converted.data(), colour, background, font);
    // Drawn second so that it covers the same character in the text. Its place is the byte offset
    // times the font width, which relies on one cell for each byte before it: offset 6 in an
    // 8-pixel font lands at x + 48.
    window->DrawText(x + offset * GetFontWidth(font), y, marked.data(), background, markedBackground, font);
    return 0;
}

int32_t DrawTextBoxWithMarkedCharacter(cWMWindow* window, const WidgetRect& box, const char* text, int32_t index,
                                       int32_t colour, int32_t highlight, int32_t skipFlags, const TextStyle* style)
{
    const int32_t offset = FindMarkedCharacterOffset(text, index, skipFlags);
    if (offset < 0) {
        return -1;
    }
    if (window == nullptr || text == nullptr) {
        return 0;
    }
    const TextStyle& used = style != nullptr ? *style : kDefaultTextStyle;
    const auto font = static_cast<int32_t>(used.font & 0xFFFFu);
    PaintTextBuffer converted{};
    LocalTextToUtf8ByLanguage(text, converted.data(), converted.size());
    std::array<char, 8> marked{};
    PaintMarkedCharacter(text, strnlen(text, kWidgetTextBytes), offset, lumidoc::messages::LeadByteRule::kNone,
                         marked.data(), marked.size());
    int32_t width = 0;
    int32_t height = 0;
    MeasureTextSize(converted.data(), &width, &height, font);
    // The width was measured in the style's own font on the converted text, the same pair used for
    // drawing, so the narrowed box matches what appears.
    const WidgetRect aligned = PaintAlignedBox(box, used.alignment, width);

    TextAttributes attributes;
    MakeTextAttributes(&attributes, static_cast<uint16_t>(colour), style);
    const uint32_t origin = GetCentredTextOrigin(aligned, converted.data(), font);
    const int32_t originX = PointX(origin);
    const int32_t originY = PointY(origin);
    MeasureTextSize(converted.data(), &width, &height, font);
    const int32_t left = originX - 3;
    const int32_t top = originY - 1;
    const int32_t right = originX + width + 3;
    const int32_t bottom = originY + height;

    // This outline is the final one when there is no highlight. With a highlight, the fill covers
    // the same corners, so the outline is drawn again at the end.
    window->DrawRect(left, top, right, bottom, colour, kPaintSolidLine);
    if (highlight != kTransparentColour) {
        window->FillRect(left, top, right, bottom, highlight);
    }
    window->DrawTextWithAttributes(originX, originY, converted.data(), colour, kTransparentColour, font, attributes);
    const int32_t markedX = originX + offset * GetFontWidth(font);
    // Without a highlight there is no second colour to swap with, so the character is repeated in
    // the text colour.
    if (highlight != kTransparentColour) {
        window->DrawTextWithAttributes(markedX, originY, marked.data(), highlight, colour, font, attributes);
        window->DrawRect(left, top, right, bottom, colour, kPaintSolidLine);
    } else {
        window->DrawTextWithAttributes(markedX, originY, marked.data(), colour, kTransparentColour, font, attributes);
    }
    return 0;
}

// The caller owns the scroll position and passes it in for each frame. The second copy reaches the
// left edge at an offset of the box width for a narrow text, or of the text width + 30 for a wider
// one, where starting again from 0 gives the same picture.
void DrawTickerText(int32_t planeId, const WidgetRect& box, const char* text, int32_t colour, int32_t background,
                    int32_t font, int32_t offset, const TextAttributes* attributes)
{
    cWMWindow* const window = GetWidgetPlaneWindow(planeId);
    if (window == nullptr || text == nullptr) {
        return;
    }
    TextAttributes effective;
    effective.Assign(attributes);
    window->SetClipRect(1, box.left, 0, box.right, box.bottom);
    window->DrawTextWithAttributes(box.left - offset, box.top, text, colour, background, font, effective);
    int32_t width = 0;
    int32_t height = 0;
    MeasureTextSize(text, &width, &height, font);
    // The right edge belongs to the box, hence the 1. For a box from 0 to 99 and a text 40 wide,
    // offset 70 puts the first copy at -70, out of sight, and the second at 30.
    const int32_t boxWidth = box.right - box.left + 1;
    if (width < boxWidth) {
        window->DrawTextWithAttributes(box.right - offset + 1, box.top, text, colour, background, font, effective);
    } else if (width + kPaintTickerGap < offset + boxWidth) {
        window->DrawTextWithAttributes(box.left + width + kPaintTickerGap - offset, box.top, text, colour, background,
                                       font, effective);
    }
    PaintRemoveClip(window);
}

void DrawTickerMessage(int32_t planeId, const WidgetRect& box, int32_t messageId, int32_t colour,
                       int32_t background, int32_t font, int32_t offset, const TextAttributes* attributes)
{
    // The message is loaded again for each frame, as nothing is kept between calls.
    PaintTextBuffer text{};
    LoadMessageText(messageId, text.data(), text.size());
    DrawTickerText(planeId, box, text.data(), colour, background, font, offset, attributes);
}

// The two unnamed parameters are ignored, and the text is drawn in font 0 without a background. A
// box whose opposite edges coincide counts as empty.
void DrawErrorBodyText(int32_t, const WidgetRect& box, const char* text, int32_t colour, int32_t, int32_t centre)
{
    if (box.left >= box.right || box.top >= box.bottom) {
        return;
    }
    const uint32_t origin = GetCentredTextOrigin(box, text, 0);
    // Only the vertical part of the centred origin is used; the horizontal place is always the
    // fixed indent. A missing window is caught in DrawTextAt.
    const int32_t y = centre != 0 ? PointY(origin) : box.top;
    DrawTextAt(GetWidgetPlaneWindow(GetWidgetPlaneSecondId()), box.left + kPaintErrorBodyIndent, y, text, colour,
               kTransparentColour, 0, nullptr);
}

void DrawErrorBodyMessage(int32_t unused, const WidgetRect& box, int32_t messageId, int32_t colour,
                          int32_t unusedToo, int32_t centre)
{
    PaintTextBuffer text{};
    LoadMessageText(messageId, text.data(), text.size());
    DrawErrorBodyText(unused, box, text.data(), colour, unusedToo, centre);
}

void EraseWidgetRectAlt(const WidgetRect& box)
{
    cWMWindow* const window = GetWidgetPlaneWindow(GetWidgetPlaneSecondId());
    if (window != nullptr) {
        window->ClearRect(box.left, box.top, box.right, box.bottom);
    }
}

void DrawTripleFrame(const WidgetRect& box)
{
    cWMWindow* const window = GetWidgetPlaneWindow(GetWidgetPlaneId());
    if (window == nullptr) {
        return;
    }
    // Each pass moves all four edges inward by one pixel: 10, 10, 50, 40 is followed by 11, 11,
    // 49, 39 and 12, 12, 48, 38.
    for (int32_t inset = 0; inset < 3; ++inset) {
        window->DrawRect(box.left + inset, box.top + inset, box.right - inset, box.bottom - inset,
                         kPaintTripleFrameColour, kPaintSolidLine);
    }
}

void DrawStateGlyphFrame(const FrameGlyphRecord* record, const WidgetRect& box, int32_t state)
{
    // The box edges are inclusive, so the size needs 1 added: left 10 and right 19 are 10 pixels
    // wide.
    DrawFrameGlyph(SelectShortField(state, record), box.left, box.top, box.right - box.left + 1,
                   box.bottom - box.top + 1);
}

int32_t SelectFontNumber(int32_t font)
{
    // Numbers between the accepted ones fall to 0 too, so 3, 4 and 5 give 0, as negative values
    // do.
    switch (font) {
    case 1:
    case 2:
    case 6:
    case 7:
        return font;
    default:
        return 0;
    }
}
