#pragma once
// An optical power reading as large digit pictures followed by its unit, and
// the reading as a bar on the measurable range with the two judgement
// thresholds marked. The owners push the values in with the setters and
// then redraw; each Redraw draws from the stored fields only. Display task.

#include "gfx/toolkit/GTContainer.h"
#include "params/values/LabelSet.h"

#include <cstdint>

class ColourScheme;

// Thousandths of a dBm that mean "no reading".
inline constexpr int32_t kNoPowerValue = -99990;

class COpticalPowerValueContainer : public cGTContainer {
public:
    // Style 0, 1 (one decimal, six positions) or 2 (two decimals, seven).
    COpticalPowerValueContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, int32_t style,
                                LabelSet* labels, ColourScheme* scheme, cGTContainer* parent, uint8_t smallGlyphs);

    COpticalPowerValueContainer* SetPowerValue(int32_t value);
    // 0 dB to the reference, 1 dBm, 2 W with an automatic prefix.
    COpticalPowerValueContainer* SetPowerUnit(uint16_t unit);
    COpticalPowerValueContainer* SetReferenceLevel(int32_t level);
    void Redraw() override;

    int32_t GetPowerValue() const { return powerValue_; }
    uint16_t GetPowerUnit() const { return unit_; }
    int32_t GetReferenceLevel() const { return reference_; }
    int16_t GetStyle() const { return style_; }
    int16_t GetDigitPositions() const { return positions_; }
    LabelSet* GetLabelSet() const { return labels_; }

private:
    LabelSet* labels_;
    ColourScheme* scheme_;
    int32_t powerValue_ = kNoPowerValue;
    uint16_t unit_ = 1;
    int32_t reference_ = 0;
    int16_t style_;
    int16_t positions_;
    uint8_t smallGlyphs_;
};

// The glyph indexes of the positions for a rounded reading (kNoPowerValue for
// none): blanks, digits, the point in position 4 and the minus sign.
void ComposePowerDigits(int32_t rounded, int32_t positions, int32_t (&glyphs)[7]);
