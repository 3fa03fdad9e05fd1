#include "screens/panels/NormalEventMarkerManager.h"

#include "params/Gram.h"
#include "params/TraceSelectors.h"
#include "platform/values/MeasurementMath.h"
#include "screens/display/EventMapWalk.h"
#include "screens/otdr/WaveManagementContainer.h"
#include "gfx/toolkit/GTLabel.h"
#include "trace/EventItem.h"
#include "trace/IEventList.h"
#include "trace/IWaveform.h"
#include "trace/IWaveformViewer.h"
#include "trace/StandardEventMarker.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <span>

namespace {

constexpr int32_t kNormalMarkerEventPoint = 3;
constexpr int32_t kNormalMarkerEventEndPoint = 4;
constexpr int32_t kNormalMarkerTraces = 8;
constexpr int32_t kNormalMarkerOnColumn = 1;

struct NormalMarkerTraces {
    std::array<std::array<EventMapEvent, IEventList::kMaxEvents>, kNormalMarkerTraces> events{};
    std::array<EventMapTrace, kNormalMarkerTraces> traces{};
    int32_t count = 0;
};

int32_t NormalMarkerPosition(const IWaveform& waveform, int32_t index)
{
    return lumidoc::values::SampleIndexToPosition(waveform.GetAcquisitionOffset(), waveform.GetSamplingInterval(),
                                                  index);
}

// The event positions (point 3) and ends (point 4) of each trace with its
// end position, for the merge walk.
void CollectNormalMarkerTraces(const CGram& gram, int32_t wanted, NormalMarkerTraces& out)
{
    wanted = wanted < 0 ? 0 : (wanted > kNormalMarkerTraces ? kNormalMarkerTraces : wanted);
    for (int32_t t = 0; t < wanted; ++t) {
        IWaveformViewer* viewer = gram.GetWaveformViewerAt(t);
        IWaveform* waveform = viewer != nullptr ? viewer->GetWaveform() : nullptr;
        IEventList* list = gram.GetEventListAt(t);
        const size_t slot = static_cast<size_t>(t);
        out.count = t + 1;
        if (waveform == nullptr || list == nullptr) {
            out.traces[slot] = {-1, {}};
            continue;
        }
        int32_t n = list->GetEventCount();
        n = n < 0 ? 0 : (n > IEventList::kMaxEvents ? IEventList::kMaxEvents : n);
        for (int32_t e = 0; e < n; ++e) {
            CEventItem* item = list->GetEvent(e);
            const CStandardEventMarker* marker = item != nullptr ? item->GetMarker() : nullptr;
            out.events[slot][static_cast<size_t>(e)] =
                marker == nullptr ? EventMapEvent{-1, -1}
                                  : EventMapEvent{NormalMarkerPosition(*waveform, marker->GetMarkerPoint(kNormalMarkerEventPoint)),
                                                  NormalMarkerPosition(*waveform, marker->GetMarkerPoint(kNormalMarkerEventEndPoint))};
        }
        out.traces[slot] = {NormalMarkerPosition(*waveform, waveform->GetEndIndex()),
                            std::span<const EventMapEvent>(out.events[slot].data(), static_cast<size_t>(n))};
    }
}

} // namespace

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
    if (panel->IsMultiTraceView()) {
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
    count = count > kEventMarkerRecords ? kEventMarkerRecords : count;
    if (count <= 0) {
        return;
    }
    table->BeginWalk(0);
    PlaceStartMarker(table, viewer);
    for (int32_t n = 0; n < count; ++n) {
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
    NormalMarkerTraces traces;
    CollectNormalMarkerTraces(*gram, panel->ReadSetting(TracePanelSetting::StepCount), traces);
    std::array<EventMapItemAt, kEventMapMaxItems> items{};
    const int32_t count =
        CollectEventMapItems(std::span<const EventMapTrace>(traces.traces.data(), static_cast<size_t>(traces.count)),
                             items);
    if (count <= 0) {
        return;
    }
    first->BeginWalk(0);
    bool startMet = false;
    for (int32_t n = 0; n < count; ++n) {
        const EventMapItemAt& item = items[static_cast<size_t>(n)];
        const ScopedTraceOverride selector(item.trace);
        IWaveformViewer* viewer = gram->GetWaveformViewerAt(item.trace);
        IEventList* table = gram->GetEventListAt(item.trace);
        if (table == nullptr) {
            SetPlacedFlag(n, false);
            continue;
        }
        table->BeginWalk(item.event);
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
    if (where != kNormalMarkerOnColumn) {
        return false;
    }
    const int32_t row = panel->GetTraceValueAtPixel(column);
    if (row == -1) {
        return false;
    }
    char label[kEventMarkerLabelSize] = {};
    if (LabelSet* labels = GetLabels()) {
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
    return AddPlacedMarker(n, column, row > GetHeight() ? GetHeight() : row, text, current);
}
