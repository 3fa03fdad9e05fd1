// The timed message holder of the menu task: arming rules and the countdown.

#include "platform/status/MenuEventTimer.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuEventTimerTest, ArmingStartsTheCountdownOnceAndALockHoldsTheMessage)
{
    CMenuEventTimer holder;
    EXPECT_EQ(holder.GetEventId(), CMenuEventTimer::kNoEvent);
    holder.Arm(1031, 0);
    // The second argument of Arm is the lock; with 0 the message is held but may still be
    // replaced.
    EXPECT_EQ(holder.GetState(), 1);
    EXPECT_EQ(holder.GetCount(), CMenuEventTimer::kCountdown);
    holder.Tick(true);
    holder.Tick(true);
    // The same id keeps its running countdown.
    holder.Arm(1031, 1);
    // Two counting ticks have passed and arming again did not restart them, yet the new lock value
    // was taken over.
    EXPECT_EQ(holder.GetCount(), CMenuEventTimer::kCountdown - 2);
    EXPECT_EQ(holder.GetLock(), 1);
    // Locked: another id changes nothing.
    holder.Arm(1054, 0);
    EXPECT_EQ(holder.GetEventId(), 1031);
    EXPECT_EQ(holder.GetCount(), CMenuEventTimer::kCountdown - 2);
    EXPECT_EQ(holder.GetLock(), 1);
}

TEST(MenuEventTimerTest, AnotherIdRestartsTheCountdown)
{
    CMenuEventTimer holder;
    holder.Arm(77, 0);
    // Brings the count below its start value, without which a restart could not be seen.
    holder.Tick(true);
    holder.Arm(78, 0);
    EXPECT_EQ(holder.GetEventId(), 78);
    EXPECT_EQ(holder.GetCount(), CMenuEventTimer::kCountdown);
}

TEST(MenuEventTimerTest, CountdownEndsIdleAndUnlocked)
{
    CMenuEventTimer holder;
    EXPECT_EQ(holder.Tick(true), 0);
    holder.Arm(1031, 1);
    // Runs one tick short of the full countdown: with a countdown of 5, four ticks return 1 and
    // the fifth returns 0.
    for (int32_t i = 1; i < CMenuEventTimer::kCountdown; ++i) {
        ASSERT_EQ(holder.Tick(true), 1) << i;
    }
    EXPECT_EQ(holder.Tick(true), 0);
    EXPECT_EQ(holder.GetState(), 0);
    EXPECT_EQ(holder.GetEventId(), CMenuEventTimer::kNoEvent);
    // The message was armed with a lock, so running out must release it as well.
    EXPECT_EQ(holder.GetLock(), 0);
    // Unlocked again: a new message is taken.
    holder.Arm(1054, 0);
    EXPECT_EQ(holder.GetEventId(), 1054);
}

TEST(MenuEventTimerTest, WithoutCountingTheResultIsOneAndNothingCounts)
{
    CMenuEventTimer holder;
    // The holder is idle here, so a result of 1 does not by itself mean that a message is held.
    EXPECT_EQ(holder.Tick(false), 1);
    holder.Arm(1031, 0);
    EXPECT_EQ(holder.Tick(false), 1);
    EXPECT_EQ(holder.GetCount(), CMenuEventTimer::kCountdown);
}

} // namespace
