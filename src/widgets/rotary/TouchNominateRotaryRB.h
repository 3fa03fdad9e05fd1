#pragma once
// The touch candidate list: a candidate list that, opened by a touch, shows
// its candidates as a wheel of five 60-pixel rows dragged by the finger (no
// grid, no layout icon). A release without a drag closes the list; the owner
// then takes the touched candidate through GetChosenText. Opened by a key it
// is the candidate list. Menu task only; drawing under the caller's
// widget-drawing lock.

#include "widgets/rotary/NominateRotaryRB.h"
#include "widgets/rotary/TouchListState.h"

#include <cstdint>

class TTouchNominateRotaryRB : public TNominateRotaryRB {
public:
    TTouchNominateRotaryRB(RadioButtonDescriptor* descriptor, const ItemValueAccess* valueAccess, ListWindow* window,
                           CandidateSource* source, TWindow* owner);

    uint32_t HandleEvent(const UiEvent& event) override;
    void Open(uint32_t argument) override;
    intptr_t GetSelectedItemText() override;
    int32_t GetScreenRect(WidgetRect* first, WidgetRect* second) override;
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;
    void DrawInState(int32_t state) override;
    void SetPendingIndex(int32_t index) override;
    // Touch mode with more than five candidates: the touched row's candidate
    // (the highlighted one when no row was touched); else the highlighted one.
    const char* GetChosenText() override;

    const TouchListState& GetTouchState() const { return touch_; }
    bool IsTouchMode() const { return touch_.touchMode == 1; }

private:
    TouchListState touch_;
};
