/*
 * Subtracts one trace from another point by point and decides which of three viewers, the two
 * sides or their difference, leads the display while the others follow its axis. ComputeDifference
 * checks the two side traces, lines them up in time and fills the difference viewer, then raises
 * differenceValid_ and refreshPending_. SelectViewer shows the difference only while
 * differenceValid_ is set, and keeps the side that led before in savedSide_.
 * CompletePendingRefresh uses up refreshPending_ and, through RestoreRoles, hands the lead back to
 * that side. Changing the leading side or its trace drops the difference, which must then be
 * computed again.
 */
#include "trace/managers/DifferentialWaveformManager.h"

#include "trace/managers/DisplayManagerSupport.h"
#include "trace/managers/INormalWaveformManager.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/IMarker.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/model/IWaveform.h"
#include "trace/view/NormalWaveformViewer.h"

#include "platform/values/MeasurementMath.h"

#include <algorithm>

namespace {

// Points of the difference trace written at a time (8 KB of stack).
constexpr int32_t kDifferenceChunkPoints = 4096;
// The level limit of a difference trace: above every 16-bit level.
constexpr int32_t kDifferenceLevelLimit = 70001;

// Both levels arrive widened to 32 bits, so the subtraction can go below zero without wrapping.
// For example, other 12000 and current 10000 give 37000, other 0 and current 40000 give -5000,
// stored as 0, and other 65000 and current 10000 give 90000, stored as 65534.
uint16_t EncodeDifferencePoint(int32_t other, int32_t current)
{
    const int32_t value = other - current + IDifferentialWaveformManager::kZeroDifference;
    return static_cast<uint16_t>(std::clamp(value, 0, IDifferentialWaveformManager::kHighestDifference));
}

} // namespace

void CDifferentialWaveformManager::Initialise()
{
    currentSide_ = 0;
    savedSide_ = 0;
    sideViewers_[0] = nullptr;
    Reset();
}

bool CDifferentialWaveformManager::ClearFlags()
{
    differenceValid_ = 0;
    refreshPending_ = 0;
    return false;
}

// Refused while the difference leads, because currentSide_ is then 2 and 1 - currentSide_ would
// index outside the two side viewers.
bool CDifferentialWaveformManager::TakeCurrentTrace()
{
    if (normalManager_ == nullptr || differenceViewer_ == nullptr || (currentSide_ != 0 && currentSide_ != 1)) {
        return false;
    }
    CNormalWaveformViewer* current = sideViewers_[static_cast<size_t>(currentSide_)];
    const CNormalWaveformViewer* other = sideViewers_[static_cast<size_t>(1 - currentSide_)];
    const CNormalWaveformViewer* master = normalManager_->GetMasterViewer(1);
    if (current == nullptr || other == nullptr || master == nullptr) {
        return false;
    }
    current->CopyFrom(master, true);
    // The roles are handed out after the copy, so they hold whatever CopyFrom brought over, and
    // the zoom is left as it is.
    LeadWith(currentSide_, false);
    differenceValid_ = 0;
    return true;
}

// With a side leading, the roles stay and only the columns are asked for again. With the
// difference leading, savedSide_ takes over and is zoomed to its whole trace. Either way the
// difference stops being valid, so SelectViewer refuses index 2 until the next ComputeDifference.
bool CDifferentialWaveformManager::RestoreRoles()
{
    if (!HasAllLinks()) {
        return false;
    }
    if (currentSide_ == kDifferenceIndex) {
        differenceViewer_->SetMaster(0);
        differenceViewer_->SetRecomputeNeeded(1);
        if (savedSide_ != 0 && savedSide_ != 1) {
            return false;
        }
        currentSide_ = savedSide_;
        LeadWith(currentSide_, true);
    } else {
        sideViewers_[0]->SetRecomputeNeeded(1);
        sideViewers_[1]->SetRecomputeNeeded(1);
        differenceViewer_->SetRecomputeNeeded(1);
    }
    differenceValid_ = 0;
    refreshPending_ = 0;
    return true;
}

void CDifferentialWaveformManager::CompletePendingRefresh()
{
    if (refreshPending_ == 1) {
        RestoreRoles();
        // RestoreRoles clears this flag only when it succeeds. Clearing it here as well means a
        // refused restore is not tried again on the next call.
        refreshPending_ = 0;
    }
}

CNormalWaveformViewer* CDifferentialWaveformManager::GetViewer(int32_t n) const
{
    if (n == 1) {
        return sideViewers_[1];
    }
    return n == kDifferenceIndex ? differenceViewer_ : sideViewers_[0];
}

// Answers 2 while the difference leads, since currentSide_ then holds kDifferenceIndex.
int32_t CDifferentialWaveformManager::GetCurrentIndex() const
{
    return GetViewer(currentSide_) != nullptr ? currentSide_ : -1;
}

bool CDifferentialWaveformManager::SelectViewer(int32_t n)
{
    if (!HasAllLinks() || n < 0 || n > kDifferenceIndex) {
        return false;
    }
    // Selecting the leader again succeeds without touching zoom or roles, and keeps a valid
    // difference valid.
    if (n == currentSide_) {
        return true;
    }
    if (n == kDifferenceIndex) {
        if (differenceValid_ == 0) {
            return false;
        }
        // currentSide_ is 0 or 1 here, as the equal case has already returned. RestoreRoles and a
        // later change to a side both rely on this value.
        savedSide_ = currentSide_;
        currentSide_ = kDifferenceIndex;
        LeadWith(kDifferenceIndex, true);
        return true;
    }
    // Coming from the difference, the saved side first gets the lead back without a zoom, and side
    // n then takes it over below, even when n is that same side.
    if (currentSide_ == kDifferenceIndex) {
        currentSide_ = savedSide_;
        LeadWith(currentSide_, false);
    }
    LeadWith(n, true);
    currentSide_ = n;
    // The difference is taken relative to the current side, so a change of side would reverse its
    // sign.
    differenceValid_ = 0;
    return true;
}

CNormalWaveformViewer* CDifferentialWaveformManager::GetDifferenceViewer() const
{
    return differenceValid_ != 0 ? differenceViewer_ : nullptr;
}

// Works only while a side leads, as the current side is what gets subtracted. The checks run from
// missing links through trace compatibility to overlap in time, and the first that fails sets the
// result code.
bool CDifferentialWaveformManager::ComputeDifference(int32_t& result)
{
    if (!HasAllLinks() || (currentSide_ != 0 && currentSide_ != 1)) {
        result = kDifferenceMissing;
        return false;
    }
    const CNormalWaveformViewer& current = *sideViewers_[static_cast<size_t>(currentSide_)];
    const CNormalWaveformViewer& other = *sideViewers_[static_cast<size_t>(1 - currentSide_)];
    // Emptied before the trace checks, so a refusal after this point does not leave the points of
    // an earlier difference on show.
    differenceViewer_->Initialise();

    const IWaveform* currentTrace = current.GetWaveform();
    const IWaveform* otherTrace = other.GetWaveform();
    result = CheckTracesCompatible(currentTrace, otherTrace);
    if (result != kDifferenceDone) {
        return false;
    }
    int64_t currentStart = 0;
    int64_t currentEnd = 0;
    int64_t otherStart = 0;
    int64_t otherEnd = 0;
    IWaveform* difference = differenceViewer_->GetWaveform();
    if (!GetTraceTimeSpan(current, currentStart, currentEnd) || !GetTraceTimeSpan(other, otherStart, otherEnd) ||
        difference == nullptr) {
        result = kDifferenceMissing;
        return false;
    }
    // Spans that only touch at one end count as apart: a trace ending at 800 and one starting at
    // 800 are refused.
    if (currentStart >= otherEnd || otherStart >= currentEnd) {
        result = kDifferenceOffset;
        return false;
    }
    CopyTraceValues(*differenceViewer_, current);

    // Both traces start at the later of the two starts; the trace that
    // starts there gives the difference its axis.
    int32_t j = 0;
    // j and k are the first points used in the current and the other trace, and at most one of
    // them is above 0. With interval 10 and reference points 20 (current) and 15 (other), the
    // starts are -200 and -150, so j becomes 5 and k stays 0. Point 15 of the difference then
    // combines point 20 of the current trace with point 15 of the other, and both reference events
    // meet.
    int32_t k = 0;
    const CNormalWaveformViewer* supplier = &current;
    if (currentStart < otherStart) {
        j = TimeToPoint(current, otherStart);
        supplier = &other;
    } else {
        k = TimeToPoint(other, currentStart);
    }
    // The supplier is read from its point 0, so its reference position holds for the difference
    // without a shift.
    const int32_t reference = supplier->ReferencePosition();
    if (IEventList* events = differenceViewer_->GetEventList(); events != nullptr && reference >= 0) {
        events->SetReferencePoint(reference);
        events->SetReferenceEventInUse(true);
    }

    // The shortest of three lengths: the configured sample count and what each trace has left
    // after its first used point. This keeps both reads below inside their traces.
    const int32_t count = std::min({lumidoc::values::GetTraceSampleCount(),
                                    currentTrace->GetDataPointCount() - j, otherTrace->GetDataPointCount() - k});
    const uint16_t* currentPoints = currentTrace->GetDataPoints() + j;
    const uint16_t* otherPoints = otherTrace->GetDataPoints() + k;
    uint16_t chunk[kDifferenceChunkPoints];
    // The last chunk may be shorter. With a count of 10000 the lengths are 4096, 4096 and 1808.
    for (int32_t i = 0; i < count; i += kDifferenceChunkPoints) {
        const int32_t length = std::min(kDifferenceChunkPoints, count - i);
        for (int32_t t = 0; t < length; ++t) {
            chunk[t] = EncodeDifferencePoint(otherPoints[i + t], currentPoints[i + t]);
        }
        difference->SetDataPoints(i, length, chunk);
    }
    difference->SetDataPointCount(std::max(count, 0));
    // The offset is fitted into the range with the point count, so it goes
    // in once the count is known.
    difference->SetAcquisitionOffset(supplier->GetWaveform()->GetAcquisitionOffset());

    differenceValid_ = 1;
    refreshPending_ = 1;
    result = kDifferenceDone;
    return true;
}

// Stores the link only. Master and follower roles are given later, by LeadWith.
int32_t CDifferentialWaveformManager::SetSideViewer(int32_t n, CNormalWaveformViewer* viewer)
{
    if (n != 0 && n != 1) {
        return -1;
    }
    sideViewers_[static_cast<size_t>(n)] = viewer;
    return n;
}

// The span runs from the first to the last point, so a trace of one point has an empty span. With
// interval 10, 101 points and reference 20, it goes from -200 to 800, with time 0 at the reference
// event.
bool CDifferentialWaveformManager::GetTraceTimeSpan(const CNormalWaveformViewer& viewer, int64_t& start,
                                                    int64_t& end)
{
    const IWaveform* trace = viewer.GetWaveform();
    if (trace == nullptr) {
        return false;
    }
    const int64_t interval = trace->GetSamplingInterval();
    const int64_t count = trace->GetDataPointCount();
    const int32_t reference = viewer.ReferencePosition();
    if (reference >= 0) {
        start = -interval * reference;
        end = interval * (count - reference - 1);
    } else {
        start = trace->GetAcquisitionOffset();
        end = start + interval * (count - 1);
    }
    return start < end;
}

// The inverse of the axis in GetTraceTimeSpan: with interval 10 and reference 20, time -150 gives
// 20 - 15 = 5. The division drops any fraction towards zero. A zero interval skips the division
// and gives the reference point, or point 0 without a reference.
int32_t CDifferentialWaveformManager::TimeToPoint(const CNormalWaveformViewer& viewer, int64_t t)
{
    const IWaveform* trace = viewer.GetWaveform();
    if (trace == nullptr) {
        return 0;
    }
    const int64_t interval = trace->GetSamplingInterval();
    const int32_t reference = viewer.ReferencePosition();
    int64_t point = 0;
    if (reference >= 0) {
        point = reference + (interval != 0 ? t / interval : 0);
    } else {
        point = interval != 0 ? (t - trace->GetAcquisitionOffset()) / interval : 0;
    }
    // The upper bound is held at 0 or more, because std::clamp needs its low bound not to exceed
    // the high one, even for a trace without points.
    return static_cast<int32_t>(std::clamp<int64_t>(point, 0, std::max(trace->GetDataPointCount() - 1, 0)));
}

int32_t CDifferentialWaveformManager::CheckTracesCompatible(const IWaveform* current, const IWaveform* other)
{
    if (current == nullptr || other == nullptr) {
        return kDifferenceMissing;
    }
    if (!current->HasData() || !other->HasData()) {
        return kDifferenceNoData;
    }
    // The intervals are equal once the first test passes, so checking one of them for a positive
    // value covers both.
    if (current->GetSamplingInterval() != other->GetSamplingInterval() || current->GetSamplingInterval() <= 0) {
        return kDifferenceInterval;
    }
    if (current->GetAcquisitionOffset() != other->GetAcquisitionOffset()) {
        return kDifferenceOffset;
    }
    return kDifferenceDone;
}

// Leaves currentSide_ alone, so each caller sets it to match. An n other than 1 or 2 leads with
// side 0, as GetViewer does.
void CDifferentialWaveformManager::LeadWith(int32_t n, bool zoomWhole)
{
    CNormalWaveformViewer* master = GetViewer(n);
    MakeMasterViewer(master);
    if (zoomWhole && master != nullptr) {
        master->ZoomWholeTrace();
    }
    for (CNormalWaveformViewer* viewer : {sideViewers_[0], sideViewers_[1], differenceViewer_}) {
        if (viewer != master) {
            MakeFollowerViewer(viewer, master);
        }
    }
}

bool CDifferentialWaveformManager::HasAllLinks() const
{
    return normalManager_ != nullptr && sideViewers_[0] != nullptr && sideViewers_[1] != nullptr &&
           differenceViewer_ != nullptr;
}

// Both viewers must have a waveform, which ComputeDifference has checked before the call. The
// averaging and analysis values are zeroed because they describe a single acquisition, not a
// difference. The offset and point count set here are provisional: ComputeDifference replaces them
// once the overlap is known.
void CDifferentialWaveformManager::CopyTraceValues(CNormalWaveformViewer& difference,
                                                   const CNormalWaveformViewer& current)
{
    IWaveform* target = difference.GetWaveform();
    CopyTraceMeasurementValues(*target, *current.GetWaveform());
    target->SetAcquisitionMode(0);
    target->SetAverageCount(0);
    target->SetAveragingTime(0);
    target->SetLevelLimit(kDifferenceLevelLimit);
    target->SetAnalysisLevel(0);
    target->SetAcquisitionOffset(0);
    target->SetDataPointCount(lumidoc::values::GetTraceSampleCount());
    CAcquisitionParameter* parameters = difference.GetAcquisitionParameter();
    const CAcquisitionParameter* source = current.GetAcquisitionParameter();
    if (parameters != nullptr && source != nullptr && parameters != source) {
        *parameters = *source;
    }
    IMarker* marker = difference.GetMarker();
    const IMarker* sourceMarker = current.GetMarker();
    if (marker != nullptr && sourceMarker != nullptr) {
        marker->SetApproximationMethod(sourceMarker->GetApproximationMethod(), true);
    }
}
