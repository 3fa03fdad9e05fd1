#pragma once
// The fibre end's distance in large seven-segment digits (32 x 48) with a
// unit glyph pair (16 x 24): metres below 1 km, else km, mi or kf, with three
// digits, the decimal point and the decimals.

#include "gfx/toolkit/GTContainer.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <array>
#include <cstdint>

// Digit glyphs 0-9, then these.
inline constexpr uint8_t kEndPointPointGlyph = 10;
inline constexpr uint8_t kEndPointDashGlyph = 11;
inline constexpr uint8_t kEndPointBlankGlyph = 12;
// Three digits, the point and five decimals; the last digit divides by 1.
inline constexpr int32_t kEndPointMaxPositions = 9;

// The glyphs of one value: the positions, their glyphs and the unit mode
// (0 metres, 1 mi, 2 kf, 3 km).
struct EndPointDigits {
    int32_t positions = 0;
    int32_t mode = 0;
    std::array<uint8_t, kEndPointMaxPositions> glyphs{};
};

// The value in hundred-thousandths of the unit (-1: none) for unit code 0
// km, 1 mi or 2 kf. Below 1 km six positions of metres, otherwise nine; a
// value the positions cannot hold shows dashes like -1.
EndPointDigits MakeEndPointDigits(int32_t value, int32_t unit);

class CEndPointValueContainer : public cGTContainer {
public:
    static constexpr int32_t kDigitWidth = 32;
    static constexpr int32_t kDigitHeight = 48;
    static constexpr int32_t kUnitWidth = 16;
    static constexpr int32_t kUnitHeight = 24;

    CEndPointValueContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                            ColourScheme* scheme, cGTContainer* parent);

    void SetValue(int32_t value) { value_ = value; }
    void SetUnit(uint16_t unit) { unit_ = unit; }
    int32_t GetValue() const { return value_; }
    uint16_t GetUnit() const { return unit_; }
    // The panel, then the digits and unit glyphs from the right end.
    void Redraw() override;

    // The 32 x 48 digit glyph (0-12) and the 16 x 24 unit glyphs (0 k, 1 m,
    // 2 f); palette indices.
    static const uint8_t* GetDigitGlyph(uint8_t glyph);
    static const uint8_t* GetUnitGlyph(int32_t letter);

private:
    int32_t value_ = -1;
    uint16_t unit_ = 0;
};
