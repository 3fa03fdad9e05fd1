#pragma once
// The IP test's counters: echo requests sent and answered.

#include <atomic>
#include <cstdint>

class CPingManager {
public:
    virtual ~CPingManager() = default;
    virtual void SetSentCount(uint32_t count) { sent_.store(count); }
    virtual void SetAnsweredCount(uint32_t count) { answered_.store(count); }
    virtual uint32_t GetSentCount() const { return sent_.load(); }
    virtual uint32_t GetAnsweredCount() const { return answered_.load(); }

private:
    std::atomic<uint32_t> sent_{0};
    std::atomic<uint32_t> answered_{0};
};

// The one object, built on first use.
CPingManager& GetPingManager();
