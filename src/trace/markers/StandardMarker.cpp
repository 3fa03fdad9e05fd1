#include "trace/markers/StandardMarker.h"

#include "platform/values/MeasurementMath.h"
#include "trace/model/IWaveform.h"

#include <algorithm>

namespace {

// The order in which ListMarkerPoints reports the set points.
constexpr int32_t kListOrder[IMarker::kPointKinds] = {2, 1, 4, 5, 0, 3};

} // namespace

void CStandardMarker::ResetPoints()
{
    points_ = Points{};
    Refresh();
}

void CStandardMarker::CopyFrom(const IMarker* source)
{
    const auto* marker = dynamic_cast<const CStandardMarker*>(source);
    if (marker == nullptr || marker == this) {
        return;
    }
    CMarker::CopyFrom(source);
    points_ = marker->points_;
}

bool CStandardMarker::IsMarkerPointSet(int32_t kind) const
{
    return IsKind(kind) && IsPointSet(kind);
}

bool CStandardMarker::CanSetMarkerPoint(int32_t kind, int32_t index)
{
    return IsKind(kind) && CanSetPoint(kind, index);
}

bool CStandardMarker::SetMarkerPoint(int32_t kind, int32_t index)
{
    if (!IsKind(kind) || !SetPoint(kind, index)) {
        return false;
    }
    if (IsEditChecking()) {
        Invalidate();
    } else {
        ClearComputedValues();
    }
    return true;
}

int32_t CStandardMarker::GetMarkerPoint(int32_t kind) const
{
    return IsKind(kind) ? GetPoint(kind) : -1;
}

void CStandardMarker::ListMarkerPoints(int32_t* buffer, int32_t length, int32_t& count) const
{
    count = 0;
    if (buffer == nullptr || length <= 0) {
        return;
    }
    std::fill_n(buffer, length, -1);
    for (int32_t kind : kListOrder) {
        if (count == length) {
            break;
        }
        if (IsPointSet(kind)) {
            buffer[count++] = GetPoint(kind);
        }
    }
}

void CStandardMarker::ComputeBaseLevel()
{
    values_.baseLevelValid = false;
    values_.baseLevel = 0;
    // Without a line before it (a reference on the launch) the peak stands
    // over the backscatter behind it: the line after it, taken back to the peak.
    if (GetLeftLineStart() >= GetLeftLineEnd() && values_.peakIndex >= 0) {
        const LineValues& right = RightLine(GetApproximationMethod());
        if (right.valid) {
            values_.baseLevelValid = true;
            values_.baseLevel = right.line.LevelAt(values_.peakIndex);
            return;
        }
    }
    const int32_t end = GetPeakSearchStart();
    const uint16_t* points = PointsThrough(end);
    if (points == nullptr) {
        return;
    }
    // With a right line the left range bounds the average too.
    const bool boundedLeft = IsPointSet(0) && IsPointSet(4) && GetPoint(3) >= GetPoint(0);
    const int32_t lowerBound = boundedLeft ? GetPoint(0) : 0;
    int32_t ok = 0;
    const double level = lumidoc::values::AverageLevelNearIndex(points, end, lowerBound, &ok);
    if (ok != 0) {
        values_.baseLevelValid = true;
        values_.baseLevel = level;
    }
}

int32_t CStandardMarker::GetPeakSearchStart() const
{
    int32_t first = -1;
    int32_t last = -1;
    GetPeakSearchRange(first, last);
    return first;
}

int32_t CStandardMarker::GetPeakSearchEnd() const
{
    int32_t first = -1;
    int32_t last = -1;
    GetPeakSearchRange(first, last);
    return last;
}

int32_t CStandardMarker::GetLeftLineStart() const
{
    return IsPointSet(1) ? GetPoint(1) : GetPoint(0);
}

int32_t CStandardMarker::GetLeftLineEnd() const
{
    return IsPointSet(2) ? GetPoint(2) : GetPoint(3);
}

bool CStandardMarker::IsValidPointIndex(int32_t index) const
{
    if (index == -1) {
        return true;
    }
    if (index < 0) {
        return false;
    }
    const IWaveform* trace = GetWaveform();
    return trace == nullptr || index < trace->GetDataPointCount();
}

void CStandardMarker::StorePoint(int32_t kind, int32_t index)
{
    points_.set[kind] = index != -1;
    points_.index[kind] = index;
}

bool CStandardMarker::GetPeakSearchRange(int32_t& first, int32_t& last) const
{
    first = -1;
    last = -1;
    if (!IsPointSet(3)) {
        return false;
    }
    const int32_t event = GetPoint(3);
    if (IsPointSet(4)) {
        if (GetPoint(4) < event) {
            return false;
        }
        first = event;
        last = GetPoint(4);
        return true;
    }
    if (IsPointSet(0) && event >= GetPoint(0)) {
        first = GetPoint(0);
        last = event;
        return true;
    }
    return false;
}
