/*
 * Runs a release in a fixed order: before handler, closing, send, opening, after handler. The
 * send's answer decides whether the entry opens.
 */
#include "menus/engine/OtdrMenuEventKey.h"

#include "menus/engine/MenuManager.h"
#include "widgets/core/WidgetDescriptor.h"

TOtdrMenuEventKey::TOtdrMenuEventKey(const MenuKeyEntry* entry, const ActionRecord* action, Handler before,
                                     Handler after)
    : TMenuEventKey(entry, nullptr), action_(action), before_(before), after_(after)
{
}

int32_t TOtdrMenuEventKey::CloseViews()
{
    MenuManager& manager = GetMenuManager();
    // The active view is re-read after each close, so the walk ends at an empty stack, a flagged
    // view or a refusal. Even a refusal answers 1, and OnKey goes on to send and open.
    for (TView* active = manager.GetActiveView(); active != nullptr; active = manager.GetActiveView()) {
        if ((active->GetFlags() & kDescriptorFlaggedView) != 0 || !manager.RequestCloseActive()) {
            break;
        }
    }
    return 1;
}

void TOtdrMenuEventKey::OnKey(const UiEvent& event, uint8_t argument)
{
    if (event.phase != 1) {
        return;
    }
    if (before_ != nullptr) {
        before_();
    }
    // An override that answers anything but 1 skips the send and the opening, but not the after
    // handler.
    if (CloseViews() == 1) {
        const bool sends = action_ != nullptr && action_->area != -1 && action_->function != -1;
        const int32_t sent = sends ? SetGramShortPreset(*action_) : 0;
        TView* const view = GetCurrentEntry();
        if (sent == 0 && view != nullptr) {
            view->Open(argument);
        }
    }
    if (after_ != nullptr) {
        after_();
    }
}
