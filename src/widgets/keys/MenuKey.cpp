/*
 * Acts on key releases by closing the open views first and then opening the view named by the
 * key's record. The manager's answer to the close decides whether anything follows: any answer but
 * 1 ends the handling there.
 */
#include "widgets/keys/MenuKey.h"

#include "widgets/core/MenuHost.h"

TView* TMenuKey::GetCurrentEntry() const
{
    return entry_ != nullptr ? entry_->view : nullptr;
}

const MenuKeyEntry* TMenuKey::GetMenuId()
{
    return entry_;
}

int32_t TMenuKey::CloseViewsFor(TView* view)
{
    IMenuHost& manager = GetMenuHost();
    // A null view counts as having no stop mark, so it leads to CloseAll.
    return view != nullptr && view->GetStopMark() == 1 ? manager.CloseToStopMark() : manager.CloseAll();
}

void TMenuKey::OnKey(const UiEvent& event, uint8_t argument)
{
    if (event.phase != 1) {
        return;
    }
    TView* const view = GetCurrentEntry();
    // The close runs even when the record names no view, so such a key still clears the screen's
    // views.
    if (CloseViewsFor(view) == 1 && view != nullptr) {
        view->Open(argument);
    }
}

void TMenuKey::OnKeyInKeyMode(const UiEvent& event, uint8_t argument)
{
    if (event.phase != 1) {
        return;
    }
    TView* const view = GetCurrentEntry();
    // Key mode ignores the stop mark and asks for everything to be closed. TMenuEventKey inherits
    // this path, so in key mode it sends nothing.
    if (GetMenuHost().CloseAll() == 1 && view != nullptr) {
        view->Open(argument);
    }
}

void TMenuEventKey::OnKey(const UiEvent& event, uint8_t argument)
{
    if (event.phase != 1) {
        return;
    }
    TView* const view = GetCurrentEntry();
    if (CloseViewsFor(view) != 1) {
        return;
    }
    // Without a send record the result counts as 0 and the view opens as for a plain menu key. The
    // send comes after the close, so a nonzero answer leaves the views closed and opens none.
    const int32_t sent = send_ != nullptr ? SetGramShort(send_->key, static_cast<uint16_t>(send_->value)) : 0;
    if (sent == 0 && view != nullptr) {
        view->Open(argument);
    }
}
