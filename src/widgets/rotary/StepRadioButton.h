#pragma once
// The step radio button: shows the current item and steps to the next one
// on each release of its soft key (type 2) or EXEC (type 17); the step wraps,
// or stops at the ends with option flag 0x100. Menu task only; drawing under
// the caller's widget-drawing lock.

#include "widgets/core/WidgetStyle.h"
#include "widgets/rotary/RadioButton.h"

#include <cstdint>

class TStepRadioButton : public TRadioButton {
public:
    TStepRadioButton(RadioButtonDescriptor* descriptor, const ItemValueAccess* valueAccess, TWindow* owner);

    using TRadioButton::GetAction;
    using TRadioButton::SetAction;

    // The release of an event of its mask steps an enabled button by one.
    uint32_t HandleEvent(const UiEvent& event) override;
    void Open(uint32_t argument) override;
    void Execute() override;
    // The item-count callback first, then the face.
    void Draw() override;
    void DrawFocused() override;
    void DrawSelected() override;
    // The refresh getter's value (0 without one), or the gram key's, set again.
    void RefreshValue() override;

    virtual void DrawInState(int32_t state);

    const WidgetStyle* GetStyle() const { return style_; }

private:
    const WidgetStyle* style_;
};

// Reads the value a step or box button re-applies: the refresh getter of its
// value callbacks (0 without one), else the gram key's value.
uint16_t ReadRadioRefreshValue(TRadioButton& button);

