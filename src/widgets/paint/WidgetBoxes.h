#pragma once
// The toolkit's boxes, drawn from scheme colours on the widget plane: the
// bevelled box and its sunken, raised and tab forms, the list box, the
// button and step outlines and the label plate. Rectangles come as two packed
// corners (left | top << 16, right | bottom << 16), edges inclusive. The
// plane argument is kept for the callers; it is always the widget plane.
// Called under the widget-drawing lock.

#include <cstdint>

// Fills the rectangle with the palette colour, then a two-pixel bevel: left
// and top edges in the scheme's LightEdge, right and bottom in DarkEdge, twice.
void DrawBevelBox(int32_t plane, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t fill);
// Bevel box filled with SunkenFill.
void DrawSunkenBox(int32_t plane, uint32_t topLeft, uint32_t bottomRight);
// Bevel box filled with RaisedSelectedFill in state 2, RaisedFill otherwise.
void DrawRaisedBox(int32_t plane, int32_t state, uint32_t topLeft, uint32_t bottomRight);
// Bevel box filled with CurrentTabFill (kind 3), SelectedTabFill (kind 2) or
// TabFill; every kind but 3 ends 3 pixels above the rectangle's bottom.
void DrawTabBevel(int32_t plane, int32_t kind, uint32_t topLeft, uint32_t bottomRight);
// Filled with ListFill (ListSelectedFill in state 2), outlined in LightEdge.
void DrawListBox(int32_t plane, int32_t state, uint32_t topLeft, uint32_t bottomRight);
// Focused (state 3): two outlines in FocusOutline first; then outlines in
// colours 129 and 86, 5 pixels short of the right edge.
void DrawButtonBox(int32_t plane, int32_t state, uint32_t topLeft, uint32_t bottomRight);
// Focused: two outlines in FocusOutline; then a line in colour 86 along the
// bottom, 5 pixels short of the right edge.
void DrawStepBox(int32_t plane, int32_t state, uint32_t topLeft, uint32_t bottomRight);
// Filled with PlateRim, the rectangle inset by 3 with PlateFill.
void DrawLabelPlate(int32_t plane, int32_t state, uint32_t topLeft, uint32_t bottomRight);
