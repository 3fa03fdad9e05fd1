#pragma once
// Failed logins per peer address: a wrong answer is refused only after a
// wait, the first delay after the address's first failure, twice as long
// after each further one up to the longest; a successful login clears the
// address. The wait is the connection's own: a right answer never waits for
// the wrong ones before it. A fixed table; the peer seen longest ago gives
// way to a new one.

#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>

class LoginDelays {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t kPeers = 32;
    static constexpr int32_t kFirstDelayMs = 500;
    static constexpr int32_t kLongestDelayMs = 8000;

    // Tests shorten the delays; 0 or less restores the built ones.
    void SetRange(int32_t firstMs, int32_t longestMs);
    // Counts a failed login of the peer: the milliseconds its refusal waits.
    int32_t Failed(uint32_t peer);
    void Succeeded(uint32_t peer);

private:
    struct Entry {
        uint32_t peer = 0;
        uint32_t failures = 0;
        Clock::time_point lastSeen{};
    };

    std::mutex lock_;
    std::array<Entry, kPeers> entries_{};
    int32_t firstMs_ = kFirstDelayMs;
    int32_t longestMs_ = kLongestDelayMs;
};
