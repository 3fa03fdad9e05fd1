#pragma once
// The light source's panel: the wavelength in large digits with "nm", the
// modulation picture, the wavelength and modulation rows that open their
// selectors on a release and, in factory mode, the adjustment row. The two
// codes are reloaded from the settings at every redraw. Drawn on the display
// task; OnPointer runs on the menu task and only opens widgets.

#include "gfx/toolkit/GTContainer.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <cstdint>

class CLightSourceContainer : public cGTContainer, public cGTMouseListener {
public:
    CLightSourceContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                          ColourScheme* scheme, cGTContainer* parent);

    // Modulation from LightSource function 1; the wavelength code from
    // Display function 40 while the menu function is 11 or 15, else from
    // LightSource function 0.
    void LoadState();
    void Redraw() override;
    void DrawWavelength();
    void DrawModulation();
    void DrawArrowMark(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
    void ApplyColours();
    void OnPointer(int32_t x, int32_t y, int32_t kind) override;

    uint16_t GetModulation() const { return modulation_; }
    uint16_t GetWavelength() const { return wavelength_; }

private:
    uint32_t SchemeColour(SchemeEntry entry) const;
    void DrawLabelText(int32_t x, int32_t y, int32_t item, int32_t kind, int32_t hAlign);

    LabelSet* labels_;
    ColourScheme* scheme_;
    uint16_t modulation_ = 0;
    uint16_t wavelength_ = 0;
};
