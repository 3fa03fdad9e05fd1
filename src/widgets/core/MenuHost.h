#pragma once
// What the widgets ask of the menu manager: the stack of open views, the
// modal view, the key tables, the redraw and the guide scroll. The menu
// engine's manager answers it; start-up installs the process's manager
// (SetMenuHost) before any widget opens a view.

#include "widgets/core/UiEvent.h"

#include <cstdint>
#include <mutex>

class TView;

class IMenuHost {
public:
    virtual ~IMenuHost() = default;

    virtual void OpenView(TView* view) = 0;
    virtual void CloseTop() = 0;
    // 1, or 0 when a view refused to close.
    virtual int32_t CloseAll() = 0;
    virtual int32_t CloseToStopMark() = 0;
    virtual void SetModalView(TView* view) = 0;
    virtual void ClearModalView() = 0;
    virtual TView* GetActiveView() = 0;
    // 1 when a stacked view Contains the view (holder of the lock only).
    virtual int32_t IsViewOpen(const TView* view) const = 0;
    // The depth of the view among the ten top stacked views.
    virtual int32_t GetStackDepthOf(const TView* view) = 0;
    virtual uint32_t GetSecondViewExtraValue() = 0;
    // The active view's ResetState; 0 when there is none.
    virtual int32_t ResetActiveView() = 0;
    virtual uint32_t PostEvent(const UiEvent& event) = 0;
    virtual void InvalidateView(TView* view) = 0;
    virtual void RedrawInvalidated() = 0;
    // The instrument's normal and alternate key tables, the normal one in use.
    virtual void InitDefaultKeyTables() = 0;
    virtual void ToggleKeyTable() = 0;
    // The one-byte flag that alert answers clear.
    virtual void ClearManagerFlag() = 0;
    virtual int32_t GetGuideScrollOffset() const = 0;
    virtual void SetGuideScrollOffset(int32_t offset) = 0;
    virtual void AddGuideScrollOffset(int32_t step) = 0;
    virtual int32_t GetGuideScrollMode() const = 0;
    // Held by the menu task for each message and by any thread that changes
    // the stack.
    virtual std::recursive_mutex& GetLock() = 0;
};

void SetMenuHost(IMenuHost* host);
// The installed host; start-up installs it before any view opens.
IMenuHost& GetMenuHost();
