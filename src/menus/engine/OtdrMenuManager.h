#pragma once
// The instrument's menu manager: holds the menus back until the first key
// (the start-up gate), treats some screens specially, keeps the flagged view
// for the key filter and opens a view that a menu action asked for once the
// key has been handled.

#include "menus/engine/MenuManager.h"

#include <atomic>

// The start-up display that the first release runs instead of its key (the
// display framework installs it); the select keys on the multi-fibre project
// menu (the project screens install it).
using MenuStartUpDisplayHook = void (*)();
using MenuProjectSelectHook = void (*)(uint16_t keyCode);
void SetMenuStartUpDisplayHook(MenuStartUpDisplayHook hook);
void SetMenuProjectSelectHook(MenuProjectSelectHook hook);

class OtdrMenuManager : public MenuManager {
public:
    OtdrMenuManager(const KeyTable* normal, const KeyTable* alternate) : MenuManager(normal, alternate) {}

    void DispatchKey(const UiEvent& event) override;
    void OpenView(TView* view) override;
    void CloseTop() override;
    void RedrawInvalidated() override;
    void RedrawAll() override;
    int32_t AfterEvent(const UiEvent& event) override;
    TView* HitTest(int32_t x, int32_t y, TView** view, HitResult* result) override;
    int32_t GetStackDepthOf(const TView* view) override;

    // A view to open after the current key (its Open with 0).
    void SetPendingView(TView* view);
    TView* GetPendingView() const { return pendingView_; }

    uint8_t GetMenuUiActive() const { return MenuUiActive; }
    uint8_t GetMenuRedrawn() const { return MenuRedrawn; }
    uint8_t GetKeyHeldRedrawDeferred() const { return KeyHeldRedrawDeferred; }
    // An echoed settings change has redrawn the menus: the held key's
    // release may refresh again.
    void ClearKeyHeldRedrawDeferred() { KeyHeldRedrawDeferred = 0; }
    void SetSkipNextReleaseRedraw() { SkipNextReleaseRedraw = 1; }
    uint8_t GetSkipNextReleaseRedraw() const { return SkipNextReleaseRedraw; }

protected:
    DepthRole GetDepthRole(TView* stacked) override;

private:
    void ClearWholeScreen();
    // 0 when the press must not redraw; else -1 to go on.
    int32_t FilterPressRedraw(const UiEvent& event);

    TView* pendingView_ = nullptr;
    uint8_t MenuUiActive = 0;
    // Written under the manager's lock, polled by the menu task without it.
    std::atomic<uint8_t> MenuRedrawn{0};
    std::atomic<uint8_t> KeyHeldRedrawDeferred{0};
    uint8_t SkipNextReleaseRedraw = 0;
};
