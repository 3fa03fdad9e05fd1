#pragma once
// Failed logins per peer address: each failure doubles the wait before the
// next login from that address is served (from the first delay up to the
// longest), a successful login clears it. A fixed table; the peer seen
// longest ago gives way to a new one.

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
    // The time before which the next login from peer is not served.
    Clock::time_point NotBefore(uint32_t peer) const;
    void Failed(uint32_t peer);
    void Succeeded(uint32_t peer);

private:
    struct Entry {
        uint32_t peer = 0;
        uint32_t failures = 0;
        Clock::time_point notBefore{};
        Clock::time_point lastSeen{};
    };

    mutable std::mutex lock_;
    std::array<Entry, kPeers> entries_{};
    int32_t firstMs_ = kFirstDelayMs;
    int32_t longestMs_ = kLongestDelayMs;
};
