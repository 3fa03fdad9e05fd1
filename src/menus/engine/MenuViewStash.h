#pragma once
// The menu-view stash: up to three views taken off the menu stack before a
// screen is printed or a report is made, put back afterwards. Menu task only.

#include <cstdint>

// Takes the top views (at most three) off the stack and keeps them. A stash
// still full is reopened first.
void StashOpenMenuClusters();
// Opens the stashed views again in their old order and empties the stash.
void ReopenStashedMenuClusters();
int32_t GetStashedMenuClusterCount();
