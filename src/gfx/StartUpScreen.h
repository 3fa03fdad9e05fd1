#pragma once
// The part of the widget toolkit's screen start-up that the screen layer's
// start-up tables need: the module words that hold the surface id of each
// screen window, 0 until StartUpScreen has made the windows.

#include <atomic>
#include <cstdint>

inline constexpr int32_t kDisplayPlaneCount = 8;
inline constexpr int32_t kOffScreenWindowCount = 5;
// The surface-id word of display plane 1 to 8.
std::atomic<int32_t>& DisplayPlaneIdWord(int32_t plane);
// The surface-id word of off-screen window 0 to 4.
std::atomic<int32_t>& OffScreenPlaneIdWord(int32_t index);
// The print plane (off-screen window 4): hard-copy pictures are composed on
// it and nowhere else; 0 before the start-up.
int32_t GetPrintPlaneId();

// Installs the instrument's lock factory and area manager, then makes the
// thirteen screen windows through the window manager and stores their surface
// ids: planes 1 and 2 (800 x 600), plane 3 (16 x 600), plane 4 (800 x 8),
// planes 5 to 8 (800 x 600), then five 8-bit off-screen windows of 800 x 600
// (surface ids from 20 on). A display plane's id is its plane number.
// Called once.
void StartUpScreen();
