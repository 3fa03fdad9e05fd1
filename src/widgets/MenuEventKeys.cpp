/*
 * Acts in phase 1 once CloseViewsFor gives 1, running any action before the view opens.
 */
#include "widgets/MenuEventKeys.h"

void TMenuUserActionKey::OnKey(const UiEvent& event, uint8_t argument)
{
    TView* const view = GetCurrentEntry();
    if (event.phase != 1 || view == nullptr || CloseViewsFor(view) != 1) {
        return;
    }
    if (action_ != nullptr) {
        action_(1);
    }
    view->Open(argument);
}
