#pragma once
// The list box the event lists are built on: up to 10 columns under up to 3
// header lines, a buffer of 20 rows (10 cells, their flags and a note line
// each) starting at the scroll position, a selected row and a 42-pixel
// scroll bar with a knob. Colours are colour-word pointers.

#include "gfx/toolkit/GTComponent.h"

#include <array>
#include <cstdint>

class cGTListBox : public cGTComponent {
public:
    static constexpr int32_t kMaxColumns = 10;
    static constexpr int32_t kMaxHeaderLines = 3;
    static constexpr int32_t kHeaderChars = 60;
    static constexpr int32_t kCellChars = 64;
    static constexpr int32_t kBufferedRows = 20;
    static constexpr int32_t kMaxItems = 1000;
    static constexpr int32_t kScrollBarWidth = 42;

    struct Row {
        std::array<std::array<char, kCellChars + 1>, kMaxColumns> cells{};
        std::array<uint8_t, kMaxColumns> flags{}; // 1: normal text colour, 0: second text colour
        std::array<char, kCellChars + 1> note{};
    };

    // One column of the given width, one header line, rows of the given
    // height, scroll 0, nothing selected, every row reset.
    cGTListBox(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);

    void Redraw() override;

    // Each setter returns 0, or -1 when it refuses the value.
    // 1 to 10 columns; each gets the box's width / count.
    int32_t SetColumnCount(int32_t count);
    // A column below the count, not wider than the box.
    int32_t SetColumnWidth(int32_t column, int32_t width);
    // 1 to 3 header lines.
    int32_t SetHeaderLines(int32_t lines);
    // Split at line breaks into the header lines, each cut to 60 characters.
    int32_t SetHeaderText(int32_t column, const char* text);
    // Only when the box holds the rows shown plus a header row of it.
    int32_t SetRowHeight(int32_t height);
    int32_t SetVisibleRowCount(int32_t rows);
    int32_t SetTotalItemCount(int32_t items);
    // The first shown item (the scroll position), below the total.
    int32_t SetTopRow(int32_t item);
    // Below the rows shown, or -1 for none.
    int32_t SelectRow(int32_t row);
    // Cells and notes of items inside the buffer; a cell longer than 64
    // characters is refused, a note is cut to 64.
    int32_t SetCellText(int32_t column, const char* text, int32_t item);
    int32_t SetNoteText(int32_t item, const char* text);
    int32_t SetCellFlag(int32_t item, int32_t column, uint8_t value);
    // Empties every buffered row and sets every cell flag to 1.
    void ResetRows();
    // Hides the cells of the first buffered row.
    void SetFirstRowHidden(uint8_t hidden) { firstRowHidden_ = hidden; }

    void SetBackgroundColourRef(GtColourRef reference) { background_ = reference; }
    void SetHeaderFillColourRef(GtColourRef reference) { headerFill_ = reference; }
    void SetOutlineColourRef(GtColourRef reference) { outline_ = reference; }
    void SetTextColourRef(GtColourRef reference) { text_ = reference; }
    void SetSecondTextColourRef(GtColourRef reference) { secondText_ = reference; }
    void SetSelectedFillColourRef(GtColourRef reference) { selectedFill_ = reference; }
    void SetSelectedTextColourRef(GtColourRef reference) { selectedText_ = reference; }
    void SetKnobColourRef(GtColourRef reference) { knob_ = reference; }

    int32_t GetColumnCount() const { return columnCount_; }
    int32_t GetColumnWidth(int32_t column) const;
    int32_t GetHeaderLines() const { return headerLines_; }
    const char* GetHeaderText(int32_t column, int32_t line) const;
    int32_t GetRowHeight() const { return rowHeight_; }
    int32_t GetVisibleRowCount() const { return visibleRows_; }
    int32_t GetTotalItemCount() const { return totalItems_; }
    int32_t GetTopRow() const { return topRow_; }
    int32_t GetSelectedRow() const { return selectedRow_; }
    // The buffered row of the item, or null outside the buffer.
    const Row* GetRow(int32_t item) const;
    int32_t GetHeaderBandHeight() const { return headerLines_ * rowHeight_; }
    // The knob's top, or -1 when every item is shown.
    int32_t GetKnobY() const;

private:
    Row* FindRow(int32_t item);
    int32_t ColumnsWidth() const;
    int32_t ColumnLeft(int32_t column) const;
    void DrawHeader(uint32_t textColour);
    void DrawRows(uint32_t textColour);
    void DrawScrollBar(uint32_t outline);
    static uint32_t Word(GtColourRef reference, uint32_t fallback);

    int32_t columnCount_ = 1;
    std::array<int32_t, kMaxColumns> columnWidths_{};
    int32_t headerLines_ = 1;
    std::array<std::array<std::array<char, kHeaderChars + 1>, kMaxHeaderLines>, kMaxColumns> headers_{};
    std::array<Row, kBufferedRows> rows_{};
    int32_t topRow_ = 0;
    int32_t visibleRows_ = 1;
    int32_t totalItems_ = 0;
    int32_t rowHeight_;
    int32_t selectedRow_ = -1;
    uint8_t selectionShown_ = 0;
    uint8_t firstRowHidden_ = 0;
    GtColourRef background_ = nullptr;
    GtColourRef headerFill_;
    GtColourRef outline_ = nullptr;
    GtColourRef text_ = nullptr;
    GtColourRef secondText_ = nullptr;
    GtColourRef selectedFill_ = nullptr;
    GtColourRef selectedText_ = nullptr;
    GtColourRef knob_ = nullptr;
};
