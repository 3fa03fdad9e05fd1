#pragma once
// The power-monitor screen's panel: the title, the live reading in large
// digits and as a bar between two thresholds, the threshold texts, the
// wavelength, unit and reference rows that open their selectors on a touch,
// the "ZERO SET" button and, in the adjustment mode, the "Adjustment" row.
// Values come from the PowerMonitor area of the display container. Drawing
// on the display task; the pointer handler only opens views or posts a
// request.

#include "gfx/toolkit/GTContainer.h"
#include "gfx/toolkit/GTLabel.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class COpticalPowerRangeBarContainer;
class COpticalPowerValueContainer;

class COpticalPowerMonitorContainer : public cGTContainer, public cGTMouseListener {
public:
    static constexpr int32_t kTitleId = 1;
    static constexpr int32_t kValueId = 0;
    static constexpr int32_t kRangeBarId = 4;
    static constexpr int32_t kLowerTextId = 5;
    static constexpr int32_t kUpperTextId = 6;

    COpticalPowerMonitorContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                                  ColourScheme* scheme, cGTContainer* parent);
    ~COpticalPowerMonitorContainer() override;

    // The children; the title label is titleWidth wide.
    void Build(int32_t titleWidth, cGTContainer* parent);
    void RefreshColours();
    // Every child's value from the PowerMonitor area; no drawing.
    void UpdateValues();
    void Redraw() override;
    void OnPointer(int32_t x, int32_t y, int32_t kind) override;
    // The row's underline and triangle; nothing for no colour.
    void DrawRowMark(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour);

    cGTTitleLabel* GetLabel(int32_t id) const;
    COpticalPowerValueContainer* GetValuePanel() const { return value_.get(); }
    COpticalPowerRangeBarContainer* GetRangeBar() const { return rangeBar_.get(); }

private:
    uint32_t SchemeColour(SchemeEntry entry) const;
    void LabelText(int32_t item, int32_t kind, char* buffer, size_t size) const;
    void DrawSettingRow(int32_t y, int32_t item);

    LabelSet* labels_;
    ColourScheme* scheme_;
    std::unique_ptr<cGTTitleLabel> title_;
    std::unique_ptr<COpticalPowerValueContainer> value_;
    std::unique_ptr<COpticalPowerRangeBarContainer> rangeBar_;
    std::unique_ptr<cGTTitleLabel> lowerText_;
    std::unique_ptr<cGTTitleLabel> upperText_;
};

// Whether the reference row is offered: PowerMonitor function 4 reads 0.
bool IsPowerMonitorReferenceShown();
