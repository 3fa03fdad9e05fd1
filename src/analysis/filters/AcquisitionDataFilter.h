#pragma once
// The acquisition engine's data filter: smooths a freshly acquired trace's
// linear-scale points through the epsilon stage, then the median stage.
// About 4 MB of fixed buffers that construction leaves untouched: build it
// on the heap, once, value-initialised or in zeroed memory.

#include <array>
#include <cstdint>

#include "analysis/filters/EpsilonLinearDataFilter.h"
#include "analysis/filters/FilterServiceSettings.h"
#include "analysis/filters/MedianLinearDataFilter.h"

class IAcquisitionDataFilter {
public:
    virtual ~IAcquisitionDataFilter() = default;

    virtual bool Reset() = 0;
    virtual bool SetData(const uint32_t* data) = 0;
    virtual bool SetPointCount(int32_t count) = 0;
    virtual bool SetExtraData(const uint32_t* extra) = 0;
    virtual bool SetExtraValue(uint32_t value) = 0;
    virtual bool SetWavelength(int32_t nm) = 0;
    virtual int32_t GetWavelength() const = 0;
    virtual bool SetPulseWidth(int32_t ns) = 0;
    virtual int32_t GetPulseWidth() const = 0;
    virtual bool SetAttenuation(int32_t milliDb) = 0;
    virtual int32_t GetAttenuation() const = 0;
    virtual bool SetSamplingInterval(int32_t interval) = 0;
    virtual int32_t GetSamplingInterval() const = 0;
    virtual bool SetAverageCount(int32_t count) = 0;
    virtual int32_t GetAverageCount() const = 0;
    virtual const uint32_t* GetFilteredData() const = 0;
    virtual bool Apply(uint32_t threshold) = 0;
    virtual bool ApplyWithLog() = 0;
    virtual bool SetFilterKind(int32_t kind) = 0;
    virtual int32_t GetFilterKind() const = 0;
    virtual void SetBaseEpsilon(uint32_t epsilon) = 0;
    virtual uint32_t GetBaseEpsilon() const = 0;
};

class CAcquisitionDataFilter : public IAcquisitionDataFilter {
public:
    static constexpr int32_t kMaxPoints = CLinearDataFilter::kMaxPoints;

    // Clears the run's settings and both stages; attenuation and base
    // epsilon stay.
    bool Reset() override;
    bool SetData(const uint32_t* data) override;
    bool SetPointCount(int32_t count) override;
    // Both stages need a non-null extra array and a non-zero extra value.
    bool SetExtraData(const uint32_t* extra) override;
    bool SetExtraValue(uint32_t value) override;
    bool SetWavelength(int32_t nm) override;
    int32_t GetWavelength() const override { return wavelength_; }
    bool SetPulseWidth(int32_t ns) override;
    int32_t GetPulseWidth() const override { return pulseWidth_; }
    bool SetAttenuation(int32_t milliDb) override;
    int32_t GetAttenuation() const override { return attenuation_; }
    // The acquisition engine's sampling value; the stages get ten times it.
    bool SetSamplingInterval(int32_t interval) override;
    int32_t GetSamplingInterval() const override { return samplingInterval_; }
    bool SetAverageCount(int32_t count) override;
    int32_t GetAverageCount() const override { return averageCount_; }
    // The result while one is ready, else null.
    const uint32_t* GetFilteredData() const override;
    // Epsilon stage (two passes when the service values allow), then median
    // stage; points below threshold pass the epsilon stage unchanged.
    bool Apply(uint32_t threshold) override;
    // The plain run of both stages, marking user-log trace points.
    bool ApplyWithLog() override;
    // Accepts 0 to 5 and 7 to 9.
    bool SetFilterKind(int32_t kind) override;
    int32_t GetFilterKind() const override { return kind_; }
    void SetBaseEpsilon(uint32_t epsilon) override { baseEpsilon_ = epsilon; }
    uint32_t GetBaseEpsilon() const override { return baseEpsilon_; }

    // The service values both stages read.
    void SetServiceSettings(const FilterServiceSettings& settings);
    bool RunStage(CLinearDataFilter& stage, const uint32_t* data, uint32_t threshold, uint8_t runFlag);
    // Copies n values of source into the result and marks it ready.
    bool StoreResult(const uint32_t* source);

    CEpsilonLinearDataFilter& EpsilonStage() { return epsilon_; }
    CMedianLinearDataFilter& MedianStage() { return median_; }

private:
    bool FilterIsOn() const { return service_.dataFilterSwitch != 0; }

    const uint32_t* data_ = nullptr;
    int32_t count_ = 0;
    const uint32_t* extraData_ = nullptr;
    uint32_t extraValue_ = 0;
    // Not initialised, as the stages' outputs: written before they are read.
    std::array<uint32_t, kMaxPoints> result_;
    std::array<uint32_t, kMaxPoints> intermediate_;
    int32_t wavelength_ = 0;
    int32_t pulseWidth_ = 0;
    int32_t attenuation_ = 0;
    int32_t samplingInterval_ = 0;
    int32_t averageCount_ = 0;
    bool ready_ = false;
    int32_t kind_ = 0;
    uint32_t baseEpsilon_ = 0;
    FilterServiceSettings service_;
    CEpsilonLinearDataFilter epsilon_;
    CMedianLinearDataFilter median_;
};
