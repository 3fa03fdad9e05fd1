/*
 * Answers the step questions of the range search from the fault-locator table. Rows are found by
 * table key and step alone; the wavelength and the context's table state play no part. The same
 * key also decides whether the analysis search is used.
 */
#include "engine/acquisition/states/FaultLocatorStatus.h"

#include "engine/acquisition/AcqDataBuffer.h"
#include "measure/OtdrUnitCapabilities.h"

// Drops the upper half: 0x00020005 gives key 5.
uint16_t CFaultLocatorStatus::TableKey() const { return static_cast<uint16_t>(Current().locatorTableKey & 0xFFFFu); }

bool CFaultLocatorStatus::StepLimits(int32_t step, uint16_t& pulseWidth, uint16_t& attenuation) const
{
    return shared_.unit->GetFaultLocatorStepLimits(TableKey(), step, &pulseWidth, &attenuation);
}

bool CFaultLocatorStatus::StepTiming(int32_t step, uint16_t& range, int32_t& steps, uint16_t& sampling,
                                     int32_t& points) const
{
    return shared_.unit->GetFaultLocatorStepTiming(TableKey(), step, &range, &steps, &sampling, &points);
}

bool CFaultLocatorStatus::StepSpan(int32_t step, uint16_t& minimum, uint16_t& maximum, bool& hasNext) const
{
    return shared_.unit->GetFaultLocatorStepSpan(TableKey(), step, &minimum, &maximum, &hasNext);
}

bool CFaultLocatorStatus::UsesAnalysisSearch() const { return CAcqDataBuffer::UsesAnalysisRangeProposal(TableKey()); }
