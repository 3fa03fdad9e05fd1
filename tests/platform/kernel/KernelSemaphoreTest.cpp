/*
 * Checks that semaphores and mutexes behave as locks owned by a thread: the owner can take them
 * repeatedly, while another thread can neither release them nor get in until the owner has let go
 * as often as it took them. The same steps run for both kinds. A second test covers creation with
 * a chosen id and deletion.
 */
#include "support/platform/kernel/KernelTestSupport.h"

#include <thread>

namespace {

using SemaphoreTest = KernelTest;

TEST_F(SemaphoreTest, OwnerReentersOthersWaitOrTimeOut)
{
    // The two kinds differ only in their calls and error codes, so one table row describes each.
    struct Kind {
        int32_t (*create)(const char*);
        int32_t (*wait)(int32_t, int32_t);
        int32_t (*release)(int32_t);
        int32_t timeoutCode;
        int32_t releaseCode;
    };
    const Kind kinds[] = {
        {OsCreateSemaphore, OsWaitSemaphore, OsSignalSemaphore, kOsErrSemaphoreTimeout,
         kOsErrSemaphoreRelease},
        {OsCreateMutexByName, OsLockMutex, OsUnlockMutex, kOsErrMutexTimeout, kOsErrMutexRelease},
    };
    for (const Kind& k : kinds) {
        int32_t id = k.create("OwnedLock");
        ASSERT_GT(id, 0);
        EXPECT_EQ(k.wait(id, 0), kOsOk);
        EXPECT_EQ(k.wait(id, 0), kOsOk); // the owner does not block

        // The foreign release comes first on purpose: it must fail and also leave the lock held,
        // which the timeout of the following wait proves.
        int32_t otherWait = 0, otherRelease = 0;
        std::thread other([&] {
            otherRelease = k.release(id);
            otherWait = k.wait(id, 5);
        });
        other.join();
        EXPECT_EQ(otherRelease, k.releaseCode);
        EXPECT_EQ(otherWait, k.timeoutCode);

        // Two waits need two releases; the third finds no owner and is refused.
        EXPECT_EQ(k.release(id), kOsOk);
        EXPECT_EQ(k.release(id), kOsOk);
        EXPECT_EQ(k.release(id), k.releaseCode); // no longer owned
        std::thread taker([&] {
            otherWait = k.wait(id, -1);
            k.release(id);
        });
        taker.join();
        EXPECT_EQ(otherWait, kOsOk);
    }
}

TEST_F(SemaphoreTest, CreationWithIdAndDeleteKeepTheObject)
{
    EXPECT_EQ(OsCreateSemaphoreWithId(3), kOsOk);
    EXPECT_EQ(OsDeleteSemaphore(3), kOsOk);
    // Deleting reports success but the semaphore can still be taken and signalled.
    EXPECT_EQ(OsWaitSemaphore(3, 0), kOsOk);
    EXPECT_EQ(OsSignalSemaphore(3), kOsOk);
    // The table size is the first id past the end.
    EXPECT_EQ(OsCreateMutex(kOsMutexTableSize), kOsErrIdRange);
    EXPECT_EQ(OsDeleteMutex(7), kOsOk);
}

} // namespace
