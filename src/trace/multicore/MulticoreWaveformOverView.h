#pragma once
// The overview of the multicore trace record. A measured trace is reduced to
// 250 columns once and its levels are filed with every fibre trace that the
// multicore viewer selects; the strip then shows the levels filed with the
// first selected trace. The strip's length covers the longest of the
// project's wavelengths.

#include "trace/multicore/MulticoreRecordLink.h"
#include "trace/view/WaveformOverview.h"

#include <cstdint>

class CMulticoreWaveformOverView : public CWaveformOverview {
public:
    static constexpr int32_t kColumnCount = 250;

    void SetMulticoreViewer(CMulticoreWaveformViewer* viewer) { link_.SetViewer(viewer); }

    // Reduces the data points (as many as the viewer's trace counts, at least
    // two) above the level to the strip's columns and files the levels with
    // every selected fibre trace. False, with the traces before it written,
    // at the first missing entry or refused store; false without a project.
    bool StoreForSelection(const uint16_t* dataPoints, int32_t level);

    // The levels filed with the first selected trace, or count levels of -1
    // when that trace holds no data.
    bool ComputeColumns(int32_t* dst, int32_t count, int32_t* copied) override;
    // The largest total distance over the project's wavelengths; the
    // viewer's wavelength selection is put back afterwards.
    double GetTotalDistance() const override;
    int32_t GetColumnCount() const override { return kColumnCount; }
    const uint16_t* GetDataPoints() const override { return dataPoints_; }
    int32_t GetAnalysisLevel() const override { return level_; }

private:
    CMulticoreRecordLink link_;
    const uint16_t* dataPoints_ = nullptr;
    int32_t level_ = 0;
};
