#pragma once
// The menu value block: 2,532 byte-sized menu values that the widget
// descriptors point into, zero at start.

#include <cstdint>
#include <span>

inline constexpr int32_t kMenuValueBlockBytes = 2532;

uint8_t* GetMenuValueBlock();

// The display start-up's reset: every byte 0 and bytes 8 to 14 set to 1, then
// each listed position set to 4 (positions outside the block are skipped).
void ResetMenuValueBlock(std::span<const uint16_t> positionsOfFour);
