/*
 * Runs a ping test on request. MainLoop receives a request, Serve acknowledges it, and RunTest
 * copies the settings, clears the counters and loops over Ping and Report until the count is
 * reached or the network status drops. Report updates the shared counters, sends progress and sets
 * the pace. All of this happens on the one task, so a request that arrives during a test waits in
 * the queue until the test ends.
 */
#include "app/peripheral/TaskOfIpTest.h"

#include "app/peripheral/IcmpEcho.h"
#include "app/peripheral/PingManager.h"
#include "app/startup/KernelObjectTable.h"
#include "app/startup/TaskEventBits.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/areas/NetworkBaseGram.h"
#include "params/areas/NetworkFunction.h"
#include "params/areas/NotifyFunction.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/util/DottedAddress.h"

#include <algorithm>
#include <limits>

namespace {

// The pause before another receive when "IpTestQ" cannot be waited on.
constexpr int32_t kIpTestReceiveRetryMs = 30;

} // namespace

// No code yields 0, which matters because the duration mode divides by the result.
int32_t CTaskOfIpTest::IntervalForCode(uint16_t code)
{
    switch (code) {
    case 0:
        return 10;
    case 1:
        return 50;
    case 3:
        return 1000;
    default:
        return 100;
    }
}

int32_t CTaskOfIpTest::Ping(const char* target, int32_t packetSize, int32_t timeoutMs)
{
    return PingHost(target, packetSize, timeoutMs);
}

void CTaskOfIpTest::Pause(int32_t milliseconds)
{
    Sleep(milliseconds);
}

bool CTaskOfIpTest::IsNetworkBusy() const
{
    return GetInstrumentStatus().IsNetworkBusy();
}

void CTaskOfIpTest::Notify(uint16_t value)
{
    GramFunctionRequest notice{};
    notice.origin = 0;
    notice.requester = static_cast<uint32_t>(GetId());
    notice.valueType = 0;
    notice.operation = kOperationSet;
    notice.area = kAreaNotify;
    notice.function = NotifyFunction::IpTestEnded;
    notice.SetValue16(value);
    PostTaskMessage(GetQueueId(AppQueue::IpTest2NotifyQ), &notice, sizeof notice,
                    GetEventId(AppEvent::NoifyTaskEvent), kNotifyFromIpTest, kIpTestNotifyRetryMs);
}

bool CTaskOfIpTest::ReadSettings(IpTestSettings& settings) const
{
    CGram* container = container_.load();
    if (container == nullptr) {
        return false;
    }
    // Held until the return, so all fields are read under one lock and the pings later run without
    // it.
    const auto guard = container->LockGuard();
    CNetworkBaseGram* network = container->GetNetworkGram();
    if (network == nullptr) {
        return false;
    }
    for (uint16_t i = 0; i < 4; ++i) {
        settings.target[i] = static_cast<uint8_t>(network->GetPingTargetOctet(i));
    }
    settings.packetSize = network->GetPingFrameLength();
    settings.mode = network->GetPingMode();
    settings.count = network->GetPingFrameCount();
    settings.durationSeconds = network->GetPingTime();
    settings.intervalCode = network->GetPingInterval();
    return true;
}

void CTaskOfIpTest::Report(bool answered, uint32_t index, uint32_t total, int32_t interval)
{
    CPingManager& counters = GetPingManager();
    // Reading and storing are two separate steps, so the counts stay right only while a single
    // task writes them. They are raised before the notice goes out, so its receiver can already
    // read the new values.
    counters.SetSentCount(counters.GetSentCount() + 1);
    if (answered) {
        counters.SetAnsweredCount(counters.GetAnsweredCount() + 1);
    }
    // Widened to 64 bits so that index + 1 cannot wrap to 0 at the highest index.
    const bool last = static_cast<uint64_t>(total) == static_cast<uint64_t>(index) + 1;
    // Short intervals report only every fifth index. With total 12 and 50 ms, indexes 0, 5 and 10
    // report progress and 11 reports the finish; at 1000 ms each ping reports.
    if (last || index % 5 == 0 || interval > 100) {
        Notify(last ? kIpTestFinished : kIpTestInProgress);
    }
    // Only an unanswered last ping skips the pause; an answered last one still waits out the
    // interval after the finish notice.
    if (!(last && !answered)) {
        Pause(interval);
    }
}

void CTaskOfIpTest::RunCounted(const char* target, int32_t packetSize, uint32_t total,
                               int32_t interval)
{
    for (uint32_t i = 0; i < total; ++i) {
        // Checked before each ping, so a stop takes effect after the current ping and its pause.
        // The finish is sent either here or by Report at the last index, not by both.
        if (!IsNetworkBusy()) {
            Notify(kIpTestFinished);
            return;
        }
        const bool answered = Ping(target, packetSize, interval) == kPingAnswered;
        Report(answered, i, total, interval);
    }
}

void CTaskOfIpTest::RunTest(const IpTestSettings& settings)
{
    GetPingManager().SetSentCount(0);
    GetPingManager().SetAnsweredCount(0);
    char target[lumidoc::util::kDottedAddressSize];
    lumidoc::util::FormatDottedAddress(settings.target, target, sizeof target);
    // Serves twice: as the time limit handed to Ping and as the pause after it.
    const int32_t interval = IntervalForCode(settings.intervalCode);
    // Capped before the cast, so a huge setting cannot turn negative.
    const auto packetSize = static_cast<int32_t>(
        std::min<uint32_t>(settings.packetSize, std::numeric_limits<int32_t>::max()));
    switch (settings.mode) {
    case kModeContinuous: {
        uint32_t n = 0;
        while (IsNetworkBusy()) {
            ++n;
            const bool answered = Ping(target, packetSize, interval) == kPingAnswered;
            // Index and total are the same number, so Report never sees a last ping here and the
            // finish is sent after the loop. Counting starts at 1, so with short intervals the
            // first progress notice comes at the fifth ping.
            Report(answered, n, n, interval);
        }
        Notify(kIpTestFinished);
        break;
    }
    case kModeCount:
        RunCounted(target, packetSize, settings.count, interval);
        break;
    case kModeDuration: {
        // Converts the duration to a number of pings: 10 s at 50 ms gives 200. The 64-bit product
        // cannot overflow, and the result is capped to 32 bits below. Only the pauses are counted,
        // so time spent waiting for answers makes the run longer than the setting.
        const uint64_t total = static_cast<uint64_t>(settings.durationSeconds) * 1000 /
                               static_cast<uint64_t>(interval);
        RunCounted(target, packetSize,
                   static_cast<uint32_t>(std::min<uint64_t>(total, std::numeric_limits<uint32_t>::max())),
                   interval);
        break;
    }
    default:
        break;
    }
}

void CTaskOfIpTest::RunTest()
{
    IpTestSettings settings;
    // When the settings cannot be read, the counters keep the values of the previous test.
    if (ReadSettings(settings)) {
        RunTest(settings);
    }
}

void CTaskOfIpTest::Serve(const GramFunctionRequest& request)
{
    // Raised for every request, also for one that starts no test, and before the test so that a
    // waiting requester is not held for its whole length.
    GetEventFrontEnd(AppEvent::IpTest2SeqEvent).SetFlags(kWorkerDoneBit);
    if (request.area == kAreaNetwork && request.Function16() == NetworkFunction::RunPing) {
        RunTest();
    }
}

void CTaskOfIpTest::MainLoop()
{
    cQueue& requests = GetQueueFrontEnd(AppQueue::IpTestQ);
    for (;;) {
        GramFunctionRequest request{};
        uint16_t received = 0;
        uint16_t reserved = 0;
        if (requests.Receive(&request, sizeof request, -1, &received, &reserved) != 0) {
            // Keeps a receive that fails at once from turning the loop into a busy spin.
            Sleep(kIpTestReceiveRetryMs);
            continue;
        }
        Serve(request);
    }
}

CTaskOfIpTest& GetIpTestTask()
{
    static CTaskOfIpTest* task = new CTaskOfIpTest;
    return *task;
}
