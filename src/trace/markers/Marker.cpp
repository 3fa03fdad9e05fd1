#include "trace/markers/Marker.h"

#include "platform/values/MeasurementMath.h"
#include "platform/values/ReturnLoss.h"
#include "trace/model/IWaveform.h"

#include <algorithm>
#include <cmath>

namespace values = lumidoc::values;

namespace {

constexpr int32_t kLowestSplitterLimit = 1000;
// The smallest peak height (dB) that counts as a reflection. The height is a
// difference of dB values built from thousandths, so a peak of exactly 100
// thousandths may come out a rounding error short of 0.1; the tolerance keeps
// such a peak valid.
constexpr double kMinPeakHeight = 0.1;
constexpr double kHeightTolerance = 1e-9;
// A peak is a reflection only where it stands this many times the
// backscatter's noise (its standard deviation about the fitted lines) above
// the lines on both sides of it: the highest of the hundreds of points of an
// event's range lies up to about three deviations above the line by noise
// alone.
constexpr double kReflectionOverNoise = 5.0;

using values::FromThousandths;

} // namespace

void CMarker::Initialise()
{
    method_ = kLeastSquares;
    ResetPoints();
}

void CMarker::Refresh()
{
    editChecking_ = true;
    Invalidate();
}

void CMarker::ResetApproximationMethod()
{
    method_ = kLeastSquares;
    Refresh();
}

void CMarker::CopyFrom(const IMarker* source)
{
    const auto* marker = dynamic_cast<const CMarker*>(source);
    if (marker == nullptr || marker == this) {
        return;
    }
    placementMode_ = marker->placementMode_;
    editChecking_ = marker->editChecking_;
    method_ = marker->method_;
    eventType_ = marker->eventType_;
    ClearComputedValues();
    if (marker->values_.stored) {
        SetStoredValues(marker->values_.storedLoss, marker->values_.storedReflectance,
                        marker->values_.storedOverLimit);
    }
}

void CMarker::Invalidate()
{
    eventType_ = 0;
    ClearComputedValues();
}

void CMarker::ClearComputedValues()
{
    values_ = ComputedValues{};
}

bool CMarker::SetEditChecking(bool on)
{
    editChecking_ = on;
    return true;
}

bool CMarker::SetApproximationMethod(int32_t method, bool invalidate)
{
    method_ = method;
    if (invalidate) {
        Invalidate();
    }
    return true;
}

int32_t CMarker::GetPeakIndex()
{
    EnsureComputed();
    return values_.peakIndex;
}

double CMarker::GetEventLoss(int32_t method, bool& valid)
{
    UseMethod(method);
    if (values_.storedLoss.kind != StoredValue::kComputed) {
        valid = values_.storedLoss.kind == StoredValue::kGiven;
        return valid ? values_.storedLoss.value : 0;
    }
    EnsureLoss(method);
    if (CarriesNoLoss(eventType_)) {
        valid = true;
        return 0;
    }
    valid = values_.lossValid;
    return values_.loss;
}

bool CMarker::IsPeakOverLimit()
{
    if (HasNoOwnPeak()) {
        return false;
    }
    if (values_.storedOverLimit.kind == StoredValue::kGiven) {
        return values_.storedOverLimit.value != 0;
    }
    EnsureComputed();
    return values_.overLimit;
}

double CMarker::GetPeakHeight(bool& valid)
{
    valid = false;
    if (HasNoOwnPeak()) {
        return 0;
    }
    EnsureComputed();
    valid = values_.peakHeightValid && values_.reflectanceValid;
    return values_.peakHeight;
}

double CMarker::GetReflectance(bool& valid)
{
    valid = false;
    if (HasNoOwnPeak()) {
        return 0;
    }
    if (values_.storedReflectance.kind != StoredValue::kComputed) {
        valid = values_.storedReflectance.kind == StoredValue::kGiven;
        return valid ? values_.storedReflectance.value : 0;
    }
    EnsureComputed();
    valid = values_.reflectanceValid;
    return values_.reflectance;
}

void CMarker::SetStoredValues(StoredValue loss, StoredValue reflectance, StoredValue overLimit)
{
    values_.stored = true;
    values_.storedLoss = loss;
    values_.storedReflectance = reflectance;
    values_.storedOverLimit = overLimit;
}

bool CMarker::GetLeftLineSpan(int32_t method, double& drop, int32_t& points)
{
    return LineSpan(LeftLine(method), drop, points);
}

bool CMarker::GetRightLineSpan(int32_t method, double& drop, int32_t& points)
{
    return LineSpan(RightLine(method), drop, points);
}

bool CMarker::GetLeftLine(int32_t method, int32_t& startIndex, double& startLevel, int32_t& endIndex,
                          double& endLevel)
{
    return LineEnds(LeftLine(method), startIndex, startLevel, endIndex, endLevel);
}

bool CMarker::GetRightLine(int32_t method, int32_t& startIndex, double& startLevel, int32_t& endIndex,
                           double& endLevel)
{
    return LineEnds(RightLine(method), startIndex, startLevel, endIndex, endLevel);
}

int32_t CMarker::GetLeftRange(bool& valid)
{
    return RangeLength(GetLeftRangeStart(), GetLeftRangeEnd(), valid);
}

int32_t CMarker::GetRightRange(bool& valid)
{
    return RangeLength(GetRightRangeStart(), GetRightRangeEnd(), valid);
}

double CMarker::GetLeftLineDrop(int32_t method, bool& valid)
{
    return LineDrop(LeftLine(method), valid);
}

double CMarker::GetRightLineDrop(int32_t method, bool& valid)
{
    return LineDrop(RightLine(method), valid);
}

bool CMarker::SetEventType(int32_t type)
{
    if (type > kHighestEventType) {
        return false;
    }
    Invalidate();
    eventType_ = type;
    return true;
}

int32_t CMarker::ClassifyEvent(int32_t method, int32_t splitterLimit)
{
    UseMethod(method);
    if (eventType_ != 0) {
        return eventType_;
    }
    EnsureComputed();
    bool valid = false;
    const double loss = GetEventLoss(method, valid);
    if (splitterLimit >= kLowestSplitterLimit && loss >= FromThousandths(splitterLimit)) {
        eventType_ = kTypeSplitter;
    } else if (values_.peakHeightValid && values_.reflectanceValid) {
        eventType_ = kTypeReflective;
    } else {
        eventType_ = loss >= 0 ? kTypeLoss : kTypeGain;
    }
    return eventType_;
}

bool CMarker::IsLossOverThreshold(int32_t method, int32_t spliceThreshold, int32_t splitterLimit,
                                  int32_t reflectiveThreshold)
{
    bool valid = false;
    const double loss = GetEventLoss(method, valid);
    if (!valid) {
        return false;
    }
    // A splitter is judged by the splitter test only, also when it is
    // classified here for the first time.
    const int32_t type = ClassifyEvent(method, splitterLimit);
    if (type == kTypeSplitter) {
        return false;
    }
    const int32_t threshold = type == kTypeReflective ? reflectiveThreshold : spliceThreshold;
    return std::fabs(loss) >= FromThousandths(threshold);
}

bool CMarker::IsReturnLossAtOrBelow(int32_t /*method*/, int32_t threshold)
{
    if (eventType_ == kTypeLoss || eventType_ == kTypeGain) {
        return false;
    }
    EnsureComputed();
    return values_.reflectanceValid && FromThousandths(threshold) >= values_.reflectance;
}

bool CMarker::IsSplitterLossOverThreshold(int32_t method, int32_t threshold)
{
    bool valid = false;
    const double loss = GetEventLoss(method, valid);
    return valid && eventType_ == kTypeSplitter && std::fabs(loss) >= FromThousandths(threshold);
}

bool CMarker::AttachWaveform(IWaveform* trace)
{
    trace_ = trace;
    return true;
}

double CMarker::GetBaseLevel(bool& valid)
{
    EnsureComputed();
    valid = values_.baseLevelValid;
    return values_.baseLevel;
}

void CMarker::Recompute()
{
    FindPeak();
    CheckPeakLimit();
    ComputeBaseLevel();
    ComputePeakHeight();
    ComputeReflectance();
    values_.computed = true;
}

void CMarker::ComputeEventLoss()
{
    const int32_t at = GetEventPoint();
    // No loss across a reference whose trace settles only at the next event.
    const bool noFibreAfter = referenceRole_ && SettlesOnlyAtNext(GetRightLineStart(), GetRightLineEnd());
    values_.lossValid = at >= 0 && values_.left.valid && values_.right.valid && !noFibreAfter;
    values_.loss = values_.lossValid ? values_.left.line.LevelAt(at) - values_.right.line.LevelAt(at) : 0;
    values_.lossComputed = true;
}

int32_t CMarker::FitLeftLine(int32_t method)
{
    UseMethod(method);
    return FitLine(method, GetLeftLineStart(), GetLeftLineEnd(), GetLeftRangeStart(), GetLeftRangeEnd(),
                   values_.left, values_.leftFitted);
}

int32_t CMarker::FitRightLine(int32_t method)
{
    UseMethod(method);
    return FitLine(method, GetRightLineStart(), GetRightLineEnd(), GetRightRangeStart(), GetRightRangeEnd(),
                   values_.right, values_.rightFitted);
}

void CMarker::FindPeak()
{
    const int32_t first = GetPeakSearchStart();
    const int32_t last = GetPeakSearchEnd();
    const uint16_t* points = PointsThrough(last);
    values_.peakIndex = points != nullptr ? values::FindMaxSampleIndex(points, first, last) : -1;
    values_.peakLevel = values_.peakIndex >= 0 ? points[values_.peakIndex] : -1;
}

void CMarker::CheckPeakLimit()
{
    values_.overLimit = values_.peakIndex >= 0 && trace_ != nullptr && values_.peakLevel >= trace_->GetLevelLimit();
}

void CMarker::ComputePeakHeight()
{
    values_.peakHeightValid = false;
    values_.peakHeight = 0;
    if (values_.peakIndex < 0 || !values_.baseLevelValid) {
        return;
    }
    values_.peakHeight = FromThousandths(values_.peakLevel) - values_.baseLevel;
    values_.peakHeightValid = values_.peakHeight >= kMinPeakHeight - kHeightTolerance && StandsAboveBackscatter();
}

bool CMarker::StandsAboveBackscatter()
{
    // A gain step lifts the highest point of the event's range to the level
    // after it, and on a noisy trace the noise alone reaches 0.1 dB: neither
    // is a reflection. Without a line on either side the height decides.
    double backscatter = 0;
    double noise = 0;
    bool measured = false;
    const auto take = [&](const LineValues& line, int32_t first, int32_t last) {
        const double scatter = line.valid ? line.line.Scatter(trace_, first, last) : -1;
        if (scatter >= 0) {
            const double level = line.line.LevelAt(values_.peakIndex);
            backscatter = measured ? std::max(backscatter, level) : level;
            noise = std::max(noise, scatter);
            measured = true;
        }
    };
    take(LeftLine(method_), GetLeftLineStart(), GetLeftLineEnd());
    take(RightLine(method_), GetRightLineStart(), GetRightLineEnd());
    return !measured || FromThousandths(values_.peakLevel) - backscatter > kReflectionOverNoise * noise;
}

void CMarker::ComputeReflectance()
{
    values_.reflectanceValid = false;
    values_.reflectance = 0;
    if (!values_.peakHeightValid || trace_ == nullptr) {
        return;
    }
    int32_t ok = 0;
    const double reflectance = values::ComputeReflectance(values_.peakHeight, trace_->GetPulseWidth(),
                                                          FromThousandths(trace_->GetBackscatterCoefficient()), &ok);
    if (ok != 0 && reflectance > 0) {
        values_.reflectanceValid = true;
        values_.reflectance = reflectance;
    }
}

const uint16_t* CMarker::PointsThrough(int32_t last) const
{
    return TracePointsThrough(trace_, last);
}

void CMarker::UseMethod(int32_t method)
{
    if (method != method_) {
        Invalidate();
        method_ = method;
    }
}

void CMarker::EnsureComputed()
{
    if (!values_.computed) {
        Recompute();
    }
}

void CMarker::EnsureLoss(int32_t method)
{
    if (!values_.leftFitted) {
        FitLeftLine(method);
    }
    if (!values_.rightFitted) {
        FitRightLine(method);
    }
    if (!values_.lossComputed) {
        ComputeEventLoss();
    }
}

bool CMarker::HasNoOwnPeak() const
{
    return eventType_ == kTypeLoss || eventType_ == kTypeGain || CarriesNoLoss(eventType_);
}

int32_t CMarker::FitLine(int32_t method, int32_t first, int32_t last, int32_t rangeStart, int32_t rangeEnd,
                         LineValues& line, bool& fitted)
{
    fitted = true;
    values_.lossComputed = false;
    const bool inOrder = first >= 0 && first < last && rangeStart >= 0 && rangeStart < rangeEnd &&
                         first >= rangeStart && rangeEnd >= last;
    TraceLine fit;
    if (!inOrder || !fit.Fit(trace_, method, first, last)) {
        line = LineValues{};
        values_.lossValid = false;
        values_.loss = 0;
        return -1;
    }
    line.valid = true;
    line.line = fit;
    line.startIndex = rangeStart;
    line.startLevel = fit.LevelAt(rangeStart);
    line.endIndex = rangeEnd;
    line.endLevel = fit.LevelAt(rangeEnd);
    method_ = method;
    values_.lastFitMethod = method;
    return 1;
}

const CMarker::LineValues& CMarker::LeftLine(int32_t method)
{
    UseMethod(method);
    if (!values_.leftFitted) {
        FitLeftLine(method);
    }
    return values_.left;
}

const CMarker::LineValues& CMarker::RightLine(int32_t method)
{
    UseMethod(method);
    if (!values_.rightFitted) {
        FitRightLine(method);
    }
    return values_.right;
}

bool CMarker::LineSpan(const LineValues& line, double& drop, int32_t& points)
{
    drop = line.valid ? line.startLevel - line.endLevel : 0;
    points = line.valid ? line.endIndex - line.startIndex : 0;
    return line.valid;
}

bool CMarker::LineEnds(const LineValues& line, int32_t& startIndex, double& startLevel, int32_t& endIndex,
                       double& endLevel)
{
    // An invalid line holds -1 in all four.
    startIndex = line.startIndex;
    startLevel = line.startLevel;
    endIndex = line.endIndex;
    endLevel = line.endLevel;
    return line.valid;
}

double CMarker::LineDrop(const LineValues& line, bool& valid)
{
    valid = line.valid;
    return line.valid ? line.startLevel - line.endLevel : 0;
}

int32_t CMarker::RangeLength(int32_t start, int32_t end, bool& valid)
{
    valid = start != -1 && end != -1 && start < end;
    return valid ? end - start : 0;
}
