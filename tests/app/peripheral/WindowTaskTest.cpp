/*
 * Checks that a signal to the window task leads to a composition pass, and that the kernel object
 * tables hold the expected names and sizes. The first test creates the objects, signals the task
 * and watches the window manager's counter from its own thread, while the task does the composing.
 */
#include "support/app/power/PowerTestSupport.h"

#include "app/peripheral/TaskOfWindow.h"
#include "app/startup/KernelObjectTable.h"
#include "gfx/WindowManager.h"
#include "platform/kernel/OsObjectRegistry.h"

#include <chrono>
#include <thread>

namespace window_task_test {

// Polls the window manager's composition counter every millisecond for at most 5 s: no
// kernel object announces a finished pass.
template <typename Condition>
bool WaitForComposition(Condition condition)
{
    // The steady clock keeps the limit at 5 s even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void CheckSignalsAreComposed()
{
    EXPECT_NE(SignalWindowTask(), 0); // no group yet
    ASSERT_EQ(CreateWindowTaskObjects(), 0);
    const int32_t event = GetEventId(AppEvent::WindowEvent);
    const int32_t task = GetTaskId(AppTask::WindowTask);
    ASSERT_GE(event, 1);
    ASSERT_GE(task, 1);
    EXPECT_STREQ(GetEventName(AppEvent::WindowEvent), "WindowEvent");
    EXPECT_STREQ(OsGetTaskName(task), "WindowTask");
    EXPECT_EQ(GetOsObjectRegistry()->GetTask(task), &GetWindowTask());

    cWMWindowManager* manager = GetWindowManager();
    const int32_t before = manager->GetComposeCount();
    EXPECT_EQ(SignalWindowTask(), 0);
    EXPECT_TRUE(WaitForComposition(
        [&] { return manager->GetComposeCount() >= before + 1; }));
    // Each signal is served: a burst gives at least one pass more, the
    // request bit ends clear.
    const int32_t afterFirst = manager->GetComposeCount();
    // Signals set a request bit and are not counted, so three in a row may be served by a single
    // pass. The check therefore asks for one more pass, not three.
    for (int i = 0; i < 3; ++i) {
        SignalWindowTask();
    }
    EXPECT_TRUE(WaitForComposition(
        [&] { return manager->GetComposeCount() >= afterFirst + 1; }));
    // A result of 0 means the request bit went clear within the 5000 limit.
    EXPECT_EQ(OsWaitEventFlagsClear(event, kWindowComposeRequest, 5000), 0);
}

} // namespace window_task_test

TEST(WindowTaskTest, EverySignalIsComposed)
{
    // A fresh process is needed because the first check expects that no window task objects exist
    // yet.
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(window_task_test::CheckSignalsAreComposed());
}

TEST(WindowTaskTest, KernelObjectNamesOfThePeripheralTasks)
{
    EXPECT_STREQ(GetQueueName(AppQueue::KeyQ), "KeyQ");
    EXPECT_EQ(GetQueueMessageSize(AppQueue::KeyQ), 16);
    EXPECT_EQ(GetQueueMessageSize(AppQueue::IpTestQ), 48);
    EXPECT_STREQ(GetEventName(AppEvent::NetworkControlEvent), "NetworkControlEvent");
    const ApplicationTaskEntry& network = GetTaskEntry(AppTask::NetworkControl);
    EXPECT_STREQ(network.name, "NetworkControl");
    EXPECT_EQ(network.priority, 16);
    EXPECT_EQ(network.stackBytes, 20480);
    EXPECT_STREQ(GetTaskEntry(AppTask::KeyTask).name, "KeyTask");
    EXPECT_EQ(GetTaskEntry(AppTask::WindowTask).stackBytes, 10240);
}
