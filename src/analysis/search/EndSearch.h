#pragma once
// Finds where the fibre ends on a trace of 16-bit levels: the last point
// before the trace falls into the noise floor, allowing for the loss the
// fibre adds along its length. About 500 KB: build it on the heap, once.

#include <array>
#include <cstdint>

class IEndSearch {
public:
    virtual ~IEndSearch() = default;

    virtual bool Reset() = 0;
    virtual bool SetData(const uint16_t* levels) = 0;
    virtual bool SetPointCount(int32_t count) = 0;
    virtual bool SetWavelength(int32_t nm) = 0;
    virtual int32_t GetWavelength() const = 0;
    virtual bool SetPulseWidth(int32_t ns) = 0;
    virtual int32_t GetPulseWidth() const = 0;
    virtual bool SetSamplingInterval(int32_t interval) = 0;
    virtual int32_t GetSamplingInterval() const = 0;
    virtual bool SetAttenuation(int32_t milliDb) = 0;
    virtual int32_t GetAttenuation() const = 0;
    virtual int32_t GetEndPoint() const = 0;
    virtual bool Search() = 0;
};

class CEndSearch : public IEndSearch {
public:
    static constexpr int32_t kMaxPoints = 256000;

    bool Reset() override;
    bool SetData(const uint16_t* levels) override;
    bool SetPointCount(int32_t count) override;
    bool SetWavelength(int32_t nm) override;
    int32_t GetWavelength() const override { return wavelength_; }
    bool SetPulseWidth(int32_t ns) override;
    int32_t GetPulseWidth() const override { return pulseWidth_; }
    // Stores twenty times the acquisition engine's sampling value.
    bool SetSamplingInterval(int32_t interval) override;
    int32_t GetSamplingInterval() const override { return r_ / 20; }
    bool SetAttenuation(int32_t milliDb) override;
    int32_t GetAttenuation() const override { return attenuation_; }
    // The end of the last search; -1 when none.
    int32_t GetEndPoint() const override { return endPoint_; }
    // True when an end point was stored.
    bool Search() override;
    virtual int32_t GetPointCount() const { return count_; }

    // The steps of the search, each on the current settings.
    // L: the distance the second differences and the envelope look back.
    int32_t EndSearchLength() const;
    // W: how far before a noise-floor point a high point keeps the walk going.
    int32_t SearchWidth() const;
    double LossFactor() const;
    int32_t StartIndex() const;
    bool FindSearchStart();
    bool BuildMinimumEnvelope();
    int32_t ComputeLossSlope() const;
    // The first point of the noise floor from the search start (n when the
    // levels never fall to it); -1 when it cannot be searched.
    int32_t FindNoiseStart();
    bool HasHighPoint(int32_t from, int32_t to) const;
    int32_t FindEndCandidate(int32_t slope, int32_t noiseStart) const;
    bool IsRaisedRun(int32_t x) const;
    int32_t RefineEnd(int32_t a, int32_t b, int32_t x) const;
    int32_t FindDropStart(int32_t a, int32_t x) const;
    int32_t FindLinearBreak(int32_t a, int32_t e) const;
    bool IsAtTraceEnd(int32_t a, int32_t b) const;
    int32_t MinimumEndIndex() const;

    int32_t GetSearchStart() const { return searchStart_; }
    int32_t GetNoiseStart() const { return noiseStart_; }
    const uint16_t* Envelope() const { return envelope_.data(); }

private:
    int32_t LevelAboveEnvelope(int32_t i) const { return static_cast<int32_t>(data_[i]) - envelope_[i]; }

    const uint16_t* data_ = nullptr;
    int32_t count_ = 0;
    int32_t wavelength_ = 0;
    int32_t pulseWidth_ = 0;
    int32_t r_ = 0;
    int32_t attenuation_ = 0;
    int32_t searchStart_ = -1;
    int32_t endPoint_ = -1;
    int32_t noiseStart_ = -1;
    std::array<uint16_t, kMaxPoints> envelope_{};
};
