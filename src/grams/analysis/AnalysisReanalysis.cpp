// CAnalysisAnalysisGram::ReanalyzeTraces and its steps.

#include "grams/analysis/AnalysisAnalysisGram.h"

#include "analysis/search/AutoSearch.h"
#include "analysis/markers/AutoSearchEventMarker.h"
#include "grams/valid/AnalysisValidGram.h"
#include "grams/analysis/AnalysisKindSupport.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/MeasurementMath.h"
#include "trace/markers/EventDetailRecord.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IAutoSearchAdapter.h"
#include "trace/markers/IEventList.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/markers/IntervalAnalysisMarker.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/SystemInformation.h"
#include "trace/model/TraceDataLock.h"

#include <algorithm>
#include <array>
#include <cstdlib>

using namespace lumidoc::message_ids;

// Set to 1 when ReanalyzeSlot deletes the reference of an active dummy fibre. Being atomic, it can
// be read without holding reanalysisMutex_.
std::atomic<uint8_t> ReanalysisFollowUpPending{0};

namespace {

// Sizes the slot list and bounds the scan over the slots, 0 to 3; the two must stay equal.
constexpr int32_t kReanalysisSlotLimit = 4;
// CollectEvents receives a bare pointer without a size, so the array must have room for the
// adapter's full maximum.
constexpr int32_t kReanalysisFoundCapacity = IAutoSearchAdapter::kMaxCollectedEvents;
constexpr uint16_t kReanalysisAllWavelengthsSetting = 3; // Acquisition function 15
constexpr uint16_t kReanalysisModeAllSlots = 6;          // Analysis function 56
constexpr uint16_t kReanalysisFixedSearchOff = 2;        // Menu function 141
constexpr int32_t kReanalysisAnalysisUnlimited = -1;     // the trace's analysis limit: none
// Serves both as the kind reported by the search and as the entryMode written to the detail
// record.
constexpr int32_t kReanalysisFollowingKind = CAutoSearchEventMarker::kReflectiveWithoutSection;

using ReanalysisFoundEvents = std::array<CAutoSearchEventMarker, kReanalysisFoundCapacity>;

// The match window of a trace in data points: the pulse width over twice the
// sampling step, to the nearest point.
int32_t ReanalysisMatchWindow(const IWaveform& trace)
{
    // A step of zero would divide by zero below. The window 0 returned instead lets just exact
    // positions match.
    const int32_t step = trace.GetSamplingInterval();
    if (step <= 0) {
        return 0;
    }
    // Adding 0.5 before the cut rounds halves up: pulse width 5 and step 100 give 5 / 2 = 2.5, so
    // a window of 3 points.
    return static_cast<int32_t>(trace.GetPulseWidth() / (step * 2 * 0.01) + 0.5);
}

// The -1 for a missing item or marker is also the value SetSearchLaunchPoint gets for no launch,
// so a reference without a marker is treated like none there.
int32_t ReanalysisEventPoint(CEventItem* item)
{
    CStandardEventMarker* marker = item != nullptr ? item->GetMarker() : nullptr;
    return marker != nullptr ? marker->GetMarkerPoint(IMarker::kEventPointKind) : -1;
}

// The detail record of a found event: points 0 = A, 2 and 3 = B, 4 = D,
// 5 = E; mode 6 for an event that belongs to the one before it.
void FillReanalysisDetail(const CAutoSearchEventMarker& found, EventDetailRecord& detail)
{
    // ApplyFoundEvents reuses one record for all its events, so the points of the previous event
    // are cleared first.
    detail.ResetEventMarkerPoints();
    detail.SetEventMarkerPoint(0, found.GetLeftLineStart());
    detail.SetEventMarkerPoint(2, found.GetEventStart());
    detail.SetEventMarkerPoint(3, found.GetEventStart());
    detail.SetEventMarkerPoint(4, found.GetEventEnd());
    detail.SetEventMarkerPoint(5, found.GetRightLineEnd());
    detail.entryMode = found.GetKind() == kReanalysisFollowingKind ? kReanalysisFollowingKind : 0;
}

// The start the search found, 0 when it found none.
int32_t ReanalysisFoundStart(const IAutoSearchAdapter& adapter)
{
    return std::max(adapter.GetFiberStartIndex(), 0);
}

// When the table refuses the start found by the search, its start falls back to 0 instead of
// keeping the one from an earlier analysis.
void SetReanalysisStartPoint(IEventList& table, int32_t start)
{
    if (!table.SetStartPoint(start)) {
        table.SetStartPoint(0);
    }
}

// The comment of an end event inserted by the search: the message text in the
// local character code of the current language.
void SetReanalysisEndComment(CEventItem* item)
{
    namespace messages = lumidoc::messages;
    char utf8[messages::kMessageTextSize] = {};
    if (item == nullptr ||
        messages::GetMessageText(kMsgAutoSearchEndPoint, utf8, 1) < 0) {
        return;
    }
    // Sized like the comment field, so the conversion is bounded by what a comment can hold. With
    // no item or a failed text lookup, the comment stays as it was.
    char local[IEventItem::kCommentSize] = {};
    messages::ConvertUtf8ToLocalText(messages::GetTextCodePageKind(), utf8, local, sizeof local);
    item->SetComment(local);
}

// Once the table holds 101 events, the highest-numbered event below the last
// that is not fixed goes (event 99 when all are fixed).
void TrimReanalysedFixedTable(IEventList& table)
{
    const int32_t count = table.GetEventCount();
    if (count < IEventList::kMaxEvents) {
        return;
    }
    // Starts below the last row, so the end event is not considered. With 101 events the scan
    // begins at 99; if 99 and 98 are fixed and 97 is not, 97 goes.
    for (int32_t n = count - 2; n >= 0; --n) {
        if (!table.IsEventFixed(n)) {
            table.DeleteEvent(n);
            return;
        }
    }
    table.DeleteEvent(IEventList::kMaxEvents - 2);
}

} // namespace

// Null when there is no owner or the owner has no search; ReanalyzeSlot then leaves just an end
// event at the last trace point.
IAutoSearch* CAnalysisAnalysisGram::GetSearchEngine() const
{
    const CGram* owner = GetOwner();
    return owner != nullptr ? owner->GetAutoSearch() : nullptr;
}

// Lists the slots first, then hands them one by one to ReanalyzeSlot, which works on the slot's
// own event table. Macrobending detection comes last because it follows the new events of all the
// listed slots. The result is 0, kEndPointMismatch or the nonzero result of the detection.
int32_t CAnalysisAnalysisGram::ReanalyzeTraces()
{
    // Keeps two re-analyses from overlapping. It is taken before the trace data lock, and code
    // that needs both must keep this order or risk a deadlock.
    const std::lock_guard lock(reanalysisMutex_);
    // The found events go into the live event lists that drawing reads.
    const std::lock_guard traceData(GetTraceDataLock());
    const CGram& gram = *GetOwner();
    CAcquisitionBaseGram* acquisition = gram.GetAcquisitionGram();

    // The listed slots: the current trace, or every slot holding data.
    std::array<int16_t, kReanalysisSlotLimit> slots{};
    int32_t count = 0;
    // The multi-trace menu is enough by itself. The two acquisition settings and function 56 count
    // just while the macrobending display is on; with it off, the current slot alone is analysed.
    const bool everySlot =
        ReadAnalysisMenuFunction(gram) == kAnalysisMenuMultiTrace ||
        ((ReadSetting(acquisition, &CAcquisitionBaseGram::GetSetting) == kReanalysisAllWavelengthsSetting ||
          ReadSetting(acquisition, &CAcquisitionBaseGram::GetAllWavelengthsRequest) == 1 ||
          GetFunction56() == kReanalysisModeAllSlots) &&
         GetMacrobendingDisplay() == 1);
    if (everySlot) {
        for (int16_t slot = 0; slot < kReanalysisSlotLimit; ++slot) {
            const IWaveform* trace = gram.GetWaveformAt(slot);
            if (trace != nullptr && trace->HasData()) {
                slots[static_cast<size_t>(count++)] = slot;
            }
        }
    } else {
        // Not tested for data here; ReanalyzeSlot itself passes over a slot without a trace,
        // viewer, table or adapter.
        slots[static_cast<size_t>(count++)] = static_cast<int16_t>(GetFunction55());
    }

    IAutoSearch* engine = GetSearchEngine();
    int32_t result = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (!ReanalyzeSlot(slots[static_cast<size_t>(i)], engine)) {
            // The loop goes on after a mismatch, so the remaining slots are still analysed and a
            // later match does not clear the report.
            result = kEndPointMismatch;
        }
    }
    // A mismatched end point stays reported unless the detection fails.
    if (!GetInstrumentStatus().IsAveragingRunning() && GetMacrobendingDisplay() == 1) {
        if (const int32_t detection = RunMacrobendingAnalysis()) {
            result = detection;
        }
    }
    return result;
}

// Runs the search for one slot and brings the result into its table: a table with fixed events
// goes through ReapplyFixedEvents, another through ApplyFoundEvents, and then the section and
// marker are placed from the new events. False comes solely from ReapplyFixedEvents and means that
// the end found does not agree with the fixed one; a slot that is skipped or has no search result
// returns true.
bool CAnalysisAnalysisGram::ReanalyzeSlot(int32_t slot, IAutoSearch* engine)
{
    const CGram& gram = *GetOwner();
    IWaveform* trace = gram.GetWaveformAt(slot);
    IWaveformViewer* viewer = gram.GetWaveformViewerAt(slot);
    IEventList* table = gram.GetEventListAt(slot);
    IAutoSearchAdapter* adapter = viewer != nullptr ? viewer->GetAutoSearchAdapter() : nullptr;
    // A table marked as analysed is left alone, so calling again does no second search until that
    // mark is cleared.
    if (trace == nullptr || viewer == nullptr || table == nullptr || adapter == nullptr || table->IsAnalysed()) {
        return true;
    }
    if (engine == nullptr) {
        ResetEventsToTraceEnd(*trace, *table);
        return true;
    }
    // Must come before the table's reference is read for the launch point below and before the
    // found events are applied, since both depend on whether a reference exists.
    if (IsDummyFiberActive() != 0) {
        // The value 1 passes the Valid handler's launch-fibre refusal.
        DeleteReference(1);
        ReanalysisFollowUpPending.store(1);
    }

    // Engine, unit code, approximation method and launch point all have to be in the adapter
    // before RunEventSearch. The approximation method is the table's own, so search and table work
    // with the same one.
    adapter->SetSearchEngine(engine);
    const CSystemInformation* system = viewer->GetSystemInformation();
    adapter->SetUnitCode(system != nullptr ? system->GetOpticalModuleId() : "");
    adapter->SetApproximationMethod(table->GetApproximationMethod());
    // The search measures the launch's dead zone on the trace behind the
    // reference the distances count from.
    adapter->SetSearchLaunchPoint(table->HasReferenceEvent() ? ReanalysisEventPoint(table->GetReferenceItem()) : -1);

    // Unless Acquisition function 78 says otherwise the trace in use is
    // analysed without its limit during the search.
    IWaveform* inUse = ReadSetting(gram.GetAcquisitionGram(), &CAcquisitionBaseGram::GetFunction78) == 0
                           ? gram.GetCurrentWaveform()
                           : nullptr;
    // Read before the limit is lifted, so that the old value can be put back after the search.
    const int32_t savedLimit = inUse != nullptr ? inUse->GetExtraIndex() : kReanalysisAnalysisUnlimited;
    if (inUse != nullptr) {
        inUse->SetExtraIndex(kReanalysisAnalysisUnlimited);
    }
    bool found = adapter->RunEventSearch();
    // Other searches on this adapter (an acquisition's) know no launch.
    adapter->SetSearchLaunchPoint(-1);
    // Restored straight after the search, ahead of the branches below, because several of them
    // return early and would leave the trace without its limit.
    if (inUse != nullptr) {
        inUse->SetExtraIndex(savedLimit);
    }

    bool matched = true;
    if (table->AreEventsFixed()) {
        if (ReadSetting(gram.GetMenuGram(), &CMenuBaseGram::GetFunction141) == kReanalysisFixedSearchOff) {
            // The search result is discarded here, which leads to the branch that keeps the fixed
            // events and marks the table.
            found = false;
        }
        if (!found) {
            MarkTraceAnalysed(*table); // the fixed events stay as they are
            return true;
        }
        matched = ReapplyFixedEvents(*adapter, *trace, *table);
    } else {
        if (!found) {
            // The end event stands at the last point; the report shows no
            // end and no losses measured to it.
            ResetEventsToTraceEnd(*trace, *table);
            table->MarkEndNotFound();
            return true;
        }
        ApplyFoundEvents(*adapter, *trace, *table);
    }
    if (GetTotalReturnLossMode() == 1) {
        // Both placements read the table's last event, so they have to follow the update of the
        // events.
        PlaceSectionFromEvents(*trace, *viewer);
    }
    if (GetTotalLossMode() == 1) {
        PlaceMarkerFromEvents(*viewer);
    }
    return matched;
}

// Sets the mark that ReanalyzeSlot tests on entry, without touching the events.
void CAnalysisAnalysisGram::MarkTraceAnalysed(IEventList& table)
{
    table.SetAnalysed(true);
}

// The common fallback when there is no engine, no found event or no usable reference. It ends the
// fixed state, since the earlier events are given up, and adds one event at the last data point:
// with 16000 points that is 15999. The table is marked as analysed whether or not the insertion
// succeeds.
void CAnalysisAnalysisGram::ResetEventsToTraceEnd(IWaveform& trace, IEventList& table)
{
    table.SetEventsFixed(false);
    table.PrepareReanalysis();
    table.SetAutoAdjust(true);
    table.SetStartPoint(0);
    // With a reference the distances count from that event, so the start point is not switched on
    // as a second origin.
    if (!table.HasReferenceEvent()) {
        table.SetStartPointInUse(true);
    }
    bool inserted = false;
    table.AddEventAtPoint(trace.GetDataPointCount() - 1, inserted);
    table.SetAnalysed(true);
}

// Fills the table from the search. Without a reference all collected events are taken over under
// their own numbers. With one, the events behind it are taken, and the reference's end and line
// are fitted to the first of them. Where the reference cannot be used, the table falls back to the
// single end event.
void CAnalysisAnalysisGram::ApplyFoundEvents(IAutoSearchAdapter& adapter, IWaveform& trace, IEventList& table)
{
    // Switched off while the start point changes; the branch without a reference turns it on again
    // once its events are in.
    table.SetStartPointInUse(false);
    SetReanalysisStartPoint(table, ReanalysisFoundStart(adapter));

    ReanalysisFoundEvents found;
    int32_t count = 0;
    adapter.CollectEvents(found.data(), count);
    // The count bounds the indexes used below, so a value outside the array's range is cut before
    // it is used.
    count = std::clamp(count, 0, kReanalysisFoundCapacity);
    if (count == 0) {
        ResetEventsToTraceEnd(trace, table);
        return;
    }

    EventDetailRecord detail;
    if (!table.HasReferenceEvent()) {
        for (int32_t q = 0; q < count; ++q) {
            CAutoSearchEventMarker& event = found[static_cast<size_t>(q)];
            // An event followed by one that belongs to it is stretched over both. With 500 to 520
            // followed by 530 to 560, the first gets the end 560 and the other's right line end.
            // The second event still gets its own row, marked by its entryMode.
            if (q + 1 < count && found[static_cast<size_t>(q + 1)].GetKind() == kReanalysisFollowingKind) {
                event.SetEventEnd(found[static_cast<size_t>(q + 1)].GetEventEnd());
                event.SetRightLineEnd(found[static_cast<size_t>(q + 1)].GetRightLineEnd());
            }
            FillReanalysisDetail(event, detail);
            table.InsertEvent(q, detail);
        }
        table.SetStartPointInUse(true);
        table.SetAutoAdjust(true);
        table.SetAnalysed(true);
        return;
    }

    CEventItem* referenceItem = table.GetReferenceItem();
    CStandardEventMarker* reference = referenceItem != nullptr ? referenceItem->GetMarker() : nullptr;
    if (reference == nullptr) {
        ResetEventsToTraceEnd(trace, table);
        return;
    }
    // Read before the marker's points are cleared; the selection of events below depends on it.
    const int32_t referencePoint = reference->GetMarkerPoint(IMarker::kEventPointKind);
    // Checking is off before the points are written, so that the -1 values are not put through it.
    reference->SetEditChecking(false);
    for (int32_t kind : {0, 2, 4, 5}) {
        reference->SetMarkerPoint(kind, -1);
    }
    // The reference is switched off again on failure, before the fallback, so that the table does
    // not keep a half-applied reference.
    if (!table.SetReferenceEventInUse(true)) {
        table.SetReferenceEventInUse(false);
        ResetEventsToTraceEnd(trace, table);
        return;
    }

    // Events up to the reference are not taken from the search, nor the first
    // one after it while it lies within the match window.
    const int32_t window = ReanalysisMatchWindow(trace);
    int32_t inserted = 0;
    bool firstCandidate = true;
    for (int32_t q = 0; q < count; ++q) {
        CAutoSearchEventMarker& event = found[static_cast<size_t>(q)];
        const int32_t position = event.GetEventStart();
        if (position <= referencePoint) {
            continue;
        }
        // The window applies to one event, the first behind the reference. With reference 1000 and
        // window 25, a first event at 1020 is dropped as the reference's own echo in the search
        // result, but a second one at 1024 is kept.
        if (firstCandidate) {
            firstCandidate = false;
            if (position <= referencePoint + window) {
                continue;
            }
        }
        if (inserted == 0) {
            // The end was cleared to -1 above. If it is still negative, the reference has no end
            // for the next line to start from.
            const int32_t referenceEnd = reference->GetMarkerPoint(4);
            if (referenceEnd < 0) {
                ResetEventsToTraceEnd(trace, table);
                return;
            }
            reference->SetEditChecking(false);
            // A reference on the launch: the line after it starts where the
            // search found the fibre.
            const int32_t fibreStart = ReanalysisFoundStart(adapter);
            if (referencePoint <= IEventList::kLaunchReferenceLastPoint && fibreStart > referenceEnd) {
                reference->SetMarkerPoint(4, fibreStart);
            }
            // Keeps the reference's end before the event. With end 1040 and an event at 1030, the
            // end becomes 1029 and the reference's line runs up to 1030.
            if (reference->GetMarkerPoint(4) >= position) {
                reference->SetMarkerPoint(4, position - 1);
            }
            reference->SetMarkerPoint(5, position);
            reference->Refresh();
            // Read back after Refresh, not assumed. In the example above, a left line starting at
            // 1010 is moved to 1029, so that it does not reach into the reference.
            const int32_t newEnd = reference->GetMarkerPoint(4);
            if (event.GetLeftLineStart() < newEnd) {
                event.SetLeftLineStart(newEnd);
            }
        }
        FillReanalysisDetail(event, detail);
        // Rows are numbered by the events accepted, not by q: if the first two found events are
        // skipped, the third gets row 0.
        table.InsertEvent(inserted++, detail);
    }
    bool ok = false;
    // Without an accepted event, the last data point becomes the end event.
    if (inserted == 0) {
        table.SetAutoAdjust(true);
        table.AddEventAtPoint(trace.GetDataPointCount() - 1, ok);
    }
    table.SetAutoAdjust(true);
    table.SetAnalysed(true);
    if (table.GetEventCount() == IEventList::kMaxEvents) {
        table.SetAutoAdjust(false);
        // Row 99 goes so that the end event in row 100 survives. Automatic adjustment is off
        // during the deletion and on again afterwards.
        table.DeleteEvent(IEventList::kMaxEvents - 2);
        table.SetAutoAdjust(true);
    }
}

// Keeps the fixed events and adds the found events that none of them accounts for. First each
// found event is paired with a fixed one, then each fixed event keeps its nearest partner, and
// what is left over is inserted. The result is false when the last found event is not the partner
// of the last fixed event.
bool CAnalysisAnalysisGram::ReapplyFixedEvents(IAutoSearchAdapter& adapter, IWaveform& trace, IEventList& table)
{
    table.SetStartPointInUse(false);
    int32_t start = ReanalysisFoundStart(adapter);
    // The start must lie before the first event. With a first event at 40 and a found start of 55,
    // the start becomes 0; an empty table takes the found start as it is.
    if (table.GetEventCount() > 0 && ReanalysisEventPoint(table.GetEvent(0)) <= start) {
        start = 0;
    }
    SetReanalysisStartPoint(table, start);
    const bool hasReference = table.HasReferenceEvent();
    if (!hasReference) {
        table.SetStartPointInUse(true);
    }

    ReanalysisFoundEvents found;
    int32_t foundCount = 0;
    adapter.CollectEvents(found.data(), foundCount);
    foundCount = std::clamp(foundCount, 0, kReanalysisFoundCapacity);
    // With nothing to compare, the fixed events stand and this counts as a match.
    if (foundCount == 0) {
        MarkTraceAnalysed(table);
        return true;
    }

    // Each found event matches the nearest fixed event within the window (the
    // earlier one on equal distance).
    const int32_t window = ReanalysisMatchWindow(trace);
    // Limits the row numbers to the size of the arrays indexed by them.
    const int32_t fixedCount = std::min(table.GetEventCount(), IEventList::kMaxEvents);
    std::array<int32_t, IEventList::kMaxEvents> fixedPoints{};
    for (int32_t e = 0; e < fixedCount; ++e) {
        fixedPoints[static_cast<size_t>(e)] = ReanalysisEventPoint(table.GetEvent(e));
    }
    std::array<int16_t, kReanalysisFoundCapacity> matchOf{};
    matchOf.fill(-1);
    const auto positionOf = [&found](int32_t f) { return found[static_cast<size_t>(f)].GetEventStart(); };
    for (int32_t e = 0; e < fixedCount; ++e) {
        const int32_t point = fixedPoints[static_cast<size_t>(e)];
        for (int32_t f = 0; f < foundCount; ++f) {
            const int32_t distance = std::abs(positionOf(f) - point);
            if (distance > window) {
                continue;
            }
            int16_t& match = matchOf[static_cast<size_t>(f)];
            // The strict comparison keeps the earlier event on a tie. With window 25 and fixed
            // events at 1000 and 1040, a found event at 1020 stays with 1000, while one at 1025
            // moves to 1040 (25 against 15).
            if (match < 0 || distance < std::abs(positionOf(f) - fixedPoints[static_cast<size_t>(match)])) {
                match = static_cast<int16_t>(e);
            }
        }
    }

    // Found events up to the origin are not taken.
    const int32_t lowerBound =
        std::max(hasReference ? ReanalysisEventPoint(table.GetReferenceItem()) : table.GetStartPoint(), 0);

    // Of the found events that share one fixed event only the nearest stays
    // matched (the first on equal distance).
    std::array<int16_t, IEventList::kMaxEvents> keeperOf{};
    keeperOf.fill(-1);
    for (int32_t f = 0; f < foundCount; ++f) {
        const int16_t e = matchOf[static_cast<size_t>(f)];
        // Events up to the origin are left out here too; otherwise one of them could hold a fixed
        // event and push a valid later event into the insertions.
        if (e < 0 || positionOf(f) <= lowerBound) {
            continue;
        }
        int16_t& keeper = keeperOf[static_cast<size_t>(e)];
        const int32_t point = fixedPoints[static_cast<size_t>(e)];
        // For a fixed event at 1000, found events at 990 and 1005 leave 1005 as the keeper. The
        // one at 990 loses its match and is inserted as a new event.
        if (keeper < 0 || std::abs(positionOf(f) - point) < std::abs(positionOf(keeper) - point)) {
            keeper = static_cast<int16_t>(f);
        }
    }

    const int32_t lastFound = foundCount - 1;
    // Positions are gathered first and inserted afterwards, because an insertion could shift the
    // rows that matchOf and fixedCount refer to.
    std::array<int32_t, kReanalysisFoundCapacity> insertions{};
    int32_t insertionCount = 0;
    int32_t endCandidate = -1;
    bool endMismatch = false;
    for (int32_t f = 0; f < foundCount; ++f) {
        if (positionOf(f) <= lowerBound) {
            continue;
        }
        const int16_t e = matchOf[static_cast<size_t>(f)];
        if (e >= 0 && keeperOf[static_cast<size_t>(e)] == f) {
            // The search's last event counts as the end of the fibre, so a match with a fixed
            // event other than the last is a mismatch, although nothing is inserted for it.
            if (f == lastFound && e != fixedCount - 1) {
                endMismatch = true;
            }
            continue;
        }
        if (f == lastFound) {
            // Taken before the increment below, so it is the index this event gets in insertions.
            endCandidate = insertionCount;
            endMismatch = true;
        }
        insertions[static_cast<size_t>(insertionCount++)] = positionOf(f);
    }

    for (int32_t i = 0; i < insertionCount; ++i) {
        const int32_t position = insertions[static_cast<size_t>(i)];
        // The first insertion is dropped when it lies within the window behind the reference, as
        // in ApplyFoundEvents. A mismatch already noted for it stays.
        if (i == 0 && hasReference && position <= lowerBound + window) {
            continue;
        }
        bool inserted = false;
        const int32_t n = table.AddEventAtPoint(position, inserted);
        // The comment goes to the row AddEventAtPoint returned, and just when a new event was
        // really made, so an existing event keeps its own comment.
        if (inserted && i == endCandidate) {
            SetReanalysisEndComment(table.GetEvent(n));
            endMismatch = true;
        }
    }

    table.SetAnalysed(true);
    if (hasReference) {
        // Trimming waits until all insertions are done, as it looks at the final count and removes
        // at most one event.
        TrimReanalysedFixedTable(table);
    }
    return !endMismatch;
}

// The index -1 asks for the reference event instead of a numbered row.
CEventItem* CAnalysisAnalysisGram::GetCurrentReferenceEvent() const
{
    return GetOwner()->GetCurrentEventItem(-1);
}

// Gives the start shared by the section and the marker: the reference's end, else the table's
// start point, else 0. False means that the table has a reference but its marker cannot be had,
// and callers then place nothing.
bool CAnalysisAnalysisGram::FindPlacementStart(IEventList& table, int32_t& start) const
{
    start = 0;
    if (table.HasReferenceEvent()) {
        CEventItem* referenceEvent = GetCurrentReferenceEvent();
        if (referenceEvent == nullptr || referenceEvent->GetMarker() == nullptr) {
            return false;
        }
        // Point 4 is the end of the reference, so the measured stretch begins behind it and leaves
        // out the event itself.
        start = referenceEvent->GetMarker()->GetMarkerPoint(4);
    } else if (table.HasStartPoint()) {
        start = table.GetStartPoint();
    }
    return true;
}

// Spans the section from the placement start to the last event. Everything it needs is checked
// before the first setter, so a missing part leaves the old section whole.
void CAnalysisAnalysisGram::PlaceSectionFromEvents(IWaveform& trace, IWaveformViewer& viewer)
{
    IEventList* table = viewer.GetEventList();
    int32_t start = 0;
    if (table == nullptr || !FindPlacementStart(*table, start)) {
        return;
    }
    // Behind a distance reference the section's origin is the reference's
    // end moved back by the pulse-width margin.
    const int32_t reference =
        table->HasReferenceEvent()
            ? lumidoc::values::BackOffIndexForPulseWidth(start, trace.GetDataPointCount(), trace.GetPulseWidth())
            : start;
    CEventItem* last = table->GetLastEvent();
    CIntervalAnalysisMarker* section = viewer.GetIntervalMarker();
    if (last == nullptr || section == nullptr) {
        return;
    }
    section->SetOrigin(reference);
    section->SetStart(start);
    section->SetEnd(ReanalysisEventPoint(last));
}

// Sets the marker over the same stretch as the section, from the placement start to the last
// event, and likewise changes nothing when a part is missing.
void CAnalysisAnalysisGram::PlaceMarkerFromEvents(IWaveformViewer& viewer)
{
    IEventList* table = viewer.GetEventList();
    int32_t start = 0;
    if (table == nullptr || !FindPlacementStart(*table, start)) {
        return;
    }
    CEventItem* last = table->GetLastEvent();
    IMarker* marker = viewer.GetMarker();
    if (last == nullptr || marker == nullptr) {
        return;
    }
    // The straight line through the two end points, its values dropped.
    marker->SetApproximationMethod(0, true);
    // Turned off before the two points are set, so that the first is not checked against the old
    // position of the second.
    marker->SetEditChecking(false);
    marker->SetMarkerPoint(0, start);
    marker->SetMarkerPoint(IMarker::kEventPointKind, ReanalysisEventPoint(last));
}
