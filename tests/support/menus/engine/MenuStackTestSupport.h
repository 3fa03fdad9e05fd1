#pragma once
// Empties the process's menu manager between tests. A closed view waits in
// the manager's redraw list until the next redraw erases it; a test's views
// may be gone by then, so the list is dropped without touching them.

#include "menus/engine/MenuManager.h"

// Takes the modal view and every stacked view off, then starts the manager
// afresh: no soft keys, no views waiting to be erased, the normal key table.
inline void EmptyTestMenus()
{
    MenuManager& manager = GetMenuManager();
    manager.ClearModalView();
    while (manager.GetTopView() != nullptr) {
        manager.CloseTop();
    }
    manager.InitDefaultKeyTables();
}

// Declared after the views of a test: empties the menus before they go.
struct TestMenusEmptier {
    TestMenusEmptier() = default;
    TestMenusEmptier(const TestMenusEmptier&) = delete;
    TestMenusEmptier& operator=(const TestMenusEmptier&) = delete;
    ~TestMenusEmptier() { EmptyTestMenus(); }
};
