#pragma once
// The instrument's menu-event key: on a release a handler before, the views
// closed (CloseViews), the action record's value sent, the menu entry opened
// with the table argument when the send answered 0, and a handler after.

#include "widgets/keys/MenuKey.h"

class TOtdrMenuEventKey : public TMenuEventKey {
public:
    using Handler = int32_t (*)();
    // An action whose area or function is -1 sends nothing (answers 0).
    TOtdrMenuEventKey(const MenuKeyEntry* entry, const ActionRecord* action, Handler before, Handler after);

    void OnKey(const UiEvent& event, uint8_t argument) override;
    // Asks the views to close from the active one down while their option
    // flags lack bit 31 and they agree; nothing when the active view's flags
    // have it. Answers 1.
    virtual int32_t CloseViews();

private:
    const ActionRecord* action_;
    Handler before_;
    Handler after_;
};
