#pragma once
// The hard keys that act on the menu manager's active view on a release:
// TEscMenuKey cancels it, TResetKey resets the value of its target (the
// focused control of a dialog, the view itself when it takes the knob).

#include "widgets/keys/EventKey.h"

class TEscMenuKey : public TEventKey {
public:
    using TEventKey::TEventKey;
    void OnKey(const UiEvent& event, uint8_t argument) override;
};

class TResetKey : public TEventKey {
public:
    void OnKey(const UiEvent& event, uint8_t argument) override;
};
