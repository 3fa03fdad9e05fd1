#pragma once
// The toolkit's boxes, drawn from scheme colours on the widget plane: the
// bevelled box and its sunken, raised and tab forms, the list box, the
// button and step outlines and the label plate. Rectangles come as two packed
// corners (left | top << 16, right | bottom << 16), edges inclusive. The
// plane argument is kept for the callers; it is always the widget plane.
// Called under the widget-drawing lock.

#include <cstdint>

// Fills the rectangle with the palette colour, then a two-pixel bevel: left
// and top edges in scheme colour 22, right and bottom in 23, twice.
void DrawBevelBox(int32_t plane, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t fill);
// Bevel box filled with scheme colour 2.
void DrawSunkenBox(int32_t plane, uint32_t topLeft, uint32_t bottomRight);
// Bevel box filled with scheme colour 4 in state 2, 3 otherwise.
void DrawRaisedBox(int32_t plane, int32_t state, uint32_t topLeft, uint32_t bottomRight);
// Bevel box filled with scheme colour 6 (kind 3), 7 (kind 2) or 5; every kind
// but 3 ends 3 pixels above the rectangle's bottom.
void DrawTabBevel(int32_t plane, int32_t kind, uint32_t topLeft, uint32_t bottomRight);
// Filled with scheme colour 8 (9 in state 2), outlined in scheme colour 22.
void DrawListBox(int32_t plane, int32_t state, uint32_t topLeft, uint32_t bottomRight);
// Focused (state 3): two outlines in scheme colour 101 first; then outlines
// in colours 129 and 86, 5 pixels short of the right edge.
void DrawButtonBox(int32_t plane, int32_t state, uint32_t topLeft, uint32_t bottomRight);
// Focused: two outlines in scheme colour 101; then a line in colour 86 along
// the bottom, 5 pixels short of the right edge.
void DrawStepBox(int32_t plane, int32_t state, uint32_t topLeft, uint32_t bottomRight);
// Filled with scheme colour 100, the rectangle inset by 3 with scheme
// colour 0.
void DrawLabelPlate(int32_t plane, int32_t state, uint32_t topLeft, uint32_t bottomRight);
