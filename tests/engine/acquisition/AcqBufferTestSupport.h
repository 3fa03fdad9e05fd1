#pragma once
// Shared pieces of the acquisition data buffer's tests: a buffer on the heap,
// noise blocks, sums made from a level profile, and the process-wide
// adjustment values put back after each test.

#include "analysis/filters/FilterServiceSettings.h"
#include "engine/acquisition/AcqDataBuffer.h"
#include "measure/AveragingStop.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/CalibrateOTDRBaseGram.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace acqbuffertest {

inline constexpr int32_t kNoiseValues = CAcqDataBuffer::kNoiseValues;
using NoiseBlock = std::array<uint32_t, kNoiseValues>;

inline NoiseBlock FlatNoise(uint32_t value)
{
    NoiseBlock noise{};
    noise.fill(value);
    return noise;
}

// The sum whose level (thousandths of a dB, without offset) is the given
// one above the baseline; the baseline itself for levels of 0 and below.
inline uint32_t SumForLevel(int32_t level, int32_t shots, uint32_t baseline)
{
    uint32_t sum = baseline;
    if (!CAcqDataBuffer::LevelToSum(level, shots, baseline, sum)) {
        sum = baseline;
    }
    return sum;
}

inline std::vector<uint32_t> SumsForLevels(std::span<const int32_t> levels, int32_t shots, uint32_t baseline)
{
    std::vector<uint32_t> sums;
    sums.reserve(levels.size());
    for (int32_t level : levels) {
        sums.push_back(SumForLevel(level, shots, baseline));
    }
    return sums;
}

// The adjustment values (Acquisition functions 73, 75, 76), the linear filter
// switch and the stop byte as a test sets them; restored afterwards.
class AdjustmentValues {
public:
    AdjustmentValues() { Restore(); }
    ~AdjustmentValues() { Restore(); }
    AdjustmentValues(const AdjustmentValues&) = delete;
    AdjustmentValues& operator=(const AdjustmentValues&) = delete;

    void SetFilterAdjust(uint16_t value) { gram_->SetFilterState(value); }
    void SetAverageCount(int32_t value) { gram_->SetFilterEpsilon(value); }
    void SetMedianCount(int32_t value) { gram_->SetFilterMedian(value); }

private:
    void Restore()
    {
        SetFilterAdjust(0);
        SetAverageCount(-1);
        SetMedianCount(-1);
        LinearFilterSwitch.store(1);
        AveragingStopRequested.store(0);
        GetFilterServiceValues().SetEpsilonFactorThousandths(900);
    }

    std::unique_ptr<CAcquisitionBaseGram> gram_ = std::make_unique<CAcquisitionBaseGram>(nullptr);
};

// A buffer at the given conditions (1310 nm, 4000 sampling interval unless
// told otherwise), with the process-wide values at their start values.
class AcqBufferTest : public ::testing::Test {
protected:
    void SetConditions(int32_t pulseWidth, int32_t samplingInterval = 4000, int32_t wavelength = 1310,
                       int32_t attenuation = 0)
    {
        buffer->SetAnalysisConditions(wavelength, pulseWidth, attenuation, samplingInterval, 0);
    }

    // Loads the sums as one raw block and accumulates it into a division.
    void AccumulateDivision(int32_t division, std::span<const uint32_t> sums, int32_t shots, int32_t referenceLevel,
                            const NoiseBlock& noise, int32_t levelOffset = 0)
    {
        ASSERT_TRUE(buffer->LoadDivisionBlock(division, static_cast<int32_t>(sums.size()), sums, shots,
                                              referenceLevel, levelOffset));
        ASSERT_TRUE(buffer->AccumulateDivision(division, noise));
    }

    std::vector<uint16_t> Trace() const
    {
        int32_t count = 0;
        const uint16_t* data = nullptr;
        if (!buffer->GetTrace(count, data)) {
            return {};
        }
        return {data, data + count};
    }

    AdjustmentValues adjustments;
    std::unique_ptr<CAcqDataBuffer> buffer = std::make_unique<CAcqDataBuffer>();
};

} // namespace acqbuffertest
