#include "remote/tree/RemoteWaitLimit.h"

#include "platform/kernel/Kernel.h"
#include "platform/status/InstrumentStatus.h"

#include <atomic>
#include <chrono>

namespace {

constexpr int32_t kStatusPollMs = 100;

std::atomic<int32_t> g_remoteWaitLimitMs{kRemoteWaitLimitMs};

} // namespace

void SetRemoteWaitLimit(int32_t milliseconds)
{
    g_remoteWaitLimitMs.store(milliseconds > 0 ? milliseconds : kRemoteWaitLimitMs);
}

int32_t GetRemoteWaitLimit()
{
    return g_remoteWaitLimitMs.load();
}

RemoteWaitDeadline::RemoteWaitDeadline()
    : deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(GetRemoteWaitLimit()))
{
}

int32_t RemoteWaitDeadline::LeftMs() const
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    return left.count() > 0 ? int32_t(left.count()) : 0;
}

bool WaitStatusBitClear(uint32_t bit, const char* what)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(GetRemoteWaitLimit());
    while (GetInstrumentStatus().TestBit(bit)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            OsTracePrintf("remote command: wait for %s ran out\n", what);
            return false;
        }
        OsDelay(kStatusPollMs);
    }
    return true;
}
