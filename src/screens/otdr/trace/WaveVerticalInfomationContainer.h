#pragma once
// The level scale line above the trace (dB per division) with its level
// icon; a tap on the value opens the level-scale selector there. Rebuilt
// from the label set on every redraw. Drawn on the display task, touched on
// the menu task.

#include "gfx/toolkit/GTContainer.h"
#include "gfx/toolkit/GTLabel.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <cstdint>
#include <memory>

class TView;

// The selector decoration of a value label: an underline and a small
// right-pointing triangle at its right end, drawn by the panel.
void DrawSelectorMark(cGTComponent& panel, const cGTComponent& label, uint32_t colour);
// Strictly inside the label (its border excluded), panel coordinates.
bool IsStrictlyInsideLabel(const cGTComponent& label, int32_t x, int32_t y);
// Moves the selector over the label (20 pixels wider) and opens it.
void OpenSelectorAtLabel(TView* selector, const cGTComponent& label);
// The 32 x 16 icons put left of the scale values.
const uint8_t* GetLevelScaleIcon();
const uint8_t* GetDistanceScaleIcon();
inline constexpr int32_t kScaleIconWidth = 32;
inline constexpr int32_t kScaleIconHeight = 16;

class CWaveVerticalInfomationContainer : public cGTContainer, public cGTMouseListener {
public:
    CWaveVerticalInfomationContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                     LabelSet* labels, ColourScheme* scheme, cGTContainer* parent);

    // The scale label at (40, y), 104 wide whatever width is given.
    void BuildScaleLabel(int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);
    // Nothing to do: the label takes its colours at every redraw.
    void ApplyColours() {}
    cGTTitleLabel* GetScaleLabel() const { return scale_.get(); }

    void Redraw() override;
    void OnPointer(int32_t x, int32_t y, int32_t kind) override;

private:
    LabelSet* labels_;
    ColourScheme* scheme_;
    std::unique_ptr<cGTTitleLabel> scale_;
};
