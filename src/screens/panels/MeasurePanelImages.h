#pragma once
// The pictures of the measurement-condition panels, in palette indices with
// 255 transparent: the 16 x 16 Auto switch (on, off; one pair for dark and
// one for light colour schemes) and the 32 x 21 PON switch (on, off).

#include <cstdint>

inline constexpr int32_t kMeasureAutoPictureSize = 16;
inline constexpr int32_t kMeasurePonPictureWidth = 32;
inline constexpr int32_t kMeasurePonPictureHeight = 21;

const uint8_t* GetMeasureAutoPicture(bool on, bool lightScheme);
const uint8_t* GetMeasurePonPicture(bool on);
