#pragma once
// The scheme the auto range and the fault locator share: a sequence of
// predefined steps, each measured with the step's pulse width, attenuation
// and timing from the unit's tables, after which the data buffer's range
// proposal decides whether the search is done (12, the locator result
// written) or the next step follows.

#include "engine/acquisition/AcqStatus.h"

class CRangeSearchStatus : public CAcqStatus {
public:
    int32_t Start() override;
    int32_t Process() override;
    int32_t Resume() override { return Start(); }
    int32_t UpdateParameters() override;

    int32_t GetStepIndex() const { return stepIndex_; }

protected:
    // The step's table rows; false when the step has none.
    virtual bool StepLimits(int32_t step, uint16_t& pulseWidth, uint16_t& attenuation) const = 0;
    virtual bool StepTiming(int32_t step, uint16_t& range, int32_t& steps, uint16_t& sampling,
                            int32_t& points) const = 0;
    virtual bool StepSpan(int32_t step, uint16_t& minimum, uint16_t& maximum, bool& hasNext) const = 0;
    // True: the proposal by event analysis; false: by end search.
    virtual bool UsesAnalysisSearch() const = 0;

private:
    // The step's hardware preparation; false with code.
    bool PrepareStep(int32_t& code);
    int32_t SetUpStep();
    int32_t Configure();
    int32_t RestartOrSetUp();
    int32_t Search();
    int32_t ProposeFromSpan();

    int32_t stepIndex_ = 0;
};
