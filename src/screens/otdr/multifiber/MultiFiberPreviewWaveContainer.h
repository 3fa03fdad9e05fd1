#pragma once
// The multi-fibre preview's small traces: one trend graph per project
// wavelength (at most four) over the 250 overview levels of the fibre's
// trace, level 70000 at the top row and 0 at the bottom (140). Display task.

#include "gfx/toolkit/GTLineChartPanel.h"
#include "gfx/toolkit/GTTrendGraph.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <array>
#include <cstdint>
#include <memory>

class CMulticoreFiber;

class CMultiFiberPreviewWaveContainer : public cGTLineChartPanel {
public:
    static constexpr int32_t kGraphs = 4;
    static constexpr int32_t kPoints = 250;
    static constexpr int32_t kRows = 140;
    // The colour of each wavelength's trace, also its caption on the preview.
    static constexpr std::array<SchemeEntry, kGraphs> kLineEntries = {
        SchemeEntry::Trace1, SchemeEntry::SecondTrace2, SchemeEntry::SecondTrace3, SchemeEntry::SecondTrace4};

    CMultiFiberPreviewWaveContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                    LabelSet* labels, ColourScheme* scheme, cGTContainer* parent);
    ~CMultiFiberPreviewWaveContainer() override;

    // Ranges (x 0-250, y 0-140, 2 divisions), line colours kLineEntries,
    // fill GraphFill, frame Outline; scale bars hidden.
    void RefreshColours();
    // Shows a graph per wavelength of the count (at most four), filled from
    // the entry's traces where it has them; the others keep their data.
    void Fill(CMulticoreFiber* entry, int32_t wavelengths);
    void Redraw() override;
    // The row of an overview level: -1 no value, 70000 and above 0, 0 and
    // below 140, else (70000 - level) / 500.
    static double LevelToRow(int32_t level);
    cGTTrendGraph* GetTraceGraph(int32_t n) const;
    const double* GetTraceData(int32_t n) const;

private:
    ColourScheme* scheme_;
    std::array<std::unique_ptr<cGTTrendGraph>, kGraphs - 1> extra_{};
    std::array<std::array<double, kPoints>, kGraphs> data_{};
};
