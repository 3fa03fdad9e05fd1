#pragma once
// The widgets' text painters over a plane's drawing window: a text in a box
// with its lines centred, a message text in a box, a text at a point, the
// same with a TextStyle, a text with one marked character (the cursor digit of
// numeric editing), a ticker text scrolling through a box and the error
// dialog's body lines. Colours are palette indexes; 255 means none. The
// marked-character painters take local-code texts and convert them to UTF-8;
// the others draw their text unchanged. Called under the widget-drawing lock.

#include "gfx/TextAttributes.h"
#include "widgets/core/WidgetRect.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <cstdint>

class cWMWindow;

// Skip flags of the marked-character painters.
inline constexpr int32_t kMarkSkipDecimalPoint = 1; // a "." after a character belongs to its step
inline constexpr int32_t kMarkSkipExponent = 2;     // so does an "E+" or "E-"

// Each line (split at new-lines, leading and trailing blanks dropped) centred
// on its own width; with a background colour the text's box is filled first
// and outlined in the text colour last. Nothing for an absent or empty text.
void DrawTextInBox(cWMWindow* window, const WidgetRect& box, const char* text, int32_t colour, int32_t background,
                   int32_t font, const TextAttributes* attributes);
void DrawMessageInBox(cWMWindow* window, const WidgetRect& box, int32_t messageId, int32_t colour,
                      int32_t background, int32_t font, const TextAttributes* attributes);
void DrawTextAt(cWMWindow* window, int32_t x, int32_t y, const char* text, int32_t colour, int32_t background,
                int32_t font, const TextAttributes* attributes);
void DrawMessageAt(cWMWindow* window, int32_t x, int32_t y, int32_t messageId, int32_t colour, int32_t background,
                   int32_t font, const TextAttributes* attributes);
// Right alignment narrows the box to the text's width + 10 from its right
// edge, left alignment from its left edge; then as DrawTextInBox in the
// style's font.
void DrawStyledTextInBox(cWMWindow* window, const WidgetRect& box, const char* text, int32_t colour,
                         int32_t background, const TextStyle* style);
void DrawStyledMessageInBox(cWMWindow* window, const WidgetRect& box, int32_t messageId, int32_t colour,
                            int32_t background, const TextStyle* style);

// The byte offset of the marked character `index` steps into the text under
// the skip flags; -1 when it runs past 254 bytes.
int32_t FindMarkedCharacterOffset(const char* text, int32_t index, int32_t skipFlags);
// On the widget plane at the packed top-left point: the whole text, then the
// marked character in the background colour on the marked background. 0, or
// -1 without drawing when the index runs past 254 bytes.
int32_t DrawTextWithMarkedCharacter(uint32_t topLeft, const char* text, int32_t index, int32_t colour,
                                    int32_t background, int32_t markedBackground, int32_t skipFlags, int32_t font);
inline constexpr auto& DrawTextWithCursor = DrawTextWithMarkedCharacter;
// The boxed form: outlined text box, filled with the highlight colour when
// one is given, the marked character in the highlight colour on the text
// colour. 0, or -1 without drawing.
int32_t DrawTextBoxWithMarkedCharacter(cWMWindow* window, const WidgetRect& box, const char* text, int32_t index,
                                       int32_t colour, int32_t highlight, int32_t skipFlags, const TextStyle* style);

// One frame of a text scrolled `offset` pixels into the box on the plane: a
// text narrower than the box enters again from its right edge, a wider one
// follows itself after a gap of 30 pixels.
void DrawTickerText(int32_t planeId, const WidgetRect& box, const char* text, int32_t colour, int32_t background,
                    int32_t font, int32_t offset, const TextAttributes* attributes);
void DrawTickerMessage(int32_t planeId, const WidgetRect& box, int32_t messageId, int32_t colour,
                       int32_t background, int32_t font, int32_t offset, const TextAttributes* attributes);

// An error dialog's body line at left + 16, centred vertically when the
// centre flag is set, else at the top; nothing for an empty rectangle.
void DrawErrorBodyText(int32_t unused, const WidgetRect& box, const char* text, int32_t colour, int32_t unusedToo,
                       int32_t centre);
void DrawErrorBodyMessage(int32_t unused, const WidgetRect& box, int32_t messageId, int32_t colour,
                          int32_t unusedToo, int32_t centre);

// Clears the rectangle on the widget plane through its second id.
void EraseWidgetRectAlt(const WidgetRect& box);
// The rectangle and the two inside it, outlined in colour 95.
void DrawTripleFrame(const WidgetRect& box);
// The frame glyph of the state (SelectShortField) over the rectangle.
void DrawStateGlyphFrame(const FrameGlyphRecord* record, const WidgetRect& box, int32_t state);
// 1, 2, 6 and 7 unchanged, 0 for any other font number.
int32_t SelectFontNumber(int32_t font);
