#pragma once
// The rotary radio button: a label and the text of the current item, stepped
// by the rotary knob, the left/right keys or (with option flag 0x1000) EXEC.
// The base of the whole rotary family (delta buttons, popped lists, the
// function-key radio button). Menu task only; drawing inside the
// widget-drawing bracket.

#include "widgets/core/ValueText.h"
#include "widgets/core/WidgetStyle.h"
#include "widgets/rotary/NumericFormatRecord.h"
#include "widgets/rotary/RadioButton.h"

#include <cstdint>

struct RotaryRBAttr;

// The value formatter of the delta buttons (FormatItemValue's form): value,
// output of `size` bytes, format record, the stored value's prefix index and
// the display prefix index.
using DeltaFormatCallback = void (*)(const int32_t* value, char* out, size_t size, const ValueFormatRecord& record,
                                     int32_t valuePrefix, int32_t displayPrefix);
// May rewrite a delta button's action record before each draw and text.
using DeltaReconfigureCallback = void (*)(RotaryRBAttr* attr);

// The action record of the rotary family: the radio content, then the digit
// count (pop-up lists: their visible rows; 0 there means the item count), then
// the delta buttons' unit, limit and callback words, at their reset defaults.
struct RotaryRBAttr {
    RadioContent content;
    uint16_t digitCount = 0;
    int16_t decimals = 0;
    int16_t basePrefix = 4;
    int16_t unitMultiplier = 1;
    int32_t isSigned = 0;
    int16_t displayPrefix = 4;
    uint8_t unitIndex = 0;
    int32_t maxValue = 0;
    int32_t minValue = 0;
    NumericLimitCallback maxValueSource = nullptr;
    NumericLimitCallback minValueSource = nullptr;
    int32_t autoRange = 0;
    int32_t maxExponent = 0;
    int32_t minExponent = 0;
    DeltaReconfigureCallback reconfigure = nullptr;
    int32_t commitImmediately = 0;
    const NumericValueAccess* deltaOps = nullptr;
    double specialStep = 0.0;
    DeltaFormatCallback format = FormatItemValue;
    NumericValidityCallback cursorVisible = nullptr;
};

// Touch actions of the rotary family's hit test.
inline constexpr uint16_t kRotaryHitStepUp = 5;
inline constexpr uint16_t kRotaryHitStepDown = 6;
inline constexpr uint16_t kRotaryHitNoStep = kHitTextBox;
inline constexpr int16_t kRotaryHitStep = 3;

class TRotaryRadioButton : public TRadioButton {
public:
    TRotaryRadioButton(RadioButtonDescriptor* descriptor, const ItemValueAccess* valueAccess, TWindow* owner);
    TRotaryRadioButton(const TRotaryRadioButton&) = default;
    TRotaryRadioButton& operator=(const TRotaryRadioButton&) = default;

    using TRadioButton::GetAction;
    using TRadioButton::SetAction;

    // Label and value in the state (0 normal, 2 selected, 3 focused, 4 disabled).
    virtual void DrawInState(int32_t state);
    // The value part: nothing with flag 0x20 or without items.
    virtual void DrawValue(int32_t state);
    virtual uint32_t GetItemTextId(int32_t index);
    // The item's text; null here (the pop-up lists answer it).
    virtual const char* GetItemText(int32_t index);
    virtual int32_t StepByEvent(const UiEvent& event);
    virtual void MoveCursor(int16_t delta);
    virtual uint8_t GetCursor();
    virtual void SetCursor(uint8_t cursor);
    // The rotary record's content part, and its row word.
    virtual void SetAction(const RotaryRBAttr* attr);
    virtual void GetAction(RotaryRBAttr* attr);

    uint32_t HandleEvent(const UiEvent& event) override;
    void Open(uint32_t argument) override;
    void Draw() override;
    void Redraw() override;
    void DrawFocused() override;
    void DrawSelected() override;
    intptr_t GetSelectedItemText() override;
    void RefreshValue() override;
    void SetAction(const RadioContent* content) override;
    void GetAction(RadioContent* content) override;
    // Upper half (middle included) steps +3 (action 5), lower half -3
    // (action 6); action 61 when disabled or without the rotary bit.
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;
    int32_t AcceptsRotary() override;

    const WidgetStyle* GetStyle() const { return style_; }

private:
    const WidgetStyle* style_;
};

// The function-key radio button of the soft-key menus: each release of its
// soft key (or a touch on it) moves the setting to the next item, wrapping
// after the last; its item count is refreshed before it is shown.
class TFuncRadioButon : public TRotaryRadioButton {
public:
    using TRotaryRadioButton::TRotaryRadioButton;

    // The count callback's answer into the descriptor's count byte.
    virtual void RefreshItemCount();

    // Events of the mask are reported; a disabled button or an event without
    // a soft-key bit (0x1F) changes nothing; a release steps one item.
    uint32_t HandleEvent(const UiEvent& event) override;
    intptr_t GetSelectedItemText() override;
    // Inside the first screen rectangle: the key code of the soft key beside
    // it, 10 + (position - 1), value 0.
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;
    void DrawInState(int32_t state) override;
};

// The count callback's answer stored into the descriptor's count byte (with
// 0x80 set); nothing without a callback.
void RefreshRadioItemCount(RadioButtonDescriptor& descriptor);
