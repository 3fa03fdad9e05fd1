// CAcqDataBuffer: the epsilon smoothing of the final trace, a moving average
// over a window set by pulse width and sampling code in which samples that
// stray from the window's centre by more than a level-dependent epsilon
// count as the centre.

#include "engine/acquisition/AcqDataBuffer.h"

#include "analysis/filters/FilterServiceSettings.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "platform/values/CodeTables.h"

#include <algorithm>
#include <cstdlib>
#include <span>

namespace {

// Rows {level threshold, epsilon}, both thousandths of a dB, ended by -1.
struct EpsilonRow {
    // Rows must run from the highest threshold to the lowest, because the lookup stops at the
    // first one that is not above the level.
    int32_t threshold;
    int32_t epsilon;
};
constexpr int32_t kEpsilonTableEnd = -1;

constexpr EpsilonRow kShortGeneralEpsilons[] = {{23000, 30},  {21000, 50},  {20000, 50},  {19000, 80}, {18000, 100},
                                                {17000, 150}, {16000, 300}, {10000, 400}, {kEpsilonTableEnd, 0}};
// Differs from the general short table in the first row alone: 90 instead of 30 from level 23000
// upwards.
constexpr EpsilonRow kShortModuleEpsilons[] = {{23000, 90},  {21000, 50},  {20000, 50},  {19000, 80}, {18000, 100},
                                               {17000, 150}, {16000, 300}, {10000, 400}, {kEpsilonTableEnd, 0}};
// This table ends at 15000, so lower levels get epsilon 0, whereas the general long table goes on
// down to 10000.
constexpr EpsilonRow kLong1490Epsilons[] = {{19000, 200},  {18000, 300},  {17000, 450},
                                            {16000, 800},  {15000, 1250}, {kEpsilonTableEnd, 0}};
constexpr EpsilonRow kLongGeneralEpsilons[] = {{23000, 50},  {21000, 100}, {20000, 150},  {19000, 200},
                                               {18000, 300}, {17000, 450}, {16000, 800},  {10000, 1250},
                                               {kEpsilonTableEnd, 0}};

constexpr int32_t kShortPulseLimit = 50;      // ns: the short tables up to here
constexpr int32_t kSmoothingPulseLimit = 500; // ns: no smoothing from here on
constexpr int32_t kDefaultWindowFactor = 5;
constexpr int32_t kDefaultWindowUnit = 3;
constexpr int64_t kThinningLimit = 3000000;
// Sample positions after a stray one that also count as the centre.
constexpr int32_t kSmoothingHold = 4;

} // namespace

bool CAcqDataBuffer::UsesModuleEpsilonTable(int32_t unitType, int32_t wavelength)
{
    return (unitType == 3 || unitType == 4 || unitType == 6) && (wavelength == 1310 || wavelength == 1550);
}

// Picks a table by pulse width and wavelength, then takes the first row whose threshold the level
// reaches. In the general long table, level 17500 passes over the rows down to 18000 and gets 450
// from the 17000 row. A level below the last threshold gives 0.
int32_t CAcqDataBuffer::LookupEpsilon(int32_t level) const
{
    std::span<const EpsilonRow> table = kLongGeneralEpsilons;
    // Pulse width is tested first, so 1490 at a short pulse uses a short table and not its own.
    if (pulseWidth_ <= kShortPulseLimit) {
        table = UsesModuleEpsilonTable(UnitType(), wavelength_) ? std::span<const EpsilonRow>(kShortModuleEpsilons)
                                                                : std::span<const EpsilonRow>(kShortGeneralEpsilons);
    } else if (wavelength_ == 1490) {
        table = kLong1490Epsilons;
    }
    int32_t epsilon = 0;
    for (const EpsilonRow& row : table) {
        if (row.threshold == kEpsilonTableEnd) {
            break;
        }
        if (row.threshold <= level) {
            epsilon = row.epsilon;
            break;
        }
    }
    const double coefficient = GetFilterServiceValues().GetEpsilonFactor();
    // Factors below 1 are ignored, so the setting can widen the table's epsilon but not narrow it.
    // A factor of 1.5 turns 450 into 675.
    if (epsilon != 0 && coefficient >= 1.0) {
        epsilon = static_cast<int32_t>(epsilon * coefficient);
    }
    return epsilon;
}

// Averages data[start] to data[start + width - 1], putting the centre sample in place of strays
// and of those held after them. The whole window must lie inside data.
uint32_t CAcqDataBuffer::EpsilonWindowAverage(int32_t start, int32_t width, int32_t hold, const uint16_t* data,
                                              int32_t step) const
{
    if (width < 1 || step < 1) {
        return 0;
    }
    const int32_t end = start + width;
    const int32_t centre = data[start + width / 2];
    const uint32_t epsilon = static_cast<uint32_t>(std::max(LookupEpsilon(centre), 0));
    uint64_t sum = 0;
    uint64_t taken = 0;
    int32_t holding = 0;
    // Runs from the window's far end towards its start, so a stray sample affects the ones before
    // it in the trace.
    for (int32_t j = end - 1; j >= start; j -= step) {
        if (!IsWithin(data[j], centre, epsilon)) {
            // The extra 1 covers the stray sample itself. With hold 4 and step 1, five samples
            // count as the centre; with step 2 the counter goes 5, 3, 1, 0 and three do. Another
            // stray within the hold starts it afresh.
            holding = hold + 1;
        }
        if (holding == 0) {
            sum += data[j];
        } else {
            sum += static_cast<uint32_t>(centre);
            holding = std::max(holding - step, 0);
        }
        ++taken;
    }
    // The width check above guarantees at least one pass, so taken is not zero here.
    return static_cast<uint32_t>(sum / taken);
}

// Derives the window from the pulse width measured in sampling codes. Pulse 100 and code 50 give
// unit 20 and, with the default factor, a window of 100 samples. A zero from either lookup returns
// 0, which EpsilonSmooth takes as no smoothing.
int32_t CAcqDataBuffer::ComputeSmoothingWindow(int32_t count, int32_t& step) const
{
    step = 1;
    const int32_t pulse = lumidoc::values::CheckPulseWidth(pulseWidth_);
    const int32_t code = lumidoc::values::SpacingToResolution(samplingInterval_);
    if (pulse == 0 || code == 0) {
        return 0;
    }
    int32_t unit = static_cast<int32_t>(pulse * 10.0 / code);
    if (unit <= 0) {
        unit = kDefaultWindowUnit;
    }
    const bool adjusting = ReadFilterAdjust() != 0;
    const int32_t averageCount = ReadAverageCount();
    // A stored average count of -1 means none is set, so the default factor applies. The product
    // is formed in 64 bits and limited on return.
    const int64_t window = adjusting && averageCount != -1 ? static_cast<int64_t>(unit) * averageCount
                                                           : static_cast<int64_t>(unit) * kDefaultWindowFactor;
    // Large jobs read just part of each window to bound the work. Unit 20 with window 100 over
    // 30000 points reaches the limit of 3000000, and step becomes 22 / 3 = 7, a third of the unit
    // rounded up.
    if (window * count >= kThinningLimit && unit >= kDefaultWindowUnit &&
        !(adjusting && ReadMedianCount() != -1)) {
        step = (unit + 2) / 3;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(window, 0, kMaxPoints));
}

// Reads finalTrace_ and writes to smoothingOutput_, so later windows still see unsmoothed samples.
// The trace itself changes when CopySmoothingOutput runs, which makes sense only after a true
// result.
bool CAcqDataBuffer::EpsilonSmooth(int32_t count)
{
    if (pulseWidth_ >= kSmoothingPulseLimit || count < 1 || count > kMaxPoints) {
        return false;
    }
    int32_t step = 1;
    const int32_t window = ComputeSmoothingWindow(count, step);
    if (window <= 0) {
        return false;
    }
    const uint16_t* levels = finalTrace_.data();
    // Limiting this to half the trace keeps the growing head windows inside it when the window is
    // wider than the trace.
    const int32_t half = std::min(window / 2, count / 2);
    // Head windows start at sample 0 and have widths 1, 3, 5 and so on, which keeps point i at
    // their centre.
    for (int32_t i = 0; i < half; ++i) {
        smoothingOutput_[static_cast<size_t>(i)] =
            static_cast<int32_t>(EpsilonWindowAverage(0, 2 * i + 1, kSmoothingHold, levels, step));
    }
    int32_t i = half;
    for (; i < count - window / 2; ++i) {
        smoothingOutput_[static_cast<size_t>(i)] =
            static_cast<int32_t>(EpsilonWindowAverage(i - window / 2, window, kSmoothingHold, levels, step));
    }
    // The tail's windows are centred on the point and end at the last one.
    for (; i < count - 1; ++i) {
        // With 1000 points, point 997 gets width 5, covering samples 995 to 999.
        const int32_t width = 2 * (count - 1 - i) + 1;
        smoothingOutput_[static_cast<size_t>(i)] =
            static_cast<int32_t>(EpsilonWindowAverage(count - width, width, kSmoothingHold, levels, step));
    }
    smoothingOutput_[static_cast<size_t>(count - 1)] = levels[count - 1];
    return true;
}

void CAcqDataBuffer::CopySmoothingOutput(int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        finalTrace_[static_cast<size_t>(i)] = ClipLevel(smoothingOutput_[static_cast<size_t>(i)]);
    }
}
