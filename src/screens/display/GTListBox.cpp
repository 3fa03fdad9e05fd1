/*
 * Draws a table with a header band, a window of buffered rows and a scroll bar, from texts and
 * layout values that the setters store. The setters only check and store; nothing appears until
 * Redraw paints the box from back to front. Rows are addressed by item number, which is turned
 * into a buffer slot by subtracting the scroll position, so scrolling changes which item a slot
 * stands for. Several checks depend on values set earlier: the row count comes before the row
 * height, and the item total before the scroll position.
 */
#include "screens/display/GTListBox.h"

#include "gfx/toolkit/GTLabel.h"
#include "screens/display/DisplayManager.h"

#include <cstring>

namespace {

// The header fill's own word until a scheme word is set.
constexpr uint32_t kListBoxHeaderFillWord = kGtColourGreen;
constexpr uint32_t kListBoxSeparatorColour = kGtColourDarkGrey;
constexpr uint32_t kListBoxKnobOutline = 0x10011;
constexpr int32_t kListBoxGrooveWidth = 6;
constexpr int32_t kListBoxGrooveOffset = 25;
// For a box of width W the groove covers W - 25 to W - 19 and the knob W - 32 to W - 12, so both
// are centred on W - 22. Change offsets and widths together.
constexpr int32_t kListBoxKnobOffset = 32;
constexpr int32_t kListBoxKnobWidth = 20;
constexpr int32_t kListBoxKnobHeight = 10;
constexpr int32_t kListBoxNoteIndent = 40;
constexpr int32_t kListBoxRightMargin = 5;
constexpr int32_t kListBoxFont = 0;
constexpr int32_t kListBoxLeft = 0;
constexpr int32_t kListBoxCentred = 1;
constexpr int32_t kListBoxRight = 2;

} // namespace

// The row height starts as the full box height, so a caller sets the visible rows and then a
// smaller row height before drawing.
cGTListBox::cGTListBox(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent)
    : cGTComponent(id, x, y, width, height, parent), rowHeight_(height), headerFill_(&kListBoxHeaderFillWord)
{
    columnWidths_[0] = width;
    ResetRows();
}

// The word is read through the pointer at each draw, so a changed colour scheme shows at the next
// Redraw without setting the references again. The pointed-to word must outlive the box.
uint32_t cGTListBox::Word(GtColourRef reference, uint32_t fallback)
{
    return reference != nullptr ? *reference : fallback;
}

void cGTListBox::ResetRows()
{
    for (Row& row : rows_) {
        row = Row{};
        // A new Row has flags of 0, which would select the second text colour.
        row.flags.fill(1);
    }
}

// Overwrites the widths of the columns in use, so call it before SetColumnWidth. The division
// drops the remainder: 320 pixels over 3 columns give 106 each, 318 together.
int32_t cGTListBox::SetColumnCount(int32_t count)
{
    if (count < 1 || count > kMaxColumns) {
        return -1;
    }
    columnCount_ = count;
    for (int32_t column = 0; column < count; ++column) {
        columnWidths_[static_cast<size_t>(column)] = GetWidth() / count;
    }
    return 0;
}

int32_t cGTListBox::SetColumnWidth(int32_t column, int32_t width)
{
    if (column < 0 || column >= columnCount_ || width < 0 || width > GetWidth()) {
        return -1;
    }
    columnWidths_[static_cast<size_t>(column)] = width;
    return 0;
}

int32_t cGTListBox::GetColumnWidth(int32_t column) const
{
    return column >= 0 && column < columnCount_ ? columnWidths_[static_cast<size_t>(column)] : 0;
}

int32_t cGTListBox::SetHeaderLines(int32_t lines)
{
    if (lines < 1 || lines > kMaxHeaderLines) {
        return -1;
    }
    headerLines_ = lines;
    return 0;
}

// The column is checked against the maximum, not the current count, so headers can be set before
// the columns are.
int32_t cGTListBox::SetHeaderText(int32_t column, const char* text)
{
    if (column < 0 || column >= kMaxColumns || text == nullptr) {
        return -1;
    }
    auto& lines = headers_[static_cast<size_t>(column)];
    // Clearing the three lines first keeps a shorter text from leaving old lines behind.
    for (auto& line : lines) {
        line[0] = '\0';
    }
    const char* start = text;
    for (auto& line : lines) {
        const char* end = std::strchr(start, '\n');
        const size_t length = end != nullptr ? static_cast<size_t>(end - start) : std::strlen(start);
        // The line alone, then cut to the header's size on a character boundary.
        char part[kGtTitleBytes];
        const size_t kept = length < sizeof part - 1 ? length : sizeof part - 1;
        std::memcpy(part, start, kept);
        part[kept] = '\0';
        CopyGtText(part, line.data(), static_cast<int32_t>(line.size()));
        if (end == nullptr) {
            break;
        }
        start = end + 1;
    }
    return 0;
}

const char* cGTListBox::GetHeaderText(int32_t column, int32_t line) const
{
    if (column < 0 || column >= kMaxColumns || line < 0 || line >= kMaxHeaderLines) {
        return "";
    }
    return headers_[static_cast<size_t>(column)][static_cast<size_t>(line)].data();
}

int32_t cGTListBox::SetRowHeight(int32_t height)
{
    // One row more than those shown is needed for the header. A box 240 high with 7 visible rows
    // takes 30 (30 * 8 = 240) and refuses 31 (248). Further header lines do not enter this test.
    if (height < 1 || GetHeight() < height * (visibleRows_ + 1)) {
        return -1;
    }
    rowHeight_ = height;
    return 0;
}

int32_t cGTListBox::SetVisibleRowCount(int32_t rows)
{
    if (rows < 0 || rows > kMaxItems) {
        return -1;
    }
    visibleRows_ = rows;
    return 0;
}

int32_t cGTListBox::SetTotalItemCount(int32_t items)
{
    if (items < 0 || items > kMaxItems) {
        return -1;
    }
    totalItems_ = items;
    return 0;
}

// The buffer is not shifted. After moving from 5 to 6, slot 2 answers for item 8 instead of item
// 7, so the caller has to fill the rows again.
int32_t cGTListBox::SetTopRow(int32_t item)
{
    if (item < 0 || item >= totalItems_) {
        return -1;
    }
    topRow_ = item;
    return 0;
}

// The row counts from the top of the window, not from item 0, so the highlight stays in place when
// the list scrolls.
int32_t cGTListBox::SelectRow(int32_t row)
{
    if (row >= visibleRows_ || row < -1) {
        return -1;
    }
    selectedRow_ = row;
    selectionShown_ = row >= 0 ? 1 : 0;
    return 0;
}

cGTListBox::Row* cGTListBox::FindRow(int32_t item)
{
    // With a scroll position of 40 the buffer answers for items 40 to 59; other items give null,
    // and the setters then return -1.
    const int32_t index = item - topRow_;
    return index >= 0 && index < kBufferedRows ? &rows_[static_cast<size_t>(index)] : nullptr;
}

const cGTListBox::Row* cGTListBox::GetRow(int32_t item) const
{
    // Casting const away is harmless here because FindRow changes nothing and the result is const
    // again.
    return const_cast<cGTListBox*>(this)->FindRow(item);
}

// The column comes first and the item last, the reverse of SetCellFlag. A text of 64 characters
// fits with its terminator in the 65 bytes, and one of 65 leaves the cell unchanged.
int32_t cGTListBox::SetCellText(int32_t column, const char* text, int32_t item)
{
    Row* row = FindRow(item);
    if (row == nullptr || column < 0 || column >= kMaxColumns || text == nullptr ||
        std::strlen(text) > static_cast<size_t>(kCellChars)) {
        return -1;
    }
    auto& cell = row->cells[static_cast<size_t>(column)];
    CopyGtText(text, cell.data(), static_cast<int32_t>(cell.size()));
    return 0;
}

int32_t cGTListBox::SetNoteText(int32_t item, const char* text)
{
    Row* row = FindRow(item);
    if (row == nullptr || text == nullptr) {
        return -1;
    }
    CopyGtText(text, row->note.data(), static_cast<int32_t>(row->note.size()));
    return 0;
}

int32_t cGTListBox::SetCellFlag(int32_t item, int32_t column, uint8_t value)
{
    Row* row = FindRow(item);
    if (row == nullptr || column < 0 || column >= kMaxColumns) {
        return -1;
    }
    row->flags[static_cast<size_t>(column)] = value;
    return 0;
}

int32_t cGTListBox::ColumnsWidth() const
{
    int32_t sum = 0;
    for (int32_t column = 0; column < columnCount_; ++column) {
        sum += columnWidths_[static_cast<size_t>(column)];
    }
    return sum;
}

int32_t cGTListBox::ColumnLeft(int32_t column) const
{
    int32_t left = 0;
    for (int32_t k = 0; k < column; ++k) {
        left += columnWidths_[static_cast<size_t>(k)];
    }
    return left;
}

int32_t cGTListBox::GetKnobY() const
{
    if (totalItems_ <= visibleRows_) {
        return -1;
    }
    const int32_t band = GetHeaderBandHeight();
    const int64_t travel = static_cast<int64_t>(GetHeight() - band - 30) * topRow_;
    const int64_t span = totalItems_ - visibleRows_;
    // Rounded to the nearest pixel.
    const int64_t offset = (2 * travel + (travel >= 0 ? span : -span)) / (2 * span);
    return band + static_cast<int32_t>(offset) + 11;
}

void cGTListBox::DrawHeader(uint32_t textColour)
{
    const int32_t band = GetHeaderBandHeight();
    const int32_t textHeight = GetFontHeight(kListBoxFont);
    const uint32_t outline = Word(outline_, kGtColourBlack);
    for (int32_t column = 0; column < columnCount_; ++column) {
        const int32_t left = ColumnLeft(column);
        const int32_t width = columnWidths_[static_cast<size_t>(column)];
        FillRectIn(left, 0, width, band + 1, Word(headerFill_, kGtColourNone), 0);
        DrawRectIn(left, 0, width, band + 1, outline, 0, 0);
        for (int32_t line = 0; line < headerLines_; ++line) {
            const char* text = headers_[static_cast<size_t>(column)][static_cast<size_t>(line)].data();
            if (text[0] == '\0') {
                continue;
            }
            int32_t textWidth = 0;
            int32_t unusedHeight = 0;
            MeasureTextExtent(text, kListBoxFont, &textWidth, &unusedHeight);
            // Header lines are spaced by font height, not row height, so they sit together at the
            // top of the band.
            const int32_t y = 2 + line * textHeight;
            // Centring a text wider than its column would push its beginning over the left edge,
            // so it starts there instead.
            if (textWidth > width) {
                DrawTextIn(left + 1, y, text, kListBoxLeft, 0, textColour, kGtColourNone, kListBoxFont);
            } else {
                DrawTextIn(left + width / 2, y, text, kListBoxCentred, 0, textColour, kGtColourNone, kListBoxFont);
            }
        }
    }
}

// `index` steps through buffered items while `drawn` counts the lines used up, since a note takes
// a line of its own. With 7 visible rows and one note, 6 items are drawn.
void cGTListBox::DrawRows(uint32_t textColour)
{
    const int32_t band = GetHeaderBandHeight();
    const int32_t textHeight = GetFontHeight(kListBoxFont);
    const int32_t bottom = band + 1 + visibleRows_ * rowHeight_;
    const bool columnSevenCentred = GetDisplayManager().ReadSetting(DisplaySetting::EventListColumnSeven) == 1;
    int32_t y = band + 1;
    // Near the end of the list fewer than 20 slots hold items: 27 items at scroll position 20
    // leave 7. A negative result simply draws nothing.
    const int32_t buffered = totalItems_ - topRow_ < kBufferedRows ? totalItems_ - topRow_ : kBufferedRows;
    for (int32_t index = 0, drawn = 0; index < buffered && drawn < visibleRows_; ++index, ++drawn) {
        const Row& row = rows_[static_cast<size_t>(index)];
        uint32_t normal = textColour;
        uint32_t second = Word(secondText_, textColour);
        // The comparison uses the slot and not the line, so notes above do not move the highlight
        // to another item.
        if (selectionShown_ != 0 && index == selectedRow_) {
            FillRectIn(1, y, ColumnsWidth() - 2, rowHeight_, Word(selectedFill_, kGtColourNone), 0);
            normal = Word(selectedText_, textColour);
            second = normal;
        }
        const int32_t textY = y + (rowHeight_ - textHeight) / 2;
        // Hiding blanks the cells of slot 0 whatever item it holds; its line, highlight, note and
        // separator are still drawn.
        for (int32_t column = 0; column < columnCount_ && !(index == 0 && firstRowHidden_ != 0); ++column) {
            const char* text = row.cells[static_cast<size_t>(column)].data();
            if (text[0] == '\0') {
                continue;
            }
            const uint32_t colour = row.flags[static_cast<size_t>(column)] == 0 ? second : normal;
            const int32_t left = ColumnLeft(column);
            const int32_t width = columnWidths_[static_cast<size_t>(column)];
            // Columns 0 and 6 are always centred and column 7 follows the setting; the others end
            // 5 pixels before their right edge.
            if (column == 0 || column == 6 || (column == 7 && columnSevenCentred)) {
                DrawTextIn(left + width / 2, textY, text, kListBoxCentred, 0, colour, kGtColourNone, kListBoxFont);
            } else {
                DrawTextIn(left + width - kListBoxRightMargin, textY, text, kListBoxRight, 0, colour, kGtColourNone,
                           kListBoxFont);
            }
        }
        y += rowHeight_;
        // The note needs a full line above `bottom`. With a band of 30 and 7 rows of 30, `bottom`
        // is 241; after the seventh line y is 241 too, so a note there is left out.
        if (row.note[0] != '\0' && y + rowHeight_ <= bottom) {
            DrawTextIn(kListBoxNoteIndent, y + (rowHeight_ - textHeight) / 2, row.note.data(), kListBoxLeft, 0,
                       normal, kGtColourNone, kListBoxFont);
            y += rowHeight_;
            ++drawn;
        }
        // Drawn after the note, so item and note stay together above one line, which stops just
        // short of the scroll bar.
        DrawLineIn(1, y - 1, GetWidth() - 44, y - 1, kListBoxSeparatorColour, kGtSolidStyle, kGtSolidPattern, 0);
    }
}

void cGTListBox::DrawScrollBar(uint32_t outline)
{
    const int32_t left = GetWidth() - kScrollBarWidth;
    FillRectIn(left, 0, kScrollBarWidth, GetHeight(), kListBoxSeparatorColour, 0);
    DrawRectIn(left, 0, kScrollBarWidth, GetHeight(), outline, 0, 0);
    FillRectIn(GetWidth() - kListBoxGrooveOffset, 0, kListBoxGrooveWidth, GetHeight(), kGtColourBlack, 0);
    const int32_t knobY = GetKnobY();
    // The bar and groove remain when everything fits; just the knob is left out.
    if (knobY < 0) {
        return;
    }
    const int32_t knobX = GetWidth() - kListBoxKnobOffset;
    FillRectIn(knobX, knobY, kListBoxKnobWidth, kListBoxKnobHeight, Word(knob_, kGtColourWhite), 0);
    DrawRectIn(knobX, knobY, kListBoxKnobWidth, kListBoxKnobHeight, kListBoxKnobOutline, 0, 0);
}

// The order matters: the background would cover anything drawn before it, and the scroll bar comes
// last because columns may reach the full box width and run beneath it.
void cGTListBox::Redraw()
{
    const uint32_t outline = Word(outline_, kGtColourBlack);
    const uint32_t textColour = Word(text_, kGtColourWhite);
    FillRectIn(0, 0, GetWidth(), GetHeight(), Word(background_, kGtColourNone), 0);
    // The 2 extra pixels hold the top and bottom edges, as the rows begin one pixel below the
    // band.
    DrawRectIn(0, 0, ColumnsWidth(), (headerLines_ + visibleRows_) * rowHeight_ + 2, outline, 0, 0);
    DrawHeader(textColour);
    DrawRows(textColour);
    DrawScrollBar(outline);
}
