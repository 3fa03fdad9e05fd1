#pragma once
// The instrument's dialog: a framed panel with a title, pages of controls,
// optional page tabs, a focus moved with the knob and the arrow keys (along a
// focus grid when the page has one), an optional sub-view beside the frame and
// an optional guide line scrolling the focused control's help text. The page
// byte and each page's focus byte live in the static records, so they survive
// closing and can be set by the menu callbacks before Open.

#include "widgets/core/View.h"
#include "widgets/dialogs/DialogRecords.h"

#include <cstdint>

class TDialogView : public TView {
public:
    // The close mark's picture part of the frameless dialogs.
    static constexpr uint16_t kCloseMarkPart = 18;

    TDialogView(DialogDescriptor* descriptor, TWindow* window);

    uint32_t HandleEvent(const UiEvent& event) override;
    bool RequestClose() override;
    int32_t GetLocalRect(WidgetRect* first, WidgetRect* second) override;
    void Open(uint32_t argument) override;
    void Execute() override;
    void ResetState() override;
    int32_t IsPressed() override;
    void Draw() override;
    void DrawSelected() override;
    void NotifyKeyEvent(const UiEvent& event) override;
    void Erase() override;
    uint16_t GetEventMask() override;
    uint8_t GetControlType() override;
    uint32_t GetFlags() override;
    intptr_t GetSelectedItemText() override;
    // Left or top edge below 0: moved to 0, size kept; right or bottom edge
    // past the screen: moved inside, size kept.
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override;
    uint32_t GetExtraValue() override;
    int32_t GetCurrentIndex() override;
    int32_t GetGuideTextId() override;
    int32_t GetAltGuideTextId() override;
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;
    int32_t Contains(const TView* view) override;

    virtual void MoveFocusBy(int32_t delta);
    virtual void MoveFocusVertical(int32_t value);
    virtual void MoveFocusHorizontal(int32_t value);
    // The page of the current page byte; the first page when that byte is not
    // below the page count.
    virtual const DialogPage* GetCurrentPage();
    virtual void UpdatePage();
    virtual void DrawControls();
    virtual void DrawStaticItems();
    virtual void DrawGuideLine();
    // Stores the focus index searched from `index` (taken as signed 16-bit),
    // always within the page's controls.
    virtual void SetFocusIndex(int32_t index);
    virtual void UpdateFocusGrid();
    virtual int32_t IsDialog();
    virtual int32_t GetSubViewIndex();
    virtual void SetSubViewIndex(int32_t index);

    // The page's control at the index; null outside the page's controls.
    TView* GetControlAt(int32_t index);
    TView* GetCurrentControl();
    // The page's sub-view at the index; null when the page has none.
    TView* GetSubViewAt(int32_t index);
    // The sub-view the page shows, or null.
    TView* GetShownSubView();
    uint32_t GetTitleId();
    void BuildTabList();
    // Makes the control the focused one of every page that holds it; the
    // page shown stays.
    void FocusControlOnAllPages(const TView* control);

    DialogDescriptor* GetDescriptor() const { return descriptor_; }
    int32_t HasTabs() const { return hasTabs_; }
    int32_t GetTabCount() const { return tabCount_; }
    int32_t GetTouchedTab() const { return touchedTab_; }
    int16_t GetFocusColumn() const { return focusColumn_; }
    int16_t GetFocusRow() const { return focusRow_; }

protected:
    // The first screen rectangle (the frame).
    WidgetRect GetFrameScreenRect();
    // Paints frame, title and tabs in the state over the frame.
    void PaintFrame(int32_t state);
    // The page's contents in the selected state: each static item with
    // drawStatic, the shown sub-view, every control, the sub-view once more.
    void DrawPageSelected(void (TView::*drawStatic)());
    // Position of the control in the page's control array; the count when absent.
    int32_t IndexOfControl(const DialogPage& page, const TView* control) const;
    // SetFocusIndex of the current index (skipping disabled controls); the
    // focus grid again when that moved it.
    void ReapplyFocus();
    // The frameless dialog: the area erased instead of a frame, title and
    // tabs; items, controls, the close mark (part 18) and the guide line.
    void DrawFrameless();
    // The answer of a frameless dialog to a point on none of its items: the
    // dialog itself with the close action.
    TView* AnswerClose(HitResult* result);

    DialogDescriptor* descriptor_;
    uint32_t extraValue_ = 0;
    int32_t hasTabs_ = 0;
    int32_t tabCount_ = 0;
    int32_t touchedTab_ = -1;
    uint32_t guideLine_ = 0;
    int16_t focusColumn_ = 0;
    int16_t focusRow_ = 0;
};
