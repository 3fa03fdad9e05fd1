#pragma once
// Stand-in of the screens' user-action key until its class lands:
// TMenuUserActionKey closes the menus as TMenuKey does, runs its user action
// and opens its entry view. It acts on a release.

#include "widgets/MenuKey.h"

#include <cstdint>

class TMenuUserActionKey : public TMenuKey {
public:
    using UserAction = void (*)(uint16_t argument);
    TMenuUserActionKey(const MenuKeyEntry* entry, UserAction action) : TMenuKey(entry), action_(action) {}

    void OnKey(const UiEvent& event, uint8_t argument) override;

private:
    UserAction action_;
};
