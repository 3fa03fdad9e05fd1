#pragma once
// A dialog whose page is taller than its frame: the page's controls and
// static items scroll vertically inside a viewport (by dragging, or by moving
// the focus with keys), with a scroll bar on the right edge, an optional
// footer control held 15 rows below the viewport and an optional grip mark on
// the bottom row. The content is painted into the spare layer-0 window and
// the visible band is copied onto the widget plane. Menu task only; painting
// under the caller's widget-drawing lock, and no other widget paints while the
// widget plane is redirected.

#include "widgets/dialogs/DialogView.h"

#include <cstdint>

class TScrollDialogView : public TDialogView {
public:
    TScrollDialogView(DialogDescriptor* descriptor, int16_t hasFooter, int16_t hasBottomMark, TWindow* window);

    // Viewport rows from the frame: the top once (the offset starts at 0
    // then), the bottom at every call (80 rows above the frame's bottom with a
    // footer, 20 with the bottom mark).
    void InitScrollGeometry();
    // The dialog's page update; a page other than the one last shown scrolls
    // back to the top.
    void UpdatePage() override;
    // The last scrolling control (the second-last with a footer) and the
    // last static item of the page; null where there is none.
    void GetLastItems(TView** lastControl, TView** lastStatic);
    // Content rows in page coordinates (unscrolled screen rows): the top of
    // the first control or static item, the bottom of the last scrolling one
    // plus 5. False for a page without controls and static items.
    bool GetContentExtent(int32_t* top, int32_t* bottom);

    uint32_t HandleEvent(const UiEvent& event) override;
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;
    void DrawFocused() override;
    void DrawSelected() override;
    void Erase() override;
    void DrawControls() override;
    void DrawStaticItems() override;

    int32_t GetScrollOffset() const { return scrollOffset_; }
    int32_t GetViewportTop() const { return viewportTop_; }
    int32_t GetViewportBottom() const { return viewportBottom_; }
    int32_t IsDragArmed() const { return dragArmed_; }
    int32_t IsDragMoved() const { return dragMoved_; }
    int32_t GetLastTouchY() const { return lastTouchY_; }

private:
    // What the off-screen pass moves up when the content reaches below the
    // off-screen window.
    enum ShiftedItems : uint8_t { kShiftControls = 1, kShiftStatics = 2 };

    // Paints through `paint` into the spare window and copies the viewport's
    // band onto the widget plane.
    void PaintOffScreen(uint8_t shifted, void (TScrollDialogView::*paint)());
    void PaintControlsOffScreen();
    void PaintStaticsOffScreen();
    void PaintPageSelectedOffScreen();
    // The line under the viewport and the footer control moved 15 rows below
    // it, drawn by `draw`.
    void DrawViewportFooter(void (TView::*draw)());
    void DrawScrollBar();
    void DrawBottomMark();
    void EndDrag();
    void ScrollCurrentIntoView();
    TView* GetFooterControl();

    int32_t dragArmed_ = 0;
    int32_t dragMoved_ = 0;
    int32_t lastTouchY_ = 0;
    int32_t scrollOffset_ = 0;   // 0 or negative: screen row = content row + offset
    int32_t viewportTop_ = 0;    // 0: not set yet
    int32_t viewportBottom_ = 0;
    int16_t hasFooter_;
    int16_t hasBottomMark_;
    int32_t shownPage_ = -1;
};

// The scroll dialog last drawn focused, or null; the touch lists move their
// pop-ups with its offset. Menu task only.
extern TScrollDialogView* ActiveScrollDialog;
