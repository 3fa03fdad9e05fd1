#include "menus/engine/MenuViewStash.h"

#include "menus/engine/MenuManager.h"
#include "widgets/View.h"

#include <array>

namespace {

constexpr int32_t kMenuViewStashSize = 3;

struct MenuViewStashSlots {
    std::array<TView*, kMenuViewStashSize> views{};
    int32_t count = 0;
};

MenuViewStashSlots& GetMenuViewStashSlots()
{
    static MenuViewStashSlots slots;
    return slots;
}

} // namespace

void StashOpenMenuClusters()
{
    ReopenStashedMenuClusters();
    MenuManager& manager = GetMenuManager();
    std::lock_guard lock(manager.GetLock());
    MenuViewStashSlots& stash = GetMenuViewStashSlots();
    while (stash.count < kMenuViewStashSize) {
        TView* const top = manager.GetTopView();
        if (top == nullptr) {
            break;
        }
        manager.CloseTop();
        if (manager.GetTopView() == top) {
            break;
        }
        stash.views[static_cast<size_t>(stash.count++)] = top;
    }
}

void ReopenStashedMenuClusters()
{
    MenuManager& manager = GetMenuManager();
    std::lock_guard lock(manager.GetLock());
    MenuViewStashSlots& stash = GetMenuViewStashSlots();
    while (stash.count > 0) {
        manager.OpenView(stash.views[static_cast<size_t>(--stash.count)]);
    }
}

int32_t GetStashedMenuClusterCount()
{
    return GetMenuViewStashSlots().count;
}
