#pragma once
// The menu task's key-activity flag. Long computations on other tasks call
// YieldWhileKeyActive between steps so that key handling keeps priority while
// a key is being handled.

// Set by the menu task while it handles a key; clear at start.
void SetKeyActivity(bool active);
bool IsKeyActive();

// Sleeps 50 ms at a time (the kernel's task sleep) while the flag is set;
// returns at once otherwise.
void YieldWhileKeyActive();
