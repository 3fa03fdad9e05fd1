#pragma once
// The pictures of the event map screen, in palette indices with 255
// transparent, made once per process: the cell pictograms of the eight icon
// kinds (56 x 56 and 84 x 84, outlined for colour scheme 3 and coloured for
// the others), the cell frames by judgement, the strip's 48 x 29 instrument
// miniature, the 184 x 73 running-measurement picture, the 240 x 168
// guidance picture and the two touch keys (32 x 20 ESC, 40 x 20 MENU).

#include <cstdint>

inline constexpr int32_t kEventMapIconKinds = 8;
inline constexpr int32_t kEventMapSmallCell = 56;
inline constexpr int32_t kEventMapLargeCell = 84;
inline constexpr int32_t kEventMapStripPictureWidth = 48;
inline constexpr int32_t kEventMapStripPictureHeight = 29;
inline constexpr int32_t kEventMapMeasuringWidth = 184;
inline constexpr int32_t kEventMapMeasuringHeight = 73;
inline constexpr int32_t kEventMapGuidanceWidth = 240;
inline constexpr int32_t kEventMapGuidanceHeight = 168;
inline constexpr int32_t kEventMapEscKeyWidth = 32;
inline constexpr int32_t kEventMapMenuKeyWidth = 40;
inline constexpr int32_t kEventMapKeyHeight = 20;

// The frame judgements.
enum class EventMapJudgement : int32_t { Off, Passed, Failed };

// kind outside 0-7 reads kind 0; a size other than 84 reads 56.
const uint8_t* GetEventMapPictogram(int32_t kind, int32_t size, bool outlined);
const uint8_t* GetEventMapCellFrame(EventMapJudgement judgement, int32_t size, bool outlined);
const uint8_t* GetEventMapStripPicture();
const uint8_t* GetEventMapMeasuringPicture();
const uint8_t* GetEventMapGuidancePicture();
const uint8_t* GetEventMapEscKeyPicture();
const uint8_t* GetEventMapMenuKeyPicture();
