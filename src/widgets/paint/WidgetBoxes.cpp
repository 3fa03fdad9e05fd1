/*
 * Draws box shapes as filled rectangles with lines laid over them, in an order that decides which
 * colour wins where they overlap. The sunken, raised and tab boxes differ just in fill and bottom
 * edge and share one path through DrawBevelBoxAt to DrawBevelBox; the others fetch the window,
 * unpack the corners and draw for themselves. Without a widget-plane window the drawing functions
 * return and paint nothing.
 */
#include "widgets/paint/WidgetBoxes.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRect.h"

namespace {

// Converts the scheme colour to the signed type that the window's drawing calls are given here.
int32_t BoxScheme(WidgetSchemeColour colour)
{
    return static_cast<int32_t>(GetSchemeColor(colour));
}

// Two outlines in the focus colour, the second one pixel inside the first.
void DrawBoxFocusPair(cWMWindow* window, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const int32_t focus = BoxScheme(WidgetSchemeColour::FocusOutline);
    window->DrawRect(left, top, right, bottom, focus, 0);
    window->DrawRect(left + 1, top + 1, right - 1, bottom - 1, focus, 0);
}

void DrawBevelBoxAt(int32_t plane, uint32_t topLeft, uint32_t bottomRight, int32_t bottomCut,
                    WidgetSchemeColour fill)
{
    const WidgetRect rect = RectFromCorners(topLeft, bottomRight);
    // The cut shortens the box from below without moving its top: bottom 30 with a cut of 3 puts
    // the lower bevel at 27.
    DrawBevelBox(plane, rect.left, rect.top, rect.right, rect.bottom - bottomCut, GetSchemeColor(fill));
}

} // namespace

void DrawBevelBox(int32_t, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t fill)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr) {
        return;
    }
    // The fill covers the whole rectangle, edges included, so it must come before the bevel lines
    // or it would erase them.
    window->FillRect(left, top, right, bottom, static_cast<int32_t>(fill));
    const int32_t light = BoxScheme(WidgetSchemeColour::LightEdge);
    const int32_t dark = BoxScheme(WidgetSchemeColour::DarkEdge);
    // Inset 0 draws the outer ring and inset 1 the ring inside it. In each ring the dark lines
    // come after the light ones and share the top-right and bottom-left corner pixels with them,
    // so those corners end up dark.
    for (int32_t inset = 0; inset < 2; ++inset) {
        const int32_t l = left + inset;
        const int32_t t = top + inset;
        const int32_t r = right - inset;
        const int32_t b = bottom - inset;
        window->DrawLine(l, t, l, b, light, 0);
        window->DrawLine(l, t, r, t, light, 0);
        window->DrawLine(r, t, r, b, dark, 0);
        window->DrawLine(l, b, r, b, dark, 0);
    }
}

void DrawSunkenBox(int32_t plane, uint32_t topLeft, uint32_t bottomRight)
{
    DrawBevelBoxAt(plane, topLeft, bottomRight, 0, WidgetSchemeColour::SunkenFill);
}

void DrawRaisedBox(int32_t plane, int32_t state, uint32_t topLeft, uint32_t bottomRight)
{
    DrawBevelBoxAt(plane, topLeft, bottomRight, 0,
                   state == 2 ? WidgetSchemeColour::RaisedSelectedFill : WidgetSchemeColour::RaisedFill);
}

void DrawTabBevel(int32_t plane, int32_t kind, uint32_t topLeft, uint32_t bottomRight)
{
    // Any kind other than 2 or 3 gets the plain tab fill, so unknown values still draw a tab.
    const WidgetSchemeColour fill = kind == 3   ? WidgetSchemeColour::CurrentTabFill
                                    : kind == 2 ? WidgetSchemeColour::SelectedTabFill
                                                : WidgetSchemeColour::TabFill;
    DrawBevelBoxAt(plane, topLeft, bottomRight, kind == 3 ? 0 : 3, fill);
}

void DrawListBox(int32_t, int32_t state, uint32_t topLeft, uint32_t bottomRight)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr) {
        return;
    }
    // The binding goes by the order in which WidgetRect declares its members, not by their names;
    // reordering that struct would silently swap edges here and in the functions below.
    const auto [left, top, right, bottom] = RectFromCorners(topLeft, bottomRight);
    const WidgetSchemeColour fill = state == 2 ? WidgetSchemeColour::ListSelectedFill : WidgetSchemeColour::ListFill;
    window->FillRect(left, top, right, bottom, BoxScheme(fill));
    // Drawn after the fill, on its outermost pixels, so the outline takes no room beyond the
    // rectangle.
    window->DrawRect(left, top, right, bottom, BoxScheme(WidgetSchemeColour::LightEdge), 0);
}

void DrawButtonBox(int32_t, int32_t state, uint32_t topLeft, uint32_t bottomRight)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr) {
        return;
    }
    const auto [left, top, right, bottom] = RectFromCorners(topLeft, bottomRight);
    // The focus pair nests inside the two grey outlines without overlap. With right at 100 the
    // right edges fall at 95 and 94 for the greys and at 93 and 92 for the focus. Other states
    // draw just the greys.
    if (state == 3) {
        DrawBoxFocusPair(window, left + 2, top + 2, right - 7, bottom - 2);
    }
    window->DrawRect(left + 1, top + 1, right - 6, bottom - 1, kPaletteGrey, 0);
    window->DrawRect(left, top, right - 5, bottom, kPaletteDarkGrey, 0);
}

void DrawStepBox(int32_t, int32_t state, uint32_t topLeft, uint32_t bottomRight)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr) {
        return;
    }
    const auto [left, top, right, bottom] = RectFromCorners(topLeft, bottomRight);
    if (state == 3) {
        // The pair's lower edges lie at bottom - 2 and bottom - 3, which leaves the row at bottom
        // - 1 free between the focus and the line below.
        DrawBoxFocusPair(window, left, top, right - 5, bottom - 2);
    }
    window->DrawLine(left, bottom, right - 5, bottom, kPaletteDarkGrey, 0);
}

void DrawLabelPlate(int32_t, int32_t, uint32_t topLeft, uint32_t bottomRight)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr) {
        return;
    }
    const auto [left, top, right, bottom] = RectFromCorners(topLeft, bottomRight);
    window->FillRect(left, top, right, bottom, BoxScheme(WidgetSchemeColour::PlateRim));
    // Painting the smaller rectangle over the first leaves a rim three pixels wide: for left 0 and
    // right 19 the inner fill covers columns 3 to 16.
    window->FillRect(left + 3, top + 3, right - 3, bottom - 3, BoxScheme(WidgetSchemeColour::PlateFill));
}
