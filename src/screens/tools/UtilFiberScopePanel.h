#pragma once
// The launcher's fibre-scope (FIP) panel: the window the probe's
// live image is drawn into (small, or large and held after Still), with the
// Still, Video and Save buttons. The large-view and hold bytes always move
// together.

#include "screens/tools/UtilToolPanel.h"

#include <atomic>
#include <cstdint>

class CUtilFiberScopePanel : public CUtilToolPanel {
public:
    CUtilFiberScopePanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                         ColourScheme* scheme, cGTContainer* parent);

    // Large: 0,30, 680 x 549; small: 44,260, 360 x 319.
    void SetLargeView(uint8_t flag);
    void SetHold(uint8_t flag) { hold_.store(flag); }
    uint8_t IsLargeView() const { return largeView_.load(); }
    uint8_t IsHold() const { return hold_.load(); }

    // Full: the place of the view; compact: 222 x 140 at y 439.
    void ApplyLayout(bool full) override;
    void Redraw() override;

protected:
    void OnRelease(int32_t x, int32_t y) override;
    bool ClampsRegionTop() const override { return true; }

private:
    // Back to the small live view (the pending capture reset first).
    void ReturnToLiveView();

    std::atomic<uint8_t> largeView_{0};
    std::atomic<uint8_t> hold_{0};
};
