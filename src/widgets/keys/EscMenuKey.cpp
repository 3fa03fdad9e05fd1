/*
 * Turns a release (phase 1) of two hard keys into a call on the menu manager's active view or its
 * focused control; without an active view nothing happens.
 */
#include "widgets/keys/EscMenuKey.h"

#include "widgets/core/MenuHost.h"

namespace {

// The view whose value the reset key restores; null for none.
TView* ResetKeyTarget(TView& view, uint8_t type)
{
    // Types 14 and 30 skip the rotary test, so their focused control is the target even when the
    // view itself takes the knob.
    if (type == 14 || type == 30) {
        return view.GetFocusedControl();
    }
    auto* const control = dynamic_cast<TControl*>(&view);
    if (control != nullptr && control->AcceptsRotary() == 1) {
        return &view;
    }
    return view.GetFocusedControl();
}

} // namespace

void TEscMenuKey::OnKey(const UiEvent& event, uint8_t)
{
    if (event.phase != 1) {
        return;
    }
    if (TView* const active = GetMenuHost().GetActiveView()) {
        active->Cancel();
    }
}

void TResetKey::OnKey(const UiEvent& event, uint8_t)
{
    if (event.phase != 1) {
        return;
    }
    TView* const view = GetMenuHost().GetActiveView();
    if (view == nullptr) {
        return;
    }
    const uint8_t type = view->GetControlType();
    if (type == 29) {
        return;
    }
    // A null target means that no control has the focus; views of the four types below then
    // refresh themselves.
    if (TView* const target = ResetKeyTarget(*view, type)) {
        target->RefreshValue();
    } else if (type == 14 || type == 15 || type == 30 || type == 42) {
        view->RefreshValue();
    }
}
