#pragma once
// The instrument's execute key: a release runs its menu action.

#include "widgets/keys/EventKey.h"

class TOtdrExecKey : public TEventKey {
public:
    using Action = int32_t (*)();
    explicit TOtdrExecKey(Action action) : action_(action) {}

    void OnKey(const UiEvent& event, uint8_t argument) override;
    // The screens install the actions of the UI frame's keys.
    void SetAction(Action action) { action_ = action; }
    Action GetAction() const { return action_; }

private:
    Action action_;
};
