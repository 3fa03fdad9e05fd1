#pragma once
// State 2: finds the measuring conditions automatically, stepping through the
// unit's auto-range table of the wavelength.

#include "engine/acquisition/states/RangeSearchStatus.h"

class CAutoRangeStatus final : public CRangeSearchStatus {
public:
    int32_t GetStateId() const override { return kStateAutoRange; }

private:
    bool StepLimits(int32_t step, uint16_t& pulseWidth, uint16_t& attenuation) const override;
    bool StepTiming(int32_t step, uint16_t& range, int32_t& steps, uint16_t& sampling,
                    int32_t& points) const override;
    bool StepSpan(int32_t step, uint16_t& minimum, uint16_t& maximum, bool& hasNext) const override;
    bool UsesAnalysisSearch() const override;
};
