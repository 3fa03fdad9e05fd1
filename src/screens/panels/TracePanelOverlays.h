#pragma once
// The box of marker values shown on the trace. Here it keeps its place on
// the panel and can be hidden; it draws nothing yet and holds no rows.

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

class CMarkerInfomationOnWaveContainer : public CTracePanelOverlay {
public:
    using CTracePanelOverlay::CTracePanelOverlay;
};
