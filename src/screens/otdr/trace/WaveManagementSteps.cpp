// Joining the step traces of the stepped measurement: each step starts where
// its trace has fallen below the start threshold, moved out of any event and
// snapped to an event start shared with the next step; the levels are then
// normalised between the pulse widths.

#include "screens/otdr/trace/WaveManagementContainer.h"

#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kStepSlots = 4;
constexpr int32_t kStepSearchFrom = 10;
constexpr int32_t kStepEventStartKind = 0;
constexpr int32_t kStepEventEndKind = 4;

// Start (kind 0) or end (kind 4) of event k; -1 when the list has no such event.
int32_t StepEventPoint(IEventList* list, int32_t k, int32_t kind)
{
    if (list == nullptr || k < 0 || k >= list->GetEventCount()) {
        return -1;
    }
    CEventItem* item = list->GetEvent(k);
    CStandardEventMarker* marker = item != nullptr ? item->GetMarker() : nullptr;
    return marker != nullptr ? marker->GetMarkerPoint(kind) : -1;
}

// The first sample from 10 on at or below the threshold, moved past every
// event that holds it; -1 when the trace never gets there.
int32_t FindStepStart(const IWaveform& trace, IEventList* list, int32_t threshold)
{
    int32_t start = -1;
    for (int32_t i = kStepSearchFrom; i < trace.GetDataPointCount(); ++i) {
        if (trace.GetDataPoint(i) <= threshold) {
            start = i;
            break;
        }
    }
    if (start < 0 || list == nullptr) {
        return start;
    }
    for (int32_t k = 0; k < list->GetEventCount(); ++k) {
        if (StepEventPoint(list, k, kStepEventStartKind) <= start && start <= StepEventPoint(list, k, kStepEventEndKind)) {
            start = StepEventPoint(list, k, kStepEventEndKind);
        }
    }
    return start;
}

// Snaps a start to the event that holds it (to its start), or to the last
// event's start at or after it; `event` gets the event found (the last one
// then), -1 when none holds it.
int32_t SnapStepStart(IEventList* list, int32_t start, int32_t& event)
{
    event = -1;
    if (list == nullptr || !list->IsAnalysed() || list->GetEventCount() <= 0) {
        return start;
    }
    const int32_t last = list->GetEventCount() - 1;
    const int32_t lastStart = StepEventPoint(list, last, kStepEventStartKind);
    if (start >= lastStart) {
        event = last;
        return lastStart;
    }
    for (int32_t k = 0; k < last; ++k) {
        const int32_t from = StepEventPoint(list, k, kStepEventStartKind);
        if (from <= start && start <= StepEventPoint(list, k, kStepEventEndKind)) {
            event = k;
            return from;
        }
    }
    return start;
}

bool StepHoldsData(const IWaveform* trace)
{
    return trace != nullptr && trace->HasData();
}

} // namespace

void CWaveManagementContainer::AlignTraces()
{
    if (ReadSetting(TracePanelSetting::StepFlag) == 0) {
        return;
    }
    std::array<IWaveformViewer*, kStepSlots> viewers{};
    std::array<IWaveform*, kStepSlots> traces{};
    int32_t reference = -1;
    int32_t withData = 0;
    for (int32_t slot = 0; slot < kStepSlots; ++slot) {
        viewers[static_cast<size_t>(slot)] = GetTraceViewer(slot);
        IWaveformViewer* viewer = viewers[static_cast<size_t>(slot)];
        traces[static_cast<size_t>(slot)] = viewer != nullptr ? viewer->GetWaveform() : nullptr;
        if (StepHoldsData(traces[static_cast<size_t>(slot)])) {
            reference = slot;
            ++withData;
        }
    }
    if (withData < 2) {
        return;
    }
    std::array<int32_t, kStepSlots> starts{-1, -1, -1, -1};
    for (int32_t slot = 0; slot < reference; ++slot) {
        IWaveform* trace = traces[static_cast<size_t>(slot)];
        if (!StepHoldsData(trace)) {
            continue;
        }
        const int32_t threshold = StepStartThreshold(trace->GetWavelength(), trace->GetPulseWidth());
        const int32_t start = FindStepStart(*trace, viewers[static_cast<size_t>(slot)]->GetEventList(), threshold);
        if (start < 0) {
            reference = slot;
            break;
        }
        starts[static_cast<size_t>(slot)] = start;
    }
    ClearAllTraceLevelOffsets();
    for (int32_t slot = 0; slot < kStepSlots; ++slot) {
        IWaveform* trace = traces[static_cast<size_t>(slot)];
        if (trace == nullptr) {
            continue;
        }
        if (!StepHoldsData(trace) || slot == reference) {
            trace->RestoreEndIndex();
            continue;
        }
        int32_t start = starts[static_cast<size_t>(slot)];
        if (start < 0) {
            continue;
        }
        IWaveformViewer& viewer = *viewers[static_cast<size_t>(slot)];
        IEventList* list = viewer.GetEventList();
        int32_t event = -1;
        start = SnapStepStart(list, start, event);
        IWaveformViewer* nextViewer = slot + 1 < kStepSlots ? viewers[static_cast<size_t>(slot + 1)] : nullptr;
        const double own = viewer.GetDistancePerPoint();
        if (nextViewer != nullptr && StepHoldsData(traces[static_cast<size_t>(slot + 1)]) && own > 0 &&
            nextViewer->GetDistancePerPoint() > 0) {
            const double next = nextViewer->GetDistancePerPoint();
            int32_t nextEvent = -1;
            const int32_t there = SnapStepStart(nextViewer->GetEventList(), static_cast<int32_t>(start * own / next),
                                                nextEvent);
            const int32_t c = static_cast<int32_t>(there * next / own);
            const int32_t before = StepEventPoint(list, event - 1, kStepEventStartKind);
            const int32_t after = StepEventPoint(list, event + 1, kStepEventStartKind);
            const bool outside = (event >= 1 && c < before) || (after >= 0 && c > after);
            if (!outside) {
                start = c - 1;
            }
        }
        trace->SetEndIndex(start);
        trace->SaveEndIndex();
    }
    NormaliseTraceLevels();
}
