#pragma once
// The schedule results in small: the shown series over all stored
// measurements, in the overview's place on the OTDR screen while the
// schedule function is active. Display task.

#include "gfx/toolkit/GTTrendGraph.h"
#include "params/values/LabelSet.h"
#include "screens/otdr/schedule/ScheduleMeasurementRootContainer.h"

#include <array>
#include <cstdint>

class ColourScheme;

class CScheduleMeasurementOverviewGraph : public cGTTrendGraph {
public:
    // Up to 240 points: 120 maximum/minimum pairs.
    static constexpr int32_t kPoints = 240;

    CScheduleMeasurementOverviewGraph(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                      LabelSet* labels, ColourScheme* scheme, cGTContainer* parent);
    ~CScheduleMeasurementOverviewGraph() override;

    // The schedule screen it draws from; found through the display manager
    // on the first redraw when not given.
    void SetScheduleRoot(const CScheduleMeasurementRootContainer* root) { root_ = root; }
    void Redraw() override;
    // The x count of the last redraw (the rounded span of the count).
    int32_t GetXCount() const { return xCount_; }
    const double* GetPoints() const { return points_.data(); }
    int32_t GetPointCount() const { return pointCount_; }

private:
    ColourScheme* scheme_;
    const CScheduleMeasurementRootContainer* root_ = nullptr;
    std::array<int32_t, CScheduleMeasurementRootContainer::kMaxMeasurements> values_{};
    std::array<double, CScheduleMeasurementRootContainer::kMaxMeasurements> points_{};
    int32_t xCount_ = 0;
    int32_t pointCount_ = 0;
};
