#pragma once
// Shared set-up of the acquisition data filter tests: a heap-held filter with
// its extras in place and the settings of one run.

#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/filters/AcquisitionDataFilter.h"

struct AcquisitionFilterRun {
    int32_t wavelength = 1550;
    int32_t pulseWidth = 1000;
    int32_t attenuation = 0;
    int32_t samplingInterval = 100; // the stages see ten times this
    int32_t averageCount = 1024;
    int32_t kind = 0;
    uint32_t baseEpsilon = 1000;
};

class AcquisitionFilterFixture {
public:
    AcquisitionFilterFixture() : filter(std::make_unique<CAcquisitionDataFilter>()), extra(8, 1) { filter->Reset(); }

    void Configure(const std::vector<uint32_t>& data, const AcquisitionFilterRun& run,
                   const FilterServiceSettings& service = {})
    {
        filter->SetServiceSettings(service);
        filter->SetData(data.data());
        filter->SetPointCount(static_cast<int32_t>(data.size()));
        filter->SetExtraData(extra.data());
        filter->SetExtraValue(2048);
        filter->SetWavelength(run.wavelength);
        filter->SetPulseWidth(run.pulseWidth);
        filter->SetAttenuation(run.attenuation);
        filter->SetSamplingInterval(run.samplingInterval);
        filter->SetAverageCount(run.averageCount);
        filter->SetFilterKind(run.kind);
        filter->SetBaseEpsilon(run.baseEpsilon);
    }

    std::vector<uint32_t> Result(size_t count) const
    {
        const uint32_t* result = filter->GetFilteredData();
        return result == nullptr ? std::vector<uint32_t>{} : std::vector<uint32_t>(result, result + count);
    }

    std::unique_ptr<CAcquisitionDataFilter> filter;
    std::vector<uint32_t> extra;
};

// Service values that fix epsilon to base epsilon times the factor.
inline FilterServiceSettings FixedEpsilonService(double factor = 1.0)
{
    FilterServiceSettings service;
    service.serviceMode = 1;
    service.epsilonFactor = factor;
    return service;
}
