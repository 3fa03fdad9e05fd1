/*
 * Numbers the items of the event map in a single pass over the traces, carrying the last accepted
 * event's start and end and the previous trace's end from step to step. The find, count and
 * collect functions all run this same walk and differ only in what they ask it to record, so their
 * item numbers agree. Traces and their events must come in ascending distance.
 */
#include "screens/display/EventMapWalk.h"

namespace {

// Runs the walk; returns the item count, fills `answer` for item n and, when
// given, `items` with every item the walk keeps.
int32_t WalkEventMapItems(std::span<const EventMapTrace> traces, int32_t n, EventMapItemAt& answer,
                          std::span<EventMapItemAt> items)
{
    int32_t count = 0;
    int32_t lastItemEnd = -1;
    int32_t lastAcceptedStart = -1;
    int32_t previousTraceEnd = 0;
    for (size_t t = 0; t < traces.size(); ++t) {
        const EventMapTrace& trace = traces[t];
        for (size_t e = 0; e < trace.events.size(); ++e) {
            const EventMapEvent& event = trace.events[e];
            // A start equal to the last accepted one is a repeat of the same event and makes no
            // new item.
            if (event.start == lastAcceptedStart || event.start < previousTraceEnd) {
                continue;
            }
            // Later events are expected to lie further out still, so the rest of the trace is
            // dropped.
            if (event.start > trace.end) {
                break;
            }
            const EventMapItemAt item{true, static_cast<int32_t>(t), static_cast<int32_t>(e)};
            // With a previous trace end of 1000 and a last event from 990 to 1010, a start of 1005
            // passes both tests: the last item now points to this event and `count` stays as it
            // is.
            if (event.start < lastItemEnd && lastAcceptedStart < previousTraceEnd) {
                if (count - 1 == n) {
                    answer = item;
                }
                if (count > 0 && static_cast<size_t>(count - 1) < items.size()) {
                    items[static_cast<size_t>(count - 1)] = item;
                }
            } else {
                if (count >= kEventMapMaxItems) {
                    // Leaves the carried start and end at the last item kept.
                    continue;
                }
                if (count == n) {
                    answer = item;
                }
                if (static_cast<size_t>(count) < items.size()) {
                    items[static_cast<size_t>(count)] = item;
                }
                ++count;
            }
            lastAcceptedStart = event.start;
            lastItemEnd = event.end;
        }
        previousTraceEnd = trace.end;
    }
    return count;
}

} // namespace

EventMapItemAt FindEventMapItem(std::span<const EventMapTrace> traces, int32_t n)
{
    EventMapItemAt answer;
    WalkEventMapItems(traces, n, answer, {});
    return answer;
}

int32_t CountEventMapItems(std::span<const EventMapTrace> traces)
{
    EventMapItemAt unused;
    // No item has number -1, so only the count matters.
    return WalkEventMapItems(traces, -1, unused, {});
}

int32_t CollectEventMapItems(std::span<const EventMapTrace> traces, std::span<EventMapItemAt> items)
{
    EventMapItemAt unused;
    const int32_t count = WalkEventMapItems(traces, -1, unused, items);
    // The walk counts past a short buffer, so the result is capped at what was stored.
    return count < static_cast<int32_t>(items.size()) ? count : static_cast<int32_t>(items.size());
}
