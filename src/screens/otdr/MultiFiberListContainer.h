#pragma once
// The multi-fibre screen's grid: 100 rows x 10 columns of cells, created
// once and refilled on every redraw from the open project, behind a list
// scroller that keeps the current cell's row in view. In multicore mode a
// row is one fibre and its columns are the fibre's cores (12a, 12b ...).
// Display task; the hit test and the row scroll also run on the menu task
// under the screen's window.

#include "gfx/toolkit/GTContainer.h"
#include "screens/display/ListScroller.h"
#include "screens/otdr/MultiFiberListCellContainer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

class ColourScheme;
class CMulticoreFiberProjectDataBase;
class CMulticoreWaveformViewer;

// What a fill of the grid reads from the MultiFiber area and the trace
// record.
struct MultiFiberGridValues {
    int32_t rows = 0;
    int32_t visibleRows = 0;
    int32_t columns = 10;
    int32_t currentFiber = 0;
    int32_t currentCore = 0;
    // The core setting k: a fibre has k + 1 cores, one per column; 0 for
    // single-core fibres.
    int32_t cores = 0;
    bool judgementOn = false;
};

class CMultiFiberListContainer : public cGTContainer {
public:
    static constexpr int32_t kRows = 100;
    static constexpr int32_t kColumns = 10;
    static constexpr int32_t kCells = kRows * kColumns;
    static constexpr int32_t kLastFiberNumber = 9999;
    static constexpr int32_t kScrollerId = 1;

    CMultiFiberListContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                             ColourScheme* scheme, cGTContainer* parent);
    ~CMultiFiberListContainer() override;

    // The cells and the scroller: 8 columns when the column setting
    // (MultiFiber function 48) is 8, else 10.
    void Build(int32_t columnSetting);
    // Grid fill 62, frame 47, the scroller's cell colours 62 and its third
    // colour 63 (transparent while a group arrow is pressed).
    void RefreshColours(bool arrowPressed);
    // A changed row or column count moves the grid to its first row.
    void SetLayout(int32_t rows, int32_t visibleRows, int32_t columns);
    // True when the grid scrolled to show the index.
    bool SetCurrentIndex(int32_t index);
    int32_t GetCurrentIndex() const;
    // Numbers, states and focus of the visible cells from the project.
    void Fill(const MultiFiberGridValues& values, CMulticoreFiberProjectDataBase* project);
    // Fill from the MultiFiber area and the project, then draw.
    void Redraw() override;
    // The open project and its trace record (current core); null for none.
    void SetProject(CMulticoreFiberProjectDataBase* project, const CMulticoreWaveformViewer* record);
    // The values a redraw reads: MultiFiber functions 4, 6, 5, 0 and 32,
    // Analysis function 40 and the trace record's core.
    MultiFiberGridValues ReadValues() const;

    // The cell index under a point of the grid (its own coordinates) with
    // the cell's centre, or -1.
    int32_t CellAtPoint(int32_t x, int32_t y, int32_t& cellX, int32_t& cellY) const;
    // The current cell's centre in screen coordinates; false without one.
    bool GetCurrentCellPosition(int32_t& x, int32_t& y) const;
    // -1 one row down, otherwise one row up, within the rows.
    void ScrollOneRow(int32_t direction);

    CMultiFiberListCellContainer* GetCell(int32_t index) const;
    CListScroller* GetScroller() const { return scroller_.get(); }
    int32_t GetColumns() const { return columns_; }

    // "a" to "j" for columns 0-9.
    static const char* CoreLetter(int32_t column);
    // The next fibre number: 9999 wraps to 1.
    static int32_t NextFiberNumber(int32_t number);

private:
    void FillCell(CMultiFiberListCellContainer& cell, CMulticoreFiberProjectDataBase* project, int32_t fiber,
                  int32_t core, bool judgementOn) const;

    ColourScheme* scheme_;
    std::unique_ptr<CListScroller> scroller_;
    std::array<std::unique_ptr<CMultiFiberListCellContainer>, kCells> cells_{};
    std::array<cGTComponent*, kCells> grid_{};
    int32_t rows_ = kRows;
    int32_t visibleRows_ = 0;
    int32_t columns_ = kColumns;
    CMulticoreFiberProjectDataBase* project_ = nullptr;
    const CMulticoreWaveformViewer* record_ = nullptr;
};
