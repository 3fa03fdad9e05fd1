#pragma once
// The start-up step that creates the application's main kernel objects.

#include <cstdint>

// Creates the eighteen mailboxes, then the twenty-eight event groups, then the
// three semaphores of the main table, in table order. A refused creation
// leaves its id word as it was and the others still go on. Returns 0, or the
// first creator's result that was not 0.
int32_t CreateApplicationQueues();
