/*
 * Checks the communication semaphores, the exchange lock and the event wrapper against the kernel
 * layer. The semaphores are created before the lock is used, and the event group is registered
 * before the wrapper is put on it.
 */
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/OsObjectRegistry.h"
#include "remote/core/CommMutex.h"
#include "remote/core/CommSyncObjects.h"
#include "remote/core/CommTaskEvent.h"

#include <gtest/gtest.h>

namespace {

TEST(CommSyncObjectsTest, TheCommunicationSemaphoresAreCreatedAndTheExchangeLockWorks)
{
    ASSERT_EQ(CreateCommSemaphores(), 0);
    EXPECT_GT(GetCommExchangeLock().Lock(), -1);
    EXPECT_EQ(GetCommExchangeLock().Unlock(), 0);
}

TEST(CommSyncObjectsTest, TaskEventsClearOnlyTheMatchedBits)
{
    cEvent group;
    int32_t id = 0;
    ASSERT_EQ(CreateRegisteredEvent(&id, &group, "CommSyncTestEv"), 0);
    cCommTaskEvent event(&group);
    ASSERT_EQ(event.Set(0x13), 1);
    uint32_t flags = 0;
    // The wait reports all bits set at that moment, 0x13, but removes just 0x3. The poll for 0x3
    // then fails, while 0x10 is still there for the next wait.
    EXPECT_EQ(event.Wait(0x3, true, cQXCommTaskEvent::kForever, &flags), 1);
    EXPECT_EQ(flags, 0x13u);
    EXPECT_EQ(event.Poll(0x3, false, &flags), 0);
    EXPECT_EQ(event.Wait(0x10, false, 0, &flags), 1);
    EXPECT_EQ(event.Clear(0x10), 1);
    EXPECT_EQ(event.Wait(0x10, false, 5, &flags), 0);
    // A wait that times out sets the flags to 0 and does not keep the earlier value.
    EXPECT_EQ(flags, 0u);
}

} // namespace
