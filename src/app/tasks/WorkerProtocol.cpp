/*
 * Builds the fixed-size requests that tasks exchange and passes them through a mailbox paired with
 * an event bit. The two senders written out here queue the message first and raise the bit
 * afterwards, so a woken receiver finds it in place. The builders differ mainly in the origin they
 * enter, which is 0 for a notice and local for a request.
 */
#include "app/tasks/WorkerProtocol.h"

#include "app/startup/TaskEventBits.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/Task.h"
#include "platform/kernel/TaskMessaging.h"

bool IsFromSequenceTask(const GramFunctionRequest& request)
{
    return request.requester == static_cast<uint32_t>(GetTaskId(AppTask::SeqTask));
}

int32_t AcknowledgeWorkerRequest(AppEvent doneEvent)
{
    return GetEventFrontEnd(doneEvent).SetFlags(kWorkerDoneBit);
}

GramFunctionRequest MakeWorkerNotice(int32_t taskId, int32_t area, uint32_t function,
                                     uint16_t value)
{
    GramFunctionRequest notice{};
    notice.origin = 0;
    notice.requester = static_cast<uint32_t>(taskId);
    notice.operation = kOperationSet;
    notice.area = area;
    notice.function = function;
    notice.SetValue16(value);
    return notice;
}

GramFunctionRequest MakeTaskSetRequest(int32_t taskId, int32_t area, uint32_t function, uint16_t value)
{
    GramFunctionRequest request{};
    request.origin = kOriginLocal;
    request.requester = static_cast<uint32_t>(taskId);
    request.valueType = kValueType16;
    request.operation = kOperationSet;
    request.area = area;
    request.function = function;
    request.SetValue16(value);
    return request;
}

int32_t PostWorkerNotice(const WorkerNoticeRoute& route, const GramFunctionRequest& notice)
{
    return PostWorkerNoticeWithin(route, notice, -1);
}

int32_t PostWorkerNoticeWithin(const WorkerNoticeRoute& route, const GramFunctionRequest& notice, int32_t timeoutMs)
{
    return PostTaskMessageWithin(GetQueueId(route.mailbox), &notice, sizeof notice,
                                 GetEventId(AppEvent::NoifyTaskEvent), route.bit, route.retryMs, timeoutMs);
}

int32_t TryPostWorkerNotice(const WorkerNoticeRoute& route, const GramFunctionRequest& notice)
{
    const int32_t queueId = GetQueueId(route.mailbox);
    const int32_t eventId = GetEventId(AppEvent::NoifyTaskEvent);
    uint32_t flags = 0;
    // The route counts as free only when its bit is clear and its mailbox empty, so an earlier
    // notice still under way is neither overtaken nor doubled. A failed flag read, a busy route
    // and a failed send all return the same error.
    if (OsReadEventFlags(eventId, &flags) != kOsOk || (flags & route.bit) != 0 ||
        OsIsQueueEmpty(queueId) != 1 || OsSendQueue(queueId, &notice, sizeof notice) != kOsOk) {
        return kOsErrQueueSend;
    }
    return OsSetEventFlags(eventId, route.bit);
}

bool ReceiveWorkerRequest(cTask& task, AppQueue mailbox, GramFunctionRequest& request)
{
    uint16_t received = 0;
    uint16_t reserved = 0;
    const int32_t status =
        GetQueueFrontEnd(mailbox).Receive(&request, sizeof request, -1, &received, &reserved);
    // A timeout only polls the task's wake and returns at once, while other errors pause first so
    // that a calling loop does not spin. The request may be used only when the result is true.
    if (status == kOsErrQueueTimeout) {
        task.PollWake();
    } else if (status != 0) {
        task.Sleep(kWorkerReceiveRetryMs);
    }
    return status == 0;
}

GramFunctionRequest MakeLocalRequest(int32_t taskId, int32_t area, uint32_t function, uint16_t value)
{
    GramFunctionRequest request = MakeWorkerNotice(taskId, area, function, value);
    request.origin = kOriginLocal;
    return request;
}

int32_t SendWithoutWaiting(AppQueue mailbox, const GramFunctionRequest& request, AppEvent event, uint32_t bit)
{
    const int32_t status = GetQueueFrontEnd(mailbox).Send(&request, sizeof request);
    if (status == 0) {
        // Raised only after a successful send, so a refused request wakes nobody. The caller gets
        // the status of the send, not that of the flag.
        GetEventFrontEnd(event).SetFlags(bit);
    }
    return status;
}
