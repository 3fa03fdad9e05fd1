// The display manager's event-map item walk over the traces of the second
// normal waveform manager.

#include "screens/display/DisplayManager.h"
#include "screens/display/EventMapWalk.h"

#include "params/Gram.h"
#include "platform/values/MeasurementMath.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/IMarker.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"

#include <array>
#include <vector>

namespace {

constexpr int32_t kMapEventStartPoint = 3;
constexpr int32_t kMapEventEndPoint = 4;
constexpr int32_t kMapTraceSlots = 8;

// The spans in `traces` view the vectors in `events` of the same object, so a copy of this struct
// would still point into the source's vectors. Build it as a local and use it in place.
struct DisplayMapTraces {
    std::array<std::vector<EventMapEvent>, kMapTraceSlots> events;
    std::array<EventMapTrace, kMapTraceSlots> traces{};
    std::array<IEventList*, kMapTraceSlots> lists{};
    int32_t count = 0;
};

// Expects a freshly built `out`, because events are appended and `count` stays 0 when the gram or
// its second manager is null. Slot t holds viewer t, so a trace number found by the walk indexes
// `lists` directly.
void CollectDisplayMapTraces(const CDisplayManager& manager, DisplayMapTraces& out)
{
    const CGram* gram = manager.GetSettingsContainer();
    CNormalWaveformManager* second = gram != nullptr ? gram->GetSecondWaveformManager() : nullptr;
    if (second == nullptr) {
        return;
    }
    int32_t wanted = manager.ReadSetting(DisplaySetting::TraceCount);
    // A setting of -1 gives 0 traces and 12 gives 8, so t stays inside the arrays.
    wanted = wanted < 0 ? 0 : (wanted > kMapTraceSlots ? kMapTraceSlots : wanted);
    for (int32_t t = 0; t < wanted; ++t) {
        IWaveformViewer* viewer = second->GetViewer(t);
        IWaveform* waveform = viewer != nullptr ? viewer->GetWaveform() : nullptr;
        IEventList* list = viewer != nullptr ? viewer->GetEventList() : nullptr;
        // Stopping instead of skipping keeps the filled slots 0 to count - 1 without a gap.
        if (waveform == nullptr || list == nullptr) {
            break;
        }
        const int32_t offset = waveform->GetAcquisitionOffset();
        const int32_t step = waveform->GetSamplingInterval();
        std::vector<EventMapEvent>& events = out.events[static_cast<size_t>(t)];
        for (int32_t e = 0; e < list->GetEventCount(); ++e) {
            CEventItem* item = list->GetEvent(e);
            const CStandardEventMarker* marker = item != nullptr ? item->GetMarker() : nullptr;
            // In the first trace the walk compares with a previous end of 0, so the start of -1 is
            // passed over.
            if (marker == nullptr) {
                events.push_back({-1, -1}); // keeps the event numbers; never an item
                continue;
            }
            events.push_back({lumidoc::values::SampleIndexToPosition(offset, step, marker->GetMarkerPoint(kMapEventStartPoint)),
                              lumidoc::values::SampleIndexToPosition(offset, step, marker->GetMarkerPoint(kMapEventEndPoint))});
        }
        // The span is taken after the last push_back, since a growing vector may move its storage
        // and leave an earlier span dangling.
        out.traces[static_cast<size_t>(t)] = {
            lumidoc::values::SampleIndexToPosition(offset, step, waveform->GetDataPointCount() - 1), events};
        out.lists[static_cast<size_t>(t)] = list;
        out.count = t + 1;
    }
}

} // namespace

// The result 0 stands both for an item in the first trace and for no item n.
int32_t CDisplayManager::FindTraceOfMapItem(int32_t n)
{
    DisplayMapTraces traces;
    CollectDisplayMapTraces(*this, traces);
    const EventMapItemAt at = FindEventMapItem(std::span(traces.traces.data(), static_cast<size_t>(traces.count)), n);
    return at.found ? at.trace : 0;
}

// When item n is not found, `*eventIndex` keeps the caller's value and the returned list is the
// gram's current one, so the index must be preset by a caller that needs it.
IEventList* CDisplayManager::FindMapItemEvent(int32_t n, int32_t* eventIndex)
{
    DisplayMapTraces traces;
    CollectDisplayMapTraces(*this, traces);
    const EventMapItemAt at = FindEventMapItem(std::span(traces.traces.data(), static_cast<size_t>(traces.count)), n);
    if (!at.found) {
        return gram_ != nullptr ? gram_->GetCurrentEventList() : nullptr;
    }
    if (eventIndex != nullptr) {
        *eventIndex = at.event;
    }
    return traces.lists[static_cast<size_t>(at.trace)];
}
