#pragma once
// The one limit of every wait of the command tree on another task. A wait
// that runs out ends its command with 200 and one trace line naming it.

#include <chrono>
#include <cstdint>

inline constexpr int32_t kRemoteWaitLimitMs = 60000;

// Tests shorten the limit; 0 or less restores it.
void SetRemoteWaitLimit(int32_t milliseconds);
int32_t GetRemoteWaitLimit();

// One wait limit shared by the steps of one command, from its making.
class RemoteWaitDeadline {
public:
    RemoteWaitDeadline();
    // The milliseconds left, 0 once it has passed.
    int32_t LeftMs() const;

private:
    std::chrono::steady_clock::time_point deadline_;
};

// Polls the instrument status bit every 100 ms until it is clear; false (and
// the trace line) when the limit ran out first.
bool WaitStatusBitClear(uint32_t bit, const char* what);
