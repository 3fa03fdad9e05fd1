#pragma once
// How the PC shell's requests are told apart from the menu task's. Both post
// to "Menu2SyncQ"; the shell's bridge posts under a requester id that no
// kernel task id can take, and the synchronisation task answers those
// requests with bit 0x2 of "Sync2MenuEv" (the menu task's requests with 0x1).
// Neither waiter then wakes on the other's completion.

#include <cstdint>

inline constexpr uint32_t kShellBridgeRequesterId = 0x5348454Cu; // far above every task id
inline constexpr uint32_t kSync2MenuShellDone = 0x2;               // "Sync2MenuEv"
