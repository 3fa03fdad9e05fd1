// The current event of the Analysis gram, inserting and deleting events and
// setting an event's type; in the multi-trace view the event index counts
// the events of every measurement entry as one list.

#include "grams/analysis/AnalysisAnalysisGram.h"
#include "grams/analysis/AnalysisKindSupport.h"
#include "params/Gram.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"

namespace {

// The merged list counts at most this many events after the first.
constexpr int32_t kMergedCountLimit = 100;
// No insertion in the multi-trace view beyond this many merged events.
constexpr int32_t kMergedInsertLimit = 99;
// A table with a distance reference takes no event beyond this many.
constexpr int32_t kReferencedInsertLimit = 100;

// Gives -1 when the event has no item or no marker, so callers can pass the result on without a
// null test.
int32_t MergedEventPoint(IEventList& table, int32_t n, int32_t kind)
{
    CEventItem* item = table.GetEvent(n);
    const CStandardEventMarker* marker = item != nullptr ? item->GetMarker() : nullptr;
    return marker != nullptr ? marker->GetMarkerPoint(kind) : -1;
}

// A negative entry is turned away before the viewer lookup and gives null, so callers need to test
// just the returned table.
IEventList* MergedEntryTable(const CGram& gram, int32_t entry)
{
    CNormalWaveformManager* second = gram.GetSecondWaveformManager();
    IWaveformViewer* viewer = second != nullptr && entry >= 0 ? second->GetViewer(entry) : nullptr;
    return viewer != nullptr ? viewer->GetEventList() : nullptr;
}

} // namespace

// Numbers the events of the entries in order, from 0, by comparing positions that hold across
// traces, and notes the entry and row of number target. With borders at 1000 and 2000, events 300
// to 320 and 980 to 1030 in the first entry count as 0 and 1. An event 1010 to 1050 in the second
// entry begins before 1030 and continues number 1, while one at 1040 becomes number 2. A target
// past the end leaves entry and event as constructed, but counted is still filled in.
CAnalysisAnalysisGram::MergedEventSelection CAnalysisAnalysisGram::WalkMergedEvents(int32_t target)
{
    MergedEventSelection selection;
    const CGram& gram = *GetOwner();
    CNormalWaveformManager* second = gram.GetSecondWaveformManager();
    const int32_t entries = second != nullptr ? CountMultiTraceEntries(gram) : 0;
    int32_t previousEnd = 0;   // f
    int32_t acceptedEnd = -1;  // c
    int32_t previous = -1;     // d
    int32_t counted = 0;       // j
    for (int32_t entry = 0; entry < entries; ++entry) {
        IWaveformViewer* viewer = second->GetViewer(entry);
        const IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
        IEventList* table = viewer != nullptr ? viewer->GetEventList() : nullptr;
        // A skipped entry leaves previousEnd alone, so the next usable entry is compared with the
        // border of the last usable one.
        if (trace == nullptr || table == nullptr) {
            continue;
        }
        const int32_t traceEnd = PositionOfTracePoint(*trace, trace->GetEndIndex());
        for (int32_t k = 0; k < table->GetEventCount(); ++k) {
            const int32_t start = PositionOfTracePoint(*trace, MergedEventPoint(*table, k, IMarker::kEventPointKind));
            // An event exactly on the border can stand in both tables, as the last of one and the
            // first of the next; it counts once.
            if (start == previous) {
                continue;
            }
            // The stretch up to previousEnd is already covered by an earlier entry, so its events
            // are not counted again.
            if (start < previousEnd) {
                continue;
            }
            // Giving up the rest of the table relies on its events standing in ascending order.
            if (start > traceEnd) {
                break;
            }
            const int32_t end = PositionOfTracePoint(*trace, MergedEventPoint(*table, k, 4));
            if (start < acceptedEnd && previous < previousEnd) {
                // It continues the last counted event across the trace border.
                acceptedEnd = end;
                // Event number target is the last one counted at this point, so the selection
                // moves on to its continuation in the later entry.
                if (counted == target + 1) {
                    selection.entry = entry;
                    selection.event = k;
                }
            } else if (counted > kMergedCountLimit) {
                // The limit is tested before the increment, so counted can reach 101, with 100 as
                // the highest number. Skipping also leaves previous at the last accepted event.
                continue;
            } else {
                acceptedEnd = end;
                if (counted == target) {
                    selection.entry = entry;
                    selection.event = k;
                }
                ++counted;
            }
            previous = start;
        }
        // Set after the entry's own events, which must be compared with the border before them and
        // not with their own.
        previousEnd = traceEnd;
    }
    selection.counted = counted;
    return selection;
}

// The Valid handler goes first, and a nonzero result from it ends the call with cursor and view
// untouched. A cursor of -1 means there is no point to go to; the view is refreshed even then.
int32_t CAnalysisAnalysisGram::SetCurrentEventIndex(int32_t index)
{
    if (const int32_t refusal = Valid::SetCurrentEventIndex(index)) {
        return refusal;
    }
    const CGram& gram = *GetOwner();
    int32_t cursor = -1;
    if (IsMultiTraceView()) {
        const MergedEventSelection selection = WalkMergedEvents(CAnalysisBaseGram::GetCurrentEventIndex());
        if (IEventList* table = MergedEntryTable(gram, selection.entry)) {
            // The entry is selected before the current viewer is fetched below, because the cursor
            // value is a point number of that entry's trace.
            SelectTraceWithFlag(selection.entry, 1);
            cursor = MergedEventPoint(*table, selection.event, IMarker::kEventPointKind);
        }
    } else if (const IMarker* marker = gram.GetCurrentAnalysisEventMarker()) {
        cursor = marker->GetMarkerPoint(IMarker::kEventPointKind);
    }
    IWaveformViewer* viewer = gram.GetCurrentWaveformViewer();
    if (viewer == nullptr) {
        return 0;
    }
    if (cursor >= 0) {
        viewer->SetCursorPoint(cursor);
    }
    viewer->Refresh();
    ApplyAutoLevelTop();
    return 0;
}

// Finds the item by the same merged numbering as SetCurrentEventIndex. When there is no current
// event the result is still 0 and nothing changes.
int32_t CAnalysisAnalysisGram::SetFunction54(uint16_t type)
{
    if (const int32_t refusal = Valid::SetFunction54(type)) {
        return refusal;
    }
    const CGram& gram = *GetOwner();
    CEventItem* item = nullptr;
    if (IsMultiTraceView()) {
        const MergedEventSelection selection = WalkMergedEvents(CAnalysisBaseGram::GetCurrentEventIndex());
        IEventList* table = MergedEntryTable(gram, selection.entry);
        item = table != nullptr ? table->GetEvent(selection.event) : nullptr;
    } else {
        item = gram.GetCurrentAnalysisEventItem();
    }
    if (item != nullptr) {
        item->SetEventType(type);
    }
    return 0;
}

// The last remaining event is kept. In the multi-trace view that is judged by the merged count,
// not by the entry's own table. Valid::DeleteEvent runs at the end whether or not an event went,
// and its result is returned.
int32_t CAnalysisAnalysisGram::DeleteEvent()
{
    const CGram& gram = *GetOwner();
    const int32_t index = GetCurrentEventIndex();
    if (IsMultiTraceView()) {
        const MergedEventSelection selection =
            index <= kMaxMergedRows ? WalkMergedEvents(index) : MergedEventSelection{};
        IEventList* table = MergedEntryTable(gram, selection.entry);
        if (table != nullptr && selection.counted > 1) {
            table->DeleteEvent(selection.event);
        }
    } else if (IEventList* table = gram.GetCurrentEventList(); table != nullptr && table->GetEventCount() > 1) {
        table->DeleteEvent(index);
    }
    IWaveformViewer* viewer = gram.GetCurrentWaveformViewer();
    // The marker is looked up after the deletion, so the cursor goes to the event that is current
    // now.
    if (const IMarker* marker = viewer != nullptr ? gram.GetCurrentAnalysisEventMarker() : nullptr) {
        viewer->SetCursorPoint(marker->GetMarkerPoint(IMarker::kEventPointKind));
        ApplyAutoLevelTop();
    }
    return Valid::DeleteEvent();
}

int32_t CAnalysisAnalysisGram::InsertEvent()
{
    const CGram& gram = *GetOwner();
    const IWaveform* trace = gram.GetCurrentWaveform();
    const int32_t cursor = GetCursorIndex();
    if (trace == nullptr || cursor < 0) {
        return 0;
    }
    IEventList* table = nullptr;
    if (!IsMultiTraceView()) {
        table = gram.GetCurrentEventList();
    } else if (CountMergedEventPositions() <= kMergedInsertLimit) {
        const int32_t position = PositionOfTracePoint(*trace, cursor);
        table = MergedEntryTable(gram, FindTraceAtDistance(position));
    }
    // With a reference, a table of 99 events still takes one more and a table of 100 takes none.
    // Without a reference the decision is left to AddEventAtPoint.
    if (table != nullptr && !(table->HasReferenceEvent() && table->GetEventCount() >= kReferencedInsertLimit)) {
        bool inserted = false;
        table->AddEventAtPoint(cursor, inserted);
        if (inserted) {
            ApplyAutoLevelTop();
        }
    }
    return Valid::InsertEvent();
}
