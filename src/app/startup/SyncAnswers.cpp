/*
 * Ties a requester's id to the event bit that carries its answer, and gives a calling thread the
 * id to post under; both search the same task table, so a task's own id leads back to its bit.
 */
#include "app/startup/SyncAnswers.h"

#include "app/startup/KernelObjectTable.h"
#include "app/startup/ShellBridgeIds.h"
#include "app/startup/TaskEventBits.h"
#include "platform/kernel/Kernel.h"

namespace {

// The application task whose id the requester is; Count when none.
AppTask TaskOfRequester(uint32_t requester)
{
    for (size_t index = 0; index < kAppTaskCount; ++index) {
        const auto task = static_cast<AppTask>(index);
        const int32_t id = GetTaskId(task);
        // An id of 0 or below never matches, so requester 0 finds no task.
        if (id > 0 && static_cast<uint32_t>(id) == requester) {
            return task;
        }
    }
    return AppTask::Count;
}

} // namespace

uint32_t SyncAnswerBit(uint32_t requester)
{
    if (requester == kShellBridgeRequesterId) {
        return kSync2MenuShellDone;
    }
    const AppTask task = TaskOfRequester(requester);
    if (task == AppTask::Count) {
        return 0;
    }
    // The task at place 3, unless it is the menu task, gets 0x4 << 3 = 0x20.
    return task == AppTask::MenuTask ? kSync2MenuTaken : kSync2MenuFirstTaskAnswer << static_cast<uint32_t>(task);
}

uint32_t CurrentSyncRequester()
{
    const int32_t current = OsGetCurrentTaskId();
    if (current > 0 && TaskOfRequester(static_cast<uint32_t>(current)) != AppTask::Count) {
        return static_cast<uint32_t>(current);
    }
    return static_cast<uint32_t>(GetTaskId(AppTask::MenuTask));
}
