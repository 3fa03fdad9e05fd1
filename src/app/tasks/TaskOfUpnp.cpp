/*
 * Waits for either a request bit or the end of the announce period and handles one outcome per
 * turn. A request is taken from the mailbox, acknowledged and dispatched on the container; a quiet
 * period dispatches a request the task makes itself. Init builds the container unless one was
 * given before.
 */
#include "app/tasks/TaskOfUpnp.h"

#include "app/startup/TaskEventBits.h"
#include "params/AreaSetting.h"
#include "params/GramAreaId.h"
#include "params/areas/NetworkFunction.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"

int32_t CTaskOfUpnp::Init()
{
    const int32_t result = cTask::Init();
    if (!container_) {
        container_ = std::make_unique<CGramOfUpnp>();
    }
    return result;
}

void CTaskOfUpnp::ServeQuietPeriod()
{
    if (!container_ || ReadAreaWord(*container_, kAreaNetwork, NetworkFunction::UpnpEnabled) != 1) {
        return;
    }
    // The setting already holds 1; dispatching the same value again is what renews the
    // announcement.
    GramFunctionRequest announce = MakeTaskSetRequest(GetId(), kAreaNetwork, NetworkFunction::UpnpEnabled, 1);
    container_->Dispatch(&announce);
}

void CTaskOfUpnp::ServeRequest()
{
    GramFunctionRequest request{};
    uint16_t received = 0;
    uint16_t reserved = 0;
    // A wake that finds the mailbox empty ends here, with no acknowledgement.
    if (GetQueueFrontEnd(AppQueue::UpnpQ).Poll(&request, sizeof request, &received, &reserved) != 0) {
        return;
    }
    // Given before the dispatch, so it tells the sender that the request was taken, not that it
    // has finished.
    AcknowledgeWorkerRequest(AppEvent::Upnp2SeqEvent);
    if (container_) {
        container_->Dispatch(&request);
    }
}

void CTaskOfUpnp::MainLoop()
{
    cEvent& wake = GetEventFrontEnd(AppEvent::UpnpTaskEvent);
    for (;;) {
        uint32_t flags = 0;
        const int32_t status = wake.WaitFlags(kUpnpTaskRequest, kOsEventWaitAny | kOsEventWaitClear,
                                              &flags, periodMs_.load());
        if (status == kOsErrEventTimeout) {
            ServeQuietPeriod();
        } else if (status == 0 && (flags & kUpnpTaskRequest) != 0) {
            ServeRequest();
        } else if (status != 0) {
            Sleep(kWorkerReceiveRetryMs);
        }
    }
}

CTaskOfUpnp& GetUpnpTask()
{
    static CTaskOfUpnp* task = new CTaskOfUpnp;
    return *task;
}
