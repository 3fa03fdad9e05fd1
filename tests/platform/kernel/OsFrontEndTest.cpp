/*
 * Checks the object layer over the kernel: front-end objects create kernel entries and forward
 * calls to them, and the registry leads from a kernel id back to its object. The CreateRegistered
 * functions do both steps and hand out the id. The last test runs a real task on its own thread,
 * which reports through an event bit, a semaphore, atomics and captured trace lines.
 */
#include "support/platform/kernel/KernelTestSupport.h"

#include "platform/kernel/OsFactory.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/OsObjectRegistry.h"
#include "platform/kernel/Task.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

using OsFrontEndTest = KernelTest;

TEST_F(OsFrontEndTest, RegisteredQueueIsFoundByItsKernelId)
{
    // The exact id 70 can be expected only if no earlier test in the process has created a queue.
    EXPECT_IN_FRESH_PROCESS({
        cQueue fileQueue(GetOsFactory(), -1);
        int32_t id = 0;
        EXPECT_EQ(CreateRegisteredQueue(&id, &fileQueue, "FileQ", 48, 1), 0);
        EXPECT_EQ(id, 70);
        EXPECT_EQ(fileQueue.GetKernelId(), 70);
        EXPECT_EQ(GetOsObjectRegistry()->GetQueue(70), &fileQueue);
    });
}

TEST_F(OsFrontEndTest, RegistrationRules)
{
    COsObjectRegistry* registry = GetOsObjectRegistry();
    cEvent event;
    int32_t id = 0;
    ASSERT_EQ(CreateRegisteredEvent(&id, &event, "RegistryEv"), 0);
    EXPECT_EQ(registry->GetEvent(id), &event);
    // An id that is already registered is refused even for the same object, and the existing entry
    // stays.
    EXPECT_EQ(registry->RegisterEvent(&event), kRegistryIdTaken);
    EXPECT_EQ(registry->GetEvent(id), &event);

    cQueue neverCreated(GetOsFactory(), -1);
    EXPECT_EQ(registry->RegisterQueue(&neverCreated), kRegistryIdOutOfRange); // kernel id 0
    cTask failed;                                                             // id -1
    EXPECT_EQ(registry->RegisterTask(&failed), kRegistryIdOutOfRange);

    // Looking up an id without a registered object gives null, or 0 for timers.
    EXPECT_EQ(registry->GetTask(0), nullptr);
    EXPECT_EQ(registry->GetTask(62), nullptr);
    EXPECT_EQ(registry->GetQueue(72), nullptr);
    EXPECT_EQ(registry->GetTimer(12), 0);

    // A null object is answered with the same code as a lack of free entries of that kind.
    EXPECT_EQ(CreateRegisteredQueue(&id, nullptr, "Q", 48, 1), kOsErrNoFreeQueue);
    EXPECT_EQ(CreateRegisteredEvent(&id, nullptr, "E"), kOsErrNoFreeEvent);
    EXPECT_EQ(CreateRegisteredSemaphore(&id, nullptr, "S"), kOsErrNoFreeSemaphore);
    EXPECT_EQ(CreateRegisteredTask(&id, nullptr, "T", 9, 0, 1), kOsErrNoFreeTask);
}

TEST_F(OsFrontEndTest, TaskOperationsWithoutCreationRefuse)
{
    cTask task;
    EXPECT_EQ(task.Start(), kOsErrNoFreeTask);
    EXPECT_EQ(task.SetPriority(3), kOsErrNoFreeTask);
    EXPECT_EQ(task.Wake(0), kOsErrNoFreeTask);
    EXPECT_EQ(task.ReservedOperation(0), kOsErrNoFreeTask);
    EXPECT_EQ(task.GetImpValueA(), 0);
    // Without a created task, both calls return to the caller, so the test's own thread goes on.
    task.Exit(); // nothing happens
    task.Terminate();
}

TEST_F(OsFrontEndTest, FrontEndsForwardToTheKernel)
{
    cQueue queue(GetOsFactory(), -1);
    ASSERT_GT(queue.CreateByName("ForwardQ", 48, 1), 0);
    uint8_t out[48] = {};
    // Six bytes include the terminating zero, which is why the received bytes can be compared as a
    // string.
    EXPECT_EQ(queue.Send("hello", 6), kOsOk);
    EXPECT_EQ(queue.IsEmpty(), 0);
    // Starts at 7 so that the 0 checked below proves that Receive wrote it.
    uint16_t received = 0, reserved = 7;
    EXPECT_EQ(queue.Receive(out, 6, -1, &received, &reserved), kOsOk);
    EXPECT_EQ(received, 6);
    EXPECT_EQ(reserved, 0);
    EXPECT_STREQ(reinterpret_cast<char*>(out), "hello");
    EXPECT_EQ(queue.GetLastLength(), 6);

    int32_t freeId = OsFindFreeSemaphoreId();
    cSemaphore semaphore(GetOsFactory(), freeId);
    EXPECT_EQ(semaphore.CreateWithId(), kOsOk);
    EXPECT_EQ(semaphore.GetKernelId(), freeId);
    EXPECT_EQ(semaphore.Wait(0), kOsOk);
    EXPECT_EQ(semaphore.Signal(), kOsOk);
}

// ---- Task body ----------------------------------------------------------------

std::mutex traceMutex;
std::vector<std::string> traceLines;

// Can be called from the task's thread while the test reads the lines, hence the lock. The text is
// copied into the list.
void CaptureTrace(const char* text)
{
    std::lock_guard lock(traceMutex);
    traceLines.emplace_back(text);
}

bool Traced(const std::string& line)
{
    std::lock_guard lock(traceMutex);
    for (const std::string& l : traceLines) {
        if (l == line) {
            return true;
        }
    }
    return false;
}

// Holds a semaphore from Init on (and says so through an event bit); the
// semaphore comes free when the thread ends.
class RecordingTask : public cTask {
public:
    RecordingTask(int32_t semaphore, int32_t holdingEvent, int32_t initResult)
        : semaphore_(semaphore), holdingEvent_(holdingEvent), initResult_(initResult)
    {
    }
    // The semaphore must be taken before the event bit is set. The test waits for the bit first
    // and then for the semaphore; in the reverse order it could get the semaphore ahead of the
    // task and check the results too early. A result of 0 lets the task enter MainLoop, 1 makes it
    // skip the loop.
    int32_t Init() override
    {
        OsWaitSemaphore(semaphore_, 0);
        OsSetEventFlags(holdingEvent_, 0x1);
        cTask::Init();
        inited = true;
        return initResult_;
    }
    void MainLoop() override { looped = true; }

    std::atomic<bool> inited{false};
    std::atomic<bool> looped{false};

private:
    int32_t semaphore_;
    int32_t holdingEvent_;
    int32_t initResult_;
};

TEST_F(OsFrontEndTest, RegisteredTaskRunsInitMainLoopAndExits)
{
    OsSetTraceOutput(CaptureTrace);
    OsEnableTrace(1);
    for (int32_t initResult : {0, 1}) {
        int32_t semaphore = OsCreateSemaphore("TaskEndSemaphore");
        int32_t holding = OsCreateEventFlags("HoldingEv");
        // Lives only for this pass, so the waits below must see the thread end before the object
        // goes out of scope.
        RecordingTask task(semaphore, holding, initResult);
        int32_t id = 0;
        ASSERT_EQ(CreateRegisteredTask(&id, &task, "RecordingTask", 9, 0, 1), 0);
        ASSERT_GT(id, 0);
        EXPECT_EQ(GetOsObjectRegistry()->GetTask(id), &task);
        uint32_t flags = 0;
        ASSERT_EQ(OsWaitEventFlags(holding, 0x1, kOsEventWaitAny, &flags, -1), kOsOk);
        // Taken over only once the task's thread has ended.
        ASSERT_EQ(OsWaitSemaphore(semaphore, -1), kOsOk);
        EXPECT_TRUE(task.inited);
        EXPECT_EQ(task.looped, initResult == 0);
        // The line is expected only when the main loop ran. Lines of the first pass are still in
        // the list during the second, so the check for initResult 1 relies on the second task
        // having a different id.
        EXPECT_EQ(Traced(std::to_string(id) + ": RecordingTask\n"), initResult == 0);
    }
    OsSetTraceOutput(nullptr);
}

} // namespace
