#pragma once
// The window layers of the screen layer and the clearing of their windows.

#include <cstdint>

inline constexpr int32_t kRootPlane = 1;
inline constexpr int32_t kWarmUpPlane = 2;
inline constexpr int32_t kSideStripPlane = 3;
inline constexpr int32_t kTopStripPlane = 4;
inline constexpr int32_t kOverlayPlane = 5;
inline constexpr int32_t kLauncherPlane = 6;
// Layer 6 is also the menu plane: the one-line help bar is drawn there.
inline constexpr int32_t kMenuPlane = kLauncherPlane;
// Layer 7 carries the trace panel's pinch guides.
inline constexpr int32_t kPinchPlane = 7;
// Layer 8 carries the status bar's pull-down curtain.
inline constexpr int32_t kCurtainPlane = 8;

// Clears the inclusive rectangle on the window of the layer. Layers 5 to 8
// have fixed windows: they are attached for the clearing and detached after
// it. Layers 1 to 4 are drawn while the display plane is attached (which
// fetches all four); without an attached window nothing is cleared.
void ClearLayerWindow(int32_t layer, int32_t left, int32_t top, int32_t right, int32_t bottom);
