#pragma once
// The paint routines of the dialog views, the alerts and the error panel: a
// dialog's frame with title, close glyph and rows of page tabs, its guide
// strip, the hit test of the tab rows, an alert's frame, message and two
// buttons, and the error panel with its severity title bar and icon. They
// draw on the widget plane from the view's descriptor, under the caller's
// widget-drawing lock, and keep no state.

#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRect.h"
#include "widgets/dialogs/DialogRecords.h"

#include <array>
#include <cstdint>

class TView;

inline constexpr int32_t kDialogTitleHeight = 24;
inline constexpr int32_t kAlertTitleHeight = 25;
inline constexpr int32_t kDialogTabRowHeight = 23;
inline constexpr int32_t kDialogGuideStripHeight = 21;
inline constexpr int32_t kDialogGuideStripInset = 10;
// The frame glyph of the close box.
inline constexpr uint16_t kDialogCloseGlyph = 18;

// The two lines under a title bar, from left + 7 to right - 7: colour 172 at
// top + 23, colour 86 at top + 24.
void DrawTitleBarLines(const WidgetRect& rect);
// The close glyph 5 pixels in from the top-right corner; its left edge (and
// height) before drawing.
int32_t GetCloseGlyphLeft(const WidgetRect& rect, int32_t* height);
void DrawCloseGlyph(const WidgetRect& rect);

// The tab labels of a dialog as the frame painter collects them: pages from
// the first while they have a tab id, each id once; the current tab is that of
// the current page (-1 when it has none among them).
struct DialogTabLabels {
    std::array<uint32_t, kDialogMaxTabs> ids{};
    int32_t count = 0;
    int32_t current = -1;
};
DialogTabLabels CollectDialogTabLabels(const DialogDescriptor& descriptor);

// The index of the page shown: the current page byte, or 0 when it is not
// below the page count (or there is no byte).
uint32_t GetShownDialogPageIndex(const DialogDescriptor& descriptor);

// Rows of tabs: ceil(tabs / tabs per row) when the tabs per row is non-zero
// and below the tab count, else 1; 0 without tabs.
int32_t GetDialogTabRows(const DialogDescriptor& descriptor, int32_t tabCount);
// Tabs in one row (the tabs per row, or all tabs in one row).
int32_t GetDialogTabsInRow(const DialogDescriptor& descriptor, int32_t tabCount);

void PaintDialogFrameWithTabs(const DialogDescriptor& descriptor, const WidgetRect& rect, uint32_t titleId,
                              int32_t state);
// The guide strip with the guide text scrolled `offset` pixels.
void PaintDialogGuideStrip(const DialogDescriptor& descriptor, const WidgetRect& rect, int32_t hasTabs,
                           int32_t tabCount, uint32_t guideId, int32_t unused, int32_t offset);
// The rectangle of the guide strip.
WidgetRect GetDialogGuideStripRect(const DialogDescriptor& descriptor, const WidgetRect& rect, int32_t hasTabs,
                                   int32_t tabCount);
// The tab under the packed point, or -1.
int32_t HitTestTabRow(const DialogDescriptor& descriptor, const WidgetRect& rect, uint32_t point, int32_t tabCount);

void PaintAlertFrame(const AlertDescriptor& descriptor);
// The focused button (0 the first, else the second) in state 3, the other in 0.
void PaintAlertButtons(const AlertDescriptor& descriptor, int32_t focusedButton);
// The frame with a fetched text centred in it (below the message when the
// alert has one).
void PaintAlertMessage(const AlertDescriptor& descriptor, const char* text);

// Error severities: 0 critical, 1 error, 2 warning, any other information.
struct ErrorSeverityLook {
    const char* title;
    WidgetSchemeColour titleFill;
    int32_t imageId;
};
ErrorSeverityLook GetErrorSeverityLook(int32_t severity);
void PaintErrorPanel(const DialogDescriptor& descriptor, const WidgetRect& rect, int32_t severity,
                     int32_t titleColour);

// Clears the view's first screen rectangle on the widget plane.
void EraseFirstScreenRect(TView& view);
