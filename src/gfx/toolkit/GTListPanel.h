#pragma once
// The toolkit's table: a number of visible rows of a longer list, split into
// columns of equal or weighted widths, with an optional header row, a
// selection bar, row and column lines, per-cell colours and a 17-pixel scroll
// bar. The tables it draws from belong to the caller; scrolling is the
// caller's too (it sets the top and selected rows and redraws).

#include "gfx/toolkit/GTComponent.h"

#include <cstdint>

inline constexpr uint32_t kGtColourYellow = 0x1000C;
inline constexpr uint32_t kGtColourGrey = 0x1000F;
inline constexpr uint32_t kGtColourLightGrey = 0x10011;

// One per-cell colour override (six 32-bit words).
struct GtCellColour {
    int32_t row;
    int32_t column;
    uint32_t textColour;
    uint32_t fillColour;
    int32_t textColourSet;
    int32_t fillColourSet;
};
static_assert(sizeof(GtCellColour) == 24);

class cGTListPanel : public cGTComponent {
public:
    static constexpr int32_t kScrollBarWidth = 17;
    static constexpr int32_t kHeaderHeight = 20;
    static constexpr int32_t kTextBufferSize = 300;

    cGTListPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);

    void Redraw() override;
    // Draws the cell of visible row i and column j over the inclusive box.
    virtual void DrawCell(int32_t i, int32_t j, int32_t left, int32_t top, int32_t right, int32_t bottom);

    cGTListPanel* SetVisibleRowCount(int32_t rows);
    cGTListPanel* SetColumnCount(int32_t columns);
    cGTListPanel* SetRowCount(int32_t rows);
    // A table of rows of column texts; the message-id table is used without one.
    cGTListPanel* SetCellTexts(const char* const* const* texts, int32_t rows, int32_t tableColumns);
    cGTListPanel* SetCellMessageIds(const int32_t* const* ids);
    cGTListPanel* SetSelectionShown(int32_t shown);
    cGTListPanel* SetSelectedRow(int32_t row);
    cGTListPanel* SetTopRow(int32_t row);
    cGTListPanel* SetHeaderTexts(const char* const* texts);
    cGTListPanel* SetColumnWeights(const int32_t* weights);
    cGTListPanel* SetColumnAlignments(const int32_t* alignments);
    cGTListPanel* SetRowLinesShown(int32_t shown);
    cGTListPanel* SetColumnLinesShown(int32_t shown);
    cGTListPanel* SetHeaderShown(int32_t shown);
    cGTListPanel* SetScrollBarEnabled(int32_t enabled);
    // 1: the scroll bar is drawn only while not every row fits.
    cGTListPanel* SetAllRowsFit(int32_t autoHide);
    cGTListPanel* SetLineColour(uint32_t colour);

    int32_t GetVisibleRowCount() const { return visibleRows_; }
    int32_t GetColumnCount() const { return columns_; }
    int32_t GetRowCount() const { return rowCount_; }
    int32_t GetTopRow() const { return topRow_; }
    int32_t GetSelectedRow() const { return selectedRow_; }
    uint32_t GetLineColour() const { return lineColour_; }

    // Stores the caller's table and clears both flags of every record.
    void SetCellColourTable(GtCellColour* records, int32_t capacity);
    // Resets every record and the count.
    void ClearCells();
    // 0 when set; 0xFFFF without a table or when a new record finds it full.
    int32_t SetCellFillColour(int32_t row, int32_t column, uint32_t colour);
    uint32_t GetCellTextColour(int32_t row, int32_t column) const;
    uint32_t GetCellFillColour(int32_t row, int32_t column) const;

    // A 17-pixel button with a triangle: direction 0 up, 1 down, others none.
    void DrawArrowButton(int32_t x, int32_t y, int32_t direction);

private:
    bool ScrollBarShown() const;
    // The sum of the column weights; 0 without weights (equal widths).
    int32_t ColumnWeightSum() const;
    const GtCellColour* FindCellColour(int32_t row, int32_t column) const;
    bool IsSelectedRow(int32_t row) const;

    int32_t visibleRows_ = 1;
    int32_t columns_ = 1;
    int32_t rowCount_ = 0;
    int32_t tableColumns_ = 0;
    const char* const* const* cellTexts_ = nullptr;
    const int32_t* const* cellMessageIds_ = nullptr;
    char textBuffer_[kTextBufferSize] = {};
    int32_t selectionShown_ = 1;
    int32_t selectedRow_ = 0;
    int32_t topRow_ = 0;
    const char* const* headerTexts_ = nullptr;
    const int32_t* columnWeights_ = nullptr;
    const int32_t* columnAlignments_ = nullptr;
    int32_t rowLinesShown_ = 1;
    int32_t columnLinesShown_ = 1;
    uint32_t lineColour_ = kGtColourDarkGrey;
    uint32_t selectionColour_ = kGtColourYellow;
    uint32_t selectedTextColour_ = kGtColourBlack;
    uint32_t headerFillColour_ = kGtColourLightGrey;
    uint32_t headerTextColour_ = kGtColourBlack;
    int32_t headerShown_ = 1;
    GtCellColour* cellColours_ = nullptr;
    int32_t cellColourCapacity_ = 0;
    int32_t cellColourCount_ = 0;
    int32_t scrollBarEnabled_ = 1;
    int32_t scrollBarAutoHide_ = 0;
    uint32_t textColour_ = kGtColourBlack;
};
