// CAutoSearchKM5500: the parameter record its passes hand to the executors.

#include "analysis/search/AutoSearchKM5500.h"

#include "analysis/search/AutoSearchExecutor.h"

#include <algorithm>

// Takes a snapshot through the getters; data is handed over as returned by Samples(), next to the
// count that bounds it. Without withLevelCeiling, levelCeiling keeps the record's own default.
CAutoSearchExecutorParameters CAutoSearchKM5500::MakeExecutorParameters(bool withLevelCeiling) const
{
    CAutoSearchExecutorParameters p;
    p.pulseSamples = pulseSamples_;
    p.pulseSpan = pulseSpan_;
    p.data = Samples();
    p.count = SampleCount();
    p.samplingValue = GetSamplingInterval();
    p.wavelength = GetWavelength();
    p.pulseWidth = GetPulseWidth();
    p.averageCount = GetAverageCount();
    p.acquisitionParameterMode = GetAcquisitionParameterMode();
    p.extraShortA = GetExtraShortA();
    p.noise = GetNoiseProfile();
    p.noiseReady = smoothedTraceReady_;
    p.analysisLevel = GetAnalysisLevel();
    p.extraValueC = GetExtraValueC();
    p.unitCode = GetUnitCode();
    // The count is bounded to the list's size, while the loop below fills every slot whatever the
    // count says, so readers must go by extraListCount.
    p.extraListCount = std::clamp(GetExtraListCount(), 0, CAutoSearchExecutorParameters::kExtraListSize);
    for (int32_t i = 0; i < CAutoSearchExecutorParameters::kExtraListSize; ++i) {
        p.extraList[static_cast<size_t>(i)] = GetExtraListEntry(i);
    }
    if (withLevelCeiling) {
        // Same bound as IsSaturatedLevel; a maxSample_ of 300 gives 0, not -100.
        p.levelCeiling = std::max(maxSample_ - 400, 0);
    }
    return p;
}
