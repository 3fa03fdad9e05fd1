#pragma once
// The overlays the trace panel builds over its traces: the event markers of
// one trace or of merged traces, the event summary box and the marker values
// shown on the trace. Here they keep their place on the panel and can be
// hidden; they draw nothing yet and hold no rows.

#include "gfx/toolkit/GTContainer.h"

#include <cstdint>

class CTracePanelOverlay : public cGTContainer {
public:
    CTracePanelOverlay(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent)
        : cGTContainer(id, x, y, width, height, parent)
    {
    }

    void Hide() { SetVisible(0); }
    void Show() { SetVisible(1); }
    // Fills the rows from the trace model; there are none yet.
    void BuildRows() {}
    void Redraw() override {}
};

class CNormalEventMarkerManager : public CTracePanelOverlay {
public:
    using CTracePanelOverlay::CTracePanelOverlay;
};

class CMergeEventMarkerManager : public CTracePanelOverlay {
public:
    using CTracePanelOverlay::CTracePanelOverlay;
};

class CEventSummaryContainer : public CTracePanelOverlay {
public:
    using CTracePanelOverlay::CTracePanelOverlay;
};

class CMarkerInfomationOnWaveContainer : public CTracePanelOverlay {
public:
    using CTracePanelOverlay::CTracePanelOverlay;
};
