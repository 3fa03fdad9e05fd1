#pragma once
// Whether the menu layer is shown over the OTDR screen (1 at start). The
// OTDR root's header tab toggles it on the menu task; the display task reads
// it while laying out the trace panel. While it is 0 the menu manager hits
// no menu and its full redraw only clears the screen.

#include <cstdint>

uint8_t GetOtdrMenuShown();
void SetOtdrMenuShown(uint8_t shown);
// Flips the flag and returns the new value.
uint8_t ToggleOtdrMenuShown();
