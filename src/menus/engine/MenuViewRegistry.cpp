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
    const TView* const view = GetMenuView(role);
    return view != nullptr && GetMenuManager().IsViewOpen(view) == 1;
}

void SetMenuFileListings(IMenuFileListings* listings)
{
    gMenuViewRegistryListings.store(listings);
}

IMenuFileListings* GetMenuFileListings()
{
    return gMenuViewRegistryListings.load();
}
