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

// The menu manager's views. The display task never waits for the menu lock:
// the menu task may hold it while it waits for a task that waits for the
// display task's locks. The stack is read as IsStackedViewOpen reads it (under
// the lock when free at once, else from the published snapshot), the active
// view from the snapshot; the dialog is reopened only when the lock is free
// at once (asked again at the next request).
class CMenuManagerBusyViews : public IBusyIndicatorMenus {
public:
    bool IsProgressDialogOpen() override { return IsStackedViewOpen(&GetProgressDialog()); }
    bool IsBusyIndicatorBlocked() override
    {
        return dynamic_cast<const TErrorDialogView*>(GetMenuManager().GetPublishedActiveView()) != nullptr ||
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
