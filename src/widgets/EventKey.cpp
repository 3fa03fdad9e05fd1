/*
 * Supplies do-nothing key defaults and sends gram values under the key stored at construction.
 */
#include "widgets/EventKey.h"

void TEventKey::OnKey(const UiEvent&, uint8_t) {}

void TEventKey::OnKeyInKeyMode(const UiEvent&, uint8_t) {}

int32_t TEventKey::EndsAlternateKeyTable()
{
    return 0;
}

void TEventKey::SendGramValue(uint16_t value)
{
    SetGramShort(key_, value);
}
