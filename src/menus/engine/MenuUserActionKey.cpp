/*
 * Lets the closing of the views decide the rest: a refusal stops both the user action and the
 * entry's opening.
 */
#include "menus/engine/MenuUserActionKey.h"

#include "widgets/core/View.h"

void TMenuUserActionKey::OnKey(const UiEvent& event, uint8_t argument)
{
    if (event.phase != 1) {
        return;
    }
    TView* const view = GetCurrentEntry();
    if (CloseViewsFor(view) != 1) {
        return;
    }
    if (action_ != nullptr) {
        action_(1);
    }
    if (view != nullptr) {
        view->Open(argument);
    }
}
