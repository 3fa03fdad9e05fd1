/*
 * Runs a paged dialog over its static record: it picks the page, moves the focus, routes events
 * and touches to controls, and paints the result. Page, focus and sub-view bytes are read through
 * the record at each use, so methods look the page up again instead of keeping it, and a changed
 * page byte redirects them all. Focus moves end in SetFocusIndex, which skips disabled controls,
 * while focusColumn_ and focusRow_ hold the matching place in the page's focus grid. HitTest notes
 * a touched tab in touchedTab_, and a later EXEC in HandleEvent reports it to the tab callback.
 * Open and the draw methods call UpdatePage first, so that focus and painting refer to the page
 * the selector wants.
 */
#include "widgets/dialogs/DialogView.h"

#include "widgets/core/MenuHost.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/dialogs/DialogFrames.h"
#include "widgets/paint/FrameGlyph.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <algorithm>

namespace {

// The start below zero is a standstill: in scroll mode 1 DrawGuideLine draws offsets up to 0 as 0.
// With steps of 3 from -20, the seventh step gives 1 and is the first to move the text.
constexpr int32_t kDialogGuideResetOffset = -20;
constexpr int32_t kDialogGuideScrollStep = 3;
constexpr int32_t kDialogGuideLineMargin = 21;
constexpr int32_t kDialogGuideWrapGap = 30;
// Flag bits of the focused control, not of the dialog; specialExec in HandleEvent tests them.
constexpr uint32_t kDialogControlSpecialExec = 0x1000;
constexpr uint32_t kDialogControlOwnExec = 0x4000;
constexpr uint8_t kDialogDeltaRotaryType = 20;
constexpr uint8_t kDialogPopUpType = 16;
// The left/right event value that means forward; other values are taken as backward.
constexpr int16_t kDialogNextColumn = -3;
constexpr uint16_t kDialogHitCloseBox = 1;
constexpr int32_t kDialogCloseMarkInset = 5;
constexpr int32_t kDialogCloseBoxLeft = 50;
constexpr int32_t kDialogCloseBoxReach = 20;
constexpr int32_t kDialogCloseBoxBelow = 50;

bool DialogTakesOwnEvents(TView& control)
{
    const uint8_t type = control.GetControlType();
    return type == kDialogDeltaRotaryType || type == kDialogPopUpType;
}

// Folds once, so the value may be at most one size out of range: with size 4, -1 gives 3 and 5
// gives 1. Grid moves go fewer steps than the size, so from a place inside the grid one fold is
// enough.
int32_t FoldDialogGridIndex(int32_t value, int32_t size)
{
    if (value < 0) {
        return value + size;
    }
    return value >= size ? value - size : value;
}

} // namespace

// Accepts a null descriptor; the methods then answer with null, zero or no action. The guide line
// word and the tab list are taken here once, so a later change of the record's tab ids needs
// another BuildTabList.
TDialogView::TDialogView(DialogDescriptor* descriptor, TWindow* window)
    : descriptor_(descriptor), guideLine_(descriptor != nullptr ? descriptor->guideLine : 0)
{
    SetOwner(window);
    BuildTabList();
}

// Counts the tab entries: pages with the same non-zero id share one entry, while each page with id
// 0 takes an entry of its own. Ids 5, 5, 7 give two entries with tabs; ids 0, 0 give two entries
// and leave hasTabs_ at 0.
void TDialogView::BuildTabList()
{
    tabCount_ = 0;
    hasTabs_ = 0;
    if (descriptor_ == nullptr || descriptor_->pages == nullptr) {
        return;
    }
    uint32_t seen[kDialogMaxTabs] = {};
    const uint32_t pageCount = DialogPageCount(*descriptor_);
    // The limit on tabCount_ keeps the writes inside seen; pages after the thirtieth entry are not
    // looked at.
    for (uint32_t page = 0; page < pageCount && tabCount_ < kDialogMaxTabs; ++page) {
        const uint32_t id = descriptor_->pages[page].tabId;
        if (id == 0) {
            seen[tabCount_++] = 0;
            continue;
        }
        hasTabs_ = 1;
        if (std::find(seen, seen + tabCount_, id) == seen + tabCount_) {
            seen[tabCount_++] = id;
        }
    }
}

// The result depends on the page byte at the moment of the call, so a pointer obtained before that
// byte changes still refers to the old page.
const DialogPage* TDialogView::GetCurrentPage()
{
    if (descriptor_ == nullptr || descriptor_->pages == nullptr || DialogPageCount(*descriptor_) == 0) {
        return nullptr;
    }
    return &descriptor_->pages[GetShownDialogPageIndex(*descriptor_)];
}

TView* TDialogView::GetControlAt(int32_t index)
{
    const DialogPage* const page = GetCurrentPage();
    // The focus byte is stored outside the view and may exceed the page: byte 5 on a page of three
    // controls gives null here, not a read past the array.
    if (page == nullptr || page->controls == nullptr || index < 0 || index >= DialogControlCount(*page)) {
        return nullptr;
    }
    return page->controls[index];
}

int32_t TDialogView::GetCurrentIndex()
{
    const DialogPage* const page = GetCurrentPage();
    return page != nullptr && page->focusIndex != nullptr ? *page->focusIndex : 0;
}

TView* TDialogView::GetCurrentControl()
{
    return GetControlAt(GetCurrentIndex());
}

// The page record has no count of its sub-views, so the caller keeps the index within the table.
TView* TDialogView::GetSubViewAt(int32_t index)
{
    const DialogPage* const page = GetCurrentPage();
    if (page == nullptr || page->subViews == nullptr || index < 0) {
        return nullptr;
    }
    return page->subViews[index];
}

TView* TDialogView::GetShownSubView()
{
    return GetSubViewAt(GetSubViewIndex());
}

int32_t TDialogView::GetSubViewIndex()
{
    const DialogPage* const page = GetCurrentPage();
    return page != nullptr && page->subViewIndex != nullptr ? *page->subViewIndex : 0;
}

// Stores the low byte of the index, and does nothing on a page without sub-views or without an
// index byte.
void TDialogView::SetSubViewIndex(int32_t index)
{
    const DialogPage* const page = GetCurrentPage();
    if (page != nullptr && page->subViews != nullptr && page->subViewIndex != nullptr) {
        *page->subViewIndex = static_cast<uint8_t>(index);
    }
}

// The selector runs on each call, so the title can change from one draw to the next. Its result
// indexes ids directly and must lie within that table; without a complete selector record the
// label id is the title.
uint32_t TDialogView::GetTitleId()
{
    if (descriptor_ == nullptr) {
        return 0;
    }
    const DialogTitleSelector* const record = descriptor_->titleSelector;
    if (record == nullptr || record->selector == nullptr || record->ids == nullptr) {
        return descriptor_->labelId;
    }
    return record->ids[record->selector()];
}

// Absence is reported as the count, not as -1, so callers test the result against the count. A
// null control array gives the count too.
int32_t TDialogView::IndexOfControl(const DialogPage& page, const TView* control) const
{
    const int32_t count = DialogControlCount(page);
    for (int32_t index = 0; index < count && page.controls != nullptr; ++index) {
        if (page.controls[index] == control) {
            return index;
        }
    }
    return count;
}

// SetFocusIndex and UpdateFocusGrid work on the current page, so the page byte is set to each page
// in turn and put back at the end. Leaving the loop early would leave the dialog on another page.
void TDialogView::FocusControlOnAllPages(const TView* control)
{
    if (descriptor_ == nullptr || descriptor_->pages == nullptr || descriptor_->currentPage == nullptr) {
        return;
    }
    const uint8_t shown = *descriptor_->currentPage;
    const auto pageCount = static_cast<int32_t>(DialogPageCount(*descriptor_));
    for (int32_t index = 0; index < pageCount; ++index) {
        *descriptor_->currentPage = static_cast<uint8_t>(index);
        const DialogPage* const page = GetCurrentPage();
        const int32_t position = page != nullptr ? IndexOfControl(*page, control) : 0;
        if (page != nullptr && position < DialogControlCount(*page)) {
            SetFocusIndex(position);
            UpdateFocusGrid();
        }
    }
    *descriptor_->currentPage = shown;
}

// Looks for an enabled control, starting at the requested index and going in the direction in
// which it lies from the current one. With four controls and focus on 3, a request for 4 wraps to
// 0, and to 1 if 0 is disabled. With kDialogFocusStops the same request stays on 3.
void TDialogView::SetFocusIndex(int32_t requested)
{
    const DialogPage* const page = GetCurrentPage();
    if (page == nullptr || page->focusIndex == nullptr || page->controls == nullptr) {
        return;
    }
    const int32_t count = DialogControlCount(*page);
    // An empty page has no entry to ask, and both searches below read at least one.
    if (count == 0) {
        return;
    }
    const int32_t current = *page->focusIndex;
    int32_t index = static_cast<int16_t>(requested);
    // A request equal to the current index searches forward.
    const int32_t step = index < current ? -1 : 1;
    const auto enabled = [page](int32_t at) { return page->controls[at]->IsEnabled() == 1; };

    if ((descriptor_->flags & kDialogFocusStops) == 0) {
        // Wraps; after one turn without an enabled control the search ends.
        for (int32_t tried = 0;; ++tried, index += step) {
            if (index >= count) {
                index = 0;
            } else if (index < 0) {
                index = count - 1;
            }
            // Coming back to the current index ends the search even if that control is disabled.
            // The count of tries ends it when the stored index lies outside the page and so is
            // never met.
            if (enabled(index) || count == 1 || index == current || tried > count) {
                break;
            }
        }
    } else {
        // Stops at the edges; without an enabled control up to the edge the
        // requested index, kept within the page, is focused.
        for (;; index += step) {
            bool edge = false;
            if (index >= count) {
                index = count - 1;
                edge = true;
            } else if (index < 0) {
                index = 0;
                edge = true;
            }
            if (enabled(index)) {
                break;
            }
            // Reached when all controls from the request to the edge are disabled. With four
            // controls, focus on 1 and a request for 2 while 2 and 3 are disabled, the search ends
            // at 3 and the focus goes to 2, although it is disabled.
            if (edge) {
                index = std::clamp(static_cast<int32_t>(static_cast<int16_t>(requested)), 0, count - 1);
                break;
            }
        }
    }
    if (index != current) {
        *page->focusIndex = static_cast<uint8_t>(index);
        TView* const control = page->controls[index];
        // The guide scroll restarts when the new control has a text of its own; otherwise the
        // running offset is kept.
        if (control->GetGuideTextId() != 0) {
            GetMenuHost().SetGuideScrollOffset(kDialogGuideResetOffset);
        }
    }
}

// Finds the focused control in the grid, which is stored column by column: with two rows, entry 3
// is column 1, row 1. A control that is not in the grid leaves the stored place as it was.
void TDialogView::UpdateFocusGrid()
{
    const DialogPage* const page = GetCurrentPage();
    if (page == nullptr || page->grid == nullptr) {
        return;
    }
    const TView* const current = GetCurrentControl();
    const int32_t columns = static_cast<int32_t>(page->gridSize & 0xFFFFu);
    const int32_t rows = static_cast<int32_t>(page->gridSize >> 16);
    for (int32_t column = 0; column < columns; ++column) {
        for (int32_t row = 0; row < rows; ++row) {
            if (page->grid[column * rows + row] == current) {
                focusColumn_ = static_cast<int16_t>(column);
                focusRow_ = static_cast<int16_t>(row);
                // Leaves the row loop but not the column loop, so a control spanning several
                // columns gets the last of them, with its first row there.
                break;
            }
        }
    }
}

// The sum may fall outside the page; SetFocusIndex wraps it or stops it at the edge.
void TDialogView::MoveFocusBy(int32_t delta)
{
    SetFocusIndex(GetCurrentIndex() + delta);
    UpdateFocusGrid();
}

// Moves within the focus column, up for value 1 and down otherwise, to the nearest usable entry
// with wrap-around. If there is none, the focus stays.
void TDialogView::MoveFocusVertical(int32_t value)
{
    const DialogPage* const page = GetCurrentPage();
    if (page == nullptr || page->grid == nullptr) {
        return;
    }
    const int32_t columns = static_cast<int32_t>(page->gridSize & 0xFFFFu);
    const int32_t rows = static_cast<int32_t>(page->gridSize >> 16);
    if (rows <= 1 || focusColumn_ >= columns) {
        return;
    }
    const TView* const current = GetCurrentControl();
    const int32_t direction = value == 1 ? -1 : 1;
    for (int32_t steps = 1; steps < rows; ++steps) {
        // The remainder of a negative number is negative in C++, hence the added rows: from row 0
        // of 3 going up, -1 becomes 2.
        const int32_t row = ((focusRow_ + direction * steps) % rows + rows) % rows;
        TView* const entry = page->grid[focusColumn_ * rows + row];
        // Empty cells, disabled controls and further cells of the focused control are passed over;
        // stopping on the latter would look like a key press without effect.
        if (entry == nullptr || entry == current || entry->IsEnabled() != 1) {
            continue;
        }
        SetFocusIndex(IndexOfControl(*page, entry));
        // The row is set directly instead of through UpdateFocusGrid, which could switch to
        // another column if the control spans several.
        focusRow_ = static_cast<int16_t>(FoldDialogGridIndex(focusRow_ + direction * steps, rows));
        return;
    }
}

// The counterpart of MoveFocusVertical along a row: the row is kept and the column wraps, so going
// forward from column 2 of 3 leads to column 0.
void TDialogView::MoveFocusHorizontal(int32_t value)
{
    const DialogPage* const page = GetCurrentPage();
    if (page == nullptr || page->grid == nullptr) {
        return;
    }
    const int32_t columns = static_cast<int32_t>(page->gridSize & 0xFFFFu);
    const int32_t rows = static_cast<int32_t>(page->gridSize >> 16);
    if (columns <= 1 || focusRow_ >= rows) {
        return;
    }
    const TView* const current = GetCurrentControl();
    const int32_t direction = value == kDialogNextColumn ? 1 : -1;
    for (int32_t steps = 1; steps < columns; ++steps) {
        const int32_t column = ((focusColumn_ + direction * steps) % columns + columns) % columns;
        TView* const entry = page->grid[column * rows + focusRow_];
        if (entry == nullptr || entry == current || entry->IsEnabled() != 1) {
            continue;
        }
        SetFocusIndex(IndexOfControl(*page, entry));
        focusColumn_ = static_cast<int16_t>(FoldDialogGridIndex(focusColumn_ + direction * steps, columns));
        return;
    }
}

// Returns the accepted event bits whether or not anything acted on them; 0 means that the event
// mask refused the event. The branches below are exclusive, so an event carrying several bits
// follows the first one that matches.
uint32_t TDialogView::HandleEvent(const UiEvent& received)
{
    const uint32_t handled = received.code & GetEventMask();
    if (handled == 0) {
        return 0;
    }
    const DialogPage* const page = GetCurrentPage();
    TView* const control = GetCurrentControl();
    // Without a focused control the event counts as handled, but it does not reach the sub-view
    // either.
    if (page == nullptr || control == nullptr) {
        return handled;
    }
    // A copy, because the value may be rewritten below; the sub-view at the end receives the
    // rewritten one.
    UiEvent event = received;
    const uint32_t flags = control->GetFlags();
    const uint16_t bits = event.code;
    // EXEC cases (a) and (b); true when one of them took the event.
    const auto specialExec = [&]() {
        if ((flags & kDialogControlSpecialExec) != 0 && control->GetControlType() == kDialogDeltaRotaryType) {
            event.value = 1;
            control->HandleEvent(event);
            return true;
        }
        // This flag uses up the EXEC even for controls of other types, which then get neither the
        // event nor Execute.
        if ((flags & kDialogControlOwnExec) != 0) {
            if (DialogTakesOwnEvents(*control)) {
                control->HandleEvent(event);
            }
            return true;
        }
        return false;
    };

    if (event.phase == 0) {
        if ((bits & kUiEventRotary) != 0) {
            // However far the knob turned, the focus moves one control per event: 5 becomes 1, -3
            // becomes -1, and 0 counts as forward.
            event.value = static_cast<int16_t>(event.value >= 0 ? 1 : -1);
            MoveFocusBy(event.value);
        } else if ((bits & kUiEventExec) != 0) {
            // specialExec comes first because it may deliver the event itself. While a tab is
            // touched, the focused control must not see an EXEC that is meant for the tab.
            if (!specialExec() && touchedTab_ < 0) {
                control->HandleEvent(event);
            }
        }
    } else if ((bits & kUiEventRotary) != 0) {
        // A press of the knob does nothing here.
    } else if ((bits & kUiEventExec) != 0) {
        if (!specialExec()) {
            // The tab goes before the focused control. touchedTab_ is not cleared here; the next
            // HitTest or Open does that.
            if (touchedTab_ >= 0) {
                if (descriptor_->tabCallback != nullptr) {
                    descriptor_->tabCallback(touchedTab_);
                }
            } else if ((control->GetEventMask() & kUiEventExec) != 0) {
                control->Execute();
            }
        }
    } else if ((bits & kUiEventTouch) != 0) {
        if (DialogTakesOwnEvents(*control)) {
            control->HandleEvent(event);
        }
    } else if ((bits & kUiEventUpDown) != 0) {
        if (page->grid != nullptr) {
            MoveFocusVertical(event.value);
        } else {
            // Without a grid, up and down walk the control order: -1 goes forward, other values go
            // back.
            MoveFocusBy(event.value == -1 ? 1 : -1);
        }
    } else if ((bits & kUiEventLeftRight) != 0) {
        if (page->grid != nullptr) {
            MoveFocusHorizontal(event.value);
        } else {
            MoveFocusBy(event.value == kDialogNextColumn ? 1 : -1);
        }
    } else if ((bits & kUiEventEscape) != 0) {
        IMenuHost& manager = GetMenuHost();
        // Escape does not close the dialog here; it moves the guide text on while a scroll mode is
        // active.
        if (manager.GetGuideScrollMode() != 0) {
            manager.AddGuideScrollOffset(kDialogGuideScrollStep);
        }
    }
    // Looked up after the event was processed, so a sub-view newly chosen by a callback receives
    // it.
    if (TView* const subView = GetShownSubView(); subView != nullptr) {
        subView->HandleEvent(event);
    }
    return handled;
}

bool TDialogView::RequestClose()
{
    Close();
    return true;
}

// Returns the number of rectangles: 0 without a descriptor, 1 for the frame, 2 with a sub-view
// that has a rectangle of its own. second is written only in the last case, and either pointer may
// be null.
int32_t TDialogView::GetLocalRect(WidgetRect* first, WidgetRect* second)
{
    if (descriptor_ == nullptr) {
        return 0;
    }
    if (first != nullptr) {
        *first = DialogFrameRect(*descriptor_);
    }
    if (TView* const subView = GetShownSubView(); subView != nullptr) {
        WidgetRect rect{};
        if (subView->GetScreenRect(&rect, nullptr) != 0) {
            if (second != nullptr) {
                *second = rect;
            }
            return 2;
        }
    }
    return 1;
}

// The page is chosen first because the focus index and grid place belong to it. The guide offset
// is reset explicitly at the end, since SetFocusIndex leaves it alone when the focus does not
// change.
void TDialogView::Open(uint32_t)
{
    UpdatePage();
    extraValue_ = 0;
    IMenuHost& manager = GetMenuHost();
    manager.OpenView(this);
    SetFocusIndex(GetCurrentIndex());
    UpdateFocusGrid();
    touchedTab_ = -1;
    manager.SetGuideScrollOffset(kDialogGuideResetOffset);
}

void TDialogView::Execute() {}

void TDialogView::ResetState()
{
    const DialogPage* const page = GetCurrentPage();
    if (page == nullptr) {
        return;
    }
    for (int32_t index = 0; index < DialogControlCount(*page) && page->controls != nullptr; ++index) {
        page->controls[index]->ResetState();
    }
    if (TView* const subView = GetShownSubView(); subView != nullptr) {
        subView->ResetState();
    }
}

// Reduces the answers of the page's controls and the shown sub-view to 0 or 1.
int32_t TDialogView::IsPressed()
{
    const DialogPage* const page = GetCurrentPage();
    if (page == nullptr) {
        return 0;
    }
    for (int32_t index = 0; index < DialogControlCount(*page) && page->controls != nullptr; ++index) {
        if (page->controls[index]->IsPressed() != 0) {
            return 1;
        }
    }
    TView* const subView = GetShownSubView();
    return subView != nullptr && subView->IsPressed() != 0 ? 1 : 0;
}

WidgetRect TDialogView::GetFrameScreenRect()
{
    WidgetRect rect{};
    GetScreenRect(&rect, nullptr);
    return rect;
}

void TDialogView::PaintFrame(int32_t state)
{
    if (descriptor_ != nullptr) {
        PaintDialogFrameWithTabs(*descriptor_, GetFrameScreenRect(), GetTitleId(), state);
    }
}

// Painting goes from back to front: the frame, then static items and sub-view, then controls, then
// the guide line. The focus is settled beforehand so that the right control is drawn focused.
void TDialogView::Draw()
{
    UpdatePage();
    ReapplyFocus();
    PaintFrame(0);
    DrawStaticItems();
    DrawControls();
    DrawGuideLine();
}

// Even a request for the current index can move the focus, for example when the stored byte lies
// past the page's last control. The grid place is then out of date and is searched again.
void TDialogView::ReapplyFocus()
{
    const int32_t index = GetCurrentIndex();
    SetFocusIndex(index);
    if (GetCurrentIndex() != index) {
        UpdateFocusGrid();
    }
}

void TDialogView::DrawFrameless()
{
    UpdatePage();
    ReapplyFocus();
    const WidgetRect rect = GetFrameScreenRect();
    Erase();
    DrawStaticItems();
    DrawControls();
    int32_t partWidth = 0;
    // Without this picture part no mark is drawn. With a right edge of 600 and a part 24 wide, the
    // mark starts at x = 571.
    if (GetPartRect(kCloseMarkPart, nullptr, nullptr, &partWidth, nullptr)) {
        DrawFrameGlyph(kCloseMarkPart, rect.right - partWidth - kDialogCloseMarkInset, rect.top + kDialogCloseMarkInset,
                       0, 0);
    }
    DrawGuideLine();
}

// Paints the page without moving the focus or drawing the guide line.
void TDialogView::DrawSelected()
{
    UpdatePage();
    PaintFrame(2);
    DrawPageSelected(&TView::DrawSelected);
}

// The member pointer lets the caller choose how static items are drawn; the call still reaches an
// item's own override.
void TDialogView::DrawPageSelected(void (TView::*drawStatic)())
{
    const DialogPage* const page = GetCurrentPage();
    if (page == nullptr) {
        return;
    }
    for (int32_t index = 0; index < static_cast<int32_t>(page->staticCount & 0xFFu) && page->statics != nullptr;
         ++index) {
        (page->statics[index]->*drawStatic)();
    }
    TView* const subView = GetShownSubView();
    if (subView != nullptr) {
        subView->DrawSelected();
    }
    for (int32_t index = 0; index < DialogControlCount(*page) && page->controls != nullptr; ++index) {
        page->controls[index]->DrawSelected();
    }
    // Drawn again so that controls overlapping the sub-view do not cover it.
    if (subView != nullptr) {
        subView->DrawSelected();
    }
}

void TDialogView::DrawControls()
{
    const DialogPage* const page = GetCurrentPage();
    if (page == nullptr || page->controls == nullptr) {
        return;
    }
    const int32_t current = GetCurrentIndex();
    for (int32_t index = 0; index < DialogControlCount(*page); ++index) {
        TView* const control = page->controls[index];
        // The focus can rest on a disabled control when SetFocusIndex finds no enabled one; such a
        // control is drawn plainly.
        if (index == current && control->IsEnabled() == 1) {
            control->DrawFocused();
        } else {
            control->Draw();
        }
    }
}

void TDialogView::DrawStaticItems()
{
    const DialogPage* const page = GetCurrentPage();
    if (page == nullptr) {
        return;
    }
    for (int32_t index = 0; index < static_cast<int32_t>(page->staticCount & 0xFFu) && page->statics != nullptr;
         ++index) {
        page->statics[index]->Draw();
    }
    if (TView* const subView = GetShownSubView(); subView != nullptr) {
        subView->Draw();
    }
}

// Turns the host's scroll offset into the text shift for the current mode, then restarts the
// scroll once the text has run through.
void TDialogView::DrawGuideLine()
{
    if (guideLine_ == 0 || descriptor_ == nullptr) {
        return;
    }
    const WidgetRect rect = GetFrameScreenRect();
    // A frame from x = 10 to 510 leaves a width of 479 for the text.
    const int32_t width = rect.right - rect.left - kDialogGuideLineMargin;
    IMenuHost& manager = GetMenuHost();
    const int32_t offset = manager.GetGuideScrollOffset();
    const int32_t mode = manager.GetGuideScrollMode();
    int32_t drawn = 0;
    // Mode 2 runs from a negative shift up to 0 and stays there: with width 479, offset 100 gives
    // -379, and 479 or more gives 0. Mode 1 moves on from 0, and other modes do not shift.
    if (mode == 2) {
        drawn = std::min(offset - width, 0);
    } else if (mode == 1) {
        drawn = std::max(offset, 0);
    }
    const auto guideId = static_cast<uint32_t>(GetGuideTextId());
    PaintDialogGuideStrip(*descriptor_, rect, hasTabs_, tabCount_, guideId, 0, drawn);
    if (mode != 1) {
        return;
    }
    int32_t textWidth = 0;
    int32_t textHeight = 0;
    MeasureMessageText(static_cast<int32_t>(guideId), &textWidth, &textHeight, 0);
    // With width 479, a text of 300 restarts at offset 479 and a text of 600 at 630, its length
    // plus the gap. The restart is at 0, so later rounds begin without the initial standstill.
    if ((textWidth < width && offset > width - 1) || (textWidth >= width && offset >= textWidth + kDialogGuideWrapGap)) {
        manager.SetGuideScrollOffset(0);
    }
}

// Asks the selector for the page and acts only on a change. The byte must be written before
// UpdateFocusGrid, which reads the new page and its focus byte.
void TDialogView::UpdatePage()
{
    if (descriptor_ == nullptr || descriptor_->pageSelector == nullptr || descriptor_->currentPage == nullptr) {
        return;
    }
    const uint8_t page = descriptor_->pageSelector();
    if (page != *descriptor_->currentPage) {
        *descriptor_->currentPage = page;
        GetMenuHost().SetGuideScrollOffset(kDialogGuideResetOffset);
        UpdateFocusGrid();
    }
}

void TDialogView::NotifyKeyEvent(const UiEvent& event)
{
    // A code with a bit in its low byte is meant for the sub-view and is dropped when none is
    // shown; other codes go to the focused control.
    if ((event.code & 0xFFu) != 0) {
        if (TView* const subView = GetShownSubView(); subView != nullptr) {
            subView->NotifyKeyEvent(event);
        }
        return;
    }
    if (TView* const control = GetCurrentControl(); control != nullptr) {
        control->NotifyKeyEvent(event);
    }
}

void TDialogView::Erase()
{
    EraseFirstScreenRect(*this);
}

uint16_t TDialogView::GetEventMask()
{
    return descriptor_ != nullptr ? static_cast<uint16_t>(descriptor_->eventMask) : 0;
}

uint8_t TDialogView::GetControlType()
{
    return descriptor_ != nullptr ? static_cast<uint8_t>(descriptor_->typeCode) : kTypeNoDescriptor;
}

uint32_t TDialogView::GetFlags()
{
    return descriptor_ != nullptr ? descriptor_->flags : 0;
}

// The value is the title's message id in integer form, not a pointer to text.
intptr_t TDialogView::GetSelectedItemText()
{
    return static_cast<intptr_t>(GetTitleId());
}

// Writes the corrected position into the record, so it outlasts this view's closing.
void TDialogView::SetRect(uint32_t topLeft, uint32_t bottomRight)
{
    if (descriptor_ == nullptr) {
        return;
    }
    const WidgetRect given = RectFromCorners(topLeft, bottomRight);
    int32_t x1 = std::max<int32_t>(given.left, 0);
    int32_t y1 = std::max<int32_t>(given.top, 0);
    // Moves the right edge by as much as the left one: left -10 and right 90 become 0 and 100,
    // keeping the width of 100.
    int32_t x2 = given.right - (given.left - x1);
    int32_t y2 = given.bottom - (given.top - y1);
    MoveRectInsideScreen(x1, y1, x2, y2);
    descriptor_->topLeft = PackPoint(x1, y1);
    descriptor_->bottomRight = PackPoint(x2, y2);
}

uint32_t TDialogView::GetExtraValue()
{
    return extraValue_;
}

// The focused control's text takes precedence; an id of 0 falls back to the page's default.
int32_t TDialogView::GetGuideTextId()
{
    TView* const control = GetCurrentControl();
    const int32_t id = control != nullptr ? control->GetGuideTextId() : 0;
    if (id != 0) {
        return id;
    }
    const DialogPage* const page = GetCurrentPage();
    return page != nullptr ? static_cast<int32_t>(page->guideTextId) : 0;
}

int32_t TDialogView::GetAltGuideTextId()
{
    TView* const control = GetCurrentControl();
    const int32_t id = control != nullptr ? control->GetAltGuideTextId() : 0;
    if (id != 0) {
        return id;
    }
    const DialogPage* const page = GetCurrentPage();
    return page != nullptr ? static_cast<int32_t>(page->altGuideTextId) : 0;
}

TView* TDialogView::AnswerClose(HitResult* result)
{
    if (result != nullptr) {
        *result = {1, kHitCloseBox, 0};
    }
    return this;
}

// Tests the tabs first, then the close box, then the controls, so an earlier area wins where they
// overlap. Besides answering, it changes state: it sets touchedTab_ and moves the focus to a
// touched control. Null means that the point belongs to neither the frame nor an enabled part of
// the sub-view.
TView* TDialogView::HitTest(int32_t x, int32_t y, HitResult* result)
{
    // Cleared on each touch, so that a tab touched earlier does not catch an EXEC meant for a
    // control.
    touchedTab_ = -1;
    const WidgetRect frame = GetFrameScreenRect();
    const auto answer = [result](uint8_t closeFlag, uint16_t action) {
        if (result != nullptr) {
            *result = {closeFlag, action, 0};
        }
    };
    if (x < frame.left || x > frame.right || y < frame.top || y > frame.bottom) {
        TView* const subView = GetShownSubView();
        HitResult scratch{};
        TView* const hit = subView != nullptr ? subView->HitTest(x, y, &scratch) : nullptr;
        if (hit == nullptr || hit->IsEnabled() != 1) {
            return nullptr;
        }
        if (result != nullptr) {
            *result = scratch;
            // The sub-view's action is passed on, but its close flag is not, so a touch there does
            // not ask to close this dialog.
            result->value = 0;
            result->closeFlag = 0;
        }
        return this;
    }
    if (hasTabs_ != 0) {
        const int32_t tab = HitTestTabRow(*descriptor_, frame, PackPoint(x, y), tabCount_);
        if (tab >= 0) {
            touchedTab_ = tab;
            answer(0, kHitItemSelected);
            return this;
        }
    }
    // With right edge 600 and top edge 40, a point at 560, 80 is inside the close box, while 540,
    // 80 is not.
    if (x >= frame.right - kDialogCloseBoxLeft && x <= frame.right + kDialogCloseBoxReach &&
        y >= frame.top - kDialogCloseBoxReach && y <= frame.top + kDialogCloseBoxBelow) {
        answer(1, kDialogHitCloseBox);
        return this;
    }
    // Stays the answer for a point in the frame that meets no enabled control; the dialog is still
    // returned, so the touch counts as its own.
    uint16_t action = kHitOutside;
    const DialogPage* const page = GetCurrentPage();
    for (int32_t index = 0; page != nullptr && page->controls != nullptr && index < DialogControlCount(*page);
         ++index) {
        HitResult scratch{};
        TView* const hit = page->controls[index]->HitTest(x, y, &scratch);
        // A disabled control does not end the search, so an enabled one later in the order can
        // still take the point.
        if (hit != nullptr && hit->IsEnabled() == 1) {
            SetFocusIndex(index);
            UpdateFocusGrid();
            action = kHitItemSelected;
            break;
        }
    }
    answer(0, action);
    return this;
}

// Searches the page shown at the moment, asking each control and static item in turn, so views
// nested inside them are found as well.
int32_t TDialogView::Contains(const TView* view)
{
    if (view == this) {
        return 1;
    }
    const DialogPage* const page = GetCurrentPage();
    if (page == nullptr) {
        return 0;
    }
    for (int32_t index = 0; index < DialogControlCount(*page) && page->controls != nullptr; ++index) {
        if (page->controls[index]->Contains(view) != 0) {
            return 1;
        }
    }
    for (int32_t index = 0; index < static_cast<int32_t>(page->staticCount & 0xFFu) && page->statics != nullptr;
         ++index) {
        if (page->statics[index]->Contains(view) != 0) {
            return 1;
        }
    }
    return 0;
}

int32_t TDialogView::IsDialog()
{
    return 1;
}
