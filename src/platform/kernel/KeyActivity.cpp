/*
 * Keeps one flag for the whole program, which a computing task polls, sleeping between checks with
 * no limit on the total wait until another task clears it.
 */
#include "platform/kernel/KeyActivity.h"

#include <atomic>

#include "platform/kernel/Kernel.h"

namespace {

std::atomic<bool> keyActivityFlag{false};

constexpr int32_t kKeyActivityYieldMs = 50;

} // namespace

void SetKeyActivity(bool active) { keyActivityFlag.store(active); }

bool IsKeyActive() { return keyActivityFlag.load(); }

void YieldWhileKeyActive()
{
    while (keyActivityFlag.load(std::memory_order_relaxed)) {
        OsDelay(kKeyActivityYieldMs);
    }
}
