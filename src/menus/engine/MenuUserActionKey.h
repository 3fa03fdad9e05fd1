#pragma once
// The menu key with a user action: on a release it closes the stacked views
// as every menu key does (back to the entry view's stop mark when it carries
// one, else all) and, only when they closed, calls its user action with 1 and
// opens its entry view with the key argument.

#include "widgets/keys/MenuKey.h"

#include <cstdint>

class TMenuUserActionKey : public TMenuEventKey {
public:
    using UserAction = void (*)(uint16_t argument);
    TMenuUserActionKey(const MenuKeyEntry* entry, const GramKeyRecord* send, UserAction action)
        : TMenuEventKey(entry, send), action_(action)
    {
    }

    void OnKey(const UiEvent& event, uint8_t argument) override;

private:
    UserAction action_;
};
