#pragma once
// The grid shared by the multi-fibre screen and the loss test's core
// numbers: 100 rows x 10 columns of cells, created once and refilled by the
// owner, behind a list scroller that keeps the current cell's row in view.
// Display task; the hit test and the row scroll also run on the menu task
// under the screen's window.

#include "gfx/toolkit/GTContainer.h"
#include "screens/display/ListScroller.h"
#include "screens/otdr/multifiber/MultiFiberListCellContainer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class ColourScheme;

class CMultiFiberGridContainer : public cGTContainer {
public:
    static constexpr int32_t kRows = 100;
    static constexpr int32_t kColumns = 10;
    static constexpr int32_t kCells = kRows * kColumns;
    static constexpr int32_t kLastFiberNumber = 9999;
    static constexpr int32_t kScrollerId = 1;

    CMultiFiberGridContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, ColourScheme* scheme,
                             cGTContainer* parent);
    ~CMultiFiberGridContainer() override;

    // The cells (numbered 0-999) and the scroller with 100 rows: 8 columns
    // when asked for 8, else 10.
    void Build(int32_t columnSetting);
    // Grid fill LabelFill, frame ValueOutline, the scroller's cell colours
    // LabelFill and its line FocusHighlight (transparent while a group arrow is
    // pressed).
    void RefreshColours(bool arrowPressed);
    // A changed row or column count moves the grid to its first row.
    void SetLayout(int32_t rows, int32_t visibleRows, int32_t columns);
    // Makes a cell index current; true when the grid scrolled to show it.
    // Without scrolling the top row stays where it is.
    bool SelectIndex(int32_t index, bool scroll = true);
    int32_t GetCurrentIndex() const;

    // The cell index under a point of the grid (its own coordinates) with
    // the cell's centre, or -1.
    int32_t CellAtPoint(int32_t x, int32_t y, int32_t& cellX, int32_t& cellY) const;
    // The current cell's centre in screen coordinates; false without one.
    bool GetCurrentCellPosition(int32_t& x, int32_t& y) const;
    // -1 one row down, otherwise one row up, within the rows.
    void ScrollOneRow(int32_t direction);
    int32_t GetTopRow() const;

    CMultiFiberListCellContainer* GetCell(int32_t index) const;
    CListScroller* GetScroller() const { return scroller_.get(); }
    int32_t GetColumns() const { return columns_; }
    int32_t GetVisibleRows() const { return visibleRows_; }
    int32_t GetRows() const { return rows_; }

    // "a" to "j" for columns 0-9.
    static const char* CoreLetter(int32_t column);
    // The next fibre number: 9999 wraps to 1.
    static int32_t NextFiberNumber(int32_t number);
    // A fibre number brought into 1-9999, counting on from 9999 to 1.
    static int32_t WrapFiberNumber(int32_t number);

protected:
    // Grid fill and frame, then the scroller's cells.
    void DrawGrid();
    using CellFiller = std::function<void(CMultiFiberListCellContainer& cell, int32_t fiber, int32_t core)>;
    // Numbers the visible cells from the top row and has the filler set each
    // one's values from its fibre and core. The numbers start at first +
    // the fibres above the top row and wrap from 9999 to 1; with cores a
    // row is one fibre and the text carries the column's core letter, else
    // every cell is the next fibre, core 0. The current cell is selected.
    void FillVisibleCells(int32_t first, bool cores, const CellFiller& filler);

    ColourScheme* GetScheme() const { return scheme_; }

private:
    ColourScheme* scheme_;
    std::unique_ptr<CListScroller> scroller_;
    std::array<std::unique_ptr<CMultiFiberListCellContainer>, kCells> cells_{};
    std::array<cGTComponent*, kCells> grid_{};
    int32_t rows_ = kRows;
    int32_t visibleRows_ = 0;
    int32_t columns_ = kColumns;
};
