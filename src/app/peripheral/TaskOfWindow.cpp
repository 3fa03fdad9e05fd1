#include "app/peripheral/TaskOfWindow.h"

#include "app/startup/KernelObjectTable.h"
#include "gfx/WindowManager.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/OsObjectRegistry.h"

namespace {

constexpr uint32_t kWindowComposeAllPlanes = 0xffff;

} // namespace

void CTaskOfWindow::MainLoop()
{
    cEvent& event = GetEventFrontEnd(AppEvent::WindowEvent);
    for (;;) {
        uint32_t flags = 0;
        // Taking the bit and clearing it is one step, so a signal raised while
        // the pass composes starts the next pass.
        if (event.WaitFlags(kWindowComposeRequest, kOsEventWaitAny | kOsEventWaitClear, &flags,
                            -1) != 0) {
            return; // no group to wait on
        }
        GetWindowManager()->Compose(kWindowComposeAllPlanes);
    }
}

CTaskOfWindow& GetWindowTask()
{
    static CTaskOfWindow* task = new CTaskOfWindow;
    return *task;
}

int32_t CreateWindowTaskObjects()
{
    const int32_t created = CreateNamedEvent(AppEvent::WindowEvent);
    const ApplicationTaskEntry& entry = GetTaskEntry(AppTask::WindowTask);
    int32_t id = 0;
    const int32_t result =
        CreateRegisteredTask(&id, &GetWindowTask(), entry.name, entry.priority, entry.stackBytes, 1);
    if (id >= 1) {
        GetTaskIdWord(AppTask::WindowTask).store(id);
    }
    return created != 0 ? created : result;
}

int32_t SignalWindowTask()
{
    return GetEventFrontEnd(AppEvent::WindowEvent).SetFlags(kWindowComposeRequest);
}
