#pragma once
// Whether the OTDR screen is handling a touch right now: its root sets it,
// the panels read it to draw their handles in the pressed colours.

#include <cstdint>

bool IsOtdrTouchActive();
void SetOtdrTouchActive(bool active);
