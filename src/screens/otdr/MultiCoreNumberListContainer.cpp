/*
 * Draws a scrollable grid of numbered positions and maps touches back to cells. Everything is
 * worked out on demand from four numbers set by the owner (start, count, tape type, current) and
 * the top row, so a changed value needs a Layout to bring the current cell into view and a Redraw
 * to show it. Cell indexes run from 0 over the whole list; drawing and hit testing convert them to
 * or from the visible window through the top row.
 */
#include "screens/otdr/MultiCoreNumberListContainer.h"

#include "screens/display/ColourScheme.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int32_t kNumberCellHeight = 60;
constexpr int32_t kNumberCellFillEntry = 6;
constexpr int32_t kNumberCellTextEntry = 0;
constexpr int32_t kNumberCurrentEntry = 17;

} // namespace

CMultiCoreNumberListContainer::CMultiCoreNumberListContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                             int32_t height, LabelSet* /*labels*/,
                                                             ColourScheme* scheme, cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), scheme_(scheme)
{
}

int32_t CMultiCoreNumberListContainer::GetCellCount() const
{
    // Tapes multiply the count by their cores: 24 with tape type 3 gives 24 * 4 = 96 cells. The
    // clamp turns a negative count into an empty grid.
    return std::clamp(count_ * (tapeType_ > 0 ? tapeType_ + 1 : 1), 0, kMaxCells);
}

int32_t CMultiCoreNumberListContainer::VisibleRows() const
{
    return std::max(GetHeight() / kNumberCellHeight, 1);
}

int32_t CMultiCoreNumberListContainer::RowCount() const
{
    // Rounds up so that a partly filled last row counts: 96 cells need 10 rows.
    return (GetCellCount() + kColumns - 1) / kColumns;
}

void CMultiCoreNumberListContainer::Layout()
{
    BringCurrentIntoView();
}

int32_t CMultiCoreNumberListContainer::HitTest(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= GetWidth() || y >= VisibleRows() * kNumberCellHeight) {
        return -1;
    }
    // The result includes the scrolled rows. With width 600, point (125, 70) is row 1, column 2,
    // so cell 12, or 42 when the top row is 3. Places past the last cell give -1.
    const int32_t cell = (y / kNumberCellHeight) * kColumns + x * kColumns / std::max(GetWidth(), 1);
    return topRow_.load() * kColumns + cell < GetCellCount() ? cell : -1;
}

void CMultiCoreNumberListContainer::ScrollRow(int32_t direction)
{
    const int32_t last = std::max(RowCount() - VisibleRows(), 0);
    topRow_.store(std::clamp(topRow_.load() - direction, 0, last));
}

void CMultiCoreNumberListContainer::BringCurrentIntoView()
{
    // The current position counts cells, not fibres, so with tapes it advances once per core. A
    // position before the start number is treated as row 0, and the grid moves only as far as
    // needed to show the row.
    const int32_t row = std::max(current_ - start_, 0) / kColumns;
    const int32_t top = topRow_.load();
    if (row < top) {
        topRow_.store(row);
    } else if (row >= top + VisibleRows()) {
        topRow_.store(row - VisibleRows() + 1);
    }
}

void CMultiCoreNumberListContainer::FormatCellLabel(int32_t cell, char* buffer, size_t size) const
{
    if (tapeType_ > 0) {
        // With start 12 and tape type 1, cell 3 becomes "13b": 3 / 2 adds one to the number and 3
        // % 2 picks the second letter.
        std::snprintf(buffer, size, "%d%c", start_ + cell / (tapeType_ + 1),
                      static_cast<char>('a' + cell % (tapeType_ + 1)));
    } else {
        std::snprintf(buffer, size, "%d", start_ + cell);
    }
}

void CMultiCoreNumberListContainer::DrawCell(int32_t cell, bool current)
{
    const int32_t visible = cell - topRow_.load() * kColumns;
    if (visible < 0 || visible >= VisibleRows() * kColumns) {
        return;
    }
    const int32_t width = GetWidth() / kColumns;
    const int32_t x = (visible % kColumns) * width;
    const int32_t y = (visible / kColumns) * kNumberCellHeight;
    const auto word = [this](int32_t entry) { return scheme_ != nullptr ? scheme_->GetWord(entry) : kGtColourNone; };
    FillRectIn(x + 1, y + 1, width - 2, kNumberCellHeight - 2,
               word(current ? kNumberCurrentEntry : kNumberCellFillEntry), 0);
    char text[16];
    FormatCellLabel(cell, text, sizeof text);
    DrawTextIn(x + width / 2, y + kNumberCellHeight / 2, text, 1, 1, word(kNumberCellTextEntry), kGtColourNone, 0);
}

void CMultiCoreNumberListContainer::MarkCurrent()
{
    // Paints this one cell; a cell marked earlier keeps its marked fill until a Redraw.
    DrawCell(current_ - start_, true);
}

void CMultiCoreNumberListContainer::Redraw()
{
    if (IsVisible() != 1) {
        return;
    }
    cGTContainer::Redraw();
    const int32_t first = topRow_.load() * kColumns;
    const int32_t last = std::min(first + VisibleRows() * kColumns, GetCellCount());
    for (int32_t cell = first; cell < last; ++cell) {
        DrawCell(cell, cell == current_ - start_);
    }
}
