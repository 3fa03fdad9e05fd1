/*
 * Keeps the members of each view set and one control per knob in a single table whose mutex guards
 * the reads and writes here. Membership is a pointer search, except in the root soft-key set,
 * where each member is asked whether it contains the view while the mutex is free. The table holds
 * plain pointers and never deletes a view. The cluster query lives outside the table as an atomic
 * pointer.
 */
#include "menus/engine/MenuViewSets.h"

#include "widgets/core/View.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

namespace {

struct MenuViewSetTable {
    std::mutex mutex;
    std::array<std::vector<TView*>, static_cast<size_t>(MenuViewSet::Count)> sets;
    std::array<TView*, static_cast<size_t>(KnobControl::Count)> knobs{};
};

MenuViewSetTable& GetMenuViewSetTable()
{
    // Built on the first call, so a caller that runs during static initialisation already finds it
    // ready.
    static MenuViewSetTable table;
    return table;
}

std::atomic<ClusterSubViewQuery> menuClusterSubViewQuery{nullptr};

// The root soft-key members asked per copy; the set holds a few dozen.
constexpr size_t kUnlockedBatch = 64;

} // namespace

void AddMenuSetView(MenuViewSet set, TView* view)
{
    if (view == nullptr || set >= MenuViewSet::Count) {
        return;
    }
    MenuViewSetTable& table = GetMenuViewSetTable();
    std::lock_guard guard(table.mutex);
    // Nothing filters duplicates: a view added twice is held twice, and CountMenuSetViews counts
    // both.
    table.sets[static_cast<size_t>(set)].push_back(view);
}

bool IsMenuSetView(MenuViewSet set, const TView* view)
{
    if (view == nullptr || set >= MenuViewSet::Count) {
        return false;
    }
    MenuViewSetTable& table = GetMenuViewSetTable();
    if (set == MenuViewSet::RootSoftKeySet) {
        // Contains asks the views' callbacks, which read settings and traces
        // under their own locks: the members are copied a batch at a time
        // into a fixed buffer, then asked unlocked.
        std::array<TView*, kUnlockedBatch> batch{};
        // With 150 members the rounds copy 64, 64 and 22 pointers; the fourth finds start at 150
        // and answers false.
        size_t start = 0;
        while (true) {
            size_t count = 0;
            {
                std::lock_guard guard(table.mutex);
                const std::vector<TView*>& members = table.sets[static_cast<size_t>(set)];
                // The set may have been emptied while the mutex was free. Testing start against
                // the present size also keeps the unsigned subtraction below from wrapping.
                if (start >= members.size()) {
                    return false;
                }
                count = std::min(batch.size(), members.size() - start);
                std::copy_n(members.begin() + static_cast<std::ptrdiff_t>(start), count, batch.begin());
            }
            // Only the first count entries are asked, because after a short batch the rest of the
            // array still holds pointers from the round before.
            if (std::any_of(batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(count),
                            [view](TView* member) { return member->Contains(view) != 0; })) {
                return true;
            }
            start += count;
        }
    }
    std::lock_guard guard(table.mutex);
    const std::vector<TView*>& members = table.sets[static_cast<size_t>(set)];
    return std::find(members.begin(), members.end(), view) != members.end();
}

size_t CountMenuSetViews(MenuViewSet set)
{
    if (set >= MenuViewSet::Count) {
        return 0;
    }
    MenuViewSetTable& table = GetMenuViewSetTable();
    std::lock_guard guard(table.mutex);
    return table.sets[static_cast<size_t>(set)].size();
}

void ClearMenuViewSets()
{
    MenuViewSetTable& table = GetMenuViewSetTable();
    std::lock_guard guard(table.mutex);
    for (std::vector<TView*>& members : table.sets) {
        members.clear();
    }
    // The knob array has a fixed size, so its slots are nulled rather than removed, and
    // GetKnobControl then answers null.
    table.knobs.fill(nullptr);
}

void RegisterKnobControl(KnobControl knob, TView* control)
{
    if (knob >= KnobControl::Count) {
        return;
    }
    MenuViewSetTable& table = GetMenuViewSetTable();
    std::lock_guard guard(table.mutex);
    table.knobs[static_cast<size_t>(knob)] = control;
}

TView* GetKnobControl(KnobControl knob)
{
    if (knob >= KnobControl::Count) {
        return nullptr;
    }
    MenuViewSetTable& table = GetMenuViewSetTable();
    std::lock_guard guard(table.mutex);
    return table.knobs[static_cast<size_t>(knob)];
}

void SetClusterSubViewQuery(ClusterSubViewQuery query)
{
    menuClusterSubViewQuery.store(query);
}

TView* GetClusterSelectedSubView(TView* view)
{
    // Loaded once, so the pointer tested for null is the one called, even if another query is
    // installed meanwhile.
    const ClusterSubViewQuery query = menuClusterSubViewQuery.load();
    if (view == nullptr || query == nullptr) {
        return nullptr;
    }
    const uint8_t type = view->GetControlType();
    return type == 0 || type == 15 ? query(view) : nullptr;
}
