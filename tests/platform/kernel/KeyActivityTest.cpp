/*
 * Checks that YieldWhileKeyActive returns at once while the flag is clear and otherwise blocks its
 * thread until SetKeyActivity(false).
 */
#include "platform/kernel/KeyActivity.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(KeyActivityTest, YieldReturnsAtOnceWhileNoKeyIsActive)
{
    ASSERT_FALSE(IsKeyActive());
    YieldWhileKeyActive();
}

TEST(KeyActivityTest, YieldWaitsUntilTheKeyActivityEnds)
{
    SetKeyActivity(true);
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        YieldWhileKeyActive();
        returned.store(true);
    });
    // The worker cannot return before the flag is cleared.
    EXPECT_FALSE(returned.load());
    // Must come before the join, which would otherwise wait forever.
    SetKeyActivity(false);
    worker.join();
    EXPECT_TRUE(returned.load());
}
