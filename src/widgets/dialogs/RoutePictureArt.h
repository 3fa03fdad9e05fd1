#pragma once
// The pictures of the route-select dialog and the OTDR icon, drawn by the
// program itself and registered with the window manager at start-up: the
// route-0 picture and the shared picture of routes 1 to 4 (488 x 342), the
// 76 x 48 OTDR icon (also the PON structure preview's) and the five route
// label pictures, each of its size in the route-image size table.

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int32_t kRoutePictureWidth = 488;
inline constexpr int32_t kRoutePictureHeight = 342;
inline constexpr int32_t kOtdrIconWidth = 76;
inline constexpr int32_t kOtdrIconHeight = 48;
inline constexpr size_t kRouteCount = 5;

inline constexpr int32_t kRouteZeroPictureId = 80000;
inline constexpr int32_t kRouteSharedPictureId = 80001;
inline constexpr int32_t kOtdrIconImageId = 80002;
// Label picture r is kRouteLabelFirstId + r.
inline constexpr int32_t kRouteLabelFirstId = 80003;

// The route-image size table's defaults: label picture r is entry 5 + r wide
// and entry r high.
inline constexpr std::array<int32_t, 2 * kRouteCount> kRouteImageSizeDefaults = {231, 84,  239, 107, 185,
                                                                                 324, 108, 344, 216, 324};

// Registers the pictures (once; later calls register them again in place).
void RegisterRoutePictures();
