/*
 * Smooths a trace in place, with a strength taken from its pulse width. SmoothTraceNoise converts
 * the pulse width to a number of points, finds the stretch from the regression start to the signal
 * end, fits a line to it and derives a ramp from the slope. The ramp is added before the running
 * median and taken off afterwards, so the median works on a flatter trace. Both filters gather
 * their results in one shared buffer, so calls must not overlap.
 */
#include "fileio/NoiseStep.h"

#include "trace/model/TraceServices.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>

namespace {

constexpr int32_t kLevelThreshold = 24041;
constexpr int32_t kGuardWidthLimit = 1000;
constexpr int32_t kSlopeStepNumerator = 80000;
constexpr int32_t kDropLimit = 32000;
constexpr int32_t kRampLimit = 2000;
constexpr int32_t kMedianWindowLimit = 300;
constexpr int32_t kFitSamples = 1000;

// Results of the filters before they go back over their input.
std::array<int32_t, kTraceCapacity> filtered;

// The point at index, positions outside the trace taken at its nearest end.
int32_t At(const int32_t* points, int32_t count, int64_t index)
{
    // Needs a count of at least 1, since clamp requires its lower bound not to exceed the upper.
    return points[std::clamp<int64_t>(index, 0, count - 1)];
}

// Integer mean of the points first to last, both included.
int32_t Mean(const int32_t* points, int32_t count, int32_t first, int32_t last)
{
    int64_t sum = 0;
    for (int32_t i = first; i <= last; ++i) {
        sum += At(points, count, i);
    }
    // Positions beyond the ends repeat the end point and still count, so the divisor is the full
    // window length.
    return static_cast<int32_t>(sum / (last - first + 1));
}

// The window of point p: input points max(0, p - h) to min(count - 1, p + n - h - 1).
int32_t WindowFirst(int32_t p, int32_t half) { return std::max(0, p - half); }
// With window 5 and half 2, point 10 covers 8 to 12 but point 0 only 0 to 2: the window shrinks at
// the ends.
int32_t WindowLast(int32_t p, int32_t count, int32_t window, int32_t half)
{
    return std::min(count - 1, p + window - half - 1);
}

} // namespace

int32_t FindSignalEnd(const int32_t* points, int32_t count, int32_t from, int32_t last, int32_t threshold)
{
    if (from >= last) {
        return from;
    }
    int32_t i = from;
    // Three points in a row above the threshold mark the signal, so a lone spike does not; without
    // such a run the result is from.
    while (i < last && !(At(points, count, i) > threshold && At(points, count, i + 1) > threshold &&
                         At(points, count, i + 2) > threshold)) {
        ++i;
    }
    if (i >= last) {
        return from;
    }
    for (int32_t j = i; j < last; ++j) {
        if (At(points, count, j) >= threshold || At(points, count, j + 1) >= threshold) {
            continue;
        }
        // Two low points end the signal only if another low one follows 5 to 49 points later. A
        // dip of 3 points followed by 50 high ones is passed over.
        for (int32_t k = j + 5; k <= j + 49; ++k) {
            if (At(points, count, k) < threshold) {
                return std::max(j - 1, from);
            }
        }
    }
    return last;
}

int32_t FindRegressionStart(const int32_t* points, int32_t count, int32_t begin, int32_t end, int32_t threshold,
                            int32_t step)
{
    step = std::clamp(step, 4, 50);
    if (At(points, count, int64_t{begin} + 20) < threshold) {
        begin += 20;
    } else if (At(points, count, int64_t{begin} + 40) < threshold) {
        begin += 40;
    }
    if (begin >= end) {
        return end;
    }
    int32_t start = begin;
    while (start < end && Mean(points, count, start - 2, start + 2) <= threshold) {
        ++start;
    }
    if (start >= end) {
        return end;
    }
    int32_t quiet = 0;
    int32_t j = start;
    for (; j < end; ++j) {
        if (At(points, count, j) > threshold && At(points, count, int64_t{j} + step) > threshold) {
            // A negative drop is a rising level; a rise of more than 3000 ends the search close to
            // start.
            const int32_t drop = WindowLevelDrop(points, count, j, j + step, j + 2 * step);
            if (drop < -3000) {
                return start + 10;
            }
            if (drop > -20 && drop < 50) {
                // Eleven nearly level positions in a row are needed, and any other position resets
                // the count. A run from 100 to 110 stops at 110 and gives 105, inside the run.
                if (++quiet > 10) {
                    break;
                }
                continue;
            }
        }
        quiet = 0;
    }
    // The result start + 10 can lie past end, so the caller has to compare the two.
    return j < end - 10 ? j - 5 : start + 10;
}

// The middle point counts in both windows, and an empty side falls back to that point alone. A
// falling level gives a positive result.
int32_t WindowLevelDrop(const int32_t* points, int32_t count, int32_t first, int32_t middle, int32_t last)
{
    const int32_t before = first < middle ? Mean(points, count, first, middle) : At(points, count, middle);
    const int32_t after = middle < last ? Mean(points, count, middle, last) : At(points, count, middle);
    return std::clamp(before - after, -kDropLimit, kDropLimit);
}

void CentredMovingAverage(int32_t count, int32_t window, const int32_t* input, int32_t* output)
{
    if (count <= 0) {
        return;
    }
    count = std::min(count, kTraceCapacity);
    window = std::clamp(window, 2, 200);
    const int32_t half = window / 2;
    int64_t sum = 0;
    int32_t first = 0;
    int32_t last = -1;
    for (int32_t p = 0; p < count; ++p) {
        const int32_t wantFirst = WindowFirst(p, half);
        const int32_t wantLast = WindowLast(p, count, window, half);
        // The sum slides along, each point entering and leaving at most once. Results wait in
        // filtered because input and output may be the same array.
        while (last < wantLast) {
            sum += input[++last];
        }
        while (first < wantFirst) {
            sum -= input[first++];
        }
        filtered[static_cast<size_t>(p)] = static_cast<int32_t>(sum / (last - first + 1));
    }
    std::copy_n(filtered.begin(), count, output);
}

void CentredRunningMedian(int32_t count, int32_t window, const int32_t* input, int32_t* output)
{
    if (count <= 0) {
        return;
    }
    count = std::min(count, kTraceCapacity);
    if (window < 2) {
        std::copy_n(input, count, output);
        return;
    }
    window = std::min(window, kMedianWindowLimit);
    const int32_t half = window / 2;
    // The window's values, kept sorted in descending order as it slides.
    std::array<int32_t, kMedianWindowLimit> sorted{};
    int32_t size = 0;
    int32_t first = 0;
    int32_t last = -1;
    for (int32_t p = 0; p < count; ++p) {
        const int32_t wantFirst = WindowFirst(p, half);
        const int32_t wantLast = WindowLast(p, count, window, half);
        // Values leave before new ones enter, so sorted never holds more than window values. Among
        // equal values it does not matter which one goes.
        while (first < wantFirst) {
            const auto leaving = std::lower_bound(sorted.begin(), sorted.begin() + size, input[first++],
                                                  std::greater<int32_t>());
            std::copy(leaving + 1, sorted.begin() + size, leaving);
            --size;
        }
        while (last < wantLast) {
            const int32_t value = input[++last];
            const auto place = std::lower_bound(sorted.begin(), sorted.begin() + size, value, std::greater<int32_t>());
            std::copy_backward(place, sorted.begin() + size, sorted.begin() + size + 1);
            *place = value;
            ++size;
        }
        // With an even size this is the lower of the two middle values: 9, 7, 5, 1 gives 5.
        filtered[static_cast<size_t>(p)] = sorted[static_cast<size_t>(size / 2)];
    }
    std::copy_n(filtered.begin(), count, output);
}

int32_t FitRegressionLine(double& slope, double& intercept, const int32_t* points, int32_t count, int32_t stride,
                          int32_t first, int32_t sampleCount)
{
    slope = 0.0;
    intercept = 0.0;
    double sumX = 0.0;
    double sumY = 0.0;
    double sumXX = 0.0;
    double sumXY = 0.0;
    for (int32_t k = 0; k < sampleCount; ++k) {
        const int64_t x = int64_t{first} + int64_t{k} * stride;
        const double y = At(points, count, x);
        sumX += static_cast<double>(x);
        sumY += y;
        sumXX += static_cast<double>(x) * static_cast<double>(x);
        sumXY += static_cast<double>(x) * y;
    }
    const double samples = sampleCount;
    const double divisor = samples * sumXX - sumX * sumX;
    // A single sample makes the divisor 0, as no slope can be drawn through one point; slope and
    // intercept then stay 0.
    if (sampleCount <= 0 || divisor == 0.0) {
        return 0;
    }
    slope = (samples * sumXY - sumX * sumY) / divisor;
    intercept = (sumXX * sumY - sumX * sumXY) / divisor;
    return 1;
}

void ApplyDistanceRamp(int32_t count, int32_t* points, int32_t direction, int32_t ramp)
{
    for (int32_t i = 0; i < count; ++i) {
        // The step depends only on i and ramp, so subtracting the same ramp undoes the addition
        // exactly, except where the floor at 0 or filtering in between changes a point.
        const int64_t step = int64_t{i} * ramp / 1000;
        if (direction > 0) {
            points[i] = static_cast<int32_t>(points[i] + step);
        } else {
            points[i] = static_cast<int32_t>(std::max<int64_t>(0, points[i] - step));
        }
    }
}

int32_t SmoothTraceNoise(int32_t pulseWidth, int32_t, int32_t acquisitionOffset, int32_t interval,
                         int32_t startIndex, int32_t count, int32_t mode, int32_t* points)
{
    if (points == nullptr || count <= 0 || interval <= 0) {
        return 0;
    }
    count = std::min(count, kTraceCapacity);
    // A pulseWidth of 100 and an interval of 2000 give 100000 / 4000 = 25 points; start then moves
    // on by 37, and guard becomes 30.
    const int32_t halfPulse =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{pulseWidth} * 1000 / (2 * int64_t{interval}), 0, kTraceCapacity));
    int32_t start = startIndex <= 0 || startIndex >= count ? 0 : startIndex;
    start += halfPulse + halfPulse / 2;
    const int32_t guard = std::min(halfPulse >= 10 ? halfPulse + 5 : 10, kGuardWidthLimit);
    const int32_t begin = std::max(acquisitionOffset > 0 ? 0 : 2 * guard, start);
    const int32_t slopeStep = std::max<int32_t>(2, static_cast<int32_t>(kSlopeStepNumerator / (2 * int64_t{interval})));
    if (start >= count) {
        return 0;
    }
    const int32_t end = FindSignalEnd(points, count, begin + guard, count - 1, kLevelThreshold);
    const int32_t fitStart = FindRegressionStart(points, count, begin, end, kLevelThreshold, slopeStep);
    // A stretch shorter than two guards is too short for the fit, and the trace stays as it is.
    if (fitStart >= end || end - fitStart < 2 * guard) {
        return 0;
    }
    const int32_t window = std::min(halfPulse, mode == 1 ? 200 : 100);
    if (halfPulse >= 10 && window >= 8) {
        // Runs only from a halfPulse of 10, so the return for less than 1 below still leaves the
        // points untouched. A window of 25 averages over 6 points.
        CentredMovingAverage(count, window / 4, points, points);
    }
    if (halfPulse < 1) {
        return 0;
    }
    const int32_t span = end - fitStart;
    double slope = 0.0;
    double intercept = 0.0;
    // Long stretches are sampled: a span of 2500 gives stride 2, so the 1000 samples reach 1998
    // points past fitStart.
    const int32_t fitted = span >= kFitSamples
                               ? FitRegressionLine(slope, intercept, points, count, span / kFitSamples, fitStart, kFitSamples)
                               : FitRegressionLine(slope, intercept, points, count, 1, fitStart, span);
    int32_t ramp = 0;
    if (fitted != 0) {
        // Only a falling line gives a ramp. A slope of -4 gives about 740, which offsets 18.5% of
        // the fall at each point; a rising line gives 0.
        const double scaled = slope * -0.185 * 1000.0;
        ramp = scaled < 0.0 ? 0 : scaled > kRampLimit ? kRampLimit : static_cast<int32_t>(scaled);
    }
    if (ramp != 0) {
        ApplyDistanceRamp(count, points, 1, ramp);
    }
    // The ramp must be on the trace during the median and come off with the same value, or the
    // trace would stay tilted.
    CentredRunningMedian(count, window, points, points);
    if (ramp != 0) {
        ApplyDistanceRamp(count, points, -1, ramp);
    }
    return 1;
}
