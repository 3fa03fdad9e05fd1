#pragma once
// The IP test task "IpTestTask": on Network function 46 it pings the target
// of the Network area's settings the number of times, for the time, or for as
// long as the network sequence runs (status bit 45), counts sent and answered
// requests in the ping manager and tells the notify task how far it is.

#include "params/GramFunctionRequest.h"
#include "platform/kernel/Task.h"

#include <atomic>
#include <cstdint>

class CGram;

inline constexpr uint16_t kIpTestInProgress = 1;
inline constexpr uint16_t kIpTestFinished = 0;
inline constexpr int32_t kIpTestNotifyRetryMs = 30;

// The test's settings as the Network area holds them.
struct IpTestSettings {
    uint8_t target[4] = {};
    uint32_t packetSize = 0;
    uint16_t mode = 0; // 0 while the network sequence runs, 1 by count, 2 by duration
    uint32_t count = 0;
    uint32_t durationSeconds = 0;
    uint16_t intervalCode = 0;
};

class CTaskOfIpTest : public cTask {
public:
    static constexpr uint16_t kModeContinuous = 0;
    static constexpr uint16_t kModeCount = 1;
    static constexpr uint16_t kModeDuration = 2;

    // Receives each request from "IpTestQ" and serves it.
    void MainLoop() override;

    // The container whose Network area the test reads: the synchronisation
    // task's master copy, installed by start-up. Without one the test does
    // nothing.
    void SetSettingsContainer(CGram* container) { container_.store(container); }
    // Raises the acknowledge bit of "IpTest2SeqEvent" at once, then runs the
    // test for Network function 46.
    void Serve(const GramFunctionRequest& request);
    // Both counters to 0, then the pings of the settings' mode.
    void RunTest();
    void RunTest(const IpTestSettings& settings);

    // 0 10 ms, 1 50 ms, 2 100 ms, 3 1000 ms, any other 100 ms.
    static int32_t IntervalForCode(uint16_t code);

    // The steps the test takes, replaced in tests.
    virtual int32_t Ping(const char* target, int32_t packetSize, int32_t timeoutMs);
    virtual void Pause(int32_t milliseconds);
    // Posts Notify function 76 with the value to "IpTest2NotifyQ" (request
    // bit 0x20 of "NoifyTaskEvent").
    virtual void Notify(uint16_t value);
    virtual bool IsNetworkBusy() const;

private:
    bool ReadSettings(IpTestSettings& settings) const;
    // Runs the pings 0 to total - 1; when the network sequence ends first,
    // notifies the finish and stops.
    void RunCounted(const char* target, int32_t packetSize, uint32_t total, int32_t interval);
    void Report(bool answered, uint32_t index, uint32_t total, int32_t interval);

    std::atomic<CGram*> container_{nullptr};
};

// The application's IP test task, built on first use and kept for the whole
// process.
CTaskOfIpTest& GetIpTestTask();
