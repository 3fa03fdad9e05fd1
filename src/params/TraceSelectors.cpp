/*
 * Finds the trace viewer that the current settings put in use and hands out its parts: waveform,
 * event list, markers and search adapter. ChooseTrace reads the settings and names a fixed viewer
 * or a manager; CurrentViewerOf and ViewerAtOf turn that choice into a viewer, and most selectors
 * go through these two steps. The refreshers below use the same selectors, then update, clear or
 * flag viewers of the managers and the factory. A missing manager, viewer or part comes back as
 * null, so callers must test what they get.
 */
#include "params/TraceSelectors.h"

#include "analysis/record/OtdrFactory.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/LabelBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/ReroutingBaseGram.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/util/DirectoryTable.h"
#include "trace/managers/DifferentialWaveformManager.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/managers/TwoWaveformMergeManager.h"
#include "trace/markers/EventList.h"
#include "trace/model/IWaveform.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "trace/rerouting/ReroutingWaveformViewer.h"
#include "trace/view/IWaveformViewer.h"

// Per thread, so an override set by one task redirects event lookups on that task's thread only.
thread_local int32_t TraceOverride = kNoTraceOverride;

namespace {

std::atomic<MenuFunction14ScreenRefresher> menuFunction14Refresher{nullptr};

constexpr uint16_t kMenuRerouting = 10;
constexpr uint16_t kViewMerge = 3;               // Analysis function 56
constexpr uint16_t kViewDifferential = 2;
constexpr uint16_t kViewSecondNormalA = 1;
constexpr uint16_t kViewSecondNormalB = 6;
constexpr int32_t kSpareViewer = 1;  // fallback flag of GetCurrentViewer
constexpr int32_t kNoFallback = 0;
constexpr int32_t kTraceSlots = 4;   // trace slots of the normal manager
constexpr int32_t kNormalViewers = 5;
// Lies outside the slots 0 to 3, so a caller can tell it from a real slot.
constexpr int32_t kNoTraceSlot = 5;
constexpr int32_t kTraceViewers = 9; // the record's trace slots and the multicore record

uint16_t CurrentInstrumentFunction(const CGram& gram)
{
    return ReadSetting(gram.GetMenuGram(), &CMenuBaseGram::GetMenuFunction);
}

IWaveformViewer* DifferentialCurrentViewer(const CDifferentialWaveformManager* manager)
{
    return manager != nullptr ? manager->GetCurrentViewer() : nullptr;
}

// The choice of the trace in use: either one viewer that the instrument
// function fixes whatever viewer number is asked for, or a manager whose
// current viewer (or viewer n) is the one in use: a normal manager's master
// (its spare viewer with the fallback when no viewer is master), the merge
// manager's primary trace, the differential manager's current side.
struct TraceChoice {
    // Kept apart from the viewer pointer, so that a fixed choice whose viewer is null ends as null
    // instead of falling through to a manager.
    bool fixed = false;
    IWaveformViewer* viewer = nullptr;
    const CNormalWaveformManager* normal = nullptr;
    const CTwoWaveformMergeManager* merge = nullptr;
    const CDifferentialWaveformManager* differential = nullptr;
    // Read only together with the normal manager; the other managers have no such fallback.
    int32_t fallback = kNoFallback;
};

IWaveformViewer* CurrentViewerOf(const TraceChoice& choice)
{
    if (choice.fixed) {
        return choice.viewer;
    }
    if (choice.normal != nullptr) {
        return choice.normal->GetMasterViewer(choice.fallback);
    }
    if (choice.merge != nullptr) {
        return choice.merge->GetPrimaryViewer();
    }
    // A choice whose manager was null also lands here; its differential pointer is null too, so
    // the result is null.
    return DifferentialCurrentViewer(choice.differential);
}

// Follows the branch order of CurrentViewerOf, so that "current" and "number n" refer to the same
// manager. Under a fixed choice each n gives the same viewer.
IWaveformViewer* ViewerAtOf(const TraceChoice& choice, int32_t n)
{
    if (choice.fixed) {
        return choice.viewer;
    }
    if (choice.normal != nullptr) {
        return choice.normal->GetViewer(n);
    }
    if (choice.merge != nullptr) {
        return choice.merge->GetViewerForFlag(n);
    }
    return choice.differential != nullptr ? choice.differential->GetViewer(n) : nullptr;
}

// The order of the tests is the priority: the instrument function comes before the analysis view,
// and the merge and differential views come before a step run. At most one source is filled in.
TraceChoice ChooseTrace(const CGram& gram)
{
    const uint16_t menu = CurrentInstrumentFunction(gram);
    if (menu == kMenuFunctionMultiFiber && gram.GetAreaGram(kAreaMultiFiber) != nullptr &&
        ReadAreaWord(gram, kAreaMultiFiber, MultiFiberFunction::ProjectState) == 0) {
        // If the multicore record is absent, the result is null; the ordinary managers are not
        // tried.
        return {.fixed = true, .viewer = gram.GetMulticoreTraceRecord()};
    }
    if (menu == kMenuRerouting) {
        CReroutingBaseGram* rerouting = gram.GetReroutingGram();
        const CInstrumentStatus& status = GetInstrumentStatus();
        // The stored rerouting record is used only while both functions are 0 and neither kind of
        // measurement runs. Otherwise, or without the gram, the differential manager's current
        // side is in use.
        if (rerouting != nullptr && rerouting->GetFunction18() == 0 && rerouting->GetFunction19() == 0 &&
            !status.IsAveragingRunning() && !status.IsRealtimeRunning()) {
            return {.fixed = true, .viewer = gram.GetReroutingTraceRecord()};
        }
        return {.fixed = true, .viewer = DifferentialCurrentViewer(gram.GetDifferentialWaveformManager())};
    }
    const uint16_t view = ReadSetting(gram.GetAnalysisGram(), &CAnalysisBaseGram::GetFunction56);
    const uint16_t stepRun = ReadSetting(gram.GetAcquisitionGram(), &CAcquisitionBaseGram::GetStepRun);
    if (view == kViewMerge) {
        return {.merge = gram.GetTwoWaveformMergeManager()};
    }
    if (view == kViewDifferential) {
        return {.differential = gram.GetDifferentialWaveformManager()};
    }
    // A step run selects the second manager for the remaining views too: view 0 with step run 1
    // ends here, view 3 with step run 1 has already gone to the merge manager.
    if (view == kViewSecondNormalA || view == kViewSecondNormalB || stepRun == 1) {
        return {.normal = gram.GetSecondWaveformManager(), .fallback = kSpareViewer};
    }
    return {.normal = gram.GetNormalWaveformManager(), .fallback = kSpareViewer};
}

// A member of a viewer, null without the viewer.
template <typename T>
T* ViewerPart(IWaveformViewer* viewer, T* (IWaveformViewer::*get)() const)
{
    return viewer != nullptr ? (viewer->*get)() : nullptr;
}

CStandardEventMarker* MarkerOf(CEventItem* item)
{
    return item != nullptr ? item->GetMarker() : nullptr;
}

// Label function 15 at 1 or 2: the viewer in use shows no label text.
void ClearLabelIfAsked(const CGram& gram)
{
    const uint16_t labelMode = ReadSetting(gram.GetLabelGram(), &CLabelBaseGram::GetFunction15);
    if (labelMode != 1 && labelMode != 2) {
        return;
    }
    if (IWaveformViewer* viewer = gram.GetCurrentWaveformViewer()) {
        viewer->SetLabelText("");
    }
}

// While several traces are measured in turn and no averaging runs, the
// second update pass of the normal manager's four trace slots.
void UpdateTraceSlotsOfSeveralTraces(const CGram& gram)
{
    CAcquisitionBaseGram* acquisition = gram.GetAcquisitionGram();
    if (acquisition == nullptr || !acquisition->CheckSettingMode() ||
        GetInstrumentStatus().IsAveragingRunning()) {
        return;
    }
    CNormalWaveformManager* normal = gram.GetNormalWaveformManager();
    if (normal == nullptr) {
        return;
    }
    for (int32_t slot = 0; slot < kTraceSlots; ++slot) {
        if (IWaveformViewer* viewer = normal->GetViewer(slot)) {
            viewer->RunSecondUpdatePass();
        }
    }
}

} // namespace

void SetTraceResetServices(MenuFunction14ScreenRefresher refresh)
{
    // Atomic, because the installing thread need not be the one that calls ResetTraceData.
    menuFunction14Refresher.store(refresh);
}

// ---- Selectors ----

IWaveformViewer* CGram::GetCurrentWaveformViewer() const
{
    // The choice is worked out afresh on each call and not cached, so two calls can give different
    // viewers if a setting changes between them. Keep the pointer when several steps must act on
    // one viewer.
    return CurrentViewerOf(ChooseTrace(*this));
}

IWaveformViewer* CGram::GetWaveformViewerAt(int32_t n) const
{
    return ViewerAtOf(ChooseTrace(*this), n);
}

IWaveform* CGram::GetCurrentWaveform() const
{
    return ViewerPart(GetCurrentWaveformViewer(), &IWaveformViewer::GetWaveform);
}

IWaveform* CGram::GetWaveformAt(int32_t n) const
{
    return ViewerPart(GetWaveformViewerAt(n), &IWaveformViewer::GetWaveform);
}

IEventList* CGram::GetCurrentEventList() const
{
    return ViewerPart(GetCurrentWaveformViewer(), &IWaveformViewer::GetEventList);
}

IEventList* CGram::GetEventListAt(int32_t n) const
{
    return ViewerPart(GetWaveformViewerAt(n), &IWaveformViewer::GetEventList);
}

IWaveformOverview* CGram::GetCurrentWaveformOverview() const
{
    return ViewerPart(GetCurrentWaveformViewer(), &IWaveformViewer::GetWaveformOverview);
}

CIntervalAnalysisMarker* CGram::GetCurrentIntervalMarker() const
{
    return ViewerPart(GetCurrentWaveformViewer(), &IWaveformViewer::GetIntervalMarker);
}

// Looks in the second manager directly, whatever view is in use, and maps the trace's last point
// to a column. No trace or no data gives -1; an end before the view gives 0; an end that is not
// drawn for another reason gives the last used column.
int32_t CGram::GetStepEndColumn(int32_t n) const
{
    // IWaveformViewer::FindColumnOfPoint: 1 the point is drawn in a column,
    // 2 it lies before the view.
    constexpr int32_t kOnColumn = 1;
    constexpr int32_t kBeforeView = 2;
    const IWaveformViewer* viewer = secondNormalManager_ != nullptr ? secondNormalManager_->GetViewer(n) : nullptr;
    const IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    if (trace == nullptr || !trace->HasData()) {
        return -1;
    }
    int32_t where = 0;
    const int32_t column = viewer->FindColumnOfPoint(trace->GetEndIndex(), where);
    if (where == kOnColumn) {
        return column;
    }
    return where == kBeforeView ? 0 : viewer->GetLastUsedColumn();
}

IAutoSearchAdapter* CGram::GetCurrentAutoSearchAdapter() const
{
    return ViewerPart(GetCurrentWaveformViewer(), &IWaveformViewer::GetAutoSearchAdapter);
}

IAutoSearchAdapter* CGram::GetAutoSearchAdapterAt(int32_t n) const
{
    return ViewerPart(GetWaveformViewerAt(n), &IWaveformViewer::GetAutoSearchAdapter);
}

CEventItem* CGram::GetCurrentEventItem(int32_t n) const
{
    // With override 2, event 3 comes from the list of trace 2 rather than the current one. Under a
    // fixed choice both routes lead to the same list.
    const int32_t trace = TraceOverride;
    IEventList* list = trace != kNoTraceOverride ? GetEventListAt(trace) : GetCurrentEventList();
    if (list == nullptr) {
        return nullptr;
    }
    // -1 is not an event number but asks for the list's reference item.
    return n == -1 ? list->GetReferenceItem() : list->GetEvent(n);
}

CEventItem* CGram::GetCurrentAnalysisEventItem() const
{
    CAnalysisBaseGram* analysis = GetAnalysisGram();
    // The index is passed on unchanged, so a current index of -1 gives the reference item, and the
    // thread's override applies here too.
    return analysis != nullptr ? GetCurrentEventItem(analysis->GetCurrentEventIndex()) : nullptr;
}

CStandardEventMarker* CGram::GetEventMarkerAt(int32_t n) const
{
    return MarkerOf(GetCurrentEventItem(n));
}

CStandardEventMarker* CGram::GetCurrentAnalysisEventMarker() const
{
    return MarkerOf(GetCurrentAnalysisEventItem());
}

// A trace's id is its wavelength in nm. A slot is empty when it has no
// viewer or trace, or its trace holds no data. The slot whose trace carries
// the id comes first, with or without data: start-up gives each offered
// wavelength a slot of its own, and a change of wavelength clears every
// trace, which must not send each wavelength to slot 0.
int32_t CGram::FindTraceSlotById(int32_t id) const
{
    if (normalManager_ == nullptr) {
        return kNoTraceSlot;
    }
    int32_t firstEmpty = kNoTraceSlot;
    for (int32_t slot = 0; slot < kTraceSlots; ++slot) {
        const IWaveform* trace = ViewerPart(normalManager_->GetViewer(slot), &IWaveformViewer::GetWaveform);
        if (trace != nullptr && trace->GetWavelength() == id) {
            return slot;
        }
        // Only remembered, since a later slot may still carry the id. With slots 1310, empty, 1550
        // without data and 1625, id 1550 gives 2 although slot 1 was noted; id 1490 gives 1. If
        // all four hold data of other wavelengths, the result is kNoTraceSlot.
        if (firstEmpty == kNoTraceSlot && (trace == nullptr || !trace->HasData())) {
            firstEmpty = slot;
        }
    }
    return firstEmpty;
}

// ---- Refreshers ----

void CGram::RefreshCurrentTrace()
{
    // The reset comes first, so that the count and the refreshes below act on viewers already
    // reset.
    if (factory_ != nullptr) {
        ResetAllViewers(*factory_);
    }
    if (IWaveform* trace = GetCurrentWaveform()) {
        // The trace refuses a count outside its limits.
        trace->SetDataPointCount(ReadSetting(GetAcquisitionGram(), &CAcquisitionBaseGram::GetFunction31));
    }
    if (IWaveformViewer* viewer = GetCurrentWaveformViewer()) {
        // Runs after the count is set, so that the refresh meets the new number of points.
        viewer->Refresh();
    }
    if (normalManager_ != nullptr) {
        // The normal manager's master is refreshed as well when the view in use belongs to another
        // manager.
        if (IWaveformViewer* normal = normalManager_->GetMasterViewer(kSpareViewer)) {
            normal->Refresh();
        }
    }
    ClearLabelIfAsked(*this);
    if (CurrentInstrumentFunction(*this) == kMenuRerouting && reroutingManager_ != nullptr) {
        reroutingManager_->Refresh();
    }
    UpdateTraceSlotsOfSeveralTraces(*this);
}

// The lighter counterpart of RefreshCurrentTrace: viewers are cleared instead of reset, the point
// count stays as it is and no viewer's Refresh is called from here.
void CGram::RefreshTracesAfterMeasurement()
{
    if (factory_ != nullptr) {
        ClearAllViewers(*factory_);
    }
    ClearLabelIfAsked(*this);
    UpdateTraceSlotsOfSeveralTraces(*this);
}

void CGram::ResetTraceData()
{
    // Connecting comes before the screen refresher, so that the refresher runs with the trace
    // objects already connected.
    if (factory_ != nullptr) {
        ConnectTraceModelObjects(*factory_, lumidoc::util::GetProjectFolder());
    }
    // Loaded once, so the pointer tested is the pointer called even if another thread replaces it
    // in between.
    if (const MenuFunction14ScreenRefresher refresh = menuFunction14Refresher.load()) {
        refresh();
    }
}

void CGram::UpdateOtherNormalViewers()
{
    if (normalManager_ == nullptr) {
        return;
    }
    const uint16_t skipped = ReadSetting(GetAnalysisGram(), &CAnalysisBaseGram::GetFunction55);
    for (int32_t n = 0; n < kNormalViewers; ++n) {
        // Analysis function 55 names the viewer to leave out. A value of 5 or more matches none,
        // and all five are updated.
        if (n == skipped) {
            continue;
        }
        if (IWaveformViewer* viewer = normalManager_->GetViewer(n)) {
            viewer->RunSecondUpdatePass();
        }
    }
}

void CGram::SetViewerFlagForAllTraces(uint16_t value)
{
    if (factory_ == nullptr) {
        return;
    }
    for (int32_t n = 0; n < kTraceViewers; ++n) {
        if (IWaveformViewer* viewer = factory_->GetTraceSlot(n)) {
            // Only 1 sets the flag; 0 and every other value clear it.
            viewer->SetDisplayFlag(value == 1);
        }
    }
}

void CGram::SetMarkerModeForAllTraces(uint16_t value)
{
    if (factory_ == nullptr) {
        return;
    }
    for (int32_t n = 0; n < kTraceViewers; ++n) {
        IWaveformViewer* viewer = factory_->GetTraceSlot(n);
        if (viewer == nullptr) {
            continue;
        }
        // The list and its viewer receive the same mode, so that they stay in step; a viewer
        // without a list still gets its own.
        if (IEventList* list = viewer->GetEventList()) {
            list->SetPlacementMode(value);
        }
        viewer->SetMarkerMode(value);
    }
}
