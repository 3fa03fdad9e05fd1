/*
 * Measures how far the points of a range scatter around their mean, in two passes: the first finds
 * the mean, the second sums the distances from it.
 */
#include "analysis/statistics/AverageDeviationControl.h"

bool CAverageDeviationControl::Reset()
{
    data_ = 0;
    return true;
}

bool CAverageDeviationControl::SetData(int32_t value)
{
    data_ = value;
    return true;
}

bool CAverageDeviationControl::MeanAbsoluteDeviation(int32_t first, int32_t last, const uint16_t* data,
                                                     int32_t& result) const
{
    if (data == nullptr || first < 0 || last < first) {
        return false;
    }
    const uint64_t n = static_cast<uint64_t>(last) - static_cast<uint64_t>(first) + 1;
    uint64_t sum = 0;
    for (int32_t i = first; i <= last; ++i) {
        sum += data[i];
    }
    // Points 1, 2 and 4 give mean 7 / 3 = 2, distances 1, 0 and 2, and the result 3 / 3 = 1.
    const uint64_t mean = sum / n;
    uint64_t deviation = 0;
    for (int32_t i = first; i <= last; ++i) {
        const uint64_t point = data[i];
        // The smaller value is subtracted, since an unsigned difference below 0 would wrap.
        deviation += point > mean ? point - mean : mean - point;
    }
    result = static_cast<int32_t>(deviation / n);
    return true;
}
