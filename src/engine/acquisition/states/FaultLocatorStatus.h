#pragma once
// State 8: finds a fault, stepping through the unit's fault-locator table of
// the run's table key.

#include "engine/acquisition/states/RangeSearchStatus.h"

class CFaultLocatorStatus final : public CRangeSearchStatus {
public:
    int32_t GetStateId() const override { return kStateFaultLocator; }

private:
    uint16_t TableKey() const;
    bool StepLimits(int32_t step, uint16_t& pulseWidth, uint16_t& attenuation) const override;
    bool StepTiming(int32_t step, uint16_t& range, int32_t& steps, uint16_t& sampling,
                    int32_t& points) const override;
    bool StepSpan(int32_t step, uint16_t& minimum, uint16_t& maximum, bool& hasNext) const override;
    bool UsesAnalysisSearch() const override;
};
