/*
 * Gives the previews one look and one drawing surface by forwarding to the widget drawing
 * functions with the font and transparent background filled in. A caller gets the window from
 * PreviewWindow and has to test it for null, since the box and frame helpers use it untested.
 */
#include "widgets/previews/PreviewDrawing.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/paint/FrameGlyph.h"
#include "widgets/core/View.h"
#include "widgets/paint/WidgetDrawingSupport.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/paint/WidgetTextPainting.h"

namespace {

constexpr int32_t kPreviewFont = 0;
constexpr uint16_t kPreviewAscendingPart = 17;
constexpr uint16_t kPreviewDescendingPart = 14;

} // namespace

uint16_t ReadPreviewSetting(int32_t area, int32_t function, int32_t index)
{
    return GetGramShortValue(GramFunctionKey{area, function, 0, index});
}

cWMWindow* PreviewWindow()
{
    return WidgetPlaneWindow();
}

void DrawPreviewBox(cWMWindow* window, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    window->DrawRect(left, top, right, bottom, kPreviewInkColour, 0);
}

void DrawPreviewMessage(cWMWindow* window, int32_t x, int32_t y, int32_t messageId, int32_t colour)
{
    DrawMessageAt(window, x, y, messageId, colour, kTransparentColour, kPreviewFont, nullptr);
}

void DrawPreviewText(cWMWindow* window, int32_t x, int32_t y, const char* text)
{
    DrawTextAt(window, x, y, text, kPreviewInkColour, kTransparentColour, kPreviewFont, nullptr);
}

void DrawPreviewListFrame(cWMWindow* window, const WidgetRect& rect, bool outline)
{
    window->FillRect(rect.left, rect.top, rect.right, rect.bottom, kPreviewPaperColour);
    // The order matters: the paper covers everything, the band then takes rows top to top + 17,
    // the line takes row top + 18, and the outline comes last so that the band does not hide it.
    window->FillRect(rect.left, rect.top, rect.right, rect.top + kPreviewHeaderHeight - 1, kPreviewBandColour);
    window->DrawLine(rect.left, rect.top + kPreviewHeaderHeight, rect.right, rect.top + kPreviewHeaderHeight,
                     kPreviewInkColour, 0);
    if (outline) {
        DrawPreviewBox(window, rect.left, rect.top, rect.right, rect.bottom);
    }
}

void DrawPreviewSortArrow(int32_t x, int32_t y, bool ascending)
{
    DrawFrameGlyph(ascending ? kPreviewAscendingPart : kPreviewDescendingPart, x, y, 0, 0);
}

void ClearPreviewRect(TView& preview)
{
    WidgetRect rect{};
    // When the preview reports no screen rectangle, nothing is cleared.
    if (preview.GetScreenRect(&rect, nullptr) != 0) {
        ClearMenuRect(rect);
    }
}
