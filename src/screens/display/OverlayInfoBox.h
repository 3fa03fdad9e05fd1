#pragma once
// The overlay info box: the cursor distance (and, where the screen shows it,
// the cursor level) in a small box drawn on the overlay plane over the trace
// panel, while the OTDR root shows one of the layouts that hide the cursor
// panel (1, 5 and 8). Its texts are label items 28 and 29 of the label set;
// layout, menu function and the Display-area switch come from the display
// manager. Display task only.

#include "gfx/DisplaySurfaces.h"
#include "params/values/LabelSet.h"

#include <cstdint>

class CDisplayManager;

class OverlayInfoBox {
public:
    static constexpr int32_t kWidth = 210;
    static constexpr int32_t kHeight = 28;
    // The level text's offset from the distance text.
    static constexpr int32_t kLevelOffset = 110;

    // Over the manager's label set: disabled, every colour kTransparentColour.
    explicit OverlayInfoBox(CDisplayManager& manager);

    void SetEnabled(uint8_t on) { enabled_ = on; }
    uint8_t IsEnabled() const { return enabled_; }
    // Palette indices of the text, the fill and the frame.
    void SetColours(uint8_t text, uint8_t fill, uint8_t frame);
    // The box with its top-left corner at (x, y); nothing while disabled or
    // outside the layouts that show it.
    void Draw(int32_t x, int32_t y);

    uint8_t GetTextColour() const { return textColour_; }
    uint8_t GetFillColour() const { return fillColour_; }
    uint8_t GetFrameColour() const { return frameColour_; }

private:
    bool ShowsLevel(int32_t menuFunction, int32_t layoutMode) const;

    CDisplayManager& manager_;
    LabelSet& labels_;
    uint8_t enabled_ = 0;
    uint8_t textColour_ = kTransparentColour;
    uint8_t fillColour_ = kTransparentColour;
    uint8_t frameColour_ = kTransparentColour;
};

// The display framework's one box, over the display manager's label set.
OverlayInfoBox& GetOverlayInfoBox();
