#include "menus/engine/OtdrMenuShownFlag.h"

#include <atomic>

namespace {

std::atomic<uint8_t> otdrMenuShownFlag{1};

} // namespace

uint8_t GetOtdrMenuShown() { return otdrMenuShownFlag.load(); }

void SetOtdrMenuShown(uint8_t shown) { otdrMenuShownFlag.store(shown != 0 ? 1 : 0); }

uint8_t ToggleOtdrMenuShown()
{
    return static_cast<uint8_t>(otdrMenuShownFlag.fetch_xor(1) ^ 1);
}
