#pragma once
// The warm-up screen's temperature bar: filled from the left in proportion to
// (current - zero) / (full scale - zero); values in 1/10000 degree.

#include "gfx/toolkit/GTContainer.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <cstdint>

class CWarmUpBarContainer : public cGTContainer {
public:
    CWarmUpBarContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                        ColourScheme* scheme, cGTContainer* parent)
        : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
    {
    }

    void Redraw() override;

    void SetCurrentValue(int32_t value) { current_ = value; }
    void SetFullScaleValue(int32_t value) { fullScale_ = value; }
    void SetZeroValue(int32_t value) { zero_ = value; }
    void SetBarColourRef(GtColourRef reference) { barColour_ = reference; }
    // The filled width: (current - zero) / ((full - zero) / width), both
    // divisions integer; 0 when current is not above zero or the scale per
    // pixel is 0. The fill clips wider values to the bar.
    int32_t GetFillWidth() const;
    LabelSet* GetLabelSet() const { return labels_; }
    ColourScheme* GetColourScheme() const { return scheme_; }

private:
    LabelSet* labels_;
    ColourScheme* scheme_;
    int32_t current_ = 0;
    int32_t fullScale_ = 0;
    int32_t zero_ = 0;
    GtColourRef barColour_ = nullptr;
};
