#pragma once
// The status bar's pictures, drawn by the project in palette indices: the
// state icons, the blinking activity icon, the battery levels, the knob-step
// icons and the pull-down curtain's pattern.

#include <cstdint>

inline constexpr int32_t kStatusStateIconWidth = 72;
inline constexpr int32_t kStatusStateIconHeight = 20;
inline constexpr int32_t kStatusActivityIconWidth = 40;
inline constexpr int32_t kStatusActivityIconHeight = 20;
inline constexpr int32_t kStatusBatteryImageWidth = 40;
inline constexpr int32_t kStatusBatteryImageHeight = 18;
inline constexpr int32_t kStatusKnobIconSize = 16;

// State icon 0 (idle) or 1 (busy); the second set for colour scheme 3.
const uint8_t* GetStatusStateIcon(int32_t index, bool schemeThree);
// Activity icon of blink phase 0 or 1.
const uint8_t* GetStatusActivityIcon(int32_t phase);
// Battery level image of a percent 0-100 (0-10, 11-20, 21-40, 41-100).
const uint8_t* GetStatusBatteryImage(int32_t percent, bool schemeThree);
// The level image index (0 to 3) of a percent, clamped to 0-100 first.
int32_t GetStatusBatteryLevel(int32_t percent);
// Knob-step icon: fine or coarse.
const uint8_t* GetStatusKnobIcon(bool fine);
// The curtain's palette index at a column and a row of its band of 8 rows.
uint8_t GetStatusCurtainPixel(int32_t x, int32_t bandRow);
