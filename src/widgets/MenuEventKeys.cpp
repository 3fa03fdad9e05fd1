#include "widgets/MenuEventKeys.h"

#include "menus/engine/MenuManager.h"

TOtdrMenuEventKey::TOtdrMenuEventKey(const MenuKeyEntry* entry, const ActionRecord* action, Handler before,
                                     Handler after)
    : entry_(entry), action_(action), before_(before), after_(after)
{
}

void TOtdrMenuEventKey::OnKey(const UiEvent& event, uint8_t argument)
{
    if (event.phase != 1) {
        return;
    }
    if (before_ != nullptr) {
        before_();
    }
    const int32_t sent = action_ != nullptr && action_->function >= 0 ? SetGramShortPreset(*action_) : 0;
    if (sent == 0 && entry_ != nullptr && entry_->view != nullptr) {
        entry_->view->Open(argument);
    }
    if (after_ != nullptr) {
        after_();
    }
}

TMenuUserActionKey::TMenuUserActionKey(const MenuKeyEntry* entry, UserAction action) : entry_(entry), action_(action)
{
}

void TMenuUserActionKey::OnKey(const UiEvent& event, uint8_t argument)
{
    if (event.phase != 1 || entry_ == nullptr || entry_->view == nullptr) {
        return;
    }
    MenuManager& manager = GetMenuManager();
    const int32_t closed = entry_->view->GetStopMark() == 1 ? manager.CloseToStopMark() : manager.CloseAll();
    if (closed != 1) {
        return;
    }
    if (action_ != nullptr) {
        action_(1);
    }
    entry_->view->Open(argument);
}
