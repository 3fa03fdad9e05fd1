#pragma once
// The event markers of the trace in view or, in the multi-trace view, of all
// traces merged along the fibre: a later trace's events inside an earlier
// trace are dropped, at most 101 markers, numbered along the merged list.

#include "screens/panels/EventMarkerManager.h"

#include <cstddef>
#include <cstdint>

// The label of merged marker k (1-based) of count: "R" stays; "E" becomes k
// unless k is the last; any other label becomes k, or "E" for the last,
// keeping a "*" mark.
void RenumberMergedEventLabel(const char* label, int32_t k, int32_t count, char* text, size_t size);

class CNormalEventMarkerManager : public CEventMarkerManager {
public:
    using CEventMarkerManager::CEventMarkerManager;

    void LayOutEventMarkers() override;
    // Marker n for the selected (walk) event of the table; its label is read
    // for event sub (n when -1) and renumbered along the merged list when
    // count is not -1. False when the marker is not placed.
    virtual bool PlaceEventMarker(int32_t n, IEventList* table, IWaveformViewer* viewer, int32_t sub, int32_t count);

private:
    void LayOutSingleTrace(IEventList* table, IWaveformViewer* viewer);
    void LayOutMergedTraces();
};
