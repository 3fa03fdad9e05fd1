#pragma once
// The event list of a trace as the gram container's selectors reach it: its
// items in order, the current item, and the mode of its event markers.

#include <cstdint>

class CStandardEventMarker;

class CEventItem {
public:
    // The marker of the item's event.
    virtual CStandardEventMarker* GetMarker() = 0;

protected:
    ~CEventItem() = default;
};

class CEventList {
public:
    // 0 or 1; larger values are ignored.
    virtual void SetMarkerMode(uint16_t mode) = 0;
    virtual CEventItem* GetCurrentItem() = 0;
    // Item n; null when there is none.
    virtual CEventItem* GetItem(int32_t n) = 0;

protected:
    ~CEventList() = default;
};
