/*
 * Checks the event flag calls for setting, clearing, reading, polling and waiting, with one fresh
 * flag object per scenario. Cases that can be decided at once run on the test thread with timeout
 * 0 or a short limit. Cases that need a second party start a thread, block with timeout -1 and
 * join before the shared results are compared. A successful wait reports the whole flag word, not
 * just the requested bits, and the expected values depend on that.
 */
#include "support/platform/kernel/KernelTestSupport.h"

#include <thread>

namespace {

using EventFlagsTest = KernelTest;

TEST_F(EventFlagsTest, WaitModes)
{
    struct Case {
        uint32_t initial;
        uint32_t pattern;
        int32_t mode;
        int32_t result;
        uint32_t seen;
        uint32_t after;
    };
    // The clear option wipes the whole word, not only the pattern: 0x1001 waited on with 0x1000
    // leaves 0, not 0x1. A wait that times out reports 0 and leaves the flags as they were.
    const Case cases[] = {
        {0x1001, 0x1000, kOsEventWaitAny, kOsOk, 0x1001, 0x1001},
        {0x1001, 0x1000, kOsEventWaitAny | kOsEventWaitClear, kOsOk, 0x1001, 0},
        {0x1, 0x3, kOsEventWaitAll, kOsErrEventTimeout, 0, 0x1},
        {0x3, 0x3, kOsEventWaitAll, kOsOk, 0x3, 0x3},
        {0x4, 0x3, kOsEventWaitAny, kOsErrEventTimeout, 0, 0x4},
    };
    for (const Case& c : cases) {
        int32_t g = OsCreateEventFlags("ModeEv");
        ASSERT_GT(g, 0);
        OsSetEventFlags(g, c.initial);
        uint32_t seen = 0;
        EXPECT_EQ(OsWaitEventFlags(g, c.pattern, c.mode, &seen, 0), c.result) << c.pattern;
        EXPECT_EQ(seen, c.seen);
        uint32_t now = 0;
        OsReadEventFlags(g, &now);
        EXPECT_EQ(now, c.after);
    }
}

TEST_F(EventFlagsTest, ClearKeepsTheMaskBits)
{
    int32_t g = OsCreateEventFlags("ClearEv");
    OsSetEventFlags(g, 0x1003);
    // The argument names the bits to keep: -2 is 0xFFFFFFFE, so 0x1003 becomes 0x1002.
    OsClearEventFlags(g, static_cast<uint32_t>(-2));
    uint32_t now = 0;
    OsReadEventFlags(g, &now);
    EXPECT_EQ(now, 0x1002u);
}

TEST_F(EventFlagsTest, AllModeWaitsUntilEveryBitIsSet)
{
    int32_t g = OsCreateEventFlags("AllEv");
    uint32_t seen = 0;
    int32_t result = 1;
    // The waiter may begin before, between or after the two sets. Each order must give 0x3, since
    // 0x1 alone does not satisfy the wait.
    std::thread waiter([&] { result = OsWaitEventFlags(g, 0x3, kOsEventWaitAll, &seen, -1); });
    OsSetEventFlags(g, 0x1);
    OsSetEventFlags(g, 0x2);
    waiter.join();
    EXPECT_EQ(result, kOsOk);
    EXPECT_EQ(seen, 0x3u);
}

TEST_F(EventFlagsTest, SetsBeforeWaitingAreNeverMissed)
{
    int32_t g = OsCreateEventFlags("LostWakeEv");
    OsSetEventFlags(g, 0x1 | 0x2);
    uint32_t a = 0, b = 0;
    // Neither wait clears anything, so both threads see 0x3 whichever runs first.
    std::thread first([&] { OsWaitEventFlags(g, 0x1, kOsEventWaitAny, &a, -1); });
    std::thread second([&] { OsWaitEventFlags(g, 0x2, kOsEventWaitAny, &b, -1); });
    first.join();
    second.join();
    EXPECT_EQ(a, 0x3u);
    EXPECT_EQ(b, 0x3u);
    // A waiter that comes back for a bit still set finds it at once.
    uint32_t again = 0;
    EXPECT_EQ(OsWaitEventFlags(g, 0x1, kOsEventWaitAny, &again, 0), kOsOk);
    EXPECT_EQ(OsPollEventFlags(g, 0x2, kOsEventWaitAny, &again), kOsOk);
}

TEST_F(EventFlagsTest, TimeoutGives306AndWaitForClear)
{
    int32_t g = OsCreateEventFlags("TimeoutEv");
    uint32_t seen = 0;
    EXPECT_EQ(OsWaitEventFlags(g, 0x8, kOsEventWaitAny, &seen, 5), kOsErrEventTimeout);
    EXPECT_EQ(OsPollEventFlags(g, 0x8, kOsEventWaitAny, &seen), kOsErrEventTimeout);

    OsSetEventFlags(g, 0x1000);
    // Bit 0x1000 is still set, so this wait runs out, while bit 0x1 is already clear and succeeds
    // even with timeout 0.
    EXPECT_EQ(OsWaitEventFlagsClear(g, 0x1000, 5), kOsErrEventTimeout);
    EXPECT_EQ(OsWaitEventFlagsClear(g, 0x1, 0), kOsOk);
    std::thread clearer([g] { OsClearEventFlags(g, ~0x1000u); });
    EXPECT_EQ(OsWaitEventFlagsClear(g, 0x1000, -1), kOsOk);
    clearer.join();
}

} // namespace
