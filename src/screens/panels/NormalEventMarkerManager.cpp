/*
 * Places the event markers on the trace panel, either for the current event list or, in a stepped
 * measurement, for the events merged from several traces. LayOutEventMarkers clears the old
 * markers and picks one of the two paths. Both set the event list's walk to an event and then call
 * PlaceEventMarker, which turns that event into a column, a row and a label. Whether this worked
 * is recorded for each marker number.
 */
#include "screens/panels/NormalEventMarkerManager.h"

#include "params/Gram.h"
#include "params/TraceSelectors.h"
#include "screens/panels/MergedTraceEntries.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "gfx/toolkit/GTLabel.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/markers/StandardEventMarker.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t kNormalMarkerEventPoint = 3;
constexpr int32_t kNormalMarkerOnColumn = 1;

} // namespace

// Replaces a trace's own event number by the position k in the merged sequence. With count 6, "*2"
// at k = 4 becomes "*4" and at k = 6 "*E"; an "E" at k = 4 becomes "4", because that trace ends
// before the last entry. "R" is kept at any position, and a null label is treated as empty.
void RenumberMergedEventLabel(const char* label, int32_t k, int32_t count, char* text, size_t size)
{
    if (size == 0) {
        return;
    }
    const char* source = label != nullptr ? label : "";
    if (std::strcmp(source, "R") == 0) {
        std::snprintf(text, size, "%s", source);
        return;
    }
    const bool last = k == count;
    if (std::strcmp(source, "E") == 0) {
        if (last) {
            std::snprintf(text, size, "E");
        } else {
            std::snprintf(text, size, "%d", k);
        }
        return;
    }
    const char* mark = std::strchr(source, '*') != nullptr ? "*" : "";
    if (last) {
        std::snprintf(text, size, "%sE", mark);
    } else {
        std::snprintf(text, size, "%s%d", mark, k);
    }
}

void CNormalEventMarkerManager::LayOutEventMarkers()
{
    ClearMarkers();
    CWaveManagementContainer* panel = GetPanel();
    CGram* gram = panel != nullptr ? panel->GetSettingsContainer() : nullptr;
    if (gram == nullptr) {
        return;
    }
    if (panel->IsSteppedMeasurement()) {
        LayOutMergedTraces();
        return;
    }
    LayOutSingleTrace(gram->GetCurrentEventList(), panel->GetWaveformViewer());
}

void CNormalEventMarkerManager::LayOutSingleTrace(IEventList* table, IWaveformViewer* viewer)
{
    if (table == nullptr || !table->IsAnalysed()) {
        return;
    }
    int32_t count = table->GetEventCount();
    // Marker numbers index a fixed set of records, so further events get no marker.
    count = count > kEventMarkerRecords ? kEventMarkerRecords : count;
    if (count <= 0) {
        return;
    }
    table->BeginWalk(0);
    PlaceStartMarker(table, viewer);
    for (int32_t n = 0; n < count; ++n) {
        // PlaceEventMarker reads the walk's current event, not event n, so the walk has to advance
        // in step with n even when a marker is not placed. The -1 arguments select the unmerged
        // labels.
        SetPlacedFlag(n, PlaceEventMarker(n, table, viewer, -1, -1));
        table->NextWalkEvent();
    }
}

void CNormalEventMarkerManager::LayOutMergedTraces()
{
    CWaveManagementContainer* panel = GetPanel();
    CGram* gram = panel->GetSettingsContainer();
    IEventList* first = gram->GetEventListAt(0);
    if (first == nullptr || !first->IsAnalysed()) {
        return;
    }
    MergedTraceEntries items{};
    const int32_t count = CollectMergedTraceEntries(*gram, panel->ReadSetting(TracePanelSetting::StepCount), items);
    if (count <= 0) {
        return;
    }
    first->BeginWalk(0);
    bool startMet = false;
    for (int32_t n = 0; n < count; ++n) {
        const EventMapItemAt& item = items[static_cast<size_t>(n)];
        // Stays alive to the end of this pass, so it spans the label reading inside
        // PlaceEventMarker.
        const ScopedTraceOverride selector(item.trace);
        IWaveformViewer* viewer = gram->GetWaveformViewerAt(item.trace);
        IEventList* table = gram->GetEventListAt(item.trace);
        if (table == nullptr) {
            SetPlacedFlag(n, false);
            continue;
        }
        table->BeginWalk(item.event);
        // The start marker is tried with each entry's table until one reports a start point; later
        // entries then leave it alone.
        if (!startMet) {
            PlaceStartMarker(table, viewer);
            startMet = table->HasStartPoint();
        }
        // The label is read for the marker's own event of its trace.
        SetPlacedFlag(n, PlaceEventMarker(n, table, viewer, item.event, count));
    }
}

bool CNormalEventMarkerManager::PlaceEventMarker(int32_t n, IEventList* table, IWaveformViewer* viewer, int32_t sub,
                                                 int32_t count)
{
    CWaveManagementContainer* panel = GetPanel();
    if (table == nullptr || viewer == nullptr || panel == nullptr) {
        return false;
    }
    CEventItem* item = table->GetWalkEvent();
    const CStandardEventMarker* marker = item != nullptr ? item->GetMarker() : nullptr;
    if (marker == nullptr) {
        return false;
    }
    int32_t where = 0;
    const int32_t column = viewer->FindColumnOfPoint(marker->GetMarkerPoint(kNormalMarkerEventPoint), where);
    // An event whose point does not fall on a column of the view gets no marker.
    if (where != kNormalMarkerOnColumn) {
        return false;
    }
    const int32_t row = panel->GetTraceValueAtPixel(column);
    if (row == -1) {
        return false;
    }
    char label[kEventMarkerLabelSize] = {};
    if (LabelSet* labels = GetLabels()) {
        // The label comes from the event's index in its own trace when merged, while n remains the
        // marker's number; in a single trace the two are the same.
        SetLabelItemFromLayout(*labels, kEventMarkerLabelItem, sub != -1 ? sub : n);
        GetLabelText(*labels, kEventMarkerLabelItem, kLabelValueWithoutUnit, label, sizeof label);
    }
    char text[kEventMarkerLabelSize] = {};
    if (count != -1) {
        RenumberMergedEventLabel(label, n + 1, count, text, sizeof text);
    } else {
        CopyGtText(label, text, sizeof text);
    }
    const uint8_t current = n == panel->ReadSetting(TracePanelSetting::CurrentEvent) ? 1 : 0;
    // A row below the panel is held at its height, so the marker is kept at the edge instead of
    // being dropped.
    return AddPlacedMarker(n, column, row > GetHeight() ? GetHeight() : row, text, current);
}
