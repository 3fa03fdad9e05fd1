/*
 * Turns a pulse width and a resolution into a sample count and uses it to find where a trace
 * levels out after a pulse. The settle search scales its sliding window by that count, and the
 * analysis range takes the settled index as its end when no marker gives one, then mirrors the
 * missing edges about the start. The event search window is worked out separately, from a distance
 * table. Samples are thousandths of a dB, and nothing is kept between calls.
 */
#include "platform/values/SettleSearch.h"

#include "platform/values/MeasurementMath.h"

#include <algorithm>
#include <iterator>

namespace lumidoc::values {
namespace {

constexpr int32_t kPulseClassLimits[] = {10, 20, 50, 100, 200, 400, 800, 1000};
constexpr int64_t kResolutionClassLimits[] = {625, 1250, 2500, 5000, 10000, 20000, 40000, 80000, 160000};

// Samples per pulse, by pulse class (rows) and resolution class (columns).
constexpr uint16_t kPulseSampleTable[std::size(kPulseClassLimits)][std::size(kResolutionClassLimits) + 1] = {
    {128, 64, 64, 32, 32, 16, 16, 8, 8, 8},
    {128, 64, 64, 32, 32, 16, 16, 8, 8, 8},
    {128, 64, 64, 32, 32, 16, 16, 8, 8, 8},
    {160, 80, 64, 32, 32, 16, 16, 8, 8, 8},
    {320, 160, 80, 40, 32, 16, 16, 8, 8, 8},
    {640, 320, 160, 80, 40, 20, 10, 8, 8, 8},
    {1024, 512, 256, 128, 64, 32, 16, 8, 8, 8},
    {1600, 800, 400, 200, 100, 50, 25, 13, 8, 8},
};

constexpr int32_t kMinimumPulseSamples = 8;
constexpr int32_t kSettledSpread = 500; // 0.5 dB

// Distance per class of the event search window.
constexpr int32_t kSearchDistances[] = {233, 183, 122, 81, 54, 36, 24};

// The number of limits below value: its class.
template <typename T, size_t N>
size_t ClassOf(int64_t value, const T (&limits)[N])
{
    // A value equal to a limit belongs to that limit's class, so a pulse of 100 is class 3. A
    // value above every limit gives N, one past the last limit: the sample table has an extra
    // column for that, while pulse widths must be checked before they index a row.
    return static_cast<size_t>(std::find_if(limits, limits + N, [value](T limit) { return value <= limit; }) -
                               limits);
}

// The largest and the smallest sample above the threshold in a window, each
// with the number of times it occurs there.
struct WindowExtremes {
    int32_t largest = 0;
    int32_t largestCount = 0;
    int32_t smallest = 0;
    int32_t smallestCount = 0;

    void Take(int32_t level)
    {
        if (level > largest) {
            largest = level;
            largestCount = 1;
        } else if (level == largest) {
            ++largestCount;
        }
        if (level < smallest) {
            smallest = level;
            smallestCount = 1;
        } else if (level == smallest) {
            ++smallestCount;
        }
    }

    // Over [first, last], starting from samples[first] (above the threshold).
    void Recompute(const uint16_t* samples, int32_t first, int32_t last, int32_t threshold)
    {
        // The first sample is taken without a test, so the caller must make sure it lies above the
        // threshold; otherwise a noise sample would become the smallest level and widen the
        // spread.
        largest = smallest = samples[first];
        largestCount = smallestCount = 1;
        for (int32_t k = first + 1; k <= last; ++k) {
            if (samples[k] > threshold) {
                Take(samples[k]);
            }
        }
    }

    // The sample that left the window was counted: lower its count(s).
    bool Release(int32_t level)
    {
        // In a flat window the level is both largest and smallest, so both counts drop. True means
        // that an extreme has lost its last occurrence; the next one is not known from the counts,
        // and the window must be scanned again.
        if (level == largest) {
            --largestCount;
        }
        if (level == smallest) {
            --smallestCount;
        }
        return largestCount == 0 || smallestCount == 0;
    }
};

int32_t SearchSettledIndex(const uint16_t* samples, int32_t count, int32_t pulseWidth, int32_t resolution,
                           int32_t threshold, int32_t start)
{
    const int64_t width = PulseWidthToSampleCount(pulseWidth, resolution);
    if (width < 1) {
        return start;
    }
    const int64_t last = count - 1;
    // Rounded to the nearest sample: a width of 16 from start 100 gives 124. With the same numbers
    // the window below starts as [132, 148] and may slide until its right edge passes 164.
    const int64_t riseEnd = start + static_cast<int64_t>(width * 1.5 + 0.5);
    if (riseEnd >= last) {
        return count - 1;
    }
    // A trace that does not rise by 0.5 dB within one and a half pulse
    // lengths settles at riseEnd.
    const int32_t peak = FindMaxSampleIndex(samples, start, static_cast<int32_t>(riseEnd));
    if (peak < 0 || (samples[peak] - samples[start]) / 1000.0 < 0.5) {
        return static_cast<int32_t>(riseEnd);
    }
    int64_t i = start + 2 * width;
    if (i >= last) {
        return count - 1;
    }
    int64_t limit = start + 4 * width;
    if (limit >= count) {
        limit = last;
    }
    // Without room for a whole window before the limit, or with a sample at or below the threshold
    // at i, the search ends at i and no spread is tested.
    int64_t j = i + width;
    if (!(i < limit && j <= limit && i < j && samples[i] > threshold)) {
        return static_cast<int32_t>(i);
    }
    // Slide a window of one pulse length until its spread falls below 0.5 dB.
    WindowExtremes window;
    window.Recompute(samples, static_cast<int32_t>(i), static_cast<int32_t>(j), threshold);
    while (window.largest - window.smallest >= kSettledSpread) {
        // No window up to the limit was flat enough, so the limit itself is the answer, not the
        // window's left edge.
        if (++j > limit) {
            return static_cast<int32_t>(limit);
        }
        // The new sample enters before the old one leaves. If both equal the largest level, its
        // count goes to 2 and back to 1, which saves a rescan that the reverse order would cause.
        if (samples[j] > threshold) {
            window.Take(samples[j]);
        }
        const int32_t leaving = samples[i];
        ++i;
        // A left edge at or below the threshold ends the search. This check also upholds the
        // precondition of Recompute, which starts from samples[i].
        if (samples[i] <= threshold) {
            return static_cast<int32_t>(i);
        }
        if (leaving > threshold && window.Release(leaving)) {
            window.Recompute(samples, static_cast<int32_t>(i), static_cast<int32_t>(j), threshold);
        }
    }
    return static_cast<int32_t>(i);
}

} // namespace

int32_t PulseWidthToSampleCount(int32_t pulseWidth, int32_t resolution)
{
    const size_t pulseClass = ClassOf(pulseWidth, kPulseClassLimits);
    // The classes are set for twice the resolution, as in the formula for wide pulses. Pulse 100
    // at resolution 1000 looks up 2000, which is column 2 of row 3, and gives 64 samples. The
    // product is 64-bit so that it cannot overflow.
    const size_t resolutionClass = ClassOf(2 * static_cast<int64_t>(resolution), kResolutionClassLimits);
    if (pulseClass < std::size(kPulseClassLimits)) {
        return kPulseSampleTable[pulseClass][resolutionClass];
    }
    // A pulse of 2000 at resolution 1000 gives 2000 / 2000 * 1000 = 1000 samples.
    const double samples = pulseWidth / (2.0 * resolution) * 1000;
    return std::max(TruncateToInt32(samples), kMinimumPulseSamples);
}

int32_t FindSettledIndexAfterPulse(const uint16_t* samples, int32_t count, int32_t pulseWidth,
                                   int32_t resolution, int32_t threshold, int32_t index)
{
    if (samples == nullptr || count <= 0 || pulseWidth <= 0 || resolution <= 0 || threshold < 0 || index < 0 ||
        index >= count) {
        return -1;
    }
    // The coarser resolution makes the search window shorter: pulse 100 at resolution 1000 covers
    // 64 samples, but is searched with 16. The product is formed as a double, so it cannot
    // overflow int32_t before the conversion.
    const int32_t searchResolution = TruncateToInt32(10.0 * resolution);
    return SearchSettledIndex(samples, count, pulseWidth, searchResolution, threshold, index);
}

bool ComputeSearchWindow(int32_t a, int32_t b, int32_t c, int32_t d, int32_t count, int32_t k, int32_t first,
                         int32_t last, int32_t* start, int32_t* end)
{
    *start = -1;
    *end = -1;
    if (a < 0 || b <= 0 || c <= 0 || d <= 0 || count <= 0 || k < 0 || k >= std::ssize(kSearchDistances) ||
        first < 0 || first >= count || last < 0 || last >= count || first >= last) {
        return false;
    }
    // The factors 2 and 0.5 cancel, leaving b / 7600 times the table distance: b = 7600 with k = 0
    // gives 233.
    const double reach = b / 76.0 * 0.01 * 2 * kSearchDistances[k] * 0.5;
    const double perSample = GetSpeedOfLight() * 1e-6 * c / d;
    // A 64-bit w keeps first - w and first + w from overflowing before they are clamped. With
    // count 1000, first 100, last 400 and w 150 the window is [0, 400]: the left edge stops at 0,
    // and the right edge of 250 is raised to last.
    const int64_t w = TruncateToInt32(reach / perSample + 0.5);
    *start = static_cast<int32_t>(std::max<int64_t>(first - w, 0));
    *end = static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(first + w, count - 1), last));
    return true;
}

bool ComputeAnalysisRange(int32_t start, const IAnalysisMarkerSet* markers, const uint16_t* samples,
                          int32_t count, int32_t pulseWidth, int32_t resolution, int32_t threshold,
                          AnalysisRange* range)
{
    *range = AnalysisRange{};
    if (samples == nullptr || count <= 0 || pulseWidth <= 0 || resolution <= 0 || threshold < 0) {
        return false;
    }
    // Leaves index unchanged for a marker that is not set. Without a marker set it is false for
    // every number, so a range from a given start rests on the settle search and mirroring alone.
    const auto marker = [markers](int32_t number, int32_t* index) {
        if (markers == nullptr || !markers->IsMarkerSet(number)) {
            return false;
        }
        *index = markers->GetMarkerIndex(number);
        return true;
    };
    int32_t index = -1;
    if (start >= 0) {
        if (markers != nullptr) {
            return false;
        }
    } else if (marker(3, &index)) {
        start = index;
    } else {
        return false;
    }

    int32_t end = start;
    if (marker(4, &index)) {
        if (index < start) {
            return false;
        }
        end = index;
    } else {
        const int32_t settled = FindSettledIndexAfterPulse(samples, count, pulseWidth, resolution, threshold, start);
        // A failed settle search does not fail the range; the end then falls back to the start.
        end = settled != -1 ? settled : start;
        // Lowering the end here lets the order check on marker 5 further down pass; a settled
        // index beyond that marker would otherwise reject the range.
        if (marker(5, &index) && index < end) {
            end = index;
        }
    }

    int32_t left = 0;
    if (marker(0, &index)) {
        if (start < index) {
            return false;
        }
        left = index;
    } else {
        // Start 100 and end 130 give left 70. Start 20 and end 50 would give -10, which becomes 0.
        left = static_cast<int32_t>(std::max<int64_t>(2 * static_cast<int64_t>(start) - end, 0));
    }

    int32_t right = 0;
    if (marker(5, &index)) {
        if (index < end) {
            return false;
        }
        right = index;
    } else {
        // Adds the left margin after the end. Start 100, left 70 and end 130 give 160; a left edge
        // clamped to 0 with start 20 and end 50 gives 70, so the right margin shrinks with the
        // left one.
        right = static_cast<int32_t>(
            std::min<int64_t>(static_cast<int64_t>(start) - left + end, static_cast<int64_t>(count) - 1));
    }
    *range = AnalysisRange{left, start, end, right};
    return true;
}

} // namespace lumidoc::values
