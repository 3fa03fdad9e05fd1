#pragma once
// What the paint routines read of the toolkit's display set-up: the plane
// windows widgets draw into, the colour of a scheme colour index and the style
// of a control type.
//
// Stand-in until the toolkit's display set-up (colour schemes, the drawing
// lock, the window references it holds) lands: scheme 0 only, and the windows
// are looked up without taking a reference.

#include "widgets/WidgetStyle.h"

#include <cstdint>

class cWMWindow;

// The widget plane (layer 7) has two ids of the same value; the background
// plane is the first off-screen window. -1 before the screen start-up.
int32_t GetWidgetPlaneId();
int32_t GetWidgetPlaneSecondId();
int32_t GetBackgroundPlaneId();

// The drawing window of the widget plane (either id) or of the background
// plane; null for any other id or before the screen start-up.
cWMWindow* GetWidgetPlaneWindow(int32_t planeId);

// The palette index of a scheme colour index (0 to 25 and 100 to 104); 0 for
// any other index.
uint32_t GetSchemeColor(int32_t index);

// The style record of a control type code (its low byte); null for a type
// without style.
const WidgetStyle* GetWidgetStyle(uint32_t typeCode);
