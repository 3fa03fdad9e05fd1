/*
 * Answers the step questions of the range search from the unit's auto-range table. The three
 * lookups pass on the run's wavelength, the step number and the table state, read anew from the
 * context at each call, and return the unit's own true or false. Which search method is used
 * depends on the run record alone, so it stays the same from step to step.
 */
#include "engine/acquisition/states/AutoRangeStatus.h"

#include "engine/acquisition/AcqContext.h"
#include "measure/OtdrUnitCapabilities.h"

bool CAutoRangeStatus::StepLimits(int32_t step, uint16_t& pulseWidth, uint16_t& attenuation) const
{
    return shared_.unit->GetAutoRangeStepLimits(Current().wavelength, step,
                                                shared_.context->ReadAutoRangeTableState(), &pulseWidth,
                                                &attenuation);
}

bool CAutoRangeStatus::StepTiming(int32_t step, uint16_t& range, int32_t& steps, uint16_t& sampling,
                                  int32_t& points) const
{
    return shared_.unit->GetAutoRangeStepTiming(Current().wavelength, step,
                                                shared_.context->ReadAutoRangeTableState(), &range, &steps,
                                                &sampling, &points);
}

bool CAutoRangeStatus::StepSpan(int32_t step, uint16_t& minimum, uint16_t& maximum, bool& hasNext) const
{
    return shared_.unit->GetAutoRangeStepSpan(Current().wavelength, step, shared_.context->ReadAutoRangeTableState(),
                                              &minimum, &maximum, &hasNext);
}

bool CAutoRangeStatus::UsesAnalysisSearch() const { return Current().autoRangeVariant == 1; }
