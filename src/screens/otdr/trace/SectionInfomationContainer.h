#pragma once
// The values of the section between the two section markers: start, end,
// base level, distance, loss, loss per length and return loss, seven rows
// beside the side caption "S-E". Read-only; the values are read on each
// redraw. Display task only.

#include "gfx/toolkit/GTContainer.h"
#include "gfx/toolkit/GTLabel.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/LumpLabelSet.h"

#include <array>
#include <cstdint>
#include <memory>

class CSectionInfomationContainer : public cGTContainer {
public:
    static constexpr int32_t kRowCount = 7;
    static constexpr int32_t kLossPerLengthRow = 5;

    // Built with its frame shown.
    CSectionInfomationContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                                ColourScheme* scheme, cGTContainer* parent);

    void BuildRows(cGTContainer* parent);
    void SetCaptionTexts();
    void ApplyColours();
    // Values and units of every row; row 5 captioned with the loss per
    // length unit of the distance unit.
    void UpdateValues();
    cGTLumpLabelSet* GetRow(int32_t row) const;
    cGTTitleLabel* GetSideCaption() const { return side_.get(); }

    void Redraw() override;

private:
    GtColourRef SchemeRef(SchemeEntry word) const;

    LabelSet* labels_;
    ColourScheme* scheme_;
    std::array<std::unique_ptr<cGTLumpLabelSet>, kRowCount> rows_;
    std::unique_ptr<cGTTitleLabel> side_;
    GtColourRef line_ = nullptr;
};
