/*
 * Exercises the kernel's cyclic timers and its interrupt entries. Timer callbacks count under a
 * mutex and signal a condition variable, so the test waits for real ticks instead of sleeping.
 * Each test gives back the timers or the interrupt entry it took.
 */
#include "support/platform/kernel/KernelTestSupport.h"

#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

using TimerTest = KernelTest;

std::mutex tickMutex;
std::condition_variable ticked;
int ticks = 0;

void CountTick(int32_t)
{
    {
        std::lock_guard lock(tickMutex);
        ++ticks;
    }
    ticked.notify_all();
}

TEST_F(TimerTest, CyclicTimerTicksUntilStoppedAndDeletedIdsComeBack)
{
    // The last argument 1 starts the timer at creation; with 0, as further down, the timer exists
    // but does not run.
    int32_t id = OsCreateTimerAuto(0, CountTick, 2, 1);
    ASSERT_GT(id, 0);
    EXPECT_EQ(OsIsTimerRunning(id), 1);
    {
        std::unique_lock lock(tickMutex);
        ticked.wait(lock, [] { return ticks >= 3; });
    }
    EXPECT_EQ(OsStopTimer(id), kOsOk);
    EXPECT_EQ(OsIsTimerRunning(id), 0);
    int stoppedAt;
    {
        std::lock_guard lock(tickMutex);
        stoppedAt = ticks;
    }
    EXPECT_EQ(OsDeleteTimer(id), kOsOk);
    EXPECT_EQ(OsCreateTimerAuto(0, CountTick, 1000, 0), id);
    EXPECT_EQ(OsIsTimerRunning(id), 0);
    EXPECT_EQ(OsDeleteTimer(id), kOsOk);
    std::lock_guard lock(tickMutex);
    EXPECT_EQ(ticks, stoppedAt); // no tick after the stop returned
    EXPECT_EQ(OsIsTimerRunning(kOsTimerTableSize), 0);
}

TEST_F(TimerTest, FullTimerTableRefuses)
{
    std::vector<int32_t> ids;
    // Ends at the first result that is not a positive id. The count may stay below ten if entries
    // are already taken.
    for (int32_t id; (id = OsCreateTimerAuto(0, CountTick, 1000, 0)) > 0;) {
        ids.push_back(id);
    }
    EXPECT_EQ(OsCreateTimerAuto(0, CountTick, 1000, 0), kOsErrNoFreeTimer);
    EXPECT_LE(ids.size(), 10u);
    for (int32_t id : ids) {
        OsDeleteTimer(id);
    }
}

int handlerMarker = 0;

TEST_F(TimerTest, InterruptEntriesHoldHandlerWords)
{
    EXPECT_EQ(OsAttachInterrupt(48, 12, &handlerMarker), kOsOk);
    EXPECT_EQ(OsGetInterruptData(48), &handlerMarker);
    EXPECT_EQ(OsDetachInterrupt(48), kOsOk);
    EXPECT_EQ(OsGetInterruptData(48), nullptr);
    // The table size itself is the first number past the end.
    EXPECT_EQ(OsAttachInterrupt(kOsInterruptTableSize, 1, &handlerMarker), kOsErrIdRange);
    EXPECT_EQ(OsGetInterruptData(0), nullptr);
}

} // namespace
