/*
 * Draws a scrolling table from arrays that the caller owns. The setters store pointers and
 * settings without drawing; Redraw then works out the row height and column widths and paints in
 * layers: background, selection bar, cells, header and column lines, row lines, scroll bar and
 * frame. Row numbers in the setters and the colour table count from the start of the whole list,
 * while DrawCell takes a visible row and adds the top row. Colour overrides sit in a
 * caller-supplied table that is searched linearly for each cell.
 */
#include "gfx/toolkit/GTListPanel.h"

#include "gfx/toolkit/GTGraph.h"

#include <algorithm>

cGTListPanel::cGTListPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent)
    : cGTComponent(id, x, y, width, height, parent)
{
    SetFrameShown(1);
    SetFrameColour(kGtColourDarkGrey);
    SetFillColour(kGtColourWhite);
}

cGTListPanel* cGTListPanel::SetVisibleRowCount(int32_t rows)
{
    // Row heights divide by this count: at least one row.
    visibleRows_ = std::max(rows, 1);
    return this;
}

cGTListPanel* cGTListPanel::SetColumnCount(int32_t columns)
{
    // Equal column widths divide by this count, so it must not fall below one.
    columns_ = std::max(columns, 1);
    return this;
}

cGTListPanel* cGTListPanel::SetRowCount(int32_t rows)
{
    rowCount_ = std::max(rows, 0);
    return this;
}

cGTListPanel* cGTListPanel::SetCellTexts(const char* const* const* texts, int32_t rows, int32_t tableColumns)
{
    // Only the pointer is kept, so the table must outlive its use here and hold at least the given
    // number of rows, each with an entry for every drawn column or a null row pointer.
    cellTexts_ = texts;
    rowCount_ = std::max(rows, 0);
    tableColumns_ = tableColumns;
    return this;
}

cGTListPanel* cGTListPanel::SetCellMessageIds(const int32_t* const* ids)
{
    cellMessageIds_ = ids;
    return this;
}

cGTListPanel* cGTListPanel::SetSelectionShown(int32_t shown)
{
    selectionShown_ = shown;
    return this;
}

cGTListPanel* cGTListPanel::SetSelectedRow(int32_t row)
{
    // Stored unclamped, as an index into the whole list; Redraw limits only the position of the
    // bar.
    selectedRow_ = row;
    return this;
}

cGTListPanel* cGTListPanel::SetTopRow(int32_t row)
{
    // There is no upper limit here: a top row past the end makes Redraw draw no cells.
    topRow_ = std::max(row, 0);
    return this;
}

cGTListPanel* cGTListPanel::SetHeaderTexts(const char* const* texts)
{
    headerTexts_ = texts;
    return this;
}

cGTListPanel* cGTListPanel::SetColumnWeights(const int32_t* weights)
{
    columnWeights_ = weights;
    return this;
}

cGTListPanel* cGTListPanel::SetColumnAlignments(const int32_t* alignments)
{
    columnAlignments_ = alignments;
    return this;
}

cGTListPanel* cGTListPanel::SetRowLinesShown(int32_t shown)
{
    rowLinesShown_ = shown;
    return this;
}

cGTListPanel* cGTListPanel::SetColumnLinesShown(int32_t shown)
{
    columnLinesShown_ = shown;
    return this;
}

cGTListPanel* cGTListPanel::SetHeaderShown(int32_t shown)
{
    headerShown_ = shown;
    return this;
}

cGTListPanel* cGTListPanel::SetScrollBarEnabled(int32_t enabled)
{
    scrollBarEnabled_ = enabled;
    return this;
}

cGTListPanel* cGTListPanel::SetAllRowsFit(int32_t autoHide)
{
    scrollBarAutoHide_ = autoHide;
    return this;
}

cGTListPanel* cGTListPanel::SetLineColour(uint32_t colour)
{
    lineColour_ = colour;
    return this;
}

void cGTListPanel::SetCellColourTable(GtCellColour* records, int32_t capacity)
{
    cellColours_ = records;
    cellColourCapacity_ = records != nullptr ? std::max(capacity, 0) : 0;
    for (int32_t k = 0; k < cellColourCapacity_; ++k) {
        cellColours_[k].textColourSet = 0;
        cellColours_[k].fillColourSet = 0;
    }
}

void cGTListPanel::ClearCells()
{
    for (int32_t k = 0; k < cellColourCapacity_; ++k) {
        cellColours_[k] = GtCellColour{0, 0, kGtColourNone, kGtColourNone, 0, 0};
    }
    cellColourCount_ = 0;
}

const GtCellColour* cGTListPanel::FindCellColour(int32_t row, int32_t column) const
{
    // The count is not changed when another table is attached, so the smaller of count and
    // capacity keeps the search inside the current table.
    const int32_t used = std::min(cellColourCount_, cellColourCapacity_);
    for (int32_t k = 0; k < used; ++k) {
        if (cellColours_[k].row == row && cellColours_[k].column == column) {
            return &cellColours_[k];
        }
    }
    return nullptr;
}

int32_t cGTListPanel::SetCellFillColour(int32_t row, int32_t column, uint32_t colour)
{
    constexpr int32_t kRefused = 0xFFFF;
    if (cellColours_ == nullptr || cellColourCapacity_ == 0) {
        return kRefused;
    }
    // An existing record is updated in place, which keeps one record per cell and still works when
    // the table is full. With capacity 2, a third distinct cell is refused, but recolouring either
    // of the first two succeeds.
    if (const GtCellColour* found = FindCellColour(row, column); found != nullptr) {
        // The search returns a const pointer; its distance from the table start gives the index
        // for writable access.
        GtCellColour& record = cellColours_[found - cellColours_];
        record.fillColour = colour;
        record.fillColourSet = 1;
        return 0;
    }
    if (cellColourCount_ >= cellColourCapacity_) {
        return kRefused;
    }
    GtCellColour& record = cellColours_[cellColourCount_++];
    record.row = row;
    record.column = column;
    record.fillColour = colour;
    record.fillColourSet = 1;
    return 0;
}

bool cGTListPanel::IsSelectedRow(int32_t row) const
{
    return selectionShown_ != 0 && row == selectedRow_;
}

uint32_t cGTListPanel::GetCellTextColour(int32_t row, int32_t column) const
{
    if (IsSelectedRow(row)) {
        return selectedTextColour_;
    }
    const GtCellColour* record = FindCellColour(row, column);
    return record != nullptr && record->textColourSet != 0 ? record->textColour : textColour_;
}

uint32_t cGTListPanel::GetCellFillColour(int32_t row, int32_t column) const
{
    if (IsSelectedRow(row)) {
        // The selected row gets no fill of its own, since cells are painted after the selection
        // bar and an override would cover it.
        return kGtColourNone;
    }
    const GtCellColour* record = FindCellColour(row, column);
    return record != nullptr && record->fillColourSet != 0 ? record->fillColour : kGtColourNone;
}

bool cGTListPanel::ScrollBarShown() const
{
    // With auto-hide off, an enabled bar is shown even when all rows fit.
    return scrollBarEnabled_ != 0 && (visibleRows_ < rowCount_ || scrollBarAutoHide_ == 0);
}

int32_t cGTListPanel::ColumnWeightSum() const
{
    if (columnWeights_ == nullptr) {
        return 0;
    }
    int32_t sum = 0;
    for (int32_t j = 0; j < columns_; ++j) {
        // Negative weights count as zero, just as in Redraw's column widths, so the sum agrees
        // with the widths drawn.
        sum += std::max(columnWeights_[j], 0);
    }
    return sum;
}

void cGTListPanel::Redraw()
{
    DrawBackground();

    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    const bool scrollBar = ScrollBarShown();
    const int32_t usable = scrollBar ? width - kScrollBarWidth : width;
    const bool header = headerTexts_ != nullptr && headerShown_ != 0;
    const int32_t hh = header ? kHeaderHeight : 0;
    const int32_t lh = height - hh;
    // Whole pixels only: 100 pixels for 6 rows give 16 each, and the 4 left over stay empty below
    // the last row.
    const int32_t g = lh / visibleRows_;
    // A weight sum of 0 falls back to equal widths.
    const int32_t weightSum = ColumnWeightSum();
    const bool weighted = weightSum > 0;
    // Pixels per weight unit, or per column without weights. A width of 217 less the 17-pixel
    // scroll bar leaves 200; weights 1 and 3 then give 50 pixels per unit, so 50 and 150.
    const double m = weighted ? static_cast<double>(usable) / weightSum : static_cast<double>(usable) / columns_;
    auto columnWidth = [&](int32_t j) { return RoundByTenths(std::max(columnWeights_[j], 0) * m); };

    if (selectionShown_ != 0) {
        // The bar stays within the visible rows: with top row 10 and 5 rows visible, selected row
        // 12 gives position 2, while row 3 is held at 0 and row 30 at 4.
        const int32_t t = std::clamp(selectedRow_ - topRow_, 0, visibleRows_ - 1);
        FillRectIn(0, hh + g * t, usable - 1, g - 1, selectionColour_, 0);
    }

    for (int32_t i = 0; i < visibleRows_ && topRow_ + i < rowCount_; ++i) {
        const int32_t top = hh + i * g;
        int32_t left = 0;
        for (int32_t j = 0; j < columns_; ++j) {
            if (weighted) {
                const int32_t w = columnWidth(j);
                DrawCell(i, j, left, top, left + w - 1, top + g - 1);
                left += w;
            } else {
                // Both borders are rounded from multiples of the exact width, so rounding errors
                // do not add up across columns and each cell ends one pixel before the next
                // begins. Weighted columns instead add up their rounded widths.
                DrawCell(i, j, RoundByTenths(j * m), top, RoundByTenths((j + 1) * m) - 1, top + g - 1);
            }
        }
    }

    int32_t edge = 0;
    for (int32_t j = 0; j < columns_; ++j) {
        int32_t b = 0;
        int32_t c = 0;
        int32_t middle = 0;
        if (weighted) {
            b = edge;
            c = columnWidth(j);
            middle = (b + b + c) / 2;
            edge += c;
        } else {
            b = RoundByTenths(j * m);
            const int32_t d = RoundByTenths((j + 1) * m);
            c = d - b + 1;
            middle = static_cast<int32_t>((j * m + (j + 1) * m) / 2);
            edge = d;
        }
        if (header) {
            FillRectIn(b, 0, c, kHeaderHeight, headerFillColour_, 4);
            DrawRectIn(b, 0, c, kHeaderHeight, lineColour_, 0, 0);
            DrawTextIn(middle, kHeaderHeight / 2, headerTexts_[j], 1, 1, headerTextColour_, kGtColourNone, 0);
        }
        if (columnLinesShown_ != 0) {
            DrawLineIn(b, 0, b, height, lineColour_, kGtSolidStyle, kGtSolidPattern, 0);
        }
    }
    // Continues the header fill from the last column's right border, which also covers the corner
    // above the scroll bar.
    if (header && edge < width - 1) {
        FillRectIn(edge, 0, width - 1 - edge, kHeaderHeight - 1, headerFillColour_, 0);
    }

    if (rowLinesShown_ != 0) {
        for (int32_t i = 0; i < visibleRows_; ++i) {
            DrawLineIn(0, hh + i * g, usable, hh + i * g, lineColour_, kGtSolidStyle, kGtSolidPattern, 0);
        }
    }

    if (scrollBar) {
        FillRectIn(usable, hh, kScrollBarWidth - 1, lh - 1, kGtColourWhite, 0);
        DrawArrowButton(usable, hh, 0);
        DrawArrowButton(usable, height - kScrollBarWidth, 1);
        if (visibleRows_ < rowCount_) {
            // More rows than are visible means at least two, so the division is sound. With 200
            // pixels below the header, the track is 166; 83 rows give 2 pixels per row, so 10
            // visible rows make a thumb of 18, and top row 5 puts it at 10 + 20 + 17 + 1 = 48. The
            // minimum of 3 keeps the thumb visible in long lists.
            const double k = static_cast<double>(lh - 2 * kScrollBarWidth) / rowCount_;
            const int32_t thumbHeight = std::max(static_cast<int32_t>(k * visibleRows_ - 2), 3);
            const int32_t thumbTop = static_cast<int32_t>(k * topRow_ + hh + kScrollBarWidth) + 1;
            FillRectIn(usable + 1, thumbTop, kScrollBarWidth - 2, thumbHeight, kGtColourGrey, 4);
        }
    }

    // Drawn last so that cells, lines and scroll bar do not paint over the frame.
    DrawFrame();
}

void cGTListPanel::DrawCell(int32_t i, int32_t j, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const int32_t align = columnAlignments_ != nullptr ? columnAlignments_[j] : 1;
    const int32_t row = topRow_ + i;
    // The box includes its right and bottom edges, hence the + 1 in width and height.
    FillRectIn(left, top, right - left + 1, bottom - top + 1, GetCellFillColour(row, j), 0);

    int32_t x = left + (right - left + 1) / 2;
    if (align == 0) {
        x = left;
    } else if (align == 2) {
        x = right;
    }
    const int32_t y = top + (bottom - top + 1) / 2;

    const char* text = nullptr;
    if (cellTexts_ != nullptr) {
        // Once a text table is set it alone decides: a null row leaves the cell without text and
        // does not fall back to the message ids.
        text = cellTexts_[row] != nullptr ? cellTexts_[row][j] : nullptr;
    } else if (cellMessageIds_ != nullptr && cellMessageIds_[row] != nullptr) {
        // Emptied first so that a lookup that writes nothing cannot show the previous cell's text.
        // The buffer is shared by all cells, so its text has to be drawn before the next lookup.
        textBuffer_[0] = '\0';
        GetMessageTextById(cellMessageIds_[row][j], textBuffer_, kTextBufferSize);
        textBuffer_[kTextBufferSize - 1] = '\0';
        text = textBuffer_;
    }
    if (text != nullptr) {
        DrawTextIn(x, y, text, align, 1, GetCellTextColour(row, j), kGtColourNone, 0);
    }
}

void cGTListPanel::DrawArrowButton(int32_t x, int32_t y, int32_t direction)
{
    FillRectIn(x, y, kScrollBarWidth, kScrollBarWidth, kGtColourLightGrey, 0);
    DrawRectIn(x + 1, y + 1, kScrollBarWidth - 2, kScrollBarWidth - 2, kGtColourGrey, 0, 0);
    if (direction != 0 && direction != 1) {
        return;
    }
    // Nine horizontal lines build the triangle from its tip. The half width i / 2 grows at every
    // second line, from the single column x + 8 to x + 4 through x + 12; direction 0 runs down
    // from y + 4, direction 1 up from y + 12.
    for (int32_t i = 0; i <= 8; ++i) {
        const int32_t row = direction == 0 ? y + 4 + i : y + 12 - i;
        DrawLineIn(x + 8 - i / 2, row, x + 8 + i / 2, row, kGtColourBlack, kGtSolidStyle, kGtSolidPattern, 0);
    }
}
