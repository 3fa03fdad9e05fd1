#pragma once
// The menu manager: the stack of open views (linked through each view's next
// link), the modal view above them, and the small words that views, dialogs
// and the on-screen keyboard's key handlers read and write. One instance for
// the process, used from the menu task only.
//
// For now the stack operations are the plain ones (push, pop, depth); input
// routing, key tables and redrawing come with the menu engine.

#include <cstdint>

class TView;

class MenuManager {
public:
    MenuManager() = default;
    MenuManager(const MenuManager&) = delete;
    MenuManager& operator=(const MenuManager&) = delete;
    virtual ~MenuManager() = default;

    // Pushes the view unless a modal view is set or it is open already.
    virtual void OpenView(TView* view);
    // Pops the top view, if any.
    virtual void CloseTop();
    // The depth of the view among the ten top stacked views (Contains).
    virtual int32_t GetStackDepthOf(const TView* view);

    TView* GetTopView() const { return viewStack_; }
    // 1 when a stacked view Contains the view.
    int32_t IsViewOpen(const TView* view) const;

    void SetModalView(TView* view) { modalView_ = view; }
    TView* GetModalView() const { return modalView_; }
    void ClearModalView() { modalView_ = nullptr; }

    int32_t GetGuideScrollOffset() const { return guideScrollOffset_; }
    void SetGuideScrollOffset(int32_t offset) { guideScrollOffset_ = offset; }
    void AddGuideScrollOffset(int32_t step) { guideScrollOffset_ += step; }
    int32_t GetGuideScrollMode() const { return guideScrollMode_; }
    void SetGuideScrollMode(int32_t mode) { guideScrollMode_ = mode; }

    int32_t GetKeyMode() const { return keyMode_; }

    // The one-byte flag that alert answers clear.
    void SetManagerFlag() { managerFlag_ = 1; }
    void ClearManagerFlag() { managerFlag_ = 0; }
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

protected:
    TView* viewStack_ = nullptr;
    TView* modalView_ = nullptr;
    TView* flaggedView_ = nullptr;
    int32_t keyMode_ = 0;
    int32_t guideScrollOffset_ = 0;
    int32_t guideScrollMode_ = 1;
    uint8_t managerFlag_ = 0;
    uint8_t keyboardState_ = 0;
    uint16_t keyboardToggle_ = 0;
};

// The process's menu manager.
MenuManager& GetMenuManager();
