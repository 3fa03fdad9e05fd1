#pragma once
// The grid of a multi-fibre loss test's position numbers: fibres ten a row,
// or a fibre a row with its cores as columns (12a, 12b ...). Its owner sets
// the first number, the fibre count, the cores per fibre and the current
// position; a cell shows whether the loss test measured that position.
// Display task for drawing; the hit test and scrolling also run on the menu
// task under the screen's window.

#include "params/values/LabelSet.h"
#include "screens/otdr/multifiber/MultiFiberGridContainer.h"

#include <cstdint>

class CPowerMeterData;

class CMultiCoreNumberListContainer : public CMultiFiberGridContainer {
public:
    // Visible rows at most.
    static constexpr int32_t kVisibleRows = 10;

    CMultiCoreNumberListContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                                  ColourScheme* scheme, cGTContainer* parent);

    // The cells and the scroller, always 10 columns.
    void Build() { CMultiFiberGridContainer::Build(kColumns); }
    // The loss test's results; null shows every position unmeasured.
    void SetPowerMeterData(const CPowerMeterData* data) { data_ = data; }

    void SetStartNumber(int32_t number) { start_ = number; }
    void SetFiberCount(int32_t count) { count_ = count; }
    // 0 single-core numbering; t: fibres (tapes) of t + 1 cores.
    void SetTapeType(int32_t type) { tapeType_ = type; }
    // The position (start number onwards) the test is on.
    void SetCurrentIndex(int32_t position) { current_ = position; }
    int32_t GetCurrentPosition() const { return current_; }
    // A value its owner keeps with the grid.
    void SetStoredValue(uint16_t value) { stored_ = value; }
    uint16_t GetStoredValue() const { return stored_; }

    // Rows, columns and the current cell from the values set (the grid does
    // not scroll to it), and the visible cells' numbers and states; draws
    // nothing.
    void Layout();
    // Lays out and scrolls to the current position: the whole grid is drawn
    // again when it scrolled, else only its cells. True when it scrolled.
    bool BringCurrentIntoView();
    // Draws the current position's cell again as current.
    void MarkCurrent();
    // The cell index (position - start number) under a point of the grid,
    // or -1.
    int32_t CellAt(int32_t x, int32_t y) const;
    // -1 one row forward, +1 one row back; held within the rows.
    void ScrollRow(int32_t direction) { ScrollOneRow(direction); }
    // Lays out, fills and draws.
    void Redraw() override;

private:
    bool MultiCore() const { return tapeType_ > 0 && tapeType_ < kColumns; }
    void FillStates(CMultiFiberListCellContainer& cell, int32_t fiber, int32_t core) const;

    const CPowerMeterData* data_ = nullptr;
    int32_t start_ = 1;
    int32_t count_ = 0;
    int32_t tapeType_ = 0;
    int32_t current_ = 1;
    uint16_t stored_ = 0;
};
