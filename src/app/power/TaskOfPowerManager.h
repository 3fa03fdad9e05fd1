#pragma once
// The power-manager task: polls the power state machine once a second and
// serves the bits of "PowerManagerEv".

#include "app/power/PowerCallbacks.h"
#include "platform/kernel/Task.h"

#include <atomic>
#include <cstdint>

class IPowerManager;

// "PowerManagerEv"
inline constexpr uint32_t kPowerManagerWake = 0x01;     // wake without a poll
inline constexpr uint32_t kPowerManagerActivity = 0x02; // user activity
inline constexpr uint32_t kPowerManagerEnd = 0x08;      // end the loop
inline constexpr uint32_t kPowerManagerBits = 0x0F;

class CTaskOfPowerManager : public cTask {
public:
    static constexpr int32_t kDefaultPollMs = 1000;

    explicit CTaskOfPowerManager(IPowerManager& manager);

    // Hands the manager the wake-alarm routine.
    int32_t Init() override;
    // Waits at most one poll interval for a bit; polls on each time-out and
    // after an activity bit.
    void MainLoop() override;

    // Returns the routine it replaces.
    PowerTaskStatusCallback SetStatusCallback(PowerTaskStatusCallback callback);
    // The next poll refreshes every output.
    void RequestForcedRefresh() { forceRefresh_.store(1); }
    // 0 until the loop has started, then 1.
    bool IsLoopRunning() const { return running_.load() != 0; }
    // Tests shorten the poll.
    void SetPollInterval(int32_t milliseconds) { pollMs_.store(milliseconds); }

private:
    void Poll();

    IPowerManager& manager_;
    std::atomic<PowerTaskStatusCallback> statusCallback_{nullptr};
    std::atomic<uint8_t> forceRefresh_{0};
    std::atomic<uint8_t> running_{0};
    std::atomic<int32_t> pollMs_{kDefaultPollMs};
};

// The application's power-manager task over GetPowerManager(), built on first
// use and kept for the whole process.
CTaskOfPowerManager& GetPowerManagerTask();
