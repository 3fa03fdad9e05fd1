#pragma once
// The hard keys that open a menu: on a release TMenuKey closes the stacked
// views (back to the entry view's stop mark when it carries one, else all)
// and opens the view of its menu-key record with the entry argument;
// TMenuEventKey first sends the value of its gram-key record and opens the
// view only when the send answered 0.

#include "widgets/keys/EventKey.h"

class TView;

// The menu-key record: the view the key opens.
struct MenuKeyEntry {
    TView* view;
};

class TMenuKey : public TEventKey {
public:
    explicit TMenuKey(const MenuKeyEntry* entry) : entry_(entry) {}

    void OnKeyInKeyMode(const UiEvent& event, uint8_t argument) override;
    void OnKey(const UiEvent& event, uint8_t argument) override;
    virtual const MenuKeyEntry* GetMenuId();

    // The view the record names; null without one.
    TView* GetCurrentEntry() const;

protected:
    // CloseToStopMark when the view carries the stop mark, else CloseAll.
    static int32_t CloseViewsFor(TView* view);

private:
    const MenuKeyEntry* entry_;
};

class TMenuEventKey : public TMenuKey {
public:
    TMenuEventKey(const MenuKeyEntry* entry, const GramKeyRecord* send) : TMenuKey(entry), send_(send) {}

    void OnKey(const UiEvent& event, uint8_t argument) override;

private:
    const GramKeyRecord* send_;
};
