#pragma once
// The walk that numbers the event map's items over the traces of a stepped
// measurement, in distance order: events of a later trace that lie inside the
// previous trace are dropped, an event at the junction of two traces joins
// the previous trace's last item, at most 101 items exist.

#include <cstdint>
#include <span>

inline constexpr int32_t kEventMapMaxItems = 101;

struct EventMapEvent {
    int32_t start; // distance of the event's start
    int32_t end;   // distance of the event's end
};

struct EventMapTrace {
    int32_t end; // distance of the trace's last data point
    std::span<const EventMapEvent> events;
};

struct EventMapItemAt {
    bool found = false;
    int32_t trace = 0;
    int32_t event = 0;
};

// Where item n lies; found false when there is no item n.
EventMapItemAt FindEventMapItem(std::span<const EventMapTrace> traces, int32_t n);
// The number of items the walk makes.
int32_t CountEventMapItems(std::span<const EventMapTrace> traces);
// Every item in order into `items`; the number stored.
int32_t CollectEventMapItems(std::span<const EventMapTrace> traces, std::span<EventMapItemAt> items);
