/*
 * Decides what follows when an averaging run ends: another wavelength, step or fibre, an automatic
 * save, or a return to rest. The classes override the hooks of CSequence, naming target queues,
 * building the task and post requests and choosing the sequence that comes before or after. Their
 * choices rest on the requests raised in the OTDR table and on the acquisition settings in the
 * container. Each Run clears the request it serves, some before the base Run and some after it,
 * and that order matters to sequences that test the same request.
 */
#include "app/sequence/AverageEndSequences.h"

#include "app/sequence/SequenceRequestBlock.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/NotifyFunction.h"
#include "platform/status/InstrumentStatus.h"

#include <iterator>

namespace {

// Next-start chooser N: the check that prepared the first measurement
// prepares the next one too.
struct NextStartRow {
    int32_t entry;    // table 1; 0 ends the table with the plain average start
    int32_t sequence;
    uint32_t acquisitionFunction;
};

// Row order is priority, as the first raised request wins: with the plug check and auto range both
// raised, the plug check is chosen with function 9, not 8. The zero row must stay last, because
// the search stops there.
constexpr NextStartRow kNextStartRows[] = {
    {kRequestWarmUpStart, kSeqWarmUpAcquisitionStart, 60},
    {kRequestFiberInUseCheck, kSeqFiberInUseCheck, 12},
    {kRequestPlugCheck, kSeqPlugCheck, 9},
    {kRequestAutoRange, kSeqAutoRange, 8},
    {kRequestMultiPulseWidthPreparation, kSeqMultiPulseWidthPreparation, 109},
    {0, kSeqAcqAverage, 1},
};

// Supplies both the post sequence and the post request of CMultiWavelengthAverageSequence. The two
// calls search separately, so they agree only while the raised requests stay the same between
// them.
const NextStartRow& ChooseNextStart(const SequenceRequestBlock& block)
{
    for (const NextStartRow& row : kNextStartRows) {
        // Zero is tested first, so the end row is taken without looking up a request for it.
        if (row.entry == 0 || block.IsSequenceRequestRaised(kSequenceTableOtdr, row.entry) != 0) {
            return row;
        }
    }
    // The zero row already returns inside the loop; this line gives the function a value on every
    // path.
    return kNextStartRows[std::size(kNextStartRows) - 1];
}

} // namespace

// ---- Average end ----

bool CAcqAverageEndSequence::Init()
{
    SetTargets({AppQueue::AnalysisQ, AppQueue::DispQ});
    return true;
}

// Null when there is no container; HasNextWavelength and HasRemainingSteps then answer false,
// which reads as nothing left to measure.
CAcquisitionBaseGram* CAcqAverageEndSequence::AcquisitionGram() const
{
    CGram* container = GetContainer();
    return container != nullptr ? container->GetAcquisitionGram() : nullptr;
}

bool CAcqAverageEndSequence::HasNextWavelength() const
{
    CAcquisitionBaseGram* acquisition = AcquisitionGram();
    return acquisition != nullptr && acquisition->HasNextWavelength();
}

bool CAcqAverageEndSequence::HasRemainingSteps() const
{
    CAcquisitionBaseGram* acquisition = AcquisitionGram();
    return acquisition != nullptr && acquisition->HasRemainingSteps();
}

// The multi-fibre function is decided by its project traces alone. Otherwise a step run of 1 looks
// only at the remaining steps, and any other value only at the next wavelength.
bool CAcqAverageEndSequence::FurtherMeasurementFollows() const
{
    if (GetMenuFunction() == kInstrumentFunctionMultiFiber) {
        CMultiFiberBaseGram* multiFiber = GetContainer()->GetMultiFiberGram();
        return multiFiber != nullptr && multiFiber->HasFurtherProjectTrace();
    }
    // Acquisition function 96: the stepped measurement.
    CAcquisitionBaseGram* acquisition = AcquisitionGram();
    if (acquisition != nullptr && acquisition->GetStepRun() == 1) {
        return HasRemainingSteps();
    }
    return HasNextWavelength();
}

// At most one sequence goes first: if both requests are raised, the event search end is returned
// and the file save end is not.
CSequence* CAcqAverageEndSequence::GetPreSequence()
{
    if (IsRequestRaised(kSequenceTableOtdr, kRequestAutoEventSearchEnd)) {
        return GetSequence(kSeqAutoEventSearchEnd);
    }
    if (IsRequestRaised(kSequenceTableOtdr, kRequestFileAutoSaveEnd)) {
        return GetSequence(kSeqFileAutoSaveEnd);
    }
    return nullptr;
}

void CAcqAverageEndSequence::BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest&)
{
    out = NewRequest(kAreaNotify, NotifyFunction::AverageEnd);
}

// Tests in the same order as RunPostSequence, so that the request fits the sequence started there;
// a change to one order needs the same change in the other. When nothing follows, the incoming
// request is passed on unchanged.
void CAcqAverageEndSequence::BuildPostRequest(GramFunctionRequest& out,
                                              const GramFunctionRequest& in)
{
    if (HasNextWavelength()) {
        out = NewRequest(kAreaAcquisition, AcquisitionFunction::StartMultiWavelengthAveraging);
        out.SetValue32(1);
    } else if (HasRemainingSteps()) {
        out = NewRequest(kAreaAcquisition, AcquisitionFunction::StartStepAveraging);
        out.SetValue32(1);
    } else if (GetMenuFunction() == kInstrumentFunctionMultiFiber) {
        out = NewRequest(kAreaMultiFiber, MultiFiberFunction::MeasureNextProjectTrace);
    } else {
        out = in;
    }
}

bool CAcqAverageEndSequence::RunPostSequence(const GramFunctionRequest& request)
{
    CSequence* next = nullptr;
    if (HasNextWavelength() || HasRemainingSteps()) {
        // Marked as running before the next measurement is started, since Run may have cleared the
        // flag.
        Status().SetAveragingRunning(true);
        next = GetSequence(kSeqMultiWavelengthAverage);
    } else if (GetMenuFunction() == kInstrumentFunctionMultiFiber) {
        // The running flag is left alone here: Run has already cleared it if no further project
        // trace follows.
        next = GetSequence(kSeqGram);
    } else {
        Status().SetAveragingRunning(false);
    }
    // Having nothing to start counts as success.
    return next != nullptr ? next->Run(request) : true;
}

bool CAcqAverageEndSequence::Run(const GramFunctionRequest& request)
{
    // Done ahead of the base Run, so whatever that starts already finds the averaging marked as
    // ended.
    if (!FurtherMeasurementFollows()) {
        Status().SetAveragingRunning(false);
    }
    const bool result = CSequence::Run(request);
    // Cleared only after the base Run, so the request stays raised while the sequence works.
    // CReroutingFileAutoSaveSequence tests this same request to pick its follow-up.
    ClearRequest(kRequestAcqAverageEnd, kSequenceTableOtdr);
    return result;
}

// ---- Next wavelength or step ----

bool CMultiWavelengthAverageSequence::Init()
{
    SetTargets({AppQueue::AnalysisQ, AppQueue::DispQ});
    return true;
}

CSequence* CMultiWavelengthAverageSequence::GetPostSequence()
{
    return GetSequence(ChooseNextStart(*GetRequestBlock()).sequence);
}

// Takes the function from the row that also names the post sequence: with only auto range raised
// that is 8, and with none of the listed requests raised it is 1, the plain average start.
void CMultiWavelengthAverageSequence::BuildPostRequest(GramFunctionRequest& out,
                                                       const GramFunctionRequest&)
{
    out = NewRequest(kAreaAcquisition, ChooseNextStart(*GetRequestBlock()).acquisitionFunction);
}

bool CMultiWavelengthAverageSequence::Run(const GramFunctionRequest& request)
{
    const bool result = CSequence::Run(request);
    ClearRequest(kRequestMultiWavelengthAverage, kSequenceTableOtdr);
    return result;
}

// ---- Multi-fibre average end ----

bool CMultiFiberAverageEndSequence::Init()
{
    SetTargets({AppQueue::AnalysisQ, AppQueue::DispQ, AppQueue::FileQ, AppQueue::PrintQ});
    return true;
}

void CMultiFiberAverageEndSequence::BuildTaskRequest(GramFunctionRequest& out,
                                                     const GramFunctionRequest&)
{
    out = NewRequest(kAreaNotify, NotifyFunction::ProjectAverageEnd, true);
}

bool CMultiFiberAverageEndSequence::Run(const GramFunctionRequest& request)
{
    // Cleared before the early return below, or the request would stay raised whenever automatic
    // saving is off.
    ClearRequest(kRequestMultiFiberAverageEnd, kSequenceTableOtdr);
    Status().SetAveragingRunning(false);
    // Acquisition function 34; the area answers it for the function in use.
    CGram* container = GetContainer();
    CAcquisitionBaseGram* acquisition =
        container != nullptr ? container->GetAcquisitionGram() : nullptr;
    // With no acquisition area or with automatic saving off, the base Run is skipped and the call
    // still succeeds.
    if (acquisition == nullptr || acquisition->GetAutoDataSave() != 1) {
        return true;
    }
    return CSequence::Run(request);
}

// ---- Automatic saves ----

bool CMpjFileAutoSaveSequence::Init()
{
    SetTargets({AppQueue::FileQ});
    return true;
}

void CMpjFileAutoSaveSequence::BuildTaskRequest(GramFunctionRequest& out,
                                                const GramFunctionRequest&)
{
    out = NewRequest(kAreaFile, FileFunction::ProjectAutoSave, true);
}

bool CMpjFileAutoSaveSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestMpjFileAutoSave, kSequenceTableOtdr);
    return CSequence::Run(request);
}

bool CReroutingFileAutoSaveSequence::Init()
{
    SetTargets({AppQueue::AnalysisQ, AppQueue::DispQ, AppQueue::FileQ});
    return true;
}

void CReroutingFileAutoSaveSequence::BuildTaskRequest(GramFunctionRequest& out,
                                                      const GramFunctionRequest&)
{
    out = NewRequest(kAreaFile, FileFunction::ReroutingAutoSave, true);
}

// Must use the same test as BuildPostRequest: a raised average end pairs kSeqAcqAverageEnd with
// AverageEnd, and otherwise kSeqGram goes with MeasurementStopped.
CSequence* CReroutingFileAutoSaveSequence::GetPostSequence()
{
    return GetSequence(IsRequestRaised(kSequenceTableOtdr, kRequestAcqAverageEnd) ? kSeqAcqAverageEnd
                                                                                   : kSeqGram);
}

void CReroutingFileAutoSaveSequence::BuildPostRequest(GramFunctionRequest& out,
                                                      const GramFunctionRequest&)
{
    out = NewRequest(kAreaNotify, IsRequestRaised(kSequenceTableOtdr, kRequestAcqAverageEnd)
                                      ? NotifyFunction::AverageEnd
                                      : NotifyFunction::MeasurementStopped);
}

bool CReroutingFileAutoSaveSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestReroutingFileAutoSave, kSequenceTableOtdr);
    // Set before the base Run, so file access already counts as busy when the save request goes
    // out; the flag is still set when this method returns.
    Status().SetFileAccessBusy(true);
    return CSequence::Run(request);
}
