/*
 * Keeps one shared atomic word, created as 0 on first use, so callers need no set-up order.
 */
#include "widgets/core/PressedKeyValue.h"

#include <atomic>

namespace {

std::atomic<uint32_t>& PressedKeyValueWord()
{
    static std::atomic<uint32_t> word{0};
    return word;
}

} // namespace

void SetPressedKeyValue(uint32_t value)
{
    PressedKeyValueWord().store(value);
}

uint32_t GetPressedKeyValue()
{
    return PressedKeyValueWord().load();
}
