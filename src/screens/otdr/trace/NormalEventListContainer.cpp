/*
 * Fills the event table for the current trace, or one merged table for several traces, with a
 * second line under an event that has a note. CollectNormalListRows first gathers the rows and
 * their note flags; FillRows then works out lines from rows, scrolls to the current event and
 * writes the rows on show. Rows and lines are different counts throughout: a row with a note takes
 * two lines. Reads for merged entries run under a ScopedTraceOverride, which selects the event's
 * own trace for that scope.
 */
#include "screens/otdr/trace/NormalEventListContainer.h"

#include "params/Gram.h"
#include "params/TraceSelectors.h"
#include "platform/messages/CodePageConverter.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/ScreenServices.h"
#include "screens/panels/MergedTraceEntries.h"
#include "screens/panels/NormalEventMarkerManager.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"

#include <array>

namespace {

constexpr int32_t kNormalListMultiTraceFunction = 13;

// The rows of one fill: the reference row first when the table has one,
// then the events (in the multi-trace view the merged entries).
struct NormalListRows {
    IEventList* table = nullptr;
    bool multiTrace = false;
    int32_t leading = 0;
    int32_t count = 0;
    MergedTraceEntries entries{};
    std::array<uint8_t, kEventListMaxRows> notes{};

    int32_t RowCount() const { return count + leading; }
    std::span<const uint8_t> NoteFlags() const
    {
        return std::span<const uint8_t>(notes.data(), static_cast<size_t>(RowCount()));
    }
    // Event -1 is the reference row.
    int32_t EventOfRow(int32_t row) const { return row - leading; }
    int32_t TraceOf(int32_t e) const
    {
        // The test of e comes first: the reference row, -1, has no entry and would index out of
        // range.
        return multiTrace && e >= 0 ? entries[static_cast<size_t>(e)].trace : kNoTraceOverride;
    }
    // The event's index in its own trace's table.
    int32_t IndexOf(int32_t e) const { return multiTrace && e >= 0 ? entries[static_cast<size_t>(e)].event : e; }
};

// The note of event e; the reference row's is the table's.
const char* NormalListNote(const CGram& gram, const NormalListRows& rows, int32_t e)
{
    // Selects the trace before the item is looked up, since IndexOf gives an index within that
    // trace's own table.
    const ScopedTraceOverride selector(rows.TraceOf(e));
    const CEventItem* item = e < 0 ? rows.table->GetReferenceItem() : gram.GetCurrentEventItem(rows.IndexOf(e));
    return item != nullptr ? item->GetComment() : "";
}

// False when there is nothing to list.
bool CollectNormalListRows(const CGram& gram, NormalListRows& rows)
{
    const CDisplayManager& manager = GetDisplayManager();
    const int32_t function = manager.ReadSetting(DisplaySetting::MenuFunction);
    rows.multiTrace =
        function == kNormalListMultiTraceFunction && manager.ReadSetting(DisplaySetting::MultiTraceView) == 1;
    // The multi-trace table takes the first list for its analysed state and reference row.
    rows.table = rows.multiTrace ? gram.GetEventListAt(0) : gram.GetCurrentEventList();
    if (rows.table == nullptr || !rows.table->IsAnalysed()) {
        return false;
    }
    if (function == kNormalListMultiTraceFunction && manager.ReadSetting(DisplaySetting::MultiTraceEventList) == 0) {
        return false;
    }
    rows.count = rows.multiTrace
                     ? CollectMergedTraceEntries(gram, manager.ReadSetting(DisplaySetting::TraceCount), rows.entries)
                     : rows.table->GetEventCount();
    // A negative count becomes 0 and a large one stops at kMaxEvents, before it sets the length of
    // the notes loop.
    rows.count = rows.count < 0 ? 0 : (rows.count > IEventList::kMaxEvents ? IEventList::kMaxEvents : rows.count);
    rows.leading = rows.table->HasReferenceEvent() ? 1 : 0;
    for (int32_t row = 0; row < rows.RowCount(); ++row) {
        rows.notes[static_cast<size_t>(row)] = NormalListNote(gram, rows, rows.EventOfRow(row))[0] != '\0' ? 1 : 0;
    }
    return true;
}

} // namespace

cGTComponent* CNormalEventListContainer::SetHeight(int32_t height)
{
    cGTComponent::SetHeight(height);
    SetVisibleRowCount((height - kHeaderLines * kLineHeight) / kLineHeight);
    return this;
}

void CNormalEventListContainer::FillRows()
{
    const CDisplayManager& manager = GetDisplayManager();
    const CGram* gram = manager.GetSettingsContainer();
    NormalListRows rows;
    if (gram == nullptr || !CollectNormalListRows(*gram, rows)) {
        return;
    }
    const std::span<const uint8_t> flags = rows.NoteFlags();
    // The line count is the line on which a row after the last would start. For three rows of
    // which one has a note, it is 4.
    const int32_t lines = EventListLineOfRow(flags, rows.RowCount());
    if (SetTotalItemCount(lines) != 0 || lines == 0) {
        return;
    }

    // Keep the current event's lines in view.
    int32_t currentRow = manager.ReadSetting(DisplaySetting::CurrentEventIndex) + rows.leading;
    currentRow = currentRow < 0 ? 0 : (currentRow >= rows.RowCount() ? rows.RowCount() - 1 : currentRow);
    const int32_t line = EventListLineOfRow(flags, currentRow);
    // Asks for two lines when the current event has a note, so the note stays in view with it.
    ApplyView(KeepEventListLineVisible(line, rows.notes[static_cast<size_t>(currentRow)] != 0 ? 2 : 1, GetTopRow(),
                                       lines, GetVisibleRowCount()));

    // The first row shown; a top on its note line continues it.
    bool continuation = false;
    const int32_t firstRow = EventListRowOfLine(flags, GetTopRow(), &continuation);
    SetFirstRowHidden(continuation ? 1 : 0);

    const bool judged = manager.ReadSetting(DisplaySetting::FaultEventDetection) == 1;
    const int32_t total = lines - rows.leading;
    int32_t used = 0;
    // used counts lines, not rows: with seven visible lines and a note on every event, the loop
    // writes four rows, the last one cut short.
    for (int32_t r = 0; firstRow >= 0 && firstRow + r < rows.RowCount() && r < kBufferedRows &&
                        used < GetVisibleRowCount();
         ++r) {
        const int32_t e = rows.EventOfRow(firstRow + r);
        const int32_t item = GetTopRow() + r;
        // Held for the rest of this pass, so the cells and the judgement below are read with this
        // event's trace selected.
        const ScopedTraceOverride selector(rows.TraceOf(e));
        int32_t column = 0;
        for (int32_t kind = 0; kind < kColumnKinds && column < kColumns; ++kind) {
            if (!IsColumnShown(kind)) {
                continue;
            }
            char text[kCellBytes] = {};
            // Kind 0 of a merged table takes the merged number e; the other kinds take the index
            // in the event's own trace.
            ReadCell(HeaderItemOfKind(kind), kind == 0 && rows.multiTrace ? e : rows.IndexOf(e), text, sizeof text);
            if (kind == 0 && rows.multiTrace && e >= 0) {
                char renumbered[kCellBytes] = {};
                // e + 1 turns the zero-based entry into the number shown: the first entry becomes
                // 1.
                RenumberMergedEventLabel(text, e + 1, total, renumbered, sizeof renumbered);
                SetCellText(column++, renumbered, item);
            } else {
                SetCellText(column++, text, item);
            }
        }
        const char* note = NormalListNote(*gram, rows, e);
        if (note[0] != '\0') {
            char utf8[kCellBytes] = {};
            using namespace lumidoc::messages;
            // Notes are held in the local code page and are converted here for SetNoteText.
            ConvertLocalTextToUtf8(GetTextCodePageKind(), note, utf8, sizeof utf8);
            SetNoteText(item, utf8);
        }
        used += rows.notes[static_cast<size_t>(firstRow + r)] != 0 ? 2 : 1;
        const int32_t tested = rows.IndexOf(e);
        if (judged) {
            MarkJudgement(item, ScreenIsEventFailedByThresholds(tested), ScreenIsEventFailed(tested),
                          ScreenIsEventFailedInView(tested));
        } else {
            MarkNothing(item);
        }
    }
}
