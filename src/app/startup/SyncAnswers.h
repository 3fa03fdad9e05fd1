#pragma once
// The synchronisation task's answers to the requests of "Menu2SyncQ". Every
// requester waits for a bit of "Sync2MenuEv" of its own, so that no waiter
// wakes on another's answer nor clears it: the menu task's is 0x1
// (kSync2MenuTaken), the PC shell bridge's 0x2 (kSync2MenuShellDone), and
// every other application task that posts a set there (the display task's
// display grams, for one) has a bit of its own from 0x4 up, by its place in
// AppTask.

#include "app/startup/TaskTable.h"

#include <cstdint>

inline constexpr uint32_t kSync2MenuFirstTaskAnswer = 0x4;
static_assert(kAppTaskCount + 2 <= 32, "every task's answer bit fits the event group");

// The answer bit of a requester id; 0 for an id that is none of these.
uint32_t SyncAnswerBit(uint32_t requester);
// The requester id under which the calling thread posts a set: its own
// task's id, or the menu task's for a thread that is no application task
// (start-up code, tests).
uint32_t CurrentSyncRequester();
