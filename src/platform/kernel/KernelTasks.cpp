// Kernel tasks: one host thread each, with a wake event and a start gate.
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelInternal.h"
#include "platform/os/Os.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace lumidoc::kernel {
namespace {

// Runs each task on a detached host thread and lets other tasks suspend, resume and wake it.
// Creation fills the record and sets the gate before the thread starts; the thread then notes its
// id, passes the gate and calls the entry. Suspension is cooperative: it merely closes the gate,
// which the task meets in TaskWaitPoint at the edges of its kernel waits. The wake event is
// separate from the gate and is consumed by OsPollTaskWake.
struct TaskRecord {
    std::atomic<int32_t> id{0};
    char name[kOsNameSize]{};
    std::atomic<OsTaskEntry> entry{nullptr};
    std::atomic<int32_t> priority{0};
    std::atomic<int32_t> threadPriority{kOsThreadNormal};
    os::ManualResetEvent wake;

    // Start gate: a task created suspended, or suspended later, stops at its next
    // kernel wait until it is started or resumed.
    std::mutex gateMutex;
    std::condition_variable gateChanged;
    bool suspended = false;
};

TaskRecord* tasks = nullptr;
std::mutex taskCreationMutex;
// Stays 0 on threads that RunTaskThread did not start; TaskWaitPoint lets those pass.
thread_local int32_t currentTaskId = 0;

// The id indexes the table, so callers check its range first. A missing table counts as not in
// use.
bool InUse(int32_t id)
{
    return tasks != nullptr && tasks[id].id.load() == id;
}

void SetSuspended(TaskRecord& task, bool suspended)
{
    {
        std::lock_guard lock(task.gateMutex);
        task.suspended = suspended;
    }
    task.gateChanged.notify_all();
}

// Releases what the thread still owns when it ends, also through OsExitTask.
struct TaskThreadExit {
    ~TaskThreadExit() { ReleaseLocksOwnedBy(std::this_thread::get_id()); }
};

void RunTaskThread(int32_t id, OsTaskEntry entry)
{
    // Must come before TaskWaitPoint, which returns at once for id 0; otherwise a task created
    // suspended would run straight away.
    currentTaskId = id;
    // Built before the gate and the entry, so that its destructor runs after the entry returns.
    TaskThreadExit onExit;
    TaskWaitPoint();
    entry(id);
}

// The thread always receives the task id; argument and stack size are unused.
// False when the host refuses another thread (thread or memory limit).
bool StartTaskThread(int32_t id, OsTaskEntry entry)
{
    try {
        // Detached because nobody joins it; destroying a std::thread that is still joinable would
        // terminate the program.
        std::thread(RunTaskThread, id, entry).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

bool InitTaskTable()
{
    tasks = new (std::nothrow) TaskRecord[kOsTaskTableSize];
    return tasks != nullptr;
}

void TaskWaitPoint()
{
    int32_t id = currentTaskId;
    if (id == 0 || tasks == nullptr) {
        return;
    }
    TaskRecord& task = tasks[id];
    std::unique_lock lock(task.gateMutex);
    // Waits without a time limit. The test runs under the gate lock, so a resume that came earlier
    // is not missed.
    task.gateChanged.wait(lock, [&] { return !task.suspended; });
}

} // namespace lumidoc::kernel

using lumidoc::kernel::tasks;
namespace kernel = lumidoc::kernel;

int32_t OsFindFreeTaskId()
{
    return kernel::FindFreeId(tasks, kOsTaskTableSize);
}

int32_t OsCreateTaskByName(const char* name, OsTaskEntry entry, int32_t argument,
                           int32_t priority, int32_t stackSize, int32_t suspended)
{
    // Keeps the free id found below from being picked by another creation by name before
    // OsCreateTask stores it.
    std::lock_guard lock(kernel::taskCreationMutex);
    int32_t id = OsFindFreeTaskId();
    if (id < 1) {
        return kOsErrNoFreeTask;
    }
    int32_t rc = OsCreateTask(id, entry, argument, priority, stackSize, suspended);
    if (rc != kOsOk) {
        return rc;
    }
    kernel::CopyObjectName(tasks[id].name, name);
    return id;
}

int32_t OsCreateTask(int32_t id, OsTaskEntry entry, int32_t /*argument*/, int32_t priority,
                     int32_t /*stackSize*/, int32_t suspended)
{
    if (OsCheckId(id, kOsTaskTableSize, 1) != kOsOk || tasks == nullptr) {
        return kOsErrIdRange;
    }
    kernel::TaskRecord& task = tasks[id];
    task.id.store(id);
    task.entry.store(entry);
    // Recorded only: the thread keeps the normal priority until OsSetTaskPriority.
    task.priority.store(priority);
    // A null entry just claims the record: no thread starts, and OsWakeTask refuses the id.
    if (entry != nullptr) {
        task.wake.Reset();
        // The gate has to be set before the thread exists, as the thread tests it first thing.
        // Just the value 1 suspends; a 2, for instance, starts the task at once.
        kernel::SetSuspended(task, suspended == 1);
        if (!kernel::StartTaskThread(id, entry)) {
            // Nothing runs under the id: the record is free again.
            task.entry.store(nullptr);
            // FindFreeId treats an id word below 1 as free.
            task.id.store(0);
            return kOsErrNoFreeTask;
        }
    }
    return kOsOk;
}

int32_t OsCreateTaskWithId(int32_t id, OsTaskEntry entry, int32_t argument, int32_t priority,
                           int32_t stackSize, int32_t suspended)
{
    return OsCreateTask(id, entry, argument, priority, stackSize, suspended);
}

// Opens the gate of a thread that OsCreateTask already started; no thread is created here.
int32_t OsStartTask(int32_t id)
{
    if (OsCheckId(id, kOsTaskTableSize, 1) != kOsOk) {
        return kOsErrIdRange;
    }
    if (!kernel::InUse(id)) {
        return kOsErrTaskStartNotInUse;
    }
    kernel::SetSuspended(tasks[id], false);
    return kOsOk;
}

// Unlike OsStartTask, accepts an id that is not in use and simply opens its gate.
int32_t OsResumeTask(int32_t id)
{
    if (OsCheckId(id, kOsTaskTableSize, 1) != kOsOk || tasks == nullptr) {
        return kOsErrIdRange;
    }
    kernel::SetSuspended(tasks[id], false);
    return kOsOk;
}

int32_t OsSuspendTask(int32_t id)
{
    if (OsCheckId(id, kOsTaskTableSize, 1) != kOsOk) {
        return kOsErrIdRange;
    }
    if (!kernel::InUse(id)) {
        return kOsErrTaskSuspendNotInUse;
    }
    // The task runs on until its next kernel wait, so a task that suspends itself still returns
    // from this call.
    kernel::SetSuspended(tasks[id], true);
    return kOsOk;
}

// Maps 0 to idle, 1 to 3 to normal and 5 to 9 to below normal; 4, negative values and anything
// from 10 up give lowest.
int32_t OsMapTaskPriority(int32_t priority)
{
    if (priority == 0) {
        return kOsThreadIdle;
    }
    if (priority >= 1 && priority <= 3) {
        return kOsThreadNormal;
    }
    if (priority >= 5 && priority <= 9) {
        return kOsThreadBelowNormal;
    }
    return kOsThreadLowest;
}

int32_t OsSetTaskPriority(int32_t id, int32_t priority)
{
    if (OsCheckId(id, kOsTaskTableSize, 1) != kOsOk) {
        return kOsErrIdRange;
    }
    if (!kernel::InUse(id)) {
        return kOsErrTaskPriorityNotInUse;
    }
    // Host priorities are recorded, never required: raising a thread's priority
    // needs privileges the program does not have.
    tasks[id].priority.store(priority);
    tasks[id].threadPriority.store(OsMapTaskPriority(priority));
    return kOsOk;
}

// Gives kOsThreadNormal until OsSetTaskPriority has stored another value.
int32_t OsGetTaskThreadPriority(int32_t id)
{
    if (OsCheckId(id, kOsTaskTableSize, 1) != kOsOk || tasks == nullptr) {
        return kOsErrIdRange;
    }
    return tasks[id].threadPriority.load();
}

// The id decides only whether the call goes through: out of range or not in use, it returns and
// the caller runs on.
int32_t OsExitTask(int32_t id)
{
    if (OsCheckId(id, kOsTaskTableSize, 1) != kOsOk) {
        return kOsErrIdRange;
    }
    if (!kernel::InUse(id)) {
        return kOsOk;
    }
    // Ends the calling thread, whichever task it belongs to.
    lumidoc::os::ExitCurrentThread();
}

// Tests the range and nothing more; the record and its thread carry on.
int32_t OsDeleteTask(int32_t id)
{
    return OsCheckId(id, kOsTaskTableSize, 1);
}

int32_t OsDeleteOtherTasks(int32_t keptId)
{
    // A negative id skips the loop, and 0 matches no task, so all ids are visited.
    if (keptId >= 0) {
        for (int32_t id = 1; id < kOsTaskTableSize; ++id) {
            if (id != keptId) {
                OsDeleteTask(id);
            }
        }
    }
    return kOsOk;
}

int32_t OsTerminateTask(int32_t id)
{
    return OsCheckId(id, kOsTaskTableSize, 1);
}

int32_t OsReservedTaskOperation(int32_t /*id*/, int32_t /*value*/)
{
    return kOsErrTaskReserved;
}

int32_t OsWakeTask(int32_t id)
{
    if (OsCheckId(id, kOsTaskTableSize, 1) != kOsOk || tasks == nullptr) {
        return kOsErrIdRange;
    }
    if (tasks[id].entry.load() == nullptr) {
        return kOsErrTaskNoEntry;
    }
    // The event stays set until a poll resets it, so a wake sent early is kept, and several before
    // one poll count as one.
    tasks[id].wake.Set();
    return kOsOk;
}

int32_t OsGetCurrentTaskId()
{
    return kernel::currentTaskId;
}

int32_t OsPollTaskWake(int32_t id)
{
    if (OsCheckId(id, kOsTaskTableSize, 1) != kOsOk || tasks == nullptr) {
        return kOsErrIdRange;
    }
    kernel::TaskWaitScope waitScope;
    if (!tasks[id].wake.Wait(1)) {
        return kOsWaitTimeout;
    }
    // Consumes the wake, so the next poll needs a new one. Success is 1 here, not kOsOk.
    tasks[id].wake.Reset();
    return 1;
}

// The caller must pass an id inside the table, after InitTaskTable has succeeded. The pointer
// leads into the record itself, so a later naming shows through it.
const char* OsGetTaskName(int32_t id)
{
    return tasks[id].name;
}

int32_t OsDelay(int32_t milliseconds)
{
    // Makes the delay a kernel wait: a suspended task stops before the sleep, or after it if
    // suspended meanwhile.
    kernel::TaskWaitScope waitScope;
    lumidoc::os::SleepMs(milliseconds);
    return kOsOk;
}
