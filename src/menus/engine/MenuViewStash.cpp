/*
 * Moves views between the menu stack and three static slots, holding the menu lock for the whole
 * move in either direction. Stashing fills the slots from the top of the stack down, and reopening
 * runs from the last slot to the first, so the view that was on top is opened last and ends on top
 * again.
 */
#include "menus/engine/MenuViewStash.h"

#include "menus/engine/MenuManager.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetDisplay.h"

#include <array>
#include <atomic>
#include <mutex>

namespace {

constexpr uint32_t kMenuViewStashRootFlag = 0x80000000u;

// First, second and third slot; null when empty.
std::array<TView*, 3> gMenuViewStashSlots{};
std::atomic<MenuStashWindowSignal> gMenuViewStashSignal{nullptr};

} // namespace

void SetMenuStashWindowSignal(MenuStashWindowSignal signal)
{
    gMenuViewStashSignal.store(signal);
}

void StashOpenMenuClusters()
{
    MenuManager& manager = GetMenuManager();
    {
        std::lock_guard lock(manager.GetLock());
        if (gMenuViewStashSlots[0] == nullptr) {
            gMenuViewStashSlots[0] = manager.GetActiveView();
            manager.CloseTop();
        }
        for (size_t slot = 1; slot < gMenuViewStashSlots.size(); ++slot) {
            // Read again for each slot because a close changes the active view. If a root view
            // stops the second slot, the third meets the same view and stays empty too.
            TView* const active = manager.GetActiveView();
            if (gMenuViewStashSlots[slot] == nullptr && active != nullptr &&
                (active->GetFlags() & kMenuViewStashRootFlag) == 0) {
                gMenuViewStashSlots[slot] = active;
                manager.CloseTop();
            }
        }
        BeginWidgetDrawing();
        manager.RedrawAll();
        EndWidgetDrawing();
    }
    // Called after the block above has released the menu lock, so the signal does not run under
    // this function's hold on it.
    if (const MenuStashWindowSignal signal = gMenuViewStashSignal.load()) {
        signal();
    }
}

void ReopenStashedMenuClusters()
{
    MenuManager& manager = GetMenuManager();
    std::lock_guard lock(manager.GetLock());
    for (auto slot = gMenuViewStashSlots.rbegin(); slot != gMenuViewStashSlots.rend(); ++slot) {
        if (*slot != nullptr) {
            manager.OpenView(*slot);
            *slot = nullptr;
        }
    }
}

int32_t GetStashedMenuClusterCount()
{
    int32_t count = 0;
    for (const TView* view : gMenuViewStashSlots) {
        count += view != nullptr ? 1 : 0;
    }
    return count;
}
