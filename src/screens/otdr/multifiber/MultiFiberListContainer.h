#pragma once
// The multi-fibre screen's grid, refilled on every redraw from the open
// project. In multicore mode a row is one fibre and its columns are the
// fibre's cores (12a, 12b ...).

#include "screens/otdr/multifiber/MultiFiberGridContainer.h"

#include <cstdint>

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

class CMultiFiberListContainer : public CMultiFiberGridContainer {
public:
    CMultiFiberListContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                             ColourScheme* scheme, cGTContainer* parent);

    // True when the grid scrolled to show the index.
    bool SetCurrentIndex(int32_t index) { return SelectIndex(index); }
    // Numbers, states and focus of the visible cells from the project.
    void Fill(const MultiFiberGridValues& values, CMulticoreFiberProjectDataBase* project);
    // Fill from the MultiFiber area and the project, then draw.
    void Redraw() override;
    // The open project and its trace record (current core); null for none.
    void SetProject(CMulticoreFiberProjectDataBase* project, const CMulticoreWaveformViewer* record);
    // The values a redraw reads: MultiFiber functions 4, 6, 5, 0 and 32,
    // Analysis function 40 and the trace record's core.
    MultiFiberGridValues ReadValues() const;

private:
    void FillCell(CMultiFiberListCellContainer& cell, CMulticoreFiberProjectDataBase* project, int32_t fiber,
                  int32_t core, bool judgementOn) const;

    CMulticoreFiberProjectDataBase* project_ = nullptr;
    const CMulticoreWaveformViewer* record_ = nullptr;
};
