#pragma once
// The event markers of two merged traces: one marker per row of the merged
// event table, on the trace in view; merged traces get no start marker.

#include "screens/panels/EventMarkerManager.h"

#include <cstdint>

class CMergeEventList;

class CMergeEventMarkerManager : public CEventMarkerManager {
public:
    using CEventMarkerManager::CEventMarkerManager;

    void LayOutEventMarkers() override;
    // Marker i at row i of the merged table; false when not placed.
    bool PlaceEventMarker(int32_t i, const CMergeEventList& list, IWaveformViewer& viewer);
};
