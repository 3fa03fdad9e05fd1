#include "menus/engine/MenuViewRegistry.h"

#include "menus/engine/MenuManager.h"

#include <array>
#include <atomic>

namespace {

std::array<std::atomic<TView*>, kMenuViewRoleCount> gMenuViewRegistryViews{};
std::atomic<IMenuFileListings*> gMenuViewRegistryListings{nullptr};

} // namespace

void RegisterMenuView(MenuViewRole role, TView* view)
{
    const auto slot = static_cast<size_t>(role);
    if (slot < kMenuViewRoleCount) {
        gMenuViewRegistryViews[slot].store(view);
    }
}

TView* GetMenuView(MenuViewRole role)
{
    const auto slot = static_cast<size_t>(role);
    return slot < kMenuViewRoleCount ? gMenuViewRegistryViews[slot].load() : nullptr;
}

bool IsMenuView(const TView* view, MenuViewRole role)
{
    return view != nullptr && view == GetMenuView(role);
}

void ClearMenuViews()
{
    for (auto& view : gMenuViewRegistryViews) {
        view.store(nullptr);
    }
}

bool IsMenuViewOpen(MenuViewRole role)
{
    return IsStackedViewOpen(GetMenuView(role));
}

bool IsStackedViewOpen(const TView* view)
{
    if (view == nullptr) {
        return false;
    }
    // The stack is read under the menu lock only; whoever cannot have it at
    // once (another task while the menu task works) reads the snapshot, which
    // the first answer under the lock has made watch the view.
    MenuManager& manager = GetMenuManager();
    std::unique_lock lock(manager.GetLock(), std::try_to_lock);
    if (!lock.owns_lock()) {
        return manager.IsWatchedViewOpen(view);
    }
    manager.WatchOpenView(view);
    return manager.IsViewOpen(view) == 1;
}

void SetMenuFileListings(IMenuFileListings* listings)
{
    gMenuViewRegistryListings.store(listings);
}

IMenuFileListings* GetMenuFileListings()
{
    return gMenuViewRegistryListings.load();
}
