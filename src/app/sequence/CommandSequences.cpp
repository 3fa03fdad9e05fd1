/*
 * Turns a raised command request into work for the worker tasks. Init fixes which queues a
 * sequence serves, and Run updates the shared instrument status and hands the request to
 * CSequence::Run. Apart from the operation-finished alarm, the Run methods clear their own request
 * before that call. Overrides of BuildTaskRequest replace or adjust what the workers receive, and
 * overrides of GetPreSequence name a sequence to go ahead. Where a queue needs the request only
 * under a condition, or with a different origin, Run sends it there itself with SendToQueue.
 */
#include "app/sequence/CommandSequences.h"

#include "app/sequence/SequenceRequestBlock.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/LightSourceFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/PrintFunction.h"
#include "platform/status/InstrumentStatus.h"

namespace {

constexpr uint32_t kCommandSeqAcqErrorKeepsStates = 523;        // error value that changes no state
// With 514 the other measurement states still go off; just the Opm running flag is left as it was.
constexpr uint32_t kCommandSeqAcqErrorKeepsOpm = 514;           // error value that keeps the Opm running
// This function also leaves the network busy flag untouched, because the whole block that handles
// it is skipped.
constexpr uint16_t kCommandSeqNetworkUpnpSwitch = 47;           // no IP test for it
constexpr uint16_t kCommandSeqNetworkIpTestOn = 1;
// Inclusive upper end of the power meter functions that are passed on: 97 still goes to the meter,
// 98 does not unless it changes the instrument function.
constexpr uint16_t kCommandSeqKm5500PowerMeterLast = 97;

} // namespace

// ---- Redraw, draw, calibration, error ----

bool CMenuDisplayRedrawSequence::Init()
{
    SetTargets({AppQueue::DispQ});
    return true;
}

bool CMenuDisplayRedrawSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestMenuDisplayRedraw, kAllSequenceTables);
    return CSequence::Run(request);
}

bool CDrawSequence::Init()
{
    SetTargets({AppQueue::AnalysisQ, AppQueue::DispQ});
    return true;
}

bool CDrawSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestDraw, kAllSequenceTables);
    return CSequence::Run(request);
}

bool CCalibrateSequence::Init()
{
    SetTargets({AppQueue::AcquisitionQ});
    return true;
}

bool CCalibrateSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestCalibrate, kAllSequenceTables);
    return CSequence::Run(request);
}

bool CErrorSequence::Init()
{
    // With no targets there is no worker to tell, so a run mainly serves to take the raised
    // request down.
    SetTargetCount(0);
    return true;
}

bool CErrorSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestError, kAllSequenceTables);
    return CSequence::Run(request);
}

// ---- Print ----

bool CPrintSequence::Init()
{
    SetTargets({AppQueue::DispQ, AppQueue::PrintQ});
    return true;
}

bool CPrintSequence::Run(const GramFunctionRequest& request)
{
    // The printing flag goes up before any worker gets the request, and nothing in this class
    // takes it down again.
    Status().SetPrinting(true);
    ClearRequest(kRequestPrint, kAllSequenceTables);
    return CSequence::Run(request);
}

// The received request is ignored: whatever raised the print, the display and print tasks get the
// same ExecutePrint request.
void CPrintSequence::BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest&)
{
    out = NewRequest(kAreaPrint, PrintFunction::ExecutePrint);
}

// ---- Acquisition error end ----

bool CAcqErrorEndSequence::Init()
{
    SetTargets({AppQueue::AnalysisQ, AppQueue::DispQ, AppQueue::FileQ, AppQueue::PrintQ});
    return true;
}

bool CAcqErrorEndSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestAcqErrorEnd, kAllSequenceTables);
    // The error number travels as the 32-bit value of the request. For example, 514 clears
    // realtime, averaging, the checks and the light source but keeps the Opm running, while 523
    // skips the whole block. In both cases the request is still forwarded at the end.
    const uint32_t error = request.GetValue32();
    if (error != kCommandSeqAcqErrorKeepsStates) {
        CInstrumentStatus& status = Status();
        status.SetRealtimeRunning(false);
        status.SetAveragingRunning(false);
        status.SetFiberInUseCheckRunning(false);
        status.SetPlugCheckRunning(false);
        status.SetAutoRangeRunning(false);
        status.SetBit7(false);
        status.SetOpticalLightSourceOn(false);
        if (error != kCommandSeqAcqErrorKeepsOpm) {
            status.SetOpmRunning(false);
        }
        status.SetOpmZeroSet(false);
        status.SetDeferredAlert(0);
        // The acquisition task is not among the targets of this sequence, so an answer to the
        // fibre-in-use question has to be sent to it separately. This happens only for errors
        // other than 523, since it sits inside the same block.
        if (IsRequest(request, kAreaAcquisition, AcquisitionFunction::FiberInUseAnswer)) {
            SendToQueue(AppQueue::AcquisitionQ, request);
        }
    }
    return CSequence::Run(request);
}

// ---- Remote release ----

bool CRemoteControlReleaseSequence::Init()
{
    SetTargets({AppQueue::DispQ, AppQueue::AcquisitionQ});
    return true;
}

// The gram sequence distributes the original request, which would otherwise not reach the workers
// because BuildTaskRequest replaces it with a stop request.
CSequence* CRemoteControlReleaseSequence::GetPreSequence()
{
    return GetSequence(kSeqGram);
}

void CRemoteControlReleaseSequence::BuildTaskRequest(GramFunctionRequest& out,
                                                     const GramFunctionRequest&)
{
    CInstrumentStatus& status = Status();
    // Just one stop request is built per run, so the order of the tests is a priority: averaging,
    // realtime, light source, visible light, warm-up. If averaging runs while the visible light is
    // on, the request is StopAveraging. With none of them running, the acquisition is told to
    // restore its default conditions.
    if (status.IsAveragingRunning()) {
        out = NewRequest(kAreaAcquisition, AcquisitionFunction::StopAveraging);
    } else if (status.IsRealtimeRunning()) {
        out = NewRequest(kAreaAcquisition, AcquisitionFunction::StopRealtime);
    } else if (status.IsOpticalLightSourceOn()) {
        out = NewRequest(kAreaLightSource, LightSourceFunction::StopLightSource);
        status.SetOpticalLightSourceOn(false);
    } else if (status.IsVisibleLightSourceOn()) {
        out = NewRequest(kAreaLightSource, LightSourceFunction::StopVisibleLight);
        status.SetVisibleLightSourceOn(false);
    } else if (status.IsWarmUpRunning()) {
        out = NewRequest(kAreaAcquisition, AcquisitionFunction::StopWarmUp);
        // The warm-up flag falls only in this branch; the clearing in Run does not include it.
        status.SetWarmUpRunning(false);
    } else {
        out = NewRequest(kAreaAcquisition, AcquisitionFunction::RestoreDefaultConditions);
    }
}

bool CRemoteControlReleaseSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestRemoteControlRelease, kAllSequenceTables);
    // The flags must stay up until this call is done, because BuildTaskRequest reads them to
    // choose what to stop. Cleared earlier, a running averaging would look idle and get no
    // StopAveraging. The result is kept so that the clearing happens whether or not the call
    // succeeded.
    const bool result = CSequence::Run(request);
    CInstrumentStatus& status = Status();
    status.SetRealtimeRunning(false);
    status.SetAveragingRunning(false);
    status.SetFiberInUseCheckRunning(false);
    status.SetPlugCheckRunning(false);
    status.SetAutoRangeRunning(false);
    status.SetOpticalLightSourceOn(false);
    status.SetVisibleLightSourceOn(false);
    return result;
}

// ---- Network ----

bool CNetworkSequence::Init()
{
    SetTargets({AppQueue::DispQ, AppQueue::UpnpQ});
    return true;
}

bool CNetworkSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestNetwork, kAllSequenceTables);
    if (request.Function16() != kCommandSeqNetworkUpnpSwitch) {
        // A value of 1 starts the IP test and marks the network busy; any other value marks it
        // idle and sends nothing to the test queue. The display and Upnp tasks get the request
        // either way.
        if (request.GetValue16() == kCommandSeqNetworkIpTestOn) {
            Status().SetNetworkBusy(true);
            // The IP test runs on its own; the sequence task waits only until
            // it has taken the request.
            GramFunctionRequest test = request;
            // The bit is removed from a copy, so the request forwarded below keeps its original
            // origin.
            test.origin &= ~kOriginAnswerAfterWork;
            SendToQueue(AppQueue::IpTestQ, test);
        } else {
            Status().SetNetworkBusy(false);
        }
    }
    return CSequence::Run(request);
}

// ---- Self-test, file, fibre scope ----

bool CSelfTestSequence::Init()
{
    SetTargets({AppQueue::FileQ});
    return true;
}

bool CSelfTestSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestSelfTest, kAllSequenceTables);
    return CSequence::Run(request);
}

bool CFileSequence::Init()
{
    SetTargets({AppQueue::FileQ});
    return true;
}

bool CFileSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestFile, kAllSequenceTables);
    return CSequence::Run(request);
}

bool CFiberScopeSequence::Init()
{
    SetTargets({AppQueue::DispQ, AppQueue::FiberScopeQ});
    return true;
}

bool CFiberScopeSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestFiberScope, kAllSequenceTables);
    return CSequence::Run(request);
}

bool CFiberScopeCaptureSequence::Init()
{
    SetTargets({AppQueue::DispQ, AppQueue::FiberScopeQ, AppQueue::FileQ});
    return true;
}

bool CFiberScopeCaptureSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestFiberScopeCapture, kAllSequenceTables);
    return CSequence::Run(request);
}

// ---- File print ----

bool CFilePrintSequence::Init()
{
    SetTargets({AppQueue::FilePrintQ});
    return true;
}

CSequence* CFilePrintSequence::GetPreSequence()
{
    return GetSequence(kSeqGram);
}

// Clearing the answer-after-work bit is what lets the sequence task go on while the file is still
// being printed.
void CFilePrintSequence::BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in)
{
    out = in;
    out.origin &= ~kOriginAnswerAfterWork;
}

bool CFilePrintSequence::Run(const GramFunctionRequest& request)
{
    Status().SetFilePrinting(true);
    // This request is cleared in the Otdr table alone, whereas the other commands here clear
    // theirs in all tables.
    ClearRequest(kRequestFilePrint, kSequenceTableOtdr);
    return CSequence::Run(request);
}

// ---- Operation-finished alarm ----

bool COperationFinAlarmSequence::Init()
{
    SetTargetCount(0);
    return true;
}

bool COperationFinAlarmSequence::Run(const GramFunctionRequest& request)
{
    // Resets the alarm state in the status. There is deliberately no ClearRequest call, as the
    // request has to remain visible to the grams.
    Status().SetOperationEndAlarm(0);
    return CSequence::Run(request);
}

// ---- Older-generation function ----

bool CKm5500FunctionSequence::Init()
{
    SetTargets({AppQueue::AnalysisQ, AppQueue::DispQ, AppQueue::FiberScopeQ, AppQueue::FileQ,
                AppQueue::PrintQ, AppQueue::PowerMeterManagerQ, AppQueue::AcquisitionQ});
    return true;
}

bool CKm5500FunctionSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestKm5500Function, kAllSequenceTables);
    // The regular workers are served first and their result is what the caller gets; the extra
    // send to the meter below neither depends on it nor changes it.
    const bool result = CSequence::Run(request);
    const uint16_t function = request.Function16();
    // The optical power meter measures by its own copy of the instrument
    // function: a mode choice of the power meter and every other change of
    // the function reach it.
    if ((request.area == kAreaPowerMeter && function >= PowerMeterFunction::SelectNormalMode &&
         function <= kCommandSeqKm5500PowerMeterLast) ||
        ChangesInstrumentFunction(request)) {
        GramFunctionRequest meter = request;
        meter.origin &= ~kOriginAnswerAfterWork;
        SendToQueue(AppQueue::OpticalPowerMeterQ, meter);
    }
    return result;
}
