#pragma once
// The touch list selector: a popped rotary list that, opened by a touch, is
// laid out for fingers, either as a grid of large cells or as a wheel of five
// 60-pixel rows dragged by the finger, as the list-style word says; a touch
// on the layout icon switches the word for every touch list. Opened by a key
// it is the popped list, apart from the option bits rewritten at every Open.
// Menu task only; drawing under the caller's widget-drawing lock.

#include "widgets/rotary/PoppedRotaryRB.h"
#include "widgets/rotary/TouchListState.h"

#include <cstdint>

class TTouchPoppedRotaryRB : public TPoppedRotaryRB {
public:
    TTouchPoppedRotaryRB(RadioButtonDescriptor* descriptor, const ItemValueAccess* valueAccess, ListWindow* window,
                         TWindow* owner);

    // Touch mode: a press of EXEC is noted; its release toggles the layout
    // (after a touch on the icon), ends a wheel touch, or commits as the
    // popped list does.
    uint32_t HandleEvent(const UiEvent& event) override;
    void Open(uint32_t argument) override;
    // The item's text id; without a matching item the fallback text's id
    // for the raw value.
    intptr_t GetSelectedItemText() override;
    int32_t GetScreenRect(WidgetRect* first, WidgetRect* second) override;
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;
    void DrawInState(int32_t state) override;
    // A wheel of more than five items refuses its first two and last two.
    void SetPendingIndex(int32_t index) override;

    const TouchListState& GetTouchState() const { return touch_; }
    bool IsTouchMode() const { return touch_.touchMode == 1; }
    // Touch mode in the wheel layout.
    bool IsWheelShown() const;

private:
    TouchListState touch_;
};

// The raw value of a list selector (its value access, else its gram key).
int32_t GetRawListValue(TRadioButton& control);
