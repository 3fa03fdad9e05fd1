#pragma once
// The faces of the box radio button: one box per item in the soft-key column
// (or, without option bit 0, in a row of 120-pixel columns), a title box
// above them, and for type code 8 a panel with curved corners behind the
// boxes and a curved outline around the selected one. Paints on the widget
// plane under the caller's widget-drawing lock.

#include "widgets/core/WidgetRect.h"
#include "widgets/rotary/RadioButton.h"

#include <cstdint>

// Option bit 0: the boxes stand in the soft-key column.
inline constexpr uint32_t kBoxColumnLayout = 0x1;
inline constexpr uint8_t kBoxPanelType = 8;
// Width of a box of the row layout.
inline constexpr int32_t kBoxRowColumnWidth = 120;

// The item's box: its band of the soft-key column (from the first band
// boundary not above the control's top), or its 120-pixel column. False for
// an item past the last band or past the screen's right edge.
bool GetBoxItemRect(const RadioButtonDescriptor& control, const WidgetRect& rect, int32_t index, WidgetRect* item);
// Whether the enable mask (the event mask's soft-key bits) has the bit of
// the item: bit r - 1 + index for the soft-key row r of the top-left corner.
bool IsBoxItemBandEnabled(const RadioButtonDescriptor& control, const WidgetRect& rect, int32_t index);
// (left, top - 40, left + 119, top - 1).
WidgetRect GetBoxTitleRect(const WidgetRect& rect);
void PaintBoxTitle(const RadioButtonDescriptor& control, const WidgetRect& rect, uint32_t titleId, int32_t state);
// The mark glyph (the part code of state 3, 98 without part codes) over the
// item's box.
void PaintBoxItemMark(const RadioButtonDescriptor& control, const WidgetRect& rect, int32_t index);
// Face and texts of one item.
void PaintBoxItem(const RadioButtonDescriptor& control, const WidgetRect& rect, int32_t index, int32_t state);
// Title, panel (type 8), items, separators, and unless the state is 2 the
// outline of the selected item's band.
void PaintBoxRadioButton(const RadioButtonDescriptor& control, const WidgetRect& rect, int32_t selectedIndex,
                         int32_t state);
// The answer hook of a touch confirmation panel for the answer 0.
void DoNothingHook(TView* control, uint32_t word);
