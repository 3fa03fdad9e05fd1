#include "analysis/adapter/AutoSearchAdapter.h"

#include "analysis/search/SearchLevelScale.h"
#include "platform/values/MeasurementMath.h"
#include "trace/markers/AdapterSplitterLimit.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/markers/TraceLine.h"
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

// A loss counts only at this many times the uncertainty its two lines leave
// at the event: the samples' noise is taken as independent, while the
// backscatter's noise runs together over a pulse of several samples, so a
// step of noise can reach several times that uncertainty.
constexpr double kLeastLossOverNoise = 8.0;

// Candidates while the adapter chooses among them: the events up to the
// fibre end, and which of them stay.
using CandidateList = std::array<CAutoSearchEventMarker, IAutoSearchAdapter::kMaxCollectedEvents>;
using KeptList = std::array<bool, IAutoSearchAdapter::kMaxCollectedEvents>;

// The next candidate after i that stays, size when none.
int32_t NextKept(const KeptList& kept, int32_t i, int32_t size)
{
    for (int32_t k = i + 1; k < size; ++k) {
        if (kept[static_cast<size_t>(k)]) {
            return k;
        }
    }
    return size;
}

// The previous candidate before i that stays, -1 when none.
int32_t PreviousKept(const KeptList& kept, int32_t i)
{
    for (int32_t k = i - 1; k >= 0; --k) {
        if (kept[static_cast<size_t>(k)]) {
            return k;
        }
    }
    return -1;
}

// A dropped candidate is fibre between its neighbours: a staying candidate
// whose neighbour was dropped has its line run over it, as the search would
// have linked it without the dropped one. The left line then starts at the
// event end of the staying candidate before it (where the first candidate
// started when none stays), the right line ends at the start of the next
// staying candidate beyond its own end (the fibre end's, candidate endAt,
// when none). Lines between two staying neighbours stay as the search set
// them, and so do the left line of a reflection without a section before it
// and the fibre end's right line.
void LinkKeptCandidates(CandidateList& list, const KeptList& kept, int32_t endAt, int32_t firstStart)
{
    const auto at = [&list](int32_t i) -> CAutoSearchEventMarker& { return list[static_cast<size_t>(i)]; };
    for (int32_t i = 0; i <= endAt; ++i) {
        if (!kept[static_cast<size_t>(i)]) {
            continue;
        }
        CAutoSearchEventMarker& event = at(i);
        const int32_t previous = PreviousKept(kept, i);
        if (previous != i - 1 && event.GetKind() != CAutoSearchEventMarker::kReflectiveWithoutSection) {
            event.SetLeftLineStart(previous >= 0 ? at(previous).GetEventEnd() : firstStart);
        }
        int32_t next = NextKept(kept, i, endAt + 1);
        if (i == endAt || next == i + 1) {
            continue;
        }
        while (next < endAt && at(next).GetEventStart() <= event.GetEventEnd()) {
            next = NextKept(kept, next, endAt + 1);
        }
        event.SetRightLineEnd(at(std::min(next, endAt)).GetEventStart());
    }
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

double CAutoSearchAdapter::LossNoise(IMarker& work) const
{
    const int32_t at = work.GetEventPoint();
    double variance = 0;
    double noise = 0;
    for (const bool left : {true, false}) {
        int32_t startIndex = 0;
        int32_t endIndex = 0;
        double startLevel = 0;
        double endLevel = 0;
        const bool fitted = left ? work.GetLeftLine(method_, startIndex, startLevel, endIndex, endLevel)
                                 : work.GetRightLine(method_, startIndex, startLevel, endIndex, endLevel);
        if (!fitted) {
            return 0;
        }
        const int32_t first = left ? work.GetLeftLineStart() : work.GetRightLineStart();
        const int32_t last = left ? work.GetLeftLineEnd() : work.GetRightLineEnd();
        const double scatter = TraceLine::Through(startIndex, startLevel, endIndex, endLevel).Scatter(trace_, first, last);
        if (scatter < 0) {
            return 0;
        }
        variance += TraceLine::LevelVariance(scatter, first, last, at);
        noise = std::max(noise, scatter);
    }
    // Over long lines the uncertainty at the event gets small, while the
    // backscatter wanders about its line by its noise: a step smaller than
    // that noise is none the trace shows.
    return std::max(kLeastLossOverNoise * std::sqrt(variance), noise);
}

double CAutoSearchAdapter::ThresholdStrength(IMarker& work, double loss, bool lossValid)
{
    // A loss passes at the splice threshold and clear of the lines' noise.
    const double lossNeeded = std::max(spliceLoss_ / 1000.0, LossNoise(work));
    const double lossStrength = !lossValid ? 0 : lossNeeded > 0 ? std::fabs(loss) / lossNeeded : kPasses;
    if (work.ClassifyEvent(method_, 0) != kReflectiveType) {
        return spliceLoss_ == 0 ? kPasses : lossStrength;
    }
    if (returnLoss_ == 0 || spliceLoss_ == 0 || lossStrength >= 1) {
        return kPasses;
    }
    bool reflectanceValid = false;
    const double reflectance = work.GetReflectance(reflectanceValid);
    return reflectanceValid && reflectance <= returnLoss_ / 1000.0 ? kPasses : lossStrength;
}

void CAutoSearchAdapter::CollectEvents(CAutoSearchEventMarker* destination, int32_t& count)
{
    count = 0;
    // Without a trace no event can be measured.
    if (destination == nullptr || !resultsValid_ || trace_ == nullptr) {
        return;
    }
    // The candidates from the launch on, up to the first fibre-end kind or
    // the last one.
    const int32_t launchEnd = LaunchEnd();
    CandidateList list{};
    int32_t size = 0;
    for (int32_t i = launchEnd >= 0 ? 1 : 0; i < collectedCount_; ++i) {
        const CAutoSearchEventMarker& event = collected_[static_cast<size_t>(i)];
        list[static_cast<size_t>(size++)].CopyPositionsFrom(event);
        if (IsFiberEndKind(event.GetKind())) {
            break;
        }
    }
    if (size == 0) {
        return;
    }
    // A reflection without a fibre section before it belongs to the
    // measurement of the event before it.
    for (int32_t i = 0; i + 1 < size; ++i) {
        CAutoSearchEventMarker& event = list[static_cast<size_t>(i)];
        const CAutoSearchEventMarker& next = list[static_cast<size_t>(i + 1)];
        if (next.GetKind() == CAutoSearchEventMarker::kReflectiveWithoutSection) {
            event.SetEventEnd(next.GetEventEnd());
            event.SetRightLineEnd(next.GetRightLineEnd());
        }
    }
    // The fibre is measured from the launch's end on.
    for (int32_t i = 0; i + 1 < size; ++i) {
        CAutoSearchEventMarker& event = list[static_cast<size_t>(i)];
        event.SetLeftLineStart(std::max(event.GetLeftLineStart(), launchEnd));
    }
    const int32_t firstStart = list[0].GetLeftLineStart();

    // Each round measures every staying candidate between its staying
    // neighbours and drops the one that falls furthest short of the
    // thresholds, until all that stay pass; an event whose loss reaches the
    // end-of-fibre threshold far enough from the start ends the fibre there.
    CStandardEventMarker work;
    work.Initialise();
    work.AttachWaveform(trace_);
    const int64_t distanceStep = trace_->GetSamplingInterval() / 5;
    KeptList kept{};
    std::fill_n(kept.begin(), size, true);
    int32_t endAt = size - 1;
    for (;;) {
        LinkKeptCandidates(list, kept, endAt, firstStart);
        int32_t weakest = -1;
        double weakestStrength = kPasses;
        int32_t fiberEndAt = -1;
        for (int32_t i = 0; i < endAt; ++i) {
            const CAutoSearchEventMarker& event = list[static_cast<size_t>(i)];
            if (!kept[static_cast<size_t>(i)] || event.GetKind() == CAutoSearchEventMarker::kReflectiveWithoutSection) {
                continue;
            }
            work.Initialise();
            work.SetEditChecking(false);
            work.SetMarkerPoint(0, event.GetLeftLineStart());
            work.SetMarkerPoint(3, event.GetEventStart());
            work.SetMarkerPoint(4, event.GetEventEnd());
            work.SetMarkerPoint(5, event.GetRightLineEnd());
            work.SetApproximationMethod(method_, true);
            bool lossValid = false;
            const double loss = work.GetEventLoss(method_, lossValid);
            if (lossValid && distanceStep * event.GetEventStart() > 1000 && loss >= GetEndOfFiberThreshold() / 1000.0) {
                fiberEndAt = i;
                break;
            }
            const double strength = ThresholdStrength(work, loss, lossValid);
            if (strength < 1 && strength < weakestStrength) {
                weakest = i;
                weakestStrength = strength;
            }
        }
        if (fiberEndAt >= 0) {
            // The fibre ends here: the candidates behind it are no events of
            // it, and those before it are measured again without them.
            endAt = fiberEndAt;
            const bool followed = list[static_cast<size_t>(endAt + 1)].GetKind() ==
                                  CAutoSearchEventMarker::kReflectiveWithoutSection;
            size = endAt + (followed ? 2 : 1);
            for (int32_t i = endAt; i < size; ++i) {
                CAutoSearchEventMarker& end = list[static_cast<size_t>(i)];
                kept[static_cast<size_t>(i)] = true;
                end.SetRightLineEnd(end.GetEventEnd());
            }
            if (!followed) {
                list[static_cast<size_t>(endAt)].SetKind(CAutoSearchEventMarker::kFiberEnd);
            }
            continue;
        }
        if (weakest < 0) {
            break;
        }
        kept[static_cast<size_t>(weakest)] = false;
    }
    for (int32_t i = 0; i < size; ++i) {
        if (kept[static_cast<size_t>(i)]) {
            destination[count++].CopyPositionsFrom(list[static_cast<size_t>(i)]);
        }
    }
}
