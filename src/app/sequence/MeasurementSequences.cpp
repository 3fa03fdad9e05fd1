/*
 * Leads an optical measurement through its stages: fibre-in-use check, plug check, auto range,
 * multi-pulse-width preparation, realtime or averaging, event search and automatic save. A start
 * sequence raises its running flag and sends the acquisition or analysis task a freshly built
 * request; the matching end sequence reports the result to the workers. Ends are raised as
 * requests in the Otdr table, and the next stage looks there in GetPreSequence so that a pending
 * end is reported before the new stage starts. The shared instrument status shows which stage is
 * running, so the order of flag changes and sends matters.
 */
#include "app/sequence/MeasurementSequences.h"

#include "app/sequence/SequenceRequestBlock.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/NotifyFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/RemoteErrorHook.h"

namespace {

// The remote error that announces a warm-up acquisition.
constexpr int32_t kMeasureWarmUpRemoteError = 341;

// End chooser E: the first of the fibre-in-use-check, plug-check and
// auto-range ends still to be reported, testing only the first `steps` of the
// three; null when none is.
CSequence* ChooseMeasurementEndSequence(const SequenceRequestBlock& block, int32_t steps)
{
    struct EndRow {
        int32_t entry;
        int32_t sequence;
    };
    // The rows follow the order in which the checks take place, and the position of a row is what
    // the steps argument counts. With steps 2, a raised fibre-in-use or plug-check end is found,
    // but a raised auto-range end is ignored.
    static constexpr EndRow kEndRows[] = {
        {kRequestFiberInUseCheckEnd, kSeqFiberInUseCheckEnd},
        {kRequestPlugCheckEnd, kSeqPlugCheckEnd},
        {kRequestAutoRangeEnd, kSeqAutoRangeEnd},
    };
    // The second condition keeps the index inside the table should steps be larger than 3.
    for (int32_t i = 0; i < steps && i < 3; ++i) {
        if (block.IsSequenceRequestRaised(kSequenceTableOtdr, kEndRows[i].entry) != 0) {
            // Only the first raised end is returned. Its request is cleared by the Run of that end
            // sequence, not here.
            return block.GetSequence(kEndRows[i].sequence);
        }
    }
    return nullptr;
}

// A check's end as the workers hear it: the received request as a Notify
// request from origin 1.
GramFunctionRequest MeasurementEndNotice(const GramFunctionRequest& in, uint32_t function)
{
    // Starting from a copy keeps the value carried by the received request, so the outcome of the
    // check reaches the workers; only origin, area and function are replaced.
    GramFunctionRequest out = in;
    out.origin = kOriginSequenceBuilt;
    out.area = kAreaNotify;
    out.function = function;
    return out;
}

} // namespace

// ---- Realtime, average, repeat ----

bool CAcqRealTimeSequence::Init()
{
    SetTargets({AppQueue::AnalysisQ, AppQueue::DispQ, AppQueue::AcquisitionQ});
    return true;
}

CSequence* CAcqRealTimeSequence::GetPreSequence()
{
    // Realtime may follow any of the three checks, so all three ends are looked for.
    return ChooseMeasurementEndSequence(*GetRequestBlock(), 3);
}

// The content of the received request is not used: the workers get the same StartRealtime however
// the measurement was triggered.
void CAcqRealTimeSequence::BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest&)
{
    out = NewRequest(kAreaAcquisition, AcquisitionFunction::StartRealtime);
}

bool CAcqRealTimeSequence::Run(const GramFunctionRequest& request)
{
    // Realtime and averaging exclude each other in the status, so each start sets its own flag and
    // drops the other. Unlike the averaging start, this one also drops bit 7.
    Status().SetRealtimeRunning(true);
    Status().SetAveragingRunning(false);
    Status().SetBit7(false);
    ClearRequest(kRequestAcqRealTime, kSequenceTableOtdr);
    return CSequence::Run(request);
}

bool CAcqAverageSequence::Init()
{
    SetTargets({AppQueue::AnalysisQ, AppQueue::DispQ, AppQueue::AcquisitionQ});
    return true;
}

CSequence* CAcqAverageSequence::GetPreSequence()
{
    // A pending check end takes precedence over the end of the multi-pulse-width preparation. Just
    // one pre-sequence can be returned, so the preparation end is considered only when no check
    // end is raised.
    if (CSequence* end = ChooseMeasurementEndSequence(*GetRequestBlock(), 3)) {
        return end;
    }
    return IsRequestRaised(kSequenceTableOtdr, kRequestMultiPulseWidthPreparationEnd)
               ? GetSequence(kSeqMultiPulseWidthPreparationEnd)
               : nullptr;
}

void CAcqAverageSequence::BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest&)
{
    out = NewRequest(kAreaAcquisition, AcquisitionFunction::StartAveraging);
}

bool CAcqAverageSequence::Run(const GramFunctionRequest& request)
{
    Status().SetAveragingRunning(true);
    Status().SetRealtimeRunning(false);
    ClearRequest(kRequestAcqAverage, kSequenceTableOtdr);
    return CSequence::Run(request);
}

bool CAcqAverageRepeatSequence::Init()
{
    // A repeat concerns the acquisition task alone; the analysis and display are served by the
    // marker sequence that goes ahead.
    SetTargets({AppQueue::AcquisitionQ});
    return true;
}

CSequence* CAcqAverageRepeatSequence::GetPreSequence()
{
    return GetSequence(kSeqMarker);
}

void CAcqAverageRepeatSequence::BuildTaskRequest(GramFunctionRequest& out,
                                                 const GramFunctionRequest&)
{
    // Averaging is resumed here, in contrast to the StartAveraging of a first measurement.
    out = NewRequest(kAreaAcquisition, AcquisitionFunction::ResumeAveraging);
}

bool CAcqAverageRepeatSequence::Run(const GramFunctionRequest& request)
{
    // The flags are set as for a first averaging, but no request is cleared in this method.
    Status().SetAveragingRunning(true);
    Status().SetRealtimeRunning(false);
    return CSequence::Run(request);
}

// ---- Fibre-in-use check ----

bool CFiberInUseCheckSequence::Init()
{
    SetTargets({AppQueue::DispQ, AppQueue::AcquisitionQ});
    return true;
}

void CFiberInUseCheckSequence::BuildTaskRequest(GramFunctionRequest& out,
                                                const GramFunctionRequest&)
{
    out = NewRequest(kAreaAcquisition, AcquisitionFunction::StartFiberInUseCheck);
}

bool CFiberInUseCheckSequence::Run(const GramFunctionRequest& request)
{
    // The flag stays up until CFiberInUseCheckEndSequence, or another sequence that ends or
    // replaces the check, takes it down.
    Status().SetFiberInUseCheckRunning(true);
    return CSequence::Run(request);
}

bool CFiberInUseCheckEndSequence::Init()
{
    SetTargets({AppQueue::DispQ});
    return true;
}

void CFiberInUseCheckEndSequence::BuildTaskRequest(GramFunctionRequest& out,
                                                   const GramFunctionRequest& in)
{
    out = MeasurementEndNotice(in, NotifyFunction::FiberInUseCheckEnd);
}

bool CFiberInUseCheckEndSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestFiberInUseCheckEnd, kSequenceTableOtdr);
    const bool result = CSequence::Run(request);
    // The flag falls after the end has been passed on, so during the base call the status still
    // shows the check as running. The plug-check and auto-range ends keep the same order.
    Status().SetFiberInUseCheckRunning(false);
    return result;
}

// ---- Plug check ----

bool CPlugCheckSequence::Init()
{
    SetTargets({AppQueue::DispQ, AppQueue::AcquisitionQ});
    return true;
}

CSequence* CPlugCheckSequence::GetPreSequence()
{
    // Only the fibre-in-use check comes before the plug check, so one step is enough.
    return ChooseMeasurementEndSequence(*GetRequestBlock(), 1);
}

void CPlugCheckSequence::BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest&)
{
    out = NewRequest(kAreaAcquisition, AcquisitionFunction::StartPlugCheck);
}

bool CPlugCheckSequence::Run(const GramFunctionRequest& request)
{
    Status().SetPlugCheckRunning(true);
    return CSequence::Run(request);
}

bool CPlugCheckEndSequence::Init()
{
    SetTargets({AppQueue::DispQ});
    return true;
}

void CPlugCheckEndSequence::BuildTaskRequest(GramFunctionRequest& out,
                                             const GramFunctionRequest& in)
{
    out = MeasurementEndNotice(in, NotifyFunction::PlugCheckEnd);
}

bool CPlugCheckEndSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestPlugCheckEnd, kSequenceTableOtdr);
    // The result is stored because the flag has to fall even when the base call fails.
    const bool result = CSequence::Run(request);
    Status().SetPlugCheckRunning(false);
    return result;
}

// ---- Auto range ----

bool CAutoRangeSequence::Init()
{
    SetTargets({AppQueue::DispQ, AppQueue::AcquisitionQ});
    return true;
}

CSequence* CAutoRangeSequence::GetPreSequence()
{
    // Two steps: the ends of the fibre-in-use and plug checks may be pending here, while the auto
    // range's own end is not looked for.
    return ChooseMeasurementEndSequence(*GetRequestBlock(), 2);
}

void CAutoRangeSequence::BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest&)
{
    out = NewRequest(kAreaAcquisition, AcquisitionFunction::StartAutoRange);
}

bool CAutoRangeSequence::Run(const GramFunctionRequest& request)
{
    Status().SetAutoRangeRunning(true);
    // The earlier checks are over once the auto range starts, so their flags are taken down here
    // even if their end sequences have not done so.
    Status().SetFiberInUseCheckRunning(false);
    Status().SetPlugCheckRunning(false);
    ClearRequest(kRequestAutoRange, kSequenceTableOtdr);
    return CSequence::Run(request);
}

bool CAutoRangeEndSequence::Init()
{
    // The analysis and acquisition tasks are told as well, whereas the ends of the two checks go
    // to the display alone.
    SetTargets({AppQueue::AnalysisQ, AppQueue::DispQ, AppQueue::AcquisitionQ});
    return true;
}

void CAutoRangeEndSequence::BuildTaskRequest(GramFunctionRequest& out,
                                             const GramFunctionRequest& in)
{
    out = MeasurementEndNotice(in, NotifyFunction::AutoRangeEnd);
}

bool CAutoRangeEndSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestAutoRangeEnd, kSequenceTableOtdr);
    const bool result = CSequence::Run(request);
    Status().SetAutoRangeRunning(false);
    return result;
}

// ---- Automatic event search ----

bool CAutoEventSearchSequence::Init()
{
    SetTargets({AppQueue::DispQ, AppQueue::AnalysisQ});
    return true;
}

void CAutoEventSearchSequence::BuildTaskRequest(GramFunctionRequest& out,
                                                const GramFunctionRequest&)
{
    // The search is requested from the analysis area, so it is the analysis task that does the
    // work and not the acquisition.
    out = NewRequest(kAreaAnalysis, AnalysisFunction::AutoEventSearch);
}

bool CAutoEventSearchSequence::Run(const GramFunctionRequest& request)
{
    Status().SetEventSearchRunning(true);
    return CSequence::Run(request);
}

bool CAutoEventSearchEndSequence::Init()
{
    SetTargets({AppQueue::AnalysisQ, AppQueue::DispQ, AppQueue::FileQ, AppQueue::PrintQ});
    return true;
}

void CAutoEventSearchEndSequence::BuildTaskRequest(GramFunctionRequest& out,
                                                   const GramFunctionRequest& in)
{
    // A new notice is built instead of using MeasurementEndNotice, so only the 32-bit value is
    // carried over explicitly from the received request.
    out = NewRequest(kAreaNotify, NotifyFunction::AutoEventSearchEnd);
    out.SetValue32(in.GetValue32()); // the search result
}

bool CAutoEventSearchEndSequence::Run(const GramFunctionRequest& request)
{
    // This also runs as the pre-sequence of the automatic save, and clearing the request here
    // keeps the same end from being found pending again.
    ClearRequest(kRequestAutoEventSearchEnd, kSequenceTableOtdr);
    return CSequence::Run(request);
}

// ---- Automatic save ----

bool CFileAutoSaveSequence::Init()
{
    SetTargets({AppQueue::AnalysisQ, AppQueue::DispQ, AppQueue::FileQ});
    return true;
}

CSequence* CFileAutoSaveSequence::GetPreSequence()
{
    // The end of the event search, if still raised, is reported to the workers before the save is
    // requested. With none raised, the save starts without a pre-sequence.
    return IsRequestRaised(kSequenceTableOtdr, kRequestAutoEventSearchEnd)
               ? GetSequence(kSeqAutoEventSearchEnd)
               : nullptr;
}

void CFileAutoSaveSequence::BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest&)
{
    out = NewRequest(kAreaFile, FileFunction::AutoSave, true);
}

bool CFileAutoSaveSequence::Run(const GramFunctionRequest& request)
{
    // File access is marked busy before the file task gets the save request;
    // CFileAutoSaveEndSequence marks it free again.
    Status().SetFileAccessBusy(true);
    return CSequence::Run(request);
}

bool CFileAutoSaveEndSequence::Init()
{
    SetTargets({AppQueue::AnalysisQ, AppQueue::DispQ, AppQueue::FileQ, AppQueue::PrintQ});
    return true;
}

// The received request is forwarded unchanged, since this class builds no request of its own, and
// the workers can thus tell a completed save from a failed one.
bool CFileAutoSaveEndSequence::Run(const GramFunctionRequest& request)
{
    Status().SetFileAccessBusy(false);
    Status().SetFileAccessFlag(0);
    ClearRequest(kRequestFileAutoSaveEnd, kSequenceTableOtdr);
    // A failed save also drops bit 7. For any other function number the bit stays as it is.
    if (request.Function16() == NotifyFunction::FileOperationFailed) {
        Status().SetBit7(false);
    }
    return CSequence::Run(request);
}

// ---- Analysis, marker, event search ----

bool CAnalysisSequence::Init()
{
    SetTargets({AppQueue::AnalysisQ, AppQueue::DispQ});
    return true;
}

bool CAnalysisSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestAnalysis, kSequenceTableOtdr);
    return CSequence::Run(request);
}

bool CMarkerSequence::Init()
{
    SetTargets({AppQueue::AnalysisQ, AppQueue::DispQ});
    return true;
}

// Serves marker requests and also goes ahead of every averaging repeat. In the second case the
// marker request is cleared as well, so a marker change pending at that moment is taken as
// handled.
bool CMarkerSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestMarker, kSequenceTableOtdr);
    return CSequence::Run(request);
}

bool CEventSearchSequence::Init()
{
    SetTargets({AppQueue::DispQ, AppQueue::AnalysisQ});
    return true;
}

bool CEventSearchSequence::Run(const GramFunctionRequest& request)
{
    // A search started by the user shares its running flag with the automatic one, so the status
    // does not tell them apart.
    Status().SetEventSearchRunning(true);
    ClearRequest(kRequestEventSearch, kSequenceTableOtdr);
    return CSequence::Run(request);
}

// ---- Warm-up ----

bool CWarmUpAcquisitionStartSequence::Init()
{
    SetTargets({AppQueue::DispQ, AppQueue::AcquisitionQ});
    return true;
}

void CWarmUpAcquisitionStartSequence::BuildTaskRequest(GramFunctionRequest& out,
                                                       const GramFunctionRequest&)
{
    out = NewRequest(kAreaAcquisition, AcquisitionFunction::StartWarmUp);
}

bool CWarmUpAcquisitionStartSequence::Run(const GramFunctionRequest& request)
{
    Status().SetWarmUpRunning(true);
    // The remote side is informed before the workers are, right after the status shows the
    // warm-up. The number serves as an announcement here, and the sequence carries on normally.
    PostRemoteSystemError(kMeasureWarmUpRemoteError, nullptr);
    ClearRequest(kRequestWarmUpStart, kSequenceTableOtdr);
    return CSequence::Run(request);
}

bool CWarmUpAcquisitionStopSequence::Init()
{
    SetTargets({AppQueue::DispQ});
    return true;
}

bool CWarmUpAcquisitionStopSequence::Run(const GramFunctionRequest& request)
{
    // The received request goes to the display alone; no stop request for the acquisition is built
    // here.
    Status().SetWarmUpRunning(false);
    ClearRequest(kRequestWarmUpStop, kSequenceTableOtdr);
    return CSequence::Run(request);
}

// ---- Multi-pulse-width preparation ----

bool CMultiPulseWidthPreparationSequence::Init()
{
    SetTargets({AppQueue::DispQ, AppQueue::AcquisitionQ});
    return true;
}

CSequence* CMultiPulseWidthPreparationSequence::GetPreSequence()
{
    // The preparation can follow any of the three checks, so the chooser looks at all of them, as
    // it does for realtime and averaging.
    return ChooseMeasurementEndSequence(*GetRequestBlock(), 3);
}

void CMultiPulseWidthPreparationSequence::BuildTaskRequest(GramFunctionRequest& out,
                                                           const GramFunctionRequest&)
{
    out = NewRequest(kAreaAcquisition, AcquisitionFunction::StartMultiPulseWidthPreparation);
}

bool CMultiPulseWidthPreparationSequence::Run(const GramFunctionRequest& request)
{
    // No check may still appear to be running once the preparation starts. There is no flag for
    // the preparation itself, so none is raised.
    Status().SetAutoRangeRunning(false);
    Status().SetFiberInUseCheckRunning(false);
    Status().SetPlugCheckRunning(false);
    ClearRequest(kRequestMultiPulseWidthPreparation, kSequenceTableOtdr);
    return CSequence::Run(request);
}

bool CMultiPulseWidthPreparationEndSequence::Init()
{
    // The preparation end reaches the file and print tasks too, but not the acquisition task.
    SetTargets({AppQueue::AnalysisQ, AppQueue::DispQ, AppQueue::FileQ, AppQueue::PrintQ});
    return true;
}

void CMultiPulseWidthPreparationEndSequence::BuildTaskRequest(GramFunctionRequest& out,
                                                              const GramFunctionRequest& in)
{
    out = MeasurementEndNotice(in, NotifyFunction::MultiPulsePreparationEnd);
}

bool CMultiPulseWidthPreparationEndSequence::Run(const GramFunctionRequest& request)
{
    // Clearing the request matters for the averaging start, which tests exactly this entry in its
    // GetPreSequence: left raised, the old end would be reported again before the next averaging.
    ClearRequest(kRequestMultiPulseWidthPreparationEnd, kSequenceTableOtdr);
    return CSequence::Run(request);
}
