// The measured values of the Analysis Valid gram's event table: the shared
// conversions of markers, spans and data points into rounded values and
// distances, and the per-event getters (event values, event-marker values).

#include "grams/valid/AnalysisValidGram.h"
#include "grams/valid/EventListViews.h"
#include "params/Gram.h"
#include "params/TraceSelectors.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "platform/values/CodeTables.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/ValueConversions.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/IMarker.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace lumidoc::values;

namespace {

// What SetCurrentEventDistance passes on when no positive group index can be computed.
constexpr int32_t kAnalysisValuesHighestGroupIndex = 179999;
constexpr size_t kAnalysisValuesCommentBuffer = 38; // 37 characters and the terminator
// Point kinds for GetMarkerPoint, next to IMarker::kEventPointKind for the event point itself.
// Kind 0 serves M1, 2 function 119, 4 Y2 and the end of an event's range, 5 M3.
constexpr int32_t kAnalysisValuesStartKind = 0;
constexpr int32_t kAnalysisValuesKind2 = 2;
constexpr int32_t kAnalysisValuesEndKind = 4;
constexpr int32_t kAnalysisValuesKind5 = 5;
// Origin kind of the event losses: the fibre counted from the reference event's point.
constexpr uint16_t kAnalysisValuesOriginFromReferencePoint = 2;
// A distance conversion's raw value per kilometre (ValueConversions).
constexpr double kAnalysisValuesRawPerKm = 1e14;
// Half of the scale below, added before a truncating division so that the result is rounded to the
// nearest: 1467846000 gives (1467846000 + 5000) / 10000 = 146785.1, so 146785.
constexpr double kAnalysisValuesGroupRound = 5000.0;
constexpr double kAnalysisValuesGroupScale = 10000.0;
// Function 45 set: the distance unit's factor per km (km, mi, kft).
constexpr double kAnalysisValuesUnitFactors[] = {1.0, 0.621371192, 3.280839895};

// Accepts null so that an item lookup can be passed straight in; a missing item and an item
// without a marker both come out as null.
CStandardEventMarker* AnalysisValuesMarkerOf(CEventItem* item)
{
    return item != nullptr ? item->GetMarker() : nullptr;
}

CEventItem* AnalysisValuesItem(IEventList* list, int32_t n)
{
    if (list == nullptr) {
        return nullptr;
    }
    // The reference event is kept apart from the numbered events, so its number must not reach
    // GetEvent. Other numbers are passed on without a range check here.
    return n == CAnalysisValidGram::kReferenceEvent ? list->GetReferenceItem() : list->GetEvent(n);
}

bool AnalysisValuesHolds(const IWaveform* trace, int32_t index)
{
    // The valid indexes run from 0 to the point count less 1, so the -1 that callers use for "no
    // point" is refused without a test of its own.
    return trace != nullptr && trace->HasData() && index >= 0 && index < trace->GetDataPointCount();
}

int32_t AnalysisValuesPosition(const IWaveform* trace, int32_t index)
{
    // Positions make points of different traces comparable. The traces have their own offset and
    // sampling interval, so the same index can mean different places on two of them.
    return trace != nullptr ? SampleIndexToPosition(trace->GetAcquisitionOffset(), trace->GetSamplingInterval(), index)
                            : -1;
}

} // namespace

// ---- Settings the conversions read ----

uint16_t CAnalysisValidGram::LevelDigits()
{
    const CGram* owner = GetOwner();
    CDisplayBaseGram* display = owner != nullptr ? owner->GetDisplayGram() : nullptr;
    // Without a display gram, values are still converted, with 0 digits; a missing setting does
    // not turn them into kNoValue.
    return display != nullptr ? display->GetDigitDecibel() : 0;
}

uint16_t CAnalysisValidGram::DistanceDigits()
{
    const CGram* owner = GetOwner();
    CDisplayBaseGram* display = owner != nullptr ? owner->GetDisplayGram() : nullptr;
    return display != nullptr ? display->GetDigitDistance() : 0;
}

// The Acquisition area's group index of the current wavelength, or of the
// selected trace's wavelength while a trace is selected.
int32_t CAnalysisValidGram::GetGroupIndexInUse()
{
    const CGram* owner = GetOwner();
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    // An acquisition gram can only have come from an owner, so owner is used below without another
    // test.
    if (acquisition == nullptr) {
        return 0;
    }
    const int32_t selected = TraceOverride;
    if (selected != kNoTraceOverride) {
        const IWaveform* trace = owner->GetWaveformAt(selected);
        // A selected slot that holds no trace falls back to wavelength code 0, so the answer is
        // then the group index stored for that code.
        const int32_t code = trace != nullptr ? WavelengthToIndex(trace->GetWavelength()) : 0;
        return acquisition->GetIndexOfRefractionFor(static_cast<uint16_t>(code));
    }
    return acquisition->GetIndexOfRefraction();
}

// ---- Shared conversions ----

int32_t CAnalysisValidGram::GetMarkerLoss(IMarker* marker, int32_t technique)
{
    // The class is tested before the loss is read: a kind that carries no loss must give no value
    // even where the marker could compute a number. The class depends on the splitter value, so
    // changing that setting can make a loss appear or vanish.
    if (marker == nullptr || IMarker::CarriesNoLoss(marker->ClassifyEvent(technique, GetSplitterValue()))) {
        return CAnalysisValidGram::kNoValue;
    }
    bool valid = false;
    const double loss = marker->GetEventLoss(technique, valid);
    return valid ? ToMilliRounded(loss, LevelDigits()) : CAnalysisValidGram::kNoValue;
}

int32_t CAnalysisValidGram::GetMarkerReturnLoss(IMarker* marker)
{
    if (marker == nullptr) {
        return CAnalysisValidGram::kNoValue;
    }
    bool valid = false;
    const double returnLoss = marker->GetReflectance(valid);
    if (!valid) {
        return CAnalysisValidGram::kNoValue;
    }
    const int32_t value = ToMilliRounded(returnLoss, LevelDigits());
    // The flag is added after rounding so that the rounding cannot disturb it. A caller that
    // calculates with the result has to take kSaturatedFlag off first.
    return marker->IsPeakOverLimit() ? value + CAnalysisValidGram::kSaturatedFlag : value;
}

int32_t CAnalysisValidGram::GetMarkerLeftDrop(IMarker* marker, int32_t technique)
{
    // Stays false for a null marker, so the one test at the end covers both a missing marker and a
    // failed fit. The right drop and the two spans below work the same way.
    bool valid = false;
    const double drop = marker != nullptr ? marker->GetLeftLineDrop(technique, valid) : 0;
    return valid ? ToMilliRounded(drop, LevelDigits()) : CAnalysisValidGram::kNoValue;
}

int32_t CAnalysisValidGram::GetMarkerRightDrop(IMarker* marker, int32_t technique)
{
    bool valid = false;
    const double drop = marker != nullptr ? marker->GetRightLineDrop(technique, valid) : 0;
    return valid ? ToMilliRounded(drop, LevelDigits()) : CAnalysisValidGram::kNoValue;
}

int32_t CAnalysisValidGram::GetMarkerLeftSpan(IMarker* marker)
{
    bool valid = false;
    const int32_t points = marker != nullptr ? marker->GetLeftRange(valid) : 0;
    // The range is a number of data points. GetSpanDistance turns it into a distance with the
    // group index in use, not with the one of the event's own section.
    return valid ? GetSpanDistance(kNoTraceOverride, points, GetGroupIndexInUse()) : -1;
}

int32_t CAnalysisValidGram::GetMarkerRightSpan(IMarker* marker)
{
    bool valid = false;
    const int32_t points = marker != nullptr ? marker->GetRightRange(valid) : 0;
    return valid ? GetSpanDistance(kNoTraceOverride, points, GetGroupIndexInUse()) : -1;
}

// The trace and list a distance is measured on: the selected trace, else in
// the multi-trace view trace t (t >= 0), else the current trace.
int32_t CAnalysisValidGram::GetIndexDistance(int32_t trace, int32_t index, bool relative)
{
    // A selected trace wins over the trace argument, which counts only in the multi-trace view and
    // when it is not negative.
    const bool ofView = TraceOverride == kNoTraceOverride && trace >= 0 && IsMultiTraceView();
    const EventTrace events = ofView ? TraceOfView(trace) : SelectEventTrace();
    const int32_t position = SampleIndexToPosition(events.offset, events.step, index);
    if (position < 0) {
        return -1;
    }
    const int32_t unit = GetDistanceUnit();
    // The relative form hands over the list's sections together with the trace's group index; the
    // form below measures one straight span with a single group index. The sections object lives
    // on the stack and is valid for this call only.
    if (relative) {
        const CEventListSections sections(events.list, events.groupIndex);
        return MarkerRelativeDistance(index, events.list != nullptr ? &sections : nullptr, events.groupIndex,
                                      events.offset, events.step, unit, DistanceDigits());
    }
    int32_t reference = 0;
    if (events.list != nullptr) {
        const CEventListDistanceReference origin(events.list);
        // A negative reference position is no usable origin. It becomes 0, so that subtracting it
        // cannot lengthen the distance.
        reference = std::max(GetDistanceReferencePosition(&origin, events.offset, events.step), 0);
    }
    return PositionSpanToDistanceRounded(position, reference, events.groupIndex, unit, DistanceDigits());
}

int32_t CAnalysisValidGram::GetLossPerDistance(int32_t span, int32_t groupIndex, double drop)
{
    // The offset is 0 because span is a length and not a place on the trace; the acquisition
    // offset would be counted into the length.
    const int32_t position = SampleIndexToPosition(0, SelectEventTrace().step, span);
    const double distance = position > 0 ? PositionSpanToDistance(position, 0, groupIndex, GetDistanceUnit()) : -1;
    // The -1 set above for an empty span and a distance that comes out as 0 are both caught here,
    // which keeps zero out of the division below.
    if (distance <= 0) {
        return CAnalysisValidGram::kNoValue;
    }
    // Dividing by the raw scale gives whole units first: a drop of 0.4 over a raw distance of 2e14
    // is 0.4 / 2 = 0.2 per unit. The distance is already in the chosen unit, so the result is per
    // km, mile or kft accordingly.
    return ToMilliRounded(drop / (distance / kAnalysisValuesRawPerKm), LevelDigits());
}

int32_t CAnalysisValidGram::GetLineLossPerDistance(IMarker* marker, int32_t technique, bool right, int32_t groupIndex)
{
    double drop = 0;
    int32_t points = 0;
    // Drop and point count come from the same fitted line, so they belong together. When the fit
    // fails neither is used.
    const bool fitted = marker != nullptr && (right ? marker->GetRightLineSpan(technique, drop, points)
                                                    : marker->GetLeftLineSpan(technique, drop, points));
    return fitted ? GetLossPerDistance(points, groupIndex, drop) : CAnalysisValidGram::kNoValue;
}

int32_t CAnalysisValidGram::GetSpanDistance(int32_t trace, int32_t span, int32_t groupIndex)
{
    // The trace matters only for its sampling interval here; the caller supplies the group index,
    // as spans of one trace can lie in sections with different ones.
    const EventTrace events = trace >= 0 && TraceOverride == kNoTraceOverride ? TraceOfView(trace) : SelectEventTrace();
    const int32_t position = SampleIndexToPosition(0, events.step, span);
    if (position < 0) {
        return -1;
    }
    return PositionSpanToDistanceRounded(position, 0, groupIndex, GetDistanceUnit(), DistanceDigits());
}

int32_t CAnalysisValidGram::GetMergedPointDistance(int32_t n, int32_t pointKind)
{
    // In the multi-trace view with no trace selected, n is a row of the merged positions. In the
    // other cases, and for the reference event, it is an event number in the list of
    // SelectEventTrace.
    if (IsMultiTraceView() && TraceOverride == kNoTraceOverride && n != CAnalysisValidGram::kReferenceEvent) {
        int32_t traces[kMaxMergedRows];
        int32_t events[kMaxMergedRows];
        const int32_t count = CountMergedEventPositions();
        // Checked before the arrays are filled and read: they are not initialised, and only the
        // first count entries get values.
        if (n < 0 || n >= count) {
            return -1;
        }
        ListMergedEventPositions(traces, events);
        const CStandardEventMarker* marker = AnalysisValuesMarkerOf(AnalysisValuesItem(TraceOfView(traces[n]).list, events[n]));
        const int32_t point = marker != nullptr ? marker->GetMarkerPoint(pointKind) : -1;
        // The point index has meaning only on the trace it was taken from, so that trace is passed
        // along for its offset, step and section list.
        return point < 0 ? -1 : GetIndexDistance(traces[n], point, true);
    }
    const CStandardEventMarker* marker = AnalysisValuesMarkerOf(AnalysisValuesItem(SelectEventTrace().list, n));
    const int32_t point = marker != nullptr ? marker->GetMarkerPoint(pointKind) : -1;
    return point < 0 ? -1 : GetIndexDistance(kNoTraceOverride, point, true);
}

// ---- Event values ----

namespace {

// The distance reference of the first trace of the view whose list holds one
// within that trace's data.
CStandardEventMarker* AnalysisValuesFirstReference(const CGram& owner, int32_t traces)
{
    for (int32_t t = 0; t < traces; ++t) {
        const IWaveformViewer* viewer = owner.GetWaveformViewerAt(t);
        IEventList* list = viewer != nullptr ? viewer->GetEventList() : nullptr;
        // A trace without a list or reference is skipped rather than ending the search, and so is
        // one whose reference point lies outside its data. The traces are tried in view order.
        if (list == nullptr || !list->HasReferenceEvent()) {
            continue;
        }
        CStandardEventMarker* marker = AnalysisValuesMarkerOf(list->GetReferenceItem());
        if (marker != nullptr && AnalysisValuesHolds(viewer->GetWaveform(), marker->GetMarkerPoint(IMarker::kEventPointKind))) {
            return marker;
        }
    }
    return nullptr;
}

// The event of the trace after the selected one that covers the selected
// trace's end, when the marker's range holds that end; -1 otherwise.
struct AnalysisValuesJoint {
    // List and trace can be set while event is still -1, so event >= 0 is the test for a joint,
    // not a non-null list.
    IEventList* list = nullptr;
    const IWaveform* trace = nullptr;
    int32_t event = -1;
};

AnalysisValuesJoint AnalysisValuesFindJoint(const CGram& owner, int32_t selected, int32_t traces,
                                            const IMarker* marker)
{
    AnalysisValuesJoint joint;
    const IWaveform* own = owner.GetWaveformAt(selected);
    // The last trace has no follower: with 3 traces, slots 0 and 1 can have a joint and slot 2
    // cannot.
    if (own == nullptr || marker == nullptr || selected + 1 >= traces) {
        return joint;
    }
    const int32_t end = own->GetEndIndex();
    // Both bounds are inclusive. An event that starts exactly at the trace's end still counts as
    // lying on the joint, and so does one that ends there.
    if (marker->GetMarkerPoint(IMarker::kEventPointKind) > end || end > marker->GetMarkerPoint(kAnalysisValuesEndKind)) {
        return joint;
    }
    const IWaveformViewer* next = owner.GetWaveformViewerAt(selected + 1);
    joint.trace = next != nullptr ? next->GetWaveform() : nullptr;
    joint.list = next != nullptr ? next->GetEventList() : nullptr;
    if (joint.trace == nullptr || !joint.trace->HasData() || joint.list == nullptr || !joint.list->IsAnalysed()) {
        return joint;
    }
    // The end goes from this trace's index to a position and from there to an index of the next
    // trace. Comparing the raw indexes would be wrong whenever offset or interval differ.
    const int32_t at = PositionToSampleIndex(joint.trace->GetAcquisitionOffset(), joint.trace->GetSamplingInterval(),
                                             AnalysisValuesPosition(own, end));
    const int32_t count = joint.list->GetEventCount();
    // A negative index means that the end has no place on the next trace; the loop then does not
    // run and event stays -1. Otherwise the first covering event wins.
    for (int32_t k = 0; k < count && at >= 0; ++k) {
        const CStandardEventMarker* candidate = AnalysisValuesMarkerOf(joint.list->GetEvent(k));
        if (candidate != nullptr && candidate->GetMarkerPoint(IMarker::kEventPointKind) <= at &&
            at <= candidate->GetMarkerPoint(kAnalysisValuesEndKind)) {
            joint.event = k;
            break;
        }
    }
    return joint;
}

} // namespace

int32_t CAnalysisValidGram::GetAutoSearchEventCount()
{
    const CGram* owner = GetOwner();
    const IEventList* list = owner != nullptr ? owner->GetCurrentEventList() : nullptr;
    // -1 tells a missing list from a list with 0 events. The count is that of the current list,
    // even while another trace is selected.
    return list != nullptr ? list->GetEventCount() : -1;
}

namespace {

bool AnalysisValuesAnalysed(const IEventList* list)
{
    return list != nullptr && list->IsAnalysed();
}

} // namespace

int32_t CAnalysisValidGram::GetEventMarkerM2(int32_t n)
{
    // M2, M1, M3, Y2 and function 119 differ just in the point kind they ask for. Their -1 can
    // mean a list not yet analysed, an event number out of range or a marker without that point.
    return AnalysisValuesAnalysed(SelectEventTrace().list) ? GetMergedPointDistance(n, IMarker::kEventPointKind) : -1;
}

int32_t CAnalysisValidGram::GetEventMarkerM1(int32_t n)
{
    return AnalysisValuesAnalysed(SelectEventTrace().list) ? GetMergedPointDistance(n, kAnalysisValuesStartKind) : -1;
}

int32_t CAnalysisValidGram::GetEventMarkerM3(int32_t n)
{
    return AnalysisValuesAnalysed(SelectEventTrace().list) ? GetMergedPointDistance(n, kAnalysisValuesKind5) : -1;
}

int32_t CAnalysisValidGram::GetEventMarkerY2(int32_t n)
{
    return AnalysisValuesAnalysed(SelectEventTrace().list) ? GetMergedPointDistance(n, kAnalysisValuesEndKind) : -1;
}

int32_t CAnalysisValidGram::GetFunction119(int32_t n)
{
    return AnalysisValuesAnalysed(SelectEventTrace().list) ? GetMergedPointDistance(n, kAnalysisValuesKind2) : -1;
}

// The distance from the event before: never negative.
int32_t CAnalysisValidGram::GetFunction132(int32_t n)
{
    if (!AnalysisValuesAnalysed(SelectEventTrace().list)) {
        return -1;
    }
    const int32_t here = GetMergedPointDistance(n, IMarker::kEventPointKind);
    // The first event and the reference have no event before them, so their own distance is the
    // answer, including a -1.
    if (n <= 0 || here < 0) {
        return here;
    }
    const int32_t before = GetMergedPointDistance(n - 1, IMarker::kEventPointKind);
    // Distances of 12000 and 15000 give 3000. Merged rows can come from different traces, so a
    // smaller distance may follow a larger one; that gives 0. When the event before has no
    // distance, the full distance is returned.
    return before < 0 ? here : std::max(here - before, 0);
}

int32_t CAnalysisValidGram::GetEventLoss(int32_t n)
{
    const EventTrace events = SelectEventTrace();
    if (!AnalysisValuesAnalysed(events.list)) {
        return CAnalysisValidGram::kNoValue;
    }
    const CGram& owner = *GetOwner();
    const int32_t technique = GetEventMarkerTechnique();
    const bool multiTrace = IsMultiTraceView();
    if (n == CAnalysisValidGram::kReferenceEvent) {
        // The reference event has a loss of its own only under origin kind 0. EventLossOriginKind
        // relies on this when it asks for the launch loss.
        if (GetFunction93() != 0) {
            return CAnalysisValidGram::kNoValue;
        }
        // In the multi-trace view the reference need not be on the selected trace, so the first
        // usable one of the view is taken.
        CStandardEventMarker* marker = multiTrace ? AnalysisValuesFirstReference(owner, CountMultiTraceTraces())
                                                  : AnalysisValuesMarkerOf(events.list->GetReferenceItem());
        return GetMarkerLoss(marker, technique);
    }
    CEventItem* item = events.list->GetEvent(n);
    CStandardEventMarker* marker = AnalysisValuesMarkerOf(item);
    if (marker == nullptr) {
        return CAnalysisValidGram::kNoValue;
    }
    if (multiTrace && events.selected != kNoTraceOverride) {
        // The joint branch reads the covering marker directly and bypasses the class test in
        // GetMarkerLoss, so the test has to be made here.
        if (IMarker::CarriesNoLoss(ClassifyEventItem(item))) {
            return CAnalysisValidGram::kNoValue;
        }
        const AnalysisValuesJoint joint = AnalysisValuesFindJoint(owner, events.selected, CountMultiTraceTraces(), marker);
        if (joint.event >= 0) {
            // The next trace's event at the joint, less the losses of this
            // trace's events that end within it.
            CStandardEventMarker* covering = AnalysisValuesMarkerOf(joint.list->GetEvent(joint.event));
            bool valid = false;
            double loss = covering->GetEventLoss(technique, valid);
            if (!valid) {
                return CAnalysisValidGram::kNoValue;
            }
            // The range is taken on the next trace and the ends below on this one, so both are
            // turned into positions before they are compared.
            const int32_t from = AnalysisValuesPosition(joint.trace, covering->GetMarkerPoint(IMarker::kEventPointKind));
            const int32_t to = AnalysisValuesPosition(joint.trace, covering->GetMarkerPoint(kAnalysisValuesEndKind));
            const int32_t count = events.list->GetEventCount();
            for (int32_t k = 0; k < count; ++k) {
                CStandardEventMarker* own = AnalysisValuesMarkerOf(events.list->GetEvent(k));
                const int32_t end = own != nullptr ? AnalysisValuesPosition(events.trace, own->GetMarkerPoint(kAnalysisValuesEndKind)) : -1;
                bool ownValid = false;
                // The range is half open: an event ending exactly at from is subtracted, one
                // ending at to is not. With a covering loss of 1.2 and two such events of 0.3 and
                // 0.4 the result is 0.5. An event without a valid loss takes nothing off.
                const double ownLoss = own != nullptr && end >= from && end < to ? own->GetEventLoss(technique, ownValid) : 0;
                loss -= ownValid ? ownLoss : 0;
            }
            return ToMilliRounded(loss, LevelDigits());
        }
    }
    return GetMarkerLoss(marker, technique);
}

int32_t CAnalysisValidGram::GetEventReturnLoss(int32_t n)
{
    const EventTrace events = SelectEventTrace();
    // Only the reference event is looked up across traces. Other events keep their own return
    // loss, even at a joint where GetEventLoss and GetEventType switch to the next trace's event.
    if (n == CAnalysisValidGram::kReferenceEvent && IsMultiTraceView()) {
        return GetMarkerReturnLoss(AnalysisValuesFirstReference(*GetOwner(), CountMultiTraceTraces()));
    }
    return GetMarkerReturnLoss(AnalysisValuesMarkerOf(AnalysisValuesItem(events.list, n)));
}

// A reference event at distance 0 is the launch itself (or the point of time
// 0 alone, without a loss of its own); a gain there (a negative loss) is no
// loss of the link: the loss then counts from its point.
int32_t CAnalysisValidGram::EventLossOriginKind(IEventList& list)
{
    const int32_t originKind = GetFunction93();
    // The comparison with 0 is meant exactly: a reference further along the fibre does not count
    // as the launch, nor does one whose distance is -1.
    const bool launchReference =
        list.HasReferenceEvent() && GetEventMarkerM2(CAnalysisValidGram::kReferenceEvent) == 0;
    const int32_t launchLoss = launchReference ? GetEventLoss(CAnalysisValidGram::kReferenceEvent) : 0;
    // For example, kind 0 with a launch loss of -50 gives kind 2. The test for 0 matters because
    // GetEventLoss answers kNoValue for the reference under other kinds; being negative, it would
    // otherwise replace the kind that was set.
    if (originKind == 0 && launchLoss < 0) { // a gain, or no value (kNoValue is negative)
        return kAnalysisValuesOriginFromReferencePoint;
    }
    return originKind;
}

int32_t CAnalysisValidGram::GetEventCumulativeLoss(int32_t n)
{
    const EventTrace events = SelectEventTrace();
    if (events.list == nullptr) {
        return CAnalysisValidGram::kNoValue;
    }
    // The sum starts at the reference event, so it answers 0 whatever loss the event itself has.
    if (n == CAnalysisValidGram::kReferenceEvent) {
        return 0;
    }
    // Nothing accumulates past the fibre's end: events there lie in the noise.
    if (n > events.list->GetEndEventNumber()) {
        return CAnalysisValidGram::kNoValue;
    }
    bool valid = false;
    // GetTotalLoss uses the same origin kind, so the running sum and the total count from the same
    // place.
    const double loss = events.list->GetCumulativeLoss(n, valid, EventLossOriginKind(*events.list));
    return valid ? ToMilliRounded(loss, LevelDigits()) : CAnalysisValidGram::kNoValue;
}

int32_t CAnalysisValidGram::GetEventUnitLoss(int32_t n)
{
    const EventTrace events = SelectEventTrace();
    double loss = 0;
    int32_t points = 0;
    // The order matters: GetSectionLoss comes last because it needs the list and fills loss and
    // points, which hold a section's values only after it succeeds.
    if (events.list == nullptr || n == CAnalysisValidGram::kReferenceEvent || n > events.list->GetEndEventNumber() ||
        !events.list->GetSectionLoss(n, loss, points)) {
        return CAnalysisValidGram::kNoValue;
    }
    // A fibre does not gain: a rising line over a section (noise over a
    // short one) gives no attenuation.
    const int32_t attenuation = GetLossPerDistance(points, events.list->GetEventGroupIndex(n), loss);
    // kNoValue is itself negative, so a failed conversion takes the same way out.
    return attenuation < 0 ? CAnalysisValidGram::kNoValue : attenuation;
}

int32_t CAnalysisValidGram::GetEventType(int32_t n)
{
    const EventTrace events = SelectEventTrace();
    CEventItem* item = AnalysisValuesItem(events.list, n);
    if (item == nullptr) {
        return -1;
    }
    if (n != CAnalysisValidGram::kReferenceEvent && events.selected != kNoTraceOverride && IsMultiTraceView()) {
        const AnalysisValuesJoint joint =
            AnalysisValuesFindJoint(*GetOwner(), events.selected, CountMultiTraceTraces(), item->GetMarker());
        if (joint.event >= 0) {
            // At a joint the type is that of the event whose loss GetEventLoss reports, so the
            // table does not pair one event's type with another's loss.
            return ClassifyEventItem(joint.list->GetEvent(joint.event));
        }
    }
    return ClassifyEventItem(item);
}

int32_t CAnalysisValidGram::GetFunction108(int32_t n)
{
    const EventTrace events = SelectEventTrace();
    if (events.list == nullptr) {
        return -1;
    }
    if (n == CAnalysisValidGram::kReferenceEvent) {
        return events.groupIndex;
    }
    const int32_t groupIndex = events.list->GetEventGroupIndex(n);
    // A group index of 0 from the list means that none is known, and is reported as -1 like a
    // missing list.
    return groupIndex == 0 ? -1 : groupIndex;
}

int32_t CAnalysisValidGram::CopyEventComment(int32_t n, char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    // Terminated before the lookups so that each early return below leaves an empty string and not
    // the buffer's old contents.
    buffer[0] = '\0';
    const CGram* owner = GetOwner();
    const CEventItem* item = owner != nullptr ? owner->GetCurrentEventItem(n) : nullptr;
    if (item == nullptr || item->GetComment() == nullptr) {
        return 0;
    }
    // The smaller limit wins: a buffer of 100 takes at most 37 characters, one of 10 at most 9.
    // The length below relies on the copy being terminated.
    CopyStringBounded(buffer, item->GetComment(), std::min(size, kAnalysisValuesCommentBuffer));
    return static_cast<int32_t>(std::strlen(buffer));
}

void CAnalysisValidGram::QueryFunction109(int32_t n, void* result)
{
    // No size comes with the call, so result must point to at least 38 writable bytes.
    CopyEventComment(n, static_cast<char*>(result), kAnalysisValuesCommentBuffer);
}

int32_t CAnalysisValidGram::GetFunction165(int32_t n)
{
    const EventTrace events = SelectEventTrace();
    if (!AnalysisValuesAnalysed(events.list)) {
        return -1;
    }
    // The reference event always counts as fixed, without asking the list; -1 above is kept for a
    // list that is not analysed.
    return n == CAnalysisValidGram::kReferenceEvent || events.list->IsEventFixed(n) ? 1 : 0;
}

int32_t CAnalysisValidGram::GetFunction131()
{
    const CGram* owner = GetOwner();
    IEventList* list = owner != nullptr ? owner->GetCurrentEventList() : nullptr;
    const int32_t cursor = GetCursorIndex();
    // A negative cursor index means no cursor position and is not passed to the search, so -1
    // covers that case as well as a missing list.
    return list != nullptr && cursor >= 0 ? list->FindEventAtPoint(cursor) : -1;
}

int32_t CAnalysisValidGram::GetFunction133()
{
    const CGram* owner = GetOwner();
    IEventList* list = owner != nullptr ? owner->GetCurrentEventList() : nullptr;
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    if (!AnalysisValuesAnalysed(list) || !list->HasReferenceEvent() || acquisition == nullptr) {
        return 0;
    }
    const CEventListDistanceReference reference(list);
    // GetCurrentEventIndex is here the adapter's method: it gives the data point that distances
    // count from, not the number of the selected event. Offset and interval come from the
    // acquisition settings and not from a trace.
    const int32_t position =
        SampleIndexToPosition(acquisition->GetOffset(), acquisition->GetSamplingIntervalValue(), reference.GetCurrentEventIndex());
    if (position < 0) {
        return 0;
    }
    // Measured from position 0. The failures above also answer 0, so a caller cannot tell them
    // from a reference that lies at the start.
    return PositionSpanToDistanceRounded(position, 0, GetGroupIndexInUse(), GetDistanceUnit(), DistanceDigits());
}

// ---- The current event ----

int32_t CAnalysisValidGram::GetCurrentEventDistance()
{
    const int32_t index = GetCurrentEventIndex();
    // The reference event is the origin, so it answers 0 without a conversion, even if the list is
    // not analysed.
    return index == CAnalysisValidGram::kReferenceEvent ? 0 : GetEventMarkerM2(index);
}

// The group index that puts the current event at distance d from the event
// before it; 179999 when the span or the distance difference is not
// positive.
int32_t CAnalysisValidGram::SetCurrentEventDistance(int32_t value)
{
    const CGram* owner = GetOwner();
    IEventList* list = owner != nullptr ? owner->GetCurrentEventList() : nullptr;
    const int32_t index = GetCurrentEventIndex();
    // The reference event has no section before it whose group index could be adjusted.
    if (list == nullptr || index == CAnalysisValidGram::kReferenceEvent) {
        return 0;
    }
    CAcquisitionBaseGram* acquisition = owner->GetAcquisitionGram();
    const int32_t step = acquisition != nullptr ? acquisition->GetSamplingIntervalValue() : 0;
    const int32_t points = list->GetSectionLength(index);
    const double span = static_cast<double>(step) * points;
    int32_t start = 0;
    // For event 0 with a reference, index - 1 is the reference event's number, so the same call
    // gives the section's start. Without a reference the section starts at the list's distance
    // origin, measured below.
    if (index != 0 || list->HasReferenceEvent()) {
        start = GetEventMarkerM2(index - 1);
    } else {
        const CEventListDistanceReference reference(list);
        start = GetIndexDistance(kNoTraceOverride, reference.GetCurrentEventIndex(), true);
    }
    const uint16_t unit = GetDistanceUnit();
    const double factor = unit < std::size(kAnalysisValuesUnitFactors) ? kAnalysisValuesUnitFactors[unit] : 1.0;
    // Dividing by the unit's factor brings the entered difference back to km terms: 3281 in the
    // third unit becomes about 1000. A unit outside the table counts as km.
    const double denominator = (static_cast<double>(value) - start) / factor;
    int32_t groupIndex = kAnalysisValuesHighestGroupIndex;
    // Rules out a division by zero and a section without length; the preset fallback is then kept.
    if (points > 0 && step > 0 && denominator > 0) {
        // The group index is the speed of light times the travel time over the distance. The span
        // is fixed by the measurement, so halving the wanted distance doubles the index.
        const double quotient = GetSpeedOfLight() * span / denominator;
        const int32_t computed = TruncateToInt32((quotient + kAnalysisValuesGroupRound) / kAnalysisValuesGroupScale);
        groupIndex = computed > 0 ? computed : kAnalysisValuesHighestGroupIndex;
    }
    // Nothing is stored in this method. The setter takes the index over, and its answer is
    // returned as the result.
    return SetCurrentEventIor(groupIndex);
}

int32_t CAnalysisValidGram::GetCurrentEventIor()
{
    const int32_t index = GetCurrentEventIndex();
    // Function 108 would give the reference the group index of its event trace; the current event
    // reports the one in use instead.
    return index == CAnalysisValidGram::kReferenceEvent ? GetGroupIndexInUse() : GetFunction108(index);
}

int32_t CAnalysisValidGram::GetFunction52()
{
    // The qualified call takes the base gram's event number, past any override. GetFunction54 does
    // the same, while GetFunction53Text and the distance methods use the unqualified call.
    return GetEventReturnLoss(CAnalysisBaseGram::GetCurrentEventIndex());
}

void CAnalysisValidGram::GetFunction53Text(char* buffer, size_t size)
{
    CopyEventComment(GetCurrentEventIndex(), buffer, size);
}

uint16_t CAnalysisValidGram::GetFunction54()
{
    // The cast turns the -1 for "no event" into 65535, so a caller has to test for that value.
    return static_cast<uint16_t>(GetEventType(CAnalysisBaseGram::GetCurrentEventIndex()));
}

// ---- Link totals ----

namespace {

// A trace's level at a data point plus its level offset.
int32_t AnalysisValuesLevel(const IWaveform* trace, int32_t index)
{
    // The shift is part of the level, so that levels of two differently shifted traces can be
    // subtracted. The index is not checked here; callers test it with AnalysisValuesHolds first.
    return trace->GetDataPoint(index) + trace->GetLevelShift();
}

} // namespace

int32_t CAnalysisValidGram::GetTotalLoss()
{
    const CGram* owner = GetOwner();
    if (owner == nullptr) {
        return CAnalysisValidGram::kNoValue;
    }
    if (IsMultiTraceView()) {
        const int32_t traces = CountMultiTraceTraces();
        const IWaveform* startTrace = nullptr;
        int32_t startPoint = -1;
        const IEventList* first = owner->GetEventListAt(0);
        // Decides which trace gives the start. If the first list has a reference, the last trace
        // with a usable one is taken; if not, the first trace whose origin lies in its data.
        const bool fromLast = first != nullptr && first->HasReferenceEvent();
        for (int32_t t = 0; t < traces; ++t) {
            const IWaveformViewer* viewer = owner->GetWaveformViewerAt(t);
            IEventList* list = viewer != nullptr ? viewer->GetEventList() : nullptr;
            if (list == nullptr || (fromLast && !list->HasReferenceEvent())) {
                continue;
            }
            const CEventListDistanceReference reference(list);
            const int32_t point = reference.GetCurrentEventIndex();
            if (AnalysisValuesHolds(viewer->GetWaveform(), point)) {
                startTrace = viewer->GetWaveform();
                startPoint = point;
                // With fromLast the loop runs on and later traces overwrite the start: if traces 0
                // and 1 have a reference and trace 2 has none, trace 1 remains.
                if (!fromLast) {
                    break;
                }
            }
        }
        const IWaveformViewer* lastViewer = owner->GetWaveformViewerAt(traces - 1);
        IEventList* lastList = traces > 0 && lastViewer != nullptr ? lastViewer->GetEventList() : nullptr;
        const CStandardEventMarker* lastMarker =
            lastList != nullptr ? AnalysisValuesMarkerOf(lastList->GetLastEvent()) : nullptr;
        const int32_t endPoint = lastMarker != nullptr ? lastMarker->GetMarkerPoint(IMarker::kEventPointKind) : -1;
        if (startTrace == nullptr || !AnalysisValuesHolds(lastViewer->GetWaveform(), endPoint)) {
            return CAnalysisValidGram::kNoValue;
        }
        // The link's loss is the level at the start less the level at the last trace's last event:
        // 30000 less 22000 gives 8000. This difference is returned as it is, without the display
        // rounding used further down.
        return AnalysisValuesLevel(startTrace, startPoint) - AnalysisValuesLevel(lastViewer->GetWaveform(), endPoint);
    }
    // Mode 1 applies outside the multi-trace view only, since the branch above returns in either
    // case.
    if (GetTotalLossMode() == 1) {
        return GetFreeMarkerLeftLoss();
    }
    IEventList* list = owner->GetCurrentEventList();
    bool valid = false;
    const double loss = list != nullptr ? list->GetTotalLoss(valid, EventLossOriginKind(*list)) : 0;
    return valid ? ToMilliRounded(loss, LevelDigits()) : CAnalysisValidGram::kNoValue;
}

int32_t CAnalysisValidGram::GetFunction75()
{
    // Mode 1 takes the section's return loss in place of the one for the whole list.
    if (GetTotalReturnLossMode() == 1) {
        return GetSectionReturnLoss();
    }
    const CGram* owner = GetOwner();
    IEventList* list = owner != nullptr ? owner->GetCurrentEventList() : nullptr;
    bool valid = false;
    bool overLimit = false;
    const double returnLoss = list != nullptr ? list->GetTotalReturnLoss(valid, overLimit) : 0;
    if (!valid) {
        return CAnalysisValidGram::kNoValue;
    }
    const int32_t value = ToMilliRounded(returnLoss, LevelDigits());
    // Marked the same way as a single event in GetMarkerReturnLoss, so one check for
    // kSaturatedFlag serves both.
    return overLimit ? value + CAnalysisValidGram::kSaturatedFlag : value;
}

// ---- Event-marker values ----

int32_t CAnalysisValidGram::GetFunction110(int32_t n)
{
    const CGram* owner = GetOwner();
    // A missing marker is passed on as null and becomes -1 in the helper. Functions 110 to 112
    // read the left side of marker n and 113 to 115 the right side, in the order span, drop, loss
    // per distance.
    return GetMarkerLeftSpan(owner != nullptr ? owner->GetEventMarkerAt(n) : nullptr);
}

int32_t CAnalysisValidGram::GetFunction111(int32_t n)
{
    const CGram* owner = GetOwner();
    return GetMarkerLeftDrop(owner != nullptr ? owner->GetEventMarkerAt(n) : nullptr, GetEventMarkerTechnique());
}

int32_t CAnalysisValidGram::GetFunction112(int32_t n)
{
    const CGram* owner = GetOwner();
    // Uses the group index of event n's section, where the span of function 110 uses the one in
    // use. Dividing the drop of function 111 by that span can therefore give a slightly different
    // figure.
    return GetLineLossPerDistance(owner != nullptr ? owner->GetEventMarkerAt(n) : nullptr, GetEventMarkerTechnique(),
                                  false, GetFunction108(n));
}

int32_t CAnalysisValidGram::GetFunction113(int32_t n)
{
    const CGram* owner = GetOwner();
    return GetMarkerRightSpan(owner != nullptr ? owner->GetEventMarkerAt(n) : nullptr);
}

int32_t CAnalysisValidGram::GetFunction114(int32_t n)
{
    const CGram* owner = GetOwner();
    return GetMarkerRightDrop(owner != nullptr ? owner->GetEventMarkerAt(n) : nullptr, GetEventMarkerTechnique());
}

int32_t CAnalysisValidGram::GetFunction115(int32_t n)
{
    const CGram* owner = GetOwner();
    // The flag true selects the right line; its loss is still scaled with event n's own group
    // index, as on the left.
    return GetLineLossPerDistance(owner != nullptr ? owner->GetEventMarkerAt(n) : nullptr, GetEventMarkerTechnique(),
                                  true, GetFunction108(n));
}
