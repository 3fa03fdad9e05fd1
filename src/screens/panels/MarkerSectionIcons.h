#pragma once
// The 40 x 16 icons naming the two sections between marker points (palette
// pixels, 255 transparent): circled 1 - circled 2 and circled 2 - circled 3
// in marker modes 0 and 2, n - E and E - f in mode 1.

#include <cstdint>

inline constexpr int32_t kMarkerSectionIconWidth = 40;
inline constexpr int32_t kMarkerSectionIconHeight = 16;

// Section 0 or 1 for the marker mode, in palette index 0 (alternate) or 215.
const uint8_t* MarkerSectionIcon(int32_t markerMode, int32_t section, bool alternate);
