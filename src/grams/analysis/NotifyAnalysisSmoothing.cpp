// CNotifyAnalysisGram's smoothing of the trace in use: an edge-keeping
// moving average whose window follows the pulse width and sampling step.

#include "grams/analysis/NotifyAnalysisGram.h"

#include "analysis/filters/FilterServiceSettings.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "trace/model/IWaveform.h"

#include <algorithm>
#include <cstdlib>
#include <span>

namespace {

// One row of a noise table: `allowed` applies to sample values from `threshold` upwards.
struct SmoothingNoiseStep {
    int32_t threshold;
    int32_t allowed;
};

// Rows in these tables must run from the highest threshold to the lowest, because the first row
// that fits is taken. A value of 19500 skips the first three rows here and gets 80.
constexpr SmoothingNoiseStep kSmoothingNarrowTable[] = {{23000, 30},   {21000, 50},  {20000, 50},
                                                        {19000, 80},   {18000, 100}, {17000, 150},
                                                        {16000, 300},  {10000, 400}};
// Ends at 15000, so a value of 14000 finds no row here, while the wide table still gives it 1250.
constexpr SmoothingNoiseStep kSmoothingShortWavelengthTable[] = {
    {19000, 200}, {18000, 300}, {17000, 450}, {16000, 800}, {15000, 1250}};
constexpr SmoothingNoiseStep kSmoothingWideTable[] = {{23000, 50},  {21000, 100}, {20000, 150},
                                                      {19000, 200}, {18000, 300}, {17000, 450},
                                                      {16000, 800}, {10000, 1250}};
constexpr int32_t kSmoothingNarrowPulseWidth = 50;
constexpr int32_t kSmoothingStrideLimit = 3000000;
constexpr int32_t kSmoothingCountdown = 5;
constexpr int32_t kSmoothingMinimumWindow = 3;
constexpr int32_t kSmoothingNoMultiplier = -1;

std::span<const SmoothingNoiseStep> SmoothingTableFor(int32_t pulseWidth, uint16_t wavelengthCode)
{
    // The pulse width is tested first: at 50 or below, the narrow table is used whatever the
    // wavelength code.
    if (pulseWidth <= kSmoothingNarrowPulseWidth) {
        return kSmoothingNarrowTable;
    }
    if (wavelengthCode == 4 || wavelengthCode == 8 || wavelengthCode == 9) {
        return kSmoothingShortWavelengthTable;
    }
    return kSmoothingWideTable;
}

} // namespace

int32_t CNotifyAnalysisGram::AllowedDifference(int32_t value, const SmoothingNoise& noise)
{
    // Stays 0 for a value below the last threshold, and then every sample that differs from the
    // centre at all counts as an outlier.
    int32_t allowed = 0;
    for (const SmoothingNoiseStep& step : SmoothingTableFor(noise.pulseWidth, noise.wavelengthCode)) {
        if (step.threshold <= value) {
            allowed = step.allowed;
            break;
        }
    }
    // A factor below 1 is ignored, so it cannot tighten the table. The product is cut to a whole
    // number: 150 with factor 1.25 gives 187.
    return noise.factor >= 1.0 ? static_cast<int32_t>(allowed * noise.factor) : allowed;
}

int32_t CNotifyAnalysisGram::AverageWindow(const uint16_t* d, int32_t a, int32_t n, int32_t stride, int32_t allowed)
{
    if (n < 1) {
        return 0;
    }
    const int32_t step = std::max(stride, 1);
    // The caller must keep a to a + n - 1 inside the data. With n = 5 the centre is sample a + 2.
    const int32_t centre = d[a + n / 2];
    // A 64-bit sum is needed, since 256000 samples of up to 65535 exceed 32 bits.
    int64_t sum = 0;
    int64_t taken = 0;
    int32_t countdown = 0;
    // Walks from the end of the range to its start, so the centre value replaces an outlier and
    // the samples before it, not those after it.
    for (int32_t k = a + n - 1; k >= a; k -= step) {
        if (std::abs(centre - static_cast<int32_t>(d[k])) > allowed) {
            countdown = kSmoothingCountdown;
        }
        if (countdown > 0) {
            sum += centre;
            // Falls by the stride, so the countdown spans about five samples of the trace at any
            // stride: with stride 2 it runs 5, 3, 1, 0 and covers three walked samples. A further
            // outlier sets it back to 5.
            countdown = std::max(countdown - step, 0);
        } else {
            sum += d[k];
        }
        ++taken;
    }
    return static_cast<int32_t>(sum / taken);
}

int32_t CNotifyAnalysisGram::SmoothingWindow(int32_t pulseWidth, int32_t step, int32_t multiplier, int32_t& base)
{
    base = 0;
    if (pulseWidth == 0 || step == 0) {
        return 0;
    }
    // Multiplying before dividing keeps precision. Pulse width 100 and step 50 give base 100, and
    // a multiplier of 3 gives a window of 300; pulse width 10 and step 1000 give 0, which is
    // raised to 3.
    base = pulseWidth * 50 / step;
    if (base <= 0) {
        base = kSmoothingMinimumWindow;
    }
    return multiplier != kSmoothingNoMultiplier ? multiplier * base : base;
}

int32_t CNotifyAnalysisGram::GetSmoothingWindow(int32_t& base) const
{
    CAcquisitionBaseGram* acquisition = GetOwner()->GetAcquisitionGram();
    return SmoothingWindow(ReadSetting(acquisition, &CAcquisitionBaseGram::GetPulseWidth),
                           ReadSetting(acquisition, &CAcquisitionBaseGram::GetSamplingIntervalValue),
                           ReadFilterAdjust() == 1 ? ReadAverageCount() : kSmoothingNoMultiplier, base);
}

int32_t CNotifyAnalysisGram::SmoothSamples(const uint16_t* d, int32_t count, int32_t w, int32_t base,
                                           const SmoothingNoise& noise, int32_t* out)
{
    // A window below one sample has nothing to average.
    if (d == nullptr || out == nullptr || count < 1 || w < 1) {
        return 0;
    }
    // Long traces walk every t-th sample; never a stride of 0.
    const int64_t span = static_cast<int64_t>(count) * w;
    // With 256000 samples, a window of 10 gives 2560000 and stride 1. A window and base of 30 give
    // 7680000, above the limit, and stride (30 + 2) / 3 = 10.
    const int32_t stride = span < kSmoothingStrideLimit || base <= 2 ? 1 : (base + 2) / 3;
    auto average = [&](int32_t a, int32_t n) {
        return AverageWindow(d, a, n, stride, AllowedDifference(d[a + n / 2], noise));
    };
    const int32_t half = w / 2;
    // Limited to half the trace, so that a window wider than the trace does not push the growing
    // ranges past its end.
    const int32_t head = std::min(half, count / 2);
    int32_t p = 0;
    for (; p < head; ++p) {
        // Sample 0 stands alone, and sample 2 is averaged over samples 0 to 4.
        out[p] = average(0, 2 * p + 1);
    }
    for (; p <= count - half - 1; ++p) {
        // With w = 4 the range runs from p - 2 to p + 1, and its centre is p.
        out[p] = average(p - half, w);
    }
    for (; p <= count - 2; ++p) {
        // The range keeps its end on the last sample and loses two samples per step: with count
        // 100, p = 97 covers 93 to 99 and p = 98 covers 95 to 99.
        const int32_t m = 2 * count - 2 * p;
        const int32_t start = count - m - 1;
        // A window wider than the trace (odd count) would end one sample
        // past it: the whole trace is the range then.
        out[p] = start < 0 ? average(0, std::min(m, count)) : average(start, m + 1);
    }
    if (p < count) {
        out[p] = d[p];
    }
    return count;
}

int32_t CNotifyAnalysisGram::SmoothTrace()
{
    CGram& gram = *GetOwner();
    const IWaveform* trace = gram.GetCurrentWaveform();
    if (trace == nullptr) {
        return 0;
    }
    int32_t base = 0;
    const int32_t w = GetSmoothingWindow(base);
    CAcquisitionBaseGram* acquisition = gram.GetAcquisitionGram();
    const SmoothingNoise noise{ReadSetting(acquisition, &CAcquisitionBaseGram::GetPulseWidth),
                               ReadSetting(acquisition, &CAcquisitionBaseGram::GetWavelength),
                               GetFilterServiceValues().GetEpsilonFactor()};
    // The count is capped at the buffer's capacity; points beyond it are not smoothed and keep
    // their values.
    return SmoothSamples(trace->GetDataPoints(), std::min(trace->GetDataPointCount(), kSmoothingCapacity), w, base,
                         noise, smoothed_->data());
}

void CNotifyAnalysisGram::SmoothTraceInUse()
{
    // All averages are finished in the buffer before the first point is written back, so no
    // average is built from points already smoothed.
    const int32_t count = SmoothTrace();
    IWaveform* trace = GetOwner()->GetCurrentWaveform();
    for (int32_t i = 0; trace != nullptr && i < count; ++i) {
        // Points with value 0 stay 0 and do not take the average of their neighbours.
        if (trace->GetDataPoint(i) != 0) {
            const int32_t value = (*smoothed_)[static_cast<size_t>(i)];
            trace->SetDataPoint(i, static_cast<uint16_t>(std::clamp(value, 0, 0xFFFF)));
        }
    }
}
