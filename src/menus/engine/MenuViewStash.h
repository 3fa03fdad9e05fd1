#pragma once
// The menu-view stash: up to three views taken off the menu stack before a
// screen is printed or a report is made, put back afterwards. Three slots,
// each empty or holding one view; a slot is filled only while it is empty.
// Menu task only.

#include <cstdint>

// Fills the empty slots from the top of the stack: the first slot takes the
// active view whatever its option flags; the second and third take the view
// then active unless it is missing or bit 31 of its option flags is set (a
// root view stays open, and so does everything below it). Each view taken is
// closed. Then the menu is redrawn once and the window task signalled.
void StashOpenMenuClusters();
// Opens the views of the third, second and first slot again, in that order,
// and empties the slots. Nothing is redrawn here.
void ReopenStashedMenuClusters();
// The number of filled slots.
int32_t GetStashedMenuClusterCount();

// Asks the window task to compose the screen; installed by the application.
// Without one the stash only redraws the menu.
using MenuStashWindowSignal = int32_t (*)();
void SetMenuStashWindowSignal(MenuStashWindowSignal signal);
