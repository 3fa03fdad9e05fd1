/*
 * Clears a rectangle in one layer's window, attaching the window first and detaching it afterwards
 * for layers 5 and up.
 */
#include "screens/display/ScreenPlanes.h"

#include "gfx/PlaneWindowTable.h"

void ClearLayerWindow(int32_t layer, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const bool fixedWindow = layer >= kOverlayPlane;
    if (fixedWindow) {
        AttachWindow(layer);
    }
    if (cWMWindow* window = LookupWindow(layer)) {
        window->ClearRect(left, top, right, bottom);
    }
    if (fixedWindow) {
        DetachWindow(layer);
    }
}
