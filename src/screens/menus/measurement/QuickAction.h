#pragma once
// The quick action of the OTDR root screen: the user key's button at the
// bottom right and the user-action EXEC key run the action that the Menu
// area assigns to the user key. Menu task only.

#include <cstdint>

// Assignments: 7 trace save, 8 print, 12 save by kind 13, 13 launcher
// toggle, 14-18 the launcher on item 0, 2, 3, 4, 1 (closed again when it is
// active), 19 the file-name save keys; any other does nothing. Then the
// current root redraws, the display asks for a refresh and the menus are
// redrawn.
void RunQuickAction(int32_t assignment);

// The user-action EXEC key's action: the quick action of the assignment in
// the Menu area, while the OTDR root is on show (elsewhere nothing).
int32_t RunUserKeyQuickAction();
// Gives the UI frame's user-action EXEC key that action; at start-up.
void InstallUserKeyQuickAction();
