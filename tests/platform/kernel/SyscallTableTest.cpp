/*
 * Checks that automatic registration takes syscall slots from the highest free one downwards and
 * is refused when none is left, while registering explicitly at slot 1 still succeeds.
 */
#include "support/platform/kernel/KernelTestSupport.h"

#include <climits>

namespace {

int32_t Syscall(void*)
{
    return 0;
}

using SyscallTableTest = KernelTest;

TEST_F(SyscallTableTest, RegistrationTakesTheHighestFreeSlot)
{
    const int32_t free = OsFindFreeSyscallId();
    // More than 1, so that free - 1 is still a valid slot number, since 0 is refused.
    ASSERT_GT(free, 1);
    EXPECT_EQ(OsRegisterSyscall("SYSCALL_TEST_WITH_A_NAME_LONGER_THAN_35_CHARS", Syscall), 0);
    EXPECT_EQ(OsFindFreeSyscallId(), free - 1);

    for (const int32_t slot : {0, -1, kOsSyscallTableSize, INT32_MAX}) {
        EXPECT_EQ(OsRegisterSyscallAt(slot, "SYSCALL_BAD", Syscall), kOsErrIdRange) << slot;
    }
}

TEST_F(SyscallTableTest, FullTableRefuses)
{
    EXPECT_IN_FRESH_PROCESS({
        while (OsFindFreeSyscallId() > 0) {
            ASSERT_EQ(OsRegisterSyscall("SYSCALL_FILL", Syscall), 0);
        }
        EXPECT_EQ(OsRegisterSyscall("SYSCALL_MOUSE", Syscall), kOsErrSyscallRegister);
        EXPECT_EQ(OsRegisterSyscallAt(1, "SYSCALL_MOUSE", Syscall), 0);
    });
}

} // namespace
