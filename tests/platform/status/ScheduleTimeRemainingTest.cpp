#include "platform/status/ScheduleTimerHolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ScheduleTimeRemainingTest, NextStartOrOverdueFromTheLastStart)
{
    constexpr int64_t kNow = 1'000'000;
    CScheduleTimerHolder timer;
    timer.SetNextTime(kNow + 10);
    EXPECT_EQ(GetScheduleTimeRemaining(timer, kNow), 0); // no period
    timer.SetPeriod(60);
    EXPECT_EQ(GetScheduleTimeRemaining(timer, kNow), 10);
    timer.SetNextTime(kNow - 5);
    timer.SetLastStart(kNow - 100);
    EXPECT_EQ(timer.GetLastStart(), kNow - 100);
    EXPECT_EQ(GetScheduleTimeRemaining(timer, kNow), -40);
    // 64-bit times well past 2038.
    timer.SetNextTime(int64_t{1} << 40);
    EXPECT_EQ(GetScheduleTimeRemaining(timer, kNow), (int64_t{1} << 40) - kNow);
}

} // namespace
