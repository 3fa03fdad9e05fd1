#pragma once
// Failed logins per peer address: each failure doubles the wait before the
// verdict of the next login from that address (from the first delay up to
// the longest), a successful login clears it. Verdicts are given one at a
// time. A fixed table; the peer seen longest ago gives way to a new one.

#include <array>
#include <chrono>
#include <condition_variable>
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
    // Waits until no other verdict is being given and the time the peer's
    // failed logins earned has passed; Failed or Succeeded ends the turn.
    void AwaitTurn(uint32_t peer);
    void Failed(uint32_t peer);
    void Succeeded(uint32_t peer);

private:
    struct Entry {
        uint32_t peer = 0;
        uint32_t failures = 0;
        Clock::time_point notBefore{};
        Clock::time_point lastSeen{};
    };

    Clock::time_point NotBeforeLocked(uint32_t peer) const;
    void EndTurnLocked();

    std::mutex lock_;
    std::condition_variable turnEnded_;
    bool turnTaken_ = false;
    std::array<Entry, kPeers> entries_{};
    int32_t firstMs_ = kFirstDelayMs;
    int32_t longestMs_ = kLongestDelayMs;
};
