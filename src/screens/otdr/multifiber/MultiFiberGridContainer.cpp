#include "screens/otdr/multifiber/MultiFiberGridContainer.h"

#include "screens/display/ColourScheme.h"

#include <algorithm>
#include <cstdio>

namespace {

// Columns 8 and 9 continue the letters: the grid can have 10 columns.
constexpr const char* kMultiFiberCoreLetters[CMultiFiberGridContainer::kColumns] = {"a", "b", "c", "d", "e",
                                                                                    "f", "g", "h", "i", "j"};

} // namespace

CMultiFiberGridContainer::CMultiFiberGridContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                                   ColourScheme* scheme, cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), scheme_(scheme)
{
}

CMultiFiberGridContainer::~CMultiFiberGridContainer()
{
    RemoveChild(kScrollerId);
}

void CMultiFiberGridContainer::Build(int32_t columnSetting)
{
    if (scroller_ != nullptr) {
        return;
    }
    scroller_ = std::make_unique<CListScroller>(kScrollerId, 0, 0, GetWidth(), GetHeight(), this);
    scroller_->SetHighlightMode(CListScroller::kHighlightRow);
    for (int32_t n = 0; n < kCells; ++n) {
        // Placed by the scroller; not child slots of the grid (it has 50).
        cells_[static_cast<size_t>(n)] = std::make_unique<CMultiFiberListCellContainer>(n, 0, 0, 40, 20, nullptr);
        cells_[static_cast<size_t>(n)]->SetParent(this);
        char text[CMultiFiberListCellContainer::kTextSize];
        std::snprintf(text, sizeof text, "%d", n);
        cells_[static_cast<size_t>(n)]->SetNumberText(text);
        grid_[static_cast<size_t>(n)] = cells_[static_cast<size_t>(n)].get();
    }
    columns_ = columnSetting == 8 ? 8 : kColumns;
    rows_ = kRows;
    scroller_->SetCells(grid_.data(), rows_, columns_);
}

void CMultiFiberGridContainer::RefreshColours(bool arrowPressed)
{
    const auto word = [this](SchemeEntry entry) {
        return scheme_ != nullptr ? scheme_->GetWord(entry) : kGtColourNone;
    };
    SetFillColour(word(SchemeEntry::LabelFill));
    SetFrameColour(word(SchemeEntry::ValueOutline));
    if (scroller_ == nullptr) {
        return;
    }
    if (scheme_ != nullptr) {
        scroller_->SetNormalFillRef(scheme_->GetColourRef(SchemeEntry::LabelFill));
        scroller_->SetHighlightFillRef(scheme_->GetColourRef(SchemeEntry::LabelFill));
    }
    scroller_->SetLineColour(arrowPressed ? kGtColourNone : word(SchemeEntry::FocusHighlight));
    for (const auto& cell : cells_) {
        cell->ApplyColours(scheme_);
    }
}

void CMultiFiberGridContainer::SetLayout(int32_t rows, int32_t visibleRows, int32_t columns)
{
    if (scroller_ == nullptr) {
        return;
    }
    columns = std::clamp(columns, 1, kColumns);
    rows = std::clamp(rows, 0, kRows);
    const bool moved = rows != rows_ || columns != columns_;
    rows_ = rows;
    columns_ = columns;
    visibleRows_ = std::clamp(visibleRows, 0, rows);
    scroller_->SetCells(grid_.data(), rows_, columns_);
    scroller_->SetVisibleRowCount(visibleRows_);
    if (moved) {
        scroller_->SetTopRow(0);
    }
}

bool CMultiFiberGridContainer::SelectIndex(int32_t index, bool scroll)
{
    if (scroller_ == nullptr) {
        return false;
    }
    const int32_t top = scroller_->GetTopRow();
    scroller_->SetCurrentIndex(index);
    if (!scroll) {
        scroller_->SetTopRow(top);
    }
    return scroller_->GetTopRow() != top;
}

int32_t CMultiFiberGridContainer::GetCurrentIndex() const
{
    return scroller_ != nullptr ? scroller_->GetCurrentIndex() : -1;
}

int32_t CMultiFiberGridContainer::GetTopRow() const
{
    return scroller_ != nullptr ? scroller_->GetTopRow() : 0;
}

const char* CMultiFiberGridContainer::CoreLetter(int32_t column)
{
    return column >= 0 && column < kColumns ? kMultiFiberCoreLetters[column] : "";
}

int32_t CMultiFiberGridContainer::NextFiberNumber(int32_t number)
{
    return number >= kLastFiberNumber ? 1 : number + 1;
}

int32_t CMultiFiberGridContainer::WrapFiberNumber(int32_t number)
{
    return number >= 1 ? (number - 1) % kLastFiberNumber + 1 : 1;
}

CMultiFiberListCellContainer* CMultiFiberGridContainer::GetCell(int32_t index) const
{
    return index >= 0 && index < kCells ? cells_[static_cast<size_t>(index)].get() : nullptr;
}

void CMultiFiberGridContainer::FillVisibleCells(int32_t first, bool cores, const CellFiller& filler)
{
    if (scroller_ == nullptr) {
        return;
    }
    const int32_t top = scroller_->GetTopRow();
    const int32_t end = std::min(top + visibleRows_, rows_);
    const int32_t current = scroller_->GetCurrentIndex();
    int32_t number = WrapFiberNumber(first + top * (cores ? 1 : columns_));
    for (int32_t row = top; row < end; ++row) {
        for (int32_t column = 0; column < columns_; ++column) {
            const int32_t index = row * columns_ + column;
            CMultiFiberListCellContainer& cell = *cells_[static_cast<size_t>(index)];
            char text[CMultiFiberListCellContainer::kTextSize];
            if (cores) {
                std::snprintf(text, sizeof text, "%d%s", number, CoreLetter(column));
                filler(cell, number, column);
            } else {
                std::snprintf(text, sizeof text, "%d", number);
                filler(cell, number, 0);
                number = NextFiberNumber(number);
            }
            cell.SetNumberText(text);
            cell.SetSelected(index == current ? 1 : 0);
            cell.SetChosen(index == current);
        }
        if (cores) {
            number = NextFiberNumber(number);
        }
    }
}

void CMultiFiberGridContainer::DrawGrid()
{
    DrawBackground();
    DrawFrame();
    if (scroller_ != nullptr) {
        scroller_->Redraw();
    }
}

int32_t CMultiFiberGridContainer::CellAtPoint(int32_t x, int32_t y, int32_t& cellX, int32_t& cellY) const
{
    return scroller_ != nullptr ? scroller_->HitCell(x, y, cellX, cellY) : -1;
}

bool CMultiFiberGridContainer::GetCurrentCellPosition(int32_t& x, int32_t& y) const
{
    if (scroller_ == nullptr || !scroller_->GetCurrentCellCentre(x, y)) {
        return false;
    }
    x += GetAbsoluteX();
    y += GetAbsoluteY();
    return true;
}

void CMultiFiberGridContainer::ScrollOneRow(int32_t direction)
{
    if (scroller_ == nullptr) {
        return;
    }
    const int32_t last = std::max(rows_ - visibleRows_, 0);
    const int32_t top = scroller_->GetTopRow() + (direction == -1 ? 1 : -1);
    scroller_->SetTopRow(std::clamp(top, 0, last));
}
