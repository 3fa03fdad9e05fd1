#include "grams/display/DisplayGramServices.h"

#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "platform/kernel/Kernel.h"
#include "widgets/dialogs/ErrorDialogView.h"
#include "widgets/dialogs/ProgressDialog.h"

#include <atomic>
#include <mutex>

namespace {

void KernelDelay(int32_t milliseconds)
{
    OsDelay(milliseconds);
}

std::atomic<DisplayGramDelay> gDisplayGramDelay{&KernelDelay};
std::atomic<FiberScopeCaptureSender> gFiberScopeCaptureSender{nullptr};
std::atomic<FiberScopeProbeStopper> gFiberScopeProbeStopper{nullptr};

// The menu manager's views; the stack is read under the menu lock. The
// display task only tries that lock: the menu task may hold it while it waits
// for a task that waits for the display task's locks. A busy menu lock
// counts as no progress dialog and a blocked indicator (asked again at the
// next request).
class CMenuManagerBusyViews : public IBusyIndicatorMenus {
public:
    bool IsProgressDialogOpen() override
    {
        MenuManager& manager = GetMenuManager();
        const std::unique_lock lock(manager.GetLock(), std::try_to_lock);
        return lock.owns_lock() && manager.IsViewOpen(&GetProgressDialog()) != 0;
    }
    bool IsBusyIndicatorBlocked() override
    {
        MenuManager& manager = GetMenuManager();
        const std::unique_lock lock(manager.GetLock(), std::try_to_lock);
        return !lock.owns_lock() || dynamic_cast<TErrorDialogView*>(manager.GetActiveView()) != nullptr ||
               IsMenuViewOpen(MenuViewRole::RemoteControlMenu);
    }
    void ReopenProgressDialog(bool closeFirst, int32_t titleId) override
    {
        MenuManager& manager = GetMenuManager();
        const std::unique_lock lock(manager.GetLock(), std::try_to_lock);
        if (!lock.owns_lock()) {
            return;
        }
        TProgressDialog& dialog = GetProgressDialog();
        if (closeFirst) {
            dialog.Close();
        }
        dialog.SetProgressTitleId(titleId);
        dialog.Open(0);
    }
};

CMenuManagerBusyViews gMenuManagerBusyViews;
std::atomic<IBusyIndicatorMenus*> gBusyIndicatorMenus{&gMenuManagerBusyViews};

} // namespace

void SetDisplayGramDelay(DisplayGramDelay delay) { gDisplayGramDelay.store(delay != nullptr ? delay : &KernelDelay); }

void DisplayGramPause(int32_t milliseconds)
{
    gDisplayGramDelay.load()(milliseconds);
}

void SetFiberScopeCaptureSender(FiberScopeCaptureSender sender) { gFiberScopeCaptureSender.store(sender); }

void SendFiberScopeCaptureEnd(uint8_t force)
{
    if (FiberScopeCaptureSender sender = gFiberScopeCaptureSender.load()) {
        sender(force);
    }
}

void SetFiberScopeProbeStopper(FiberScopeProbeStopper stopper) { gFiberScopeProbeStopper.store(stopper); }

void StopFiberScopeProbe()
{
    if (FiberScopeProbeStopper stopper = gFiberScopeProbeStopper.load()) {
        stopper();
    }
}

void SetBusyIndicatorMenus(IBusyIndicatorMenus* menus)
{
    gBusyIndicatorMenus.store(menus != nullptr ? menus : &gMenuManagerBusyViews);
}

IBusyIndicatorMenus& GetBusyIndicatorMenus()
{
    return *gBusyIndicatorMenus.load();
}
