/*
 * Starts the main tasks by walking their order numbers, pairing the task object from
 * GetMainTaskObject with the name, priority and stack size from the task entry table. A task id is
 * published in the task's id word only when creation delivers one, and the first non-zero result
 * is kept for the caller while the loop goes on.
 */
#include "app/startup/ApplicationTasks.h"

#include "app/peripheral/TaskOfGesture.h"
#include "app/peripheral/TaskOfIpTest.h"
#include "app/startup/KernelObjectTable.h"
#include "app/tasks/TaskOfAcq.h"
#include "app/tasks/TaskOfAnalysis.h"
#include "app/tasks/TaskOfFiberScope.h"
#include "app/tasks/TaskOfFile.h"
#include "app/tasks/TaskOfFilePrint.h"
#include "app/tasks/TaskOfMenu.h"
#include "app/tasks/TaskOfPrint.h"
#include "app/tasks/TaskOfSync.h"
#include "app/tasks/TaskOfTimer.h"
#include "app/tasks/TaskOfUpnp.h"
#include "platform/kernel/OsObjectRegistry.h"
#include "platform/kernel/Task.h"

#include <algorithm>

namespace {

// The smallest stack the platform gives a thread.
constexpr int32_t kApplicationTaskMinimumStack = 16384;

} // namespace

// A main task added to the enumeration needs a case here too; without it the default returns null
// and CreateApplicationTasks skips that order number without counting it as a failure.
cTask* GetMainTaskObject(int32_t order)
{
    switch (static_cast<AppTask>(order)) {
    case AppTask::AcqTask:
        return &GetAcqTask();
    case AppTask::AnaTask:
        return &GetAnalysisTask();
    case AppTask::FilePrintTask:
        return &GetFilePrintTask();
    case AppTask::PrintTask:
        return &GetPrintTask();
    case AppTask::FileTask:
        return &GetFileTask();
    case AppTask::IpTestTask:
        return &GetIpTestTask();
    case AppTask::FiberScopeTask:
        return &GetFiberScopeTask();
    case AppTask::SyncTask:
        return &GetSyncTask();
    case AppTask::MenuTask:
        return &GetMenuTask();
    case AppTask::TimerTask:
        return &GetTimerTask();
    case AppTask::GestureTask:
        return &GetGestureTask();
    case AppTask::UpnpTask:
        return &GetUpnpTask();
    default:
        return nullptr;
    }
}

int32_t CreateApplicationTasks()
{
    int32_t first = 0;
    for (size_t order = 0; order < kMainTaskCount; ++order) {
        cTask* task = GetMainTaskObject(static_cast<int32_t>(order));
        if (task == nullptr) {
            continue;
        }
        const AppTask which = static_cast<AppTask>(order);
        const ApplicationTaskEntry& entry = GetTaskEntry(which);
        int32_t id = 0;
        // The table's stack size is raised to the minimum when smaller: 8192 becomes 16384, while
        // 32768 stays as it is.
        const int32_t result = CreateRegisteredTask(&id, task, entry.name, entry.priority,
                                                    std::max(entry.stackBytes, kApplicationTaskMinimumStack), 1);
        // The id starts at 0 for each task, so a creation that delivers none leaves the id word
        // untouched. This test is separate from the result check below.
        if (id >= 1) {
            GetTaskIdWord(which).store(id);
        }
        if (result != 0 && first == 0) {
            first = result;
        }
    }
    return first;
}
