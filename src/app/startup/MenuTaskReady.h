#pragma once
// The menu task's ready byte: 0 until the menu task has set up its menu after
// "PowerOnEvent", then 1 for the rest of the run. The PC shell waits for it
// before it posts its first request.

#include <cstdint>

// Sets the byte to 1 and wakes every waiter.
void SetMenuTaskReady();
bool IsMenuTaskReady();
// Waits until the byte is 1; true then, false when the time-out (ms, at
// least 0) ran out first.
bool WaitMenuTaskReady(int32_t timeoutMs);
