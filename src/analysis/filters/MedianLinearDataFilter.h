#pragma once
// The median stage of the acquisition data filter: a running median over a
// window that follows pulse width and sampling interval, or a three-point
// median that keeps single spikes.

#include "analysis/filters/LinearDataFilter.h"

class CMedianLinearDataFilter : public CLinearDataFilter {
public:
    static constexpr int32_t kMaxMedianWindow = 64;

    bool Reset() override;
    bool Filter(uint32_t threshold) override;

    // The window from pulse width p and tenfold sampling interval d; false
    // when either is 0.
    bool ComputeMedianWindow(int32_t p, int32_t d);
    // Base epsilon times 1.2: how far a point must rise above both
    // neighbours to stay.
    uint32_t GetSpikeThreshold() const;
    bool ThreePointMedian();
    bool RunningMedian();

    int32_t GetWindow() const { return window_; }

private:
    int32_t window_ = 0;
};
