#pragma once
// The pictures the primitives draw when the report brings none: the judgement
// icons, the logo and the event-type pictures. Raw RGB, 8 bits per component,
// rows top down; made once per process on first use and kept.

#include <cstdint>

namespace lumidoc::report {

constexpr int32_t kJudgementWidth = 44;
constexpr int32_t kJudgementHeight = 36;
constexpr int32_t kLogoWidth = 100;
constexpr int32_t kLogoHeight = 15;
constexpr int32_t kEventTypeWidth = 32;
constexpr int32_t kEventTypeHeight = 16;
constexpr int32_t kEventTypeCount = 5; // types 1 to 5

// A green check mark on white (pass), a red diagonal cross on white (fail).
const uint8_t* BuiltInJudgementIcon(bool pass);
const uint8_t* BuiltInLogo();
// Types 1 REFLECTANCE, 2 SPLICE LOSS+, 3 SPLICE LOSS-, 4 BENDING, 5 SPLITTER
// as trace shapes, black on near-white; null for any other type.
const uint8_t* BuiltInEventTypePicture(int32_t type);

} // namespace lumidoc::report
