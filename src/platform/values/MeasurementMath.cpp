/*
 * Does the arithmetic on trace samples: maxima, line fits, level means and index conversions. The
 * range routines check for null and negative bounds but cannot check the array's length. The
 * least-squares fit takes its sums from SumLevelMoments and SumOfSquares and solves the normal
 * equations in double. The conversions read two process-wide atomics, so their results change when
 * a setter runs.
 */
#include "platform/values/MeasurementMath.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

namespace lumidoc::values {
namespace {

// Relaxed access suffices for a value that stands alone; it gives no ordering with other data, nor
// between these two values.
std::atomic<uint32_t> speedOfLight{kDefaultSpeedOfLight};
std::atomic<int32_t> traceSampleCount{kDefaultTraceSampleCount};

// Does not compare first with last, since the callers differ on whether an empty or one-sample
// range is allowed.
bool IsValidRange(const uint16_t* samples, int32_t first, int32_t last)
{
    return samples != nullptr && first >= 0 && last >= 0;
}

} // namespace

void SetSpeedOfLight(uint32_t metresPerSecond)
{
    speedOfLight.store(metresPerSecond, std::memory_order_relaxed);
}

uint32_t GetSpeedOfLight()
{
    return speedOfLight.load(std::memory_order_relaxed);
}

void SetTraceSampleCount(int32_t count)
{
    traceSampleCount.store(count, std::memory_order_relaxed);
}

int32_t GetTraceSampleCount()
{
    return traceSampleCount.load(std::memory_order_relaxed);
}

int32_t TruncateToInt32(double x)
{
    if (std::isnan(x)) {
        return 0;
    }
    // Both limits are exact in double, so clamping before the cast keeps it in range; casting an
    // out-of-range double would be undefined. Infinities saturate too.
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::trunc(x), kMin, kMax));
}

double SumOfSquares(int32_t a, int32_t b)
{
    const double da = a;
    const double db = b;
    // The sum up to b minus the sum up to a - 1. For 2 to 3: (84 - 6) / 6 = 13 = 4 + 9. Working in
    // double keeps the cubes from overflowing an integer.
    return (2 * db * db * db + 3 * db * db + db - 2 * da * da * da + 3 * da * da - da) / 6;
}

void FindMaxSample(const uint16_t* samples, int32_t first, int32_t last, int32_t* index, int32_t* value)
{
    *index = -1;
    *value = -1;
    if (!IsValidRange(samples, first, last) || last < first) {
        return;
    }
    // The end is last + 1 because the range includes last; max_element returns the first of equal
    // maxima.
    const uint16_t* largest = std::max_element(samples + first, samples + last + 1);
    *index = static_cast<int32_t>(largest - samples);
    *value = *largest;
}

int32_t FindMaxSampleIndex(const uint16_t* samples, int32_t first, int32_t last)
{
    if (!IsValidRange(samples, first, last) || first >= last) {
        return -1;
    }
    return static_cast<int32_t>(std::max_element(samples + first, samples + last + 1) - samples);
}

char* CopyStringBounded(char* destination, const char* source, size_t size)
{
    if (destination == nullptr || source == nullptr || size == 0) {
        return nullptr;
    }
    // Reads at most size - 1 bytes, so a long source needs no terminator within that span. memmove
    // allows the two buffers to overlap.
    const size_t length = strnlen(source, size - 1);
    std::memmove(destination, source, length);
    destination[length] = '\0';
    return destination;
}

int32_t SampleIndexToPosition(int32_t offset, int32_t step, int32_t index)
{
    if (offset < 0 || step <= 0 || index < 0 || index >= GetTraceSampleCount()) {
        return -1;
    }
    return static_cast<int32_t>(offset + static_cast<int64_t>(step) * index);
}

int32_t PositionToSampleIndex(int32_t offset, int32_t step, int32_t position)
{
    if (offset < 0 || step <= 0 || position < 0) {
        return -1;
    }
    // Truncation lets a position less than one step before the offset still map to index 0: with
    // offset 100 and step 5, 98 gives 0, while 94 gives -1 and is rejected below.
    const int32_t index = (position - offset) / step;
    if (index < 0 || index >= GetTraceSampleCount()) {
        return -1;
    }
    return index;
}

double ScaleLinearMilli(double a, double b, double c)
{
    return (c * a + b) / 1000;
}

double PositionSpanToLength(int32_t first, int32_t second, int32_t groupIndex)
{
    if (groupIndex <= 0) {
        return -1;
    }
    // Subtracting in double avoids integer overflow and keeps the sign, so a second position
    // before the first gives a negative length. A group index of 146800 and a span of 1000 give
    // about 2042.2 at the default speed of light.
    const double span = static_cast<double>(second) - first;
    return (GetSpeedOfLight() / 1e8) / (groupIndex / 1e5) * span;
}

bool FitLineTwoPoints(const uint16_t* samples, int32_t first, int32_t last, double* slope, double* intercept)
{
    if (!IsValidRange(samples, first, last) || first >= last) {
        return false;
    }
    *slope = (static_cast<double>(samples[last]) - samples[first]) / (last - first);
    *intercept = samples[first] - *slope * first;
    return true;
}

bool FitLineLeastSquares(const uint16_t* samples, int32_t first, int32_t last, double* slope, double* intercept)
{
    *slope = 0;
    *intercept = 0;
    if (!IsValidRange(samples, first, last) || last < first) {
        return false;
    }
    const double f = first;
    const double l = last;
    const double n = l - f + 1;
    // Sum of the indexes first to last in closed form: for 2 to 4, (4 + 2 + 16 - 4) / 2 = 9.
    const double sx = (l + f + l * l - f * f) / 2;
    const double sxx = SumOfSquares(first, last);
    int64 sumY;
    int64 sumXY;
    SumLevelMoments(samples, first, last, &sumY, &sumXY);
    const double sy = sumY.ToDouble();
    const double sxy = sumXY.ToDouble();
    // Zero for a single sample, where no slope is defined: n is 1 and sxx equals sx squared. For
    // indexes 2 to 4 it is 29 * 3 - 81 = 6.
    const double determinant = sxx * n - sx * sx;
    if (determinant <= 0) {
        return false;
    }
    *slope = (sxy * n - sy * sx) / determinant;
    *intercept = (sxx * sy - sxy * sx) / determinant;
    return true;
}

bool FitLine(const uint16_t* samples, bool leastSquares, int32_t first, int32_t last, double* slope,
             double* intercept)
{
    // On failure the least-squares fit zeroes the outputs, while the two-point fit leaves them as
    // they were.
    return leastSquares ? FitLineLeastSquares(samples, first, last, slope, intercept)
                        : FitLineTwoPoints(samples, first, last, slope, intercept);
}

void SumLevelMoments(const uint16_t* samples, int32_t first, int32_t last, int64* sum, int64* weightedSum)
{
    *sum = int64();
    *weightedSum = int64();
    if (!IsValidRange(samples, first, last)) {
        return;
    }
    for (int32_t i = first; i <= last; ++i) {
        // Needs two words, as the multiplication writes the high half into the second. Index
        // 100000 times level 50000 is 5000000000, stored as low 705032704 and high 1.
        uint32_t product[2] = {static_cast<uint32_t>(i), 0};
        const uint32_t level = samples[i];
        MultiWordMultiply(product, &level);
        sum->Add(int64(level));
        // The constructor takes the high word first, the reverse of the array order.
        weightedSum->Add(int64(product[1], product[0]));
    }
}

double AverageLevelNearIndex(const uint16_t* samples, int32_t end, int32_t lowerBound, int32_t* ok)
{
    *ok = 0;
    if (samples == nullptr || end < 0 || lowerBound < 0) {
        return 0;
    }
    *ok = 1;
    // At most ten samples, end included: end 20 with bound 0 averages 11 to 20. A bound at or
    // above end leaves just the sample at end.
    const int32_t begin = std::max({end - 9, lowerBound, 0});
    if (begin >= end) {
        return samples[end] / 1000.0;
    }
    double total = 0;
    for (int32_t i = begin; i <= end; ++i) {
        total += samples[i];
    }
    return total / (end - begin + 1) / 1000;
}

int32_t BackOffIndexForPulseWidth(int32_t index, int32_t count, int32_t pulseWidth)
{
    if (index < 0 || count <= 0 || index >= count || pulseWidth <= 0) {
        return -1;
    }
    int32_t margin = 1;
    if (pulseWidth < 250) {
        // Width 100 gives 15 and width 249 gives 6, which meets the fixed 6 of the next band.
        margin = 1500 / pulseWidth;
    } else if (pulseWidth < 500) {
        margin = 6;
    } else if (pulseWidth < 1000) {
        margin = 3;
    } else if (pulseWidth < 2000) {
        margin = 2;
    }
    return std::max(index - margin, 0);
}

} // namespace lumidoc::values
