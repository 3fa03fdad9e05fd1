/*
 * Checks the task calls of the kernel layer: ids and table limits, error codes, priorities,
 * starting, suspending, waking and ending, plus the clock and code page functions. Task entries
 * receive only their task id, so a test stores the event or semaphore id in a file-level atomic
 * before it creates the task. Tests that depend on exact ids or unused records run in a fresh
 * process, since earlier tests in the same process may have used some up. The test for refused
 * threads also needs its own process, because the filter it installs cannot be removed again.
 */
#include "support/platform/kernel/KernelTestSupport.h"

#include "platform/os/Os.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <future>
#include <iterator>
#include <system_error>
#include <thread>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>

namespace {

using TaskTest = KernelTest;

TEST_F(TaskTest, IdsAreHandedOutHighestFirstAndFullTablesRefuse)
{
    // Exact ids can be expected only while the tables are untouched.
    EXPECT_IN_FRESH_PROCESS({
        EXPECT_EQ(OsCreateTaskByName("FirstTask", nullptr, 0, 9, 0, 1), 60);
        EXPECT_EQ(OsCreateTaskByName("SecondTask", nullptr, 0, 9, 0, 1), 59);
        EXPECT_STREQ(OsGetTaskName(60), "FirstTask");
        EXPECT_EQ(OsCreateQueueByName("FileQ", 48, 1), 70);
        EXPECT_EQ(OsCreateEventFlags("SyncTaskEv"), 100);
        EXPECT_EQ(OsCreateSemaphore("CommCommonSemaphore"), 150);
        EXPECT_EQ(OsCreateMutexByName("EtherErrorMutex"), 500);

        for (int i = 0; i < 58; ++i) {
            // Two tasks exist already, so 58 more use up ids 60 down to 1. Id 0 is never handed
            // out.
            ASSERT_GT(OsCreateTaskByName("T", nullptr, 0, 9, 0, 1), 0);
        }
        EXPECT_EQ(OsCreateTaskByName("T", nullptr, 0, 9, 0, 1), kOsErrNoFreeTask);
        EXPECT_EQ(OsFindFreeTaskId(), kOsErrNoFreeId);
        for (int i = 0; i < 69; ++i) {
            // One queue plus 69 more fills ids 70 down to 1.
            ASSERT_GT(OsCreateQueueByName("Q", 48, 1), 0);
        }
        EXPECT_EQ(OsCreateQueueByName("Q", 48, 1), kOsErrNoFreeQueue);
        for (int i = 0; i < 99; ++i) {
            // One event plus 99 more makes 100.
            ASSERT_GT(OsCreateEventFlags("E"), 0);
        }
        EXPECT_EQ(OsCreateEventFlags("E"), kOsErrNoFreeEvent);
        for (int i = 0; i < 149; ++i) {
            // One semaphore plus 149 more makes 150; a null name is accepted.
            ASSERT_GT(OsCreateSemaphore(nullptr), 0);
        }
        EXPECT_EQ(OsCreateSemaphore(nullptr), kOsErrNoFreeSemaphore);
    });
}

TEST_F(TaskTest, NamesAreCutTo35Characters)
{
    // The name has 39 characters, so the last four, 5678, are dropped.
    int32_t id = OsCreateTaskByName("A123456789B123456789C123456789D12345678", nullptr, 0, 2, 0, 1);
    ASSERT_GT(id, 0);
    EXPECT_STREQ(OsGetTaskName(id), "A123456789B123456789C123456789D1234");
}

TEST_F(TaskTest, IdsOutsideTheTableAreRefused)
{
    // Valid ids run from 1 to the table size minus 1; these values lie just outside both ends.
    for (int32_t id : {0, kOsTaskTableSize, -1}) {
        EXPECT_EQ(OsStartTask(id), kOsErrIdRange) << id;
        EXPECT_EQ(OsSuspendTask(id), kOsErrIdRange) << id;
        EXPECT_EQ(OsSetTaskPriority(id, 3), kOsErrIdRange) << id;
        EXPECT_EQ(OsExitTask(id), kOsErrIdRange) << id;
        EXPECT_EQ(OsDeleteTask(id), kOsErrIdRange) << id;
        EXPECT_EQ(OsWakeTask(id), kOsErrIdRange) << id;
    }
    for (int32_t id : {0, kOsQueueTableSize}) {
        EXPECT_EQ(OsSendQueue(id, "x", 1), kOsErrIdRange) << id;
    }
    for (int32_t id : {0, kOsEventTableSize}) {
        EXPECT_EQ(OsSetEventFlags(id, 1), kOsErrIdRange) << id;
    }
    for (int32_t id : {0, kOsSemaphoreTableSize}) {
        EXPECT_EQ(OsWaitSemaphore(id, 1), kOsErrIdRange) << id;
    }
    // The last valid id, to show that the bound itself is not off by one.
    EXPECT_EQ(OsCheckId(kOsQueueTableSize - 1, kOsQueueTableSize, 1), kOsOk);
    EXPECT_EQ(OsReservedTaskOperation(999, 0), kOsErrTaskReserved);
}

TEST_F(TaskTest, OperationsOnUnusedIdsGiveTheirCodes)
{
    // Id 5 is sure to be unused only in a new process, as ids are handed out from the top. The
    // codes differ by operation, and exiting an unused task even reports success.
    EXPECT_IN_FRESH_PROCESS({
        EXPECT_EQ(OsStartTask(5), kOsErrTaskStartNotInUse);
        EXPECT_EQ(OsSetTaskPriority(5, 3), kOsErrTaskPriorityNotInUse);
        EXPECT_EQ(OsSuspendTask(5), kOsErrTaskSuspendNotInUse);
        EXPECT_EQ(OsWakeTask(5), kOsErrTaskNoEntry);
        EXPECT_EQ(OsExitTask(5), kOsOk); // no effect on the caller
        uint32_t flags = 0;
        EXPECT_EQ(OsWaitEventFlags(5, 1, kOsEventWaitAny, &flags, 0), kOsErrEventNone);
    });
}

TEST_F(TaskTest, PriorityMapIsRecordedWithoutPrivileges)
{
    struct Case {
        int32_t priority;
        int32_t thread;
    };
    // The mapping is not monotonic: 4 gives the lowest thread priority while 5 and 9 give a higher
    // one. Values outside the usual range, such as 23 and -1, also give the lowest and are not
    // refused.
    const Case cases[] = {{0, kOsThreadIdle},         {1, kOsThreadNormal},
                          {3, kOsThreadNormal},       {4, kOsThreadLowest},
                          {5, kOsThreadBelowNormal},  {9, kOsThreadBelowNormal},
                          {10, kOsThreadLowest},      {23, kOsThreadLowest},
                          {-1, kOsThreadLowest}};
    int32_t id = OsCreateTaskByName("PriorityTask", nullptr, 0, 9, 0, 1);
    ASSERT_GT(id, 0);
    // Priority 9 was given at creation and maps to below normal, yet normal is reported until the
    // priority is set explicitly.
    EXPECT_EQ(OsGetTaskThreadPriority(id), kOsThreadNormal); // recorded only at creation
    for (const Case& c : cases) {
        EXPECT_EQ(OsMapTaskPriority(c.priority), c.thread) << c.priority;
        EXPECT_EQ(OsSetTaskPriority(id, c.priority), kOsOk);
        EXPECT_EQ(OsGetTaskThreadPriority(id), c.thread) << c.priority;
    }
}

std::atomic<int32_t> startEvent{0};

int32_t SignalStart(int32_t taskId)
{
    // The bit comes from the task id, so tasks can share one event: id 60 sets bit 28 and id 59
    // sets bit 27. Ids 32 apart would share a bit.
    OsSetEventFlags(startEvent.load(), 1u << (taskId % 32));
    return 0;
}

TEST_F(TaskTest, SuspendedTaskRunsOnlyAfterStart)
{
    startEvent = OsCreateEventFlags("StartEv");
    // The last argument 1 creates the task suspended; with 0, as for the second task below, it
    // runs without a start call.
    int32_t id = OsCreateTaskByName("GatedTask", SignalStart, 0, 9, 0, 1);
    ASSERT_GT(id, 0);
    const uint32_t bit = 1u << (id % 32);
    uint32_t flags = 0;
    // The entry would set its bit as soon as it ran, so a timeout here shows that it has not.
    EXPECT_EQ(OsWaitEventFlags(startEvent, bit, kOsEventWaitAny, &flags, 30), kOsErrEventTimeout);
    EXPECT_EQ(OsStartTask(id), kOsOk);
    EXPECT_EQ(OsWaitEventFlags(startEvent, bit, kOsEventWaitAny, &flags, -1), kOsOk);

    int32_t running = OsCreateTaskByName("RunningTask", SignalStart, 0, 9, 0, 0);
    ASSERT_GT(running, 0);
    EXPECT_EQ(OsWaitEventFlags(startEvent, 1u << (running % 32), kOsEventWaitAny, &flags, -1),
              kOsOk);
}

int32_t ReturnAtOnce(int32_t)
{
    return 0;
}

TEST_F(TaskTest, WakeIsPolledOnce)
{
    int32_t id = OsCreateTaskByName("WakeTask", ReturnAtOnce, 0, 9, 0, 0);
    ASSERT_GT(id, 0);
    // A wake is remembered until one poll takes it, so the poll after it times out again. This
    // holds whether or not the entry has already returned.
    EXPECT_EQ(OsPollTaskWake(id), kOsWaitTimeout);
    EXPECT_EQ(OsWakeTask(id), kOsOk);
    EXPECT_EQ(OsPollTaskWake(id), 1);
    EXPECT_EQ(OsPollTaskWake(id), kOsWaitTimeout);
}

// Exit code of a fresh process whose host would not refuse its threads.
constexpr int kThreadsNotRefusable = 77;

#if defined(__x86_64__)
constexpr uint32_t kNativeAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t kNativeAuditArch = AUDIT_ARCH_AARCH64;
#else
// On other processors there is no value to compare with, and RefuseNewThreads gives up when it
// sees 0.
constexpr uint32_t kNativeAuditArch = 0;
#endif

// From now on the process cannot create threads: a thread's clone fails with
// EAGAIN, as when the host's thread limit is reached (clone3 answers ENOSYS,
// so the C library falls back to clone). Processes can still be made. False
// when the filter cannot be installed.
bool RefuseNewThreads()
{
    if (kNativeAuditArch == 0) {
        return false;
    }
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The filter loads 32 bits at a time but system call arguments have 64. The clone flags are in
    // the low half, whose offset depends on the byte order.
    constexpr uint32_t kFlagsLow = offsetof(seccomp_data, args[0]);
#else
    constexpr uint32_t kFlagsLow = offsetof(seccomp_data, args[0]) + 4;
#endif
    // Jump counts are relative to the next instruction. Calls of another architecture are allowed,
    // because their numbers mean something else. clone3 passes its flags through memory, which a
    // filter cannot read, so it is answered with ENOSYS. For clone the flags are in the first
    // argument: with CLONE_THREAD the call fails, without it a process is being made and the call
    // passes.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kNativeAuditArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kFlagsLow),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_THREAD, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EAGAIN),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    // An unprivileged process may install a filter only after it has given up gaining new
    // privileges, so this call has to come first.
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Tries a real thread, because an installed filter alone does not prove that creation fails. The
// standard library reports the refusal as system_error.
bool HostRefusesThreads()
{
    try {
        std::thread([] {}).join();
        return false;
    } catch (const std::system_error&) {
        return true;
    }
}

void IgnoreTick(int32_t /*timerId*/) {}

// Runs in the child process only. It leaves with its own exit code when threads cannot be refused,
// so that the parent can skip instead of fail.
void CreationWithoutAThreadIsRefused()
{
    if (!RefuseNewThreads() || !HostRefusesThreads()) {
        std::exit(kThreadsNotRefusable);
    }
    EXPECT_EQ(OsCreateTaskByName("Refused", ReturnAtOnce, 0, 9, 0, 0), kOsErrNoFreeTask);
    // This task is created suspended and is refused as well, so its thread is needed at creation
    // and not just at start.
    EXPECT_EQ(OsCreateTask(30, ReturnAtOnce, 0, 9, 0, 1), kOsErrNoFreeTask);
    // Nothing was taken: the records are free and a task without entry needs no thread.
    EXPECT_EQ(OsFindFreeTaskId(), kOsTaskTableSize - 1);
    EXPECT_EQ(OsStartTask(30), kOsErrTaskStartNotInUse);
    EXPECT_EQ(OsWakeTask(30), kOsErrTaskNoEntry);
    EXPECT_EQ(OsCreateTaskByName("NoThread", nullptr, 0, 9, 0, 1), kOsTaskTableSize - 1);

    // Cyclic timers run on a thread of their own.
    EXPECT_EQ(OsCreateTimerAuto(0, IgnoreTick, 10, 1), kOsErrNoFreeTimer);
    EXPECT_EQ(OsFindFreeTimerId(), kOsTimerTableSize - 1);
    // A timer created without being started needs no thread yet, so the refusal comes only from
    // the start call, which must leave it stopped.
    EXPECT_EQ(OsCreateTimer(3, IgnoreTick, 10, 0), kOsOk);
    EXPECT_EQ(OsStartTimer(3), kOsErrNoFreeTimer);
    EXPECT_EQ(OsIsTimerRunning(3), 0);
}

TEST_F(TaskTest, RefusedThreadGivesTheCreationErrorInsteadOfEndingTheProcess)
{
    int status = -1;
    // Accepts both exit codes and keeps the raw status, so that the code after the death test can
    // tell a pass from a skip.
    const auto record = [&status](int exitStatus) {
        status = exitStatus;
        return WIFEXITED(exitStatus) &&
               (WEXITSTATUS(exitStatus) == 0 || WEXITSTATUS(exitStatus) == kThreadsNotRefusable);
    };
    // In this style the child runs the test program anew instead of continuing from a fork of a
    // process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            OsInitKernel();
            CreationWithoutAThreadIsRefused();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        record, "");
    if (WIFEXITED(status) && WEXITSTATUS(status) == kThreadsNotRefusable) {
        GTEST_SKIP() << "this host lets the test process create threads whatever it asks";
    }
}

// A worker that answers every request bit with a reply bit until told to end.
std::atomic<int32_t> requestEvent{0};
// Both ids must be stored before the worker is created, as it reads them as soon as it runs.
std::atomic<int32_t> replyEvent{0};

// Each wait clears the request word, so a request is answered once. The end bit is tested first:
// if 0x1 and 0x2 arrive together, the worker ends without a reply.
int32_t Answer(int32_t)
{
    for (;;) {
        uint32_t flags = 0;
        OsWaitEventFlags(requestEvent, 0x3, kOsEventWaitAny | kOsEventWaitClear, &flags, -1);
        if ((flags & 0x2) != 0) {
            return 0;
        }
        OsSetEventFlags(replyEvent, 0x1);
    }
}

TEST_F(TaskTest, DeleteAndTerminateLeaveTheTaskRunningAndSuspendStopsItAtItsNextWait)
{
    requestEvent = OsCreateEventFlags("RequestEv");
    replyEvent = OsCreateEventFlags("ReplyEv");
    int32_t id = OsCreateTaskByName("AnswerTask", Answer, 0, 9, 0, 0);
    ASSERT_GT(id, 0);
    uint32_t flags = 0;
    // Sends one request and waits for its reply. The reply is cleared on success, so an old one
    // cannot satisfy the next call.
    auto ask = [&](int32_t timeout) {
        OsSetEventFlags(requestEvent, 0x1);
        return OsWaitEventFlags(replyEvent, 0x1, kOsEventWaitAny | kOsEventWaitClear, &flags,
                                timeout);
    };

    // All three calls report success, but the reply to the following request proves that the
    // worker still runs.
    EXPECT_EQ(OsDeleteTask(id), kOsOk);
    EXPECT_EQ(OsTerminateTask(id), kOsOk);
    EXPECT_EQ(OsDeleteOtherTasks(0), kOsOk);
    EXPECT_EQ(ask(-1), kOsOk);

    // Suspended, the task does not come back from its wait until resumed.
    EXPECT_EQ(OsSuspendTask(id), kOsOk);
    EXPECT_EQ(ask(30), kOsErrEventTimeout);
    EXPECT_EQ(OsResumeTask(id), kOsOk);
    // No new request is sent: the one made during the suspension is still pending and is answered
    // after the resume.
    EXPECT_EQ(OsWaitEventFlags(replyEvent, 0x1, kOsEventWaitAny | kOsEventWaitClear, &flags, -1),
              kOsOk);
    // Lets the worker leave its loop; otherwise it would wait without end.
    OsSetEventFlags(requestEvent, 0x2);
}

std::atomic<int32_t> exitSemaphore{0};
std::atomic<bool> ranPastExit{false};
// Can be fulfilled only once per process, so the test using it cannot be repeated within one.
std::promise<void> holding;

int32_t HoldAndExit(int32_t taskId)
{
    OsWaitSemaphore(exitSemaphore, 0);
    holding.set_value();
    // When a task exits under its own id the call does not return, so the flag below must stay
    // false.
    OsExitTask(taskId);
    ranPastExit = true;
    return 0;
}

TEST_F(TaskTest, ExitEndsTheCallingThreadAndFreesWhatItOwned)
{
    exitSemaphore = OsCreateSemaphore("ExitSemaphore");
    int32_t id = OsCreateTaskByName("ExitTask", HoldAndExit, 0, 9, 0, 0);
    ASSERT_GT(id, 0);
    // Without this the test thread might take the semaphore first, and nothing would be left to
    // take over from the ended task.
    holding.get_future().wait();
    // Taking over a semaphore from an ended thread counts as success.
    EXPECT_EQ(OsWaitSemaphore(exitSemaphore, -1), kOsOk);
    EXPECT_FALSE(ranPastExit);
    EXPECT_EQ(OsSignalSemaphore(exitSemaphore), kOsOk);
}

TEST_F(TaskTest, DateTimeIsUtcBrokenDown)
{
    // A fixed time makes the result predictable. The source is reset right after the call so that
    // later tests get the normal clock.
    lumidoc::os::SetWallClockSource([]() -> int64_t { return 1519905600; }); // 2018-03-01 12:00 UTC
    int32_t v[7] = {};
    EXPECT_EQ(OsGetDateTime(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]), kOsOk);
    lumidoc::os::SetWallClockSource(nullptr);
    // Years count from 1900 and months from 0, so 118 and 2 mean March 2018. The last value is the
    // weekday counted from Sunday as 0, so 4 is Thursday.
    const int32_t expected[7] = {118, 2, 1, 12, 0, 0, 4};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(v[i], expected[i]) << i;
    }
}

TEST_F(TaskTest, ClockMarksAndCodePage)
{
    EXPECT_EQ(OsClocksPerSecond(), 1000);
    // Only the order of two readings is checked, since the time between them is unknown and may be
    // 0.
    int32_t before = OsClock();
    EXPECT_GE(OsClock(), before);
    OsMarkTime();
    double elapsed = OsElapsedSeconds();
    EXPECT_GE(elapsed, 0.0);
    EXPECT_LT(elapsed, 1.0);

    EXPECT_EQ(GetSystemCodePage(), 1252);
    // The code page is state shared by the whole process, so the default 1252 is put back below.
    SetSystemCodePage(932);
    EXPECT_EQ(GetSystemCodePage(), 932);
    SetSystemCodePage(1252);
    EXPECT_EQ(SetSystemLanguageCode(2), kOsOk);
}

} // namespace
