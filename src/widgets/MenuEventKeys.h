#pragma once
// Stand-ins of the instrument's menu keys until the hard-key classes land:
// the smallest form of TOtdrMenuEventKey (a handler before, an optional
// preset, the menu entry opened, a handler after) and TMenuUserActionKey (the
// menu closed, its user action, the entry opened). Both act on a release.

#include "widgets/EventKey.h"

#include <cstdint>

class TView;

// The menu a key opens: the entry view (a cluster or a switcher).
struct MenuKeyEntry {
    TView* view;
};

class TOtdrMenuEventKey : public TEventKey {
public:
    using Handler = int32_t (*)();
    // The action's function -1 sends nothing.
    TOtdrMenuEventKey(const MenuKeyEntry* entry, const ActionRecord* action, Handler before, Handler after);

    void OnKey(const UiEvent& event, uint8_t argument) override;

private:
    const MenuKeyEntry* entry_;
    const ActionRecord* action_;
    Handler before_;
    Handler after_;
};

class TMenuUserActionKey : public TEventKey {
public:
    using UserAction = void (*)(uint16_t argument);
    TMenuUserActionKey(const MenuKeyEntry* entry, UserAction action);

    void OnKey(const UiEvent& event, uint8_t argument) override;

private:
    const MenuKeyEntry* entry_;
    UserAction action_;
};
