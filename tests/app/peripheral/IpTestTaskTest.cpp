/*
 * Tests the IP test task at two levels. ScriptedIpTest overrides the ping, the pause, the
 * notification and the network check, so RunTest goes through its real sequence at once and leaves
 * a list of steps, from which the tests read the order, the reported values (1 in progress, 0
 * finished) and the time-outs. The ping counters are read from the shared GetPingManager after a
 * run. The kernel checks at the end use real queues, event flags and, in one of them, the task's
 * own thread, each in a fresh process.
 */
#include "support/app/power/PowerTestSupport.h"

#include "app/peripheral/IcmpEcho.h"
#include "app/peripheral/PingManager.h"
#include "app/peripheral/TaskOfIpTest.h"
#include "app/startup/ApplicationQueues.h"
#include "app/startup/KernelObjectTable.h"
#include "app/startup/TaskEventBits.h"
#include "params/GramAreaId.h"
#include "params/GramContainers.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/NetworkBaseGram.h"
#include "params/areas/NetworkFunction.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/OsObjectRegistry.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/status/InstrumentStatus.h"

#include <functional>
#include <string>
#include <vector>

namespace ip_test_test {

// One step of the test as the scripted task saw it.
struct IpTestStep {
    // The order matters: operator<< uses the value as an index into its table of names.
    enum Kind { Ping, Pause, Notify } kind;
    int32_t value; // the ping's time-out, the pause, the notified value

    bool operator==(const IpTestStep&) const = default;
};

// GoogleTest prints mismatching steps through this, and finds it because it stands in the
// namespace of IpTestStep.
std::ostream& operator<<(std::ostream& out, const IpTestStep& step)
{
    const char* names[] = {"ping", "pause", "notify"};
    return out << names[step.kind] << " " << step.value;
}

// The test's steps without network or time: each ping answers from the
// script, which may also end the network sequence.
class ScriptedIpTest : public CTaskOfIpTest {
public:
    int32_t Ping(const char* target, int32_t packetSize, int32_t timeoutMs) override
    {
        // The call is recorded before the script answers, so the first ping has index 0 and a
        // script may change the test object during the ping. With no script set, the ping is
        // answered.
        targets.emplace_back(target);
        sizes.push_back(packetSize);
        steps.push_back({IpTestStep::Ping, timeoutMs});
        const auto index = static_cast<int32_t>(targets.size()) - 1;
        return answer ? answer(index) : kPingAnswered;
    }
    void Pause(int32_t milliseconds) override { steps.push_back({IpTestStep::Pause, milliseconds}); }
    void Notify(uint16_t value) override { steps.push_back({IpTestStep::Notify, value}); }
    bool IsNetworkBusy() const override { return busy; }

    // Pings answered by index; the network sequence ends at ping endAt.
    std::function<int32_t(int32_t)> answer;
    // True lets a run go on; a script clears it in mid-run to play another task that ends the
    // network sequence.
    bool busy = true;
    std::vector<std::string> targets;
    std::vector<int32_t> sizes;
    std::vector<IpTestStep> steps;

    std::vector<int32_t> Notified() const
    {
        std::vector<int32_t> values;
        for (const IpTestStep& step : steps) {
            if (step.kind == IpTestStep::Notify) {
                values.push_back(step.value);
            }
        }
        return values;
    }
    // The number of pings before each notification.
    std::vector<int32_t> NotifiedAfter() const
    {
        std::vector<int32_t> after;
        int32_t pings = 0;
        for (const IpTestStep& step : steps) {
            // The count runs over the whole list, so a report after the first ping yields 1 and
            // one after the sixth yields 6; pauses add nothing.
            pings += step.kind == IpTestStep::Ping ? 1 : 0;
            if (step.kind == IpTestStep::Notify) {
                after.push_back(pings);
            }
        }
        return after;
    }
    std::vector<int32_t> Pauses() const
    {
        std::vector<int32_t> pauses;
        for (const IpTestStep& step : steps) {
            if (step.kind == IpTestStep::Pause) {
                pauses.push_back(step.value);
            }
        }
        return pauses;
    }
};

IpTestSettings Settings(uint16_t mode, uint16_t intervalCode, uint32_t count, uint32_t seconds)
{
    IpTestSettings settings;
    // The address lies in a block reserved for documentation, and nothing is sent to it, as
    // ScriptedIpTest overrides Ping.
    settings.target[0] = 192;
    settings.target[1] = 0;
    settings.target[2] = 2;
    settings.target[3] = 7;
    settings.packetSize = 32;
    settings.mode = mode;
    settings.intervalCode = intervalCode;
    settings.count = count;
    settings.durationSeconds = seconds;
    return settings;
}

} // namespace ip_test_test

using namespace ip_test_test;

TEST(IpTestTaskTest, IntervalCodes)
{
    // Codes above 3 fall back to 100 ms, the interval of code 2.
    const std::pair<uint16_t, int32_t> codes[] = {{0, 10}, {1, 50}, {2, 100}, {3, 1000}, {4, 100},
                                                  {0xFFFF, 100}};
    for (const auto& [code, interval] : codes) {
        EXPECT_EQ(CTaskOfIpTest::IntervalForCode(code), interval) << code;
    }
}

TEST(IpTestTaskTest, CountOfTwelveAtTenMillisecondsNotifiesEveryFifthAndTheEnd)
{
    ScriptedIpTest test;
    test.RunTest(Settings(CTaskOfIpTest::kModeCount, 0, 12, 0));
    EXPECT_EQ(test.targets.size(), 12u);
    EXPECT_EQ(test.targets.front(), "192.0.2.7");
    EXPECT_EQ(test.sizes.front(), 32);
    // The last ping reports the finish, 0, in place of a progress report, whether or not it falls
    // on a fifth.
    EXPECT_EQ(test.Notified(), (std::vector<int32_t>{1, 1, 1, 0}));
    EXPECT_EQ(test.NotifiedAfter(), (std::vector<int32_t>{1, 6, 11, 12})); // indexes 0, 5, 10, 11
    EXPECT_EQ(test.Pauses(), std::vector<int32_t>(12, 10)); // the last was answered
    // The interval is also the ping's time-out, here the 10 ms of code 0.
    EXPECT_EQ(test.steps.front(), (IpTestStep{IpTestStep::Ping, 10}));
    EXPECT_EQ(GetPingManager().GetSentCount(), 12u);
    EXPECT_EQ(GetPingManager().GetAnsweredCount(), 12u);
}

TEST(IpTestTaskTest, TenSecondsAtOneSecondNotifiesEveryPingAndSkipsTheLastPauseUnanswered)
{
    ScriptedIpTest test;
    test.answer = [](int32_t index) { return index == 9 ? kPingNoReply : kPingAnswered; };
    // 10 s at 1000 ms make 10 pings; the count of 0 plays no part in this mode. Index 9, the one
    // left without a reply, is therefore the last.
    test.RunTest(Settings(CTaskOfIpTest::kModeDuration, 3, 0, 10));
    EXPECT_EQ(test.targets.size(), 10u);
    std::vector<int32_t> expected(9, 1);
    expected.push_back(0);
    EXPECT_EQ(test.Notified(), expected);
    // Nine pauses for ten pings: the unanswered last one is followed by its report and nothing
    // else.
    EXPECT_EQ(test.Pauses(), std::vector<int32_t>(9, 1000));
    EXPECT_EQ(test.steps.back(), (IpTestStep{IpTestStep::Notify, 0}));
    EXPECT_EQ(GetPingManager().GetSentCount(), 10u);
    EXPECT_EQ(GetPingManager().GetAnsweredCount(), 9u);
}

TEST(IpTestTaskTest, OnlyEchoRepliesCountAsAnswered)
{
    ScriptedIpTest test;
    test.answer = [](int32_t index) {
        // Indexes 0 and 3 are answered, 1 and 4 get no reply, 2 and 5 fail. That makes 2 answered
        // of 6 sent, as failures count as sent too.
        return index % 3 == 0 ? kPingAnswered : (index % 3 == 1 ? kPingNoReply : kPingFailed);
    };
    test.RunTest(Settings(CTaskOfIpTest::kModeCount, 2, 6, 0));
    EXPECT_EQ(GetPingManager().GetSentCount(), 6u);
    EXPECT_EQ(GetPingManager().GetAnsweredCount(), 2u);
    EXPECT_EQ(test.Pauses().size(), 5u); // no pause after the unanswered last
}

TEST(IpTestTaskTest, EndOfTheNetworkSequenceMidRunNotifiesTheFinish)
{
    ScriptedIpTest test;
    test.answer = [&test](int32_t index) {
        // Index 3 is the fourth ping. The flag falls while that ping runs, so it still completes,
        // and the finish is reported after 4 of the 12 pings asked for.
        if (index == 3) {
            test.busy = false; // status bit 45 cleared by another task
        }
        return kPingAnswered;
    };
    test.RunTest(Settings(CTaskOfIpTest::kModeCount, 2, 12, 0));
    EXPECT_EQ(test.targets.size(), 4u);
    EXPECT_EQ(test.Notified(), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(test.NotifiedAfter(), (std::vector<int32_t>{1, 4}));
}

TEST(IpTestTaskTest, ContinuousModeRunsWhileTheNetworkSequenceDoes)
{
    ScriptedIpTest test;
    test.answer = [&test](int32_t index) {
        if (index == 6) {
            test.busy = false;
        }
        return kPingAnswered;
    };
    // Count and duration are both 0, so the cleared flag is what ends the run, at index 6 after
    // seven pings.
    test.RunTest(Settings(CTaskOfIpTest::kModeContinuous, 0, 0, 0));
    EXPECT_EQ(test.targets.size(), 7u);
    // Reports carry n from 1 on: every fifth at 10 ms, then the finish.
    EXPECT_EQ(test.Notified(), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(test.NotifiedAfter(), (std::vector<int32_t>{5, 7}));
    EXPECT_EQ(test.Pauses(), std::vector<int32_t>(7, 10));
}

TEST(IpTestTaskTest, OtherModesAndNoNetworkSequenceDoNothingOrFinish)
{
    ScriptedIpTest other;
    // An unknown mode leaves no step, not even the finish, while a known mode with the network
    // sequence already over reports the finish without a ping.
    other.RunTest(Settings(5, 0, 3, 0));
    EXPECT_TRUE(other.steps.empty());
    ScriptedIpTest idle;
    idle.busy = false;
    idle.RunTest(Settings(CTaskOfIpTest::kModeCount, 0, 3, 0));
    EXPECT_EQ(idle.steps, (std::vector<IpTestStep>{{IpTestStep::Notify, 0}}));
}

TEST(IpTestTaskTest, ReadsTheNetworkAreaOfTheSettingsContainer)
{
    RegisterBaseGrams();
    CGramOfSync sync;
    CNetworkBaseGram* network = sync.GetNetworkGram();
    ASSERT_NE(network, nullptr);
    const uint16_t target[4] = {10, 20, 30, 300}; // an octet keeps its low 8 bits
    for (uint16_t i = 0; i < 4; ++i) {
        network->SetPingTargetOctet(i, target[i]);
    }
    network->SetPingFrameLength(100000);
    network->SetPingMode(CTaskOfIpTest::kModeCount);
    network->SetPingFrameCount(2);
    network->SetPingInterval(1);
    ScriptedIpTest test;
    test.RunTest(); // no container yet: nothing
    EXPECT_TRUE(test.steps.empty());
    // The task is given the address of sync, which is declared before test and so outlives it.
    test.SetSettingsContainer(&sync);
    test.RunTest();
    // 300 is 0x12C, and its low 8 bits, 0x2C, are 44.
    EXPECT_EQ(test.targets, (std::vector<std::string>{"10.20.30.44", "10.20.30.44"}));
    EXPECT_EQ(test.sizes.front(), 100000); // PingHost clamps it
    EXPECT_EQ(test.steps.front(), (IpTestStep{IpTestStep::Ping, 50}));
}

// ---- On the kernel ----------------------------------------------------------------

namespace ip_test_test {

GramFunctionRequest IpTestRequest(int32_t area, uint32_t function)
{
    GramFunctionRequest request{};
    request.origin = 1;
    request.operation = kOperationSet;
    request.area = area;
    request.function = function;
    return request;
}

// Calls Notify on the test's own thread, with no task started. The queue and the event are created
// first because Notify posts to them; then both are read back, the bit that wakes the notify task
// and the message itself. It returns void, as the ASSERT macros require.
void CheckNotifyPostsTheNotifyRequest()
{
    ASSERT_EQ(CreateApplicationQueues(), 0);
    ASSERT_EQ(CreateNamedQueue(AppQueue::IpTest2NotifyQ), 0);
    ASSERT_EQ(CreateNamedEvent(AppEvent::NoifyTaskEvent), 0);
    GetIpTestTask().Notify(kIpTestInProgress);
    uint32_t flags = 0;
    GetEventFrontEnd(AppEvent::NoifyTaskEvent).ReadFlags(&flags);
    EXPECT_EQ(flags, kNotifyFromIpTest);
    GramFunctionRequest notice{};
    int32_t length = 0;
    int32_t reserved = 0;
    ASSERT_EQ(OsReceiveQueue(GetQueueId(AppQueue::IpTest2NotifyQ), &notice, sizeof notice, 0,
                             &length, &reserved),
              0);
    EXPECT_EQ(notice.origin, 0u);
    EXPECT_EQ(notice.requester, static_cast<uint32_t>(GetIpTestTask().GetId()));
    EXPECT_EQ(notice.valueType, 0u);
    EXPECT_EQ(notice.operation, 1u);
    EXPECT_EQ(notice.area, kAreaNotify);
    EXPECT_EQ(notice.function, 76u);
    EXPECT_EQ(notice.GetValue16(), 1);
}

// The task on its thread: every request is acknowledged at once; Network 46
// runs the test against the loopback (answered where the host allows
// unprivileged ICMP echo, else refused), and the notify mailbox gets the
// finish.
void CheckTaskAcknowledgesAndRunsTheTest()
{
    ASSERT_EQ(CreateApplicationQueues(), 0);
    ASSERT_EQ(CreateNamedQueue(AppQueue::IpTest2NotifyQ), 0);
    ASSERT_EQ(CreateNamedEvent(AppEvent::NoifyTaskEvent), 0);
    RegisterBaseGrams();
    // Static, because the task uses it from its own thread and may still be running when this
    // function returns.
    static CGramOfSync sync;
    CNetworkBaseGram* network = sync.GetNetworkGram();
    const uint16_t loopback[4] = {127, 0, 0, 1};
    for (uint16_t i = 0; i < 4; ++i) {
        network->SetPingTargetOctet(i, loopback[i]);
    }
    network->SetPingFrameLength(56);
    network->SetPingMode(CTaskOfIpTest::kModeCount);
    network->SetPingFrameCount(2);
    network->SetPingInterval(2);
    GetIpTestTask().SetSettingsContainer(&sync);
    // Set before the run is requested: without a network sequence RunTest reports just the finish,
    // and the values below would not start with 1.
    GetInstrumentStatus().SetNetworkBusy(true);

    const ApplicationTaskEntry& entry = GetTaskEntry(AppTask::IpTestTask);
    int32_t id = 0;
    ASSERT_EQ(CreateRegisteredTask(&id, &GetIpTestTask(), entry.name, entry.priority,
                                   entry.stackBytes, 1),
              0);
    const int32_t acknowledge = GetEventId(AppEvent::IpTest2SeqEvent);
    uint32_t flags = 0;

    // Function 47 is acknowledged but starts no test; a run of its own would add to the two
    // reports and two pings expected below.
    GramFunctionRequest other = IpTestRequest(kAreaNetwork, 47);
    ASSERT_EQ(PostTaskMessage(GetQueueId(AppQueue::IpTestQ), &other, sizeof other, 0, 0, 10), 0);
    // The wait also clears the bit, so the second wait below can't be met by this first
    // acknowledgement.
    ASSERT_EQ(OsWaitEventFlags(acknowledge, kWorkerDoneBit, kOsEventWaitAny | kOsEventWaitClear,
                               &flags, 5000),
              0);

    GramFunctionRequest run = IpTestRequest(kAreaNetwork, NetworkFunction::RunPing);
    ASSERT_EQ(PostTaskMessage(GetQueueId(AppQueue::IpTestQ), &run, sizeof run, 0, 0, 10), 0);
    ASSERT_EQ(OsWaitEventFlags(acknowledge, kWorkerDoneBit, kOsEventWaitAny | kOsEventWaitClear,
                               &flags, 5000),
              0);
    // The first ping's report and the finish reach the notify mailbox. Served
    // as the notify task does: its request bit first (the poster raises it
    // after the message is in), then the message, then the bit cleared.
    std::vector<uint16_t> values;
    // Two pings at 100 ms give two reports: 1 for index 0, and 0 for the last.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(OsWaitEventFlags(GetEventId(AppEvent::NoifyTaskEvent), kNotifyFromIpTest,
                                   kOsEventWaitAny, &flags, 5000),
                  0);
        GramFunctionRequest notice{};
        int32_t length = 0;
        int32_t reserved = 0;
        ASSERT_EQ(OsReceiveQueue(GetQueueId(AppQueue::IpTest2NotifyQ), &notice, sizeof notice,
                                 0, &length, &reserved),
                  0);
        // The mask names the bits to keep, so the complement clears just this one.
        OsClearEventFlags(GetEventId(AppEvent::NoifyTaskEvent), ~kNotifyFromIpTest);
        values.push_back(notice.GetValue16());
    }
    EXPECT_EQ(values, (std::vector<uint16_t>{1, 0}));
    // A refused ping still counts as sent, so this holds whether or not the host allows the echo;
    // the answered count depends on the host and gets an upper bound instead.
    EXPECT_EQ(GetPingManager().GetSentCount(), 2u);
    EXPECT_LE(GetPingManager().GetAnsweredCount(), 2u);
}

} // namespace ip_test_test

TEST(IpTestTaskTest, NotifyPostsNotifyFunction76ToItsMailbox)
{
    // The check creates named kernel objects and uses the global task object, so it gets a process
    // of its own.
    EXPECT_IN_FRESH_PROCESS(ip_test_test::CheckNotifyPostsTheNotifyRequest());
}

TEST(IpTestTaskTest, TaskAcknowledgesEveryRequestAndRunsFunction46)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(ip_test_test::CheckTaskAcknowledgesAndRunsTheTest());
}
