#pragma once

// The multi-fibre project's screen as the served tests read it: the panel's
// "File Name" value (the current fibre's trace file) shows once a project
// is open (the entry is made after the grid is drawn; a measurement key
// pressed before it is refused with 47).

#include "support/remote/ScreenPicture.h"

#include <cstdint>

namespace serve_test {

constexpr int32_t kProjectFileNameLeft = 145;
constexpr int32_t kProjectFileNameTop = 410;
constexpr int32_t kProjectFileNameRight = 235;
constexpr int32_t kProjectFileNameBottom = 425;
constexpr int32_t kProjectFileNameInk = 50;
// A blank point of the panel beside the value.
constexpr int32_t kProjectPanelX = 300;
constexpr int32_t kProjectPanelY = 418;

inline bool ProjectEntryShown(const remote_test::ScreenPicture& picture)
{
    return picture.InkIn(kProjectFileNameLeft, kProjectFileNameTop, kProjectFileNameRight, kProjectFileNameBottom,
                         kProjectPanelX, kProjectPanelY) >= kProjectFileNameInk;
}

} // namespace serve_test
