/*
 * Scrolls a dialog page by keeping the items at their unscrolled places and applying one offset
 * wherever rows are tested or copied. HitTest turns touches into focus changes and drag steps, and
 * HandleEvent arms the drag on an EXEC press and decides on release whether the touch was a tap.
 * Painting goes to a spare window first, from which the visible band is copied to the plane; the
 * footer, scroll bar and bottom mark are then drawn directly. Items are moved only for the length
 * of a paint and moved back afterwards, since the other calculations rely on their unscrolled
 * places.
 */
#include "widgets/dialogs/ScrollDialogView.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "gfx/WindowManager.h"
#include "widgets/core/MenuHost.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/dialogs/DialogFrames.h"

#include <algorithm>
#include <limits>

TScrollDialogView* ActiveScrollDialog = nullptr;

namespace {

constexpr int32_t kScrollViewportTopGap = 25;
constexpr int32_t kScrollFooterReserve = 80;
constexpr int32_t kScrollBottomMarkReserve = 20;
constexpr int32_t kScrollContentMargin = 5;
constexpr int32_t kScrollFooterGap = 15;
constexpr int32_t kScrollDragThreshold = 2;
constexpr int32_t kScrollCloseLeft = 50;
constexpr int32_t kScrollCloseReach = 20;
constexpr int32_t kScrollCloseBelow = 50;
constexpr int32_t kScrollGripOutlineColour = 3;
constexpr int32_t kScrollArrowRows = 8;

int32_t ScrollControlCount(const DialogPage& page)
{
    // Only the low byte is the count, so 0x0103 means 3; a page without a table counts as 0.
    return page.controls != nullptr ? static_cast<int32_t>(page.controlCount & 0xFFu) : 0;
}

int32_t ScrollStaticCount(const DialogPage& page)
{
    return page.statics != nullptr ? static_cast<int32_t>(page.staticCount & 0xFFu) : 0;
}

WidgetRect ScrollItemRect(TView& view)
{
    // Starts as an empty rectangle, whose bottom - top + 1 is 0, in case the view fills in
    // nothing.
    WidgetRect rect{0, 0, -1, -1};
    view.GetScreenRect(&rect, nullptr);
    return rect;
}

// Moves the view's local rectangle down by dy rows (up for a negative dy).
void MoveScrollItem(TView& view, int32_t dy)
{
    WidgetRect rect{};
    if (view.GetLocalRect(&rect, nullptr) == 0) {
        return;
    }
    view.SetRect(PackPoint(rect.left, rect.top + dy), PackPoint(rect.right, rect.bottom + dy));
}

void MoveScrollItems(TView* const* items, int32_t count, int32_t dy)
{
    // A shift of 0 leaves the items untouched, so callers need not test for it.
    for (int32_t index = 0; index < count && dy != 0; ++index) {
        MoveScrollItem(*items[index], dy);
    }
}

// An arrow of the scroll bar: rows k = 0 to 7 from x - k/2 to x + k/2, the
// apex on `apex`, widening in the direction of `step`.
void DrawScrollArrow(cWMWindow& window, int32_t x, int32_t apex, int32_t step, int32_t colour)
{
    // The halving is in whole numbers, so the width grows every second row: 1, 1, 3, 3, 5, 5, 7,
    // 7.
    for (int32_t k = 0; k < kScrollArrowRows; ++k) {
        window.DrawLine(x - k / 2, apex + step * k, x + k / 2, apex + step * k, colour, 0);
    }
}

} // namespace

TScrollDialogView::TScrollDialogView(DialogDescriptor* descriptor, int16_t hasFooter, int16_t hasBottomMark,
                                     TWindow* window)
    : TDialogView(descriptor, window), hasFooter_(hasFooter), hasBottomMark_(hasBottomMark)
{
}

void TScrollDialogView::InitScrollGeometry()
{
    const WidgetRect frame = GetFrameScreenRect();
    if (viewportTop_ == 0) {
        viewportTop_ = frame.top + kScrollViewportTopGap;
        scrollOffset_ = 0;
    }
    // The footer takes precedence over the bottom mark. For a frame from row 40 to 400 the
    // viewport starts at 65 and ends at 320 with a footer, at 380 with only the mark and at 400
    // with neither.
    if (hasFooter_ == 1) {
        viewportBottom_ = frame.bottom - kScrollFooterReserve;
    } else if (hasBottomMark_ == 1) {
        viewportBottom_ = frame.bottom - kScrollBottomMarkReserve;
    } else {
        viewportBottom_ = frame.bottom;
    }
}

void TScrollDialogView::UpdatePage()
{
    TDialogView::UpdatePage();
    const int32_t page = descriptor_ != nullptr ? static_cast<int32_t>(GetShownDialogPageIndex(*descriptor_)) : 0;
    // The shown page starts as -1, so the first update also resets the offset.
    if (page != shownPage_) {
        shownPage_ = page;
        scrollOffset_ = 0;
    }
}

void TScrollDialogView::GetLastItems(TView** lastControl, TView** lastStatic)
{
    *lastControl = nullptr;
    *lastStatic = nullptr;
    const DialogPage* const page = GetCurrentPage();
    if (page == nullptr) {
        return;
    }
    // The footer is the last entry of the control table and does not scroll. Three controls with a
    // footer leave two scrolling, and a footer alone leaves no last control.
    const int32_t scrolling = ScrollControlCount(*page) - (hasFooter_ == 1 ? 1 : 0);
    if (scrolling > 0) {
        *lastControl = page->controls[scrolling - 1];
    }
    if (const int32_t statics = ScrollStaticCount(*page); statics > 0) {
        *lastStatic = page->statics[statics - 1];
    }
}

// Looks only at the first and last entry of each table, so a page must list its controls and its
// static items from top to bottom. On false the outputs are left as they were.
bool TScrollDialogView::GetContentExtent(int32_t* top, int32_t* bottom)
{
    TView* lastControl = nullptr;
    TView* lastStatic = nullptr;
    GetLastItems(&lastControl, &lastStatic);
    const DialogPage* const page = GetCurrentPage();
    if (page == nullptr || (lastControl == nullptr && lastStatic == nullptr)) {
        return false;
    }
    // The opposite limits let either kind of item be absent. Controls on rows 70 to 500 with
    // static items on 60 to 480 give 60 and 505.
    int32_t last = std::numeric_limits<int32_t>::min();
    int32_t first = std::numeric_limits<int32_t>::max();
    if (lastControl != nullptr) {
        last = ScrollItemRect(*lastControl).bottom;
        first = ScrollItemRect(*page->controls[0]).top;
    }
    if (lastStatic != nullptr) {
        last = std::max<int32_t>(last, ScrollItemRect(*lastStatic).bottom);
        first = std::min<int32_t>(first, ScrollItemRect(*page->statics[0]).top);
    }
    *top = first;
    *bottom = last + kScrollContentMargin;
    return true;
}

TView* TScrollDialogView::GetFooterControl()
{
    const DialogPage* const page = GetCurrentPage();
    if (hasFooter_ != 1 || page == nullptr || ScrollControlCount(*page) == 0) {
        return nullptr;
    }
    return page->controls[ScrollControlCount(*page) - 1];
}

void TScrollDialogView::EndDrag()
{
    dragArmed_ = 0;
    lastTouchY_ = 0;
    dragMoved_ = 0;
}

TView* TScrollDialogView::HitTest(int32_t x, int32_t y, HitResult* result)
{
    InitScrollGeometry();
    TView* lastControl = nullptr;
    TView* lastStatic = nullptr;
    GetLastItems(&lastControl, &lastStatic);
    // A page whose last scrolling control ends above the viewport's bottom needs no scrolling here
    // and keeps the plain dialog's hit test. Past this point the page exists and has at least one
    // scrolling control.
    if (lastControl == nullptr || ScrollItemRect(*lastControl).bottom < viewportBottom_) {
        return TDialogView::HitTest(x, y, result);
    }
    const WidgetRect frame = GetFrameScreenRect();
    const auto answer = [result](uint8_t closeFlag, uint16_t action) {
        if (result != nullptr) {
            *result = {closeFlag, action, 0};
        }
    };
    // The close area reaches 20 pixels beyond the frame's corner, so it has to be tested before
    // touches outside the frame are rejected.
    if (x >= frame.right - kScrollCloseLeft && x <= frame.right + kScrollCloseReach &&
        y >= frame.top - kScrollCloseReach && y <= frame.top + kScrollCloseBelow) {
        EndDrag();
        answer(1, kHitCloseBox);
        return this;
    }
    const DialogPage* const page = GetCurrentPage();
    if (hasFooter_ == 1 && x > frame.left && x < frame.right && y > viewportBottom_ && y < frame.bottom) {
        EndDrag();
        TView* const footer = GetFooterControl();
        const WidgetRect footerRect = footer != nullptr ? ScrollItemRect(*footer) : WidgetRect{0, 0, -1, -1};
        // The footer is tested where it is drawn, 15 rows below the viewport, because its own
        // rectangle still gives its place on the page. Only its height is used: a touch at any
        // column inside the frame counts.
        const int32_t footerTop = viewportBottom_ + kScrollFooterGap;
        if (footer != nullptr && y > footerTop && y < footerTop + (footerRect.bottom - footerRect.top + 1)) {
            SetFocusIndex(ScrollControlCount(*page) - 1);
            UpdateFocusGrid();
            answer(0, kHitItemSelected);
        } else {
            answer(0, kHitOutside);
        }
        return this;
    }
    if (x < frame.left || x > frame.right || y < frame.top || y > frame.bottom) {
        EndDrag();
        return nullptr;
    }
    const int32_t scrolling = ScrollControlCount(*page) - (hasFooter_ == 1 ? 1 : 0);
    for (int32_t index = 0; index < scrolling; ++index) {
        TView* const control = page->controls[index];
        // The viewport's bottom is turned into a page row here. With an offset of -100 and a
        // bottom of 320, controls starting below row 420 are not visible and are skipped.
        if (ScrollItemRect(*control).top > viewportBottom_ - scrollOffset_) {
            continue;
        }
        HitResult scratch{};
        // Controls keep their page rows, so the touch is converted instead: screen row 200 at
        // offset -100 tests page row 300.
        TView* const hit = control->HitTest(x, y - scrollOffset_, &scratch);
        if (hit != nullptr && hit->IsEnabled() == 1) {
            SetFocusIndex(index);
            UpdateFocusGrid();
            break;
        }
    }
    // The first touch after arming has no earlier row to compare with, so it is only remembered
    // below.
    if (dragArmed_ != 0 && lastTouchY_ != 0) {
        const int32_t moved = y - lastTouchY_;
        // The threshold decides only whether the release still counts as a tap; smaller steps
        // scroll as well. It applies to the step since the previous touch: 3 rows mark a drag, 2
        // do not.
        if (moved > kScrollDragThreshold || moved < -kScrollDragThreshold) {
            dragMoved_ = 1;
        }
        int32_t contentTop = 0;
        int32_t contentBottom = 0;
        // The lowest offset brings the content's end to the viewport's bottom: 320 - 505 = -185.
        // The minimum with 0 keeps the lower bound from passing the upper one, which std::clamp
        // requires.
        const int32_t lowest = GetContentExtent(&contentTop, &contentBottom)
                                   ? std::min(0, viewportBottom_ - contentBottom)
                                   : 0;
        scrollOffset_ = std::clamp(scrollOffset_ + moved, lowest, 0);
    }
    lastTouchY_ = y;
    // A touch on empty space is answered like one on an item and leaves the focus alone, so a drag
    // can start anywhere in the viewport.
    answer(0, kHitItemSelected);
    return this;
}

void TScrollDialogView::ScrollCurrentIntoView()
{
    const DialogPage* const page = GetCurrentPage();
    TView* control = GetCurrentControl();
    if (page == nullptr || control == nullptr) {
        return;
    }
    // The footer is always in view, so focusing it shows the end of the scrolling part instead.
    if (control == GetFooterControl() && ScrollControlCount(*page) >= 2) {
        control = page->controls[ScrollControlCount(*page) - 2];
    }
    const WidgetRect rect = ScrollItemRect(*control);
    // The first control returns to offset 0, not just to its own top, so that static items above
    // it come back into view.
    if (control == page->controls[0]) {
        scrollOffset_ = 0;
    } else if (rect.top < viewportTop_ - scrollOffset_) {
        scrollOffset_ = viewportTop_ - rect.top;
    } else if (rect.bottom > viewportBottom_ - scrollOffset_) {
        // Scrolls just far enough to put the control's last row on the viewport's last row. With a
        // viewport ending at 320, a control on rows 400 to 430 needs -110 and appears on 290 to
        // 320.
        scrollOffset_ = viewportBottom_ - rect.bottom;
    }
}

uint32_t TScrollDialogView::HandleEvent(const UiEvent& event)
{
    const uint32_t handled = event.code & GetEventMask();
    if (handled == 0) {
        return 0;
    }
    TView* const control = GetCurrentControl();
    if (control == nullptr) {
        return handled;
    }
    if (event.phase == 0 && (event.code & kUiEventExec) != 0) {
        dragArmed_ = 1;
    } else if (event.phase == 1) {
        dragArmed_ = 0;
        const int32_t touchY = lastTouchY_;
        // A key release after a touch must not be judged by that touch's row.
        lastTouchY_ = 0;
        // The release that ends a drag stops here, so the control under it is not activated by
        // scrolling.
        if (dragMoved_ != 0) {
            dragMoved_ = 0;
            return handled;
        }
        if ((event.code & kUiEventExec) != 0 && touchY != 0) {
            const WidgetRect rect = ScrollItemRect(*control);
            // The focus may still be on a control that was not touched. The touch row is converted
            // to a page row, and EXEC goes on only if it lies within the current control; a row of
            // 0 means that a key was used.
            const int32_t row = touchY - scrollOffset_;
            if (row < rect.top || row > rect.bottom) {
                return handled;
            }
        }
    }
    // The base class may move the focus, so the scrolling has to follow it and look at the new
    // current control.
    TDialogView::HandleEvent(event);
    if ((event.code & (kUiEventUpDown | kUiEventLeftRight | kUiEventRotary)) != 0) {
        ScrollCurrentIntoView();
    }
    return handled;
}

// The caller names in `shifted` the item kinds that `paint` draws, so only those are moved.
// Without a spare window the content is painted straight to the plane, with no offset applied.
void TScrollDialogView::PaintOffScreen(uint8_t shifted, void (TScrollDialogView::*paint)())
{
    InitScrollGeometry();
    cWMWindowManager* const manager = GetWindowManager();
    cWMWindow* const spare = manager != nullptr ? manager->GetWindow(GetSparePlaneId()) : nullptr;
    if (spare == nullptr) {
        (this->*paint)();
        return;
    }
    // Remains of an earlier use of the spare window would otherwise be copied along with the
    // content.
    spare->ClearRect(0, 0, kWidgetScreenWidth - 1, kWidgetScreenHeight - 1);
    SetWidgetPlaneWindow(spare);
    const DialogPage* const page = GetCurrentPage();
    // Content is normally painted at its page rows. If the visible band ends below the window, the
    // items move up by the whole offset: with a bottom of 320, an offset of -300 and a height of
    // 480, row 620 would not fit, so page row 365 is painted at 65.
    const int32_t shift = viewportBottom_ - scrollOffset_ > kWidgetScreenHeight ? -scrollOffset_ : 0;
    const auto move = [&](int32_t dy) {
        if (page == nullptr) {
            return;
        }
        if ((shifted & kShiftControls) != 0) {
            MoveScrollItems(page->controls, ScrollControlCount(*page), dy);
        }
        if ((shifted & kShiftStatics) != 0) {
            MoveScrollItems(page->statics, ScrollStaticCount(*page), dy);
        }
    };
    move(-shift);
    (this->*paint)();
    // Must undo the move above exactly, or hit tests and later paints would find the items
    // displaced.
    move(shift);
    // The redirection ends before the plane is asked for, so the next call yields the real target
    // and not the spare window.
    SetWidgetPlaneWindow(nullptr);
    if (cWMWindow* const plane = WidgetPlaneWindow()) {
        const WidgetRect frame = GetFrameScreenRect();
        plane->SetClipRect(1, frame.left, viewportTop_, frame.right, viewportBottom_);
        // The source row allows for both ways of painting. For a viewport top of 65, offset -100
        // without a shift reads from row 165, and offset -300 with a shift of 300 reads from row
        // 65.
        plane->CopyFromWindowKeyedBy(spare, frame.left, viewportTop_ - scrollOffset_ - shift,
                                     frame.right - frame.left + 1, viewportBottom_ - viewportTop_ + 1, frame.left,
                                     viewportTop_, kTransparentColour);
        plane->SetClipRect(0, -1, -1, -1, -1);
    }
    manager->ReleaseWindow(spare);
}

void TScrollDialogView::PaintControlsOffScreen()
{
    // Names the base class explicitly: this class's own DrawControls would enter PaintOffScreen
    // again without end.
    TDialogView::DrawControls();
}

void TScrollDialogView::PaintStaticsOffScreen()
{
    TDialogView::DrawStaticItems();
}

void TScrollDialogView::PaintPageSelectedOffScreen()
{
    DrawPageSelected(&TView::DrawSelected);
}

void TScrollDialogView::DrawViewportFooter(void (TView::*draw)())
{
    const WidgetRect frame = GetFrameScreenRect();
    if (cWMWindow* const plane = WidgetPlaneWindow()) {
        plane->DrawLine(frame.left + 1, viewportBottom_, frame.right - 1, viewportBottom_, kPaletteGrey, 0);
    }
    TView* const footer = GetFooterControl();
    if (footer == nullptr) {
        return;
    }
    // The footer is moved from its page row to its fixed place and back after drawing. With the
    // viewport ending at 320 and the footer at page row 600, dy is 335 - 600 = -265.
    const int32_t dy = viewportBottom_ + kScrollFooterGap - ScrollItemRect(*footer).top;
    MoveScrollItem(*footer, dy);
    (footer->*draw)();
    MoveScrollItem(*footer, -dy);
}

void TScrollDialogView::DrawControls()
{
    PaintOffScreen(kShiftControls, &TScrollDialogView::PaintControlsOffScreen);
    TView* const footer = GetFooterControl();
    // The footer is drawn apart from the scrolled controls, so its focus has to be worked out
    // here.
    const bool focused = footer != nullptr && footer == GetCurrentControl();
    DrawViewportFooter(focused ? &TView::DrawFocused : &TView::Draw);
}

void TScrollDialogView::DrawStaticItems()
{
    PaintOffScreen(kShiftStatics, &TScrollDialogView::PaintStaticsOffScreen);
    // The bar and the mark are drawn after the band has been copied, so the copy cannot cover
    // them.
    DrawScrollBar();
    if (hasBottomMark_ == 1) {
        DrawBottomMark();
    }
}

void TScrollDialogView::DrawScrollBar()
{
    int32_t contentTop = 0;
    int32_t contentBottom = 0;
    cWMWindow* const plane = WidgetPlaneWindow();
    if (plane == nullptr || !GetContentExtent(&contentTop, &contentBottom) || contentBottom <= viewportBottom_) {
        return;
    }
    const WidgetRect frame = GetFrameScreenRect();
    const int32_t height = contentBottom + 1 - contentTop;
    const int32_t track = viewportBottom_ - viewportTop_ - 29;
    // The thumb has the same share of the track as the viewport has of the content. A viewport
    // from 65 to 320 and content from 60 to 505 give a track of 226 and a thumb of 256 * 226 / 446
    // = 129. Multiplying first matters, as 256 / 446 alone would be 0.
    int32_t thumb = (viewportBottom_ - viewportTop_ + 1) * track / height;
    const int32_t trackTop = viewportTop_ + 15;
    // Scales the scrolled distance in the same way: an offset of -100 gives 22600 / 446 = 50, so
    // the thumb starts at row 80 + 50 = 130.
    const int32_t offset = std::max(0, -scrollOffset_ * track / height);
    if (offset + thumb > track) {
        // Shortens the thumb so that it cannot run past the end of the track.
        thumb = track - offset;
    }
    const auto thumbColour = static_cast<int32_t>(GetSchemeColor(WidgetSchemeColour::ScrollThumb));
    plane->FillRect(frame.right - 8, trackTop, frame.right - 4, trackTop + track,
                    static_cast<int32_t>(GetSchemeColor(WidgetSchemeColour::ScrollTrack)));
    plane->FillRect(frame.right - 8, trackTop + offset, frame.right - 4, trackTop + offset + thumb, thumbColour);
    if (offset != 0) {
        DrawScrollArrow(*plane, frame.right - 6, viewportTop_ + 3, 1, thumbColour);
    }
    if (offset + thumb != track) {
        DrawScrollArrow(*plane, frame.right - 6, viewportBottom_ - 3, -1, thumbColour);
    }
}

void TScrollDialogView::DrawBottomMark()
{
    cWMWindow* const plane = WidgetPlaneWindow();
    if (plane == nullptr) {
        return;
    }
    const WidgetRect frame = GetFrameScreenRect();
    const int32_t m = (frame.left + frame.right) / 2;
    const int32_t b = frame.bottom;
    const auto grip = static_cast<int32_t>(GetSchemeColor(WidgetSchemeColour::ScrollMark));
    // Fills a trapezoid from the bottom row up, one pixel narrower on each side per row: from 71
    // columns at b to 43 at b - 14.
    for (int32_t l = 0; l < 15; ++l) {
        plane->DrawLine(m + l - 35, b - l, m - l + 35, b - l, grip, 0);
    }
    // Each of the three grooves is a light row with a black row under it, starting at b - 11, b -
    // 7 and b - 3.
    for (int32_t i = 0; i < 3; ++i) {
        plane->DrawLine(m - 15, b + 4 * i - 11, m + 15, b + 4 * i - 11, kPaletteLightGrey, 0);
        plane->DrawLine(m - 15, b + 4 * i - 10, m + 15, b + 4 * i - 10, kPaletteBlack, 0);
    }
    // The outline follows the filled edges, so it has to be drawn after the fill.
    plane->DrawLine(m - 35, b, m - 21, b - 14, kScrollGripOutlineColour, 0);
    plane->DrawLine(m + 35, b, m + 21, b - 14, kScrollGripOutlineColour, 0);
    plane->DrawLine(m - 20, b - 14, m + 20, b - 14, kScrollGripOutlineColour, 0);
}

void TScrollDialogView::DrawSelected()
{
    UpdatePage();
    PaintFrame(2);
    // One pass paints the page's items here, so both kinds are moved together.
    PaintOffScreen(kShiftControls | kShiftStatics, &TScrollDialogView::PaintPageSelectedOffScreen);
    DrawViewportFooter(&TView::DrawSelected);
    TView* const active = GetMenuHost().GetActiveView();
    // The pointer is kept while a view of another type is active, so that a pop-up list can still
    // follow this dialog's offset.
    if (active == nullptr || active->GetControlType() == kTypeDialog) {
        ActiveScrollDialog = nullptr;
    }
}

void TScrollDialogView::DrawFocused()
{
    TDialogView::DrawFocused();
    ActiveScrollDialog = this;
}

void TScrollDialogView::Erase()
{
    TDialogView::Erase();
    // Another scroll dialog may have taken over the pointer in the meantime; its entry must stay.
    if (ActiveScrollDialog == this) {
        ActiveScrollDialog = nullptr;
    }
}
