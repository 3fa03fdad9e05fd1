#pragma once
// The menu task's part of a settings change: every request that the sequence
// task echoes runs once more on the menu-kind container, on a fresh copy of
// the master settings, and the menus are redrawn so that they show the change.

#include "params/Gram.h"
#include "params/GramFunctionRequest.h"

#include <cstdint>

// Closes what the menus show before a remote-control request changes the
// settings under them (the clusters of the menu function, the soft-key
// cluster, an open error dialog): ResetMenuForRemote (MenuKindSupport.h)
// unless a test installs its own; null restores it.
using MenuEchoRemoteReset = void (*)(const GramFunctionRequest& request, CGram& masterContainer);
void SetMenuEchoRemoteReset(MenuEchoRemoteReset reset);

// Runs one echoed request on the menu container: the remote reset (origin bit
// 30), the block copy from the master container, the dispatch, then RedrawAll
// inside the widget-drawing bracket. 1 when the menus were redrawn, 0 when
// nothing changed (also when Notify 5 was refused).
int32_t HandOverMenuEcho(CGram& menuContainer, CGram& masterContainer, GramFunctionRequest& request);
