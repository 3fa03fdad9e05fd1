#pragma once
// Menu-side key numbers of front-panel hard keys that more than one library
// names: the remote KEYCode table sends them, the menu task's key filter
// rules on them and the screens bind their keys to them.

#include <cstdint>

inline constexpr uint16_t kKeyCodeFile = 25;  // FILE: the file menu
inline constexpr uint16_t kKeyCodeSetup = 26; // SETUP: the setup menu of the instrument function
// The right and left arrows. The right one steps on to the next item (a
// column step of -1), the left one back to the previous (+1).
inline constexpr uint16_t kKeyCodeRight = 3;
inline constexpr uint16_t kKeyCodeLeft = 4;
// AVERAGE starts and stops an averaged measurement, REALTIME a real-time one.
inline constexpr uint16_t kKeyCodeAverage = 22;
inline constexpr uint16_t kKeyCodeRealtime = 23;
// The user-action EXEC key: runs the action the Menu area assigns to the
// user key.
inline constexpr uint16_t kKeyCodeUserAction = 42;
