#pragma once
// A grid of cell components (rows x columns, owned by the caller) laid out
// by the toolkit's list panel: the current cell (mode 0) or the current
// row's cells (mode 1) take the highlight fill; scrolling keeps the current
// index's row in view.

#include "gfx/toolkit/GTListPanel.h"

#include <cstdint>

class CListScroller : public cGTListPanel {
public:
    static constexpr int32_t kHighlightCell = 0;
    static constexpr int32_t kHighlightRow = 1;

    CListScroller(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);

    // Places and redraws the cell of visible row i and column j.
    void DrawCell(int32_t i, int32_t j, int32_t left, int32_t top, int32_t right, int32_t bottom) override;

    // The grid holds rows x columns cells, row by row; they are placed
    // relative to the scroller's parent.
    void SetCells(cGTComponent* const* grid, int32_t rows, int32_t columns);
    // Scrolls so that n's row is visible: a row above the first visible row
    // becomes the first, one below the last visible row the last.
    void SetCurrentIndex(int32_t n);
    int32_t GetCurrentIndex() const { return current_; }
    // The centre of the current cell (its parent's coordinates); false
    // without one.
    bool GetCurrentCellCentre(int32_t& x, int32_t& y) const;
    // The visible cell strictly inside whose rectangle (x, y) lies, in the
    // cells' parent's coordinates, with that cell's centre; -1 on a border
    // between cells or outside every cell.
    int32_t HitCell(int32_t x, int32_t y, int32_t& centreX, int32_t& centreY) const;
    // Current index 0, scroll 0, hidden; the scroll bar hides while every row
    // fits.
    void Reset();
    void SetHighlightMode(int32_t mode) { mode_ = mode; }
    void SetHighlightFillRef(GtColourRef reference) { highlight_ = reference; }
    void SetNormalFillRef(GtColourRef reference) { normal_ = reference; }
    int32_t GetFirstVisibleIndex() const { return GetTopRow() * columns_; }
    int32_t GetLastVisibleIndex() const;

private:
    cGTComponent* CellAt(int32_t index) const;
    bool IsHighlighted(int32_t index) const;

    cGTComponent* const* grid_ = nullptr;
    int32_t rows_ = 0;
    int32_t columns_ = 1;
    int32_t current_ = -1;
    int32_t mode_ = kHighlightCell;
    GtColourRef highlight_ = nullptr;
    GtColourRef normal_ = nullptr;
};
