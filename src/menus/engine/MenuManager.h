#pragma once
// The menu manager: the stack of open views (linked through each view's next
// link), the modal view above them, the soft-key cluster shown with the top
// view, the key tables that map a key code to a hard-key object, the key mode
// and the views to erase at the next redraw. One OtdrMenuManager serves the
// process (GetMenuManager). The menu task holds GetLock() for each message;
// another thread that changes the stack (the report bridge) takes it too.
// Only the holder of the lock reads the stack; other tasks read whether a
// watched view is open from a snapshot published under the lock.

#include "widgets/core/MenuHost.h"
#include "widgets/core/UiEvent.h"
#include "widgets/core/WidgetRect.h"
#include "widgets/keys/KeyTable.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

class TView;
class TWindow;

inline constexpr size_t kMenuRedrawListViews = 50;
// Views whose openness other tasks may read without the lock.
inline constexpr size_t kMenuWatchedViews = 32;
static_assert(kMenuWatchedViews <= 32, "one bit of the open-view word per watched view");

class MenuManager : public IMenuHost {
public:
    MenuManager();
    MenuManager(const KeyTable* normal, const KeyTable* alternate);
    MenuManager(const MenuManager&) = delete;
    MenuManager& operator=(const MenuManager&) = delete;
    ~MenuManager() override = default;

    virtual void DispatchKey(const UiEvent& event);
    virtual void Init(const KeyTable* normal, const KeyTable* alternate);
    // Init with the instrument's key tables (GetNormalKeyTable, GetAlternateKeyTable).
    void InitDefaultKeyTables() override;
    // 1 for a code of 61 or more, else 0.
    virtual int32_t HandleKey(const UiEvent& event);
    virtual uint32_t RouteEvent(const UiEvent& event);
    uint32_t PostEvent(const UiEvent& event) override;
    // 1, or 0 when a view refused to close.
    int32_t CloseAll() override;
    int32_t CloseToStopMark() override;
    // Pushes the view unless a modal view is set or it is open already.
    void OpenView(TView* view) override;
    void CloseTop() override;
    void SetModalView(TView* view) override;
    void ClearModalView() override;
    virtual int32_t ReturnsOne();
    virtual void UseAlternateKeyTable();
    virtual void UseNormalKeyTable();
    virtual void SetKeyMode(int32_t on);
    void RedrawInvalidated() override;
    virtual void RedrawAll();
    // 0 when something was redrawn, else 1.
    virtual int32_t AfterEvent(const UiEvent& event);
    // The view hit, also stored in *view; null when nothing answers.
    virtual TView* HitTest(int32_t x, int32_t y, TView** view, HitResult* result);
    // The depth of the view among the ten top stacked views.
    int32_t GetStackDepthOf(const TView* view) override;

    // Asks the active view to close (RequestClose); one that agrees but stays
    // is taken off the stack or out of the modal place. False when it refused
    // or nothing is active.
    bool RequestCloseActive();
    // Closes to the stop mark and opens the view, as one step under the lock.
    int32_t CloseToStopMarkAndOpen(TView* view);

    TView* GetActiveView() override;
    TView* GetTopView() const { return viewStack_; }
    // 1 when a stacked view Contains the view (holder of the lock only).
    int32_t IsViewOpen(const TView* view) const override;
    // Adds the view to the watched views (at most kMenuWatchedViews; false
    // when full) and publishes the snapshot. Watching twice is one watch.
    bool WatchOpenView(const TView* view);
    // Whether the watched view was open (IsViewOpen) when the snapshot was
    // last published: at every open and close of a view and after every
    // event (views switch their pages and sub-views while they handle one).
    // Any task, without the lock; false for a view that is not watched.
    bool IsWatchedViewOpen(const TView* view) const;
    // The active view (GetActiveView) as the snapshot last published it. Any
    // task, without the lock.
    const TView* GetPublishedActiveView() const { return publishedActiveView_.load(); }
    void InvalidateView(TView* view) override;
    // The active view's ResetState; 0 when there is none.
    int32_t ResetActiveView() override;
    void ToggleKeyTable() override;
    int32_t IsTopViewPressed();
    uint32_t GetSecondViewExtraValue() override;

    TView* GetModalView() const { return modalView_; }
    TView* GetSoftKeyCluster() const { return softKeyCluster_; }
    uint16_t IsSoftKeyShown() const { return softKeyShown_; }
    uint8_t IsAlternateInUse() const { return alternateInUse_; }
    const KeyTable* GetCurrentKeyTable() const { return currentKeyTable_; }
    int32_t GetRedrawEnabled() const { return redrawEnabled_; }
    uint16_t GetRedrawCount() const { return redrawCount_; }
    WidgetRect GetDirtyRect() const { return dirtyRect_; }

    int32_t GetGuideScrollOffset() const override { return guideScrollOffset_; }
    void SetGuideScrollOffset(int32_t offset) override { guideScrollOffset_ = offset; }
    void AddGuideScrollOffset(int32_t step) override { guideScrollOffset_ += step; }
    int32_t GetGuideScrollMode() const override { return guideScrollMode_; }
    void SetGuideScrollMode(int32_t mode) { guideScrollMode_ = mode; }

    int32_t GetKeyMode() const { return keyMode_; }

    // The one-byte flag that alert answers clear.
    void SetManagerFlag() { managerFlag_ = 1; }
    void ClearManagerFlag() override { managerFlag_ = 0; }
    uint8_t GetManagerFlag() const { return managerFlag_; }

    // The on-screen keyboard's state byte (0, 1 or 2; 2 = busy, the key
    // handlers do nothing) and its toggle word (0 or 1).
    uint8_t GetKeyboardState() const { return keyboardState_; }
    void SetKeyboardState(uint8_t state) { keyboardState_ = state; }
    bool IsKeyboardBusy() const { return keyboardState_ == 2; }
    uint16_t GetKeyboardToggle() const { return keyboardToggle_; }
    void SetKeyboardToggle(uint16_t value) { keyboardToggle_ = value; }

    // The last top view whose option flags have bit 31 set.
    TView* GetFlaggedView() const { return flaggedView_; }

    std::recursive_mutex& GetLock() override { return lock_; }

protected:
    // How the depth walk treats a stacked view of a plain type.
    enum class DepthRole : uint8_t { Counted, Uncounted, ResetsCount };
    virtual DepthRole GetDepthRole(TView* stacked);
    // The depth walk over the ten top views.
    int32_t WalkStackDepth(const TView* view);
    // Hook when the stack changes: the window now in front (empty).
    virtual void OnViewStackChanged(TWindow* window);
    // Erases the listed views and clears the dirty rectangle.
    void EraseInvalidated();
    void DrawSoftKeyCluster();
    const KeyTableEntry* FindKeyEntry(uint16_t code) const;
    void SwitchKeyTable(const KeyTable* table, uint8_t alternateInUse);
    // Publishes which watched views are open (under the lock).
    void PublishWatchedViews();
    // Closes the top views down to and including the view when it is
    // stacked (under the lock).
    void CloseDownTo(const TView* view);

    TView* viewStack_ = nullptr;
    TView* modalView_ = nullptr;
    TView* softKeyCluster_ = nullptr;
    uint16_t softKeyShown_ = 0;
    const KeyTable* currentKeyTable_ = nullptr;
    const KeyTable* normalKeyTable_ = nullptr;
    const KeyTable* alternateKeyTable_ = nullptr;
    uint8_t alternateInUse_ = 0;
    uint8_t managerFlag_ = 0;
    int32_t keyMode_ = 0;
    int32_t redrawEnabled_ = 1;
    std::array<TView*, kMenuRedrawListViews> redrawList_{};
    uint16_t redrawCount_ = 0;
    // Set when a view did not fit the redraw list: the next AfterEvent redraws all.
    bool redrawListOverflow_ = false;
    WidgetRect dirtyRect_{};
    int32_t guideScrollOffset_ = 0;
    int32_t guideScrollMode_ = 1;
    TView* flaggedView_ = nullptr;
    uint8_t keyboardState_ = 0;
    uint16_t keyboardToggle_ = 0;
    std::recursive_mutex lock_;
    // The snapshot: the watched views (added under the lock) and one bit per
    // watched view, set while it is open.
    std::array<std::atomic<const TView*>, kMenuWatchedViews> watchedViews_{};
    std::atomic<uint32_t> openWatchedViews_{0};
    std::atomic<const TView*> publishedActiveView_{nullptr};
};

// The process's menu manager (an OtdrMenuManager).
MenuManager& GetMenuManager();
