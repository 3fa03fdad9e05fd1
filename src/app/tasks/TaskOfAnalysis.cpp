#include "app/tasks/TaskOfAnalysis.h"

#include "app/startup/TaskEventBits.h"
#include "grams/analysis/AnalysisAnalysisGram.h"
#include "params/GramAreaId.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/DisplayFlags.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/UserLog.h"

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kAnalysisLogCategory = 43;
constexpr uint32_t kAnalysisNotifyCurrent = 11;
constexpr uint32_t kAnalysisNotifySearch = 12;
constexpr uint32_t kAnalysisNotifyOther = 10;
constexpr uint32_t kAnalysisNotifyProjectLoaded = 110;
constexpr uint32_t kAnalysisNotifyProjectTrace = 111;
constexpr uint32_t kAnalysisMenuMessage = 2;
constexpr uint16_t kAnalysisMultiTraceView = 13;

bool IsAnalysisCurrentFunction(uint16_t function)
{
    switch (function) {
    case 0:
    case 18:
    case 32:
    case 37:
    case 38:
    case 39:
    case 96:
    case 97:
    case 128:
    case 129:
    case 158:
    case 159:
    case 160:
    case 161:
        return true;
    default:
        return false;
    }
}

bool IsRealtimeHandOverFunction(uint16_t function)
{
    switch (function) {
    case 16:
    case 20:
    case 21:
    case 22:
    case 28:
    case 48:
    case 94:
        return true;
    default:
        return false;
    }
}

} // namespace

int32_t CTaskOfAnalysis::Init()
{
    const int32_t result = cTask::Init();
    if (!container_) {
        container_ = std::make_unique<CGramOfAnalysis>();
    }
    return result;
}

void CTaskOfAnalysis::MarkPendingAnalysis(const GramFunctionRequest& request)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    if (status.IsRealtimeRunning() && request.area == kAreaAcquisition &&
        IsRealtimeHandOverFunction(request.Function16())) {
        status.SetAnalysisPending(true);
    }
}

GramFunctionRequest CTaskOfAnalysis::BuildReport(int32_t result, const GramFunctionRequest& request)
{
    uint32_t function = kAnalysisNotifyOther;
    int32_t area = kAreaNotify;
    uint16_t value = static_cast<uint16_t>(result);
    const uint16_t asked = request.Function16();
    switch (request.area) {
    case kAreaAnalysis:
        if (IsAnalysisCurrentFunction(asked)) {
            function = kAnalysisNotifyCurrent;
        } else if (asked == 19) {
            function = kAnalysisNotifySearch;
        }
        break;
    case kAreaMultiFiber:
        if (asked == 11) {
            function = kAnalysisNotifyProjectLoaded;
            value = 0;
        } else if (asked == 12 || asked == 14) {
            function = kAnalysisNotifyProjectTrace;
        }
        break;
    case kAreaPowerMeter:
        if (asked == 41) {
            area = kAreaMenu;
            function = kAnalysisMenuMessage;
        }
        break;
    case kAreaAcquisition:
        if (asked == 94) {
            area = kAreaMenu;
            function = kAnalysisMenuMessage;
            value = kMsgFiberFoundAtCursorNote;
        }
        break;
    case kAreaMenu:
        if (asked == 21 && request.GetValue16() == kAnalysisMultiTraceView) {
            function = kAnalysisNotifyCurrent;
        }
        break;
    default:
        break;
    }
    GramFunctionRequest report{};
    report.origin = kAnalysisReportOrigin;
    report.operation = kOperationSet;
    report.area = area;
    report.function = function;
    report.SetValue16(value);
    return report;
}

int32_t CTaskOfAnalysis::ReanalyzeTraces()
{
    auto* gram = container_ ? dynamic_cast<CAnalysisAnalysisGram*>(container_->GetAnalysisGram()) : nullptr;
    return gram != nullptr ? gram->ReanalyzeTraces() : 0;
}

void CTaskOfAnalysis::NotifyResult(int32_t result, const GramFunctionRequest& request)
{
    if (result == kReanalysisWanted) {
        result = ReanalyzeTraces();
    }
    GramFunctionRequest report = BuildReport(result, request);
    PostToNotify(report);
}

int32_t CTaskOfAnalysis::PostToNotify(GramFunctionRequest& report)
{
    report.requester = static_cast<uint32_t>(GetId());
    report.valueType = 0;
    report.operation = kOperationSet;
    return PostWorkerNotice({AppQueue::Analysis2NotifyQ, kNotifyFromAnalysis, kAnalysisNotifyRetryMs}, report);
}

void CTaskOfAnalysis::Serve(GramFunctionRequest& request)
{
    const bool afterWork = AnswersAfterWork(request);
    if (!afterWork) {
        AcknowledgeWorkerRequest(AppEvent::Analysis2SeqEvent);
    }
    MarkPendingAnalysis(request);
    // The handler may rewrite the request; the report follows what was asked.
    const GramFunctionRequest asked = request;
    const int32_t result = container_ ? container_->Dispatch(&request) : 0;
    AnalysisDone.store(1);
    GetInstrumentStatus().SetAnalysisPending(false);
    if (afterWork) {
        AcknowledgeWorkerRequest(AppEvent::Analysis2SeqEvent);
    }
    if (result != 0) {
        NotifyResult(result, asked);
    }
}

void CTaskOfAnalysis::MainLoop()
{
    UserLogTrace(kAnalysisLogCategory, 0);
    for (;;) {
        GramFunctionRequest request{};
        if (ReceiveWorkerRequest(*this, AppQueue::AnalysisQ, request)) {
            Serve(request);
        }
    }
}

CTaskOfAnalysis& GetAnalysisTask()
{
    static CTaskOfAnalysis* task = new CTaskOfAnalysis;
    return *task;
}
