/*
 * Calls the installed action on a release and drops its answer; null does nothing.
 */
#include "menus/engine/OtdrExecKey.h"

void TOtdrExecKey::OnKey(const UiEvent& event, uint8_t)
{
    if (event.phase == 1 && action_ != nullptr) {
        action_();
    }
}
