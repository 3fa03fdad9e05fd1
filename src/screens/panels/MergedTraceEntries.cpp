/*
 * Gathers the start and end positions of the events of several traces, with each trace's own end,
 * and passes them to CollectEventMapItems, which fills the merged entries. Sample indices are
 * first converted with each trace's offset and sampling interval, so that traces sampled
 * differently can be compared. The working storage lives for one call of
 * CollectMergedTraceEntries.
 */
#include "screens/panels/MergedTraceEntries.h"

#include "params/Gram.h"
#include "platform/values/MeasurementMath.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

#include <span>

namespace {

constexpr int32_t kMergedEntryEventPoint = 3;
constexpr int32_t kMergedEntryEventEndPoint = 4;
constexpr int32_t kMergedEntryTraces = 8;

// The spans in traces point into events of the same object, so it must not be copied or moved
// between filling and the merge.
struct MergedEntryTraces {
    std::array<std::array<EventMapEvent, IEventList::kMaxEvents>, kMergedEntryTraces> events{};
    std::array<EventMapTrace, kMergedEntryTraces> traces{};
    int32_t count = 0;
};

int32_t MergedEntryPosition(const IWaveform& waveform, int32_t index)
{
    return lumidoc::values::SampleIndexToPosition(waveform.GetAcquisitionOffset(), waveform.GetSamplingInterval(),
                                                  index);
}

// The event positions (point 3) and ends (point 4) of each trace with its
// end position, for the merge walk.
void CollectMergedEntryTraces(const CGram& gram, int32_t wanted, MergedEntryTraces& out)
{
    wanted = wanted < 0 ? 0 : (wanted > kMergedEntryTraces ? kMergedEntryTraces : wanted);
    for (int32_t t = 0; t < wanted; ++t) {
        IWaveformViewer* viewer = gram.GetWaveformViewerAt(t);
        IWaveform* waveform = viewer != nullptr ? viewer->GetWaveform() : nullptr;
        IEventList* list = gram.GetEventListAt(t);
        const size_t slot = static_cast<size_t>(t);
        // Counted before the check below, so a trace without a waveform or list keeps its slot,
        // with end -1 and no events, and slot numbers stay equal to trace numbers.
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
            EventMapEvent& event = out.events[slot][static_cast<size_t>(e)];
            // An event without a marker keeps its place with -1 for both positions; skipping it
            // would shift the indices of the events after it against the event list.
            event = EventMapEvent{-1, -1};
            if (marker != nullptr) {
                event.start = MergedEntryPosition(*waveform, marker->GetMarkerPoint(kMergedEntryEventPoint));
                event.end = MergedEntryPosition(*waveform, marker->GetMarkerPoint(kMergedEntryEventEndPoint));
            }
        }
        out.traces[slot] = {MergedEntryPosition(*waveform, waveform->GetEndIndex()),
                            std::span<const EventMapEvent>(out.events[slot].data(), static_cast<size_t>(n))};
    }
}

} // namespace

int32_t CollectMergedTraceEntries(const CGram& gram, int32_t traceCount, MergedTraceEntries& entries)
{
    MergedEntryTraces traces;
    CollectMergedEntryTraces(gram, traceCount, traces);
    return CollectEventMapItems(std::span<const EventMapTrace>(traces.traces.data(), static_cast<size_t>(traces.count)),
                                entries);
}
