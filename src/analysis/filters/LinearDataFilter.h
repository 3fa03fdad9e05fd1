#pragma once
// One stage of the acquisition data filter: it smooths linear-scale data
// points (unsigned 32-bit sums of the receiver's samples) into an output
// buffer of its own. CLinearDataFilter holds the settings both stages share;
// the epsilon and the median stage override Reset and Filter.

#include <array>
#include <cstdint>

#include "analysis/filters/FilterServiceSettings.h"

class ILinearDataFilter {
public:
    virtual ~ILinearDataFilter() = default;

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
    virtual bool SetSamplingInterval(int32_t tenfold) = 0;
    virtual int32_t GetSamplingInterval() const = 0;
    virtual bool SetAverageCount(int32_t count) = 0;
    virtual int32_t GetAverageCount() const = 0;
    virtual const uint32_t* GetFilteredData() const = 0;
    virtual bool Filter(uint32_t threshold) = 0;
    virtual void SetRunFlag(uint8_t flag) = 0;
    virtual uint8_t GetRunFlag() const = 0;
    virtual void SetFilterKind(int32_t kind) = 0;
    virtual int32_t GetFilterKind() const = 0;
    virtual void SetBaseEpsilon(uint32_t epsilon) = 0;
    virtual uint32_t GetBaseEpsilon() const = 0;
    virtual const uint32_t* GetData() const = 0;
    virtual int32_t GetPointCount() const = 0;
    virtual const uint32_t* GetExtraData() const = 0;
    virtual uint32_t GetExtraValue() const = 0;
    virtual bool IsReady() const = 0;
    virtual bool MarkDone() = 0;
};

class CLinearDataFilter : public ILinearDataFilter {
public:
    static constexpr int32_t kMaxPoints = 256000;

    bool Reset() override;
    bool SetData(const uint32_t* data) override;
    // Refuses a count below 0 or above kMaxPoints.
    bool SetPointCount(int32_t count) override;
    bool SetExtraData(const uint32_t* extra) override;
    bool SetExtraValue(uint32_t value) override;
    bool SetWavelength(int32_t nm) override;
    int32_t GetWavelength() const override { return wavelength_; }
    bool SetPulseWidth(int32_t ns) override;
    int32_t GetPulseWidth() const override { return pulseWidth_; }
    bool SetAttenuation(int32_t milliDb) override;
    int32_t GetAttenuation() const override { return attenuation_; }
    // Ten times the acquisition engine's sampling value.
    bool SetSamplingInterval(int32_t tenfold) override;
    int32_t GetSamplingInterval() const override { return samplingInterval_; }
    bool SetAverageCount(int32_t count) override;
    int32_t GetAverageCount() const override { return averageCount_; }
    // The output buffer while a result is ready, else null.
    const uint32_t* GetFilteredData() const override;
    // The plain stage filters nothing: false.
    bool Filter(uint32_t threshold) override;
    // 1 for the measurement run, 0 for the plain run.
    void SetRunFlag(uint8_t flag) override { runFlag_ = flag; }
    uint8_t GetRunFlag() const override { return runFlag_; }
    void SetFilterKind(int32_t kind) override { kind_ = kind; }
    int32_t GetFilterKind() const override { return kind_; }
    void SetBaseEpsilon(uint32_t epsilon) override { baseEpsilon_ = epsilon; }
    uint32_t GetBaseEpsilon() const override { return baseEpsilon_; }
    const uint32_t* GetData() const override { return data_; }
    int32_t GetPointCount() const override { return count_; }
    const uint32_t* GetExtraData() const override { return extraData_; }
    uint32_t GetExtraValue() const override { return extraValue_; }
    // Input, count and both extras all set.
    bool IsReady() const override;
    // Marks the output ready; false without input.
    bool MarkDone() override;

    // The service values the stage reads; the owning filter hands them in.
    void SetServiceSettings(const FilterServiceSettings& settings) { service_ = settings; }
    const FilterServiceSettings& GetServiceSettings() const { return service_; }
    // The output buffer whether or not a result is ready.
    const uint32_t* Output() const { return output_.data(); }

protected:
    uint32_t* MutableOutput() { return output_.data(); }
    bool InServiceMode() const { return service_.serviceMode == 1; }

private:
    // Not initialised: written before it is read. A stage value-initialised
    // ({}) or inside zeroed memory (the acquisition data buffer's calloc)
    // reads 0 in it, without a pass over its 1 MB when built.
    std::array<uint32_t, kMaxPoints> output_;
    const uint32_t* data_ = nullptr;
    int32_t count_ = 0;
    const uint32_t* extraData_ = nullptr;
    uint32_t extraValue_ = 0;
    bool ready_ = false;
    int32_t wavelength_ = 0;
    int32_t pulseWidth_ = 0;
    int32_t attenuation_ = 0;
    int32_t samplingInterval_ = 0;
    int32_t averageCount_ = 0;
    uint8_t runFlag_ = 0;
    int32_t kind_ = 0;
    uint32_t baseEpsilon_ = 0;
    FilterServiceSettings service_;
};
