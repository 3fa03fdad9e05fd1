#pragma once
// The common part of the display kind's area grams: the display-context
// pointer (the display manager, bound by CGramOfDisplay::BindDisplayContext)
// and the refresh contract every overriding slot follows.

#include "params/AreaSetting.h"
#include "params/GramContainers.h"
#include "screens/display/DisplayManager.h"

#include <cstdint>

template <typename Valid>
class CDisplayKindGram : public Valid, public IDisplayContextHolder {
public:
    using Valid::Valid;

    void SetDisplayContext(CDisplayManager* manager) override { displayContext_ = manager; }
    CDisplayManager* GetDisplayContext() const override { return displayContext_; }

private:
    CDisplayManager* displayContext_ = nullptr;
};

// The refresh contract of a display slot: runs the next implementation of the
// slot (`next()`, the Valid or base handler); a non-zero result is returned
// unchanged with no screen touched. Otherwise tells the screens
// (`tell(manager)`), requests the refresh and returns 0. Without a bound
// manager the change is stored and nothing is drawn.
template <typename Next, typename Tell>
int32_t RunDisplayRefresh(CDisplayManager* manager, Next next, Tell tell)
{
    const int32_t result = next();
    if (result != 0) {
        return result;
    }
    if (manager != nullptr) {
        tell(*manager);
        manager->SetRefreshRequest(1);
    }
    return 0;
}

// The usual way of telling the screens: the root on show redraws.
inline void RedrawCurrentRoot(CDisplayManager& manager)
{
    if (CRedrawingContainer* root = manager.GetCurrentRoot()) {
        root->Redraw();
    }
}

// The usual slot: next, then a whole redraw of the root on show.
template <typename Next>
int32_t RunDisplayRedraw(CDisplayManager* manager, Next next)
{
    return RunDisplayRefresh(manager, next, &RedrawCurrentRoot);
}

// Tells a root one screen event; nothing without the root.
template <typename Root, typename Event, typename... Args>
void TellRoot(Root* root, Event event, Args... args)
{
    if (root != nullptr) {
        (root->*event)(args...);
    }
}

// The slot that tells the root on show one screen event.
template <typename Next>
int32_t RunCurrentRootEvent(CDisplayManager* manager, Next next, void (CRedrawingContainer::*event)())
{
    return RunDisplayRefresh(manager, next, [event](CDisplayManager& shown) { TellRoot(shown.GetCurrentRoot(), event); });
}

// The slot that tells the OTDR root one screen event.
template <typename Next>
int32_t RunOtdrRootEvent(CDisplayManager* manager, Next next, void (CRedrawingContainer::*event)())
{
    return RunDisplayRefresh(manager, next, [event](CDisplayManager& shown) { TellRoot(shown.GetOtdrRoot(), event); });
}

// A 16-bit setting of the display container; 0 without one.
inline uint16_t ReadDisplayWord(const CGram* container, int32_t area, uint16_t function)
{
    return container != nullptr ? ReadAreaWord(*container, area, function) : 0;
}
