/*
 * Merges the events of two traces into one table and decides which viewer stands beside the
 * primary. SetSecondViewer makes a viewer the source of the reverse viewer, and Connect hands its
 * data over and ties both to the primary as master. Merge then checks that the two traces fit
 * together, and BuildMergedEventTable reads them through FillMergeSide, the primary as side A and
 * the source as side B. shownSide_ selects the second viewer at 1 and the reverse viewer
 * otherwise, while merged_ decides whether the table is handed out. After a merge,
 * CompletePendingRefresh drops the merged state again.
 */
#include "trace/managers/TwoWaveformMergeManager.h"

#include "trace/managers/DisplayManagerSupport.h"
#include "trace/markers/AdapterSplitterLimit.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/view/ReverseWaveformViewer.h"

#include "platform/values/MeasurementMath.h"

#include <algorithm>

namespace {

// The setters of one side (A or B) of the merged event table.
struct MergeSideSetters {
    bool (CMergeEventList::*count)(int32_t);
    bool (CMergeEventList::*startRow)();
    bool (CMergeEventList::*startPosition)(int32_t);
    bool (CMergeEventList::*startLoss)(double);
    bool (CMergeEventList::*startReflectance)(double);
    bool (CMergeEventList::*startPeakHeight)(double);
    bool (CMergeEventList::*startType)(int32_t);
    bool (CMergeEventList::*startFlag)(uint8_t);
    bool (CMergeEventList::*startAttenuation)(double);
    bool (CMergeEventList::*position)(int32_t, int32_t);
    bool (CMergeEventList::*loss)(int32_t, double);
    bool (CMergeEventList::*reflectance)(int32_t, double);
    bool (CMergeEventList::*peakHeight)(int32_t, double);
    bool (CMergeEventList::*type)(int32_t, int32_t);
    bool (CMergeEventList::*flag)(int32_t, uint8_t);
    bool (CMergeEventList::*attenuation)(int32_t, double);
};

// The pointers are matched to the members by position, so the order here must follow
// MergeSideSetters. Neighbours such as startLoss, startReflectance and startPeakHeight have the
// same signature; exchanging two of them would still compile and would put values into the wrong
// column.
constexpr MergeSideSetters kMergeSideA{
    &CMergeEventList::SetCountA,         &CMergeEventList::SetStartRowA,
    &CMergeEventList::SetStartPositionA, &CMergeEventList::SetStartLossA,
    &CMergeEventList::SetStartReflectanceA, &CMergeEventList::SetStartPeakHeightA,
    &CMergeEventList::SetStartTypeA,     &CMergeEventList::SetStartFlagA,
    &CMergeEventList::SetStartAttenuationA, &CMergeEventList::SetPositionA,
    &CMergeEventList::SetLossA,          &CMergeEventList::SetReflectanceA,
    &CMergeEventList::SetPeakHeightA,    &CMergeEventList::SetTypeA,
    &CMergeEventList::SetFlagA,          &CMergeEventList::SetAttenuationA,
};

constexpr MergeSideSetters kMergeSideB{
    &CMergeEventList::SetCountB,         &CMergeEventList::SetStartRowB,
    &CMergeEventList::SetStartPositionB, &CMergeEventList::SetStartLossB,
    &CMergeEventList::SetStartReflectanceB, &CMergeEventList::SetStartPeakHeightB,
    &CMergeEventList::SetStartTypeB,     &CMergeEventList::SetStartFlagB,
    &CMergeEventList::SetStartAttenuationB, &CMergeEventList::SetPositionB,
    &CMergeEventList::SetLossB,          &CMergeEventList::SetReflectanceB,
    &CMergeEventList::SetPeakHeightB,    &CMergeEventList::SetTypeB,
    &CMergeEventList::SetFlagB,          &CMergeEventList::SetAttenuationB,
};

// What the merged table takes of one event (all but the attenuation).
CMergeEventList::Row ReadMergeEventValues(CEventItem& item, int32_t interval, int32_t method, int32_t splitterLimit)
{
    CMergeEventList::Row values;
    IMarker& marker = *item.GetMarker();
    values.position = lumidoc::values::SampleIndexToPosition(0, interval, marker.GetEventPoint());
    // Each getter overwrites valid, so the flag has to be used before the next call. A reflectance
    // or peak height that is not valid enters the table as 0.
    bool valid = false;
    values.loss = marker.GetEventLoss(method, valid);
    const double reflectance = marker.GetReflectance(valid);
    values.reflectance = valid ? reflectance : 0;
    const double peakHeight = marker.GetPeakHeight(valid);
    values.peakHeight = valid ? peakHeight : 0;
    values.type = item.ClassifyEvent(method, splitterLimit);
    values.flag = item.IsPeakOverLimit() ? 1 : 0;
    return values;
}

// The attenuation of the fibre section before event n in the table's
// distance unit; 0 when the section loss is not available.
double MergeSectionAttenuation(IEventList& events, int32_t n, int32_t interval, int32_t groupIndex, int32_t unit)
{
    double loss = 0;
    int32_t points = 0;
    if (!events.GetSectionLoss(n, loss, points)) {
        return 0;
    }
    const int32_t span = lumidoc::values::SampleIndexToPosition(0, interval, points);
    // Dividing by 1e6 gives kilometres: a length of 2500000 becomes 2.5. With a section loss of
    // 500 and a unit that leaves kilometres unchanged, the result is 500 / 2.5 = 200.
    const double kilometres = lumidoc::values::PositionSpanToLength(0, span, groupIndex) / 1e6;
    return loss / CMergeEventList::KilometresToUnit(kilometres, unit);
}

// One trace's reference event and events into one side of the table;
// section lengths are measured at the primary trace's group index.
void FillMergeSide(CMergeEventList& list, const MergeSideSetters& side, const CWaveformViewer& viewer,
                   int32_t method, int32_t groupIndex, int32_t unit)
{
    // The event list and the waveform must exist at this point; BuildMergedEventTable tests both
    // before it calls.
    IEventList& events = *viewer.GetEventList();
    const int32_t interval = viewer.GetWaveform()->GetSamplingInterval();
    const int32_t splitterLimit = ReadAdapterSplitterLimit(viewer.GetAutoSearchAdapter());
    // Without a reference event the start row is not written and stays as Clear left it. With one,
    // its attenuation is 0 because no section is measured before it.
    if (events.HasReferenceEvent()) {
        const CMergeEventList::Row start = ReadMergeEventValues(*events.GetReferenceItem(), interval, method, splitterLimit);
        (list.*side.startRow)();
        (list.*side.startPosition)(start.position);
        (list.*side.startLoss)(start.loss);
        (list.*side.startReflectance)(start.reflectance);
        (list.*side.startPeakHeight)(start.peakHeight);
        (list.*side.startType)(start.type);
        (list.*side.startFlag)(start.flag);
        (list.*side.startAttenuation)(0.0);
    }
    const int32_t count = events.GetEventCount();
    (list.*side.count)(count);
    for (int32_t i = 0; i < count; ++i) {
        const CMergeEventList::Row event = ReadMergeEventValues(*events.GetEvent(i), interval, method, splitterLimit);
        (list.*side.position)(i, event.position);
        (list.*side.loss)(i, event.loss);
        (list.*side.reflectance)(i, event.reflectance);
        (list.*side.peakHeight)(i, event.peakHeight);
        (list.*side.type)(i, event.type);
        (list.*side.flag)(i, event.flag);
        (list.*side.attenuation)(i, MergeSectionAttenuation(events, i, interval, groupIndex, unit));
    }
}

// The fibre length a trace's events span: from its reference event (or
// position 0) to its last event. False without events.
bool MergeFibreLength(const CWaveformViewer& viewer, int64_t& length)
{
    IEventList* events = viewer.GetEventList();
    const IWaveform* trace = viewer.GetWaveform();
    const CEventItem* last = events != nullptr ? events->GetLastEvent() : nullptr;
    if (trace == nullptr || last == nullptr) {
        return false;
    }
    const int32_t interval = trace->GetSamplingInterval();
    const int32_t end = lumidoc::values::SampleIndexToPosition(0, interval, last->GetMarker()->GetEventPoint());
    const int32_t reference = viewer.ReferencePosition();
    // A negative reference position means there is no reference, and the span begins at 0. An end
    // at 5000 with a reference at 1000 gives 4000; without a reference it gives 5000.
    const int32_t start = reference >= 0 ? lumidoc::values::SampleIndexToPosition(0, interval, reference) : 0;
    if (end < 0 || start < 0) {
        return false;
    }
    // Widened before the subtraction; IsMergeCompatible later multiplies the lengths by up to 103,
    // which 32 bits might not hold.
    length = int64_t{end} - start;
    return true;
}

} // namespace

void CTwoWaveformMergeManager::Initialise()
{
    // Reset and ClearState leave the swap flag alone, so it has to be cleared here. The linked
    // viewers are kept by all three.
    swapFlag_ = 0;
    Reset();
}

void CTwoWaveformMergeManager::ClearState()
{
    shownSide_ = 1;
    merged_ = 0;
    distanceUnit_ = 0;
    refreshPending_ = 0;
}

bool CTwoWaveformMergeManager::Connect()
{
    if (reverseViewer_ == nullptr) {
        return false;
    }
    // Without a second viewer the reverse viewer keeps what it was last given, and only the master
    // links are renewed.
    if (secondViewer_ != nullptr) {
        reverseViewer_->SetWaveform(secondViewer_->GetWaveform());
        reverseViewer_->SetMarker(secondViewer_->GetMarker());
        reverseViewer_->SetEventList(secondViewer_->GetEventList());
        reverseViewer_->SetAcquisitionParameter(secondViewer_->GetAcquisitionParameter());
        reverseViewer_->SetMiscInformation(secondViewer_->GetMiscInformation());
        reverseViewer_->SetSystemInformation(secondViewer_->GetSystemInformation());
        reverseViewer_->SetWaveformOverview(secondViewer_->GetWaveformOverview());
    }
    MakeMasterViewer(primaryViewer_);
    AttachToMaster(reverseViewer_, primaryViewer_);
    AttachToMaster(secondViewer_, primaryViewer_);
    return true;
}

void CTwoWaveformMergeManager::ClearMerge()
{
    merged_ = 0;
    refreshPending_ = 0;
    shownSide_ = 1;
}

void CTwoWaveformMergeManager::CompletePendingRefresh()
{
    // Merge sets the flag on success, so the first call after it ends the merged state and returns
    // the shown side to 1; further calls do nothing until the next merge. The rows stay in
    // mergedList_, but GetMergedEventList no longer hands them out.
    if (refreshPending_ == 1) {
        ClearMerge();
        refreshPending_ = 0;
    }
}

CNormalWaveformViewer* CTwoWaveformMergeManager::GetViewerForFlag(int32_t flag) const
{
    // A flag keeps following the same trace across a swap. Before the first swap flag 0 gives the
    // primary; after it swapFlag_ is 1, so flag 0 gives the shown viewer, which is the old primary
    // or its mirrored form, and flag 1 gives the new primary.
    return flag == swapFlag_ ? primaryViewer_ : GetShownViewer();
}

CNormalWaveformViewer* CTwoWaveformMergeManager::GetShownViewer() const
{
    if (shownSide_ == 1) {
        return secondViewer_;
    }
    return reverseViewer_;
}

void CTwoWaveformMergeManager::SetShownSide(int32_t side)
{
    shownSide_ = static_cast<uint8_t>(side);
    // The cast gives both list elements the same pointer type; without it the type of the braced
    // list could not be deduced.
    for (CNormalWaveformViewer* viewer : {static_cast<CNormalWaveformViewer*>(reverseViewer_), secondViewer_}) {
        if (viewer != nullptr) {
            viewer->SetRecomputeNeeded(1);
        }
    }
}

// The old primary is made a follower here: Connect only links the second
// viewer to the new master.
bool CTwoWaveformMergeManager::SwapTraces()
{
    // All three viewers are tested before anything changes, so a refused swap leaves the roles as
    // they were.
    if (reverseViewer_ == nullptr || secondViewer_ == nullptr || primaryViewer_ == nullptr) {
        return false;
    }
    CNormalWaveformViewer* oldPrimary = primaryViewer_;
    // primaryViewer_ must name the new primary before SetSecondViewer runs, because Connect ties
    // the second and the reverse viewer to whatever it holds.
    primaryViewer_ = secondViewer_;
    MakeMasterViewer(primaryViewer_);
    MakeFollowerViewer(oldPrimary, primaryViewer_);
    swapFlag_ = swapFlag_ == 0 ? 1 : 0;
    return SetSecondViewer(oldPrimary);
}

bool CTwoWaveformMergeManager::Merge(int32_t unit, int32_t& result)
{
    // Stored before the checks because BuildMergedEventTable reads the unit from the member. A
    // missing viewer or trace returns false with result unchanged; the refusals after that each
    // set a reason.
    distanceUnit_ = unit;
    const CWaveformViewer* source = SourceViewer();
    if (primaryViewer_ == nullptr || source == nullptr) {
        return false;
    }
    const IWaveform& primaryTrace = *primaryViewer_->GetWaveform();
    const IWaveform& sourceTrace = *source->GetWaveform();
    if (primaryTrace.GetWavelength() != sourceTrace.GetWavelength()) {
        result = kMergeWavelength;
        return false;
    }
    const IEventList* primaryEvents = primaryViewer_->GetEventList();
    const IEventList* sourceEvents = source->GetEventList();
    if (primaryEvents == nullptr || sourceEvents == nullptr || primaryEvents->GetEventCount() < 1 ||
        sourceEvents->GetEventCount() < 1) {
        result = kMergeNoEvents;
        return false;
    }
    if (primaryTrace.GetAcquisitionOffset() != 0 || sourceTrace.GetAcquisitionOffset() != 0) {
        result = kMergeOffset;
        return false;
    }
    if (!IsMergeCompatible()) {
        result = kMergeIncompatible;
        return false;
    }
    if (!BuildMergedEventTable()) {
        result = kMergeTableFailed;
        return false;
    }
    // reverseViewer_ cannot be null here, since SourceViewer found the source through it.
    reverseViewer_->ComputeColumns(nullptr, nullptr, kMergeColumns, nullptr);
    merged_ = 1;
    refreshPending_ = 1;
    result = kMergeDone;
    return true;
}

bool CTwoWaveformMergeManager::SetSecondViewer(CNormalWaveformViewer* viewer)
{
    if (reverseViewer_ == nullptr) {
        return false;
    }
    secondViewer_ = viewer;
    reverseViewer_->SetSourceViewer(viewer);
    return Connect();
}

// Lengths within 3 %: the shorter at least 97 % of the longer, each
// percentage truncated to whole position units.
bool CTwoWaveformMergeManager::IsMergeCompatible() const
{
    const CWaveformViewer* source = SourceViewer();
    int64_t primaryLength = 0;
    int64_t sourceLength = 0;
    if (primaryViewer_ == nullptr || source == nullptr || !MergeFibreLength(*primaryViewer_, primaryLength) ||
        !MergeFibreLength(*source, sourceLength)) {
        return false;
    }
    const int64_t shorter = std::min(primaryLength, sourceLength);
    const int64_t longer = std::max(primaryLength, sourceLength);
    // For a longer length of 150 the limit is 14550 / 100 = 145 after truncation, so a shorter
    // length of 145 passes and 144 does not.
    return shorter >= longer * 97 / 100 && longer * 103 / 100 >= shorter;
}

// A non-null result also vouches for the primary viewer and for the waveforms of both, so Merge
// and BuildMergedEventTable can dereference them. The source is asked of the reverse viewer, not
// taken from secondViewer_.
CWaveformViewer* CTwoWaveformMergeManager::SourceViewer() const
{
    CWaveformViewer* source = reverseViewer_ != nullptr ? reverseViewer_->GetSourceViewer() : nullptr;
    if (source == nullptr || source->GetWaveform() == nullptr || primaryViewer_ == nullptr ||
        primaryViewer_->GetWaveform() == nullptr) {
        return nullptr;
    }
    return source;
}

bool CTwoWaveformMergeManager::BuildMergedEventTable()
{
    // The side is 1 while the table is built and becomes 0 only once the merge has succeeded, so a
    // failure leaves the second viewer shown and a success brings up the reverse viewer.
    shownSide_ = 1;
    mergedList_.Clear();
    CWaveformViewer* source = SourceViewer();
    if (source == nullptr || primaryViewer_->GetEventList() == nullptr || source->GetEventList() == nullptr) {
        return false;
    }
    const IWaveform& primaryTrace = *primaryViewer_->GetWaveform();
    IEventList& primaryEvents = *primaryViewer_->GetEventList();
    const int32_t groupIndex = primaryTrace.GetGroupIndex();
    mergedList_.SetGroupIndex(groupIndex);
    mergedList_.SetDistanceUnit(distanceUnit_);
    mergedList_.SetBackscatterLevel(-primaryTrace.GetBackscatterCoefficient());
    mergedList_.SetPulseWidth(primaryTrace.GetPulseWidth());
    // The judgement thresholds come from the primary alone; those of the second trace play no part
    // in the merged table.
    if (primaryEvents.GetOptionFlag()) {
        mergedList_.EnableJudgement();
        mergedList_.SetLossThreshold(primaryEvents.GetSpliceLossThreshold());
        mergedList_.SetReturnLossThreshold(primaryEvents.GetReturnLossThreshold());
        mergedList_.SetSpareValue(primaryEvents.GetSplitterLossThreshold());
    }
    const int32_t method = primaryEvents.GetApproximationMethod();
    FillMergeSide(mergedList_, kMergeSideA, *primaryViewer_, method, groupIndex, distanceUnit_);

    // The second trace is read with the primary's approximation method; a
    // change of method drops the markers' values computed with the other.
    IEventList& sourceEvents = *source->GetEventList();
    const int32_t ownMethod = sourceEvents.GetApproximationMethod();
    // With equal methods nothing is switched, so the second trace is spared the loss of its
    // computed marker values.
    if (ownMethod != method) {
        sourceEvents.SetApproximationMethod(method, true);
    }
    FillMergeSide(mergedList_, kMergeSideB, *source, method, groupIndex, distanceUnit_);
    // The values have already been copied into mergedList_, so the trace gets its own method back
    // before the merge, whatever that returns. With method 0 on the primary and 1 on the source,
    // the source goes from 1 to 0 and back to 1.
    if (ownMethod != method) {
        sourceEvents.SetApproximationMethod(ownMethod, true);
    }
    if (!mergedList_.Merge()) {
        return false;
    }
    shownSide_ = 0;
    return true;
}
