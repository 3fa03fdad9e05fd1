#pragma once
// The overview of the rerouting trace record. A measured trace is reduced to
// 250 columns once and its levels are filed with every fibre trace that the
// rerouting viewer selects; the strip then shows the levels filed with the
// trace the viewer selects. The strip's length covers the longest of the
// data manager's wavelengths.

#include "trace/rerouting/ReroutingRecordLink.h"
#include "trace/view/WaveformOverview.h"

#include <cstdint>

class CReroutingWaveformOverview : public CWaveformOverview {
public:
    static constexpr int32_t kColumnCount = 250;

    // The levels filed with the selected trace when it is measured, else
    // count levels of -1. False when the selected fibre entry exists but not
    // its phase.
    bool ComputeColumns(int32_t* dst, int32_t count, int32_t* copied) override;
    // The largest total distance over the data manager's wavelengths; the
    // viewer's wavelength selection is put back afterwards.
    double GetTotalDistance() const override;
    int32_t GetColumnCount() const override { return kColumnCount; }
    const uint16_t* GetDataPoints() const override { return dataPoints_; }
    int32_t GetAnalysisLevel() const override { return level_; }

    // Reduces the data points (as many as the viewer's trace counts, at least
    // two) above the level to the strip's columns and files the levels with
    // every trace of the viewer's selection (fibre 0: every fibre, core and
    // phase). False, with the traces before it written, at the first missing
    // entry, phase or trace or refused store; false without a data manager.
    bool StoreForSelection(const uint16_t* dataPoints, int32_t level);
    void SetReroutingViewer(CReroutingWaveformViewer* viewer) { link_.SetViewer(viewer); }

private:
    CReroutingRecordLink link_;
    const uint16_t* dataPoints_ = nullptr;
    int32_t level_ = 0;
};
