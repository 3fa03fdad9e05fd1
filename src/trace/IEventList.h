#pragma once
// The event-list interface as the trace reaches it: a trace tells the event
// list of its slot to drop the computed values of its markers when a value
// they depend on changes.

class IEventList {
public:
    virtual void InvalidateMarkers() = 0;

protected:
    ~IEventList() = default;
};
