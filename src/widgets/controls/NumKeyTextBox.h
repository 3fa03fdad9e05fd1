#pragma once
// The entry field of the numeric key pad: digits, a decimal point, a sign and
// an optional exponent, confirmed with EXEC or a unit-prefix key. The text
// becomes a value record (mantissa, prefix step, exponent) handed to the
// control that opened the box through its ApplyValueRecord. A key mask sets
// which keys a use allows; the first key after opening that it does not allow
// closes the box without a value. Menu task only.

#include "widgets/controls/TextBox.h"

#include <cstdint>

// Key mask bits.
inline constexpr uint16_t kNumKeyDigits = 0x1;
inline constexpr uint16_t kNumKeyPoint = 0x2;
inline constexpr uint16_t kNumKeySign = 0x4;
inline constexpr uint16_t kNumKeyFirstUnit = 0x8; // key 12; keys 13..18 follow bit by bit
inline constexpr uint16_t kNumKeyBackspace = 0x400;
inline constexpr uint16_t kNumKeyExponent = 0x800;
inline constexpr uint16_t kNumKeyTerminator = 0x1000;

// Key codes of the pad (touch event values).
inline constexpr int16_t kNumKeyCodePoint = 10;
inline constexpr int16_t kNumKeyCodeSign = 11;
inline constexpr int16_t kNumKeyCodeNoUnit = 12; // 13 p, 14 n, 15 u, 16 m, 17 K, 18 M
inline constexpr int16_t kNumKeyCodeLastUnit = 18;
inline constexpr int16_t kNumKeyCodeBackspace = 19;
inline constexpr int16_t kNumKeyCodeExponent = 20;
inline constexpr int16_t kNumKeyCodeTerminator = 99;

// The prefix step and code of an exponent entry.
inline constexpr int16_t kNumKeyExponentStep = 10;

// Unless flag 0x10, the text-box frame in state 0, then the rectangle filled
// with colour 0 on the widget plane.
void PaintNumericBoxBackground(const TextBoxDescriptor& descriptor, const WidgetRect& rect);

class TNumKeyTextBox : public TTextBox {
public:
    TNumKeyTextBox(TextBoxDescriptor* descriptor, const uint16_t* keyMask, TWindow* owner, uint16_t displayOption);

    uint32_t HandleEvent(const UiEvent& event) override;
    // The text box's rectangle without the stack-depth shift.
    int32_t GetLocalRect(WidgetRect* first, WidgetRect* second) override;
    void Open(uint32_t argument) override;
    // Pops the top view.
    void Close() override;
    void Draw() override;
    uint16_t GetEventMask() override;
    void RefreshValue() override;
    void SetParent(TView* control) override;
    // Empty, then the sign placeholder when the sign key is allowed.
    int32_t ClearContent() override;
    void Backspace() override;
    void TypeChar(char character) override;

    bool HasDigit() const;
    // True when the character may not follow the text: a second point or a
    // point after "E", a second "E", the zero character, too many digits, or
    // a digit that would take the mantissa past 2,147,483,647.
    static bool RejectsChar(char character, const char* text);
    void ToggleSign();
    bool IsUnitKeyDisabled(int16_t key) const;
    void BuildValueRecord(int16_t key);
    void SendValueRecord();
    void Confirm(int16_t key);

    TView* GetTarget() const { return target_; }
    int32_t GetMantissa() const { return mantissa_; }
    int16_t GetPrefixStep() const { return prefixStep_; }
    int32_t GetExponent() const { return exponent_; }
    int16_t GetPrefixCode() const { return prefixCode_; }
    bool IsFresh() const { return fresh_ != 0; }

private:
    uint16_t KeyMask() const { return keyMask_ != nullptr ? *keyMask_ : 0; }
    void CloseWhenFresh();
    void HandleKey(int16_t key);

    const uint16_t* keyMask_;
    TView* target_ = nullptr;
    int32_t mantissa_ = 0;
    int16_t prefixStep_ = 0;
    int32_t exponent_ = 0;
    int16_t prefixCode_ = 0;
    uint8_t fresh_ = 0;
};
