/*
 * Shows the choices of a rotary button as a pop-up list, moves a highlight through them and stores
 * the chosen one. Steps and touches end in SetPendingIndex, which either holds the highlight until
 * EXEC or selects at once, depending on kRadioCommitOnExec. With a ListWindow the list shows a
 * limited number of rows from topIndex_ on, and every successful selection also writes that
 * position out. The text variant replaces count, selection and item texts with those of a
 * TextListRecord and inherits the stepping, sizing and event handling.
 */
#include "widgets/rotary/PoppedRotaryRB.h"

#include "gfx/toolkit/GTComponent.h"
#include "widgets/core/MenuHost.h"
#include "widgets/core/ValueText.h"
#include "widgets/core/WidgetRoutines.h"
#include "widgets/paint/WidgetDrawingSupport.h"
#include "widgets/rotary/RotaryFaces.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The text GetItemText hands out, shared by every popped list.
std::array<char, kWidgetTextBytes>& PoppedListTextBuffer()
{
    // Each GetItemText call on descriptor items overwrites this buffer, so a returned text has to
    // be used or copied before the next call.
    static std::array<char, kWidgetTextBytes> buffer{};
    return buffer;
}

// The items of the list being painted, their texts in UTF-8 (menu task only:
// one list paints at a time).
constexpr size_t kPoppedPaintTextBytes = 128;
// One slot per item up to kRadioCountMask, the largest count that mask can yield. The paint items
// point into texts, so both need storage that outlives the function filling them.
struct PoppedPaintItems {
    std::array<PaintListItem, kRadioCountMask> items{};
    std::array<std::array<char, kPoppedPaintTextBytes>, kRadioCountMask> texts{};
};
PoppedPaintItems& PoppedListPaintItems()
{
    static PoppedPaintItems paintItems;
    return paintItems;
}

constexpr int16_t kPoppedNextColumnValue = -3;
constexpr int32_t kPoppedNarrowAnchor = 14;
constexpr int32_t kPoppedTextMargin = 30;
constexpr int32_t kPoppedRowGap = 8;
constexpr int32_t kPoppedScreenBottom = kWidgetScreenHeight - 1;
// At most this many views above the list are closed after EXEC.
constexpr int32_t kPoppedCloseChainLimit = 10;

// Types of the views the close chain after EXEC stops at.
bool PoppedChainStopsAt(uint8_t type)
{
    return type == 0 || type == 14 || type == 15 || type == 29 || type == 32;
}

} // namespace

// A null window means a list that shows all its items and does not scroll. The record is kept by
// pointer, and SetAction writes to it, so it must outlive the view.
TPoppedRotaryRB::TPoppedRotaryRB(RadioButtonDescriptor* descriptor, const ItemValueAccess* valueAccess,
                                 ListWindow* window, TWindow* owner)
    : TRotaryRadioButton(descriptor, valueAccess, owner), listWindow_(window)
{
}

int32_t TPoppedRotaryRB::GetTopIndex()
{
    return listWindow_ != nullptr ? topIndex_ : 0;
}

int32_t TPoppedRotaryRB::GetVisibleRows()
{
    return listWindow_ != nullptr ? listWindow_->visibleRows : GetItemCount();
}

// The highlight: held apart from the selection while EXEC is awaited, otherwise the selection
// itself.
int32_t TPoppedRotaryRB::GetPendingIndex()
{
    return (GetOptionFlags() & kRadioCommitOnExec) != 0 ? pendingIndex_ : GetSelectedIndex();
}

void TPoppedRotaryRB::SetPendingIndex(int32_t index)
{
    if ((GetOptionFlags() & kRadioCommitOnExec) != 0) {
        pendingIndex_ = static_cast<uint16_t>(index);
    } else {
        SelectIndex(index);
    }
}

int32_t TPoppedRotaryRB::IsItemSelectable(int32_t index)
{
    const RadioButtonDescriptor* const descriptor = GetDescriptor();
    if (index < 0 || index >= descriptor->GetItemCount() || descriptor->items == nullptr) {
        return 0;
    }
    return descriptor->items[index].selectable == 1 ? 1 : 0;
}

void TPoppedRotaryRB::RefreshItemCount()
{
    RefreshRadioItemCount(*GetDescriptor());
}

uint32_t TPoppedRotaryRB::HandleEvent(const UiEvent& event)
{
    const uint16_t handled = event.code & GetEventMask();
    if (handled == 0) {
        return 0;
    }
    if (event.phase == 0) {
        if ((event.code & kUiEventRotary) != 0) {
            StepByEvent(event);
        }
        return handled;
    }
    if ((event.code & kUiEventRotary) != 0) {
        return handled;
    }
    if ((event.code & kUiEventExec) != 0) {
        if ((GetOptionFlags() & kRadioCommitOnExec) != 0) {
            // Stored before Close. Without the flag there is nothing left to store, as each step
            // has already selected its item.
            SelectIndex(pendingIndex_);
        }
        Close();
        IMenuHost& manager = GetMenuHost();
        // Closes the views that become active after the list, one by one, until none is left, a
        // stop type comes up or the limit is reached.
        for (int32_t closed = 0; closed < kPoppedCloseChainLimit; ++closed) {
            TView* const active = manager.GetActiveView();
            if (active == nullptr || PoppedChainStopsAt(active->GetControlType())) {
                break;
            }
            active->Close();
            if (manager.GetActiveView() == active) {
                break; // a view that does not leave would be closed for ever
            }
        }
    } else if ((event.code & kUiEventLeftRight) != 0) {
        UiEvent step = event;
        // A left/right event becomes a knob event of one step: value -3 moves to the next item,
        // other values to the previous one.
        step.value = event.value == kPoppedNextColumnValue ? 1 : -1;
        StepByEvent(step);
    }
    return handled;
}

int32_t TPoppedRotaryRB::GetLocalRect(WidgetRect* first, WidgetRect*)
{
    const WidgetDescriptor& common = GetDescriptor()->common;
    WidgetRect rect{PointX(common.topLeft), PointY(common.topLeft), PointX(common.bottomRight),
                    PointY(common.bottomRight)};
    if (IsControlType14To33(GetControlType()) == 0) {
        ShiftRectByDepth(GetMenuHost().GetStackDepthOf(this), &rect);
    }
    if (first != nullptr) {
        *first = rect;
    }
    return 1;
}

void TPoppedRotaryRB::Open(uint32_t argument)
{
    RefreshItemCount();
    const int32_t selected = GetSelectedIndex();
    // Without a selection the highlight starts at item 0, so with commit on EXEC an immediate EXEC
    // stores item 0.
    const int32_t start = selected == kRadioNoItem ? 0 : selected;
    if ((GetOptionFlags() & kRadioCommitOnExec) != 0) {
        pendingIndex_ = static_cast<uint16_t>(start);
    }
    TRotaryRadioButton::Open(argument);
    if (listWindow_ == nullptr) {
        return;
    }
    const int32_t rows = listWindow_->visibleRows;
    // A selection already inside the window leaves the scroll position alone.
    if (start >= topIndex_ && start <= topIndex_ + rows - 1) {
        return;
    }
    int32_t top = start;
    const int32_t count = GetItemCount();
    // Avoids empty rows at the end: 10 items, 4 rows and start 8 give top 6, showing 6 to 9. With
    // fewer items than rows the difference is negative and top becomes 0.
    if (count < start + rows) {
        top = count - rows;
    }
    topIndex_ = static_cast<int16_t>(std::max(top, 0));
}

void TPoppedRotaryRB::Draw()
{
    DrawInState(0);
}

void TPoppedRotaryRB::DrawFocused()
{
    DrawInState(3);
}

void TPoppedRotaryRB::DrawSelected()
{
    DrawInState(2);
}

const char* TPoppedRotaryRB::GetValueText()
{
    RefreshItemCount();
    const int32_t index = GetSelectedIndex();
    return index == kRadioNoItem ? nullptr : GetItemText(index);
}

intptr_t TPoppedRotaryRB::GetSelectedItemText()
{
    RefreshItemCount();
    return TRotaryRadioButton::GetSelectedItemText();
}

int32_t TPoppedRotaryRB::GetScreenRect(WidgetRect* first, WidgetRect*)
{
    WidgetRect rect{};
    if (TView::GetScreenRect(&rect, nullptr) == 0) {
        return 0;
    }
    const bool opensRight = IsControlType14To33(GetControlType()) != 0;
    // An anchor at most 14 pixels wide, counting both edges, is replaced by its parent's
    // rectangle, so the list lines up with the whole parent.
    if (opensRight && GetParent() != nullptr && rect.right - rect.left + 1 <= kPoppedNarrowAnchor) {
        WidgetRect cluster{};
        if (GetParent()->GetScreenRect(&cluster, nullptr) != 0) {
            rect = cluster;
        }
    }
    int32_t width = std::max<int32_t>(rect.right - rect.left + 1, GetRotaryFaceExtraWidth());
    const int32_t count = GetItemCount();
    // Measures all items, not just the visible rows, so that scrolling does not change the width.
    // A text id takes precedence over the item's own text.
    for (int32_t index = 0; index < count; ++index) {
        int32_t textWidth = 0;
        int32_t textHeight = 0;
        const uint32_t textId = GetItemTextId(index);
        if (textId != 0) {
            MeasureMessageText(static_cast<int32_t>(textId), &textWidth, &textHeight, 0);
        } else if (const char* const text = GetItemText(index)) {
            MeasureTextSize(text, &textWidth, &textHeight, 0);
        }
        width = std::max(width, textWidth + kPoppedTextMargin);
    }
    if (opensRight) {
        rect.right = static_cast<int16_t>(rect.left + width - 1);
    } else {
        // Opens to the left, with its right edge on the anchor's left edge: left 200 and width 130
        // give 71 to 200. Opening right, the same numbers give 200 to 329.
        rect.right = rect.left;
        rect.left = static_cast<int16_t>(rect.right - width + 1);
    }
    const int32_t height = GetPopupListHeight(GetVisibleRows(), 1);
    int32_t bottom = rect.top + height;
    // A list reaching below the screen moves up by the excess and keeps its height.
    if (bottom > kPoppedScreenBottom) {
        bottom = kPoppedScreenBottom;
        rect.top = static_cast<int16_t>(bottom - height);
    }
    rect.bottom = static_cast<int16_t>(bottom);
    if (first != nullptr) {
        *first = rect;
    }
    return 1;
}

void TPoppedRotaryRB::SetAction(const RotaryRBAttr* attr)
{
    if (attr == nullptr) {
        return;
    }
    TRotaryRadioButton::SetAction(attr);
    if (listWindow_ != nullptr) {
        // digitCount carries the number of visible rows here; 0 means one row per item. GetAction
        // reports the resulting row count, so 0 with 5 items reads back as 5.
        listWindow_->visibleRows = attr->digitCount != 0 ? attr->digitCount : (attr->content.count & kRadioCountMask);
    }
    pendingIndex_ = 0;
    savedTop_ = 0;
    topIndex_ = 0;
}

void TPoppedRotaryRB::GetAction(RotaryRBAttr* attr)
{
    if (attr == nullptr) {
        return;
    }
    TRotaryRadioButton::GetAction(attr);
    attr->digitCount = listWindow_ != nullptr ? listWindow_->visibleRows : 0;
}

TView* TPoppedRotaryRB::HitTest(int32_t x, int32_t y, HitResult* result)
{
    HitResult hit{};
    TView* const view = TRotaryRadioButton::HitTest(x, y, &hit);
    if (view == nullptr) {
        return nullptr;
    }
    WidgetRect rect{};
    GetScreenRect(&rect, nullptr);
    const int32_t rowHeight = GetFontHeight(0) + kPoppedRowGap;
    const int32_t header = rect.top + GetPopupRowHeight();
    const int32_t arrows = GetListArrowHeight();
    // The header counts as a hit on the current item and leaves the highlight alone. The arrow
    // strips above and below the rows keep the action the base class gave.
    if (y <= header) {
        hit.action = kHitItemSelected;
    } else if (y > header + arrows && y < rect.bottom - arrows) {
        hit.action = kHitItemSelected;
        const int32_t count = GetItemCount();
        const int32_t rows = std::min(GetVisibleRows(), count);
        const int32_t rowsTop = header + arrows + 1;
        for (int32_t row = 0; row < rows; ++row) {
            const int32_t top = rowsTop + row * rowHeight;
            // Both ends are inclusive and the first match wins, so a shared border belongs to the
            // upper row: with rows 24 high from 100 on, y 124 is row 0 and y 125 row 1.
            if (y < top || y > top + rowHeight) {
                continue;
            }
            const int32_t item = GetTopIndex() + row;
            // The hit test itself moves the highlight, and without commit on EXEC it stores the
            // item. An item that cannot be selected changes nothing, though the action is still
            // reported.
            if (IsItemSelectable(item) != 0) {
                SetPendingIndex(item);
            }
            break;
        }
    }
    if (result != nullptr) {
        *result = hit;
    }
    return view;
}

// Only the low 8 bits go out, as the target is a single byte; a window without a target is
// skipped.
void TPoppedRotaryRB::WriteWindowTop()
{
    if (listWindow_ != nullptr && listWindow_->topIndexByte != nullptr) {
        *listWindow_->topIndexByte = static_cast<uint8_t>(topIndex_);
    }
}

int32_t TPoppedRotaryRB::SelectIndex(int32_t index)
{
    const int32_t result = TRotaryRadioButton::SelectIndex(index);
    WriteWindowTop();
    return result;
}

int32_t TPoppedRotaryRB::StepSelection(int16_t delta)
{
    const int32_t count = GetItemCount();
    if (count == 0) {
        return 0;
    }
    // Only the sign of delta counts: 3 moves one selectable item on, and 0 counts as forward.
    const int32_t direction = delta < 0 ? -1 : 1;
    const int32_t start = GetPendingIndex();
    const bool wraps = listWindow_ == nullptr && (GetOptionFlags() & kRadioWrapListWithoutWindow) != 0;
    // With wrapping, 4 items and start 3, a forward step gives 4, which wraps to 0; if item 0
    // cannot be selected, the search goes on to 1.
    int32_t index = start + direction;
    // At most one pass over the items: a list without another selectable
    // item keeps its highlight.
    for (int32_t tried = 0; index != start; ++tried) {
        // Needed because the loop condition sees the index before it wraps: going forward from
        // item 0 of 4 it meets 4, not 0, and would circle for ever if no item were selectable.
        if (tried > count) {
            index = start;
            break;
        }
        if (wraps) {
            if (index < 0) {
                index = count - 1;
            } else if (index >= count) {
                index = 0;
            }
        } else if (index < 0 || index >= count) {
            // Running off either end without wrapping keeps the old highlight, so unselectable
            // items at the ends are not entered.
            index = start;
            break;
        }
        if (IsItemSelectable(index) != 0) {
            break;
        }
        index += direction;
    }
    if (index < 0 || index >= count) {
        return 0; // the highlight names no item: nothing to store
    }
    // Scrolls just far enough to show the highlight: with 4 rows and top 2, index 6 gives top 3
    // and index 1 gives top 1. This precedes SetPendingIndex because an immediate selection writes
    // topIndex_ out.
    if (listWindow_ != nullptr) {
        const int32_t rows = listWindow_->visibleRows;
        if (index >= topIndex_ + rows) {
            topIndex_ = static_cast<int16_t>(index - rows + 1);
        }
        if (index < topIndex_) {
            topIndex_ = static_cast<int16_t>(index);
        }
        topIndex_ = std::max<int16_t>(topIndex_, 0);
    }
    SetPendingIndex(index);
    return 0;
}

// The result points into the shared paint items, so it must be painted before another list is
// prepared. An item without text gets a null text pointer and is left with its label id.
PaintDescriptor TPoppedRotaryRB::MakeListPaintDescriptor()
{
    const RadioButtonDescriptor& descriptor = *GetDescriptor();
    PaintDescriptor paint = MakePaintDescriptor(descriptor.common);
    paint.parts = descriptor.partCodes;
    paint.labelId = static_cast<int32_t>(GetRadioButtonLabel(descriptor));
    if (descriptor.items == nullptr) {
        return paint;
    }
    PoppedPaintItems& paintItems = PoppedListPaintItems();
    const int32_t count = descriptor.GetItemCount();
    for (int32_t index = 0; index < count; ++index) {
        const RadioItem& item = descriptor.items[index];
        auto& text = paintItems.texts[static_cast<size_t>(index)];
        LocalTextToUtf8ByLanguage(item.text, text.data(), text.size());
        paintItems.items[static_cast<size_t>(index)] = {static_cast<int32_t>(item.labelId),
                                                        item.text != nullptr ? text.data() : nullptr, item.selectable};
    }
    paint.items = paintItems.items.data();
    paint.itemCount = count;
    return paint;
}

void TPoppedRotaryRB::DrawInState(int32_t state)
{
    // The count has to be current before GetScreenRect, which derives the list's size from the
    // items.
    RefreshItemCount();
    WidgetRect rect{};
    if (GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    const PaintDescriptor paint = MakeListPaintDescriptor();
    const int32_t count = GetItemCount();
    if (listWindow_ != nullptr) {
        DrawPoppedRotaryList(paint, rect, GetPendingIndex(), topIndex_,
                             std::min<int32_t>(listWindow_->visibleRows, count), count, state);
    } else {
        DrawRotaryListAll(paint, rect, GetPendingIndex(), state);
    }
}

const char* TPoppedRotaryRB::GetItemText(int32_t index)
{
    const RadioButtonDescriptor* const descriptor = GetDescriptor();
    if (index < 0 || index >= descriptor->GetItemCount() || descriptor->items == nullptr) {
        return nullptr;
    }
    std::array<char, kWidgetTextBytes>& buffer = PoppedListTextBuffer();
    LocalTextToUtf8ByLanguage(descriptor->items[index].text, buffer.data(), buffer.size());
    return buffer.data();
}

// The text list is kept by pointer and read at each use, so it must outlive the view. It may be
// null, which leaves the list with no items.
TPoppedTextRotaryRB::TPoppedTextRotaryRB(RadioButtonDescriptor* descriptor, const ItemValueAccess* valueAccess,
                                         ListWindow* window, const TextListRecord* textList, TWindow* owner)
    : TPoppedRotaryRB(descriptor, valueAccess, window, owner), textList_(textList)
{
}

void TPoppedTextRotaryRB::Open(uint32_t argument)
{
    TPoppedRotaryRB::Open(argument);
}

void TPoppedTextRotaryRB::Draw()
{
    DrawInState(0);
}

void TPoppedTextRotaryRB::DrawFocused()
{
    DrawInState(3);
    savedTop_ = topIndex_;
}

void TPoppedTextRotaryRB::DrawSelected()
{
    DrawInState(2);
}

const char* TPoppedTextRotaryRB::GetValueText()
{
    // The callback's text is returned as it is, without the shared buffer.
    if (textList_ != nullptr && textList_->get != nullptr) {
        return textList_->get();
    }
    return TPoppedRotaryRB::GetValueText();
}

intptr_t TPoppedTextRotaryRB::GetSelectedItemText()
{
    return 0;
}

// Read through the pointer on every call, so a list that grows or shrinks is followed without a
// refresh.
int32_t TPoppedTextRotaryRB::GetItemCount()
{
    if (textList_ == nullptr || textList_->count == nullptr) {
        return 0;
    }
    return *textList_->count;
}

// Finds the selection by comparing texts, as no index is stored. A current text that is not in the
// list gives 0, not kRadioNoItem, and of equal texts the first wins: choosing the second one reads
// back as the first.
int32_t TPoppedTextRotaryRB::GetSelectedIndex()
{
    if (textList_ == nullptr || textList_->get == nullptr) {
        return TPoppedRotaryRB::GetSelectedIndex();
    }
    const char* const current = textList_->get();
    const int32_t count = GetItemCount();
    if (current == nullptr || textList_->texts == nullptr) {
        return 0;
    }
    for (int32_t index = 0; index < count; ++index) {
        const char* const text = textList_->texts[index];
        if (text != nullptr && std::strcmp(text, current) == 0) {
            return index;
        }
    }
    return 0;
}

int32_t TPoppedTextRotaryRB::SelectIndex(int32_t index)
{
    if (textList_ == nullptr || textList_->texts == nullptr || index < 0 || index >= GetItemCount()) {
        return 0;
    }
    // The text itself is stored, not its index. The setter path returns 0, the key path the result
    // of its request. The base SelectIndex is not called, so the window position is written here.
    const char* const text = textList_->texts[index];
    int32_t result = 0;
    if (textList_->set != nullptr) {
        textList_->set(text);
    } else {
        result = SetGramText(*GetGramRequest(), text);
    }
    WriteWindowTop();
    return result;
}

void TPoppedTextRotaryRB::DrawInState(int32_t state)
{
    WidgetRect rect{};
    if (GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    PaintDescriptor paint = MakePaintDescriptor(GetDescriptor()->common);
    paint.parts = GetDescriptor()->partCodes;
    paint.labelId = static_cast<int32_t>(GetRadioButtonLabel(*GetDescriptor()));
    DrawTextRotaryList(paint, rect, GetPendingIndex(), topIndex_, GetVisibleRows(), GetItemCount(),
                       textList_ != nullptr ? textList_->texts : nullptr, state);
}

// Zero makes GetScreenRect measure the text from GetItemText instead of a message.
uint32_t TPoppedTextRotaryRB::GetItemTextId(int32_t)
{
    return 0;
}

const char* TPoppedTextRotaryRB::GetItemText(int32_t index)
{
    // With a getter the entries come straight from the list and remain the list's own; without one
    // the descriptor's items are used.
    if (textList_ != nullptr && textList_->get != nullptr) {
        if (textList_->texts == nullptr || index < 0 || index >= GetItemCount()) {
            return nullptr;
        }
        return textList_->texts[index];
    }
    return TPoppedRotaryRB::GetItemText(index);
}

// Every entry can be chosen, so a step moves by exactly one. The index is not checked here;
// SelectIndex refuses one out of range.
int32_t TPoppedTextRotaryRB::IsItemSelectable(int32_t)
{
    return 1;
}
