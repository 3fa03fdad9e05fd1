// The event logic of the Analysis Valid gram: the merged event table of the
// multi-trace view, the pass/fail judgement of events, the current event
// index and the matching of events across traces.

#include "grams/valid/AcquisitionValidGram.h"
#include "grams/valid/AnalysisValidGram.h"
#include "grams/valid/ValidGramSupport.h"
#include "params/Gram.h"
#include "params/TraceSelectors.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "platform/values/MeasurementMath.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/IMarker.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"

#include <array>
#include <cstdlib>

using namespace lumidoc::values;

namespace {

// IsMultiTraceView compares this with the menu function in use; the view also needs the
// Acquisition area's step run to be 1.
constexpr uint16_t kAnalysisEventsMenuMultiTrace = 13; // Menu function 21
// In this view SetCurrentEventIndex and GetCurrentEventIndex hand over to function 79, so none of
// their range clamping applies.
constexpr uint16_t kAnalysisEventsMergeView = 3;       // Analysis function 56
constexpr int32_t kAnalysisEventsEndPoint = 4; // marker point of an event's end
// Half-width of the matching window as a share of the distance between an event's two neighbours;
// GetNeighbourEventPositions applies it.
constexpr double kAnalysisEventsWindowShare = 6.0 / 100.0;

// One row of the merged table: the trace and its event, whether the event
// reaches the trace's end, and that end.
struct AnalysisMergedRow {
    int32_t trace = 0;
    int32_t event = 0;
    bool reachesEnd = false;
    int32_t traceEnd = 0;
};

// Only the first count rows are meaningful. The table is built afresh on the stack by each caller
// of WalkMergedEvents, so its rows go stale as soon as the event lists change.
struct AnalysisMergedTable {
    int32_t count = 0;
    std::array<AnalysisMergedRow, CAnalysisValidGram::kMaxMergedRows> rows;
};

IWaveformViewer* AnalysisEventsViewer(const CGram& owner, int32_t t)
{
    const CNormalWaveformManager* second = owner.GetSecondWaveformManager();
    return second != nullptr ? second->GetViewer(t) : nullptr;
}

IEventList* AnalysisEventsListOf(const IWaveformViewer* viewer)
{
    return viewer != nullptr ? viewer->GetEventList() : nullptr;
}

// The position of a data point of a trace with its own offset and step.
int32_t AnalysisEventsPosition(const IWaveform* trace, int32_t index)
{
    return trace != nullptr ? SampleIndexToPosition(trace->GetAcquisitionOffset(), trace->GetSamplingInterval(), index)
                            : -1;
}

// The position of the trace's end point; 0 without a viewer or trace.
int32_t AnalysisEventsTraceEnd(const IWaveformViewer* viewer)
{
    const IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    if (trace == nullptr) {
        return 0;
    }
    // A negative end is raised to 0, so that a trace that ends before the origin behaves like a
    // missing one in the range tests.
    const int32_t end = AnalysisEventsPosition(trace, trace->GetEndIndex());
    return end < 0 ? 0 : end;
}

int32_t AnalysisEventsPoint(IEventList* list, int32_t n, int32_t kind)
{
    // A missing list, item or marker gives -1, the same answer for the three cases, so callers
    // cannot tell which one was absent.
    CEventItem* item = list != nullptr ? list->GetEvent(n) : nullptr;
    const CStandardEventMarker* marker = item != nullptr ? item->GetMarker() : nullptr;
    return marker != nullptr ? marker->GetMarkerPoint(kind) : -1;
}

int32_t AnalysisEventsStartPoint(IEventList* list, int32_t n)
{
    return AnalysisEventsPoint(list, n, IMarker::kEventPointKind);
}

// The start point of the list's distance-reference marker; -1 without one.
int32_t AnalysisEventsReferenceStart(IEventList* list)
{
    CEventItem* item = list->GetReferenceItem();
    const CStandardEventMarker* marker = item != nullptr ? item->GetMarker() : nullptr;
    return marker != nullptr ? marker->GetMarkerPoint(IMarker::kEventPointKind) : -1;
}

// Trace t of the multi-trace view: its list, its end position and the
// positions of its events' start and end.
struct AnalysisViewTrace {
    IEventList* list = nullptr;
    const IWaveform* trace = nullptr;
    int32_t end = 0;
    int32_t count = 0;

    // Start and End look the marker up again on each call, and they return positions, not data
    // points. Positions are what makes events of traces with different offsets and steps
    // comparable.
    int32_t Start(int32_t k) const { return AnalysisEventsPosition(trace, AnalysisEventsStartPoint(list, k)); }
    int32_t End(int32_t k) const
    {
        return AnalysisEventsPosition(trace, AnalysisEventsPoint(list, k, kAnalysisEventsEndPoint));
    }
};

// Gathers what the walk needs from one viewer. A missing viewer or list leaves count at 0, so
// loops over the events do not run and need no null test of their own.
AnalysisViewTrace AnalysisEventsViewTrace(const CGram& owner, int32_t t)
{
    const IWaveformViewer* viewer = AnalysisEventsViewer(owner, t);
    AnalysisViewTrace view;
    view.list = AnalysisEventsListOf(viewer);
    view.trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    view.end = AnalysisEventsTraceEnd(viewer);
    view.count = view.list != nullptr ? view.list->GetEventCount() : 0;
    return view;
}

// The walk over the traces of the multi-trace view: later traces replace an
// earlier trace's event that reaches into them, equal starts give one row,
// and at most kMaxMergedRows rows are kept.
void WalkMergedEvents(const CGram& owner, int32_t traces, AnalysisMergedTable& table)
{
    table.count = 0;
    // With 0 as the first limit, an event of the first trace that starts at a negative position is
    // skipped by the same test that hides events behind an earlier trace.
    int32_t previousEnd = 0;
    int32_t lastStart = -1;
    int32_t lastEnd = -1;
    for (int32_t t = 0; t < traces; ++t) {
        const AnalysisViewTrace view = AnalysisEventsViewTrace(owner, t);
        for (int32_t k = 0; k < view.count; ++k) {
            const int32_t s = view.Start(k);
            const int32_t e = view.End(k);
            // The part before the previous trace's end belongs to that trace, so events starting
            // there are dropped. The start equal to the last kept row's start is dropped as a
            // duplicate.
            if (s == lastStart || s < previousEnd) {
                continue;
            }
            // Leaving the loop here relies on the list being in ascending order of start: once one
            // event starts past the trace's end, the later ones do too.
            if (s > view.end) {
                break;
            }
            const AnalysisMergedRow row{t, k, e >= view.end, view.end};
            // The last row is replaced when it began before the previous trace's end and still
            // covers this start. Example: trace 0 ends at 1000 and its last event runs from 950 to
            // 1050. An event of trace 1 at 1020 overwrites that row. A further one at 1040 is
            // appended, because the last row now starts at 1020, which is not below 1000.
            if (table.count > 0 && s < lastEnd && lastStart < previousEnd) {
                table.rows[static_cast<size_t>(table.count - 1)] = row;
            } else if (table.count < CAnalysisValidGram::kMaxMergedRows) {
                table.rows[static_cast<size_t>(table.count++)] = row;
            } else {
                // A full table skips the event without touching lastStart and lastEnd. They must
                // keep describing the last row actually stored, since the replacement test
                // compares against it.
                continue;
            }
            lastStart = s;
            lastEnd = e;
        }
        // Updated only after the trace's events are done, because inside the loop the limit must
        // still be the end of the trace before.
        previousEnd = view.end;
    }
}

} // namespace

// ---- The multi-trace view and its merged table ----

bool CAnalysisValidGram::IsMultiTraceView()
{
    // A true result implies that the owner and its Acquisition area exist.
    // CountMergedEventPositions and ResolveMergedEvent depend on this when they dereference the
    // owner without a test.
    const CGram* owner = GetOwner();
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    return acquisition != nullptr && MenuFunctionOf(*owner) == kAnalysisEventsMenuMultiTrace &&
           acquisition->GetStepRun() == 1;
}

// Gives the step count whether or not the multi-trace view is on. Callers that care about the view
// test IsMultiTraceView themselves.
int32_t CAnalysisValidGram::CountMultiTraceTraces()
{
    const CGram* owner = GetOwner();
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    return acquisition != nullptr ? acquisition->GetStepCount() : 0;
}

// Walks the traces again on each call, as nothing is cached. The result is the upper bound for the
// merged indexes that ResolveMergedEvent accepts.
int32_t CAnalysisValidGram::CountMergedEventPositions()
{
    if (!IsMultiTraceView()) {
        return 0;
    }
    AnalysisMergedTable table;
    WalkMergedEvents(*GetOwner(), CountMultiTraceTraces(), table);
    return table.count;
}

// Both arrays are filled in parallel, one entry per row, and must have room for the rows found, at
// most kMaxMergedRows. Unlike CountMergedEventPositions this does not test for the multi-trace
// view, so a count of 0 from there does not mean that nothing is written here.
void CAnalysisValidGram::ListMergedEventPositions(int32_t* traces, int32_t* events)
{
    const CGram* owner = GetOwner();
    if (owner == nullptr || traces == nullptr || events == nullptr) {
        return;
    }
    AnalysisMergedTable table;
    WalkMergedEvents(*owner, CountMultiTraceTraces(), table);
    for (int32_t i = 0; i < table.count; ++i) {
        traces[i] = table.rows[static_cast<size_t>(i)].trace;
        events[i] = table.rows[static_cast<size_t>(i)].event;
    }
}

// Translates a merged row number into a list and an index local to that list. The two results
// belong together: the index must be used with the returned list, not with current. With followOn,
// an event that runs into the next trace is looked up there instead.
IEventList* CAnalysisValidGram::ResolveMergedEvent(int32_t& index, IEventList* current, int32_t i, bool followOn)
{
    index = i;
    // The reference event has no row in the merged table, and outside the multi-trace view the
    // index is already local, so both pass through unchanged.
    if (i == CAnalysisValidGram::kReferenceEvent || !IsMultiTraceView()) {
        return current;
    }
    const CGram& owner = *GetOwner();
    const int32_t traces = CountMultiTraceTraces();
    AnalysisMergedTable table;
    WalkMergedEvents(owner, traces, table);
    if (i < 0 || i >= table.count) {
        // A row number outside the table falls back to the reference event of the current list, so
        // callers must not take a non-null list as proof that the row exists.
        index = CAnalysisValidGram::kReferenceEvent;
        return current;
    }
    AnalysisMergedRow row = table.rows[static_cast<size_t>(i)];
    // The last trace has no successor, hence the test against the number of traces.
    if (followOn && row.reachesEnd && row.trace + 1 < traces) {
        // The next trace's event that covers the joint carries the row on.
        const AnalysisViewTrace next = AnalysisEventsViewTrace(owner, row.trace + 1);
        for (int32_t k = 0; k < next.count; ++k) {
            if (next.Start(k) > next.end) {
                break;
            }
            // The joint is the end of the row's trace. If that is 1000 and the next trace has an
            // event from 990 to 1030, the row moves to that event. Without a covering event the
            // row stays on its own trace.
            if (next.Start(k) <= row.traceEnd && row.traceEnd <= next.End(k)) {
                row.trace += 1;
                row.event = k;
                break;
            }
        }
    }
    index = row.event;
    return AnalysisEventsListOf(AnalysisEventsViewer(owner, row.trace));
}

// ---- Judgement ----

namespace {

IEventList* AnalysisEventsCurrentList(const CGram* owner)
{
    return owner != nullptr ? owner->GetCurrentEventList() : nullptr;
}

} // namespace

// Judges splice and splitter loss. It follows an event over the joint into the next trace, which
// the return loss and section loss judgements do not.
bool CAnalysisValidGram::IsEventFailedByThresholds(int32_t n)
{
    int32_t index = n;
    IEventList* list = ResolveMergedEvent(index, AnalysisEventsCurrentList(GetOwner()), n, true);
    // The list tested for analysis is the resolved one, while GetFailEventDetection reads the
    // option flag of the current list. One switch therefore governs the judgement of events from
    // different traces.
    if (list == nullptr || !list->IsAnalysed() || GetFailEventDetection() != 1) {
        return false;
    }
    const int32_t splitter = GetSplitterValue();
    // A non-zero function 93 exempts the reference event from the splice loss test only; its
    // splitter loss is still judged.
    const bool lossPasses = index == CAnalysisValidGram::kReferenceEvent && GetFunction93() != 0;
    return (!lossPasses && list->IsSpliceLossFailed(index, splitter)) || list->IsSplitterLossFailed(index, splitter);
}

// Judges return loss on the row's own trace. An event that reaches the end of its trace is not
// carried on to the next one here.
bool CAnalysisValidGram::IsEventFailed(int32_t n)
{
    int32_t index = n;
    IEventList* list = ResolveMergedEvent(index, AnalysisEventsCurrentList(GetOwner()), n, false);
    if (list == nullptr || !list->IsAnalysed() || GetFailEventDetection() != 1) {
        return false;
    }
    return list->IsReturnLossFailed(index);
}

bool CAnalysisValidGram::IsEventFailedInView(int32_t n)
{
    const CGram* owner = GetOwner();
    IEventList* current = AnalysisEventsCurrentList(owner);
    if (current != nullptr && IsMultiTraceView()) {
        // This query has a side effect: the current list's section loss threshold is written into
        // the lists of traces 1 and up before the event is judged, so that those traces are
        // measured against one limit. Trace 0 is not written to.
        const int32_t threshold = current->GetSectionLossThreshold();
        const int32_t traces = CountMultiTraceTraces();
        for (int32_t t = 1; t < traces; ++t) {
            if (IEventList* list = AnalysisEventsListOf(AnalysisEventsViewer(*owner, t))) {
                list->SetSectionLossThreshold(threshold);
            }
        }
    }
    int32_t index = n;
    IEventList* list = ResolveMergedEvent(index, current, n, false);
    if (list == nullptr || !list->IsAnalysed() || GetFailEventDetection() != 1) {
        return false;
    }
    return list->IsSectionLossFailed(index);
}

// The tests run left to right and stop at the first failure, so the threshold copying in
// IsEventFailedInView takes place only when the first two tests have passed.
bool CAnalysisValidGram::IsEventJudgedFailed(int32_t n)
{
    return IsEventFailedByThresholds(n) || IsEventFailed(n) || IsEventFailedInView(n);
}

int32_t CAnalysisValidGram::CountFailedEvents()
{
    if (IsMultiTraceView()) {
        // Merged rows can come from different lists, so each is judged singly. Each judgement
        // resolves its row by walking the traces again: 20 rows cost up to 61 walks, one for the
        // count and three for each row.
        const int32_t count = CountMergedEventPositions();
        int32_t failed = 0;
        for (int32_t i = 0; i < count; ++i) {
            failed += IsEventJudgedFailed(i) ? 1 : 0;
        }
        return failed;
    }
    IEventList* list = AnalysisEventsCurrentList(GetOwner());
    if (list == nullptr || !list->IsAnalysed()) {
        return 0;
    }
    return list->CountFailedEvents(GetSplitterValue());
}

// Encodes an event for display as its one-based number plus a fail mark. The event with index 2
// gives 3, or 3 + kFailBit when it fails. The end event gives 0, and the reference event gives
// kReferenceCode.
int32_t CAnalysisValidGram::GetEventNumberCode(int32_t n)
{
    const EventTrace events = SelectEventTrace();
    if (events.list == nullptr || !events.list->IsAnalysed()) {
        return 0;
    }
    int32_t code = n + 1;
    if (n == CAnalysisValidGram::kReferenceEvent) {
        code = CAnalysisValidGram::kReferenceCode;
    } else if (n == events.list->GetEndEventNumber()) {
        code = 0;
    }
    // The mark is added after the number has been replaced, so a failing end event gives kFailBit
    // alone.
    if (GetFailEventDetection() == 1 && IsEventJudgedFailed(n)) {
        code += CAnalysisValidGram::kFailBit;
    }
    return code;
}

// ---- The current event index ----

int32_t CAnalysisValidGram::SetCurrentEventIndex(int32_t value)
{
    // The merge view keeps its own index in function 79, so the value is passed on as it is.
    if (GetFunction56() == kAnalysisEventsMergeView) {
        return SetFunction79(value);
    }
    const CGram* owner = GetOwner();
    IEventList* list = AnalysisEventsCurrentList(owner);
    if (list == nullptr || !list->IsAnalysed()) {
        return 0;
    }
    // The limit must match the kind of index in use: merged rows in the multi-trace view,
    // otherwise events of the current list.
    const int32_t count = IsMultiTraceView() ? CountMergedEventPositions() : list->GetEventCount();
    int32_t index = value;
    // Values out of range are corrected, not refused. With 5 events, 7 becomes 4; a negative value
    // selects the reference event if the list has one, otherwise event 0.
    if (index >= count) {
        index = count - 1;
    } else if (index < 0) {
        index = list->HasReferenceEvent() ? CAnalysisValidGram::kReferenceEvent : 0;
    }
    if (const int32_t result = CAnalysisBaseGram::SetCurrentEventIndex(index); result != 0) {
        return result;
    }
    // The owner needs no test here, since a non-null list came from it. The zoom follows only
    // after the index was stored successfully, because it has to act on the new event.
    CDisplayBaseGram* display = owner->GetDisplayGram();
    if (display != nullptr && display->GetEventAutoZoom() == 1) {
        display->GetFunction36();
    }
    return 0;
}

int32_t CAnalysisValidGram::GetCurrentEventIndex()
{
    if (GetFunction56() == kAnalysisEventsMergeView) {
        return GetFunction79();
    }
    // The stored index can be out of date after events were removed, so it is fitted to the
    // present count on reading. The stored value itself is left alone; DeleteEvent is what writes
    // the corrected one back.
    const int32_t stored = CAnalysisBaseGram::GetCurrentEventIndex();
    IEventList* list = AnalysisEventsCurrentList(GetOwner());
    if (list == nullptr || !list->IsAnalysed()) {
        return 0;
    }
    const int32_t count = IsMultiTraceView() ? CountMergedEventPositions() : list->GetEventCount();
    if (stored == CAnalysisValidGram::kReferenceEvent) {
        return stored;
    }
    if (stored >= count) {
        return count - 1;
    }
    if (stored < CAnalysisValidGram::kReferenceEvent) {
        return list->HasReferenceEvent() ? CAnalysisValidGram::kReferenceEvent : 0;
    }
    return stored;
}

// The acting kind has inserted an event at the cursor: select it, in the
// multi-trace view by its merged index.
int32_t CAnalysisValidGram::InsertEvent()
{
    const CGram* owner = GetOwner();
    if (owner == nullptr) {
        return 0;
    }
    const int32_t cursor = GetCursorIndex();
    int32_t n = 0;
    if (!IsMultiTraceView()) {
        IEventList* list = owner->GetCurrentEventList();
        n = list != nullptr ? list->FindEventAtPoint(cursor) : -1;
    } else {
        const IWaveformViewer* inUse = owner->GetCurrentWaveformViewer();
        // The cursor is a data point of the trace in use. It is turned into a position so that it
        // can be compared with the ends of the other traces.
        const int32_t p = AnalysisEventsPosition(inUse != nullptr ? inUse->GetWaveform() : nullptr, cursor);
        int32_t earlier = 0;
        int32_t previousEnd = 0;
        const int32_t traces = CountMultiTraceTraces();
        for (int32_t t = 0; t < traces; ++t) {
            const AnalysisViewTrace view = AnalysisEventsViewTrace(*owner, t);
            // Each trace owns the range from just after the previous end up to and including its
            // own end. If no trace covers the cursor, n keeps its initial 0.
            if (previousEnd < p && p <= view.end) {
                n = view.list != nullptr ? view.list->FindEventAtPoint(cursor) : -1;
                if (n != -1) {
                    // Events hidden by the earlier traces are not in the table.
                    for (int32_t k = 0; k < view.count && view.Start(k) <= previousEnd; ++k) {
                        --n;
                    }
                    // The local number, less the hidden events, is moved up by the events counted
                    // in earlier traces. Local event 3 with 2 hidden before it and 5 earlier
                    // events becomes 3 - 2 + 5 = 6.
                    n += earlier;
                }
                break;
            }
            for (int32_t k = 0; k < view.count && view.Start(k) < view.end; ++k) {
                earlier += view.Start(k) >= previousEnd ? 1 : 0;
            }
            previousEnd = view.end;
        }
    }
    // No event at the cursor leaves the selection as it was.
    if (n != -1) {
        SetCurrentEventIndex(n);
    }
    return 0;
}

int32_t CAnalysisValidGram::DeleteEvent()
{
    // Reading clamps and writing stores, so this pair repairs the index. With 5 events and index 4
    // selected, losing one event makes the read give 3, which is then stored.
    SetCurrentEventIndex(GetCurrentEventIndex());
    return 0;
}

// ---- Matching events across traces ----

int32_t CAnalysisValidGram::GetSplitterValue()
{
    // 0 stands for a switched-off splitter search, both in the judgements and in the
    // classification of events.
    return GetSplitterState() != 0 ? GetSplitterLossThreshold() : 0;
}

int32_t CAnalysisValidGram::ClassifyEventItem(CEventItem* item)
{
    return item != nullptr ? item->ClassifyEvent(GetEventMarkerTechnique(), GetSplitterValue()) : -1;
}

// Finds the event whose start point is nearest to p within p - w and p + w, both included. For p =
// 500 and w = 60, starts at 450 and 540 are both inside, and 540 wins with a distance of 40
// against 50. At equal distance the earlier event stays, because the comparison is strict.
bool CAnalysisValidGram::FindEventNearPosition(int32_t p, int32_t w, IEventList* list, int32_t& index)
{
    index = -1;
    if (list == nullptr) {
        return false;
    }
    const int32_t low = p - w < 0 ? 0 : p - w;
    const int32_t high = p + w;
    int32_t best = 0;
    const int32_t candidates = list->GetEventCount() - 1; // the last event never
    for (int32_t i = 0; i < candidates; ++i) {
        const int32_t type = ClassifyEventItem(list->GetEvent(i));
        // Reflective events, gains and types that carry no loss are passed over, even when one of
        // them lies closer than the event finally chosen.
        if (type == IMarker::kTypeReflective || type == IMarker::kTypeGain || IMarker::CarriesNoLoss(type)) {
            continue;
        }
        const int32_t s = AnalysisEventsStartPoint(list, i);
        // The early exit needs the list in ascending order of start points.
        if (s > high) {
            break;
        }
        if (s >= low && (index == -1 || std::abs(p - s) < best)) {
            index = i;
            best = std::abs(p - s);
        }
    }
    return index != -1;
}

// Returns the half-width of the search window in data points, not positions. Neighbours at 1000
// and 3000 give (3000 - 1000) * 0.06 = 120. Before the first event the reference marker stands in,
// and after the last one the last event itself. The cast drops the fraction.
int32_t CAnalysisValidGram::GetNeighbourEventPositions(IEventList* list, int32_t a)
{
    if (list == nullptr) {
        return 0;
    }
    const int32_t count = list->GetEventCount();
    const int32_t previous =
        a - 1 >= 0 && a - 1 < count ? AnalysisEventsStartPoint(list, a - 1) : AnalysisEventsReferenceStart(list);
    const int32_t next = a + 1 >= 0 && a + 1 < count ? AnalysisEventsStartPoint(list, a + 1)
                                                     : AnalysisEventsStartPoint(list, count - 1);
    return static_cast<int32_t>((next - previous) * kAnalysisEventsWindowShare);
}

// Both lists are compared by data point number, without converting offset or step, so the result
// means the same place only for traces sampled alike.
CEventItem* CAnalysisValidGram::MatchEventInOtherList(IEventList* list, int32_t a, IEventList* other)
{
    if (list == nullptr || other == nullptr || list->GetEvent(a) == nullptr) {
        return nullptr;
    }
    int32_t index = -1;
    const int32_t p = AnalysisEventsStartPoint(list, a);
    if (!FindEventNearPosition(p, GetNeighbourEventPositions(list, a), other, index)) {
        return nullptr;
    }
    return other->GetEvent(index);
}

CEventItem* CAnalysisValidGram::FindMatchingEventInTrace(int32_t a, int32_t trace)
{
    const CGram* owner = GetOwner();
    GetFunction55();
    IEventList* list = AnalysisEventsCurrentList(owner);
    if (list == nullptr) {
        return nullptr;
    }
    return MatchEventInOtherList(list, a, owner->GetEventListAt(trace));
}

// Without a matching event, loss is left untouched. With one, loss is written even when the result
// is false, and then it holds kNoValue.
bool CAnalysisValidGram::GetMatchingEventSpliceLoss(int32_t a, int32_t trace, int32_t& loss)
{
    CEventItem* item = FindMatchingEventInTrace(a, trace);
    CStandardEventMarker* marker = item != nullptr ? item->GetMarker() : nullptr;
    if (marker == nullptr) {
        return false;
    }
    loss = GetMarkerLoss(marker, GetEventMarkerTechnique());
    return loss != CAnalysisValidGram::kNoValue;
}

// An end shared by two traces goes to the earlier one. With ends at 1000 and 2000, position 1000
// gives 0, 1001 gives 1, and 2500 gives 2, the number of traces, which means beyond the last one.
uint16_t CAnalysisValidGram::FindTraceAtDistance(int32_t position)
{
    const CGram* owner = GetOwner();
    if (position <= 0 || owner == nullptr || owner->GetAcquisitionGram() == nullptr) {
        return 0;
    }
    const int32_t traces = CountMultiTraceTraces();
    int32_t previousEnd = 0;
    for (int32_t t = 0; t < traces; ++t) {
        const int32_t end = AnalysisEventsTraceEnd(owner->GetWaveformViewerAt(t));
        if (previousEnd <= position && position <= end) {
            return static_cast<uint16_t>(t);
        }
        previousEnd = end;
    }
    return static_cast<uint16_t>(traces);
}

bool CAnalysisValidGram::IsLastEventAtDataEnd()
{
    const CGram* owner = GetOwner();
    IEventList* list = AnalysisEventsCurrentList(owner);
    if (list == nullptr || !list->IsAnalysed()) {
        return false;
    }
    const CEventItem* last = list->GetLastEvent();
    const CStandardEventMarker* marker = last != nullptr ? last->GetMarker() : nullptr;
    auto* acquisition = dynamic_cast<CAcquisitionValidGram*>(owner->GetAcquisitionGram());
    if (marker == nullptr || acquisition == nullptr) {
        return false;
    }
    // The data end is one past the last point: for a data end of 5000 the last event must start at
    // point 4999. An Acquisition area of another kind fails the cast above and gives false.
    return marker->GetMarkerPoint(IMarker::kEventPointKind) + 1 == acquisition->GetDataEnd();
}

int32_t CAnalysisValidGram::GetCursorIndex()
{
    const CGram* owner = GetOwner();
    IWaveformViewer* viewer = owner != nullptr ? owner->GetCurrentWaveformViewer() : nullptr;
    return viewer != nullptr && viewer->GetCursorState() != 0 ? viewer->GetCursorPoint() : -1;
}

// ---- The trace whose event values the getters read ----

CAnalysisValidGram::EventTrace CAnalysisValidGram::TraceOfView(int32_t t)
{
    EventTrace events;
    const CGram* owner = GetOwner();
    const IWaveformViewer* viewer = owner != nullptr ? owner->GetWaveformViewerAt(t) : nullptr;
    events.list = AnalysisEventsListOf(viewer);
    events.trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    if (events.trace != nullptr) {
        // A trace chosen by number supplies its own offset and step, whereas SelectEventTrace
        // takes those of the current trace from the Acquisition area.
        events.offset = events.trace->GetAcquisitionOffset();
        events.step = events.trace->GetSamplingInterval();
    }
    events.groupIndex = GetGroupIndexInUse();
    return events;
}

CAnalysisValidGram::EventTrace CAnalysisValidGram::SelectEventTrace()
{
    // The override is read once into a local, so the test and the use work with the same value
    // even if it changes in between.
    const int32_t selected = TraceOverride;
    if (selected != kNoTraceOverride) {
        EventTrace events = TraceOfView(selected);
        events.selected = selected;
        return events;
    }
    EventTrace events;
    const CGram* owner = GetOwner();
    if (owner == nullptr) {
        return events;
    }
    events.list = owner->GetCurrentEventList();
    events.trace = owner->GetCurrentWaveform();
    if (CAcquisitionBaseGram* acquisition = owner->GetAcquisitionGram()) {
        events.offset = acquisition->GetOffset();
        events.step = acquisition->GetSamplingIntervalValue();
    }
    events.groupIndex = GetGroupIndexInUse();
    return events;
}
