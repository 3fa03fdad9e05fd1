/*
 * Gives hard keys their default behaviour: handlers that do nothing, and helpers that send a gram
 * value or post an event.
 */
#include "widgets/keys/EventKey.h"

#include "widgets/core/MenuHost.h"

void TEventKey::OnKeyInKeyMode(const UiEvent&, uint8_t) {}

void TEventKey::OnKey(const UiEvent&, uint8_t) {}

int32_t TEventKey::EndsAlternateKeyTable()
{
    return 1;
}

int32_t TEventKey::SendGramValue(uint16_t value)
{
    // Both fields must be -1 to suppress the send.
    if (key_.area == -1 && key_.function == -1) {
        return 0;
    }
    return SetGramShort(key_, value);
}

uint32_t TEventKey::PostKeyEvent(uint8_t phase, uint16_t bits, int16_t value)
{
    return GetMenuHost().PostEvent(UiEvent{phase, bits, value});
}
