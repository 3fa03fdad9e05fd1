// The boundaries between the traces of the joined multi-trace view: the
// screen column where each entry's trace ends.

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

#include <algorithm>

namespace {

// Entries 0 to 2 of the second normal manager make up the joined view.
constexpr int32_t kJoinedViewEntries = 3;
// Boundary columns run from 0 to 799; the same width goes to ComputeColumns when a viewer has to
// rebuild its columns.
constexpr int32_t kBoundaryColumns = 800;
// IWaveformViewer::FindColumnOfPoint: the point is drawn in a column.
constexpr int32_t kBoundaryOnColumn = 1;

// Returns null when the gram has no second manager, so callers test the result before they use it.
IWaveformViewer* JoinedEntryViewer(const CGram& gram, int32_t entry)
{
    CNormalWaveformManager* second = gram.GetSecondWaveformManager();
    return second != nullptr ? second->GetViewer(entry) : nullptr;
}

// A missing viewer or a missing trace counts as no data; StoreValue196 then lets that neighbour
// put no limit on the boundary.
bool JoinedEntryHoldsData(const CGram& gram, int32_t entry)
{
    const IWaveformViewer* viewer = JoinedEntryViewer(gram, entry);
    const IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    return trace != nullptr && trace->HasData();
}

// Limits a column to 0 to 799: 805 becomes 799 and -4 becomes 0.
int32_t ClampBoundaryColumn(int32_t column)
{
    return std::clamp(column, 0, kBoundaryColumns - 1);
}

// The column of a position (on the distance scale) in a viewer; -1 when no
// column shows it.
int32_t BoundaryColumnOfPosition(const IWaveformViewer& viewer, int32_t position)
{
    const IWaveform* trace = viewer.GetWaveform();
    // The position is first turned into a point index of this viewer's own trace, so a position
    // taken from another trace can be looked up here.
    const int32_t point = trace != nullptr ? TracePointAtPosition(*trace, position) : -1;
    if (point < 0) {
        return -1;
    }
    int32_t where = 0;
    const int32_t column = viewer.FindColumnOfPoint(point, where);
    // FindColumnOfPoint also reports through where how the point lies; its column counts only when
    // the point is really drawn in one.
    return where == kBoundaryOnColumn ? column : -1;
}

} // namespace

// Moves the end of the entry one step to the right, by 1 or 10 columns as ScaleCursorStep decides.
// Entries from 3 upwards lie outside the joined view and change nothing.
int32_t CAnalysisAnalysisGram::SetFunction140(uint16_t entry)
{
    if (const int32_t refusal = Valid::SetFunction140(entry)) {
        return refusal;
    }
    if (entry >= kJoinedViewEntries) {
        return 0;
    }
    int32_t column = GetTraceEndColumn(entry) + ScaleCursorStep(1);
    const int32_t next = entry + 1 < kJoinedViewEntries ? GetTraceEndColumn(entry + 1) : 0;
    // The boundary may reach the next entry's end but not pass it: with the next end at 305, a
    // move from 300 by 10 gives 310 and is set back to 304. The last entry has no next one and is
    // held at column 799.
    column = entry + 1 < kJoinedViewEntries && column > next ? next - 1 : ClampBoundaryColumn(column);
    return StoreValue196(entry, column);
}

// The counterpart of SetFunction140: one step to the left, held by the previous entry's end and by
// the reference event.
int32_t CAnalysisAnalysisGram::SetFunction141(uint16_t entry)
{
    if (const int32_t refusal = Valid::SetFunction141(entry)) {
        return refusal;
    }
    if (entry >= kJoinedViewEntries) {
        return 0;
    }
    int32_t column = GetTraceEndColumn(entry) - ScaleCursorStep(1);
    const int32_t previous = entry > 0 ? GetTraceEndColumn(entry - 1) : 0;
    // With the previous end at 300, a move to 295 is set to 301; entry 0 has no previous end and
    // stops at column 0.
    column = entry > 0 && column < previous ? previous + 1 : ClampBoundaryColumn(column);
    const int32_t reference = ReferenceColumnOfFirstEntry();
    // This limit comes last so that it holds whatever the neighbour rule gave: with the reference
    // event in column 120, a boundary at 118 goes to 121. A result of -1 means that there is no
    // limit.
    if (reference >= 0) {
        column = std::max(column, reference + 1);
    }
    return StoreValue196(entry, column);
}

// Takes the reference event from event list 0 and looks up its point in the joined viewer of entry
// 0. Gives -1 when the event, its marker or the viewer is missing, or when the point is not drawn
// in a column.
int32_t CAnalysisAnalysisGram::ReferenceColumnOfFirstEntry()
{
    const CGram& gram = *GetOwner();
    IEventList* table = gram.GetEventListAt(0);
    CEventItem* reference = table != nullptr && table->HasReferenceEvent() ? table->GetReferenceItem() : nullptr;
    const CStandardEventMarker* marker = reference != nullptr ? reference->GetMarker() : nullptr;
    const IWaveformViewer* viewer = JoinedEntryViewer(gram, 0);
    if (marker == nullptr || viewer == nullptr) {
        return -1;
    }
    int32_t where = 0;
    const int32_t column = viewer->FindColumnOfPoint(marker->GetEventPoint(), where);
    return where == kBoundaryOnColumn ? column : -1;
}

// Turns the column into a trace point, makes that point the end of the entry's trace, and hands
// the cursor to the neighbouring entry if the boundary moved across it.
int32_t CAnalysisAnalysisGram::StoreValue196(int32_t entry, int32_t column)
{
    if (const int32_t refusal = Valid::StoreValue196(entry, column)) {
        return refusal;
    }
    const CGram& gram = *GetOwner();
    IWaveformViewer* viewer = entry >= 0 && entry < kJoinedViewEntries ? JoinedEntryViewer(gram, entry) : nullptr;
    IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    if (trace == nullptr) {
        return 0;
    }
    // The limits are applied again here because a column can arrive without passing through
    // SetFunction140 or SetFunction141. Only neighbours that hold data count.
    if (entry > 0 && JoinedEntryHoldsData(gram, entry - 1)) {
        const int32_t previous = GetTraceEndColumn(entry - 1);
        column = column < previous ? previous + 1 : column;
    }
    if (entry + 1 < kJoinedViewEntries && JoinedEntryHoldsData(gram, entry + 1)) {
        const int32_t next = GetTraceEndColumn(entry + 1);
        column = column > next ? next - 1 : column;
    }
    int32_t point = viewer->GetColumnPoint(column);
    // A negative point means that the viewer has no point for this column yet; the columns are
    // computed with the viewer's own marker and event list, and the point is asked for once more.
    if (point < 0) {
        viewer->ComputeColumns(viewer->GetMarker(), viewer->GetEventList(), kBoundaryColumns, nullptr);
        point = viewer->GetColumnPoint(column);
    }
    // Has to be read before SetEndIndex, because the cursor test below compares the former
    // boundary column with the new one.
    const int32_t oldEnd = GetTraceEndColumn(entry);
    if (point >= 0) {
        trace->SetEndIndex(point);
    }

    // A cursor that the boundary passed now lies in the neighbouring entry.
    const IWaveformViewer* inUse = gram.GetCurrentWaveformViewer();
    const IWaveform* inUseTrace = inUse != nullptr ? inUse->GetWaveform() : nullptr;
    const int32_t cursor = GetCursorIndex();
    if (inUseTrace == nullptr || cursor < 0) {
        return 0;
    }
    // The cursor is an index into the current trace, while the boundary belongs to the edited one;
    // the distance position is the scale that both share.
    const int32_t position = PositionOfTracePoint(*inUseTrace, cursor);
    const int32_t cursorColumn = BoundaryColumnOfPosition(*viewer, position);
    const int32_t current = GetFunction55();
    int32_t selected = -1;
    // Moving from 300 to 320 with the cursor in column 310 and entry 1 current selects entry 0,
    // which now covers that column. Moving back from 320 to 300 with entry 0 current selects entry
    // 1. A cursor exactly on the old or the new column changes nothing.
    if (oldEnd < cursorColumn && cursorColumn < column && current > 0) {
        selected = current - 1;
    } else if (column < cursorColumn && cursorColumn < oldEnd && current < kJoinedViewEntries - 1) {
        selected = current + 1;
    }
    if (selected < 0) {
        return 0;
    }
    SelectTraceWithFlag(selected, 1);
    // The selection changes the current viewer, so it is fetched again; the saved position then
    // gives the cursor the same distance in the new trace.
    IWaveformViewer* now = gram.GetCurrentWaveformViewer();
    const IWaveform* nowTrace = now != nullptr ? now->GetWaveform() : nullptr;
    if (nowTrace != nullptr) {
        now->SetCursorPoint(TracePointAtPosition(*nowTrace, position));
    }
    return 0;
}

// Restores the end index of each joined entry's trace; entries without a viewer or trace are
// passed over.
int32_t CAnalysisAnalysisGram::ResetBoundaries()
{
    for (int32_t entry = 0; entry < kJoinedViewEntries; ++entry) {
        IWaveformViewer* viewer = JoinedEntryViewer(*GetOwner(), entry);
        if (IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr) {
            trace->RestoreEndIndex();
        }
    }
    return 0;
}
