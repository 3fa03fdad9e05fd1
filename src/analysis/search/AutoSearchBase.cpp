/*
 * Keeps the settings and results of an event search and turns the raw list a pass leaves into a
 * consistent one. Settings are stored with few checks; the trace is a borrowed pointer with a
 * separate count, so both have to be set before a pass is finalised. The found list is a fixed
 * array that ends at its first entry whose event start is -1, and copying, trimming and removal
 * rely on that mark. FinaliseFoundEvents walks the list from the fibre start towards the fibre end
 * and stores the adjusted end marker last; CopyFoundEvents hands the list out.
 */
#include "analysis/search/AutoSearchBase.h"

#include "platform/values/MeasurementMath.h"

#include <algorithm>

namespace {

bool IsExtraListIndex(int32_t i)
{
    return i >= 0 && i < IAutoSearch::kExtraListSize;
}

} // namespace

bool CAutoSearchBase::Reset()
{
    points_ = nullptr;
    pointCount_ = 0;
    wavelength_ = 0;
    backscatter_ = 0;
    pulseWidth_ = 0;
    samplingInterval_ = 0;
    acquisitionParameterValue_ = 0;
    averageCount_ = 0;
    extraValueC_ = 0;
    analysisLevel_ = 0;
    acquisitionMode_ = 0;
    acquisitionParameterMode_ = 0;
    endOfFiberThreshold_ = 0;
    extraIndex_ = -1;
    launchIndex_ = -1;
    extraShortA_ = 0;
    extraListCount_ = 0;
    extraList_.fill(-1);
    // These three are virtual, so a derived class that overrides them has its own version run from
    // here.
    ResetFiberStartIndex();
    ResetFiberEndMarker();
    ResetFoundEvents();
    return true;
}

bool CAutoSearchBase::SetDataPoints(const uint16_t* points)
{
    // The samples are not copied: the caller's array has to stay alive and unchanged in length
    // until the pointer is replaced or Reset drops it.
    points_ = points;
    return true;
}

bool CAutoSearchBase::SetDataPointCount(int32_t count)
{
    pointCount_ = count;
    return true;
}

bool CAutoSearchBase::SetWavelength(int32_t nm)
{
    wavelength_ = nm;
    return true;
}

bool CAutoSearchBase::SetBackscatterCoefficient(int32_t milliDb)
{
    backscatter_ = milliDb;
    return true;
}

bool CAutoSearchBase::SetPulseWidth(int32_t ns)
{
    pulseWidth_ = ns;
    return true;
}

bool CAutoSearchBase::SetSamplingInterval(int32_t interval)
{
    samplingInterval_ = interval;
    return true;
}

bool CAutoSearchBase::SetAcquisitionParameterValue(int32_t value)
{
    acquisitionParameterValue_ = value;
    return true;
}

bool CAutoSearchBase::SetAverageCount(int32_t count)
{
    averageCount_ = count;
    return true;
}

bool CAutoSearchBase::SetExtraValueC(int32_t value)
{
    extraValueC_ = value;
    return true;
}

bool CAutoSearchBase::SetAnalysisLevel(int32_t milliDb)
{
    analysisLevel_ = milliDb;
    return true;
}

bool CAutoSearchBase::SetAcquisitionParameterMode(int32_t mode)
{
    acquisitionParameterMode_ = mode;
    return true;
}

bool CAutoSearchBase::SetAcquisitionMode(int32_t mode)
{
    acquisitionMode_ = mode;
    return true;
}

bool CAutoSearchBase::SetEndOfFiberThreshold(int32_t milliDb)
{
    endOfFiberThreshold_ = milliDb;
    return true;
}

void CAutoSearchBase::CopyFoundEvents(CAutoSearchEventMarker* destination, int32_t& count) const
{
    // Set before the null check, so the caller gets 0 even without a destination. Below, count is
    // both the index and the result; the destination needs room for up to kMaxFoundEvents markers.
    count = 0;
    if (destination == nullptr) {
        return;
    }
    while (count < kMaxFoundEvents && FoundEventStart(count) != -1) {
        destination[count].CopyPositionsFrom(found_[static_cast<size_t>(count)]);
        ++count;
    }
}

bool CAutoSearchBase::SetUnitCode(const char* text)
{
    // The size passed includes the extra element the array has beyond kUnitCodeLength, for the
    // terminator.
    return lumidoc::values::CopyStringBounded(unitCode_.data(), text, unitCode_.size()) != nullptr;
}

bool CAutoSearchBase::SetAcquisitionOffset(int32_t offset)
{
    acquisitionOffset_ = offset;
    return true;
}

bool CAutoSearchBase::SetLaunchIndex(int32_t index)
{
    // Every value below -1 becomes -1, the same value Reset leaves: -5 is stored as -1, 0 stays 0.
    launchIndex_ = std::max(index, -1);
    return true;
}

bool CAutoSearchBase::SetExtraIndex(int32_t index)
{
    extraIndex_ = index;
    return true;
}

bool CAutoSearchBase::SetExtraShortA(int16_t value)
{
    extraShortA_ = value;
    return true;
}

bool CAutoSearchBase::SetExtraListCount(int32_t count)
{
    // A count above the list's size is refused and the previous one stays.
    if (count > kExtraListSize) {
        return false;
    }
    extraListCount_ = count;
    return true;
}

int32_t CAutoSearchBase::GetExtraListEntry(int32_t i) const
{
    // An index outside the list reads as 0, while an entry not set since Reset reads as -1.
    return IsExtraListIndex(i) ? extraList_[static_cast<size_t>(i)] : 0;
}

bool CAutoSearchBase::SetExtraListEntry(int32_t i, int32_t value)
{
    if (!IsExtraListIndex(i)) {
        return false;
    }
    extraList_[static_cast<size_t>(i)] = value;
    return true;
}

bool CAutoSearchBase::ResetFiberStartIndex()
{
    fiberStartIndex_ = -1;
    return true;
}

bool CAutoSearchBase::ResetFiberEndMarker()
{
    return fiberEnd_.Reset();
}

bool CAutoSearchBase::ResetFoundEvents()
{
    ResetFoundEventsFrom(0);
    return true;
}

bool CAutoSearchBase::FinaliseFoundEvents()
{
    const int32_t fiberStart = fiberStartIndex_;
    // Checked before anything is changed. Past this point the trace has at least one point, since
    // the fibre start lies inside it.
    if (fiberStart < 0 || fiberStart >= pointCount_) {
        return false;
    }
    // Work is done on a copy; the stored marker is replaced at the very end, so a false return
    // leaves it as the pass set it.
    CAutoSearchEventMarker end = fiberEnd_;
    const int32_t endStart = end.GetEventStart();
    int32_t following = -1;
    int32_t rightLimit = -1;
    int32_t previousEnd = fiberStart;

    int32_t i = 0;
    while (i < kMaxFoundEvents) {
        CAutoSearchEventMarker& event = found_[static_cast<size_t>(i)];
        const int32_t start = event.GetEventStart();
        if (start == -1) {
            // The first empty entry ends the list; clearing from here also drops leftovers behind
            // the gap.
            ResetFoundEventsFrom(i);
            break;
        }
        if (start <= fiberStart) {
            ++i; // events up to the fibre start stay as the pass left them
            continue;
        }
        // The next event's start, or the fibre end for the last event in the list.
        following = FoundEventStart(i + 1) != -1 ? FoundEventStart(i + 1) : endStart;
        if (start == endStart) {
            ResetFoundEventsFrom(i);
            break;
        }
        if (start == following) {
            // The next entry starts at the same point and is dropped. i stays, so this event is
            // compared with its new neighbour; each removal shortens the list, which ends the
            // repetition.
            RemoveFoundEvent(i + 1);
            continue;
        }
        if (rightLimit == endStart) {
            ResetFoundEventsFrom(i); // the previous event already reached the fibre end
            break;
        }
        rightLimit = -1;
        // The right line may run up to the first later event that starts beyond this event's end;
        // events starting inside it are passed over.
        for (int32_t j = i + 1; FoundEventStart(j) != -1; ++j) {
            if (FoundEventStart(j) > event.GetEventEnd()) {
                rightLimit = FoundEventStart(j);
                break;
            }
        }
        if (rightLimit == -1) {
            // No later event is clear of this one, so it extends to the fibre end. The rightLimit
            // test in the next round then cuts off whatever still follows.
            following = endStart;
            rightLimit = endStart;
        }
        event.SetLeftLineStart(previousEnd);
        if (start >= endStart) {
            ResetFoundEventsFrom(i);
            break;
        }
        // The peak has to lie within the event before it is compared with the fibre end's peak
        // below.
        if (!IsFoundEventConsistent(event) && !RepairPeakIndex(event)) {
            return false;
        }
        if (event.GetPeakIndex() == end.GetPeakIndex()) {
            ResetFoundEventsFrom(i);
            break;
        }
        event.SetRightLineEnd(rightLimit);
        if (event.GetEventEnd() >= following) {
            // Halfway to the next start, rounded up: with start 100, end 110 and the next event at
            // 105, the end becomes 100 + 6 / 2 = 103.
            event.SetEventEnd(start + (following - start + 1) / 2);
        }
        previousEnd = event.GetEventEnd();
        ++i;
    }

    // The kind is checked after the list was rewritten, so a false return here leaves the events
    // already adjusted.
    switch (end.GetKind()) {
    case CAutoSearchEventMarker::kReflective:
    case CAutoSearchEventMarker::kLossStep:
    case CAutoSearchEventMarker::kGain:
    case CAutoSearchEventMarker::kFiberEnd:
    case CAutoSearchEventMarker::kFiberEndAtLastPoint:
    case CAutoSearchEventMarker::kReflectiveWithoutSection:
        break;
    default:
        return false;
    }
    end.SetLeftLineStart(previousEnd);
    if (endStart <= previousEnd) {
        // No fibre end beyond the last event: end at the last data point.
        const int32_t last = pointCount_ > 0 ? pointCount_ - 1 : 0;
        // With 5000 points the start, event end and right line end all become 4999; a peak
        // elsewhere is moved to 4999 by RepairPeakIndex below.
        end.SetKind(CAutoSearchEventMarker::kFiberEndAtLastPoint);
        end.SetEventStart(last);
        end.SetEventEnd(last);
        end.SetRightLineEnd(last);
    }
    if (end.GetEventEnd() != end.GetRightLineEnd()) {
        end.SetRightLineEnd(end.GetEventEnd());
    }
    if (!IsFoundEventConsistent(end) && !RepairPeakIndex(end)) {
        return false;
    }
    fiberEnd_ = end;
    return true;
}

bool CAutoSearchBase::IsFoundEventConsistent(const CAutoSearchEventMarker& marker) const
{
    return marker.GetEventStart() <= marker.GetPeakIndex() && marker.GetPeakIndex() <= marker.GetEventEnd();
}

int32_t CAutoSearchBase::FindPeakIndexInRange(int32_t first, int32_t last, const uint16_t* data)
{
    if (first < 0 || last < 0 || data == nullptr) {
        return 0;
    }
    if (last - first <= 1) {
        return first;
    }
    return lumidoc::values::FindMaxSampleIndex(data, first, last - 1);
}

int32_t CAutoSearchBase::FindMinimumIndexInRange(int32_t first, int32_t last, const uint16_t* data)
{
    // Unlike the peak search, data is not checked here: a range of two or more points needs a
    // valid array that covers it.
    if (last - first <= 1) {
        return first;
    }
    return static_cast<int32_t>(std::min_element(data + first, data + last) - data);
}

bool CAutoSearchBase::RepairPeakIndex(CAutoSearchEventMarker& marker) const
{
    // One past the event end, because the search excludes its upper bound. The sum is made in 64
    // bits so that the largest int32_t cannot overflow before it is clamped to the trace.
    int64_t end = int64_t{marker.GetEventEnd()} + 1;
    end = std::min<int64_t>(end, pointCount_ - 1);
    end = std::max<int64_t>(end, 0);
    const int32_t peak = FindPeakIndexInRange(marker.GetEventStart(), static_cast<int32_t>(end), points_);
    if (peak < 0 || peak >= pointCount_) {
        return false;
    }
    marker.SetPeakIndex(peak);
    return true;
}

void CAutoSearchBase::ResetFoundEventsFrom(int32_t first)
{
    for (size_t i = static_cast<size_t>(first); i < found_.size(); ++i) {
        found_[i].Reset();
    }
}

void CAutoSearchBase::RemoveFoundEvent(int32_t i)
{
    // i has to be a valid entry. FinaliseFoundEvents calls this after reading a real start from i
    // + 1, so the iterator stays inside the array.
    const auto at = found_.begin() + i;
    std::move(at + 1, found_.end(), at);
    found_.back().Reset();
}

int32_t CAutoSearchBase::FoundEventStart(int32_t i) const
{
    // Answering -1 outside the array lets the loops ask for i + 1 at the last entry without a
    // check of their own.
    return i >= 0 && i < kMaxFoundEvents ? found_[static_cast<size_t>(i)].GetEventStart() : -1;
}
