#pragma once
// The multi-fibre badge of the tool screens (690, 490, 80 x 30): the current
// fibre of the multi-fibre trace viewer, with its core letter while
// MultiFiber function 32 is on, and the corner marks of the project entry's
// two flags (measured; power-meter data 0 present).

#include "gfx/toolkit/GTComponent.h"
#include "screens/display/ColourScheme.h"

#include <cstdint>

class CMulticoreFiber;

// The viewer's fibre and core and the project's entry for them; null (and
// the outputs unchanged) without the display task's viewer or project.
CMulticoreFiber* FindToolCurrentFibre(int32_t& fibre, int32_t& coreIndex);

// Fill LabelFill and outline ValueOutline; the number and the marks only for an
// entry of the project.
void DrawToolFibreBadge(cGTComponent& root, const ColourScheme* scheme, int32_t fibre, int32_t coreIndex,
                        CMulticoreFiber* record);
