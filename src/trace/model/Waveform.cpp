#include "trace/model/Waveform.h"

#include "trace/markers/IEventList.h"
#include "trace/markers/IMarker.h"
#include "trace/model/ValueRules.h"

#include <algorithm>

namespace {

using value_rules::kMaxInterval;
using value_rules::kMaxRange;
constexpr int32_t kMaxLevelShift = 70000;
constexpr int32_t kClearedLevelLimit = 65535;
constexpr uint16_t kNoStoredValue = 65535;

} // namespace

void CWaveform::Initialise()
{
    offset_ = 0;
    fiberType_ = 0;
    extraValueC_ = 0;
    extraValueA_ = kNoExtraValue;
    extraValueB_ = kNoExtraValue;
    range_ = kDefaultRange;
    wavelength_ = kDefaultWavelength;
    pointCount_ = kDefaultPointCount;
    interval_ = kDefaultInterval;
    pulseWidth_ = kDefaultPulseWidth;
    backscatter_ = kDefaultBackscatter;
    groupIndex_ = kDefaultGroupIndex;
    extraIndex_ = -1;
    Reset();
}

void CWaveform::Reset()
{
    Clear();
}

void CWaveform::Clear()
{
    dateTime_ = 0;
    // Points never written are all zeros already; skip the 512,000-byte fill.
    if (pointsWritten_) {
        points_.fill(0);
        pointsWritten_ = false;
    }
    empty_ = true;
    averageCount_ = 0;
    averagingTime_ = 0;
    averagingTimeTenths_ = 0;
    fileRange_ = 0;
    fileBackscatter_ = 0;
    analysisLevel_ = 0;
    acquisitionMode_ = 0;
    levelLimit_ = kClearedLevelLimit;
    extraIndex_ = -1;
    NotifyListeners();
    extraListCount_ = 0;
    extraList_.fill(0);
    levelShift_ = 0;
    endIndex_ = pointCount_ - 1;
}

void CWaveform::CopyFrom(const IWaveform* source)
{
    if (source == nullptr || source == this) {
        return;
    }
    dateTime_ = source->GetDateTime();
    wavelength_ = source->GetWavelength();
    range_ = source->GetAcquisitionRange();
    fileRange_ = source->GetFileAcquisitionRange();
    pulseWidth_ = source->GetPulseWidth();
    backscatter_ = source->GetBackscatterCoefficient();
    fileBackscatter_ = source->GetFileBackscatterCoefficient();
    groupIndex_ = source->GetGroupIndex();
    fiberType_ = source->GetFiberType();
    pointCount_ = source->GetDataPointCount();
    offset_ = source->GetAcquisitionOffset();
    interval_ = source->GetSamplingInterval();
    std::copy_n(source->GetDataPoints(), points_.size(), points_.begin());
    averageCount_ = source->GetAverageCount();
    averagingTime_ = source->GetAveragingTime();
    averagingTimeTenths_ = source->GetAveragingTimeTenths();
    levelLimit_ = source->GetLevelLimit();
    analysisLevel_ = source->GetAnalysisLevel();
    acquisitionMode_ = source->GetAcquisitionMode();
    empty_ = !source->HasData();
    pointsWritten_ = true;
    extraValueA_ = source->GetExtraValueA();
    extraValueB_ = source->GetExtraValueB();
    extraValueC_ = source->GetExtraValueC();
    extraIndex_ = source->GetExtraIndex();
    extraShortA_ = source->GetExtraShortA();
    extraShortB_ = source->GetExtraShortB();
}

bool CWaveform::SetDateTime(int64_t secondsSince1970)
{
    dateTime_ = secondsSince1970;
    return true;
}

bool CWaveform::SetWavelength(int32_t nm)
{
    if (nm < 1) {
        return false;
    }
    wavelength_ = nm;
    return true;
}

bool CWaveform::SetAcquisitionRange(int32_t range)
{
    if (range < 1 || range > kMaxRange) {
        return false;
    }
    range_ = range;
    return true;
}

bool CWaveform::SetPulseWidth(int32_t ns)
{
    if (ns < 1) {
        return false;
    }
    pulseWidth_ = ns;
    NotifyListeners();
    return true;
}

bool CWaveform::SetBackscatterCoefficient(int32_t milliDb)
{
    backscatter_ = value_rules::ClampBackscatter(milliDb);
    NotifyListeners();
    return true;
}

bool CWaveform::SetGroupIndex(int32_t index)
{
    groupIndex_ = value_rules::ClampGroupIndex(index);
    return true;
}

bool CWaveform::SetFiberType(int32_t code)
{
    fiberType_ = code;
    return true;
}

bool CWaveform::SetDataPointCount(int32_t count)
{
    if (count < 2 || count > TraceDataPointLimit()) {
        return false;
    }
    pointCount_ = count;
    return true;
}

bool CWaveform::SetAcquisitionOffset(int32_t offset)
{
    // A trace copied from another kind of trace may carry an interval of 0;
    // the rule then skips the interval cut.
    return value_rules::FitAcquisitionOffset(offset, interval_, pointCount_, range_, offset_);
}

bool CWaveform::SetSamplingInterval(int32_t interval)
{
    if (interval < 1 || interval > kMaxInterval) {
        return false;
    }
    interval_ = interval;
    return true;
}

bool CWaveform::SetDataPoint(int32_t index, uint16_t value)
{
    if (!IsPointSpan(index, 1)) {
        return false;
    }
    points_[static_cast<size_t>(index)] = value;
    empty_ = false;
    pointsWritten_ = true;
    NotifyListeners();
    return true;
}

int32_t CWaveform::GetDataPoint(int32_t index) const
{
    if (!IsPointSpan(index, 1)) {
        return -1;
    }
    const uint16_t value = points_[static_cast<size_t>(index)];
    return value == kNoStoredValue ? -1 : value;
}

bool CWaveform::SetAverageCount(int32_t count)
{
    if (count < 0) {
        return false;
    }
    averageCount_ = count;
    return true;
}

bool CWaveform::SetAveragingTimeTenths(int32_t tenths)
{
    if (tenths < 0) {
        return false;
    }
    averagingTimeTenths_ = tenths;
    return true;
}

bool CWaveform::SetAveragingTime(int32_t time)
{
    if (time < 0) {
        return false;
    }
    averagingTime_ = time;
    return true;
}

bool CWaveform::SetLevelLimit(int32_t level)
{
    levelLimit_ = std::max(level, 1);
    NotifyListeners();
    return true;
}

bool CWaveform::SetAnalysisLevel(int32_t level)
{
    analysisLevel_ = std::max(level, 0);
    return true;
}

bool CWaveform::SetAcquisitionMode(int32_t code)
{
    acquisitionMode_ = code;
    return true;
}

bool CWaveform::SetDataPoints(int32_t start, int32_t count, const uint16_t* source)
{
    if (source == nullptr || !IsPointSpan(start, count)) {
        return false;
    }
    std::copy_n(source, count, points_.begin() + start);
    empty_ = false;
    pointsWritten_ = true;
    NotifyListeners();
    return true;
}

bool CWaveform::SetDataPointsFromInts(int32_t start, int32_t count, const int32_t* source)
{
    if (source == nullptr || !IsPointSpan(start, count)) {
        return false;
    }
    for (int32_t i = start; i < start + count; ++i) {
        points_[static_cast<size_t>(i)] = static_cast<uint16_t>(source[i]);
    }
    empty_ = false;
    pointsWritten_ = true;
    NotifyListeners();
    return true;
}

bool CWaveform::SetExtraValueA(int32_t value)
{
    extraValueA_ = value;
    return true;
}

bool CWaveform::SetExtraValueB(int32_t value)
{
    extraValueB_ = value;
    return true;
}

bool CWaveform::SetExtraValueC(int32_t value)
{
    extraValueC_ = value;
    return true;
}

bool CWaveform::SetExtraShortA(int32_t value)
{
    extraShortA_ = static_cast<int16_t>(value);
    return true;
}

bool CWaveform::SetExtraShortB(int32_t value)
{
    extraShortB_ = static_cast<int16_t>(value);
    return true;
}

bool CWaveform::SetExtraIndex(int32_t value)
{
    extraIndex_ = value;
    return true;
}

bool CWaveform::SetExtraListCount(int32_t count)
{
    extraListCount_ = count;
    return true;
}

bool CWaveform::SetExtraList(const int32_t* list)
{
    if (list == nullptr) {
        return false;
    }
    std::copy_n(list, extraList_.size(), extraList_.begin());
    return true;
}

bool CWaveform::SetLevelShift(int32_t milliDb)
{
    levelShift_ = std::clamp(milliDb, 0, kMaxLevelShift);
    return true;
}

bool CWaveform::SetEndIndex(int32_t index)
{
    endIndex_ = std::max(std::min(index, pointCount_ - 1), 0);
    return true;
}

bool CWaveform::SaveEndIndex()
{
    savedEndIndex_ = endIndex_;
    return true;
}

bool CWaveform::RestoreEndIndex()
{
    endIndex_ = savedEndIndex_;
    return true;
}

void CWaveform::NotifyListeners()
{
    if (marker_ != nullptr) {
        marker_->Invalidate();
    }
    if (eventList_ != nullptr) {
        eventList_->InvalidateMarkers();
    }
}

bool CWaveform::IsPointSpan(int32_t start, int32_t count)
{
    return start >= 0 && count >= 1 && int64_t{start} + count <= TraceDataPointLimit();
}
