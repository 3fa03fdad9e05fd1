/*
 * Executes print requests one after another and reports the outcome of three print functions as a
 * notice carrying a message number. Each request is acknowledged before its dispatch, so the
 * sender is not held up for the length of a print and learns the outcome from the notice. MainLoop
 * binds the task to the container once, so the container has to be in place before the loop
 * starts.
 */
#include "app/tasks/TaskOfPrint.h"

#include "app/startup/TaskEventBits.h"
#include "params/GramAreaId.h"
#include "params/areas/NotifyFunction.h"
#include "params/areas/PrintFunction.h"
#include "platform/kernel/OsFrontEnds.h"

namespace {

constexpr WorkerNoticeRoute kPrintNoticeRoute{AppQueue::Print2NotifyQ, kNotifyFromPrint, 300};

} // namespace

int32_t CTaskOfPrint::Init()
{
    const int32_t result = cTask::Init();
    if (!container_) {
        container_ = std::make_unique<CGramOfPrint>();
    }
    return result;
}

uint16_t CTaskOfPrint::ResultMessage(int32_t result)
{
    switch (result) {
    case 101:
        return 760;
    case 102:
    case 202:
        return 752;
    case 103:
        return 501;
    case 104:
        return 761;
    case 201:
    case 203:
    case 204:
        return 754;
    case 205:
        return 757;
    // Result 0 is not listed either, so a file print that returns 0 is reported with 758.
    default:
        return 758;
    }
}

void CTaskOfPrint::Serve(GramFunctionRequest& request)
{
    AcknowledgeWorkerRequest(AppEvent::Print2SeqEvent);
    // Area and function are copied first, because the dispatch gets the request by pointer and may
    // rewrite it; the checks below must judge what was asked for.
    const int32_t area = request.area;
    const uint16_t function = request.Function16();
    const int32_t result = container_ ? container_->Dispatch(&request) : 0;
    if (area != kAreaPrint) {
        return;
    }
    if (function != PrintFunction::ExecutePrint && function != PrintFunction::StopPrint &&
        function != PrintFunction::PrintToFile) {
        return;
    }
    const bool file = function == PrintFunction::PrintToFile;
    // Print functions 2 and 4 report success as 0; a file print always
    // reports a message.
    const uint16_t value = (result == 0 && !file) ? 0 : ResultMessage(result);
    PostWorkerNotice(kPrintNoticeRoute,
                     MakeWorkerNotice(GetId(), kAreaNotify,
                                      file ? NotifyFunction::FilePrintFailed : NotifyFunction::PrintEnded, value));
}

int32_t CTaskOfPrint::PostToNotify(GramFunctionRequest& request)
{
    return PostWorkerNotice(kPrintNoticeRoute, request);
}

void CTaskOfPrint::MainLoop()
{
    if (container_) {
        container_->BindPrintTask(this);
    }
    for (;;) {
        GramFunctionRequest request{};
        if (ReceiveWorkerRequest(*this, AppQueue::PrintQ, request)) {
            Serve(request);
        }
    }
}

CTaskOfPrint& GetPrintTask()
{
    static CTaskOfPrint* task = new CTaskOfPrint;
    return *task;
}
