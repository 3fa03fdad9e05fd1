/*
 * Runs one file-print request at a time: the main loop receives it, Serve dispatches it on the
 * container, and BuildReply turns the result into the next step, which goes to the synchronisation
 * task. Printing files therefore advances as a chain of separate requests, load, then print, then
 * load again, and no loop over files exists here. The sequence task is answered on its own event,
 * before or after the work depending on the request.
 */
#include "app/tasks/TaskOfFilePrint.h"

#include "app/startup/TaskEventBits.h"
#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/NotifyFunction.h"
#include "params/areas/PrintFunction.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/TaskMessaging.h"

int32_t CTaskOfFilePrint::Init()
{
    const int32_t result = cTask::Init();
    // A container handed over before Init is kept; the default one is only a fallback.
    if (!container_) {
        container_ = std::make_unique<CGramOfFilePrint>();
    }
    return result;
}

GramFunctionRequest CTaskOfFilePrint::BuildReply(const GramFunctionRequest& request, int32_t result)
{
    GramFunctionRequest reply{};
    const uint16_t function = request.Function16();
    // Result 5 has to be tested before the general failure branch, which would otherwise show it
    // as message 5.
    if (result == kReplyControlResult) {
        reply.area = kAreaNotify;
        reply.function = NotifyFunction::FilePrintUnanswered;
    } else if (result != 0) {
        reply.area = kAreaMenu;
        reply.function = MenuFunction::ShowMessage;
        reply.SetValue16(static_cast<uint16_t>(result));
    } else if ((request.area == kAreaPrint && function == PrintFunction::PrintFiles) ||
               (request.area == kAreaNotify && function == NotifyFunction::PrintEnded)) {
        reply.area = kAreaFile;
        reply.function = FileFunction::ExecuteLoad;
    } else if (request.area == kAreaNotify && function == NotifyFunction::FileLoadEnded) {
        reply.area = kAreaPrint;
        reply.function = PrintFunction::ExecutePrint;
    }
    return reply;
}

int32_t CTaskOfFilePrint::PostToSync(GramFunctionRequest& reply)
{
    reply.origin = 0;
    reply.valueType = 0;
    reply.operation = kOperationSet;
    reply.requester = static_cast<uint32_t>(GetTaskId(AppTask::AcqTask));
    return PostTaskMessage(GetQueueId(AppQueue::FilePrint2SyncQ), &reply, sizeof reply,
                           GetEventId(AppEvent::SyncTaskEv), kSyncTaskFilePrint, kSyncRetryMs);
}

void CTaskOfFilePrint::Serve(GramFunctionRequest& request)
{
    const bool fromSequence = IsFromSequenceTask(request);
    const bool afterWork = AnswersAfterWork(request);
    if (fromSequence && !afterWork) {
        AcknowledgeWorkerRequest(AppEvent::FilePrint2SeqEvent);
    }
    // Dispatch gets a writable pointer, so the reply is chosen from a copy of the request as it
    // arrived.
    const GramFunctionRequest taken = request;
    const int32_t result = container_ ? container_->Dispatch(&request) : 0;
    GramFunctionRequest reply = BuildReply(taken, result);
    PostToSync(reply);
    // The second attempt is made only when the first one returns non-zero.
    if (fromSequence && afterWork && AcknowledgeWorkerRequest(AppEvent::FilePrint2SeqEvent) != 0) {
        AcknowledgeWorkerRequest(AppEvent::FilePrint2SeqEvent);
    }
}

void CTaskOfFilePrint::MainLoop()
{
    for (;;) {
        GramFunctionRequest request{};
        if (ReceiveWorkerRequest(*this, AppQueue::FilePrintQ, request)) {
            Serve(request);
        }
    }
}

CTaskOfFilePrint& GetFilePrintTask()
{
    static CTaskOfFilePrint* task = new CTaskOfFilePrint;
    return *task;
}
