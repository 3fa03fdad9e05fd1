#pragma once
// What the root screens' touch listeners hand to the menu task: hard-key
// codes for the menu manager and timed messages. The menu engine installs
// both; without them the calls do nothing. The listeners only post: they
// run on the menu task while the display task draws.

#include <cstdint>

// The menu manager's key entry (a key event of phase 1).
using MenuKeyPoster = void (*)(uint16_t keyCode);
void SetMenuKeyPoster(MenuKeyPoster poster);
void PostMenuKey(uint16_t keyCode);

// The menu task's timed message holder: shows the message id shortly.
using MenuEventTimerArmer = void (*)(int32_t messageId);
void SetMenuEventTimerArmer(MenuEventTimerArmer armer);
void ArmMenuEventTimer(int32_t messageId);
