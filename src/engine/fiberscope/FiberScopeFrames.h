#pragma once
// The fibre-scope's stored pictures: this system has no probe, so live
// viewing steps through 30 pictures of a connector end face made once at
// first use. Each is 320 x 240 pixels of the palette indexes 226 to 235
// (ten grey levels, dark to bright), row after row, followed by two zero
// bytes. The end face drifts a little and its dust moves from picture to
// picture, so the live view looks alive.

#include <cstddef>
#include <cstdint>

inline constexpr int32_t kFiberScopeFrameCount = 30;
inline constexpr int32_t kFiberScopeFrameWidth = 320;
inline constexpr int32_t kFiberScopeFrameHeight = 240;
inline constexpr size_t kFiberScopeFrameBytes = static_cast<size_t>(kFiberScopeFrameWidth) * kFiberScopeFrameHeight;
inline constexpr uint8_t kFiberScopeFirstGreyIndex = 226;
inline constexpr uint8_t kFiberScopeLastGreyIndex = 235;

// Stored picture 0 to 29; null for any other index.
const uint8_t* GetStoredFiberScopeFrame(int32_t index);
