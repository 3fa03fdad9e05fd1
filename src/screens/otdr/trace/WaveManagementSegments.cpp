// The trace panel's two extra graphs: the reference segment (graph 104), the
// top trace drawn again from the left edge to the reference point, and the
// difference trace (graph 113), the current trace less its fixed trace.

#include "screens/otdr/trace/WaveManagementContainer.h"

#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>

namespace {

// Builds one value per panel column for each extra graph, hands the row over and shows the graph,
// or leaves it hidden when a condition fails. The reference segment copies from rows_, so the rows
// of the traces must be computed before it is drawn. The difference trace fetches its levels anew
// and works in the shared columnLevels_, which holds differences afterwards. FindPositionOfSlot
// links the two numberings in use: viewers go by slot, rows_ and FetchTraceColumns by drawing
// position.
constexpr int32_t kDifferencePlotStyle = 3;
constexpr int32_t kSegmentSteps = 4;
// Also the distance from a trace to its fixed trace: slot 1 is paired with slot 5.
constexpr int32_t kSegmentFixedSlots = 4;
constexpr int32_t kSegmentBefore = 2;
constexpr int32_t kSegmentBeyond = 3;

// Both ends are inclusive and cut to the buffer. A range with first above last copies nothing, and
// columns outside the range keep what they held.
void CopySegmentColumns(const TraceRowBuffer& from, int32_t first, int32_t last, TraceRowBuffer& to)
{
    first = std::max(first, 0);
    last = std::min(last, kTracePanelColumns - 1);
    for (int32_t c = first; c <= last; ++c) {
        to[static_cast<size_t>(c)] = from[static_cast<size_t>(c)];
    }
}

} // namespace

// With positionSlots_ starting 2, 0, 1, slot 0 gives position 1. A slot that is not in the drawing
// order gives -1, which must not be used as an index.
int32_t CWaveManagementContainer::FindPositionOfSlot(int32_t slot) const
{
    const int32_t n = std::min(orderCount_, kTracePanelPositions);
    for (int32_t p = 0; p < n; ++p) {
        if (positionSlots_[static_cast<size_t>(p)] == slot) {
            return p;
        }
    }
    return -1;
}

void CWaveManagementContainer::DrawReferenceSegment()
{
    CDivideTrendGraph* graph = GetGraphById(kHighlightGraphId);
    int32_t kind = 0;
    int32_t column = GetReferenceColumn(kind);
    const int32_t n = std::min(orderCount_, kTracePanelPositions);
    if (kind == 0 || kind == kSegmentBefore || n <= 0) {
        graph->SetVisible(0);
        return;
    }
    // The reference point lies right of the panel, so the segment covers the full width.
    if (kind == kSegmentBeyond) {
        column = kTracePanelColumns - 1;
    }
    column = std::clamp(column, 0, kTracePanelColumns - 1);
    // Columns right of the reference point are not copied below; without this they would still
    // show the previous segment.
    highlight_.fill(kTracePanelNoValue);
    SetUpGraph(*graph);
    graph->SetPlotStyle(LineStyleValue());
    graph->SetVisible(1);
    if (IsSteppedMeasurement()) {
        // First column not yet filled. With column 300 and steps ending at 120 and 500, slot 0
        // fills 0 to 120, slot 1 fills 121 to 300, and running at 301 ends the loop.
        int32_t running = 0;
        for (int32_t slot = 0; slot < kSegmentSteps && running <= column; ++slot) {
            const int32_t p = FindPositionOfSlot(slot);
            IWaveformViewer* viewer = p >= 0 ? GetTraceViewer(slot) : nullptr;
            IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
            if (trace == nullptr || !trace->HasData()) {
                continue;
            }
            int32_t where = 0;
            const int32_t join = viewer->FindColumnOfPoint(trace->GetEndIndex(), where);
            const int32_t last = where == kSegmentBeyond || where == 0 ? column : std::min(join, column);
            CopySegmentColumns(rows_[static_cast<size_t>(p)], running, last, highlight_);
            // The maximum keeps running from moving back when a step ends left of what is already
            // filled.
            running = std::max(running, last + 1);
        }
    } else {
        CopySegmentColumns(rows_[static_cast<size_t>(n - 1)], 0, column, highlight_);
    }
    graph->SetData(highlight_.data(), static_cast<uint32_t>(std::min(GetWidth(), kTracePanelColumns)));
    graph->SetXMaximum(GetWidth());
    graph->SetColours(SchemeRef(SchemeEntry::SegmentLine), SchemeRef(SchemeEntry::GraphFill));
    graph->SetLineColour(SchemeRef(SchemeEntry::SegmentLine));
}

void CWaveManagementContainer::DrawDifferenceTrace()
{
    CDivideTrendGraph* graph = GetGraphById(kDifferenceGraphId);
    // Hidden first, so that each early return below leaves no old difference on the panel.
    graph->SetVisible(0);
    if (ReadSetting(TracePanelSetting::FixedTraces) != 1 || ReadSetting(TracePanelSetting::DifferenceTrace) != 1) {
        return;
    }
    const int32_t slot = ReadSetting(TracePanelSetting::CurrentTrace);
    if (slot < 0 || slot >= kSegmentFixedSlots || FindPositionOfSlot(slot) < 0 ||
        FindPositionOfSlot(slot + kSegmentFixedSlots) < 0) {
        return;
    }
    IWaveformViewer* viewer = GetTraceViewer(slot);
    IWaveformViewer* fixed = GetTraceViewer(slot + kSegmentFixedSlots);
    IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    IWaveform* fixedTrace = fixed != nullptr ? fixed->GetWaveform() : nullptr;
    if (trace == nullptr || fixedTrace == nullptr || !trace->HasData() || !fixedTrace->HasData()) {
        return;
    }
    if (!FetchTraceColumns(FindPositionOfSlot(slot + kSegmentFixedSlots), *fixed)) {
        return;
    }
    // The next fetch overwrites columnLevels_, so the fixed levels are put aside here. Fetching
    // the current trace second leaves its levels in place for the loop.
    fixedLevels_ = columnLevels_;
    if (!FetchTraceColumns(FindPositionOfSlot(slot), *viewer)) {
        return;
    }
    const TraceLevelAxis axis = GetLevelAxis();
    for (size_t c = 0; c < columnLevels_.size(); ++c) {
        const int32_t a = columnLevels_[c];
        const int32_t b = fixedLevels_[c];
        // A column missing from either trace (-1) stays missing. Equal levels land half a range
        // below the top: with top 40000 and range 30000, levels 21000 and 20000 give 26000, which
        // is 1000 above that middle.
        columnLevels_[c] = a == -1 || b == -1 ? -1 : (a + axis.top - axis.range / 2) - b;
    }
    // No levels are passed in, which is why the differences were written back to columnLevels_.
    ComputeTraceRows(differenceRow_, *viewer, GetTraceLevelOffset(slot));
    graph->SetLineColour(SchemeRef(SchemeEntry::DifferenceLine));
    graph->SetXSpan(static_cast<uint32_t>(GetWidth() + 1));
    graph->SetData(differenceRow_.data(), static_cast<uint32_t>(std::min(GetWidth(), kTracePanelColumns)));
    graph->SetPlotStyle(kDifferencePlotStyle);
    graph->SetVisible(1);
}
