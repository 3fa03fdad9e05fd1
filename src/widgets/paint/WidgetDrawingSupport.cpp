/*
 * Turns texts, rectangles and drawing states into what a painter needs before it draws: bounded
 * copies, packed origins, colour pairs, glyph codes and text attributes. Measuring and message
 * loading are passed on to the window manager. Centring builds on them: a message is first loaded
 * into a local buffer and then placed like any other text. Results written through pointers, such
 * as colour pairs and attributes, go to storage the caller provides.
 */
#include "widgets/paint/WidgetDrawingSupport.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/WindowManager.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/messages/MessageTextRegistry.h"
#include "widgets/core/WidgetDisplay.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace {

constexpr std::array<uint16_t, 5> kDrawingDefaultGlyphCodes = {97, 67, 56, 77, 78};
constexpr uint16_t kDrawingOutOfRangeGlyphCode = 97;
constexpr int32_t kDrawingItalicBands = 5;

} // namespace

size_t CopyWidgetText(char* destination, size_t size, const char* source)
{
    if (destination == nullptr || size == 0) {
        return 0;
    }
    // The cut position is computed in int32_t, so a larger size is clamped first. The terminator
    // is written at the returned length, which therefore has to stay below this limit.
    const auto limit = static_cast<int32_t>(std::min<size_t>(size, INT32_MAX));
    const auto length = static_cast<size_t>(lumidoc::messages::FindUtf8CutPosition(source, limit));
    // An empty result skips memcpy, which must not be given a null source even for zero bytes.
    if (length > 0) {
        std::memcpy(destination, source, length);
    }
    destination[length] = '\0';
    return length;
}

// The return value is a constant 0 and says nothing about the measurement; the sizes come back
// through the pointers.
int32_t MeasureTextSize(const char* text, int32_t* width, int32_t* height, int32_t font)
{
    GetWindowManager()->MeasureText(text, font, width, height);
    return 0;
}

int32_t MeasureMessageText(int32_t messageId, int32_t* width, int32_t* height, int32_t font)
{
    GetWindowManager()->MeasureMessageText(messageId, font, width, height);
    return 0;
}

int32_t LoadMessageText(int32_t messageId, char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) {
        return -1;
    }
    // A buffer larger than 768 bytes is still filled only up to 768, the same size
    // GetCentredMessageOrigin reserves.
    const size_t limit = std::min(size, kWidgetTextBytes);
    return GetWindowManager()->GetMessageText(messageId, buffer, static_cast<int32_t>(limit));
}

uint32_t GetCentredTextOrigin(const WidgetRect& rect, const char* text, int32_t font)
{
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    int32_t textWidth = 0;
    int32_t textHeight = 0;
    MeasureTextSize(text, &textWidth, &textHeight, font);
    // With left 50, width 40 and a text 80 wide, x is 50 - 20 = 30. With left 10 it would be -10
    // and becomes 0.
    int32_t x = rect.left + (width - textWidth) / 2;
    if (x < 0) {
        x = 0;
    }
    int32_t y = rect.top + (height - textHeight) / 2;
    if (y < 0) {
        y = 0;
    } else if (y < rect.top) {
        // With top 20, height 10 and a text 16 high, y comes out as 17 and is moved down to 20.
        y = rect.top;
    }
    return PackPoint(x, y);
}

uint32_t GetCentredMessageOrigin(const WidgetRect& rect, int32_t messageId, int32_t font)
{
    // The buffer starts zeroed, so a load that writes nothing leaves an empty text to be centred.
    std::array<char, kWidgetTextBytes> text{};
    LoadMessageText(messageId, text.data(), text.size());
    return GetCentredTextOrigin(rect, text.data(), font);
}

// Takes 10 from the width and 4 from the height. Smaller rectangles come out with their edges
// crossed, since nothing is clamped.
WidgetRect InsetRectForText(const WidgetRect& rect)
{
    return {static_cast<int16_t>(rect.left + 5), static_cast<int16_t>(rect.top + 1),
            static_cast<int16_t>(rect.right - 5), static_cast<int16_t>(rect.bottom - 3)};
}

WidgetRect InsetRectBy5(const WidgetRect& rect)
{
    return {static_cast<int16_t>(rect.left + 5), static_cast<int16_t>(rect.top + 5),
            static_cast<int16_t>(rect.right - 5), static_cast<int16_t>(rect.bottom - 5)};
}

void GetStateColours(const WidgetStyle& style, int32_t state, WidgetColorPair* pairA, WidgetColorPair* pairB)
{
    if (state == 2) {
        *pairA = style.GetColorPair(2);
        *pairB = style.GetColorPair(2);
        // The foreground stays that of state 2, so text in this pair lies on whatever is already
        // painted there.
        pairB->background = kTransparentColour;
    } else if (state == 4) {
        *pairA = style.GetColorPair(4);
        *pairB = style.GetColorPair(4);
    } else {
        *pairA = style.GetColorPair(0);
        *pairB = style.GetColorPair(1);
    }
}

uint16_t SelectShortField(int32_t state, const FrameGlyphRecord* record)
{
    // This one check guards both arrays, so the record and the default table must keep the same
    // length. It comes before the record is looked at: state -1 gives 97 even with a record.
    if (state < 0 || state >= static_cast<int32_t>(kDrawingDefaultGlyphCodes.size())) {
        return kDrawingOutOfRangeGlyphCode;
    }
    const auto index = static_cast<size_t>(state);
    return record != nullptr ? record->codes[index] : kDrawingDefaultGlyphCodes[index];
}

TextAttributes* MakeTextAttributes(TextAttributes* out, uint16_t textColour, const TextStyle* style)
{
    // Reset has to come first, because it would undo the effects set below; without a style, the
    // italic setting is whatever it leaves.
    out->Reset();
    const int32_t shadow = textColour != kPaletteBlack ? kPaletteDarkGrey : kPaletteWhite;
    out->effects.shadowColour = shadow;
    if (style != nullptr) {
        // A style without the shadow flag switches the shadow colour off, while a null style keeps
        // it. The font and alignment of the style are not read here.
        out->effects.shadowColour = style->shadowFlag == 1 ? shadow : kTransparentColour;
        out->effects.italicBands = style->italicFlag == 1 ? kDrawingItalicBands : 0;
    }
    out->effects.shadowDx = 0;
    out->effects.shadowDy = 0;
    return out;
}

void ClearMenuRect(const WidgetRect& rect)
{
    if (rect.left == rect.right || rect.top == rect.bottom) {
        return;
    }
    cWMWindow* const window = GetWidgetPlaneWindow(GetWidgetPlaneId());
    // Without a plane window nothing is cleared, and the caller is not told.
    if (window != nullptr) {
        window->ClearRect(rect.left, rect.top, rect.right, rect.bottom);
    }
}

int32_t PrepareBoxText(const char* source, char* destination, size_t size, const WidgetRect&, int32_t, int32_t)
{
    CopyWidgetText(destination, size, source);
    return 1;
}

// The converters' own dispatch by kind sends the kinds 4, 5 and 6 to their
// double-byte converters and every other kind to its table.
int32_t LocalTextToUtf8ByLanguage(const char* text, char* out, size_t size)
{
    // A null text is answered here, provided the buffer has room for the terminator, so the
    // converter is not called for it.
    if (out != nullptr && size != 0 && text == nullptr) {
        out[0] = '\0';
        return 0;
    }
    using namespace lumidoc::messages;
    // The kind is asked for at each call and not stored, so both directions follow the current
    // setting.
    return ConvertLocalTextToUtf8(GetTextCodePageKind(), text, out, size);
}

int32_t Utf8ToLocalTextByLanguage(const char* text, char* out, size_t size)
{
    if (out != nullptr && size != 0 && text == nullptr) {
        out[0] = '\0';
        return 0;
    }
    using namespace lumidoc::messages;
    return ConvertUtf8ToLocalText(GetTextCodePageKind(), text, out, size);
}
