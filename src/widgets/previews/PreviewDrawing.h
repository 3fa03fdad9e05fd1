#pragma once
// What the report and file previews draw with: the settings they read (a
// refused read counts as 0), boxes, icon texts (message texts that are image
// escapes), plain texts, the list header band and the sort arrows, all on the
// widget plane in font 0 without background. Under the caller's
// widget-drawing lock.

#include "gfx/DisplaySurfaces.h"
#include "widgets/core/WidgetRect.h"

#include <cstdint>

class cWMWindow;
class TView;

inline constexpr int32_t kPreviewPaperColour = kPaletteWhite;
inline constexpr int32_t kPreviewBandColour = kPaletteLightGrey;
inline constexpr int32_t kPreviewInkColour = kPaletteBlack;
inline constexpr int32_t kPreviewHeaderHeight = 18;

// The 16-bit setting of (area, function, index); the index is the word the
// area grams read.
uint16_t ReadPreviewSetting(int32_t area, int32_t function, int32_t index = 0);

// The preview's drawing surface: the widget plane's window (null draws nothing).
cWMWindow* PreviewWindow();
void DrawPreviewBox(cWMWindow* window, int32_t left, int32_t top, int32_t right, int32_t bottom);
void DrawPreviewMessage(cWMWindow* window, int32_t x, int32_t y, int32_t messageId,
                        int32_t colour = kPreviewInkColour);
void DrawPreviewText(cWMWindow* window, int32_t x, int32_t y, const char* text);
// Fills the rectangle with the paper colour, an 18-pixel header band in the
// band colour with a line below it, and with `outline` the rectangle's outline.
void DrawPreviewListFrame(cWMWindow* window, const WidgetRect& rect, bool outline);
// The ascending (part 17) or descending (part 14) sort arrow at (x, y).
void DrawPreviewSortArrow(int32_t x, int32_t y, bool ascending);
// Clears the preview's screen rectangle on the widget plane.
void ClearPreviewRect(TView& preview);
