// CNotifyAnalysisGram: the settings a file operation loaded taken over from
// the file task's copy, and a loaded or measured trace stored into the
// multi-fibre project or a difference trace into the rerouting project.

#include "grams/analysis/NotifyAnalysisGram.h"

#include "grams/analysis/AnalysisKindSupport.h"
#include "grams/valid/AnalysisValidGram.h"
#include "grams/valid/ValidGramSupport.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/MasterGram.h"
#include "params/TaskContainers.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "params/areas/NotifyBaseGram.h"
#include "trace/managers/DifferentialWaveformManager.h"
#include "trace/managers/DisplayManagerSupport.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/markers/IEventList.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/rerouting/ReroutingRecordLink.h"
#include "trace/rerouting/ReroutingWaveformOverview.h"

namespace {

constexpr uint16_t kTakeOverModeNormal = 0; // Analysis function 56
constexpr uint16_t kTakeOverModeFourSlots = 4;
constexpr uint16_t kTakeOverNoOperation = 0;
// How many consecutive fibre numbers StoreTraceInProject visits, counted from the project's first
// one.
constexpr int32_t kTakeOverProjectFibers = 100;
// The master copy is not listed, because PropagateArea reaches it through GetMasterGram.
constexpr TaskContainer kTakeOverTargets[] = {TaskContainer::Display, TaskContainer::Seq, TaskContainer::Acq};

} // namespace

void CNotifyAnalysisGram::PropagateArea(int32_t area, CGram* source)
{
    CGram& own = *GetOwner();
    // The block lands in this container first and is handed on from here, so each copy receives
    // the same state, including changes made here after loading. Containers that do not exist are
    // passed over.
    own.CopyAreaDataFrom(source, area);
    if (CGram* master = GetMasterGram()) {
        master->CopyAreaDataFrom(&own, area);
    }
    for (TaskContainer which : kTakeOverTargets) {
        if (CGram* target = GetTaskContainer(which)) {
            target->CopyAreaDataFrom(&own, area);
        }
    }
}

void CNotifyAnalysisGram::PropagateAcquisitionBlock(uint16_t operation)
{
    CGram& gram = *GetOwner();
    // Copied ahead of PropagateArea, because the entries have to be changed in this container
    // before the block is handed on.
    gram.CopyAreaDataFrom(GetTaskContainer(TaskContainer::File), kAreaAcquisition);
    CAcquisitionBaseGram* acquisition = gram.GetAcquisitionGram();
    // This is still the mode from before the load, as OnNotification22 takes over the Analysis
    // block only after this call.
    const uint16_t mode = ReadSetting(gram.GetAnalysisGram(), &CAnalysisBaseGram::GetFunction56);
    if (acquisition != nullptr && operation != kTakeOverNoOperation &&
        ReadAnalysisMenuFunction(gram) != kAnalysisMenuMultiFiber &&
        (mode == kTakeOverModeNormal || mode == kTakeOverModeFourSlots)) {
        // Read after the copy, so it is the loaded block's wavelength that goes into the list
        // entries.
        const uint16_t wavelength = acquisition->GetWavelength();
        for (uint16_t entry = 0; entry < kAcquisitionListSize; ++entry) {
            acquisition->SetFunction85(entry, wavelength, 0);
        }
    }
    // The block with its adjusted entries is already in this container, so no source is named and
    // the call serves to hand it on.
    PropagateArea(kAreaAcquisition, nullptr);
}

void CNotifyAnalysisGram::PropagateAnalysisBlock()
{
    PropagateArea(kAreaAnalysis, GetTaskContainer(TaskContainer::File));
}

void CNotifyAnalysisGram::PropagateLabelBlock()
{
    PropagateArea(kAreaLabel, GetTaskContainer(TaskContainer::File));
}

// ---- The multi-fibre project ----

void CNotifyAnalysisGram::StoreTraceInProject()
{
    CGram& gram = *GetOwner();
    CNormalWaveformManager* normal = gram.GetNormalWaveformManager();
    // The loaded trace sits in the manager's current slot, the slot whose
    // project trace it becomes (a project measures into slot 0, which left
    // a fixed viewer 1 empty: no time, no points, another point count).
    IWaveformViewer* viewer = normal != nullptr ? normal->GetViewer(normal->GetMasterIndex()) : nullptr;
    CMulticoreFiberProjectDataBase* project = gram.GetMulticoreProjectDataBase();
    CMulticoreFiber* entry = FindCurrentProjectEntry(gram);
    IWaveform* loaded = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    // Without a current project entry or a loaded trace nothing is stored, and the other entries
    // keep their conditions too.
    if (entry == nullptr || loaded == nullptr) {
        return;
    }
    entry->GetLabelData()->SetText(viewer->GetLabelText());

    // Entries not measured yet take the loaded trace's conditions.
    const CAcquisitionParameter* conditions = viewer->GetAcquisitionParameter();
    const int32_t first = project->GetFirstFiberNumber();
    // Visits 100 fibre numbers and, for each, core 0 up to and including the highest core index.
    // With a first fibre of 1 these are fibres 1 to 100; combinations without an entry are
    // skipped.
    for (int32_t fiber = first; fiber < first + kTakeOverProjectFibers; ++fiber) {
        for (int32_t core = 0; core <= project->GetMaxCoreIndex(); ++core) {
            CMulticoreFiber* other = project->GetFiberEntry(fiber, core);
            if (other == nullptr) {
                continue;
            }
            bool measured = false;
            // One trace with data is enough to protect the whole entry, so a partly measured fibre
            // keeps its conditions for the remaining wavelengths as well.
            for (int32_t k = 0; k < CMulticoreFiber::kTraceCount; ++k) {
                measured = measured || other->GetTrace(k)->GetDataFlag() != 0;
            }
            // Only as many traces as the project has wavelengths are written, while the test above
            // looks at all kTraceCount of them.
            for (int32_t k = 0; !measured && k < project->GetWavelengthCount(); ++k) {
                CMulticoreFiberAcquisitionParameter* stored = other->GetTrace(k)->GetAcquisitionParameter();
                stored->SetAcquisitionRange(loaded->GetAcquisitionRange());
                stored->SetPulseWidth(loaded->GetPulseWidth());
                if (conditions != nullptr) {
                    stored->SetSearchValue(conditions->GetSearchValue()); // the attenuation
                }
                stored->SetSamplingInterval(loaded->GetSamplingInterval());
                stored->SetDataPointCount(loaded->GetDataPointCount());
            }
        }
    }
    // Must follow the loop: it sets the current entry's data flag, and an entry already flagged
    // would be passed over there and miss the loaded conditions.
    MarkProjectTraceMeasured(*viewer);
}

void CNotifyAnalysisGram::MarkProjectTraceMeasured(IWaveformViewer& viewer)
{
    CGram& gram = *GetOwner();
    CMulticoreFiber* entry = FindCurrentProjectEntry(gram);
    CNormalWaveformManager* normal = gram.GetNormalWaveformManager();
    // The manager's current slot doubles as the wavelength index within the project entry, here
    // for the stored trace and below for the record.
    const int32_t slot = normal != nullptr ? normal->GetMasterIndex() : 0;
    CMulticoreFiberTrace* stored = entry != nullptr ? entry->GetTrace(slot) : nullptr;
    IWaveform* loaded = viewer.GetWaveform();
    if (stored == nullptr || loaded == nullptr) {
        return;
    }
    stored->SetDataFlag(1);
    stored->SetSecondFlag(0);
    const auto time = static_cast<uint64_t>(loaded->GetDateTime());
    // The 64-bit time is stored as two halves, the low one first: 0x100000002 becomes 2 and 1.
    stored->SetDateTime(static_cast<uint32_t>(time), static_cast<uint32_t>(time >> 32));
    if (CMulticoreWaveformViewer* record = gram.GetMulticoreTraceRecord()) {
        // The record writes to the wavelength it has selected, so the selection is moved to this
        // slot for the copy and put back afterwards. Leaving out the restoring step would change
        // the selection for the record's other users.
        const int32_t kept = record->GetSelectedWavelength();
        record->SetSelectedWavelength(slot);
        if (IWaveform* target = record->GetWaveform()) {
            target->SetDataPoints(0, loaded->GetDataPointCount(), loaded->GetDataPoints());
        }
        record->SetSelectedWavelength(kept);
    }
    IEventList* table = viewer.GetEventList();
    auto* analysis = dynamic_cast<CAnalysisValidGram*>(gram.GetAnalysisGram());
    // Stays 0 for a missing or unanalysed event table; an analysed one gives 1 without a failure
    // and 2 with one. It is stored in each case, so a new trace does not keep the judgement of the
    // one before.
    int32_t judgement = 0;
    if (table != nullptr && table->IsAnalysed()) {
        // The splitter value needs the Valid kind of analysis gram and counts as 0 without it,
        // while the origin can be read from the base type.
        const int32_t splitter = analysis != nullptr ? analysis->GetSplitterValue() : 0;
        const int32_t origin = ReadSetting(gram.GetAnalysisGram(), &CAnalysisBaseGram::GetFunction93);
        judgement = table->HasFailure(splitter, origin) ? 2 : 1;
    }
    stored->SetJudgement(judgement);
}

int32_t CNotifyAnalysisGram::OnNotification113(int32_t value)
{
    // Calls the base handler directly and ignores its result, as OnNotification34 does too; both
    // methods return 0.
    CNotifyBaseGram::OnNotification113(value);
    CGram& gram = *GetOwner();
    CMulticoreFiberProjectDataBase* project = gram.GetMulticoreProjectDataBase();
    CMulticoreFiber* entry = FindCurrentProjectEntry(gram);
    const int32_t traces = project != nullptr ? project->GetWavelengthCount() : 0;
    for (int32_t k = 0; entry != nullptr && k < traces; ++k) {
        if (CMulticoreFiberTrace* trace = entry->GetTrace(k)) {
            // Takes back the mark set by MarkProjectTraceMeasured for the project's wavelengths.
            // Only the flag changes here; time and judgement are not touched.
            trace->SetDataFlag(0);
        }
    }
    return 0;
}

int32_t CNotifyAnalysisGram::OnNotification115(int32_t value)
{
    if (const int32_t valid = CNotifyValidGram::OnNotification115(value); valid != 0) {
        return valid;
    }
    CGram& gram = *GetOwner();
    CMulticoreFiberProjectDataBase* project = gram.GetMulticoreProjectDataBase();
    // For a value other than 0 the project and the record's selection stay as they are, and 0 is
    // still returned.
    if (value == 0 && project != nullptr) {
        project->MarkDataPresent();
        if (CMulticoreWaveformViewer* record = gram.GetMulticoreTraceRecord()) {
            // The record starts at the project's first fibre and core 0, so it does not stay on a
            // selection made earlier.
            record->SetSelectedFiber(project->GetFirstFiberNumber());
            record->SetSelectedCore(0);
        }
    }
    return 0;
}

// ---- The rerouting project ----

int32_t CNotifyAnalysisGram::OnNotification34(int32_t value)
{
    CNotifyBaseGram::OnNotification34(value);
    StoreDifferenceInRerouting();
    return 0;
}

void CNotifyAnalysisGram::CopyViewerToRecord(const IWaveformViewer& viewer, IWaveformViewer& record)
{
    const IWaveform* trace = viewer.GetWaveform();
    if (IWaveform* target = record.GetWaveform(); target != nullptr && trace != nullptr) {
        CopyTraceMeasurementValues(*target, *trace);
        // Only the number of points is set here, not the points themselves;
        // StoreDifferenceInRerouting files those through the record's overview.
        target->SetDataPointCount(trace->GetDataPointCount());
        target->SetAcquisitionOffset(trace->GetAcquisitionOffset());
    }
    record.CopyMiscInformationFrom(&viewer);
    if (IMarker* marker = record.GetMarker(); marker != nullptr && viewer.GetMarker() != nullptr) {
        marker->CopyFrom(viewer.GetMarker());
    }
    if (IEventList* table = record.GetEventList(); table != nullptr && viewer.GetEventList() != nullptr) {
        table->CopyFrom(viewer.GetEventList(), false);
    }
}

void CNotifyAnalysisGram::StoreDifferenceInRerouting()
{
    CGram& gram = *GetOwner();
    CDifferentialWaveformManager* differential = gram.GetDifferentialWaveformManager();
    CReroutingDataManager* manager = gram.GetReroutingDataManager();
    CReroutingWaveformViewer* record = gram.GetReroutingTraceRecord();
    // Two viewers take part: the current one supplies conditions, labels, markers and thresholds,
    // while the difference viewer supplies the time and the points.
    const CNormalWaveformViewer* current = differential != nullptr ? differential->GetCurrentViewer() : nullptr;
    const CNormalWaveformViewer* difference = differential != nullptr ? differential->GetDifferenceViewer() : nullptr;
    const IWaveform* trace = difference != nullptr ? difference->GetWaveform() : nullptr;
    // Rerouting functions 0, 1 and 17 are the record's fibre, core and phase
    // (the analysis container holds no Rerouting gram): the record selects
    // the entry's trace. Fibre 0 (all fibres) names no entry.
    if (manager == nullptr || record == nullptr || current == nullptr || trace == nullptr ||
        manager->GetFiberEntry(record->GetSelectedFiber(), record->GetSelectedCore()) == nullptr) {
        return;
    }
    // The link looks up the stored trace from the record's own selection, so the record must
    // already point at the wanted fibre, core and phase. If nothing is found, the method returns
    // before the record is changed.
    CReroutingRecordLink link;
    link.SetViewer(record);
    CReroutingFiberTrace* stored = link.FindFirst().trace;
    if (stored == nullptr) {
        return;
    }
    CopyViewerToRecord(*current, *record);
    stored->SetMeasured(true);
    const auto time = static_cast<uint64_t>(trace->GetDateTime());
    // Low half first, then the high half, the same split as for a trace of the multi-fibre
    // project.
    stored->SetValuePair(static_cast<uint32_t>(time), static_cast<uint32_t>(time >> 32));
    // The record keeps no points of its own: its overview files the
    // difference trace's levels with the stored trace.
    if (auto* overview = dynamic_cast<CReroutingWaveformOverview*>(record->GetWaveformOverview())) {
        // Comes after CopyViewerToRecord, so the record already holds the matching conditions when
        // the points are filed. With an overview of another type this step is skipped, although
        // the trace is already marked as measured.
        overview->StoreForSelection(trace->GetDataPoints(), trace->GetAnalysisLevel());
    }
}
