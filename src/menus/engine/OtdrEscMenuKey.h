#pragma once
// The instrument's ESC/menu key (codes 0 and 1): on a release it sends the
// fixed requests of some analysis menus, runs its own gram function (Menu
// function 5) on the analysis menus, handles a few dialogs and menus itself
// and cancels the active view unless it is one of the excluded clusters.

#include "widgets/keys/EscMenuKey.h"

class TOtdrEscMenuKey : public TEscMenuKey {
public:
    using RouteAction = void (*)();
    explicit TOtdrEscMenuKey(const GramFunctionKey& key) : TEscMenuKey(key) {}

    void OnKey(const UiEvent& event, uint8_t argument) override;
    // The action the route-selection dialog's ESC runs first while the route
    // setup menu is not open (the screens install it).
    void SetRouteDialogAction(RouteAction action) { routeAction_ = action; }

private:
    // True when the key is done with A.
    bool HandleSpecialView(TView* active, uint8_t argument);

    RouteAction routeAction_ = nullptr;
};
