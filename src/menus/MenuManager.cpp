/*
 * Keeps the open views as a singly linked stack that runs through the views' own next links, so a
 * view can be in it only once. OpenView pushes, CloseTop pops, and the two queries walk the links
 * from the top down.
 */
#include "menus/MenuManager.h"

#include "widgets/View.h"
#include "widgets/WidgetRoutines.h"

#include <array>

namespace {

// Only the ten top views take part in depth counting.
constexpr int32_t kMenuDepthViews = 10;

} // namespace

void MenuManager::OpenView(TView* view)
{
    // Pushing a stacked view again would overwrite its link and could make the list circular; a
    // view contained in a stacked one is refused too.
    if (view == nullptr || modalView_ != nullptr || IsViewOpen(view) != 0) {
        return;
    }
    view->SetNext(viewStack_);
    viewStack_ = view;
}

void MenuManager::CloseTop()
{
    if (viewStack_ == nullptr) {
        return;
    }
    TView* const top = viewStack_;
    viewStack_ = top->GetNext();
    top->SetNext(nullptr);
}

int32_t MenuManager::IsViewOpen(const TView* view) const
{
    for (TView* stacked = viewStack_; stacked != nullptr; stacked = stacked->GetNext()) {
        if (stacked->Contains(view) != 0) {
            return 1;
        }
    }
    return 0;
}

int32_t MenuManager::GetStackDepthOf(const TView* view)
{
    std::array<TView*, kMenuDepthViews> top{};
    int32_t taken = 0;
    for (TView* stacked = viewStack_; stacked != nullptr && taken < kMenuDepthViews; stacked = stacked->GetNext()) {
        top[static_cast<size_t>(taken++)] = stacked;
    }
    int32_t count = 0;
    // Index 0 is the top view, so this counts from the deepest recorded view upwards. With three
    // plain views, one contained in the top view gets 2. A view of types 14 to 33 is passed over
    // uncounted, and one that is neither skipped nor plain ends the count.
    for (int32_t index = taken - 1; index >= 0; --index) {
        TView* const stacked = top[static_cast<size_t>(index)];
        const uint8_t type = stacked->GetControlType();
        if (IsControlType14To33(type) != 0) {
            continue;
        }
        if (IsPlainControlType(type) == 0) {
            return stacked->Contains(view) != 0 ? count - 1 : 0;
        }
        if (stacked->Contains(view) != 0) {
            return count;
        }
        ++count;
    }
    return 0;
}

MenuManager& GetMenuManager()
{
    static MenuManager manager;
    return manager;
}
