#pragma once
// The power-meter screen's readout (while the log view is off): the reading of
// channel 0 in large digits and as a bar on the measurable range, the held
// maximum and minimum, the HOLD mark, and the setting rows (wavelength,
// modulation, unit, reference) with the ZERO SET button. A release on a row
// opens the menu control of that setting beside it. Drawing on the display
// task; the pointer handler only opens controls or posts a request.

#include "gfx/toolkit/GTContainer.h"
#include "gfx/toolkit/GTLabel.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class COpticalPowerRangeBarContainer;
class COpticalPowerValueContainer;
class CPowerMeterData;

class COpticalPowerContainer : public cGTContainer, public cGTMouseListener {
public:
    COpticalPowerContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                           ColourScheme* scheme, cGTContainer* parent);
    ~COpticalPowerContainer() override;

    // Children 1, 30, 4 and 5-11; the title label is titleWidth wide.
    void Build(int32_t titleWidth, cGTContainer* parent);
    void ApplyColours();
    // Every child's value from the settings and the power meter; no drawing.
    void UpdateTexts();
    // UpdateTexts, then the reading parts (value, bar, MIN, MAX, HOLD and in
    // adjustment mode labels 10 and 11).
    void RedrawReading();
    void Redraw() override;
    void OnPointer(int32_t x, int32_t y, int32_t kind) override;

    // The text of a held value in the unit after conversion ("MAX : %s").
    static void FormatPowerText(int32_t value, uint16_t unit, int32_t reference, char* out, size_t size);
    // The row marker: an underline and a right-pointing triangle.
    void DrawTouchMark(int32_t left, int32_t top, int32_t right, int32_t bottom, SchemeEntry colourEntry);

    // Set by Build: while it is 0, Redraw leaves the background, frame and
    // children alone and draws only the reading and the setting rows.
    void SetShown(uint8_t shown) { shown_ = shown; }
    uint8_t IsShown() const { return shown_; }
    // 1 (any value but 0) gives the hold label its "HOLD" caption, 0 none.
    void SetCaptionVariant(uint8_t variant) { captionVariant_ = variant != 0 ? 1 : 0; }
    uint8_t GetCaptionVariant() const { return captionVariant_; }
    // The power-meter object; by default the display container's.
    void SetPowerMeterData(CPowerMeterData* data) { data_ = data; }
    CPowerMeterData* GetPowerMeterData() const;
    cGTTitleLabel* GetLabel(int32_t id) const;
    COpticalPowerValueContainer* GetValuePanel() const { return value_.get(); }
    COpticalPowerRangeBarContainer* GetRangeBar() const { return rangeBar_.get(); }

private:
    uint32_t SchemeColour(SchemeEntry entry) const;
    void LabelValueText(int32_t item, int32_t kind, char* buffer, size_t size) const;
    uint16_t DisplayUnit() const;
    void DrawSettingRow(int32_t y, int32_t item, const char* value);
    void DrawZeroSetButton();

    LabelSet* labels_;
    ColourScheme* scheme_;
    CPowerMeterData* data_ = nullptr;
    std::unique_ptr<cGTTitleLabel> title_;
    std::unique_ptr<COpticalPowerValueContainer> value_;
    std::unique_ptr<COpticalPowerRangeBarContainer> rangeBar_;
    std::unique_ptr<cGTTitleLabel> rangeMinimum_;
    std::unique_ptr<cGTTitleLabel> rangeMaximum_;
    std::unique_ptr<cGTTitleLabel> adjustmentWords_;
    std::unique_ptr<cGTTitleLabel> temperature_;
    std::unique_ptr<cGTTitleLabel> minimum_;
    std::unique_ptr<cGTTitleLabel> maximum_;
    std::unique_ptr<cGTTitleLabel> hold_;
    uint8_t shown_ = 0;
    uint8_t captionVariant_ = 0;
};

// The setting rows' mark: an underline and a right-pointing triangle in the
// colour word; nothing for no colour.
void DrawPowerRowMark(cGTComponent& target, int32_t left, int32_t top, int32_t right, int32_t bottom,
                      uint32_t colour);
// The "ZERO SET" button, 200 x 24 at (80, top), filled with the colour word.
void DrawPowerZeroSetButton(cGTComponent& target, int32_t top, uint32_t fill);

// The power-meter object of the display task's container; null without one.
CPowerMeterData* ScreenPowerMeterData();
