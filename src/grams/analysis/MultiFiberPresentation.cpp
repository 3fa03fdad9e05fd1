// CMultiFiberAnalysisGram: the stored traces of a project entry shown in the
// first normal manager's trace slots, with their stored settings.

#include "grams/analysis/MultiFiberAnalysisGram.h"

#include "fileio/sor/SorVer2.h"
#include "grams/analysis/AnalysisAnalysisGram.h"
#include "grams/analysis/NotifyAnalysisGram.h"
#include "grams/file/FileFileGram.h"
#include "grams/file/ProjectTraceSlots.h"
#include "params/Gram.h"
#include "params/areas/MultiFiberFunction.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/markers/IAutoSearchAdapter.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/IMarker.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/model/IWaveform.h"
#include "trace/model/MiscInformation.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"

#include <mutex>

namespace {

constexpr uint16_t kPresentAllTraces = 4;    // MultiFiber function 18
constexpr uint16_t kPresentMeasuringState = 1; // MultiFiber function 13
constexpr int32_t kPresentSlots = 4;
constexpr int32_t kPresentSpareViewer = 1;

// The view state of a viewer cleared: cursor, zoom, start and columns.
void ResetPresentedView(IWaveformViewer* viewer)
{
    if (auto* view = dynamic_cast<CWaveformViewer*>(viewer)) {
        view->ResetView();
    }
}

void ShowWholeTraceWhenUnzoomed(IWaveformViewer* viewer)
{
    if (viewer != nullptr && !viewer->IsZoomStepValid()) {
        viewer->ZoomWholeTrace();
    }
}

} // namespace

void CMultiFiberAnalysisGram::ApplyStoredAcquisitionSettings(IWaveformViewer& viewer,
                                                             const CMulticoreFiberAcquisitionParameter& stored)
{
    IWaveform* trace = viewer.GetWaveform();
    if (trace == nullptr) {
        return;
    }
    const int32_t start = stored.GetAcquisitionOffset();
    const int32_t range = stored.GetAcquisitionRange();
    const int32_t step = stored.GetSamplingInterval();
    const int32_t count = stored.GetDataPointCount();
    const int32_t pulseWidth = stored.GetPulseWidth();
    const bool reset = (start >= 0 && start != trace->GetAcquisitionOffset()) ||
                       (range >= 1 && range != trace->GetAcquisitionRange()) ||
                       (step >= 1 && step != trace->GetSamplingInterval()) ||
                       (count >= 2 && count != trace->GetDataPointCount());
    const bool pulseWidthOnly = pulseWidth >= 1 && pulseWidth != trace->GetPulseWidth();
    if (reset) {
        viewer.Reset();
    } else {
        if (pulseWidthOnly) {
            if (IEventList* table = viewer.GetEventList()) {
                table->SetEventsFixed(false);
            }
        }
        ResetPresentedView(&viewer);
    }
    trace->SetWavelength(stored.GetWavelength());
    trace->SetFiberType(stored.GetFiberType());
    if (start >= 0) {
        trace->SetAcquisitionOffset(0);
    }
    if (range >= 1) {
        trace->SetAcquisitionRange(range);
    }
    if (step >= 1) {
        trace->SetSamplingInterval(step);
    }
    if (count >= 2) {
        trace->SetDataPointCount(count);
    }
    if (pulseWidth >= 1) {
        trace->SetPulseWidth(pulseWidth);
    }
    // Written last: the trace clamps the start against its range, step and count.
    if (start >= 0) {
        trace->SetAcquisitionOffset(start);
    }
    if (CAcquisitionParameter* parameters = viewer.GetAcquisitionParameter()) {
        parameters->SetFlagA(stored.GetFlagA());
        parameters->SetFlagB(stored.GetFlagB());
        parameters->SetFlagC(stored.GetFlagC());
        parameters->SetSettingCode(stored.GetSettingCode());
        parameters->SetSearchValue(stored.GetSearchValue());
        parameters->SetMeasurementMode(stored.GetMeasurementMode());
        parameters->SetFlagF(stored.GetFlagF());
        parameters->SetAveragingUnit(stored.GetAveragingUnit());
        parameters->SetAverageCountCode(stored.GetAverageCountCode());
        parameters->SetAveragingTimeCode(stored.GetAveragingTimeCode());
    }
}

void CMultiFiberAnalysisGram::ApplyStoredAnalysisSettings(IWaveformViewer& viewer,
                                                          const CMulticoreFiberAnalysisParameter& stored,
                                                          bool invalidateTable)
{
    if (IWaveform* trace = viewer.GetWaveform()) {
        trace->SetGroupIndex(stored.GetGroupIndex());
        trace->SetBackscatterCoefficient(stored.GetBackscatterCoefficient());
    }
    if (IMarker* marker = viewer.GetMarker()) {
        marker->SetApproximationMethod(stored.GetApproximationMethod(), true);
    }
    if (IAutoSearchAdapter* adapter = viewer.GetAutoSearchAdapter()) {
        adapter->SetSpliceLossThreshold(stored.GetSearchSpliceLossThreshold());
        adapter->SetReturnLossThreshold(stored.GetSearchReturnLossThreshold());
        adapter->SetEndOfFiberThreshold(stored.GetSearchEndOfFiberThreshold(), 0);
        adapter->SetSplitterLossThreshold(stored.GetSearchSplitterLossThreshold());
        adapter->SetFixedMaximumFlag(stored.GetFixedMaximumFlag());
    }
    if (IEventList* table = viewer.GetEventList()) {
        table->SetApproximationMethod(stored.GetEventTableMethod(), invalidateTable);
        table->SetOptionFlag(stored.GetOptionFlag() != 0);
        table->SetSpliceLossThreshold(stored.GetSpliceLossThreshold());
        table->SetReflectiveLossThreshold(stored.GetReflectiveLossThreshold());
        table->SetReturnLossThreshold(stored.GetReturnLossThreshold());
        table->SetSplitterLossThreshold(stored.GetSplitterLossThreshold());
        table->SetSectionLossThreshold(stored.GetSectionLossThreshold());
        table->SetTotalLossThreshold(stored.GetTotalLossThreshold());
    }
}

void CMultiFiberAnalysisGram::PresentProjectTrace(int32_t n)
{
    CGram& gram = *GetOwner();
    CMulticoreWaveformViewer* record = TraceRecord();
    CNormalWaveformManager* normal = gram.GetNormalWaveformManager();
    if (record == nullptr || normal == nullptr) {
        return;
    }
    const int32_t kept = record->GetSelectedWavelength();
    record->SetSelectedWavelength(n);
    CMulticoreFiber* entry = GetFunction0() != 0 ? EntryOf(true) : nullptr;
    CMulticoreFiberTrace* stored = entry != nullptr ? entry->GetTrace(n) : nullptr;
    IWaveformViewer* inUse = normal->GetMasterViewer(kPresentSpareViewer);
    IWaveformViewer* target = normal->GetViewer(n);
    // An entry, core or trace outside the project is not presented.
    if (stored == nullptr || inUse == nullptr || target == nullptr) {
        record->SetSelectedWavelength(kept);
        return;
    }
    const IWaveform* held = target->GetWaveform();
    if (held != nullptr && held->HasData()) {
        normal->SetMasterIndex(n, true);
        record->SetSelectedWavelength(kept);
        if (target != inUse) {
            CAnalysisAnalysisGram::CopyViewState(inUse, target);
        }
        return;
    }
    if (target != inUse) {
        target->CopyFrom(inUse, true);
    }
    normal->SetMasterIndex(n, true);
    if (IWaveformViewer* shown = normal->GetMasterViewer(kPresentSpareViewer)) {
        ApplyStoredAcquisitionSettings(*shown, *stored->GetAcquisitionParameter());
        if (CAcquisitionParameter* parameters = shown->GetAcquisitionParameter(); parameters != nullptr && Project()) {
            Project()->ApplyAcquisitionOptions(*parameters);
        }
        ApplyStoredAnalysisSettings(*shown, *stored->GetAnalysisParameter());
        ShowWholeTraceWhenUnzoomed(shown);
    }
    for (int32_t slot = 0; slot < kPresentSlots; ++slot) {
        IWaveformViewer* viewer = normal->GetViewer(slot);
        if (viewer == nullptr) {
            continue;
        }
        viewer->CopyMiscInformationFrom(record);
        if (CMiscInformation* information = viewer->GetMiscInformation()) {
            information->SetMakerText2(entry->GetLabelData()->GetText());
        }
    }
    record->SetSelectedWavelength(kept);
}

int32_t CMultiFiberAnalysisGram::PresentEntry(uint16_t function)
{
    CGram& gram = *GetOwner();
    const uint16_t selection = GetFunction18();
    int32_t s = 0;
    if (function == 11) {
        s = selection < 3 ? selection : 0;
    } else {
        s = selection == kPresentAllTraces ? 0 : selection;
        MultiFiberAllTracesFlag.store(selection == kPresentAllTraces ? 1 : 0);
    }
    if (GetProjectState() != kPresentMeasuringState && EntryOf(true) != nullptr) {
        {
            const std::lock_guard lock(GetFileTaskSorFileLock());
            LoadProjectTracesIntoSlots(s, gram, GetFileTaskSorFile());
        }
        CNormalWaveformManager* normal = gram.GetNormalWaveformManager();
        ResetPresentedView(normal != nullptr ? normal->GetViewer(s) : nullptr);
        PresentProjectTrace(s);
    }
    return CMultiFiberValidGram::RunFunction(function) == 0 ? kPresented : 0;
}

int32_t CMultiFiberAnalysisGram::PresentNextTrace()
{
    CMulticoreFiberProjectDataBase* project = Project();
    CNormalWaveformManager* normal = GetOwner()->GetNormalWaveformManager();
    if ((GetFunction18() != kPresentAllTraces && MultiFiberAllTracesFlag.load() == 0) || project == nullptr ||
        normal == nullptr) {
        return 1;
    }
    const int32_t n = normal->GetMasterIndex() + 1;
    if (n >= project->GetWavelengthCount()) {
        return 1;
    }
    ResetPresentedView(normal->GetViewer(n));
    PresentProjectTrace(n);
    return kPresented;
}

int32_t CMultiFiberAnalysisGram::RefreshProjectView()
{
    CGram& gram = *GetOwner();
    CNormalWaveformManager* normal = gram.GetNormalWaveformManager();
    CMulticoreFiberProjectDataBase* project = Project();
    ProjectEventTableRequest.store(0);
    for (int32_t slot = 0; normal != nullptr && slot < kPresentSlots; ++slot) {
        IWaveformViewer* viewer = normal->GetViewer(slot);
        if (viewer == nullptr) {
            continue;
        }
        if (IEventList* table = viewer->GetEventList(); table != nullptr && table->AreEventsFixed()) {
            ProjectEventTableRequest.store(1);
        }
        viewer->Initialise();
        ShowWholeTraceWhenUnzoomed(viewer);
    }
    const int32_t traces = project != nullptr ? project->GetWavelengthCount() : 0;
    for (int32_t i = 0; i < traces; ++i) {
        PresentProjectTrace(i);
        if (CMulticoreFiber* entry = EntryOf(true)) {
            entry->GetTrace(i)->SetSecondFlag(0);
        }
    }
    if (normal != nullptr) {
        const uint16_t selection = GetFunction18();
        normal->SetMasterIndex(selection == kPresentAllTraces ? 0 : selection, true);
    }
    return CMultiFiberValidGram::RunFunction(MultiFiberFunction::LoadFiberTraces);
}
