#pragma once
// Six caption : value unit rows of the current event: number, distance,
// cumulated loss, loss per distance, event type and section IOR. Rows that
// do not fit the panel's height are hidden.

#include "gfx/toolkit/GTContainer.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/LumpLabelSet.h"

#include <array>
#include <cstdint>
#include <memory>

class CCurrentEventInfomationContainer : public cGTContainer {
public:
    static constexpr int32_t kRowCount = 6;
    static constexpr int32_t kRowHeight = 20;

    CCurrentEventInfomationContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                     LabelSet* labels, ColourScheme* scheme, cGTContainer* parent);

    // The six rows in the parent (the other arguments are not used).
    void CreateLabels(int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);
    void ApplyColours();
    // Captions of the label items (row 3: dB per the distance unit) and " : ".
    void UpdateCaptions();
    // Every row's item pointed at the current event: its number part and unit.
    void UpdateValues();
    // Shows a row only while its bottom lies above height - 1.
    cGTComponent* SetHeight(int32_t height) override;
    void Redraw() override;

    cGTLumpLabelSet* GetRow(int32_t row) const;
    static int32_t GetRowLabelItem(int32_t row);

private:
    LabelSet* labels_;
    ColourScheme* scheme_;
    std::array<std::unique_ptr<cGTLumpLabelSet>, kRowCount> rows_;
};
