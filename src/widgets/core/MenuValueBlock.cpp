/*
 * Owns the static block of menu values and restores its start-up contents in place, so pointers
 * into it stay valid.
 */
#include "widgets/core/MenuValueBlock.h"

#include <algorithm>
#include <array>

namespace {

std::array<uint8_t, kMenuValueBlockBytes> menuValueBlock{};

} // namespace

uint8_t* GetMenuValueBlock()
{
    return menuValueBlock.data();
}

void ResetMenuValueBlock(std::span<const uint16_t> positionsOfFour)
{
    constexpr size_t kFirstOne = 8;
    constexpr size_t kLastOne = 14;
    // Order matters: a listed position from 8 to 14 must end as 4, not 1.
    menuValueBlock.fill(0);
    std::fill(menuValueBlock.begin() + kFirstOne, menuValueBlock.begin() + kLastOne + 1, uint8_t{1});
    for (const uint16_t position : positionsOfFour) {
        if (position < menuValueBlock.size()) {
            menuValueBlock[position] = 4;
        }
    }
}
