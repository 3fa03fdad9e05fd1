#pragma once
// Plain functions between the widget paint routines and the window manager:
// measuring texts, centring, fixed insets, the colour pairs of a drawing
// state, the default frame-glyph codes, the text attributes the paint routines
// start from, clearing the widget plane, and the conversion between UTF-8 and
// the local character code of the display language. No state of their own;
// called under the widget-drawing lock.

#include "gfx/TextAttributes.h"
#include "widgets/core/WidgetRect.h"
#include "widgets/core/WidgetStyle.h"

#include <cstddef>
#include <cstdint>

// Every text these functions copy fits a buffer of this size.
inline constexpr size_t kWidgetTextBytes = 768;

// The four-word style of the widget paint routines.
struct TextStyle {
    uint32_t font;       // its low 16 bits are used
    uint32_t alignment;  // 0 right, 1 centred, 2 left
    uint32_t shadowFlag; // 1 gives the text a shadow colour
    uint32_t italicFlag; // 1 italic in 5 bands
};
static_assert(sizeof(TextStyle) == 16);
inline constexpr uint32_t kTextAlignRight = 0;
inline constexpr uint32_t kTextAlignCentre = 1;
inline constexpr uint32_t kTextAlignLeft = 2;
inline constexpr TextStyle kDefaultTextStyle = {0, kTextAlignCentre, 0, 0};

// One frame-glyph code per drawing state 0 to 4.
struct FrameGlyphRecord {
    uint16_t codes[5];
};

// Copies the text into a buffer of `size` bytes, cut before a character that
// does not fit whole and terminated; the bytes copied. A null text gives "".
size_t CopyWidgetText(char* destination, size_t size, const char* source);

int32_t MeasureTextSize(const char* text, int32_t* width, int32_t* height, int32_t font);
int32_t MeasureMessageText(int32_t messageId, int32_t* width, int32_t* height, int32_t font);
// The message text into the buffer (at most min(size, 768) bytes with the
// terminator); the window manager's result.
int32_t LoadMessageText(int32_t messageId, char* buffer, size_t size);

// The packed origin that centres the text in the rectangle: a text wider than
// the rectangle starts left of it (never left of x 0), a taller one at its top.
uint32_t GetCentredTextOrigin(const WidgetRect& rect, const char* text, int32_t font);
uint32_t GetCentredMessageOrigin(const WidgetRect& rect, int32_t messageId, int32_t font);

// (left + 5, top + 1, right - 5, bottom - 3).
WidgetRect InsetRectForText(const WidgetRect& rect);
// (left + 5, top + 5, right - 5, bottom - 5).
WidgetRect InsetRectBy5(const WidgetRect& rect);

// State 2: its pair, and the same with a transparent background; state 4: its
// pair twice; any other state: the normal pair and the pair of state 1.
void GetStateColours(const WidgetStyle& style, int32_t state, WidgetColorPair* pairA, WidgetColorPair* pairB);

// The record's frame-glyph code of the state, or the state's default code
// (97, 67, 56, 77, 78) without one; 97 for a state outside 0 to 4.
uint16_t SelectShortField(int32_t state, const FrameGlyphRecord* record);

// The attributes for a text colour and an optional style; returns `out`.
TextAttributes* MakeTextAttributes(TextAttributes* out, uint16_t textColour, const TextStyle* style);

// Clears the rectangle on the widget plane (transparent), unless it has no
// width or no height.
void ClearMenuRect(const WidgetRect& rect);

// The hook of the boxed text painter: copies the text unchanged, cut to the
// destination's size and terminated; 1.
int32_t PrepareBoxText(const char* source, char* destination, size_t size, const WidgetRect& rect, int32_t font,
                       int32_t unused);

// Conversions by the current character-code kind; bounded by `size`, cut on a
// character boundary and terminated. An absent text gives the empty text.
int32_t LocalTextToUtf8ByLanguage(const char* text, char* out, size_t size);
int32_t Utf8ToLocalTextByLanguage(const char* text, char* out, size_t size);
