#include "analysis/filters/EpsilonLinearDataFilter.h"

#include <algorithm>
#include <cmath>

#include "analysis/filters/EpsilonCoefficientTables.h"
#include "platform/kernel/KeyActivity.h"
#include "platform/status/UserLog.h"

namespace {

constexpr int32_t kEpsilonLogCategory = 42;
constexpr int32_t kEpsilonMaxWindow = 64;
constexpr int32_t kEpsilonHold = 4;
constexpr double kEpsilonFixedFactor = 0.9;

// A double epsilon truncated to 32 bits; the no-limit value and above stay
// the no-limit value.
uint32_t ToEpsilon(double value)
{
    if (!(value < static_cast<double>(CEpsilonLinearDataFilter::kNoLimit))) {
        return CEpsilonLinearDataFilter::kNoLimit;
    }
    return value <= 0.0 ? 0u : static_cast<uint32_t>(value);
}

uint32_t DoubledEpsilon(uint32_t epsilon)
{
    return epsilon > CEpsilonLinearDataFilter::kNoLimit / 2 ? CEpsilonLinearDataFilter::kNoLimit : epsilon * 2;
}

// x scaled by the square root of (averaging count / 1024) above 1024.
double ScaleByAveraging(double x, int32_t averageCount)
{
    return averageCount > 1024 ? x * std::sqrt(averageCount / 1024.0) : x;
}

struct EpsilonBounds {
    uint32_t low;
    uint32_t high;
    bool Outside(uint32_t value) const { return value < low || value > high; }
};

EpsilonBounds BoundsAround(uint32_t centre, uint32_t epsilon)
{
    const uint32_t low = centre > epsilon ? centre - epsilon : 0u;
    const uint32_t high = epsilon > CEpsilonLinearDataFilter::kNoLimit - centre ? CEpsilonLinearDataFilter::kNoLimit
                                                                                : centre + epsilon;
    return {low, high};
}

// A span split into at most 64 points: step q and point count.
struct EpsilonSpanSplit {
    int32_t step;
    int32_t count;
};

EpsilonSpanSplit SplitSpan(int32_t span, int32_t window)
{
    const int32_t step = std::max(1, (span + window - 1) / window);
    return {step, std::clamp(span / step, 1, kEpsilonMaxWindow)};
}

} // namespace

bool CEpsilonLinearDataFilter::Reset()
{
    CLinearDataFilter::Reset();
    epsilon_ = 0;
    window_ = 0;
    hold_ = 0;
    step_ = 0;
    return true;
}

bool CEpsilonLinearDataFilter::UsesTwoPass() const
{
    const FilterServiceSettings& service = GetServiceSettings();
    if (service.serviceMode != 1 || service.twoPassPermission != 1 || GetRunFlag() == 0) {
        return false;
    }
    const int32_t p = GetPulseWidth();
    const int32_t wavelength = GetWavelength();
    return (p <= 200 && GetSamplingInterval() <= 1000) || (wavelength != 850 && wavelength != 1300 && p >= 5000);
}

bool CEpsilonLinearDataFilter::IsShortPulseFineSampling() const
{
    return GetRunFlag() != 0 && GetPulseWidth() <= 200 && GetSamplingInterval() <= 1000;
}

bool CEpsilonLinearDataFilter::ComputeEpsilon()
{
    const int32_t averages = GetAverageCount();
    if (averages == 0) {
        return false;
    }
    const FilterServiceSettings& service = GetServiceSettings();
    const double base = GetBaseEpsilon();
    if (InServiceMode() && service.epsilonFactor != 0.0) {
        epsilon_ = ToEpsilon(ScaleByAveraging(base, averages) * service.epsilonFactor);
        return true;
    }
    const int32_t kind = GetFilterKind();
    const int32_t p = GetPulseWidth();
    const bool doubles = GetRunFlag() == 0 && p == 3;
    const bool twoPassKind = kind == 1 || kind == 2 || kind == 5;
    if (kind == 3 || kind == 7 || (twoPassKind && UsesTwoPass())) {
        epsilon_ = ToEpsilon(base * kEpsilonFixedFactor);
    } else if (kind == 8 || kind == 9) {
        const double x = p < 200 ? ScaleByAveraging(base, averages) : base;
        epsilon_ = ToEpsilon(x * kEpsilonFixedFactor);
        epsilon_ = doubles ? DoubledEpsilon(epsilon_) : epsilon_;
    } else {
        const EpsilonCoefficients k = LookUpEpsilonCoefficients(kind, GetWavelength(), p, GetAttenuation());
        const double f = k.c * std::pow(static_cast<double>(averages), k.e) + k.o;
        epsilon_ = ToEpsilon(f * (kind == 0 ? 2.0 : 3.5));
        epsilon_ = doubles ? DoubledEpsilon(epsilon_) : epsilon_;
    }
    return true;
}

void CEpsilonLinearDataFilter::ComputeTwoPassWindow(int32_t d)
{
    // 2000 / (d / 5000) in floating point: an integer quotient would be 0
    // below 5000.
    int32_t x = static_cast<int32_t>(2000.0 * 5000.0 / d);
    const int32_t blocks = std::max(1, (x + kEpsilonMaxWindow - 1) / kEpsilonMaxWindow);
    x /= blocks;
    x = std::max(x, GetFilterKind() != 0 && GetRunFlag() == 1 ? 20 : 5);
    step_ = blocks;
    window_ = std::min(x, kEpsilonMaxWindow);
}

bool CEpsilonLinearDataFilter::ComputeEpsilonWindow(int32_t p, int32_t d)
{
    if (p < 1 || d < 1) {
        return false;
    }
    if (secondPass_ == 0) {
        if (!IsShortPulseFineSampling()) {
            window_ = 8;
        } else {
            const int32_t wavelength = GetWavelength();
            const bool fineTwenty = static_cast<int64_t>(d) * GetPointCount() == 2500000 && p == 20 &&
                                    (wavelength == 1550 || wavelength == 1310);
            window_ = fineTwenty ? 9 : 20;
        }
        // The step stays from the last run; a first run starts from 1.
        step_ = std::max(step_, 1);
        return true;
    }
    if (UsesTwoPass()) {
        if (!IsShortPulseFineSampling()) {
            ComputeTwoPassWindow(d);
            return true;
        }
        window_ = 9;
        if (d <= 500) {
            step_ = 2500 / d;
        } else if (d == 1000) {
            step_ = 5;
        } else {
            return false;
        }
        return true;
    }
    if (GetRunFlag() != 1) {
        window_ = 16;
        return true;
    }
    const int32_t kind = GetFilterKind();
    const int32_t wavelength = GetWavelength();
    int32_t minimum = 20;
    switch (kind) {
    case 0: minimum = 5; break;
    case 4: minimum = wavelength <= 1300 ? 20 : 5; break;
    case 8: minimum = wavelength == 1650 ? 30 : (wavelength == 1550 && p <= 50 ? 20 : 10); break;
    case 9: minimum = 30; break;
    default: break;
    }
    const int64_t w = static_cast<int64_t>(p) * 500 / d;
    window_ = static_cast<int32_t>(std::clamp<int64_t>(w, minimum, kEpsilonMaxWindow));
    step_ = 1;
    const int32_t windowOverride = GetServiceSettings().epsilonWindowOverride;
    if (InServiceMode() && windowOverride != -1) {
        // The override is held to the window sizes the filter can run.
        window_ = std::clamp(windowOverride, 1, kEpsilonMaxWindow);
    }
    return true;
}

uint32_t CEpsilonLinearDataFilter::SteppedEpsilonAverage(int32_t start, int32_t step, int32_t count,
                                                         uint32_t threshold) const
{
    const uint32_t* in = GetData();
    const uint32_t centre = in[start + count * step / 2];
    if (centre < threshold) {
        return centre;
    }
    uint64_t sum = 0;
    int32_t hold = 0;
    for (int32_t i = start + count * step - 1, visited = 0; visited < count; i -= step, ++visited) {
        const uint32_t value = in[i];
        const uint32_t distance = value > centre ? value - centre : centre - value;
        if (distance > epsilon_) {
            hold = hold_ + 1;
        }
        if (hold > 0) {
            sum += centre;
            --hold;
        } else {
            sum += value;
        }
    }
    return static_cast<uint32_t>(sum / static_cast<uint64_t>(count));
}

uint32_t CEpsilonLinearDataFilter::EpsilonAverage(int32_t start, int32_t length, uint32_t threshold) const
{
    return SteppedEpsilonAverage(start, 1, length, threshold);
}

uint32_t CEpsilonLinearDataFilter::HoldWindowAverage(int32_t start, int32_t centreIndex, uint32_t threshold) const
{
    const uint32_t* in = GetData();
    const uint32_t centre = in[centreIndex];
    if (centre < threshold) {
        return centre;
    }
    const EpsilonBounds bounds = BoundsAround(centre, epsilon_);
    uint64_t sum = 0;
    int64_t visited = 0;
    int32_t hold = 0;
    for (int32_t i = start + window_ - 1; i >= start; i -= step_, ++visited) {
        if (bounds.Outside(in[i])) {
            hold = 1 << hold_;
        }
        if (hold > 0) {
            sum += centre;
            hold -= step_;
        } else {
            sum += in[i];
        }
    }
    return static_cast<uint32_t>(sum / static_cast<uint64_t>(visited));
}

uint32_t CEpsilonLinearDataFilter::SixteenPointAverage(int32_t start, int32_t centreIndex) const
{
    const uint32_t* in = GetData();
    const uint32_t centre = in[centreIndex];
    const EpsilonBounds bounds = BoundsAround(centre, epsilon_);
    uint32_t sum = 0;
    int32_t hold = 0;
    for (int32_t i = start + window_ - 1; i >= start; --i) {
        if (bounds.Outside(in[i])) {
            hold = 1 << hold_;
        }
        if (hold > 0) {
            sum += centre;
            hold >>= 1;
        } else {
            sum += in[i];
        }
    }
    return sum >> 4;
}

// Head and tail of the data, where the window does not fit: averages over
// the span that fits around each point. halfSpan is how far the interior
// window reaches; spanWindow splits a span into stepped points (two-pass)
// or is 0 for plain spans.
void CEpsilonLinearDataFilter::FilterEdges(int32_t halfSpan, uint32_t threshold, int32_t spanWindow)
{
    const int32_t n = GetPointCount();
    uint32_t* out = MutableOutput();
    const int32_t k = std::min(halfSpan, n / 2);
    const auto average = [&](int32_t start, int32_t span) {
        if (spanWindow == 0) {
            return EpsilonAverage(start, span, threshold);
        }
        const EpsilonSpanSplit split = SplitSpan(span, spanWindow);
        return SteppedEpsilonAverage(start, split.step, split.count, threshold);
    };
    for (int32_t j = 0; j < k; ++j) {
        out[j] = average(0, 2 * j + 1);
    }
    // The tail starts where the head ends when the window is wider than the data.
    for (int32_t i = n - k; i < n - 1; ++i) {
        int32_t start = 2 * i - n - 1;
        int32_t span = 2 * (n - i) + 1;
        if (start < 0) {
            start = 0;
            span = spanWindow == 0 ? std::min(span - 1, n) : n - 1;
        }
        out[i] = average(start, span);
    }
    out[n - 1] = GetData()[n - 1];
}

bool CEpsilonLinearDataFilter::FilterTwoPass(uint32_t threshold)
{
    const int32_t n = GetPointCount();
    const uint32_t* in = GetData();
    uint32_t* out = MutableOutput();
    const int32_t reach = window_ * step_ / 2;
    for (int32_t i = reach; i < n - reach; ++i) {
        const uint32_t centre = in[i];
        if (centre < threshold) {
            out[i] = centre;
            continue;
        }
        const EpsilonBounds bounds = BoundsAround(centre, epsilon_);
        const int32_t start = i - reach;
        uint64_t sum = 0;
        int32_t hold = 0;
        for (int32_t p = start + window_ * step_ - 1, visited = 0; visited < window_; p -= step_, ++visited) {
            const bool outside = bounds.Outside(in[p]);
            if (outside) {
                hold = hold_ >= step_ ? 1 << hold_ : 1;
            }
            if (hold > 0) {
                sum += centre;
                hold >>= 1;
            } else {
                sum += in[p];
            }
        }
        out[i] = static_cast<uint32_t>(sum / static_cast<uint64_t>(window_));
    }
    FilterEdges(reach, threshold, window_);
    return MarkDone();
}

bool CEpsilonLinearDataFilter::Filter(uint32_t threshold)
{
    UserLogTrace(kEpsilonLogCategory, 96);
    if (!ComputeEpsilon() || !ComputeEpsilonWindow(GetPulseWidth(), GetSamplingInterval())) {
        return false;
    }
    hold_ = kEpsilonHold;
    if (!IsReady()) {
        return false;
    }
    if (UsesTwoPass() && secondPass_ == 1) {
        return FilterTwoPass(threshold);
    }
    const int32_t n = GetPointCount();
    uint32_t* out = MutableOutput();
    const int32_t half = window_ / 2;
    UserLogTrace(kEpsilonLogCategory, 97);
    const bool holdVariant = GetRunFlag() == 1;
    for (int32_t i = half; i < n - half; ++i) {
        if (holdVariant) {
            out[i] = HoldWindowAverage(i - half, i, threshold);
        } else {
            out[i] = SixteenPointAverage(i - half, i);
            YieldWhileKeyActive();
        }
    }
    UserLogTrace(kEpsilonLogCategory, 98);
    FilterEdges(half, threshold, 0);
    UserLogTrace(kEpsilonLogCategory, 99);
    return MarkDone();
}
