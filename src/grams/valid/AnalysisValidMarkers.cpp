// The Analysis Valid gram's values of the viewer's active marker, of the
// interval marker and of the cursor.

#include "grams/valid/AnalysisValidGram.h"
#include "params/Gram.h"
#include "params/TraceSelectors.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/ValueConversions.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/IMarker.h"
#include "trace/markers/IntervalAnalysisMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"

#include <algorithm>

using namespace lumidoc::values;

namespace {

// Serves two roles: the index of GetDecibelValue that reads the start of the left line, and the
// first of the two marker point kinds that bound the range for the peak and the line fit.
constexpr int32_t kAnalysisMarkersFirstKind = 0;
constexpr int32_t kAnalysisMarkersLeftEnd = 3;
constexpr int32_t kAnalysisMarkersRightEnd = 5;
// Stands in for a negative column, so GetTraceEndColumn never hands a negative value to its
// caller.
constexpr int32_t kAnalysisMarkersNoColumnEnd = 650;
// FitLine works on raw samples in thousandths of a dB; dividing by this gives the dB that
// ToMilliRounded takes.
constexpr double kAnalysisMarkersLevelPerDb = 1000.0;

IWaveformViewer* AnalysisMarkersViewer(const CGram* owner)
{
    return owner != nullptr ? owner->GetCurrentWaveformViewer() : nullptr;
}

// The result is null without an owner, a viewer or a marker, so code that dereferences it must
// check it first.
IMarker* AnalysisMarkersActive(const CGram* owner)
{
    const IWaveformViewer* viewer = AnalysisMarkersViewer(owner);
    return viewer != nullptr ? viewer->GetMarker() : nullptr;
}

// The viewer of the selected trace while one is selected, else the viewer in use.
IWaveformViewer* AnalysisMarkersSelectedViewer(const CGram* owner)
{
    if (owner == nullptr) {
        return nullptr;
    }
    // TraceOverride is read once into a local, so the test and the lookup work on the same trace
    // number.
    const int32_t selected = TraceOverride;
    return selected != kNoTraceOverride ? owner->GetWaveformViewerAt(selected) : owner->GetCurrentWaveformViewer();
}

} // namespace

// ---- The active marker ----

int32_t CAnalysisValidGram::GetFreeMarkerLoss()
{
    return GetMarkerLoss(AnalysisMarkersActive(GetOwner()), GetFreeMarkerTechnique());
}

int32_t CAnalysisValidGram::GetFreeMarkerReturnLoss()
{
    return GetMarkerReturnLoss(AnalysisMarkersActive(GetOwner()));
}

int32_t CAnalysisValidGram::GetFreeMarkerReflection()
{
    IMarker* marker = AnalysisMarkersActive(GetOwner());
    bool valid = false;
    // Without a marker, valid keeps its initial false, so the test below also protects the later
    // call through marker.
    const double height = marker != nullptr ? marker->GetPeakHeight(valid) : 0;
    if (!valid) {
        return CAnalysisValidGram::kNoValue;
    }
    const int32_t value = ToMilliRounded(height, LevelDigits());
    // The flag is added on top of the rounded value, so a reader has to take it off to get the
    // height: 14500 over the limit is returned as 1063076 (14500 + 1048576).
    return marker->IsPeakOverLimit() ? value + CAnalysisValidGram::kSaturatedFlag : value;
}

int32_t CAnalysisValidGram::GetFreeMarkerLeftDistance()
{
    return GetMarkerLeftSpan(AnalysisMarkersActive(GetOwner()));
}

// Reads the marker of the selected trace's viewer while a trace is selected, whereas the left
// distance and the right loss read the viewer in use. The technique is the free-marker one in both
// cases.
int32_t CAnalysisValidGram::GetFreeMarkerLeftLoss()
{
    const IWaveformViewer* viewer = AnalysisMarkersSelectedViewer(GetOwner());
    return GetMarkerLeftDrop(viewer != nullptr ? viewer->GetMarker() : nullptr, GetFreeMarkerTechnique());
}

int32_t CAnalysisValidGram::GetFreeMarkerLeftUnitLoss()
{
    // The false argument picks the left fitted line; GetFreeMarkerRightUnitLoss passes true for
    // the right one.
    return GetLineLossPerDistance(AnalysisMarkersActive(GetOwner()), GetFreeMarkerTechnique(), false,
                                  GetGroupIndexInUse());
}

int32_t CAnalysisValidGram::GetFreeMarkerRightDistance()
{
    return GetMarkerRightSpan(AnalysisMarkersActive(GetOwner()));
}

int32_t CAnalysisValidGram::GetFreeMarkerRightLoss()
{
    return GetMarkerRightDrop(AnalysisMarkersActive(GetOwner()), GetFreeMarkerTechnique());
}

int32_t CAnalysisValidGram::GetFreeMarkerRightUnitLoss()
{
    return GetLineLossPerDistance(AnalysisMarkersActive(GetOwner()), GetFreeMarkerTechnique(), true,
                                  GetGroupIndexInUse());
}

int32_t CAnalysisValidGram::GetFreeMarkerPosition(uint16_t kind)
{
    const IMarker* marker = AnalysisMarkersActive(GetOwner());
    // The range test comes before IsMarkerPointSet, so a kind outside the marker's point kinds is
    // never passed to the marker. An unset point gives -1, the no-distance result of this group of
    // getters.
    if (marker == nullptr || kind >= IMarker::kPointKinds || !marker->IsMarkerPointSet(kind)) {
        return -1;
    }
    return GetIndexDistance(kNoTraceOverride, marker->GetMarkerPoint(kind), false);
}

// Index 0 reads the level at the start of the left fitted line, 3 the level at its end and 5 the
// level at the end of the right line. Another index leaves valid false and gives kNoValue, as does
// a line the marker cannot supply.
int32_t CAnalysisValidGram::GetDecibelValue(uint16_t index)
{
    IMarker* marker = AnalysisMarkersActive(GetOwner());
    if (marker == nullptr) {
        return CAnalysisValidGram::kNoValue;
    }
    int32_t startIndex = -1;
    int32_t endIndex = -1;
    double startLevel = 0;
    double endLevel = 0;
    const int32_t technique = GetFreeMarkerTechnique();
    bool valid = false;
    double level = 0;
    if (index == kAnalysisMarkersFirstKind || index == kAnalysisMarkersLeftEnd) {
        // One call fills both ends of the line; the index then decides which level is kept, and
        // the two point indexes go unused.
        valid = marker->GetLeftLine(technique, startIndex, startLevel, endIndex, endLevel);
        level = index == kAnalysisMarkersFirstKind ? startLevel : endLevel;
    } else if (index == kAnalysisMarkersRightEnd) {
        valid = marker->GetRightLine(technique, startIndex, startLevel, endIndex, endLevel);
        level = endLevel;
    }
    return valid ? ToMilliRounded(level, LevelDigits()) : CAnalysisValidGram::kNoValue;
}

namespace {

// The trace points between the active marker's points 0 and 3 (lower to
// upper); false when either is unset or there are no data.
struct AnalysisMarkersRange {
    // Points into the trace's own data, so it is not to be freed here and is of use only while
    // that trace keeps its data.
    const uint16_t* samples = nullptr;
    int32_t lower = -1;
    int32_t upper = -1;
};

// The fields of range may already be filled when the result is false, so a caller must go by the
// result and not by the fields.
bool AnalysisMarkersFindRange(const CGram* owner, AnalysisMarkersRange& range)
{
    IWaveformViewer* viewer = AnalysisMarkersViewer(owner);
    const IMarker* marker = viewer != nullptr ? viewer->GetMarker() : nullptr;
    IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    if (marker == nullptr || trace == nullptr || !marker->IsMarkerPointSet(kAnalysisMarkersFirstKind) ||
        !marker->IsMarkerPointSet(IMarker::kEventPointKind)) {
        return false;
    }
    const int32_t a = marker->GetMarkerPoint(kAnalysisMarkersFirstKind);
    const int32_t b = marker->GetMarkerPoint(IMarker::kEventPointKind);
    // The two points may lie in either order: points at 1200 and 800 give lower 800 and upper
    // 1200.
    range.lower = std::min(a, b);
    range.upper = std::max(a, b);
    range.samples = trace->GetDataPoints();
    // As lower is not above upper, these two tests keep both ends inside the data. With 1000
    // points an upper of 999 passes and 1000 is refused.
    return range.samples != nullptr && range.lower >= 0 && range.upper < trace->GetDataPointCount();
}

} // namespace

// Without a usable range the result is 0 rather than kNoValue, so a caller cannot tell that case
// from a level of 0.
int32_t CAnalysisValidGram::GetDecibelMarkerPeak()
{
    AnalysisMarkersRange range;
    if (!AnalysisMarkersFindRange(GetOwner(), range)) {
        return 0;
    }
    int32_t index = -1;
    int32_t value = 0;
    // The end passed is one below upper, but not below lower: 800 to 1200 passes 800 and 1199,
    // while two points both at 800 pass 800 and 800 instead of a reversed range.
    FindMaxSample(range.samples, range.lower, std::max(range.lower, range.upper - 1), &index, &value);
    return AddRoundingHalf(value, LevelDigits());
}

// The line fitted (event-marker technique) over the active marker's range;
// slope (first) and intercept (second) in dB with display rounding, 0 when
// either point is unset or no line fits.
std::pair<int32_t, int32_t> CAnalysisValidGram::FitActiveMarkerRange()
{
    AnalysisMarkersRange range;
    double slope = 0;
    double intercept = 0;
    // FitLine runs only after the range has been found, since the samples and bounds are not
    // usable before that. Its flag is true when the event-marker technique reads 1; the
    // free-marker technique plays no part here.
    if (!AnalysisMarkersFindRange(GetOwner(), range) ||
        !FitLine(range.samples, GetEventMarkerTechnique() == 1, range.lower, range.upper, &slope, &intercept)) {
        return {0, 0};
    }
    // A fitted intercept of 21500 becomes 21.5 dB here, and ToMilliRounded brings it back to
    // thousandths with the display digits applied.
    return {ToMilliRounded(slope / kAnalysisMarkersLevelPerDb, LevelDigits()),
            ToMilliRounded(intercept / kAnalysisMarkersLevelPerDb, LevelDigits())};
}

// Each call fits the line anew, as does GetDecibelMarkerIntercept; nothing is kept between the
// two, so a marker moved in between gives values of different lines.
int32_t CAnalysisValidGram::GetDecibelMarkerSlope()
{
    return FitActiveMarkerRange().first;
}

int32_t CAnalysisValidGram::GetDecibelMarkerIntercept()
{
    return FitActiveMarkerRange().second;
}

// Takes the technique from the caller, where GetFreeMarkerLeftLoss uses the free-marker setting,
// and stays with the viewer in use even while a trace is selected.
int32_t CAnalysisValidGram::GetActiveMarkerLeftDrop(int32_t technique)
{
    return GetMarkerLeftDrop(AnalysisMarkersActive(GetOwner()), technique);
}

int32_t CAnalysisValidGram::GetActiveMarkerLoss(int32_t technique)
{
    return GetMarkerLoss(AnalysisMarkersActive(GetOwner()), technique);
}

// ---- The interval marker ----

int32_t CAnalysisValidGram::GetSectionStart()
{
    const CGram* owner = GetOwner();
    const CIntervalAnalysisMarker* interval = owner != nullptr ? owner->GetCurrentIntervalMarker() : nullptr;
    // A missing interval marker and an unset start both end up as a negative index, so one test
    // below covers the two.
    const int32_t start = interval != nullptr ? interval->GetStart() : -1;
    return start < 0 ? -1 : GetIndexDistance(kNoTraceOverride, start, false);
}

int32_t CAnalysisValidGram::GetSectionEnd()
{
    const CGram* owner = GetOwner();
    const CIntervalAnalysisMarker* interval = owner != nullptr ? owner->GetCurrentIntervalMarker() : nullptr;
    const int32_t end = interval != nullptr ? interval->GetEnd() : -1;
    return end < 0 ? -1 : GetIndexDistance(kNoTraceOverride, end, false);
}

int32_t CAnalysisValidGram::GetSectionBaseLevel()
{
    const CGram* owner = GetOwner();
    const CIntervalAnalysisMarker* interval = owner != nullptr ? owner->GetCurrentIntervalMarker() : nullptr;
    const IWaveform* trace = owner != nullptr ? owner->GetCurrentWaveform() : nullptr;
    // HasOrigin is asked before GetOrigin, so the trace is not read at the index of an origin that
    // was never set.
    if (interval == nullptr || trace == nullptr || !interval->HasOrigin()) {
        return CAnalysisValidGram::kNoValue;
    }
    // The sample is returned as stored, without the rounding to display digits that
    // GetCursorDecibel applies.
    return trace->GetDataPoint(interval->GetOrigin());
}

int32_t CAnalysisValidGram::GetSectionDistance()
{
    const CGram* owner = GetOwner();
    const CIntervalAnalysisMarker* interval = owner != nullptr ? owner->GetCurrentIntervalMarker() : nullptr;
    // Both ends must be set before the length is used; one end alone gives -1.
    if (interval == nullptr || interval->GetStart() < 0 || interval->GetEnd() < 0) {
        return -1;
    }
    return GetSpanDistance(kNoTraceOverride, interval->GetLength(), GetGroupIndexInUse());
}

int32_t CAnalysisValidGram::GetSectionLoss()
{
    const CGram* owner = GetOwner();
    CIntervalAnalysisMarker* interval = owner != nullptr ? owner->GetCurrentIntervalMarker() : nullptr;
    bool valid = false;
    const double loss = interval != nullptr ? interval->GetLoss(valid) : 0;
    return valid ? ToMilliRounded(loss, LevelDigits()) : CAnalysisValidGram::kNoValue;
}

int32_t CAnalysisValidGram::GetSectionReturnLoss()
{
    // Like GetFreeMarkerLeftLoss, this follows the selected trace, while the other interval values
    // come from the owner's current interval marker.
    const IWaveformViewer* viewer = AnalysisMarkersSelectedViewer(GetOwner());
    CIntervalAnalysisMarker* interval = viewer != nullptr ? viewer->GetIntervalMarker() : nullptr;
    bool valid = false;
    bool overLimit = false;
    const double returnLoss = interval != nullptr ? interval->GetReturnLoss(valid, overLimit) : 0;
    if (!valid) {
        return CAnalysisValidGram::kNoValue;
    }
    const int32_t value = ToMilliRounded(returnLoss, LevelDigits());
    // Same coding as in GetFreeMarkerReflection: the flag is added to the rounded value and does
    // not replace it.
    return overLimit ? value + CAnalysisValidGram::kSaturatedFlag : value;
}

int32_t CAnalysisValidGram::GetFunction92()
{
    const CGram* owner = GetOwner();
    CIntervalAnalysisMarker* interval = owner != nullptr ? owner->GetCurrentIntervalMarker() : nullptr;
    double loss = 0;
    int32_t length = 0;
    // Loss and length come from one call, so the quotient is built from a matching pair; when the
    // call fails neither is used.
    if (interval == nullptr || !interval->GetLossAndLength(loss, length)) {
        return CAnalysisValidGram::kNoValue;
    }
    return GetLossPerDistance(length, GetGroupIndexInUse(), loss);
}

// ---- The cursor ----

int32_t CAnalysisValidGram::GetCursorDistance()
{
    const int32_t cursor = GetCursorIndex();
    return cursor < 0 ? -1 : GetIndexDistance(kNoTraceOverride, cursor, false);
}

int32_t CAnalysisValidGram::GetFunction4()
{
    const int32_t cursor = GetCursorIndex();
    if (cursor < 0) {
        return -1;
    }
    const CGram* owner = GetOwner();
    const IEventList* list = owner != nullptr ? owner->GetCurrentEventList() : nullptr;
    // The distance counts from the reference only while the current list holds an event. With an
    // empty or missing list the result equals that of GetCursorDistance.
    return GetIndexDistance(kNoTraceOverride, cursor, list != nullptr && list->GetEventCount() > 0);
}

int32_t CAnalysisValidGram::GetCursorDecibel()
{
    const int32_t cursor = GetCursorIndex();
    const CGram* owner = GetOwner();
    const IWaveform* trace = owner != nullptr ? owner->GetCurrentWaveform() : nullptr;
    if (cursor < 0 || trace == nullptr) {
        return CAnalysisValidGram::kNoValue;
    }
    // The trace's level shift counts only in the multi-trace view: a sample of 21000 with a shift
    // of 500 reads 21500 there and 21000 elsewhere. The shift is added before rounding, so the sum
    // is what gets rounded.
    const int32_t level = trace->GetDataPoint(cursor) + (IsMultiTraceView() ? trace->GetLevelShift() : 0);
    return AddRoundingHalf(level, LevelDigits());
}

int32_t CAnalysisValidGram::GetCursorPlainDistance()
{
    const int32_t cursor = GetCursorIndex();
    const CGram* owner = GetOwner();
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    if (cursor < 0 || acquisition == nullptr) {
        return -1;
    }
    // The index is turned into a position with the Acquisition area's offset and sampling
    // interval, not with those of a selected trace. An offset can make the position negative,
    // which is answered with -1.
    const int32_t position = SampleIndexToPosition(acquisition->GetOffset(), acquisition->GetSamplingIntervalValue(), cursor);
    if (position < 0) {
        return -1;
    }
    // Measuring the span from position 0 is what leaves the distance reference out.
    return PositionSpanToDistanceRounded(position, 0, GetGroupIndexInUse(), GetDistanceUnit(), DistanceDigits());
}

int32_t CAnalysisValidGram::GetTraceEndColumn(int32_t trace)
{
    const CGram* owner = GetOwner();
    // A missing owner is given the same -1 as a failed lookup, so both end in the fallback column.
    const int32_t column = owner != nullptr ? owner->GetStepEndColumn(trace) : -1;
    return column < 0 ? kAnalysisMarkersNoColumnEnd : column;
}
