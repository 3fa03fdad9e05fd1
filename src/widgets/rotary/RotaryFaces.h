#pragma once
// The faces of the rotary selectors: the frame with its turn-arrow glyph, the
// label, the value text (plain, in a box, or with the digit under edit
// marked), and the heights and widths the buttons' screen rectangles are
// computed from. Everything draws on the widget plane under the caller's
// widget-drawing lock. Rectangles passed by pointer are updated as the
// buttons rely on (inset by 5, or moved below the list header).

#include "widgets/core/WidgetRect.h"
#include "widgets/core/WidgetStyle.h"
#include "widgets/paint/WidgetPaint.h"
#include "widgets/rotary/RadioButton.h"

#include <cstddef>
#include <cstdint>

// Option flags read by the faces.
inline constexpr uint32_t kRotaryFrameOutlined = 0x8;
inline constexpr uint32_t kRotaryNoFrame = 0x10;
inline constexpr uint32_t kRotaryLabelCentred = 0x20;
inline constexpr uint32_t kRotaryNoArrow = 0x40;
inline constexpr uint32_t kRotaryDeltaColours = 0x1000;

// Frame-glyph codes of the faces.
inline constexpr uint16_t kRotaryArrowGlyph = 29;
inline constexpr uint16_t kRotaryArrowActiveGlyph = 32;
inline constexpr uint16_t kRotaryPoppedArrowGlyph = 30;
inline constexpr uint16_t kRotaryPoppedArrowActiveGlyph = 31;
inline constexpr uint16_t kRotaryListHeaderGlyph = 32;
inline constexpr uint16_t kRotaryListPlusGlyph = 8;
inline constexpr uint16_t kRotaryListLeftGlyph = 15;
inline constexpr uint16_t kRotaryListRightGlyph = 16;

// The list header's height (GetPopupRowHeight) and the height of an arrow
// band, glyph 36, come with the list paint procedures.
inline constexpr auto& GetListArrowHeight = GetListMarkHeight;
// 10 + the widths of glyphs 32 and 8, plus a font-0 cell when glyph 8 has a
// size.
int32_t GetRotaryFaceExtraWidth();
// n rows of font 0 with 8 pixels between them, the header and 16 pixels,
// plus two arrow bands when asked; 16-bit arithmetic.
int16_t GetPopupListHeight(int32_t itemCount, int32_t withArrows);
// Glyph 16 near the right edge (direction 1) or glyph 15 near the left edge,
// centred on the row.
void DrawListScrollArrow(int32_t left, int32_t top, int32_t right, int32_t rowOffset, int32_t direction);

// The centred origin of the text, then PlaceRotaryValueOrigin.
uint32_t GetRotaryValueOrigin(const RadioButtonDescriptor& control, const WidgetRect& rect, const char* text,
                              int32_t font);
// A control with a label moves the value to the lower quarter line; a value
// that would pass the bottom goes one cell up, unless the control is one cell
// of font 0 high.
uint32_t PlaceRotaryValueOrigin(const RadioButtonDescriptor& control, const WidgetRect& rect, uint32_t origin);
// The value text's colour pair of the state; state 4 drops the marked index.
void GetRotaryStateColours(const RadioButtonDescriptor& control, const WidgetStyle& style, int32_t state,
                           WidgetColorPair* pair, int32_t* markedIndex);

// The frame (unless flag 0x10), the rectangle inset by 5, the turn arrow
// (unless flag 0x40) on the upper quarter line with a label, else on the
// upper third line.
void PaintRotaryFrame(const RadioButtonDescriptor& control, WidgetRect* rect, int32_t hasLabel, int32_t state,
                      int32_t popped);
// The frame and, with a label id, the label on the upper quarter line (the
// centred line with flag 0x20).
void PaintRotaryLabel(const RadioButtonDescriptor& control, const WidgetRect& rect, uint32_t labelId, int32_t state,
                      int32_t popped);
// The value text on the face in font 0 (font 1 for the large form). The text
// buffer of `size` bytes receives the text in UTF-8; the rectangle is inset
// by 5. A marked index names the digit under edit (state 3).
void PaintRotaryValue(const RadioButtonDescriptor& control, WidgetRect* rect, char* text, size_t size,
                      int32_t markedIndex, int32_t state);
void PaintRotaryValueLarge(const RadioButtonDescriptor& control, WidgetRect* rect, char* text, size_t size,
                           int32_t markedIndex, int32_t state);
// The value text of a popped editor at a point below the list header (the
// rectangle's top moves down by the header glyph's height).
void PaintPoppedValue(const RadioButtonDescriptor& control, WidgetRect* rect, const char* text, int32_t markedIndex,
                      int32_t state);
void PaintPoppedValueLarge(const RadioButtonDescriptor& control, WidgetRect* rect, const char* text,
                           int32_t markedIndex, int32_t state);
// The value of a rotary or delta button in the delta colours.
void PaintDeltaRotaryValue(const RadioButtonDescriptor& control, WidgetRect* rect, const char* text, int32_t state);
void PaintDeltaRotaryMessage(const RadioButtonDescriptor& control, const WidgetRect& rect, uint32_t messageId,
                             int32_t state);
