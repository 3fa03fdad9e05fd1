/*
 * Holds the cursor's state and paints it on the overlay plane on request. SetPosition and
 * SetEnabled only store values and arm the countdown, so a change shows after the next Draw. The
 * service pointers are shared by the whole file and tested before each call, which lets the cursor
 * be used before they are installed.
 */
#include "screens/display/OverlayCursor.h"

#include "gfx/DrawingWindow.h"
#include "gfx/PlaneWindowTable.h"
#include "screens/display/ScreenPlanes.h"

namespace {

OverlayCursorServices overlayCursorServices;

} // namespace

void ArmOverlayCursorHighlight()
{
    if (overlayCursorServices.armHighlightTimeout != nullptr) {
        overlayCursorServices.armHighlightTimeout();
    }
}

void SetOverlayCursorServices(const OverlayCursorServices& services)
{
    overlayCursorServices = services;
}

void OverlayCursor::SetPosition(int32_t x, int32_t y)
{
    x_ = x;
    y_ = y;
    ArmOverlayCursorHighlight();
}

void OverlayCursor::SetEnabled(uint8_t on)
{
    on_ = on;
    if (on != 0) {
        ArmOverlayCursorHighlight();
    }
}

void OverlayCursor::Draw() const
{
    AttachWindow(kOverlayPlane);
    cWMWindow* const window = LookupWindow(kOverlayPlane);
    if (window == nullptr) {
        DetachWindow(kOverlayPlane);
        return;
    }
    // This wipes the full plane, including an overlay info box, so the box has to be drawn after
    // the cursor. It also removes the old arrowheads when the cursor is off.
    window->ClearRect(0, 0, 799, 599);
    const bool drawn = on_ != 0;
    if (drawn) {
        const bool dark = overlayCursorServices.displayColourSetting != nullptr &&
                          overlayCursorServices.displayColourSetting() == 3;
        const int32_t colour = dark ? kDarkColour : kColour;
        const int32_t x = x_;
        const int32_t y = y_;
        // Each pass adds one line to each half of both arrowheads. With x 100, the left one runs
        // from column 80 at y + 12 out to 73 at y + 19 and back to 80 at y + 27; the right one
        // mirrors it out to 127.
        for (int32_t i = 0; i < 8; ++i) {
            window->DrawLine(x - 20 - i, y + 12 + i, x - 20, y + 12 + i, colour, 0);
            window->DrawLine(x - 27 + i, y + 20 + i, x - 20, y + 20 + i, colour, 0);
            window->DrawLine(x + 20, y + 12 + i, x + 20 + i, y + 12 + i, colour, 0);
            window->DrawLine(x + 20, y + 20 + i, x + 27 - i, y + 20 + i, colour, 0);
        }
    }
    DetachWindow(kOverlayPlane);
    // The signal follows the detach and is sent only when arrowheads were drawn.
    if (drawn && overlayCursorServices.signalWindowTask != nullptr) {
        overlayCursorServices.signalWindowTask();
    }
}

OverlayCursor& GetOverlayCursor()
{
    static OverlayCursor cursor;
    return cursor;
}
