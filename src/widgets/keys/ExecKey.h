#pragma once
// The hard keys that act on their gram function key on a release: run the
// function (TExecKey), switch the key table (TShiftKey, whose key receives
// 1 or 0 when the tables switch) or toggle a 0/1 value (TToggleExecKey).

#include "widgets/keys/EventKey.h"

class TExecKey : public TEventKey {
public:
    using TEventKey::TEventKey;
    // A release runs the gram function (sets it to 0).
    void OnKey(const UiEvent& event, uint8_t argument) override;
};

class TShiftKey : public TExecKey {
public:
    using TExecKey::TExecKey;
    // A release switches to the key table not in use.
    void OnKey(const UiEvent& event, uint8_t argument) override;
    void OnKeyInKeyMode(const UiEvent& event, uint8_t argument) override;
};

class TToggleExecKey : public TEventKey {
public:
    using TEventKey::TEventKey;
    // A release writes 1 over a value of 0, else 0.
    void OnKey(const UiEvent& event, uint8_t argument) override;
};
