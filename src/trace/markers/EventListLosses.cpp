// The event table's losses and its pass/fail judgement: section and
// cumulative losses from the table's origin, the total return loss, and the
// six threshold tests.

#include "trace/markers/EventList.h"

#include "platform/values/MeasurementMath.h"
#include "trace/markers/TraceLine.h"
#include "trace/model/IWaveform.h"

#include <algorithm>
#include <cmath>

namespace values = lumidoc::values;

namespace {

constexpr int32_t kOriginFromReferenceEnd = 1;
constexpr int32_t kOriginFromReferencePoint = 2;
// A fibre line measures the fibre only over at least this many pulse lengths
// (and kLeastFibreLinePoints points): over less, the slope of a line through
// a few metres of noisy backscatter says nothing of the fibre's attenuation.
constexpr int32_t kLeastFibreLinePulses = 2;
constexpr int32_t kLeastFibreLinePoints = 3;
// A line that falls faster than these (dB/km) measures no fibre. Glass fibre
// loses at most about 3.5 dB/km at 850 nm (multimode) and, from 1200 nm
// (single-mode, and multimode at 1300 nm), at most about 1.5 dB/km even at
// the water peak: a steeper line is a reflection's tail, the noise past the
// end or a loss the table does not list. A trace without a wavelength takes
// the first bound.
constexpr double kHighestShortWavelengthAttenuation = 10.0;
constexpr double kHighestLongWavelengthAttenuation = 3.0;
constexpr int32_t kLongWavelengthFrom = 1200; // nm

using values::FromThousandths;

} // namespace

double CEventList::GetCumulativeLoss(int32_t n, bool& valid, int32_t originKind)
{
    valid = false;
    if (GetEventEntry(n) == nullptr) {
        return 0;
    }
    bool originValid = false;
    double total = GetOriginLoss(originKind, originValid);
    if (!originValid) {
        return 0;
    }
    // Events without a loss of their own are skipped: the section before them
    // runs on to the next event that counts.
    EventEntry* previous = head_;
    EventEntry* candidate = head_;
    for (int32_t step = 1; step <= n; ++step) {
        candidate = candidate->next;
        if (IMarker::CarriesNoLoss(candidate->marker.ClassifyEvent(method_, 0))) {
            continue;
        }
        bool ownValid = false;
        bool betweenValid = false;
        const double own = previous->marker.GetEventLoss(method_, ownValid);
        const double between = GetLossBetween(&previous->marker, &candidate->marker, betweenValid);
        if (!ownValid || !betweenValid) {
            return 0;
        }
        total += own + between;
        previous = candidate;
    }
    valid = true;
    return total;
}

double CEventList::GetTotalLoss(bool& valid, int32_t originKind)
{
    if (HoldsStoredTotalLoss()) {
        valid = true;
        return storedLink_.totalLoss;
    }
    return GetCumulativeLoss(GetEndEventNumber(), valid, originKind);
}

double CEventList::GetTotalReturnLoss(bool& valid, bool& overLimit)
{
    valid = false;
    overLimit = false;
    if (HoldsStoredReturnLoss()) {
        valid = true;
        return storedLink_.returnLoss;
    }
    int32_t first = -1;
    int32_t last = -1;
    int32_t origin = -1;
    if (!GetReturnLossRange(first, last, origin)) {
        return 0;
    }
    return IntegratedReturnLoss(trace_, first, last, origin, valid, overLimit);
}

int32_t CEventList::GetSectionLength(int32_t n)
{
    const EventEntry* entry = GetEventEntry(n);
    if (entry == nullptr) {
        return -1;
    }
    int32_t start = GetOriginPoint();
    if (entry->previous != nullptr) {
        start = entry->previous->marker.GetEventPoint();
    } else if (referenceInUse_) {
        start = referenceMarker_.GetEventPoint();
    }
    const int32_t end = entry->marker.GetEventPoint();
    return start < end ? end - start : -1;
}

bool CEventList::GetSectionLoss(int32_t n, double& loss, int32_t& points)
{
    loss = 0;
    points = 0;
    const EventEntry* entry = GetEventEntry(n);
    if (entry == nullptr) {
        return false;
    }
    // The section runs from the event (or origin) before, its line from where
    // the trace has settled after that event.
    int32_t start = GetOriginPoint();
    // From the origin, the section's line starts where the trace has settled
    // after the launch.
    int32_t settled = SettledIndexAfter(start);
    if (entry->previous != nullptr) {
        const CStandardEventMarker& previous = entry->previous->marker;
        if (!previous.IsPointSet(4)) {
            return false;
        }
        start = previous.GetEventPoint();
        settled = previous.GetPoint(4);
    } else if (referenceInUse_) {
        start = referenceMarker_.GetEventPoint();
        settled = referenceMarker_.IsPointSet(4) ? referenceMarker_.GetPoint(4) : start;
    }
    const int32_t end = entry->marker.GetEventPoint();
    // A section whose trace settles only at its end holds no fibre line: no
    // attenuation (as GetLossBetween counts no loss over it).
    if (settled < 0 || start > settled || settled >= end || start >= end ||
        IMarker::SettlesOnlyAtNext(settled, end)) {
        return false;
    }
    bool valid = false;
    bool measured = false;
    const double sectionLoss = FibreLoss(settled, end, start, end, valid, measured);
    if (!valid || !measured) {
        return false;
    }
    loss = sectionLoss;
    points = end - start;
    return true;
}

double CEventList::GetLossBetween(IMarker* marker, IMarker* next, bool& valid)
{
    valid = false;
    if (marker == nullptr || next == nullptr) {
        return 0;
    }
    const int32_t event = marker->GetMarkerPoint(IMarker::kEventPointKind);
    const int32_t settled = marker->IsMarkerPointSet(4) ? marker->GetMarkerPoint(4) : event;
    const int32_t nextEvent = next->GetMarkerPoint(IMarker::kEventPointKind);
    if (event >= nextEvent) {
        return 0;
    }
    // The trace settles only at the next event (its line start was pulled up
    // to the point before it) or past it: the section lies in the event's
    // dead zone, and the fibre between counts as lossless.
    if (settled >= nextEvent - 1) {
        valid = true;
        return 0;
    }
    bool measured = false;
    return FibreLoss(settled, nextEvent, event, nextEvent, valid, measured);
}

bool CEventList::IsSpliceLossFailed(int32_t n, int32_t splitterLimit)
{
    CEventItem* next = nullptr;
    CEventItem* item = GetTestedItem(n, next);
    // An event followed by a type-7 event is judged with it as a splitter.
    if (item == nullptr || next->ClassifyEvent(method_, splitterLimit) == IMarker::kTypeContinuation) {
        return false;
    }
    return item->IsLossOverThreshold(method_, spliceThreshold_, splitterLimit, reflectiveThreshold_);
}

bool CEventList::IsReturnLossFailed(int32_t n)
{
    CEventItem* next = nullptr;
    CEventItem* item = GetTestedItem(n, next);
    return item != nullptr && item->IsReturnLossAtOrBelow(method_, returnLossThreshold_);
}

bool CEventList::IsSplitterLossFailed(int32_t n, int32_t splitterLimit)
{
    CEventItem* next = nullptr;
    CEventItem* item = GetTestedItem(n, next);
    if (item == nullptr) {
        return false;
    }
    if (next->ClassifyEvent(method_, splitterLimit) == IMarker::kTypeContinuation) {
        // The type-7 event is judged as a splitter and keeps its type.
        next->SetEventType(IMarker::kTypeSplitter);
        const bool failed = next->IsSplitterLossOverThreshold(method_, splitterThreshold_);
        next->SetEventType(IMarker::kTypeContinuation);
        return failed;
    }
    return item->IsSplitterLossOverThreshold(method_, splitterThreshold_);
}

bool CEventList::IsSectionLossFailed(int32_t n)
{
    double loss = 0;
    int32_t points = 0;
    if (!GetSectionLoss(n, loss, points)) {
        return false;
    }
    const double distance = SectionKilometres(points, GetEventGroupIndex(n));
    if (!(distance > 0)) {
        return false;
    }
    // A section's loss is measured only up to the highest a fibre loses.
    return FromThousandths(sectionThreshold_) < std::fabs(loss / distance);
}

bool CEventList::IsTotalLossFailed(int32_t originKind)
{
    bool valid = false;
    const double total = GetTotalLoss(valid, originKind);
    return valid && FromThousandths(totalThreshold_) < total;
}

int32_t CEventList::CountFailedEvents(int32_t splitterLimit)
{
    int32_t failed = referenceInUse_ && IsEventFailed(-1, splitterLimit) ? 1 : 0;
    for (int32_t n = 0; n < count_; ++n) {
        if (IsEventFailed(n, splitterLimit)) {
            ++failed;
        }
    }
    return failed;
}

bool CEventList::HasFailure(int32_t splitterLimit, int32_t originKind)
{
    return CountFailedEvents(splitterLimit) > 0 || IsTotalLossFailed(originKind);
}

double CEventList::FibreLoss(int32_t first, int32_t last, int32_t from, int32_t to, bool& valid, bool& measured) const
{
    measured = false;
    TraceLine line;
    valid = line.Fit(trace_, method_, first, last);
    if (!valid) {
        return 0;
    }
    // A section's figure is a fibre's only where it can be one: a line over at
    // least two pulse lengths of the fibre behind the dead zone of the event
    // before (where the trace has settled after it), that does not rise (a
    // fibre does not gain) and falls no faster than any fibre loses.
    // Otherwise the section adds no loss.
    const int32_t interval = trace_->GetSamplingInterval();
    const int64_t pulse = interval > 0 ? int64_t{trace_->GetPulseWidth()} * 100 / interval : 0;
    const int64_t least = std::max<int64_t>(kLeastFibreLinePulses * pulse, kLeastFibreLinePoints);
    const int64_t fibreStart = std::max(first, SettledIndexAfter(from));
    const double loss = line.LevelAt(from) - line.LevelAt(to);
    const double kilometres = SectionKilometres(to - from, trace_->GetGroupIndex());
    const double highest = trace_->GetWavelength() >= kLongWavelengthFrom ? kHighestLongWavelengthAttenuation
                                                                           : kHighestShortWavelengthAttenuation;
    measured = int64_t{last} - first + 1 >= least && int64_t{last} - fibreStart + 1 >= least && loss >= 0 &&
               kilometres > 0 && loss / kilometres <= highest;
    return measured ? loss : 0;
}

double CEventList::SectionKilometres(int32_t points, int32_t groupIndex) const
{
    const int32_t position = values::SampleIndexToPosition(0, trace_->GetSamplingInterval(), points);
    if (position <= 0 || groupIndex <= 0) {
        return -1;
    }
    // Position in 10 ps units: speed x position / 10^14 is the length in km.
    return values::GetSpeedOfLight() * static_cast<double>(position) / (groupIndex / 100000.0) / 1e14;
}

double CEventList::GetOriginLoss(int32_t originKind, bool& valid)
{
    valid = false;
    const int32_t firstEvent = head_->marker.GetEventPoint();
    if (!referenceInUse_) {
        const int32_t start = startPointInUse_ ? GetStartPoint() : 0;
        if (start >= firstEvent) {
            return 0;
        }
        // The line is fitted over the fibre the trace measured: from where it
        // has settled after the launch. A first event within the launch's
        // dead zone has no fibre before it.
        const int32_t settled = SettledIndexAfter(start);
        if (settled >= firstEvent) {
            valid = true;
            return 0;
        }
        bool measured = false;
        return FibreLoss(settled, firstEvent, originKind == kOriginFromReferencePoint ? 0 : start, firstEvent, valid,
                         measured);
    }
    if (originKind == kOriginFromReferenceEnd || originKind == kOriginFromReferencePoint) {
        // A first event within the reference's dead zone has no fibre before it.
        if (SettledIndexAfter(referenceMarker_.GetEventPoint()) >= firstEvent) {
            valid = true;
            return 0;
        }
        // The fibre line after the reference, as the section after it has it:
        // from its point 4 (on the launch, where the search found the fibre).
        const int32_t settled = referenceMarker_.GetMarkerPoint(4);
        const int32_t from = originKind == kOriginFromReferenceEnd ? settled : referenceMarker_.GetEventPoint();
        if (settled < 0 || settled >= firstEvent || from < 0) {
            return 0;
        }
        bool measured = false;
        return FibreLoss(settled, firstEvent, from, firstEvent, valid, measured);
    }
    bool ownValid = false;
    bool betweenValid = false;
    const double own = referenceMarker_.GetEventLoss(method_, ownValid);
    const double between = GetLossBetween(&referenceMarker_, &head_->marker, betweenValid);
    valid = ownValid && betweenValid;
    return valid ? own + between : 0;
}

CEventItem* CEventList::GetTestedItem(int32_t n, CEventItem*& next)
{
    next = nullptr;
    if (n == -1) {
        if (!referenceInUse_ || head_ == nullptr) {
            return nullptr;
        }
        next = &head_->item;
        return &referenceItem_;
    }
    // The end event and the last event are never tested.
    EventEntry* entry = GetEventEntry(n);
    if (entry == nullptr || entry->next == nullptr || entry == GetEndEntry()) {
        return nullptr;
    }
    next = &entry->next->item;
    return &entry->item;
}

bool CEventList::IsEventFailed(int32_t n, int32_t splitterLimit)
{
    return IsSpliceLossFailed(n, splitterLimit) || IsReturnLossFailed(n) || IsSplitterLossFailed(n, splitterLimit) ||
           IsSectionLossFailed(n);
}
