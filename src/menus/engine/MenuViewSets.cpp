#include "menus/engine/MenuViewSets.h"

#include "widgets/View.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <vector>

namespace {

struct MenuViewSetTable {
    std::mutex mutex;
    std::array<std::vector<TView*>, static_cast<size_t>(MenuViewSet::Count)> sets;
};

MenuViewSetTable& GetMenuViewSetTable()
{
    static MenuViewSetTable table;
    return table;
}

std::atomic<ClusterSubViewQuery> menuClusterSubViewQuery{nullptr};

} // namespace

void AddMenuSetView(MenuViewSet set, TView* view)
{
    if (view == nullptr || set >= MenuViewSet::Count) {
        return;
    }
    MenuViewSetTable& table = GetMenuViewSetTable();
    std::lock_guard guard(table.mutex);
    table.sets[static_cast<size_t>(set)].push_back(view);
}

bool IsMenuSetView(MenuViewSet set, const TView* view)
{
    if (view == nullptr || set >= MenuViewSet::Count) {
        return false;
    }
    MenuViewSetTable& table = GetMenuViewSetTable();
    std::lock_guard guard(table.mutex);
    const std::vector<TView*>& members = table.sets[static_cast<size_t>(set)];
    if (set == MenuViewSet::RootSoftKeySet) {
        return std::any_of(members.begin(), members.end(),
                           [view](TView* member) { return member->Contains(view) != 0; });
    }
    return std::find(members.begin(), members.end(), view) != members.end();
}

void ClearMenuViewSets()
{
    MenuViewSetTable& table = GetMenuViewSetTable();
    std::lock_guard guard(table.mutex);
    for (std::vector<TView*>& members : table.sets) {
        members.clear();
    }
}

void SetClusterSubViewQuery(ClusterSubViewQuery query)
{
    menuClusterSubViewQuery.store(query);
}

TView* GetClusterSelectedSubView(TView* view)
{
    const ClusterSubViewQuery query = menuClusterSubViewQuery.load();
    if (view == nullptr || query == nullptr) {
        return nullptr;
    }
    const uint8_t type = view->GetControlType();
    return type == 0 || type == 15 ? query(view) : nullptr;
}
