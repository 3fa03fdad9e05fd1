#pragma once
// The distance scale line under the trace: distance per division, the
// sampling interval (with the sampling mode), the kind of loss values shown
// ("Marker :" or "Event :") and the loss technique ("TPA" or "LSA"). Taps
// open the distance and sampling selectors or toggle the technique. In the
// stepped measurement the pulse widths of the steps replace the sampling
// interval. Rebuilt from the settings on every redraw; drawn on the display
// task, touched on the menu task.

#include "gfx/toolkit/GTContainer.h"
#include "gfx/toolkit/GTLabel.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

// The loss technique shown for a layout: Analysis function 32 ("Event :")
// in layouts 1, 2 and 5, 33 in layout 8, else 31 (both "Marker :").
int32_t LossTechniqueFunctionForLayout(int32_t layoutMode);
// The sampling line: "%s [%s]" with "Normal" for mode 0x4000 or "High-Res"
// for 0x8000 and the interval text; the interval text alone otherwise.
void FormatSamplingText(int32_t samplingMode, const char* interval, char* text, size_t size);
// Real-time, averaging and schedule measurements lock the technique and the
// sampling; so do Menu functions 7 and 9 (and 13 for the sampling). The
// sampling is selectable only in layouts 0, 1 and 2.
bool IsTechniqueSelectable();
bool IsSamplingSelectable();

class CWaveHorizontalContainer : public cGTContainer, public cGTMouseListener {
public:
    static constexpr int32_t kLabelCount = 5;

    // Built one pixel taller than asked.
    CWaveHorizontalContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                             ColourScheme* scheme, cGTContainer* parent);

    void BuildLabels(int32_t y, int32_t height, cGTContainer* parent);
    void ApplyColours();
    void UpdateTexts();
    void SetLossKindTexts();
    cGTTitleLabel* GetLabel(int32_t n) const;

    void Redraw() override;
    void OnPointer(int32_t x, int32_t y, int32_t kind) override;

private:
    void DrawStepPulseWidths();
    GtColourRef SchemeRef(SchemeEntry word) const;

    LabelSet* labels_;
    ColourScheme* scheme_;
    std::array<std::unique_ptr<cGTTitleLabel>, kLabelCount> items_;
};
