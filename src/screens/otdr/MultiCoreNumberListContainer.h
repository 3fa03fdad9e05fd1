#pragma once
// The grid of a multi-fibre loss test's position numbers (fibres, or the
// cores of tapes as 12a, 12b ...): ten cells a row, the current position
// marked. Its owner sets the first number, the fibre count, the tape type and
// the current index, and scrolls it by rows. Display task for drawing; the
// hit test and scrolling also run on the menu task under the window.

#include "gfx/toolkit/GTContainer.h"
#include "params/values/LabelSet.h"

#include <atomic>
#include <cstdint>

class ColourScheme;

class CMultiCoreNumberListContainer : public cGTContainer {
public:
    static constexpr int32_t kColumns = 10;
    static constexpr int32_t kMaxCells = 800;

    CMultiCoreNumberListContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                                  ColourScheme* scheme, cGTContainer* parent);

    void SetStartNumber(int32_t number) { start_ = number; }
    void SetFiberCount(int32_t count) { count_ = count; }
    // 0 single fibres; t: tapes of t + 1 cores.
    void SetTapeType(int32_t type) { tapeType_ = type; }
    // The position (start number onwards) the test is on.
    void SetCurrentIndex(int32_t position) { current_ = position; }
    int32_t GetCurrentIndex() const { return current_; }
    int32_t GetCellCount() const;
    // The cells laid out again from the values set: the current cell in view.
    void Layout();
    // The visible cell under a point of the grid, or -1.
    int32_t HitTest(int32_t x, int32_t y) const;
    // -1 one row forward, +1 one row back; held within the cells.
    void ScrollRow(int32_t direction);
    int32_t GetTopRow() const { return topRow_.load(); }
    void BringCurrentIntoView();
    void MarkCurrent();
    void Redraw() override;
    // The label of cell k: "%d", or "%d" and a core letter with tapes.
    void FormatCellLabel(int32_t cell, char* buffer, size_t size) const;

private:
    int32_t VisibleRows() const;
    int32_t RowCount() const;
    void DrawCell(int32_t cell, bool current);

    ColourScheme* scheme_;
    int32_t start_ = 1;
    int32_t count_ = 0;
    int32_t tapeType_ = 0;
    int32_t current_ = 1;
    std::atomic<int32_t> topRow_{0};
};
