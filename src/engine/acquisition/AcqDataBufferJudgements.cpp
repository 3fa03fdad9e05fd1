// CAcqDataBuffer: the judgements on an acquired trace: whether it shows a
// clear fibre end, which distance range fits the fibre, and where its events
// lie. The last two borrow the trace in use and its event analysis and put
// the viewer back as it was.

#include "engine/acquisition/AcqDataBuffer.h"

#include "analysis/search/AutoSearch.h"
#include "analysis/filters/LinearToLevel.h"
#include "engine/acquisition/AcqDataBufferContext.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/AcquisitionRecord.h"
#include "params/Gram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/values/CodeTables.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/UnitTypes.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/markers/IAutoSearchAdapter.h"
#include "trace/markers/IEventList.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/model/IWaveform.h"
#include "trace/model/SystemInformation.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"

#include <algorithm>
#include <iterator>

namespace {

// A fibre end is clear when its level lies this far above the noise level.
constexpr int32_t kShortWavelengthEndMargin = 6000; // 850 and 1300 nm
constexpr int32_t kEndMargin = 4000;
// Metres of a point: index x sampling interval / kMetresDivisor.
constexpr int64_t kMetresDivisor = 500;
// The viewer that keeps a copy of the viewer in use during an analysis.
constexpr int32_t kBackupViewer = 4;
// The condition record's measurement mode that makes the search read the
// attenuation.
constexpr int32_t kAttenuationSearchMode = 1;
constexpr int32_t kAveragedAcquisition = 1;

// Distance ranges (hundreds of metres) by the fibre end's distance in metres;
// the analysis row has no step at 40 km.
struct RangeStep {
    int64_t metres;
    uint16_t endSearchRange;
    uint16_t analysisRange;
};
// The steps must ascend, because the first one that reaches the distance wins. A fibre of 25000 m
// gets 400 from the end search and 500 from the analysis.
constexpr RangeStep kRangeSteps[] = {
    {160, 2, 2},       {400, 5, 5},       {800, 10, 10},     {1600, 20, 20},
    {4000, 50, 50},    {8000, 100, 100},  {16000, 200, 200}, {24000, 300, 300},
    {32000, 400, 500}, {40000, 500, 500}, {80000, 1000, 1000},
};
constexpr uint16_t kLongestProposal = 2000;

uint16_t ProposedRange(int64_t metres, CAcqDataBuffer::RangeLadder ladder)
{
    for (const RangeStep& step : kRangeSteps) {
        if (metres <= step.metres) {
            return ladder == CAcqDataBuffer::RangeLadder::EndSearch ? step.endSearchRange : step.analysisRange;
        }
    }
    return kLongestProposal;
}

// Ranges are compared by the distance behind the code, not by the code's own number.
int32_t RangeOrder(uint16_t code) { return lumidoc::values::DistanceRangeCodeToDistance(code); }

} // namespace

// Builds an unfiltered trace, searches its end and compares the level there with the noise level,
// which is the noise maximum measured over the noise median. In total mode this overwrites
// finalTrace_, in division mode the trace of division 0.
int32_t CAcqDataBuffer::CheckFiberEnd(bool divisionMode)
{
    endSearch_.Reset();
    const uint16_t* levels = nullptr;
    int32_t count = 0;
    int32_t noiseLevel = 0;
    if (divisionMode) {
        // The result can be ignored, because the unfiltered path succeeds for a valid division.
        ConvertDivision(0, false, false, 0, 0, 0, false);
        const AcqDivisionRecord& zero = divisions_.front();
        noiseLevel = LinearToLevel(zero.noiseMaximum, zero.noiseMedian, ShotCountOffset(zero.shotCount),
                                   zero.levelOffset);
        levels = zero.trace.data();
        count = zero.pointCount;
        endSearch_.SetAttenuation(zero.gainOffset);
    } else {
        if (!BuildTotalTrace(false, false)) {
            return kTotalTraceNotBuilt;
        }
        noiseLevel = LinearToLevel(totalNoiseMaximum_, totalNoiseMedian_, ShotCountOffset(totalShotCount_),
                                   totalLevelOffset_);
        levels = finalTrace_.data();
        count = tracePointCount_;
        endSearch_.SetAttenuation(attenuation_);
    }
    endSearch_.SetData(levels);
    endSearch_.SetPointCount(count);
    endSearch_.SetWavelength(wavelength_);
    endSearch_.SetPulseWidth(pulseWidth_);
    endSearch_.SetSamplingInterval(samplingInterval_);
    if (!endSearch_.Search()) {
        return kEndSearchFailed;
    }
    const int32_t end = endSearch_.GetEndPoint();
    // This also guards the array access below. An end at index 0 or outside the trace counts as
    // unclear, not as a failed search.
    if (end <= 0 || end >= count) {
        return kFiberEndUnclear;
    }
    const int32_t level = levels[end];
    const int32_t margin = wavelength_ == 850 || wavelength_ == 1300 ? kShortWavelengthEndMargin : kEndMargin;
    // With noise at 5000 and the end at 9500 the distance is 4500: clear at 1550 nm, where 4000 is
    // needed, but unclear at 1300 nm, where 6000 is. The distance must exceed the margin, not just
    // equal it.
    return level >= noiseLevel && level - noiseLevel > margin ? kFiberEndClear : kFiberEndUnclear;
}

// Turns an end point into a range between minimum and maximum. If the proposal lies above the
// maximum and limitToMaximum is set, it is refused and range keeps the caller's value; otherwise
// it is cut to the maximum.
void CAcqDataBuffer::ApplyRangeProposal(int32_t endPoint, RangeLadder ladder, uint16_t minimum, uint16_t maximum,
                                        bool limitToMaximum, uint8_t& accepted, uint16_t& range) const
{
    // Point 2500 at interval 4000 gives 10000000 / 500 = 20000 m, and so a proposal of 300. The
    // product is formed in 64 bits.
    const int64_t metres = static_cast<int64_t>(endPoint) * samplingInterval_ / kMetresDivisor;
    const uint16_t proposal = ProposedRange(metres, ladder);
    const bool aboveMaximum = RangeOrder(proposal) > RangeOrder(maximum);
    if (limitToMaximum && aboveMaximum) {
        accepted = 0;
        return;
    }
    accepted = 1;
    range = aboveMaximum ? maximum : RangeOrder(proposal) < RangeOrder(minimum) ? minimum : proposal;
}

// Searches the levels that the last build left in finalTrace_, so a build has to come first. A
// result of 0 means that the search failed and leaves both out values untouched; 1 means that
// accepted was decided, possibly as 0.
int32_t CAcqDataBuffer::ProposeRangeByEndSearch(uint16_t minimum, uint16_t maximum, bool limitToMaximum,
                                                uint8_t& accepted, uint16_t& range)
{
    endSearch_.Reset();
    endSearch_.SetData(finalTrace_.data());
    endSearch_.SetPointCount(tracePointCount_);
    endSearch_.SetWavelength(wavelength_);
    endSearch_.SetPulseWidth(pulseWidth_);
    endSearch_.SetSamplingInterval(samplingInterval_);
    endSearch_.SetAttenuation(attenuation_);
    if (!endSearch_.Search()) {
        return 0;
    }
    ApplyRangeProposal(endSearch_.GetEndPoint(), RangeLadder::EndSearch, minimum, maximum, limitToMaximum, accepted,
                       range);
    return 1;
}

// Overwrites the trace in use with the final trace and its conditions. It uses the record without
// checks and destroys what the user was viewing, so PrepareAnalysis must have tested the pointers
// and made the backup first.
void CAcqDataBuffer::FillTraceInUse(bool withRange, uint16_t rangeCode)
{
    IWaveform& trace = *record_->GetWaveform();
    IWaveformViewer& viewer = *record_->GetWaveformViewer();
    trace.SetWavelength(wavelength_);
    if (withRange) {
        trace.SetAcquisitionRange(lumidoc::values::DistanceRangeCodeToDistance(rangeCode));
    }
    trace.SetPulseWidth(pulseWidth_);
    if (CAcquisitionParameter* conditions = viewer.GetAcquisitionParameter()) {
        conditions->SetSearchValue(attenuation_);
        conditions->SetMeasurementMode(kAttenuationSearchMode);
    }
    trace.SetSamplingInterval(samplingInterval_);
    trace.SetDataPoints(0, tracePointCount_, finalTrace_.data());
    trace.SetDataPointCount(tracePointCount_);
    trace.SetAverageCount(totalShotCount_);
    // Without a context the time, the level limit and the noise values of the trace keep their
    // earlier contents.
    if (context_ != nullptr) {
        trace.SetAveragingTime(context_->GetElapsedSeconds());
        trace.SetLevelLimit(context_->GetLevelLimit());
        trace.SetAnalysisLevel(context_->GetNoiseLevel());
    }
    trace.SetAcquisitionMode(kAveragedAcquisition);
    if (context_ != nullptr) {
        trace.SetExtraValueC(context_->GetNoiseWidth());
    }
}

// The name is kept in a member, so the pointer given away stays valid after this call, unlike the
// local text. If the viewer has system information, the adapter gets the identifier read back from
// there.
void CAcqDataBuffer::HandModuleName()
{
    char text[lumidoc::messages::kMessageTextSize] = {};
    lumidoc::values::GetIdNameText(UnitType(), text);
    lumidoc::values::CopyStringBounded(moduleString_.data(), text, moduleString_.size());
    IAutoSearchAdapter& adapter = *record_->GetAutoSearchAdapter();
    CSystemInformation* information = record_->GetWaveformViewer()->GetSystemInformation();
    if (information == nullptr) {
        adapter.SetUnitCode(moduleString_.data());
        return;
    }
    information->SetOpticalModuleId(moduleString_.data());
    adapter.SetUnitCode(information->GetOpticalModuleId());
}

// Sets up the event analysis on the final trace. After a true result the caller must call
// RestoreViewer, on failure of the search too; after false the view is either untouched or already
// restored.
bool CAcqDataBuffer::PrepareAnalysis(bool withRange, uint16_t rangeCode)
{
    if (record_ == nullptr || record_->GetAutoSearch() == nullptr || record_->GetWaveform() == nullptr ||
        record_->GetAutoSearchAdapter() == nullptr || record_->GetWaveformViewer() == nullptr ||
        record_->GetNormalWaveformManager() == nullptr) {
        return false;
    }
    IWaveformViewer* backup = record_->GetNormalWaveformManager()->GetViewer(kBackupViewer);
    if (backup == nullptr) {
        return false;
    }
    // The copy has to be made before FillTraceInUse changes the trace in use, or there would be
    // nothing to go back to.
    backup->CopyFrom(record_->GetWaveformViewer(), true);
    FillTraceInUse(withRange, rangeCode);
    IAutoSearchAdapter& adapter = *record_->GetAutoSearchAdapter();
    if (!adapter.SetFirstEndOfFiberThreshold(searchLevel_)) {
        // The trace in use was filled already: give the user back the view.
        RestoreViewer();
        return false;
    }
    adapter.SetSearchEngine(record_->GetAutoSearch());
    HandModuleName();
    return true;
}

// Relies on the pointer checks and the backup made by PrepareAnalysis and must not be called
// without them.
void CAcqDataBuffer::RestoreViewer()
{
    IWaveformViewer& viewer = *record_->GetWaveformViewer();
    const int32_t zoomSpan = viewer.GetZoomSpan();
    const int32_t startPoint = viewer.GetStartPoint();
    const int32_t levelScale = viewer.GetLevelScale();
    const int32_t levelPosition = viewer.GetLevelPosition();
    if (fileContainer_ != nullptr) {
        IEventList* events = fileContainer_->GetCurrentEventList();
        CAnalysisBaseGram* analysis = fileContainer_->GetAnalysisGram();
        if (events != nullptr && analysis != nullptr) {
            // The index counts from 0, so a list of 5 events selects 4, the last one.
            analysis->SetCurrentEventIndex(events->GetEventCount() - 1);
        }
    }
    viewer.SetStartPoint(startPoint);
    viewer.SetLevelScale(levelScale);
    viewer.SetLevelPosition(levelPosition);
    viewer.SetZoomSpan(zoomSpan);
    viewer.CopyFrom(record_->GetNormalWaveformManager()->GetViewer(kBackupViewer), true);
}

// Uses the event analysis instead of the end search and the matching column of the range table. It
// returns 0 only if the analysis could not be prepared.
int32_t CAcqDataBuffer::ProposeRangeByAnalysis(uint16_t minimum, uint16_t maximum, bool limitToMaximum,
                                               uint8_t& accepted, uint16_t& range)
{
    if (!PrepareAnalysis(false, 0)) {
        return 0;
    }
    IAutoSearchAdapter& adapter = *record_->GetAutoSearchAdapter();
    // The end is read before the viewer is restored. A failed search counts as end point 0, which
    // yields the shortest range, raised to the minimum where needed.
    const int32_t endPoint = adapter.RunExtremaSearch() ? adapter.GetFiberEndIndex() : 0;
    RestoreViewer();
    ApplyRangeProposal(endPoint, RangeLadder::Analysis, minimum, maximum, limitToMaximum, accepted, range);
    return 1;
}

// True means that the analysis was prepared, not that events were found: if the search fails,
// count and both arrays stay as the caller set them. The arrays need room for one entry fewer than
// autoSearchEventMarkers_ holds.
bool CAcqDataBuffer::FindEventPositions(uint16_t rangeCode, int32_t& count, int32_t* positions, int32_t* levels)
{
    if (!PrepareAnalysis(true, rangeCode)) {
        return false;
    }
    IAutoSearchAdapter& adapter = *record_->GetAutoSearchAdapter();
    if (adapter.RunEventSearch()) {
        numberOfAutoSearchEvents_ = 0;
        adapter.CollectEvents(autoSearchEventMarkers_.data(), numberOfAutoSearchEvents_);
        // The reported number is held within the marker array before it is used as a loop limit.
        // With 5 events found, 4 are handed over.
        const int32_t found = std::clamp(numberOfAutoSearchEvents_, 0, static_cast<int32_t>(std::size(autoSearchEventMarkers_)));
        // The last event is the fibre end.
        count = std::max(found - 1, 0);
        for (int32_t i = 0; i < count; ++i) {
            const int32_t position = autoSearchEventMarkers_[static_cast<size_t>(i)].GetEventStart();
            positions[i] = position;
            // An event outside the trace is still reported with its position, but with level 0, so
            // finalTrace_ is not read out of range.
            levels[i] = position >= 0 && position < tracePointCount_ ? finalTrace_[static_cast<size_t>(position)] : 0;
        }
    }
    RestoreViewer();
    return true;
}
