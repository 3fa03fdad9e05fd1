/*
 * Distributes one executed setting or command to the workers and decides which further tasks and
 * follow-ups it needs. Run replaces the base version: it runs the pre-sequence, sends to the fixed
 * targets in order, then to the acquisition and optical power meter tasks if the request concerns
 * them. Along the way it adjusts the shared instrument status for stops and for a ready power
 * monitor. RunPostSequence finally starts a project save when the multi-fibre function has an open
 * project and the request is one that calls for it. Init must come first, because Run uses the
 * queue ids it looks up.
 */
#include "app/sequence/GramSequence.h"

#include "app/sequence/SequenceRequestBlock.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "params/areas/NotifyFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"

namespace {

// Function numbers are counted per area: 38 here is a display function and is unrelated to the 38
// of the multi-fibre area below.
constexpr uint16_t kGramSeqDisplayToAcquisition = 38;  // Display
constexpr uint16_t kGramSeqPowerMeterToAcquisition = 30; // PowerMeter
constexpr uint16_t kGramSeqMultiFiberSave1 = 8;        // MultiFiber
constexpr uint16_t kGramSeqMultiFiberSave2 = 38;       // MultiFiber

} // namespace

bool CGramSequence::Init()
{
    SetTargets({AppQueue::AnalysisQ, AppQueue::PowerMeterManagerQ, AppQueue::DispQ,
                AppQueue::FileQ, AppQueue::PrintQ});
    // These two queues are kept out of the target list because they get the request only under
    // conditions tested in Run.
    acquisitionQueue_ = GetQueueId(AppQueue::AcquisitionQ);
    opticalPowerMeterQueue_ = GetQueueId(AppQueue::OpticalPowerMeterQ);
    return true;
}

// Five areas go to the acquisition whole, the acquisition area goes except for one function, and
// the display, power meter and menu areas go with one function each. An area not listed here never
// reaches the acquisition task by this route.
bool CGramSequence::GoesToAcquisition(const GramFunctionRequest& request)
{
    const uint16_t function = request.Function16();
    switch (request.area) {
    case kAreaAcquisition: return function != AcquisitionFunction::CheckFiberEndAlarm;
    case kAreaMisc:
    case kAreaCalibrateOTDR:
    case kAreaMultiFiber:
    case kAreaLightSource:
    case kAreaPowerMonitor: return true;
    case kAreaDisplay: return function == kGramSeqDisplayToAcquisition;
    case kAreaPowerMeter: return function == kGramSeqPowerMeterToAcquisition;
    case kAreaMenu: return function == MenuFunction::InstrumentFunction;
    default: return false;
    }
}

bool CGramSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kGramSequenceRequest, kAllSequenceTables);
    GramFunctionRequest pre;
    BuildPreRequest(pre, request);
    // A failed pre-sequence ends the run before any worker or status is touched, but the raised
    // request has already been cleared.
    if (!RunPreSequence(pre)) {
        return false;
    }

    // Every worker answers only after it has executed the request.
    GramFunctionRequest task = request;
    // Only the copy is changed. The follow-up further down is built from the received request and
    // so still sees its original origin.
    task.origin = (task.origin & ~kOriginLocal) | kOriginAnswerAfterWork;
    CInstrumentStatus& status = Status();
    // The running flags fall before the notice goes out, so a worker that reads the status while
    // handling it finds the measurement already stopped.
    if (IsRequest(task, kAreaNotify, NotifyFunction::MeasurementStopped)) {
        status.SetRealtimeRunning(false);
        status.SetAveragingRunning(false);
        status.SetDeferredAlert(0);
    }
    for (uint16_t i = 0; i < GetTargetCount(); ++i) {
        SendToTask(GetTarget(i), task);
    }
    if (GoesToAcquisition(task)) {
        // The sequence task waits for the acquisition task's work only for a
        // calibration.
        if (task.area != kAreaCalibrateOTDR) {
            task.origin &= ~kOriginAnswerAfterWork;
        }
        SendToTask(acquisitionQueue_, task);
    }
    // Tested after the sends, so these states go off once the stop has been passed on. The
    // realtime and averaging flags are not cleared here; they fall with the MeasurementStopped
    // notice above.
    if (IsRequest(task, kAreaAcquisition, AcquisitionFunction::StopAveraging) ||
        IsRequest(task, kAreaAcquisition, AcquisitionFunction::StopRealtime)) {
        status.SetFiberInUseCheckRunning(false);
        status.SetPlugCheckRunning(false);
        status.SetAutoRangeRunning(false);
        status.SetEventSearchRunning(false);
        status.SetFileAccessBusy(false);
        status.SetFileAccessFlag(0);
        status.SetBit7(false);
    } else if (IsRequest(task, kAreaNotify, NotifyFunction::PowerMonitorReady)) {
        status.SetOpmRunning(true);
        status.SetOpmZeroSet(false);
    }
    // The optical power meter keeps its copy of the instrument function too
    // (a change that stops the running meter comes this way).
    if (task.area == kAreaPowerMeter || ChangesInstrumentFunction(task)) {
        task.origin &= ~kOriginAnswerAfterWork;
        SendToTask(opticalPowerMeterQueue_, task);
    }

    GramFunctionRequest post;
    BuildPostRequest(post, request);
    return RunPostSequence(post);
}

// A missing container or project counts as no open project, and so does a project without data.
bool CGramSequence::IsMultiFiberProjectOpen() const
{
    CGram* container = GetContainer();
    const CMulticoreFiberProjectDataBase* project =
        container != nullptr ? container->GetMulticoreProjectDataBase() : nullptr;
    return project != nullptr && project->GetDataPresent() != 0;
}

bool CGramSequence::RunPostSequence(const GramFunctionRequest& request)
{
    if (GetMenuFunction() != kInstrumentFunctionMultiFiber || !IsMultiFiberProjectOpen()) {
        return true;
    }
    // The container needs no null test here, as IsMultiFiberProjectOpen returns true only when
    // there is one.
    CMultiFiberBaseGram* multiFiber = GetContainer()->GetMultiFiberGram();
    const uint16_t projectState = multiFiber != nullptr ? multiFiber->GetProjectState() : 0;
    bool save = false;
    // With a project state other than 0, the save waits for the end of a file operation. With
    // state 0, edits and measurements trigger it directly: multi-fibre function 8 saves in state 0
    // but not in state 1.
    if (projectState != 0) {
        save = IsRequest(request, kAreaNotify, NotifyFunction::FileOperationEnded);
    } else {
        const uint16_t function = request.Function16();
        save = IsRequest(request, kAreaNotify, NotifyFunction::ProjectEntryDeleted) ||
               request.area == kAreaAcquisition || request.area == kAreaAnalysis ||
               (request.area == kAreaMultiFiber &&
                (function == kGramSeqMultiFiberSave1 || function == kGramSeqMultiFiberSave2));
    }
    CSequence* projectSave = save ? GetSequence(kSeqMpjFileAutoSave) : nullptr;
    // Having nothing to save counts as success; otherwise the result of the save becomes the
    // result of the gram sequence.
    return projectSave != nullptr ? projectSave->Run(request) : true;
}
