/*
 * Sends keys to key objects and events to views, then draws what they changed. HandleKey looks a
 * code up in the current table, RouteEvent picks the modal view, the top stacked view or the
 * soft-key cluster, and AfterEvent chooses between a full redraw, a partial one and none. Popping
 * a view only notes it for erasing at the next redraw. Views are held by plain pointers and not
 * owned here. The lock is recursive because locked methods call one another.
 */
#include "menus/engine/MenuManager.h"

#include "menus/engine/MenuKeyTables.h"
#include "menus/engine/OtdrMenuManager.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetRoutines.h"
#include "widgets/keys/EventKey.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <algorithm>

namespace {

// Only the ten top views take part in redrawing and depth counting.
constexpr int32_t kMenuDepthViews = 10;
constexpr uint16_t kMenuShiftKey = 7;
constexpr uint16_t kMenuCloseKey = 1;
constexpr uint8_t kMenuStackedPanelType = 42;
constexpr WidgetRect kMenuWholeScreen{0, 0, 799, 599};
constexpr WidgetRect kMenuSoftKeyArea{664, 27, 799, 599};

using MenuTopViews = std::array<TView*, kMenuDepthViews>;

// Entry 0 receives the top view, so callers count down from the returned number to go from the
// bottom up. With 12 stacked views the two lowest are left out.
int32_t TakeMenuTopViews(TView* stack, MenuTopViews& top)
{
    int32_t taken = 0;
    for (TView* stacked = stack; stacked != nullptr && taken < kMenuDepthViews; stacked = stacked->GetNext()) {
        top[static_cast<size_t>(taken++)] = stacked;
    }
    return taken;
}

bool IsEmptyMenuRect(const WidgetRect& rect)
{
    return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}

} // namespace

MenuManager::MenuManager() : MenuManager(nullptr, nullptr) {}

MenuManager::MenuManager(const KeyTable* normal, const KeyTable* alternate)
{
    // During construction this runs this class's own Init, even when a derived object is being
    // built.
    Init(normal, alternate);
}

const KeyTableEntry* MenuManager::FindKeyEntry(uint16_t code) const
{
    if (currentKeyTable_ == nullptr || code >= kKeyTableEntries) {
        return nullptr;
    }
    const KeyTableEntry* const entry = (*currentKeyTable_)[code];
    return entry != nullptr && entry->key != nullptr ? entry : nullptr;
}

void MenuManager::DispatchKey(const UiEvent& event)
{
    const KeyTableEntry* const entry = FindKeyEntry(event.code);
    if (entry != nullptr) {
        entry->key->OnKey(event, static_cast<uint8_t>(entry->argument));
    }
}

void MenuManager::InitDefaultKeyTables()
{
    Init(&GetNormalKeyTable(), &GetAlternateKeyTable());
}

void MenuManager::Init(const KeyTable* normal, const KeyTable* alternate)
{
    std::lock_guard guard(lock_);
    currentKeyTable_ = normal;
    normalKeyTable_ = normal;
    alternateKeyTable_ = alternate;
    viewStack_ = nullptr;
    modalView_ = nullptr;
    softKeyCluster_ = nullptr;
    softKeyShown_ = 0;
    alternateInUse_ = 0;
    managerFlag_ = 0;
    keyMode_ = 0;
    redrawCount_ = 0;
    redrawListOverflow_ = false;
    dirtyRect_ = {};
    guideScrollOffset_ = 0;
    redrawEnabled_ = 1;
    guideScrollMode_ = 1;
    // Publishing comes last, once the stack, the modal view and the cluster are null, so the
    // snapshot shows nothing open or active. The watched slots themselves are kept.
    PublishWatchedViews();
}

int32_t MenuManager::HandleKey(const UiEvent& event)
{
    std::lock_guard guard(lock_);
    if (event.code >= kHardKeyCount) {
        return 1;
    }
    // Looked up before the key acts, because the key may switch the tables; the test at the end
    // must ask the key object that handled this event.
    const KeyTableEntry* const entry = FindKeyEntry(event.code);
    if (keyMode_ != 0) {
        if (entry != nullptr) {
            entry->key->OnKeyInKeyMode(event, static_cast<uint8_t>(entry->argument));
        }
    } else {
        DispatchKey(event);
    }
    // A key whose object answers 1 puts the normal table back, so the alternate one can last for a
    // single key. Code 7 is left out, or its own event could undo a switch it just made.
    if (event.code != kMenuShiftKey && event.phase == 1 && entry != nullptr &&
        entry->key->EndsAlternateKeyTable() == 1) {
        UseNormalKeyTable();
    }
    return 0;
}

uint32_t MenuManager::RouteEvent(const UiEvent& event)
{
    std::lock_guard guard(lock_);
    if (modalView_ != nullptr) {
        return modalView_->HandleEvent(event);
    }
    if (viewStack_ != nullptr) {
        // In key mode a stacked view is only notified and the answer is 0; a modal view, tested
        // first, still handles its events in full.
        if (keyMode_ != 0) {
            viewStack_->NotifyKeyEvent(event);
            return 0;
        }
        return viewStack_->HandleEvent(event);
    }
    if (softKeyCluster_ == nullptr) {
        return 0;
    }
    // Only the exec event wakes a hidden cluster. It is used up here, so the cluster itself sees
    // nothing until the next event.
    if (softKeyShown_ == 0) {
        if (event.code == kUiEventExec) {
            softKeyShown_ = 1;
        }
        return 0;
    }
    return softKeyCluster_->HandleEvent(event);
}

uint32_t MenuManager::PostEvent(const UiEvent& event)
{
    return RouteEvent(event);
}

int32_t MenuManager::CloseAll()
{
    std::lock_guard guard(lock_);
    while (viewStack_ != nullptr) {
        TView* const top = viewStack_;
        // On a refusal the views closed so far stay closed, and the cluster and the modal view are
        // not touched.
        if (!top->RequestClose()) {
            return 0;
        }
        CloseDownTo(top);
    }
    OnViewStackChanged(nullptr);
    if (softKeyCluster_ != nullptr) {
        softKeyCluster_->RequestClose();
    }
    softKeyCluster_ = nullptr;
    softKeyShown_ = 0;
    if (modalView_ != nullptr) {
        modalView_->RequestClose();
    }
    modalView_ = nullptr;
    PublishWatchedViews();
    return 1;
}

bool MenuManager::RequestCloseActive()
{
    std::lock_guard guard(lock_);
    TView* const active = GetActiveView();
    if (active == nullptr || !active->RequestClose()) {
        return false;
    }
    // The view may have removed itself while agreeing, so it is taken out only if it still holds
    // its place. If its close opened another view over it, neither test matches and the stack
    // stays as it is.
    if (modalView_ == active) {
        ClearModalView();
    } else if (viewStack_ == active) {
        CloseTop(); // agreed without leaving the stack
    }
    return true;
}

int32_t MenuManager::CloseToStopMark()
{
    std::lock_guard guard(lock_);
    // The stack is searched before anything closes, so without a mark no stacked view is asked.
    // With three views and the mark on the second from the top, the upper two close and the third
    // stays.
    bool marked = false;
    for (TView* stacked = viewStack_; stacked != nullptr && !marked; stacked = stacked->GetNext()) {
        marked = stacked->GetStopMark() == 1;
    }
    if (marked) {
        while (viewStack_ != nullptr) {
            TView* const top = viewStack_;
            const bool isMark = top->GetStopMark() == 1;
            if (!top->RequestClose()) {
                return 0;
            }
            CloseDownTo(top);
            if (isMark) {
                break;
            }
        }
        OnViewStackChanged(nullptr);
    }
    // Cleared after the loop, because CloseTop may have taken up the cluster of the view below.
    softKeyCluster_ = nullptr;
    softKeyShown_ = 0;
    if (modalView_ != nullptr) {
        modalView_->RequestClose();
    }
    modalView_ = nullptr;
    PublishWatchedViews();
    return 1;
}

int32_t MenuManager::CloseToStopMarkAndOpen(TView* view)
{
    std::lock_guard guard(lock_);
    // Holding the lock across both steps keeps other lock holders from getting in between. On a
    // refusal the new view is not opened, though views above the refusing one may already be gone.
    if (CloseToStopMark() == 0) {
        return 0;
    }
    OpenView(view);
    return 1;
}

void MenuManager::OpenView(TView* view)
{
    std::lock_guard guard(lock_);
    // Pushing a stacked view again would overwrite its next link and could turn the list into a
    // loop. The test uses Contains, so a part of a stacked view is refused too.
    if (view == nullptr || modalView_ != nullptr || IsViewOpen(view) != 0) {
        return;
    }
    view->SetNext(viewStack_);
    viewStack_ = view;
    PublishWatchedViews();
    OnViewStackChanged(view->GetOwner());
    TView* const cluster = view->GetSoftKeyCluster();
    // A view that names no cluster leaves the earlier one in place until the next redraw, which
    // adopts the top view's answer while the cluster is shown.
    if (cluster != nullptr) {
        softKeyCluster_ = cluster;
        softKeyShown_ = 1;
    }
}

// A view that agreed to close while closing several leaves the stack, with
// any view its close opened over it (a question on leaving): each step of
// the loop removes one view however the closes answer.
void MenuManager::CloseDownTo(const TView* view)
{
    // The view may have left the stack during its own RequestClose; without this search the loop
    // below would then empty the whole stack.
    bool stacked = false;
    for (const TView* open = viewStack_; open != nullptr && !stacked; open = open->GetNext()) {
        stacked = open == view;
    }
    while (stacked && viewStack_ != nullptr) {
        // Set before the pop, so the pass that removes the view itself is the last. With one view
        // opened over it, two passes run.
        stacked = viewStack_ != view;
        CloseTop();
    }
}

void MenuManager::CloseTop()
{
    std::lock_guard guard(lock_);
    // When the last view is popped, a shown cluster stays shown and becomes the active view. A
    // further call ends here and hides it.
    if (viewStack_ == nullptr) {
        if (softKeyCluster_ != nullptr) {
            InvalidateView(softKeyCluster_);
            softKeyShown_ = 0;
        }
        return;
    }
    TView* const top = viewStack_;
    // The redraw list keeps this pointer after the pop, so the view must live until the next
    // redraw has erased it.
    InvalidateView(top);
    viewStack_ = top->GetNext();
    top->SetNext(nullptr);
    PublishWatchedViews();
    if (viewStack_ == nullptr) {
        OnViewStackChanged(nullptr);
        return;
    }
    TView* const cluster = viewStack_->GetSoftKeyCluster();
    if (cluster != nullptr) {
        softKeyCluster_ = cluster;
    }
}

void MenuManager::SetModalView(TView* view)
{
    std::lock_guard guard(lock_);
    modalView_ = view;
    PublishWatchedViews();
}

void MenuManager::ClearModalView()
{
    std::lock_guard guard(lock_);
    InvalidateView(modalView_);
    modalView_ = nullptr;
    PublishWatchedViews();
}

int32_t MenuManager::ReturnsOne()
{
    return 1;
}

void MenuManager::SwitchKeyTable(const KeyTable* table, uint8_t alternateInUse)
{
    std::lock_guard guard(lock_);
    alternateInUse_ = alternateInUse;
    // Set before the lookup below, so the shift entry is found in the new table.
    currentKeyTable_ = table;
    // The shift key's object tells its gram key which table is in use.
    const KeyTableEntry* const shift = FindKeyEntry(kMenuShiftKey);
    if (shift != nullptr) {
        shift->key->SendGramValue(alternateInUse);
    }
}

void MenuManager::UseAlternateKeyTable()
{
    SwitchKeyTable(alternateKeyTable_, 1);
}

void MenuManager::UseNormalKeyTable()
{
    SwitchKeyTable(normalKeyTable_, 0);
}

void MenuManager::ToggleKeyTable()
{
    if (alternateInUse_ != 0) {
        UseNormalKeyTable();
    } else {
        UseAlternateKeyTable();
    }
}

void MenuManager::SetKeyMode(int32_t on)
{
    keyMode_ = on;
}

void MenuManager::EraseInvalidated()
{
    for (size_t index = 0; index < redrawCount_; ++index) {
        redrawList_[index]->Erase();
    }
    if (dirtyRect_.left != dirtyRect_.right || dirtyRect_.top != dirtyRect_.bottom) {
        ClearMenuRect(dirtyRect_);
    }
    redrawCount_ = 0;
    redrawListOverflow_ = false;
    dirtyRect_ = {};
}

void MenuManager::DrawSoftKeyCluster()
{
    if (softKeyShown_ != 1 || softKeyCluster_ == nullptr) {
        return;
    }
    if (viewStack_ == nullptr || viewStack_->GetSoftKeyCluster() == softKeyCluster_) {
        softKeyCluster_->DrawFocused();
    } else {
        softKeyCluster_->DrawSelected();
    }
}

void MenuManager::RedrawInvalidated()
{
    std::lock_guard guard(lock_);
    // Old areas are erased before anything is drawn; then the cluster may cover the view, and the
    // modal view both. Only the top view is asked to redraw.
    EraseInvalidated();
    if (viewStack_ != nullptr) {
        viewStack_->Redraw();
        if (softKeyShown_ == 1) {
            softKeyCluster_ = viewStack_->GetSoftKeyCluster();
        }
    }
    DrawSoftKeyCluster();
    if (modalView_ != nullptr) {
        modalView_->Draw();
    }
}

void MenuManager::RedrawAll()
{
    std::lock_guard guard(lock_);
    EraseInvalidated();
    ClearMenuRect(kMenuWholeScreen);
    OnViewStackChanged(nullptr);

    MenuTopViews top{};
    const int32_t taken = TakeMenuTopViews(viewStack_, top);
    int32_t firstPlain = -1; // from the top: the first view not of the stacked-panel type
    // With types 42, 42, 7 and 9 from the top, firstPlain is 2: the loop draws the lowest view as
    // selected and the three above it as focused. If all are type 42 it stays -1 and the loop
    // draws each as selected.
    for (int32_t index = 0; index < taken; ++index) {
        if (top[static_cast<size_t>(index)]->GetControlType() != kMenuStackedPanelType) {
            firstPlain = index;
            break;
        }
    }
    if (taken > 0) {
        top[0]->DrawFocused();
    }
    for (int32_t index = taken - 1; index >= 0; --index) {
        TView* const view = top[static_cast<size_t>(index)];
        OnViewStackChanged(view->GetOwner());
        if (index <= firstPlain) {
            view->DrawFocused();
        } else {
            view->DrawSelected();
        }
    }

    if (viewStack_ != nullptr) {
        TView* const named = viewStack_->GetSoftKeyCluster();
        if (softKeyShown_ == 1) {
            softKeyCluster_ = named;
        } else if (softKeyCluster_ == nullptr && named != nullptr) {
            softKeyCluster_ = named;
            softKeyShown_ = 1;
        }
    }
    DrawSoftKeyCluster();
    if (modalView_ != nullptr) {
        modalView_->Draw();
    }
}

int32_t MenuManager::AfterEvent(const UiEvent& event)
{
    std::lock_guard guard(lock_);
    // Published ahead of the redraw test, so other tasks see the change even while redrawing is
    // off.
    PublishWatchedViews();
    if (redrawEnabled_ == 0) {
        return 1;
    }
    TView* const active = GetActiveView();
    const int32_t mode = active != nullptr ? active->GetRedrawMode(event.phase, event.code) : kRedrawAll;
    // After an overflow the list lacks a view, and a partial redraw would leave that view
    // unerased. A mode that matches neither test keeps the noted views for a later redraw.
    if (active == nullptr || event.code == kMenuCloseKey || mode == kRedrawAll || redrawListOverflow_) {
        ClearMenuRect(kMenuSoftKeyArea);
        RedrawAll();
        return 0;
    }
    if (mode == kRedrawInvalidated) {
        RedrawInvalidated();
        return 0;
    }
    return 1;
}

TView* MenuManager::HitTest(int32_t x, int32_t y, TView** view, HitResult* result)
{
    std::lock_guard guard(lock_);
    TView* answering = nullptr;
    if (viewStack_ != nullptr) {
        answering = viewStack_;
    } else if (softKeyShown_ == 1 && softKeyCluster_ != nullptr) {
        answering = softKeyCluster_;
    } else {
        return nullptr;
    }
    TView* const hit = answering->HitTest(x, y, result);
    if (view != nullptr) {
        *view = hit;
    }
    return hit;
}

int32_t MenuManager::GetStackDepthOf(const TView* view)
{
    return WalkStackDepth(view);
}

MenuManager::DepthRole MenuManager::GetDepthRole(TView*)
{
    return DepthRole::Counted;
}

int32_t MenuManager::WalkStackDepth(const TView* view)
{
    std::lock_guard guard(lock_);
    MenuTopViews top{};
    const int32_t taken = TakeMenuTopViews(viewStack_, top);
    int32_t count = 0;
    // With three counted plain views, one inside the third from the bottom has depth 2, or 1 if
    // the second resets the count. A result of 0 can mean the lowest place or not found.
    for (int32_t index = taken - 1; index >= 0; --index) {
        TView* const stacked = top[static_cast<size_t>(index)];
        const uint8_t type = stacked->GetControlType();
        if (IsControlType14To33(type) != 0) {
            continue;
        }
        const DepthRole role = GetDepthRole(stacked);
        if (role == DepthRole::Uncounted) {
            if (stacked->Contains(view) != 0) {
                return count;
            }
            continue;
        }
        if (role == DepthRole::ResetsCount) {
            count = 0;
        }
        if (IsPlainControlType(type) == 0) {
            // A view of a non-plain type ends the walk, even if the wanted view lies above it.
            // Over one counted view it gives 1 - 1 = 0, that view's own depth; at the bottom it
            // gives -1.
            return stacked->Contains(view) != 0 ? count - 1 : 0;
        }
        if (stacked->Contains(view) != 0) {
            return count;
        }
        ++count;
    }
    return 0;
}

TView* MenuManager::GetActiveView()
{
    std::lock_guard guard(lock_);
    if (modalView_ != nullptr) {
        return modalView_;
    }
    if (viewStack_ != nullptr) {
        return viewStack_;
    }
    return softKeyShown_ == 1 ? softKeyCluster_ : nullptr;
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

bool MenuManager::WatchOpenView(const TView* view)
{
    std::lock_guard guard(lock_);
    if (view == nullptr) {
        return false;
    }
    // Slots fill from the front and are not freed, so the first null one proves that the view is
    // not watched yet.
    for (std::atomic<const TView*>& watched : watchedViews_) {
        const TView* const slot = watched.load();
        if (slot == view) {
            return true;
        }
        if (slot == nullptr) {
            watched.store(view);
            PublishWatchedViews();
            return true;
        }
    }
    return false;
}

bool MenuManager::IsWatchedViewOpen(const TView* view) const
{
    // The word is read once, so the answer comes from one snapshot. A view in slot 3 is tested
    // with 1 << 3 = 8.
    const uint32_t open = openWatchedViews_.load();
    for (size_t index = 0; index < watchedViews_.size(); ++index) {
        if (view != nullptr && watchedViews_[index].load() == view) {
            return (open & (1u << index)) != 0;
        }
    }
    return false;
}

void MenuManager::PublishWatchedViews()
{
    std::lock_guard guard(lock_);
    uint32_t open = 0;
    for (size_t index = 0; index < watchedViews_.size(); ++index) {
        const TView* const view = watchedViews_[index].load();
        if (view != nullptr && IsViewOpen(view) != 0) {
            open |= 1u << index;
        }
    }
    // The word is built locally and stored whole, so no reader sees it half done. The active view
    // is a separate store, so a reader of both may get them from different snapshots.
    openWatchedViews_.store(open);
    publishedActiveView_.store(GetActiveView());
}

void MenuManager::InvalidateView(TView* view)
{
    std::lock_guard guard(lock_);
    if (view == nullptr) {
        return;
    }
    WidgetRect rect{};
    if (view->GetScreenRect(&rect, nullptr) > 0) {
        // A union with the reset rectangle would stretch the area to the corner 0,0, so the first
        // one is copied. After that {10,20,100,80} and {50,10,200,60} give {10,10,200,80}.
        if (IsEmptyMenuRect(dirtyRect_)) {
            dirtyRect_ = rect;
        } else {
            dirtyRect_.left = std::min(dirtyRect_.left, rect.left);
            dirtyRect_.top = std::min(dirtyRect_.top, rect.top);
            dirtyRect_.right = std::max(dirtyRect_.right, rect.right);
            dirtyRect_.bottom = std::max(dirtyRect_.bottom, rect.bottom);
        }
    }
    // The search for a duplicate follows the merge, so a listed view that has moved still adds its
    // new place to the area to clear.
    const auto listed = redrawList_.begin() + redrawCount_;
    if (std::find(redrawList_.begin(), listed, view) != listed) {
        return;
    }
    if (redrawCount_ < kMenuRedrawListViews) {
        redrawList_[redrawCount_++] = view;
    } else {
        redrawListOverflow_ = true;
    }
}

int32_t MenuManager::ResetActiveView()
{
    TView* const active = GetActiveView();
    if (active == nullptr) {
        return 0;
    }
    active->ResetState();
    return 1;
}

int32_t MenuManager::IsTopViewPressed()
{
    std::lock_guard guard(lock_);
    return viewStack_ != nullptr ? viewStack_->IsPressed() : 0;
}

uint32_t MenuManager::GetSecondViewExtraValue()
{
    std::lock_guard guard(lock_);
    if (viewStack_ == nullptr || viewStack_->GetNext() == nullptr) {
        return 0;
    }
    return viewStack_->GetNext()->GetExtraValue();
}

void MenuManager::OnViewStackChanged(TWindow*) {}

MenuManager& GetMenuManager()
{
    // Built once, on the first call, even if several tasks make it together. It holds the normal
    // table's address, so entries the screens set later still take effect.
    static OtdrMenuManager manager(&GetNormalKeyTable(), &GetAlternateKeyTable());
    return manager;
}
