#pragma once
// The menu task's key filter: asked, while a view is active, whether a key
// may act in the current state of the instrument and the menus. 0 lets the
// key through (a check may rewrite its code first); else a refusal code:
// 1 to 1000 is shown as a catalogue message, a larger one refuses quietly
// through the timed message holder.

#include "menus/engine/UIEventHandler.h"

#include <cstdint>

// Lets every key through until the checks are built.
uint32_t FilterMenuKey(KeyMessage& message);
