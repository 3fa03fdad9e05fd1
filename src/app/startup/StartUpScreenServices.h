#pragma once
// Installs the screen layer's services (display semaphore, analysis event
// queries, system manager tests, analysis container, the fibre-group switch
// and the project menu's select keys).

#include <cstdint>

void InstallScreenServices();

// The multi-fibre screen's group switch: loads the next (+1) or previous (-1)
// fibre-group project while the screen's busy flag holds off its drawing.
void SwitchMultiFiberGroupProject(int32_t direction);
