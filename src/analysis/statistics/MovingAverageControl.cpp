#include "analysis/statistics/MovingAverageControl.h"

#include "analysis/markers/MaxMinEventMarker.h"

namespace {

// x / divisor for sums of 16-bit points (0 <= x < 2^52): a multiplication by
// the reciprocal, corrected to the exact truncated quotient; a division per
// point would cost several times as much.
class MovingAverageQuotient {
public:
    explicit MovingAverageQuotient(int32_t divisor) : divisor_(divisor), reciprocal_(1.0 / divisor) {}
    int32_t operator()(int64_t x) const
    {
        auto q = static_cast<int64_t>(static_cast<double>(x) * reciprocal_);
        if (q * divisor_ > x) {
            --q;
        } else if ((q + 1) * divisor_ <= x) {
            ++q;
        }
        return static_cast<int32_t>(q);
    }

private:
    int64_t divisor_;
    double reciprocal_;
};

} // namespace

bool CMovingAverageControl::Reset()
{
    data_ = nullptr;
    shortAverage_ = nullptr;
    longAverage_ = nullptr;
    shortWindow_ = 0;
    longWindow_ = 0;
    count_ = 0;
    runs_ = nullptr;
    runCapacity_ = 0;
    return true;
}

bool CMovingAverageControl::SetData(const uint16_t* data)
{
    data_ = data;
    return true;
}

bool CMovingAverageControl::SetCount(int32_t count)
{
    count_ = count;
    return true;
}

bool CMovingAverageControl::SetShortAverageOutput(int32_t* output)
{
    shortAverage_ = output;
    return true;
}

bool CMovingAverageControl::SetLongAverageOutput(int32_t* output)
{
    longAverage_ = output;
    return true;
}

bool CMovingAverageControl::SetShortWindow(int32_t points)
{
    shortWindow_ = points;
    return true;
}

bool CMovingAverageControl::SetLongWindow(int32_t points)
{
    longWindow_ = points;
    return true;
}

bool CMovingAverageControl::SetRunOutput(CMaxMinEventMarker* runs, int32_t capacity)
{
    runs_ = runs;
    runCapacity_ = capacity;
    return true;
}

bool CMovingAverageControl::IsConfigured() const
{
    return data_ != nullptr && shortAverage_ != nullptr && longAverage_ != nullptr && shortWindow_ != 0 &&
           longWindow_ != 0 && count_ != 0 && runs_ != nullptr && runCapacity_ != 0;
}

bool CMovingAverageControl::Run()
{
    if (!IsConfigured() || count_ < 2 || runCapacity_ < 0 || shortWindow_ < 0 || shortWindow_ > longWindow_) {
        return false;
    }
    // Locals, so that the stores into the outputs need not reload the fields.
    const uint16_t* d = data_;
    int32_t* shortAverage = shortAverage_;
    int32_t* longAverage = longAverage_;
    CMaxMinEventMarker* runs = runs_;
    const int32_t s = shortWindow_;
    const int32_t l = longWindow_;
    const int32_t n = count_;
    int32_t runCount = 0;
    if (l > n) {
        runs[0].Reset();
        return true;
    }

    int64_t shortSum = 0;
    for (int32_t i = 0; i < s; ++i) {
        shortSum += d[i];
    }
    int64_t longSum = 0;
    for (int32_t i = 0; i < l; ++i) {
        longSum += d[i];
    }
    const MovingAverageQuotient shortMean(s);
    const MovingAverageQuotient longMean(l);
    int32_t t = 0; // first point of the short window
    int32_t x = (s + 1) / 2;
    for (; x < (l + 1) / 2; ++x, ++t) {
        shortSum += d[s + t] - d[t];
        shortAverage[x] = shortMean(shortSum);
    }

    // Both averages first, then the runs from the stored values: two short
    // loops instead of one that keeps too many values at once.
    const int32_t first = (l + 1) / 2;
    const int32_t last = n - l / 2;
    int32_t u = 0; // first point of the long window
    for (x = first; x < last; ++x, ++t, ++u) {
        longSum += d[l + u] - d[u];
        shortSum += d[s + t] - d[t];
        shortAverage[x] = shortMean(shortSum);
        longAverage[x] = longMean(longSum);
    }

    // Runs go into the list while it has room left before its closing
    // record. On a noisy trace the state changes every few points, so the
    // loop runs without branches on it: the run that would close at x is
    // written to the next free record at every point and counted only when
    // it does close; a later run or the closing record overwrites the rest.
    const int32_t lastRun = runCapacity_ - 1;
    int32_t state = -1;
    bool recording = false;
    int32_t startIndex = 0;
    int32_t maxIndex = 0;
    int32_t maxValue = 0;
    int32_t minIndex = 0;
    int32_t minValue = 0;
    const auto writeRun = [&](int32_t end) {
        CMaxMinEventMarker run;
        run.SetKind(state);
        run.SetStartIndex(startIndex);
        run.SetEndIndex(end);
        run.SetMaximum(maxIndex, maxValue);
        run.SetMinimum(minIndex, minValue);
        runs[runCount] = run;
    };
    // Selections by masks (all ones where a condition holds): the compiler
    // would otherwise branch on conditions that change every few points.
    const auto select = [](int32_t mask, int32_t a, int32_t b) { return (a & mask) | (b & ~mask); };
    for (x = first; x < last; ++x) {
        const int32_t shortValue = shortAverage[x];
        const int32_t longValue = longAverage[x];
        // 1 below, 2 above, 3 equal.
        const int32_t current =
            3 - 2 * static_cast<int32_t>(shortValue < longValue) - static_cast<int32_t>(shortValue > longValue);
        const int32_t level = d[x];
        const int32_t changed = -static_cast<int32_t>(current != state);
        writeRun(x);
        runCount += static_cast<int32_t>(recording) & changed & 1;
        const int32_t opens = -static_cast<int32_t>(current != 3 && runCount < lastRun);
        recording = select(changed, opens, -static_cast<int32_t>(recording)) != 0;
        startIndex = select(changed, x, startIndex);
        const int32_t higher = changed | -static_cast<int32_t>(level > maxValue);
        const int32_t lower = changed | -static_cast<int32_t>(level < minValue);
        maxIndex = select(higher, x, maxIndex);
        maxValue = select(higher, level, maxValue);
        minIndex = select(lower, x, minIndex);
        minValue = select(lower, level, minValue);
        state = current;
    }
    if (recording) {
        writeRun(x - 1);
        ++runCount;
    }
    if (runCount <= lastRun) {
        runs[runCount].Reset();
    }
    return true;
}

bool CMovingAverageControl::CenteredMovingAverage(int32_t start, int32_t end, int32_t window, const uint16_t* source,
                                                  uint16_t* destination)
{
    if (start < 0 || start >= end || window < 1 || source == nullptr || destination == nullptr ||
        source == destination) {
        return false;
    }
    const int32_t w = window < end - start ? window : end - start;
    int64_t sum = source[start];
    int32_t oldest = start;
    int32_t newest = start;
    int32_t o = start;
    const auto points = [&] { return newest - oldest + 1; };

    // Head: 1, 3, 5 .. points centred on each output.
    for (; o - start < w / 2; ++o) {
        destination[o] = static_cast<uint16_t>(sum / points());
        for (int32_t k = 0; k < 2 && points() < w; ++k) {
            sum += source[++newest];
        }
    }
    // Middle: a full window sliding along.
    for (; newest + 1 < end; ++o) {
        destination[o] = static_cast<uint16_t>(sum / w);
        sum -= source[oldest++];
        sum += source[++newest];
    }
    // Tail: the window shrinks by two points per output.
    for (; o < end; ++o) {
        destination[o] = static_cast<uint16_t>(sum / points());
        for (int32_t k = 0; k < 2 && points() > 1; ++k) {
            sum -= source[oldest++];
        }
    }
    destination[end - 1] = source[end - 1];
    return true;
}
