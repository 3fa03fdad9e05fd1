/*
 * Draws a set of keys from a table, tracks the current one and reports its code as the control's
 * value. The plain icon set ignores events; the key version steps through the table or, when its
 * layout has a grid, moves between grid cells. The current index and the grid cell describe the
 * same key, so steps, touches and index changes look up the cell again, while a grid move finds
 * the cell first and then the index.
 */
#include "widgets/input/KeyIcon.h"

#include "widgets/core/WidgetDisplay.h"
#include "widgets/input/KeyIconFaces.h"

#include <cstring>

namespace {

constexpr uint8_t kIconControlType = 39;
constexpr uint16_t kKeyIconHorizontal = 0x400; // value 1: towards the left
constexpr uint16_t kKeyIconVertical = 0x800;   // value -3: down
constexpr uint16_t kKeyIconNativeKey = 19;

} // namespace

TIcon::TIcon(const KeyItem* items, uint8_t count, uint32_t extra, TWindow* owner)
    : items_(items), count_(count), extra_(extra)
{
    SetOwner(owner);
}

int32_t TIcon::GetItemPosition(int32_t item, uint32_t* screenPoint)
{
    if (screenPoint == nullptr || item < 0 || item >= count_) {
        return 0;
    }
    const KeyItem& key = items_[item];
    // SetRect moves item 0 alone; the other items keep their table positions.
    const bool moved = item == 0 && firstMoved_;
    const uint32_t local = PackPoint(moved ? firstX_ : key.x, moved ? firstY_ : key.y);
    *screenPoint = local;
    if (TWindow* const owner = GetOwner(); owner != nullptr) {
        owner->ToScreenPoint(local, screenPoint);
    }
    return 1;
}

void TIcon::SetCurrentIndex(int32_t index)
{
    // The index is stored in one byte without a range check; QueryValue returns 0 for one past the
    // last item.
    current_ = static_cast<uint8_t>(index);
}

int32_t TIcon::GetCurrentIndex()
{
    return current_;
}

uint32_t TIcon::HandleEvent(const UiEvent&)
{
    return 1;
}

void TIcon::PaintItem(int32_t item, int32_t state)
{
    uint32_t point = 0;
    if (GetItemPosition(item, &point) == 0) {
        return;
    }
    const KeyIconRecord record{items_[item].code};
    int32_t x = PointX(point);
    PaintKeyIcon(&record, &x, PointY(point), state);
}

void TIcon::Draw()
{
    for (int32_t i = 0; i < count_; ++i) {
        PaintItem(i, 0);
    }
}

void TIcon::ShowSelected()
{
    for (int32_t i = 0; i < count_; ++i) {
        PaintItem(i, 1);
    }
}

uint8_t TIcon::GetControlType()
{
    return kIconControlType;
}

int32_t TIcon::QueryValue()
{
    return current_ < count_ ? items_[current_].code : 0;
}

void TIcon::SetRect(uint32_t topLeft, uint32_t)
{
    firstX_ = PointX(topLeft);
    firstY_ = PointY(topLeft);
    firstMoved_ = true;
}

// The layout is kept by pointer and read on later events, so it must outlive the control. The
// index is set first because the grid lookup starts from it.
TKeyIcon::TKeyIcon(const KeyItem* items, const KeyLayout* layout, TWindow* owner)
    : TIcon(items, layout->keyCount, layout->extra, owner), layout_(layout)
{
    current_ = layout->initialIndex;
    SyncGridPosition();
}

int32_t TKeyIcon::GetLocalRect(WidgetRect* first, WidgetRect*)
{
    if (first != nullptr) {
        *first = {0, 0, 100, 100};
    }
    return 1;
}

void TKeyIcon::Draw()
{
    for (int32_t i = 0; i < count_; ++i) {
        DrawKey(i);
    }
}

void TKeyIcon::DrawFocused()
{
    // The current key is painted twice, the selected form over the plain one.
    Draw();
    DrawCurrentKey();
}

void TKeyIcon::DrawKey(int32_t index)
{
    PaintItem(index, 0);
}

void TKeyIcon::DrawCurrentKey()
{
    PaintItem(current_, 1);
}

uint32_t TKeyIcon::GetKeyMask()
{
    return 0;
}

uint32_t TKeyIcon::HandleEvent(const UiEvent& event)
{
    const bool grid = layout_->grid != nullptr;
    switch (event.code) {
    // The rotary value is a signed number of keys.
    case kUiEventRotary: StepKey(event.value); break;
    case kKeyIconHorizontal:
        if (grid) {
            MoveInGrid(event);
        } else {
            StepKey(event.value == 1 ? -1 : 1);
        }
        break;
    case kKeyIconVertical:
        if (grid) {
            MoveInGrid(event);
        } else {
            StepKey(event.value == -3 ? 1 : -1);
        }
        break;
    default: break;
    }
    return 1;
}

uint16_t TKeyIcon::GridCode(int32_t row, int32_t column) const
{
    // Cells are stored row after row: with 10 columns, row 2 and column 3 are cell 23.
    return layout_->grid[row * layout_->columns + column];
}

void TKeyIcon::MoveInGrid(const UiEvent& event)
{
    const int32_t rows = layout_->rows;
    const int32_t columns = layout_->columns;
    // A cell outside the grid has no code to start from, so the move is dropped before the grid is
    // read.
    if (layout_->grid == nullptr || rows <= 0 || columns <= 0 || row_ < 0 || row_ >= rows || column_ < 0 ||
        column_ >= columns) {
        return;
    }
    const uint16_t d = GridCode(row_, column_);
    if (d == 0xFFFF) {
        return;
    }
    const bool horizontal = event.code == kKeyIconHorizontal;
    const int32_t size = horizontal ? columns : rows;
    int32_t step = horizontal ? (event.value == 1 ? -1 : 1) : (event.value == -3 ? 1 : -1);
    // Both searches end after one round through the row or column; nothing
    // found keeps the current key.
    int32_t r = row_;
    int32_t c = column_;
    uint16_t found = 0;
    // Skips empty cells (0) and cells with the current code, so a key that spans several cells is
    // left in one move. In a row of 7, 7, 0, 9, a step to the right from column 0 passes columns 1
    // and 2 and stops at 9.
    for (int32_t n = 0; n <= size && found == 0; ++n) {
        if (horizontal) {
            // Adding the column count keeps the operand from going negative: from column 0 of 4, a
            // step of -1 gives 3.
            c = (c + step + columns) % columns;
        } else {
            r = (r + step + rows) % rows;
        }
        const uint16_t code = GridCode(r, c);
        if (code != 0 && code != d) {
            found = code;
        }
    }
    if (found == 0) {
        return;
    }
    row_ = static_cast<int16_t>(r);
    column_ = static_cast<int16_t>(c);
    // A code in the grid without a matching item selects item 0.
    current_ = 0;
    for (int32_t i = 0; i < count_; ++i) {
        if (items_[i].code == found) {
            current_ = static_cast<uint8_t>(i);
            break;
        }
    }
}

// Finds the first item in table order whose area, edges included, holds the point, and makes it
// current as a side effect. The area depends on the item's state, since the size is asked for the
// selected form if the item is current.
TView* TKeyIcon::HitTest(int32_t x, int32_t y, HitResult* result)
{
    WidgetRect screen{};
    if (GetScreenRect(&screen, nullptr) == 0) {
        return nullptr;
    }
    for (int32_t i = 0; i < count_; ++i) {
        const KeyItem& key = items_[i];
        const int32_t left = screen.left + key.x;
        const int32_t top = screen.top + key.y;
        int32_t width = 0;
        int32_t height = 0;
        GetKeyIconSize(key.code, i == current_ ? 1 : 0, &width, &height);
        if (x < left || x > left + width || y < top || y > top + height) {
            continue;
        }
        // In region "HE" a touch on this key ends the search with no hit, so the current key
        // stays.
        if (key.code == kKeyIconNativeKey && std::strcmp(GetWidgetRegionCode(), "HE") == 0) {
            return nullptr;
        }
        SetCurrentIndex(i);
        if (result != nullptr) {
            result->action = kHitItemSelected;
        }
        return this;
    }
    return nullptr;
}

void TKeyIcon::SetCurrentIndex(int32_t index)
{
    current_ = static_cast<uint8_t>(index);
    SyncGridPosition();
}

int32_t TKeyIcon::ClearContent()
{
    current_ = layout_->initialIndex;
    return 1;
}

void TKeyIcon::StepKey(int32_t delta)
{
    if (count_ <= 1) {
        return;
    }
    // An overshoot lands on the opposite end, whatever its size: with 10 keys, a step of 5 from
    // key 8 gives key 0, and -3 from key 1 gives key 9.
    int32_t next = current_ + delta;
    if (next < 0) {
        next = count_ - 1;
    } else if (next >= count_) {
        next = 0;
    }
    current_ = static_cast<uint8_t>(next);
    SyncGridPosition();
}

// Looks up the cell of the current key by its code. The break leaves the column loop only, so a
// key in several rows gets its first column in the last of them; a key missing from the grid
// leaves the cell unchanged.
void TKeyIcon::SyncGridPosition()
{
    if (layout_->grid == nullptr || current_ >= count_) {
        return;
    }
    const uint16_t code = items_[current_].code;
    for (int32_t r = 0; r < layout_->rows; ++r) {
        for (int32_t c = 0; c < layout_->columns; ++c) {
            if (GridCode(r, c) == code) {
                row_ = static_cast<int16_t>(r);
                column_ = static_cast<int16_t>(c);
                break;
            }
        }
    }
}

int32_t TKeyIconJp::QueryValue()
{
    return TKeyIcon::QueryValue();
}
