// The distance reference and the start point of the Analysis gram, placed
// at the cursor.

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

// A table with a distance reference keeps at most this many events.
constexpr int32_t kReferencedEventLimit = 100;

// Yields the event point of the table's last event, or -1 when the table is empty or that event
// has no marker. Point 0 is a valid result, so callers test for >= 0.
int32_t ReferenceLastEventPoint(IEventList& table)
{
    CEventItem* last = table.GetLastEvent();
    const CStandardEventMarker* marker = last != nullptr ? last->GetMarker() : nullptr;
    return marker != nullptr ? marker->GetMarkerPoint(IMarker::kEventPointKind) : -1;
}

// Event 99 goes while the table holds more than 100 events; the table does
// not refit the neighbours for it.
void TrimReferencedTable(IEventList& table)
{
    if (table.GetEventCount() <= kReferencedEventLimit) {
        return;
    }
    // The adjust setting is saved, switched off for the deletion and put back as it was, so a
    // table that had it off does not come out with it on. One call removes one event, hence a trim
    // after each step that can add one.
    const bool autoAdjust = table.GetAutoAdjust();
    table.SetAutoAdjust(false);
    table.DeleteEvent(kReferencedEventLimit - 1);
    table.SetAutoAdjust(autoAdjust);
}

// The point goes first: if the table refuses it, the && stops there and the reference is not
// switched on.
bool PlaceReference(IEventList& table, int32_t point)
{
    return table.SetReferencePoint(point) && table.SetReferenceEventInUse(true);
}

} // namespace

// Takes the cursor of the current trace. In the single-trace view it sets the reference in the
// current table alone; in the multi-trace view it visits the entries of the second manager in
// order and stops at the first that cannot take it.
void CAnalysisAnalysisGram::SetReferenceAtCursor()
{
    const CGram& gram = *GetOwner();
    IWaveformViewer* inUse = gram.GetCurrentWaveformViewer();
    const IWaveform* trace = inUse != nullptr ? inUse->GetWaveform() : nullptr;
    const int32_t cursor = GetCursorIndex();
    if (trace == nullptr || cursor < 0) {
        return;
    }
    if (!IsMultiTraceView()) {
        IEventList* table = gram.GetCurrentEventList();
        if (table != nullptr && PlaceReference(*table, cursor)) {
            TrimReferencedTable(*table);
            inUse->Refresh();
        }
        return;
    }
    // The cursor is a sample index of the current trace, and the same index may lie elsewhere in
    // another trace. It is therefore turned into a position once and back into a point of each
    // entry's own trace below.
    const int32_t position = PositionOfTracePoint(*trace, cursor);
    CNormalWaveformManager* second = gram.GetSecondWaveformManager();
    const int32_t entries = second != nullptr ? CountMultiTraceEntries(gram) : 0;
    for (int32_t entry = 0; entry < entries; ++entry) {
        IWaveformViewer* viewer = second->GetViewer(entry);
        IWaveform* entryTrace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
        IEventList* table = viewer != nullptr ? viewer->GetEventList() : nullptr;
        if (entryTrace == nullptr || table == nullptr) {
            return;
        }
        const int32_t point = TracePointAtPosition(*entryTrace, position);
        const int32_t lastData = entryTrace->GetDataPointCount() - 1;
        const int32_t lastEvent = ReferenceLastEventPoint(*table);
        // Every entry but the last gets an event at its final sample when the reference would lie
        // at or behind its last event. With 1000 samples and the last event at 800, a point at 900
        // adds an event at 999, while a point at 700 adds nothing.
        if (entry + 1 < entries && lastEvent >= 0 && point >= lastEvent && lastEvent < lastData) {
            bool inserted = false;
            table->AddEventAtPoint(lastData, inserted);
            TrimReferencedTable(*table);
        }
        if (!PlaceReference(*table, point)) {
            // The undo includes the entry that just failed, because its point may have been
            // accepted before switching it on was refused. Only the in-use state is taken back;
            // events added above stay.
            for (int32_t undo = 0; undo <= entry; ++undo) {
                IWaveformViewer* placed = second->GetViewer(undo);
                if (IEventList* placedTable = placed != nullptr ? placed->GetEventList() : nullptr) {
                    placedTable->SetReferenceEventInUse(false);
                }
            }
            return;
        }
        TrimReferencedTable(*table);
        viewer->Refresh();
        inUse->Refresh();
    }
}

// True from the last event up to the sample before the trace's end. With 1000 samples and the last
// event at 800, cursors 800 to 998 qualify and 999 does not. A table that is not analysed never
// qualifies.
bool CAnalysisAnalysisGram::IsCursorBeyondLastEvent()
{
    const CGram& gram = *GetOwner();
    IEventList* table = gram.GetCurrentEventList();
    const IWaveform* trace = gram.GetCurrentWaveform();
    const int32_t cursor = GetCursorIndex();
    if (table == nullptr || trace == nullptr || cursor < 0 || !table->IsAnalysed() || table->GetEventCount() < 1) {
        return false;
    }
    const int32_t lastEvent = ReferenceLastEventPoint(*table);
    return lastEvent >= 0 && cursor >= lastEvent && cursor < trace->GetDataPointCount() - 1;
}

int32_t CAnalysisAnalysisGram::SetReferenceDistance(int32_t forced)
{
    return RunAfterValid([&] { return Valid::SetReferenceDistance(forced); },
                         [&] {
                             // This test reads the last event, so it has to come before the
                             // reference is placed. A true result also proves that the current
                             // table exists, which is why the reset needs no null check.
                             if (IsCursorBeyondLastEvent()) {
                                 GetOwner()->GetCurrentEventList()->Reset(true);
                             }
                             SetReferenceAtCursor();
                             RefreshFixedViewer();
                             return 0;
                         });
}

int32_t CAnalysisAnalysisGram::RunFunction8()
{
    return RunAfterValid([&] { return Valid::RunFunction8(); },
                         [&] {
                             // Places the reference as SetReferenceDistance does, but neither
                             // resets the table nor refreshes the fixed viewer.
                             SetReferenceAtCursor();
                             return 0;
                         });
}

int32_t CAnalysisAnalysisGram::RunFunction10()
{
    return RunAfterValid([&] { return Valid::RunFunction10(); },
                         [&] {
                             IEventList* table = GetOwner()->GetCurrentEventList();
                             const int32_t cursor = GetCursorIndex();
                             if (table == nullptr || cursor < 0) {
                                 return 0;
                             }
                             // A reference event takes precedence: while the table has one, the
                             // start point is left alone. The start point is switched on only if
                             // the table accepted it; the top level below is updated in either
                             // case.
                             if (!table->HasReferenceEvent() && table->SetStartPoint(cursor)) {
                                 table->SetStartPointInUse(true);
                             }
                             ApplyAutoLevelTop();
                             return 0;
                         });
}
