/*
 * Runs power-meter requests one at a time on a container and turns each integer dispatch result
 * into no, one or two notices. The loop receives a request, Serve decides whether the sequence
 * task is acknowledged before or after the dispatch, and Report picks the notices. Without a
 * container a request counts as result 0, which reports nothing, so Init or SetContainer has to
 * come before the loop.
 */
#include "app/tasks/TaskOfPowerMeterManager.h"

#include "app/startup/TaskEventBits.h"
#include "params/AreaSetting.h"
#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MultiFiberLossTestFunction.h"
#include "params/areas/NotifyFunction.h"
#include "params/areas/OpticalPowerMeterNotifyFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"

namespace {

constexpr WorkerNoticeRoute kPowerMeterManagerNoticeRoute{AppQueue::PowerMeterManager2NotifyQ,
                                                          kNotifyFromPowerMeterManager, 50};

} // namespace

int32_t CTaskOfPowerMeterManager::Init()
{
    const int32_t result = cTask::Init();
    // A container handed over before Init is kept. The base result is returned unchanged and does
    // not decide whether one is built.
    if (!container_) {
        container_ = std::make_unique<CGramOfPowerMeterManager>();
    }
    return result;
}

void CTaskOfPowerMeterManager::Notify(int32_t area, uint32_t function, uint16_t value)
{
    PostWorkerNotice(kPowerMeterManagerNoticeRoute, MakeWorkerNotice(GetId(), area, function, value));
}

void CTaskOfPowerMeterManager::Report(int32_t result)
{
    switch (result) {
    case 10:
        // With the instrument function at 11, result 10 posts two notices, and the loss-test one
        // goes first.
        if (container_ && ReadAreaWord(*container_, kAreaMenu, MenuFunction::InstrumentFunction) == 11) {
            Notify(kAreaNotify, NotifyFunction::LossTestReading);
        }
        Notify(kAreaPowerMeter, PowerMeterFunction::MeasureOnce, ReadModuleStatusWord());
        break;
    case 12:
        Notify(kAreaOpticalPowerMeterNotify, OpticalPowerMeterNotifyFunction::StoredReadingsUpdated);
        break;
    case 13:
    case 17:
        Notify(kAreaMultiFiberLossTest, MultiFiberLossTestFunction::StopSlaveLossTest);
        break;
    case 14: {
        // Only a test role of 1 together with state 2 or 6 adds the stop notice;
        // StoredReadingsChanged follows in either case.
        if (container_ &&
            ReadAreaWord(*container_, kAreaMultiFiberLossTest, MultiFiberLossTestFunction::TestRole) == 1) {
            const uint16_t mode =
                ReadAreaWord(*container_, kAreaMultiFiberLossTest, MultiFiberLossTestFunction::LossTestState);
            if (mode == 2 || mode == 6) {
                Notify(kAreaMultiFiberLossTest, MultiFiberLossTestFunction::StopSlaveLossTest);
            }
        }
        Notify(kAreaNotify, NotifyFunction::StoredReadingsChanged);
        break;
    }
    case 16:
        Notify(kAreaOpticalPowerMeterNotify, OpticalPowerMeterNotifyFunction::PowerMeterError, 66);
        break;
    case 18:
    case 19:
        Notify(kAreaOpticalPowerMeterNotify, OpticalPowerMeterNotifyFunction::PowerMeterError, 932);
        break;
    case 100:
        Notify(kAreaOpticalPowerMeterNotify, OpticalPowerMeterNotifyFunction::LoggingComplete);
        break;
    default:
        break;
    }
}

void CTaskOfPowerMeterManager::Serve(GramFunctionRequest& request)
{
    // Both flags are taken before the dispatch, which gets the request by pointer and could change
    // the fields they derive from. At most one is true, and a request from elsewhere gets no
    // acknowledge.
    const bool acknowledgeFirst = IsFromSequenceTask(request) && !AnswersAfterWork(request);
    const bool acknowledgeLast = IsFromSequenceTask(request) && AnswersAfterWork(request);
    if (acknowledgeFirst) {
        AcknowledgeWorkerRequest(AppEvent::PowerMeterManager2SeqEvent);
    }
    const int32_t result = container_ ? container_->Dispatch(&request) : 0;
    Report(result);
    // The notices are posted before this late acknowledge. A non-zero return leads to exactly one
    // more attempt.
    if (acknowledgeLast && AcknowledgeWorkerRequest(AppEvent::PowerMeterManager2SeqEvent) != 0) {
        AcknowledgeWorkerRequest(AppEvent::PowerMeterManager2SeqEvent);
    }
}

void CTaskOfPowerMeterManager::MainLoop()
{
    for (;;) {
        GramFunctionRequest request{};
        if (ReceiveWorkerRequest(*this, AppQueue::PowerMeterManagerQ, request)) {
            Serve(request);
        }
    }
}

CTaskOfPowerMeterManager& GetPowerMeterManagerTask()
{
    static CTaskOfPowerMeterManager* task = new CTaskOfPowerMeterManager;
    return *task;
}
