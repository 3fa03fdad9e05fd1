/*
 * Feeds a caller's flat array of cells to the toolkit's list panel and keeps one index as the
 * current one. DrawCell turns a visible row and column into an array index, then gives that cell
 * its fill and rectangle before redrawing it. HitCell and GetCurrentCellCentre read the rectangles
 * back from the cells, so they rely on DrawCell having placed them. SetCells has to come before
 * SetCurrentIndex, which ignores every index while there are no rows.
 */
#include "screens/display/ListScroller.h"

CListScroller::CListScroller(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent)
    : cGTListPanel(id, x, y, width, height, parent)
{
}

void CListScroller::SetCells(cGTComponent* const* grid, int32_t rows, int32_t columns)
{
    grid_ = grid;
    // A null grid counts as 0 rows, and columns_ stays at least 1, which keeps the divisions by
    // columns_ defined.
    rows_ = grid != nullptr && rows > 0 ? rows : 0;
    columns_ = columns > 0 ? columns : 1;
    SetColumnCount(columns_);
    SetRowCount(rows_);
}

cGTComponent* CListScroller::CellAt(int32_t index) const
{
    return grid_ != nullptr && index >= 0 && index < rows_ * columns_ ? grid_[index] : nullptr;
}

int32_t CListScroller::GetLastVisibleIndex() const
{
    // The end row is capped at the row count: with 10 rows of 3, top row 8 and 4 visible rows, 12
    // becomes 10 and the last index is 29.
    const int32_t endRow = GetTopRow() + GetVisibleRowCount() < rows_ ? GetTopRow() + GetVisibleRowCount() : rows_;
    return endRow * columns_ - 1;
}

void CListScroller::SetCurrentIndex(int32_t n)
{
    if (n < 0 || n >= rows_ * columns_) {
        return;
    }
    current_ = n;
    const int32_t row = n / columns_;
    // With 3 columns, 4 visible rows and top row 0, index 14 lies in row 4, past last row 3, so
    // the top row becomes 1.
    const int32_t lastRow = GetTopRow() + GetVisibleRowCount() - 1;
    if (row < GetTopRow()) {
        SetTopRow(row);
    } else if (row > lastRow) {
        SetTopRow(row - GetVisibleRowCount() + 1);
    }
}

bool CListScroller::IsHighlighted(int32_t index) const
{
    // The starting value -1 must be caught here: in row mode -1 / 3 truncates to 0, so row 0 would
    // light up.
    if (current_ < 0) {
        return false;
    }
    return mode_ == kHighlightRow ? index / columns_ == current_ / columns_ : index == current_;
}

void CListScroller::DrawCell(int32_t i, int32_t j, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const int32_t index = (GetTopRow() + i) * columns_ + j;
    cGTComponent* cell = CellAt(index);
    if (cell == nullptr) {
        return;
    }
    const bool highlighted = IsHighlighted(index);
    cell->SetFillColourRef(highlighted ? highlight_ : normal_);
    // Cell mode hides every cell but the current one, so the others fail the visibility test
    // below. Row mode leaves visibility and frame alone.
    if (mode_ == kHighlightCell) {
        cell->SetVisible(highlighted ? 1 : 0);
        cell->SetFrameShown(highlighted ? 1 : 0);
        cell->SetFrameColourRef(highlight_);
    }
    cell->SetX(GetX() + left);
    cell->SetY(GetY() + top);
    // Right and bottom are inclusive: left 10 and right 59 give a width of 50.
    cell->SetWidth(right - left + 1);
    cell->SetHeight(bottom - top + 1);
    if (cell->IsVisible() == 1) {
        cell->Redraw();
    }
}

bool CListScroller::GetCurrentCellCentre(int32_t& x, int32_t& y) const
{
    const cGTComponent* cell = CellAt(current_);
    if (cell == nullptr) {
        return false;
    }
    x = cell->GetX() + cell->GetWidth() / 2;
    y = cell->GetY() + cell->GetHeight() / 2;
    return true;
}

int32_t CListScroller::HitCell(int32_t x, int32_t y, int32_t& centreX, int32_t& centreY) const
{
    for (int32_t index = GetFirstVisibleIndex(); index <= GetLastVisibleIndex(); ++index) {
        const cGTComponent* cell = CellAt(index);
        if (cell == nullptr) {
            continue;
        }
        const int32_t right = cell->GetX() + cell->GetWidth() - 1;
        const int32_t bottom = cell->GetY() + cell->GetHeight() - 1;
        // A cell at x 10 with width 50 is hit from 11 to 58; its edge columns 10 and 59 miss.
        if (x > cell->GetX() && x < right && y > cell->GetY() && y < bottom) {
            centreX = cell->GetX() + cell->GetWidth() / 2;
            centreY = cell->GetY() + cell->GetHeight() / 2;
            return index;
        }
    }
    return -1;
}

void CListScroller::Reset()
{
    // Index 0 is set even without rows; CellAt then returns null and GetCurrentCellCentre reports
    // false.
    current_ = 0;
    SetTopRow(0);
    SetVisible(0);
    if (GetVisibleRowCount() >= rows_) {
        SetAllRowsFit(1);
    }
}
