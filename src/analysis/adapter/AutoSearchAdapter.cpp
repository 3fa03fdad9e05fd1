#include "analysis/adapter/AutoSearchAdapter.h"

#include "analysis/search/SearchLevelScale.h"
#include "platform/values/MeasurementMath.h"
#include "trace/markers/AdapterSplitterLimit.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/model/IWaveform.h"
#include "trace/model/TraceServices.h"
#include "trace/model/ValueRules.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

int32_t ReadAutoSearchAdapterSplitterLimit(const IAutoSearchAdapter* adapter)
{
    return adapter->GetSplitterLossThreshold();
}

// The trace model classifies events with an adapter's splitter threshold (the
// two-trace merge). This unit is linked wherever an adapter exists, so the
// reader is in place before any adapter can be read.
[[maybe_unused]] const bool autoSearchAdapterSplitterReaderInstalled =
    (SetAdapterSplitterLimitReader(&ReadAutoSearchAdapterSplitterLimit), true);

constexpr int32_t kRealTimeAcquisition = 2;
constexpr int32_t kSearchValueMode = 1;
constexpr int32_t kReflectiveType = 1;

bool IsFiberEndKind(int32_t kind)
{
    return kind == CAutoSearchEventMarker::kFiberEnd || kind == CAutoSearchEventMarker::kFiberEndAtLastPoint;
}

// The event with its right line ending at its event end.
void CopyAsFiberEnd(CAutoSearchEventMarker& destination, const CAutoSearchEventMarker& event)
{
    destination.CopyPositionsFrom(event);
    destination.SetRightLineEnd(destination.GetEventEnd());
}

// A loss counts only at this many times the uncertainty its two lines leave
// at the event: the samples' noise is taken as independent, while the
// backscatter's noise runs together over a pulse of several samples, so a
// step of noise can reach several times that uncertainty.
constexpr double kLeastLossOverNoise = 8.0;

// The variance (dB^2) of a fitted line's level at index at, from the scatter
// of the levels first .. last about the line through (startIndex,
// startLevel) and (endIndex, endLevel); -1 without points to tell (or
// outside the count levels).
double LineLevelVariance(std::span<const uint16_t> levels, int32_t first, int32_t last, int32_t startIndex,
                         double startLevel, int32_t endIndex, double endLevel, int32_t at)
{
    const int64_t n = int64_t{last} - first + 1;
    if (first < 0 || n < 3 || last >= std::ssize(levels) || endIndex == startIndex) {
        return -1;
    }
    const double slope = (endLevel - startLevel) / (endIndex - startIndex);
    double squares = 0;
    for (int32_t k = first; k <= last; ++k) {
        const double residual = levels[k] / 1000.0 - (startLevel + slope * (k - startIndex));
        squares += residual * residual;
    }
    const double mean = (first + last) / 2.0;
    const double spread = static_cast<double>(n) * (static_cast<double>(n * n) - 1) / 12.0;
    return squares / static_cast<double>(n - 2) * (1.0 / static_cast<double>(n) + (at - mean) * (at - mean) / spread);
}

} // namespace

void CAutoSearchAdapter::SetDefaults()
{
    spliceLoss_ = kDefaultSpliceLoss;
    returnLoss_ = kDefaultReturnLoss;
    endOfFiber_ = kDefaultEndOfFiber;
    endOfFiberEntry_ = 0;
    splitterLoss_ = kDefaultSplitterLoss;
    ResetThroughTable();
}

void CAutoSearchAdapter::Reset()
{
    engine_ = nullptr;
    unitCode_[0] = '\0';
    method_ = 1;
    collectedCount_ = 0;
    spareIndex_ = -1;
    fiberStartIndex_ = 0;
    resultsValid_ = false;
    fiberEnd_.Reset();
    rawCount_ = 0;
    levelShift_ = 0;
    launchPoint_ = -1;
}

void CAutoSearchAdapter::SetDefaultsAndClearFixedMaximum()
{
    SetDefaults();
    fixedMaximum_ = 0;
}

void CAutoSearchAdapter::CopyFrom(const IAutoSearchAdapter* other)
{
    const auto* source = dynamic_cast<const CAutoSearchAdapter*>(other);
    if (source == nullptr || source == this) {
        return;
    }
    unitCode_ = source->unitCode_;
    method_ = source->method_;
    spliceLoss_ = source->spliceLoss_;
    returnLoss_ = source->returnLoss_;
    endOfFiber_[endOfFiberEntry_] = source->endOfFiber_[source->endOfFiberEntry_];
    collectedCount_ = source->collectedCount_;
    for (size_t i = 0; i < collected_.size(); ++i) {
        collected_[i].CopyPositionsFrom(source->collected_[i]);
    }
    splitterLoss_ = source->splitterLoss_;
    fixedMaximum_ = source->fixedMaximum_;
    spareIndex_ = source->spareIndex_;
    fiberStartIndex_ = source->fiberStartIndex_;
    resultsValid_ = source->resultsValid_;
    fiberEnd_.CopyPositionsFrom(source->fiberEnd_);
    rawCount_ = source->rawCount_;
    levelShift_ = source->levelShift_;
    launchPoint_ = source->launchPoint_;
    for (size_t i = 0; i < raw_.size(); ++i) {
        raw_[i].CopyPositionsFrom(source->raw_[i]);
    }
}

bool CAutoSearchAdapter::SetUnitCode(const char* text)
{
    return lumidoc::values::CopyStringBounded(unitCode_.data(), text, unitCode_.size()) != nullptr;
}

bool CAutoSearchAdapter::SetApproximationMethod(int32_t method)
{
    method_ = method;
    return true;
}

bool CAutoSearchAdapter::SetSpliceLossThreshold(int32_t milliDb)
{
    spliceLoss_ = value_rules::Quantise(milliDb, value_rules::kSearchSplice);
    return true;
}

bool CAutoSearchAdapter::SetReturnLossThreshold(int32_t milliDb)
{
    returnLoss_ = value_rules::Quantise(milliDb, value_rules::kSearchReturnLoss);
    return true;
}

bool CAutoSearchAdapter::SetEndOfFiberThreshold(int32_t milliDb, int32_t entry)
{
    if (!IsEndOfFiberEntry(entry)) {
        return false;
    }
    endOfFiberEntry_ = static_cast<uint16_t>(entry);
    endOfFiber_[endOfFiberEntry_] = value_rules::Quantise(milliDb, value_rules::kSearchEndOfFiber);
    return true;
}

bool CAutoSearchAdapter::SetFirstEndOfFiberThreshold(int32_t milliDb)
{
    return SetEndOfFiberThreshold(milliDb, 0);
}

bool CAutoSearchAdapter::SelectEndOfFiberThreshold(int32_t entry)
{
    if (!IsEndOfFiberEntry(entry)) {
        return false;
    }
    endOfFiberEntry_ = static_cast<uint16_t>(entry);
    return true;
}

int32_t CAutoSearchAdapter::GetEndOfFiberThreshold() const
{
    return fixedMaximum_ != 0 ? kMaxEndOfFiberThreshold : endOfFiber_[endOfFiberEntry_];
}

int32_t CAutoSearchAdapter::GetEndOfFiberEntry(int32_t entry) const
{
    return IsEndOfFiberEntry(entry) ? endOfFiber_[static_cast<size_t>(entry)] : -1;
}

bool CAutoSearchAdapter::SetSplitterLossThreshold(int32_t milliDb)
{
    splitterLoss_ = value_rules::Quantise(milliDb, value_rules::kSearchSplitter);
    return true;
}

bool CAutoSearchAdapter::SetFixedMaximumFlag(int32_t flag)
{
    fixedMaximum_ = static_cast<uint8_t>(flag);
    return true;
}

bool CAutoSearchAdapter::FeedEngine(bool eventSearch)
{
    if (engine_ == nullptr || trace_ == nullptr || parameter_ == nullptr) {
        return false;
    }
    IAutoSearch& engine = *engine_;
    const IWaveform& trace = *trace_;
    const uint16_t* levels = trace.GetDataPoints();
    if (levelShift_ != 0 && levels != nullptr) {
        // The whole point array, as the search may look past the count.
        const auto limit = static_cast<size_t>(TraceDataPointLimit());
        search_level_scale::ShiftLevels(std::span<const uint16_t>(levels, limit), levelShift_, shiftedLevels_);
        levels = shiftedLevels_.data();
    }
    if (!engine.SetUnitCode(unitCode_.data()) || !engine.SetDataPoints(levels) ||
        !engine.SetDataPointCount(trace.GetDataPointCount()) ||
        !engine.SetAcquisitionOffset(trace.GetAcquisitionOffset()) || !engine.SetLaunchIndex(launchPoint_) ||
        !engine.SetWavelength(trace.GetWavelength()) ||
        !engine.SetBackscatterCoefficient(trace.GetBackscatterCoefficient()) ||
        !engine.SetPulseWidth(trace.GetPulseWidth()) || !engine.SetSamplingInterval(10 * trace.GetSamplingInterval()) ||
        !engine.SetAnalysisLevel(trace.GetAnalysisLevel()) || !engine.SetAcquisitionMode(trace.GetAcquisitionMode())) {
        return false;
    }
    const int32_t mode =
        trace.GetAcquisitionMode() == kRealTimeAcquisition ? kSearchValueMode : parameter_->GetMeasurementMode();
    if (!engine.SetAcquisitionParameterMode(mode)) {
        return false;
    }
    if (mode == kSearchValueMode) {
        if (!engine.SetAcquisitionParameterValue(std::max(parameter_->GetSearchValue(), 0))) {
            return false;
        }
    } else {
        if (!engine.SetAcquisitionParameterValue(0)) {
            return false;
        }
        if (eventSearch) {
            const int32_t count = trace.GetExtraListCount();
            if (!engine.SetExtraListCount(count)) {
                return false;
            }
            const int32_t* list = trace.GetExtraList();
            for (int32_t i = 0; i < std::min(count, IAutoSearch::kExtraListSize); ++i) {
                if (!engine.SetExtraListEntry(i, list[i])) {
                    return false;
                }
            }
        }
    }
    engine.SetAverageCount(trace.GetAverageCount());
    engine.SetExtraValueC(trace.GetExtraValueC());
    engine.SetExtraIndex(trace.GetExtraIndex());
    if (eventSearch) {
        engine.SetExtraShortA(trace.GetExtraShortA());
    }
    return engine.SetEndOfFiberThreshold(GetEndOfFiberThreshold());
}

bool CAutoSearchAdapter::TakeFiberEndMarker()
{
    const CAutoSearchEventMarker* end = engine_->GetFiberEndMarker();
    if (end == nullptr || end->GetEventStart() <= 0) {
        return false;
    }
    resultsValid_ = true;
    fiberEnd_.CopyPositionsFrom(*end);
    return true;
}

void CAutoSearchAdapter::TakeFoundEvents()
{
    engine_->CopyFoundEvents(raw_.data(), rawCount_);
    // The engine writes at most one array; never trust a larger count.
    rawCount_ = std::clamp(rawCount_, 0, IAutoSearch::kMaxFoundEvents);
    TakeSearchResults();
}

bool CAutoSearchAdapter::ShowsBackscatter() const
{
    const uint16_t* levels = levelShift_ != 0 ? shiftedLevels_.data() : trace_->GetDataPoints();
    if (levels == nullptr) {
        return true;
    }
    const auto count = static_cast<size_t>(std::clamp(trace_->GetDataPointCount(), 0, TraceDataPointLimit()));
    return search_level_scale::ShowsBackscatter(std::span<const uint16_t>(levels, count));
}

bool CAutoSearchAdapter::RunEventSearch()
{
    // A trace that is all noise has no fibre end to search for.
    if (!FeedEngine(true) || !ShowsBackscatter() || !engine_->SearchEvents()) {
        return false;
    }
    const int32_t start = engine_->GetFiberStartIndex();
    fiberStartIndex_ = start == -1 ? 0 : start;
    if (!TakeFiberEndMarker()) {
        return false;
    }
    TakeFoundEvents();
    // The fibre's losses are measured from where the launch has settled.
    fiberStartIndex_ = std::max(fiberStartIndex_, LaunchEnd());
    return true;
}

bool CAutoSearchAdapter::RunExtremaSearch()
{
    return FeedEngine(false) && engine_->SearchEventsByExtrema() && TakeFiberEndMarker();
}

bool CAutoSearchAdapter::RunLargeEventSearch()
{
    if (!FeedEngine(false) || !engine_->SearchLargeEvents()) {
        return false;
    }
    TakeFoundEvents();
    resultsValid_ = true;
    return true;
}

int32_t CAutoSearchAdapter::LaunchEnd() const
{
    if (collectedCount_ < 2) {
        return -1;
    }
    const CAutoSearchEventMarker& opening = collected_[0];
    const int32_t width = opening.GetEventEnd() - opening.GetEventStart();
    const bool atFiberStart = opening.GetEventStart() - std::max(fiberStartIndex_, 0) <= width;
    return opening.GetKind() == CAutoSearchEventMarker::kReflectiveWithoutSection && atFiberStart
               ? opening.GetEventEnd()
               : -1;
}

void CAutoSearchAdapter::TakeSearchResults()
{
    collectedCount_ = 0;
    for (int32_t i = 0; i < rawCount_; ++i) {
        const CAutoSearchEventMarker& event = raw_[static_cast<size_t>(i)];
        collected_[static_cast<size_t>(collectedCount_++)].CopyPositionsFrom(event);
        if (IsFiberEndKind(event.GetKind())) {
            return;
        }
    }
    collected_[static_cast<size_t>(collectedCount_++)].CopyPositionsFrom(fiberEnd_);
}

bool CAutoSearchAdapter::StandsAboveLineNoise(IMarker& work, double loss) const
{
    const uint16_t* points = trace_->GetDataPoints();
    if (points == nullptr) {
        return true;
    }
    const std::span<const uint16_t> levels(
        points, static_cast<size_t>(std::clamp(trace_->GetDataPointCount(), 0, TraceDataPointLimit())));
    const int32_t at = work.GetEventPoint();
    int32_t startIndex = 0;
    int32_t endIndex = 0;
    double startLevel = 0;
    double endLevel = 0;
    if (!work.GetLeftLine(method_, startIndex, startLevel, endIndex, endLevel)) {
        return true;
    }
    const double left = LineLevelVariance(levels, work.GetLeftLineStart(), work.GetLeftLineEnd(), startIndex,
                                          startLevel, endIndex, endLevel, at);
    if (!work.GetRightLine(method_, startIndex, startLevel, endIndex, endLevel)) {
        return true;
    }
    const double right = LineLevelVariance(levels, work.GetRightLineStart(), work.GetRightLineEnd(), startIndex,
                                           startLevel, endIndex, endLevel, at);
    if (left < 0 || right < 0) {
        return true;
    }
    return std::fabs(loss) >= kLeastLossOverNoise * std::sqrt(left + right);
}

bool CAutoSearchAdapter::PassesThresholds(IMarker& work, double loss, bool lossValid)
{
    const bool lossPasses = lossValid && std::fabs(loss) >= spliceLoss_ / 1000.0 && StandsAboveLineNoise(work, loss);
    if (work.ClassifyEvent(method_, 0) != kReflectiveType) {
        return spliceLoss_ == 0 || lossPasses;
    }
    if (returnLoss_ == 0 || spliceLoss_ == 0 || lossPasses) {
        return true;
    }
    bool reflectanceValid = false;
    const double reflectance = work.GetReflectance(reflectanceValid);
    return reflectanceValid && reflectance <= returnLoss_ / 1000.0;
}

void CAutoSearchAdapter::CollectEvents(CAutoSearchEventMarker* destination, int32_t& count)
{
    count = 0;
    // Without a trace no event can be measured.
    if (destination == nullptr || !resultsValid_ || trace_ == nullptr) {
        return;
    }
    CStandardEventMarker work;
    work.Initialise();
    work.AttachWaveform(trace_);
    const int64_t distanceStep = trace_->GetSamplingInterval() / 5;

    const int32_t launchEnd = LaunchEnd();
    const int32_t first = launchEnd >= 0 ? 1 : 0;
    for (int32_t i = first; i < collectedCount_; ++i) {
        CAutoSearchEventMarker& event = collected_[static_cast<size_t>(i)];
        const int32_t kind = event.GetKind();
        if (i + 1 == collectedCount_ || IsFiberEndKind(kind)) {
            destination[count++].CopyPositionsFrom(event);
            return;
        }
        if (event.GetLeftLineStart() < launchEnd) {
            event.SetLeftLineStart(launchEnd);
        }
        // A reflection without a fibre section before it belongs to this
        // event's measurement.
        const CAutoSearchEventMarker& next = collected_[static_cast<size_t>(i + 1)];
        const bool nextWithoutSection = next.GetKind() == CAutoSearchEventMarker::kReflectiveWithoutSection;
        if (nextWithoutSection) {
            event.SetEventEnd(next.GetEventEnd());
            event.SetRightLineEnd(next.GetRightLineEnd());
        }
        work.Initialise();
        work.SetEditChecking(false);
        work.SetMarkerPoint(0, event.GetLeftLineStart());
        work.SetMarkerPoint(3, event.GetEventStart());
        work.SetMarkerPoint(4, event.GetEventEnd());
        work.SetMarkerPoint(5, event.GetRightLineEnd());
        if (kind == CAutoSearchEventMarker::kReflectiveWithoutSection) {
            destination[count++].CopyPositionsFrom(event);
            continue;
        }
        work.SetApproximationMethod(method_, true);
        bool lossValid = false;
        const double loss = work.GetEventLoss(method_, lossValid);
        if (lossValid && distanceStep * event.GetEventStart() > 1000 &&
            loss >= GetEndOfFiberThreshold() / 1000.0) {
            CopyAsFiberEnd(destination[count++], event);
            if (nextWithoutSection) {
                CopyAsFiberEnd(destination[count++], next);
            } else {
                destination[count - 1].SetKind(CAutoSearchEventMarker::kFiberEnd);
            }
            return;
        }
        if (PassesThresholds(work, loss, lossValid)) {
            destination[count++].CopyPositionsFrom(event);
        }
    }
}
