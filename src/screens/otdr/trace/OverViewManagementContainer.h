#pragma once
// The overview of the whole trace in the bottom-right corner of the trace
// screens: 120 columns by 90 rows, with the range lines, the marker line,
// the window the trace panel shows and the "Shift" mark. A touch moves the
// shown part of the trace. `Redraw` (through the container tree) only asks
// for a drawing; the display task draws it with `Refresh` after each update.

#include "gfx/toolkit/GTLineChartPanel.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <array>
#include <atomic>
#include <cstdint>

class IWaveformOverview;

// A level (1/1000 dB) as an overview row: 70 dB and more row 0, 0 dB and
// less row 90, the no-value marker -1 off the chart.
double OverviewLevelToRow(int32_t level);

class COverViewManagementContainer : public cGTLineChartPanel, public cGTMouseListener {
public:
    static constexpr int32_t kColumns = 120;
    static constexpr int32_t kRows = 90;

    COverViewManagementContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                                 ColourScheme* scheme, cGTContainer* parent);

    // Scales hidden, rows 90 (top) to 0, the scheme's colours; caches the
    // overview in use.
    void SetOverviewDefaults();
    // The overview of the trace viewer in use.
    IWaveformOverview* CacheCurrentWaveformOverview();
    IWaveformOverview* GetCachedOverview() const { return overview_; }
    // The levels of the 120 columns as rows (the whole route in the
    // event-map function).
    void FillValues();
    double GetValue(int32_t column) const;

    void Redraw() override;
    void Refresh();
    bool IsRedrawRequested() const { return redraw_.load() != 0; }
    void OnPointer(int32_t x, int32_t y, int32_t kind) override;

private:
    GtColourRef SchemeRef(SchemeEntry word) const;
    uint32_t SchemeWord(SchemeEntry word) const;
    void SampleInto(IWaveformOverview& overview, int32_t first, int32_t offset);
    // False when a trace of the route cannot be drawn.
    bool FillRouteValues();
    void DrawMarks();

    LabelSet* labels_;
    ColourScheme* scheme_;
    IWaveformOverview* overview_ = nullptr;
    std::atomic<uint8_t> redraw_{0};
    std::array<double, kColumns + 1> values_{};
};
