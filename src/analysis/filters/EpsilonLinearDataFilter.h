#pragma once
// The epsilon stage of the acquisition data filter: a moving average over a
// window in which every sample farther than epsilon from the window's centre
// value (and the samples scanned right after it) counts as the centre value.
// Window, step and epsilon follow the measurement conditions.

#include "analysis/filters/LinearDataFilter.h"

class CEpsilonLinearDataFilter : public CLinearDataFilter {
public:
    static constexpr uint32_t kNoLimit = 0xFFFFFFFFu;

    bool Reset() override;
    bool Filter(uint32_t threshold) override;

    // Epsilon from the settings; false when the averaging count is 0.
    bool ComputeEpsilon();
    // Window length and step from pulse width p and tenfold sampling
    // interval d; false when either is below 1 or the short-pulse step rule
    // has no step for d.
    bool ComputeEpsilonWindow(int32_t p, int32_t d);
    // Window and step of the two-pass mode's long-pulse pass.
    void ComputeTwoPassWindow(int32_t d);
    // The windowed average of [start, start + length) around its centre
    // value; a centre below threshold is returned as it stands.
    uint32_t EpsilonAverage(int32_t start, int32_t length, uint32_t threshold) const;
    // EpsilonAverage over count points taken every step points.
    uint32_t SteppedEpsilonAverage(int32_t start, int32_t step, int32_t count, uint32_t threshold) const;
    // The second pass of the two-pass mode: a window of w points spread
    // over w * step points.
    bool FilterTwoPass(uint32_t threshold);
    bool UsesTwoPass() const;
    bool IsShortPulseFineSampling() const;

    void SetSecondPass(int32_t flag) { secondPass_ = flag; }
    int32_t GetSecondPass() const { return secondPass_; }
    uint32_t GetEpsilon() const { return epsilon_; }
    void SetEpsilon(uint32_t epsilon) { epsilon_ = epsilon; }
    int32_t GetWindow() const { return window_; }
    int32_t GetStep() const { return step_; }
    void SetStep(int32_t step) { step_ = step; }
    int32_t GetHold() const { return hold_; }

private:
    // Output value of an interior window starting at start, centre i.
    uint32_t HoldWindowAverage(int32_t start, int32_t centre, uint32_t threshold) const;
    uint32_t SixteenPointAverage(int32_t start, int32_t centre) const;
    void FilterEdges(int32_t halfSpan, uint32_t threshold, int32_t spanWindow);

    uint32_t epsilon_ = 0;
    int32_t window_ = 0;
    int32_t hold_ = 0;
    int32_t step_ = 0;
    int32_t secondPass_ = 0;
};
