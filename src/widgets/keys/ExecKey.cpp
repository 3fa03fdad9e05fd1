/*
 * Acts on phase 1 and ignores other phases; TShiftKey forwards its key-mode call to OnKey, so it
 * still switches the tables while key mode is set.
 */
#include "widgets/keys/ExecKey.h"

#include "widgets/core/MenuHost.h"

void TExecKey::OnKey(const UiEvent& event, uint8_t)
{
    if (event.phase == 1) {
        SetGramShort(GetKey(), 0);
    }
}

void TShiftKey::OnKey(const UiEvent& event, uint8_t)
{
    if (event.phase == 1) {
        GetMenuHost().ToggleKeyTable();
    }
}

void TShiftKey::OnKeyInKeyMode(const UiEvent& event, uint8_t argument)
{
    OnKey(event, argument);
}

void TToggleExecKey::OnKey(const UiEvent& event, uint8_t)
{
    if (event.phase == 1) {
        SetGramShort(GetKey(), GetGramShortValue(GetKey()) == 0 ? 1 : 0);
    }
}
